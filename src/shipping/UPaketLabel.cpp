#include "shipping/UPaketLabel.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/LokaleIni.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "records/Kuriere.h"
#include "shipping/UNCLDirekt.h"
#include "records/UProdukt.h"
#include "shipping/UZebraLabel.h"

#include <QRegularExpression>

TLabelFabrik LabelFabrik = [](bool Zpl) -> std::unique_ptr<TGenericLabel> {
    if (Zpl)
        return std::make_unique<TZebraLabel>();
    return std::make_unique<TGenericLabel>();
};

void DeKuKonfigMeldung(const QString &Wert)
{
    ShowMessageBox(QString::fromUtf8("Problem bei der Konfiguration für DeKu:\r\nDepotnummer/VSNR ungültig (") + Wert +
                       ")!\r\nBitte starten Sie das Programm neu.",
                   mtError, mbCancel);
}

bool PrintPaketLabels(const TPaketLabelDaten &D)
{
    QString StationsCode = D.StationsCode;
    if (IstGleicherKurier(D.Kurier, KurierQov))
        StationsCode = StationsCode.rightJustified(3, QLatin1Char('0'));
    const TLabelDruckerEinstellung &E = LabelDruckerEinstellung;
    bool Quer = E.Querformat;
    if (IstGleicherKurier(D.Kurier, KurierDeKu) && !DeKuScanLabel)
        Quer = !Quer;
    std::unique_ptr<TGenericLabel> L = LabelFabrik(E.ZPL && E.StandardLabel);
    L->Create(D.PrinterName, E.Breite, E.Laenge, E.RandRechts, E.RandOben, E.RandBarcodeRechts, E.RandBarcodeOben,
              Quer, E.StandardLabel);
    const bool Bereit = L->Bereit;
    if (Bereit) {
        bool Zahl = false;
        const qint64 Nummer = D.AuftrNr.trimmed().toLongLong(&Zahl);
        const PackStueckRec Leer;
        for (int i = 1; i <= D.PaketAnzahl; ++i) {
            const PackStueckRec &P = i - 1 < D.Pakete.size() ? D.Pakete[i - 1] : D.Pakete.value(0, Leer);
            L->SetLabelDaten(D.Kurier, i, Zahl ? Nummer : 0, D.PaketAnzahl, D.Tour, D.PartnerStation,
                             D.KurierKundenNr, D.KurierStatName, D.KdNr, D.Druckdatum, D.LiefDatum, D.LiefZeitVon,
                             D.LiefZeitBis, P.Gewicht, D.LiefLand, D.LiefPlz, D.LiefOrt, StationsCode, D.LiefTagText,
                             D.LiefAnweisung, D.LiefTel, D.AbsName, D.AbsTel, D.ZielStatName, D.ZielStatTel, P.Text,
                             D.LiefName, D.LiefAnsprech, D.LiefName3, D.LiefAdr, D.AbsStrasse, D.AbsPlzOrt,
                             D.StatKennung, D.HubProduktID, P.PaketInfo, D.AuftrStation, D.QOVStation,
                             D.LiefStation, D.AuftragStatus, D.Linie);
            L->PrintLabel();
        }
    }
    L->Destroy();
    // one report for the run
    if (!L->Fehler.isEmpty()) {
        const QString Wieviele = L->FehlerAnzahl == 1 ? QStringLiteral("1 Label")
                                                      : QString::number(L->FehlerAnzahl) + QStringLiteral(" Label");
        ShowMessageBox("Fehler beim Labeldruck des Auftrags " + D.AuftrNr + " (" + Wieviele + "):\r\n" + L->Fehler,
                       mtError, mbCancel);
    }
    // labels this printer cannot print were each shown already; the run did not print
    return Bereit && L->Fehler.isEmpty() && L->NichtGedruckt == 0;
}

namespace {

// The whole number of a text; 0 when it is none.
void ZahlText(const QString &T, int &Wert)
{
    bool Ok = false;
    Wert = T.trimmed().toInt(&Ok);
    if (!Ok)
        Wert = 0;
}

// The labels' data of an order; false when it could not be gathered.
bool SammleLabelDaten(TPaketLabelDaten &D, int KurierId, const QString &AuftrNr, int SendArtNr, int HubProduktID,
                      const QString &KundenNr, const QString &LiefLand, const QString &LiefPlz,
                      const QString &LiefOrt, const QString &LiefAnweisung, const QString &LiefTel, bool Flag,
                      const QDateTime &LiefDatAv, int LiefZeitVon, int LiefZeitBis, int LiefStation,
                      const QString &TxLiefStation, int AuftrStation, int Anzahl, double Gewicht, int LaengeCM,
                      int BreiteCM, int HoeheCM, const QString &LabelDrucker, const QString &RefAuftragNr,
                      int AuftragStatus, int QOVStation)
{
    int Kurier = KurierId;
    // a foreign destination without routing goes with the own network
    if (LiefStation == 335 && Kurier == 0)
        Kurier = KurierQov;
    auto Ist = [&](int32_t Global) { return IstGleicherKurier(Kurier, Global); };

    D.PrinterName = LabelDrucker;
    D.Kurier = Kurier;
    D.PaketAnzahl = Anzahl;
    D.AuftrNr = AuftrNr;
    D.KdNr = KundenNr;
    D.LiefLand = LiefLand;
    D.LiefPlz = LiefPlz;
    D.LiefOrt = LiefOrt;
    D.LiefAnweisung = LiefAnweisung;
    D.LiefTel = LiefTel;
    D.HubProduktID = HubProduktID;
    D.AuftrStation = AuftrStation;
    D.QOVStation = QOVStation;
    D.LiefStation = LiefStation;
    D.AuftragStatus = AuftragStatus;

    // the delivery day
    const int Wochentag = LiefDatAv.date().dayOfWeek();
    if (Flag)
        D.LiefTagText = QStringLiteral("Feiertag");
    else if (Wochentag == 6)
        D.LiefTagText = QStringLiteral("Samstag");
    else if (Wochentag == 7)
        D.LiefTagText = QStringLiteral("Sonntag");
    D.Linie = QStringLiteral("L__?");

    // the delivering station and the zone
    int Zone = 0;
    if (Ist(KurierQov)) {
        DM->GetAuslieferDaten(LiefLand, LiefPlz, LiefStation, D.ZielStatName, D.ZielStatTel, D.StationsCode, D.Tour,
                              D.Linie);
        Zone = DM->GetQOVZone(LiefLand, LiefPlz);
    } else {
        D.ZielStatName = LiefStation < 0 ? QStringLiteral(" International") : GetKurierName(Kurier, false);
        D.Tour = 0;
        Zone = DM->Get_Zone(LiefLand, LiefPlz);
    }

    // the carrier's product code; its rules work on copies, the labels keep the order's values
    double Wert = DM->GetPartnerPreis(Kurier, LiefLand, LiefPlz, LiefDatAv, LiefZeitBis, SendArtNr);
    double CodeGewicht = Gewicht;
    int CodeStunde = LiefZeitBis;
    const QString ProduktCode = GetKurierProduktCode(Kurier, SendArtNr, CodeGewicht, CodeStunde, Wert,
                                                     LiefDatAv.date(), LiefLand, Anzahl, Zone, LaengeCM, BreiteCM,
                                                     HoeheCM);

    // the station's own number at the carrier
    D.KurierKundenNr = DM->GetKurierKundenNr(Kurier);
    if (Ist(KurierQov))
        D.KurierKundenNr += QLatin1Char(' ') + SettingKuerzel;

    // the recipient of the stored order
    TVorgang V;
    DM->LoadTVorgang(AuftrNr, V);
    D.LiefName = V.LiefName;
    D.LiefAnsprech = V.LiefAnsprech;
    D.LiefName3 = V.LiefName3;
    D.LiefAdr = V.LiefAdr;

    if (Ist(KurierNCL))
        D.KurierStatName = QString::number(LiefStation);
    else
        DM->GetKurierStatName(Kurier, LiefStation, TxLiefStation, false, D.KurierStatName);

    // the partner's station or depot
    if (Ist(KurierHsp)) {
        D.PartnerStation = DM->GetHspStation(Kurier, LiefLand, LiefPlz);
    } else if (Ist(KurierNCL)) {
        ZahlText(DM->GetSettingExtWert(KurierNCL, 1), D.PartnerStation);
    } else if (Ist(KurierDeKu)) {
        QString Depot, DeKuTour;
        DM->GetDeKuTourDepot(Depot, DeKuTour, LiefPlz, LiefLand);
        ZahlText(Depot.trimmed(), D.PartnerStation);
    }

    // the partner's consignment number
    QString P;
    if (Ist(KurierNCL)) {
        P = DM->GetSettingExtWert(KurierNCL, 1) + RefAuftragNr;
    } else if (Ist(KurierDeKu)) {
        if (DeKuDepotNr == 0 || (DeKuDepotNr == 7 && EigeneStatNr == 7))
            DeKuKonfigMeldung(QString::number(DeKuDepotNr));
        else
            P = GetKurierAuftrNr(KurierDeKu, DeKuDepotNr, AuftrNr);
    } else {
        P = GetKurierAuftrNr(Kurier, GetKurierEigeneNr(Kurier), AuftrNr);
    }

    DM->GetTalons(D.Pakete, Kurier, AuftrNr, P, LiefLand, LiefPlz, Anzahl, Gewicht);
    if (Ist(KurierQov)) {
        for (PackStueckRec &R : D.Pakete)
            R.Text = RefAuftragNr;
    } else if (Ist(KurierDeKu)) {
        const QString Eigene = FmtZahl4(EigeneStatNr);
        for (PackStueckRec &R : D.Pakete)
            if (R.Text.size() != 11 || R.Text.startsWith(Eigene)) {
                DeKuKonfigMeldung(R.Text);
                R.Text = GetKurierAuftrNr(KurierDeKu, DeKuDepotNr, AuftrNr);
            }
    }

    // the station code on the label
    if (Ist(KurierQov)) {
        DM->GetStatKennung(LiefStation, D.StatKennung);
    } else if (Ist(KurierETL) || Ist(KurierILO)) {
        QString Ziffern = ProduktCode;
        Ziffern.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (Ziffern.toInt() == 13 || (SendArtNr & 0x8000))
            D.StatKennung = QStringLiteral("German Swap");
    } else if (Ist(KurierNCL)) {
        D.StatKennung = QString::number(GetNCLLinie(LiefPlz));
    } else if (Ist(KurierDeKu)) {
        D.StatKennung = D.Pakete.value(0).Text;
        if (EigeneStatNr == 280)
            D.Tour = 4096;
    }

    D.Druckdatum = FmtDatum(Heute());
    D.LiefDatum = FmtDatum(LiefDatAv.date());
    D.LiefZeitVon = QString::number(LiefZeitVon);
    D.LiefZeitBis = QString::number(LiefZeitBis);
    D.AbsName = EigenerStatName;
    D.AbsTel = SettingTel;
    D.AbsStrasse = SettingStrasse;
    D.AbsPlzOrt = SettingPlz + QLatin1Char('-') + SettingOrt;
    return true;
}

} // namespace

bool PrintVorgangLabels(int KurierId, const QString &AuftrNr, int SendArtNr, int HubProduktID,
                        const QString &KundenNr, const QString &LiefLand, const QString &LiefPlz,
                        const QString &LiefOrt, const QString &LiefAnweisung, const QString &LiefTel, bool Flag,
                        const QDateTime &LiefDatAv, int LiefZeitVon, int LiefZeitBis, int LiefStation,
                        const QString &TxLiefStation, int AuftrStation, int Anzahl, double Gewicht, int LaengeCM,
                        int BreiteCM, int HoeheCM, const QString &LabelDrucker, const QString &RefAuftragNr,
                        int AuftragStatus, int QOVStation)
{
    TPaketLabelDaten D;
    try {
        SammleLabelDaten(D, KurierId, AuftrNr, SendArtNr, HubProduktID, KundenNr, LiefLand, LiefPlz, LiefOrt,
                         LiefAnweisung, LiefTel, Flag, LiefDatAv, LiefZeitVon, LiefZeitBis, LiefStation,
                         TxLiefStation, AuftrStation, Anzahl, Gewicht, LaengeCM, BreiteCM, HoeheCM, LabelDrucker,
                         RefAuftragNr, AuftragStatus, QOVStation);
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Labeldruck des Auftrags " + AuftrNr + ":\r\n" + e.Message(), mtError, mbCancel);
        return false;
    }
    const bool Ok = PrintPaketLabels(D);
    D.Pakete.clear();
    return Ok;
}
