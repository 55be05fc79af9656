/*
 * Fills the labels of two print forms from one order record, either as a pick-up order or as an
 * advice. The flag Abholauftrag selects the carrier through DruckKurier and also switches
 * stations, texts and titles. Values of the order are formatted by the small helpers, while
 * station names, fax and phone numbers are looked up through DM. SetzeKundeAlsAbsender changes the
 * record itself, so it has to run before the form is filled.
 */
#include "orders/AbholDruck.h"

#include "orders/RepVersandNeu_ETL.h"

#include "base/NV_Div.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/TDM.h"
#include "data/exchange/pickup/RepVersandNeu.h"
#include "platform/report/QuickRep.h"
#include "records/Adresse.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"

namespace {

// An invalid date prints as an empty label.
QString Datum(const QDateTime &D) { return D.isValid() ? D.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
QString Stunde(int h) { return QString::number(h) + QStringLiteral(":00"); }
QString Betrag(double Wert) { return FormatFloat(QStringLiteral("#,##0.00"), Wert); }
QString PlzOrt(const QString &Land, const QString &Plz, const QString &Ort)
{
    // The separators are fixed: "D", "12345" and "Ort" give "D-12345 Ort", and empty parts still
    // leave the hyphen and the blank.
    return Land + QStringLiteral("-") + Plz + QStringLiteral(" ") + Ort;
}
QString Kreuz(bool Ja) { return Ja ? QStringLiteral("x") : QString(); }

} // namespace

QString VerbindeAnweisungen(const TVorgang &R)
{
    // The outer trim removes the joining blank when one of the two is empty: "" and "Hof" give "
    // Hof", then "Hof".
    return (R.LiefAnweisung.trimmed() + QStringLiteral(" ") + R.AbholAnweisung.trimmed()).trimmed();
}

void SetzeKundeAlsAbsender(TVorgang &R, const TAdresse &Kunde)
{
    // Longer customer texts are cut to 50, 30, 60 and 20 characters; country, postcode and town
    // are taken whole.
    R.AbholName = Kunde.Name.left(50);
    R.Ansprech = Kunde.Name2.left(30);
    R.Adresse = Kunde.Strasse.left(60);
    R.Land = Kunde.Land;
    R.PLZ = Kunde.Plz;
    R.Ort = Kunde.Ort;
    R.AbholTel = Kunde.Telefon.left(20);
    // With 0 the ETL form takes its station label from the carrier's setting instead of looking up
    // a pick-up station.
    R.QOVStation = 0;
}

int DruckKurier(const TVorgang &R, bool Abholauftrag) { return Abholauftrag ? R.AbholKurier : R.KurierId; }

void FuelleVersandNeuETL(TReportVersandNeu_ETL &Rep, const TVorgang &R, bool Abholauftrag, const QString &LiefTel)
{
    const int C = DruckKurier(R, Abholauftrag);
    Rep.QBCText->Caption = GetKurierAuftrNr(C, GetKurierEigeneNr(C), R.AuftrNr);
    // Derived from the caption set just above, so the two lines must keep their order.
    Rep.QRBarcodeVsNr->Text = FilterZiffern(Rep.QBCText->Caption, false);
    Rep.QOPCStation->Caption = SettingName;
    Rep.QRT->Caption = SettingTel;
    DM->GetStatFax(EigeneStatNr, Rep.QStatFax->Caption);
    // From here the delivering carrier is named, even on a pick-up order; C serves only the order
    // number and the pick-up station.
    Rep.laKurier->Caption = QStringLiteral("Versendet via ") + GetKurierName(R.KurierId, true);
    DM->GetKurierStatFax(R.KurierId, R.LiefStation, R.TxLiefStation, Rep.laFremdFax->Caption);
    if (R.QOVStation <= 0)
        Rep.QStationNr->Caption = DM->GetSettingExtWert(C, 1);
    else
        DM->GetKurierStatName(C, R.QOVStation, R.TxAbholStation, false, Rep.QStationNr->Caption);
    DM->GetKurierStatName(R.KurierId, R.LiefStation, R.TxLiefStation, false, Rep.QEmpfStation->Caption);
    Rep.QStationsNrBIG->Caption = Rep.QEmpfStation->Caption;
    Rep.QRKNr->Caption = QStringLiteral("1");
    // An advice leaves pick-up date and hours empty, while the delivery date and hour below are
    // printed in both cases.
    Rep.QDat_1->Caption = Abholauftrag ? Datum(R.DatumAv) : QString();
    Rep.ZV->Caption = Abholauftrag ? Stunde(R.ZeitVon) : QString();
    Rep.ZB->Caption = Abholauftrag ? Stunde(R.ZeitBis) : QString();
    Rep.QDat->Caption = Datum(R.LiefDatAv);
    Rep.qLieferZeit->Caption = Stunde(R.LiefZeitBis);
    Rep.QAuftragsNrBarCode->Caption = R.AuftrNr;
    Rep.QNa1->Caption = R.AbholName;
    Rep.QNa2->Caption = R.Ansprech;
    Rep.QAdr->Caption = R.Adresse;
    Rep.QPlzOrt->Caption = PlzOrt(R.Land, R.PLZ, R.Ort);
    Rep.QTel_1->Caption = R.AbholTel;
    Rep.QANa1->Caption = R.LiefName;
    Rep.QANa2->Caption = JoinNonEmpty({R.LiefAnsprech, LiefTel}, QStringLiteral(" / "));
    Rep.QAAdr->Caption = R.LiefAdr;
    Rep.QALand->Caption = PlzOrt(R.LiefLand, R.LiefPlz, R.LiefOrt);
    // These labels are emptied so that no earlier or default text prints. The phone already stands
    // in QANa2, and postcode and town in QALand.
    for (TQRLabel *L : {Rep.QAPLZ, Rep.QAOrt, Rep.qLiefTel, Rep.QVersicherungsBeschreib, Rep.QInternatWert,
                        Rep.QInternatInhalt})
        L->Caption.clear();
    // Zero counts as not given and prints blank, for the pieces as for the weight.
    Rep.QAnz->Caption = R.Anzahl == 0 ? QString() : QString::number(R.Anzahl);
    Rep.QG->Caption = R.Gewicht == 0 ? QString() : Betrag(R.Gewicht);
    // Sonderleistung is a set of bits, tested one by one: 0xC00 sets this cross and the one of
    // QVersichOK, 0x800 only this one.
    const bool Nachnahme = (R.Sonderleistung & 0x800) != 0;
    Rep.QNachNahme->Caption = Kreuz(Nachnahme);
    Rep.QNachnahmeBetrag->Caption = Nachnahme ? Betrag(R.NNPreis) : QString();
    const bool Wert = R.WWPreis != 0;
    Rep.Qww->Caption = Wert ? Betrag(R.WWPreis) : QString();
    // At most one currency cross is set, by today's currency; without an insured value both stay
    // empty.
    const bool DM_Waehrung = GetWaehrungHeute() == QLatin1String("DM");
    Rep.QVersicherungDM->Caption = Kreuz(Wert && DM_Waehrung);
    Rep.QVersicherungEU->Caption = Kreuz(Wert && !DM_Waehrung);
    Rep.QVersichOK->Caption = Kreuz((R.Sonderleistung & 0x400) != 0);
    Rep.QI->Caption = Kreuz(TDM::IstAusland(R.LiefLand));
    Rep.QBE->Caption = VerbindeAnweisungen(R);
    Rep.QAuftragsbezeichnung->Caption = Abholauftrag ? QStringLiteral("ABHOLAUFTRAG") : QStringLiteral("A V I S");
}

void FuelleVersandNeu(TReportVersandNeu &Rep, const TVorgang &R, bool Abholauftrag, bool EigenesGebiet,
                      const QString &LiefTel)
{
    const int C = DruckKurier(R, Abholauftrag);
    Rep.SetAvis(!Abholauftrag);
    Rep.Produkt = R.SendArtNr;
    QString Praefix;
    // Three cases: the carrier equal to a non-zero KurierQov gives a blank, a higher number gives
    // the carrier's name, the rest gives nothing. If KurierQov were 3, carrier 3 gets " ", 5 its
    // name and 2 an empty prefix.
    if (KurierQov != 0 && C == KurierQov)
        Praefix = QStringLiteral(" ");
    else if (C > KurierQov)
        Praefix = GetKurierName(C, false) + QStringLiteral(" ");
    // the addressee: the pick-up station of a pick-up order, the delivering station of an advice
    const int Station = Abholauftrag ? (EigenesGebiet ? EigeneStatNr : R.QOVStation) : R.LiefStation;
    // Carrier, station and text must come from the same side of the order, as the three lookups
    // below combine them.
    const int Kurier = Abholauftrag ? R.AbholKurier : R.KurierId;
    const QString Text = Abholauftrag ? R.TxAbholStation : R.TxLiefStation;
    QString Name;
    DM->GetKurierStatName(Kurier, Station, Text, true, Name);
    // The part after the slash names the delivering carrier, also on a pick-up order.
    Rep.Empf_Station->Caption = Praefix + Name + QStringLiteral(" / ") + GetKurierName(R.KurierId, true);
    DM->GetKurierStatFax(Kurier, Station, Text, Rep.Empf_Fax->Caption);
    DM->GetKurierStatTel(Kurier, Station, Text, Rep.Empf_Tel->Caption);

    const QString AbsenderOrt = PlzOrt(R.Land, R.PLZ, R.Ort);
    // The sender appears twice on this form, so the chained assignments keep both places alike.
    Rep.QNA_1->Caption = Rep.QNa1->Caption = R.AbholName;
    Rep.QNA2_1->Caption = Rep.QNa2->Caption = R.AbholName3;
    Rep.qrRefAuftrag->Caption = R.RefAuftragNr;
    Rep.QAdr_1->Caption = Rep.QAdr->Caption = R.Adresse;
    Rep.QPLZOrt_1->Caption = Rep.QPlzOrt->Caption = AbsenderOrt;
    // Unlike on the ETL form, pick-up date and hours are filled for an advice too.
    Rep.QDat_1->Caption = Rep.qrAuftrDat->Caption = Datum(R.DatumAv);
    DM->GetStatName(R.AuftrStation, Rep.QrQOVStation->Caption);
    Rep.ZV->Caption = Stunde(R.ZeitVon);
    Rep.ZB->Caption = Stunde(R.ZeitBis);
    Rep.QAns_1->Caption = R.Ansprech;
    Rep.QTel_1->Caption = R.AbholTel;
    Rep.QAns->Caption = R.Ansprech + TReportVersandNeu::FmtSlashText(R.AbholTel);
    Rep.QAbAnw->Caption = R.AbholAnweisung;
    Rep.QStationNr->Caption = SettingName;
    Rep.QRT->Caption = SettingTel;
    Rep.QRKNr->Caption = QString::number(R.FaNr);
    Rep.QRS->Caption = R.ProjektNr;
    Rep.QDat->Caption = Datum(R.LiefDatAv);
    Rep.SetTerminKreuz(R.LiefZeitBis);
    Rep.SetWochenendKreuz(R.Art2, R.LiefDatAv.date());
    Rep.QI->Caption = Kreuz(TDM::IstAusland(R.LiefLand));
    // Here 1 is the value left blank, for pieces and weight alike, and 0 is printed; the ETL form
    // blanks 0 instead.
    Rep.QAnz->Caption = R.Anzahl == 1 ? QString() : QString::number(R.Anzahl);
    Rep.QG->Caption = R.Gewicht == 1.0 ? QString() : Betrag(R.Gewicht);
    // Only the delivery instruction, since the pick-up instruction has its own label QAbAnw here.
    Rep.QBE->Caption = R.LiefAnweisung;
    Rep.QWW->Caption = R.WWPreis == 0 ? QString() : Betrag(R.WWPreis);
    Rep.QANa1->Caption = R.LiefName;
    Rep.QANa2->Caption = R.LiefName3;
    Rep.QAA->Caption = JoinNonEmpty({R.LiefAnsprech, LiefTel}, QStringLiteral(" / "));
    Rep.QAAdr->Caption = R.LiefAdr;
    Rep.QALand->Caption = R.LiefLand;
    Rep.QAPLZ->Caption = R.LiefPlz;
    Rep.QAOrt->Caption = R.LiefOrt;
    // The order number goes into the barcode unchanged, without the digit filter used for the ETL
    // form.
    Rep.QRBarcodeVsNr->Text = R.AuftrNr;
}
