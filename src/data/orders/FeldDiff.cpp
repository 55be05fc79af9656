// The field-change log: an incoming delivery record compared with the own
// order, each difference written into the order or kept in VorgDiff for the
// data comparison, listed for the import's deviation report, and the record's
// scan booked.

#include "data/SqlRun.h"
#include "data/orders/LieferVorschau.h"
#include "data/orders/SchreibHilfen.h"

#include "base/Msgdlg.h"
#include "base/NV_Round.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/SqlTools.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/exchange/StatusReport.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"
#include "records/VorgangRec.h"

#include <QStringList>
#include <cmath>

using namespace SqlRun;

bool TDM::SetVorgDiff(const QString &AuftrNr, const QString &FeldName, const QString &FeldWert)
{
    const QVariantMap Schluessel{{"AuftrNr", AuftrNr}, {"FeldName", FeldName.left(255)}};
    try {
        // The newer difference replaces the older one, both steps or neither.
        TSchreibTransaktion Tr(DatabaseTWName);
        Ausfuehren(TmpQuery, "DELETE FROM VorgDiff  WHERE AuftrNR = :AuftrNr AND FeldName = :FeldName", Schluessel);
        QVariantMap W = Schluessel;
        W.insert("FeldWert", FeldWert.left(255));
        Ausfuehren(TmpQuery, "INSERT INTO VorgDiff (AuftrNr, FeldName, FeldWert)  VALUES(:AuftrNr, :FeldName, :FeldWert)",
                   W);
        Tr.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ZeigeFehler("Fehler beim Aktualisieren von VorgDiff:", e.Message(), false);
        return false;
    }
}

namespace {

// The values of the order row that the comparison reads.
struct TAuftrag {
    int Anzahl = 0, SendArtNr = 0, Art2 = 0, LiefZeitBis = 0, Sonderleistung = 0, NNZahlArt = 0;
    double Gewicht = 0;
    bool RechGedruckt = false;
    QDateTime AuftrDat, LiefDatAv;
    QString LiefName, LiefAdr, LiefLand, LiefPlz, LiefOrt, LiefAnweisung, Bemerkung;
};

QString Kurzdatum(const QDateTime &d) { return d.isValid() ? FmtDatum(d.date()) : QString(); }
// A number as the platform writes it, with a decimal point.
QString Zahltext(double x) { return QString::number(x, 'g', 15); }

} // namespace

void TDM::UpdateVorgangAusLieferRec(MyStatusArray &StatusListe, TLieferRec1 Rec, bool AuftragAnlegen,
                                    bool AusKundenModul, bool)
{
    // the rows read ahead for the block of lines answer while they hold
    LieferVorschau::TBuchung Buchung(DatabaseTWName, Rec.AuftrNr);
    // Working state of the run.
    int L = 0, B = 0, H = 0;
    GetPaketAbmessungen(L, B, H, Rec.ScanArtNr, Rec.PaketInfo);
    // the parcel row as the comparison reads it (SchreibePaketInfo reads it itself)
    PaketInfoRec Info;
    bool InfoDa = false;
    QStringList SetText;
    QVariantMap SetWerte;
    const bool Pruefen = OptVorgangDiff || AusKundenModul;
    bool AuftragPhase = false, Gefunden = false, RechnungGedruckt = false;
    int ScanNr = -1;

    const auto PruefeVorgDiffFeld = [&](const QString &FeldName, const QString &Anzeige, const QString &AltText,
                                        bool JePaket, const QVariant &SqlWert, const QString &NeuText) {
        const QString Neu = NeuText.trimmed();
        if (NeuText == AltText || Neu.isEmpty() || Neu == "0" || !Pruefen)
            return;
        if (HatTabelleVorgDiff && AuftragPhase && OptVorgangDiff) {
            if (!FeldName.isEmpty() && !RechnungGedruckt)
                SetVorgDiff(Rec.AuftrNr, JePaket ? FmtCodeText(FeldName, Rec.PaketNr) : FeldName, NeuText);
            return;
        }
        // The weight of one parcel of several never stands for the order's total weight.
        if (JePaket && FeldName == "Gewicht")
            return;
        if (!FeldName.isEmpty()) {
            const QString Param = "W" + QString::number(SetWerte.size());
            SetText << FeldName + " = :" + Param + " ";
            SetWerte.insert(Param, SqlWert.isValid() ? SqlWert : QVariant(NeuText));
        }
        if (Rec.AuftrStation == EigeneStatNr)
            AddStatusReportRec(StatusListe, Rec.AuftrNr, Anzeige, AltText, NeuText, Rec.AuftrDat);
    };
    const auto PruefeVorgDiffInt = [&](const QString &FeldName, const QString &Anzeige, int AltWert, bool JePaket,
                                       int NeuWert) {
        if (AltWert != NeuWert)
            PruefeVorgDiffFeld(FeldName, Anzeige, QString::number(AltWert), JePaket, NeuWert, QString::number(NeuWert));
    };
    const auto PruefeVorgDiffZahl = [&](const QString &FeldName, const QString &Anzeige, int Stellen, bool JePaket,
                                        double NeuWert, double AltWert) {
        if (Stellen > 0) {
            NeuWert = RoundDezimal(NeuWert, Stellen);
            AltWert = RoundDezimal(AltWert, Stellen);
        }
        // A smaller value is never taken.
        if (NeuWert > AltWert && NeuWert - AltWert > 0.01)
            PruefeVorgDiffFeld(FeldName, Anzeige, Zahltext(AltWert), JePaket, NeuWert, Zahltext(NeuWert));
    };
    const auto PruefeVorgDiffText = [&](const QString &FeldName, const QString &Anzeige, const QString &Alt,
                                        const QString &Neu, int Breite) {
        PruefeVorgDiffFeld(FeldName, Anzeige, Alt, false, Neu.left(Breite), Neu);
    };
    TAuftrag O;
    const auto OeffneVorgangFuerDiff = [&]() {
        try {
            Oeffne(QueryVorgang, "SELECT * FROM Vorgang  WHERE AuftrNr = :AuftrNr", {{"AuftrNr", Rec.AuftrNr}});
            Gefunden = !QueryVorgang.IsEmpty();
            if (Gefunden) {
                const auto I = [this](const char *n) { return QueryVorgang.FieldByName(n).AsInteger(); };
                const auto S = [this](const char *n) { return QueryVorgang.FieldByName(n).AsString(); };
                O.Anzahl = I("Anzahl");
                O.SendArtNr = I("SendArtNr");
                O.Art2 = I("Art2");
                O.LiefZeitBis = I("LiefZeitBis");
                O.Sonderleistung = I("Sonderleistung");
                O.NNZahlArt = I("NNZahlArt");
                O.Gewicht = QueryVorgang.FieldByName("Gewicht").AsFloat();
                O.RechGedruckt = QueryVorgang.FieldByName("Rech_Gedruckt").AsBoolean();
                O.AuftrDat = QueryVorgang.FieldByName("AuftrDat").AsDateTime();
                O.LiefDatAv = QueryVorgang.FieldByName("LiefDatAv").AsDateTime();
                O.LiefName = S("LiefName");
                O.LiefAdr = S("LiefAdr");
                O.LiefLand = S("LiefLand");
                O.LiefPlz = S("LiefPlz");
                O.LiefOrt = S("LiefOrt");
                O.LiefAnweisung = S("LiefAnweisung");
                O.Bemerkung = S("Bemerkung");
            }
            QueryVorgang.Close();
        } catch (const EDatabaseError &e) {
            QueryVorgang.Close();
            Gefunden = false;
            ZeigeFehler("Fehler beim Prüfen des Auftrages:", e.Message(), false);
        }
    };

    if (AuftragAnlegen && !AusKundenModul) {
        OeffneVorgangFuerDiff();
        if (!Gefunden && IstStation403OderTest(Rec.AuftrStation))
            MakeNewVorgangAusLieferRec(Rec, true);
    } else if (Pruefen) {
        InfoDa = GetPaketInfo(Info, Rec.AuftrNr, Rec.PaketNr);
        OeffneVorgangFuerDiff();
        AuftragPhase = true;
        RechnungGedruckt = false;
        if (Gefunden) {
            try {
                RechnungGedruckt = O.RechGedruckt;
                Rec.AuftrDat = O.AuftrDat;
                if (!InfoDa && !RechnungGedruckt && AusKundenModul && Rec.AuftrStation == EigeneStatNr) {
                    PaketInfoRec Neu;
                    Neu.AuftrNr = Rec.AuftrNr;
                    Neu.RefPaketNr = Rec.RefPaketNr;
                    Neu.PaketNr = Rec.PaketNr;
                    Neu.Gewicht = Rec.PaketGewicht;
                    Neu.LaengeCM = Rec.PaketInfo.LaengeCM;
                    Neu.BreiteCM = Rec.PaketInfo.BreiteCM;
                    Neu.HoeheCM = Rec.PaketInfo.HoeheCM;
                    SchreibePaketInfo(Neu, true, false, false);
                }
                namespace VB = VorgangBreiten;
                if (IsProduktAbholung(O.SendArtNr))
                    PruefeVorgDiffInt("Anzahl", "Anzahl", O.Anzahl, false, Rec.PaketAnzahl);
                double W = O.Anzahl >= 2 ? Info.Gewicht : O.Gewicht;
                if (W < 0.1)
                    W = O.Gewicht;
                if (Rec.PaketGewicht > 0 && std::fabs(Rec.PaketGewicht - W) > 0.1001)
                    PruefeVorgDiffZahl("Gewicht", "Gewicht", 2, O.Anzahl > 1, Rec.PaketGewicht, W);
                if (Rec.Art2 >= 0)
                    PruefeVorgDiffInt("Art2", "Sendeart", O.Art2, false, Rec.Art2);
                PruefeVorgDiffInt("LaengeCM", "Volumen:Länge", Info.LaengeCM, true, L);
                PruefeVorgDiffInt("BreiteCM", "Volumen:Breite", Info.BreiteCM, true, B);
                PruefeVorgDiffInt("HoeheCM", "Volumen:Hoehe", Info.HoeheCM, true, H);
                PruefeVorgDiffFeld("LiefDatAv", "LieferDatum", Kurzdatum(O.LiefDatAv), false, Rec.AuftrLieferDat,
                                   Kurzdatum(Rec.AuftrLieferDat));
                PruefeVorgDiffInt("LiefZeitBis", "LieferZeit", O.LiefZeitBis, false, Rec.AuftrLieferZeit);
                if (AusKundenModul) {
                    const int t = O.SendArtNr;
                    int P = Rec.Art1;
                    if (t != P && !IsProduktPack(P) && !(GetProduktPreis(P, Rec.QOVZone) > GetProduktPreis(t, Rec.QOVZone))) {
                        const double Gewicht =
                            RoundMax(Rec.PaketGewicht,
                                     BerechneVolumenGewicht(L, B, H, GetVolumenDivisor(Rec.AuftrNr, Rec.FaLand, 0)));
                        PruefeGermanLetter(Rec.FaLand, Rec.FaPlz, Rec.AuftrNr, Gewicht, Rec.PaketAnzahl,
                                           Rec.AuftrLieferZeit, P, Rec.Art2, Rec.AuftrSonderlstg | Rec.QOVSonderleistung,
                                           Rec.KundenNr);
                        if (t < 0 || IsProduktLetter(t) != IsProduktLetter(P))
                            PruefeVorgDiffInt("SendArtNr", "Produkt", t, false, P);
                    }
                    PruefeVorgDiffText("LiefName", "Empfänger", O.LiefName, Rec.FaName, VB::LiefName);
                    PruefeVorgDiffText("LiefAdr", "Strasse", O.LiefAdr, Rec.FaAdr, VB::LiefAdr);
                    PruefeVorgDiffText("LiefLand", "Land", O.LiefLand, Rec.FaLand, 5);
                    PruefeVorgDiffText("LiefPlz", "Plz", O.LiefPlz, Rec.FaPlz, 10);
                    if (O.LiefPlz != Rec.FaPlz)
                        PruefeVorgDiffText("LiefOrt", "Ort", O.LiefOrt, Rec.FaOrt, 60);
                    if ((Rec.AuftrSonderlstg | Rec.QOVSonderleistung) >= 0)
                        PruefeVorgDiffInt("Sonderleistung", "Sonderleistung", O.Sonderleistung, false,
                                          O.Sonderleistung | Rec.AuftrSonderlstg | Rec.QOVSonderleistung);
                    if (Rec.QOVWarteZeit > 0)
                        PruefeVorgDiffInt("", "Wartezeit", 0, false, Rec.QOVWarteZeit);
                    if (Rec.NNZahlArt >= 0)
                        PruefeVorgDiffInt("NNZahlart", "NN-ZahlArt", O.NNZahlArt, false, Rec.NNZahlArt);
                    PruefeVorgDiffText("LiefAnweisung", "Lieferanweisung", O.LiefAnweisung, Rec.AuftrBemerkung,
                                       VB::LiefAnweisung);
                    if (EigeneStatNr == 330)
                        PruefeVorgDiffText("Bemerkung", "Bemerkung", O.Bemerkung, Rec.Scanbemerkung, VB::Bemerkung);
                }
                if (!SetText.isEmpty()) {
                    QVariantMap W2 = SetWerte;
                    W2.insert("WhereAuftrNr", Rec.AuftrNr);
                    try {
                        Ausfuehren(QueryVorgang, "UPDATE Vorgang SET " + SetText.join(", ") +
                                                     " WHERE AuftrNr = :WhereAuftrNr",
                                   W2);
                    } catch (const EDatabaseError &e) {
                        QueryVorgang.Close();
                        // The order stays as it was; the scan is booked all the same.
                        WriteProtokoll("Auftrag " + Rec.AuftrNr + " nicht aktualisiert: " + e.Message());
                    }
                }
            } catch (const std::exception &) {
                QueryVorgang.Close();
                TmpQuery.Close();
            }
        } else if (AusKundenModul && Rec.AuftrStation == EigeneStatNr) {
            MakeNewVorgangAusLieferRec(Rec, false);
        }
    } else if (!AuftragAnlegen && IsProduktAbholung(Rec.Art1)) {
        OeffneVorgangFuerDiff();
        if (Gefunden && O.Anzahl != Rec.PaketAnzahl && IsProduktAbholung(O.SendArtNr))
            Ausfuehren(QueryVorgang, "UPDATE Vorgang  SET Anzahl = :Anzahl WHERE AuftrNr = :AuftrNr",
                       {{"Anzahl", Rec.PaketAnzahl}, {"AuftrNr", Rec.AuftrNr}});
    }

    // The scan the record stands for.
    AuftragPhase = false;
    const int Art = std::min(Rec.ScanArtNr, 7);
    bool Neu = true;
    int GefundenId = -1;
    try {
        LieferVorschau::TScanZeile Vorhanden;
        if (!LieferVorschau::Scan(DatabaseTWName, Rec.AuftrNr, Rec.PaketNr, Art, Vorhanden)) {
            Oeffne(QueryScanDat, "SELECT ScanDatId, Paket_ZustandNr, EName,  ScanDatumZeit  FROM ScanDat  WHERE AuftrNr = "
                                 ":AuftrNr  AND Paket_Nr = :PaketNr AND ScanArtNr = :Art",
                   {{"AuftrNr", Rec.AuftrNr}, {"PaketNr", Rec.PaketNr}, {"Art", Art}});
            if (!QueryScanDat.IsEmpty()) {
                Vorhanden.Da = true;
                Vorhanden.Id = QueryScanDat.FieldByName("ScanDatId").AsInteger();
                Vorhanden.Zustand = QueryScanDat.FieldByName("Paket_ZustandNr").AsInteger();
                Vorhanden.EName = QueryScanDat.FieldByName("EName").AsString();
                Vorhanden.Zeit = QueryScanDat.FieldByName("ScanDatumZeit").AsDateTime();
            }
            QueryScanDat.Close();
        }
        if (Vorhanden.Da) {
            GefundenId = Vorhanden.Id;
            const int Zustand = Vorhanden.Zustand;
            const QString EName = Vorhanden.EName;
            const QDateTime Zeit = Vorhanden.Zeit;
            if (Rec.Paket_ZustandNr >= 0)
                PruefeVorgDiffInt("Paket_ZustandNr", "Paketzustand", Zustand, false, Rec.Paket_ZustandNr);
            PruefeVorgDiffFeld("EName", "Scanbemerkung", EName, false, QVariant(), Rec.Scanbemerkung);
            Neu = Art == 7 ? !(EName == Rec.Scanbemerkung && Zustand == Rec.Paket_ZustandNr && Zeit == Rec.ScanDatumZeit)
                           : false;
        }
        QueryScanDat.Close();
    } catch (const EDatabaseError &) {
        QueryScanDat.Close();
        Neu = true;
    }
    const QDateTime Datum(Rec.ScanDatumZeit.date(), QTime(0, 0));
    if (Neu) {
        ScanNr = NewMakeNewScanDat(Rec.AuftrNr, Art, Rec.PaketNr, Rec.Paket_ZustandNr, Rec.ScanFiliale, AktMaNr,
                                   Rec.Scan_BeNr, Rec.ScanDatumZeit, Datum, 0, Rec.Scanbemerkung, GetSubModId(),
                                   Rec.AuftrStatus2, Rec.Status7, Rec.RetVersNr);
        if (ScanNr > 0)
            Buchung.NeuerScan(ScanNr);
    } else if (Art >= 3) {
        ScanNr = GefundenId;
        UpdateScanDat(ScanNr, Rec.AuftrNr, Art, Rec.PaketNr, Rec.Paket_ZustandNr, Rec.ScanFiliale, 0, Rec.Scan_BeNr,
                      Rec.ScanDatumZeit, Datum, 0, Rec.Scanbemerkung, Rec.Status7, Rec.RetVersNr, Rec.AuftrStatus2);
    }
    if (NetzSpaltenAktiv) {
        UpdateScanBemerkung(ScanNr, EigeneStatNr, Rec.Scanbemerkung);
        if (!OptVorgangDiff)
            SchreibePaketInfo(Rec.PaketInfo, !IsRechnungGedruckt(Rec.AuftrNr), true, true);
    }
    Buchung.Fertig();
}
