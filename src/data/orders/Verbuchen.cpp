// Booking incoming delivery records into scans, the delivery list, the parcel
// data and the order's weight; the delivery scans of a settled manifest.

#include "data/SqlRun.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/VorgangRec.h"

#include <QStringList>
#include <QTime>
#include <climits>

using namespace SqlRun;

namespace {

// A scan of the parcel with a condition on its kind ("ScanArtNr >= 5"); its
// number, or -1. A failing look-up is reported and counts as not found.
int SucheScan(TDM &Dm, const QString &AuftrNr, int PaketNr, const QString &Bedingung, const QVariantMap &Werte = {})
{
    QVariantMap W = Werte;
    W.insert({{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}});
    try {
        Oeffne(Dm.QueryScanDat, "SELECT ScanDatID FROM ScanDat  WHERE AuftrNr = :AuftrNr  AND   Paket_Nr = :PaketNr AND   " +
                                    Bedingung,
               W);
        const int Id = Dm.QueryScanDat.IsEmpty() ? -1 : Dm.QueryScanDat.FieldByName("ScanDatID").AsInteger();
        Dm.QueryScanDat.Close();
        return Id;
    } catch (const EDatabaseError &e) {
        Dm.QueryScanDat.Close();
        ZeigeFehler("Fehler beim Suchen in ScanDat:", e.Message(), false);
        return -1;
    }
}

QDateTime Tagesbeginn(const QDateTime &d) { return d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : d; }

// The scans of one parcel, number and kind, read with one statement; the
// searches of the booking look here instead of asking the database each time.
// Ok is false when the read failed: then each search asks on its own.
struct TPaketScans {
    bool Ok = false;
    QVector<QPair<int, int>> Liste; // ScanDatID and ScanArtNr (INT_MIN for none), by number

    // The lowest number of a scan whose kind fits, or -1.
    template <typename F> int Erster(F Passt) const
    {
        for (const auto &[Id, Art] : Liste)
            if (Art != INT_MIN && Passt(Art))
                return Id;
        return -1;
    }
};

TPaketScans LiesPaketScans(TDM &Dm, const QString &AuftrNr, int PaketNr)
{
    TPaketScans S;
    TQuery &Q = Dm.QueryScanDat;
    try {
        Oeffne(Q, "SELECT ScanDatID, ScanArtNr FROM ScanDat  WHERE AuftrNr = :AuftrNr  AND   Paket_Nr = :PaketNr "
                  "ORDER BY ScanDatID",
               {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}});
        for (Q.First(); !Q.Eof(); Q.Next()) {
            const TField &Art = Q.FieldByName("ScanArtNr");
            S.Liste.append({Q.FieldByName("ScanDatID").AsInteger(), Art.IsNull() ? INT_MIN : Art.AsInteger()});
        }
        Q.Close();
        S.Ok = true;
    } catch (const EDatabaseError &) {
        Q.Close();
        S.Liste.clear();
    }
    return S;
}

struct TZustellZeile {
    QString AuftrNr, EName, EZeit;
    int PaketNr = 0, Flag = 0, FahrerNr = 0;
    QDateTime EDatum;
};

} // namespace

void TDM::VerbucheLieferRec(TLieferRec1 Rec, int FahrerNr, int FahrerReiheNr)
{
    int L = 0, B = 0, H = 0;
    GetPaketAbmessungen(L, B, H, Rec.ScanArtNr, Rec.PaketInfo);
    // the parcel's scans once; a failed read leaves each search to the database
    TPaketScans Scans = LiesPaketScans(*this, Rec.AuftrNr, Rec.PaketNr);
    const auto Suche = [&](auto Passt, const QString &Bedingung, const QVariantMap &Werte = {}) {
        return Scans.Ok ? Scans.Erster(Passt) : SucheScan(*this, Rec.AuftrNr, Rec.PaketNr, Bedingung, Werte);
    };
    const bool KeinScanAb5 = Suche([](int Art) { return Art >= 5; }, "ScanArtNr >= 5") < 0;
    const QDateTime Datum = Tagesbeginn(Rec.ScanDatumZeit);

    // The scan of the record's own kind. Once the parcel is scanned in at the
    // station (kind 5 or more), the earlier scans stay as they are.
    int ScanNr = Suche([&](int Art) { return Art == Rec.ScanArtNr; }, "ScanArtNr = :Art", {{"Art", Rec.ScanArtNr}});
    if (ScanNr < 0) {
        ScanNr = MakeNewScanDat(Rec.AuftrNr, Rec.ScanArtNr, Rec.PaketNr, Rec.Paket_ZustandNr, Rec.ScanFiliale, 0,
                                Rec.Scan_BeNr, Rec.ScanDatumZeit, Datum, 0, "", GetSubModId(), Rec.Status7,
                                Rec.RetVersNr, Rec.AuftrStatus2, Rec.Scanbemerkung, L, B, H, false);
        if (ScanNr > 0)
            Scans.Liste.append({ScanNr, Rec.ScanArtNr}); // the highest number of all
    } else if (KeinScanAb5) {
        UpdateScanDat(ScanNr, Rec.AuftrNr, Rec.ScanArtNr, Rec.PaketNr, Rec.Paket_ZustandNr, Rec.ScanFiliale, 0,
                      Rec.Scan_BeNr, Rec.ScanDatumZeit, Datum, 0, "", Rec.Status7, Rec.RetVersNr, Rec.AuftrStatus2);
    }

    // The parcel's delivery-list row.
    Oeffne(QueryLiefern, "SELECT Nr, AuftrStatus1, FaName, FaPlz, PaketGewicht FROM Liefern  WHERE AuftrNr = :AuftrNr  "
                         "AND   PaketNr = :PaketNr",
           {{"AuftrNr", Rec.AuftrNr}, {"PaketNr", Rec.PaketNr}});
    bool Neu = false, Leichter = false, Angelegt = false;
    if (QueryLiefern.IsEmpty()) {
        QueryLiefern.Close();
        if (KeinScanAb5) {
            // the row's status follows the parcel's inbound scan
            if (Scans.Ok)
                Angelegt = MakeNewLiefern(Rec, 0, false, Scans.Erster([](int Art) { return Art == 5; }) >= 0 ? 1 : -1,
                                          FahrerNr, FahrerReiheNr);
            else
                Angelegt = MakeNewLiefern(Rec, 0, true, -1, FahrerNr, FahrerReiheNr);
        }
        Neu = true;
    } else {
        const int Nr = QueryLiefern.FieldByName("Nr").AsInteger();
        const bool Fertig = QueryLiefern.FieldByName("AuftrStatus1").AsInteger() == 100;
        const bool OhneAdresse = QueryLiefern.FieldByName("FaName").AsString().isEmpty() &&
                                 QueryLiefern.FieldByName("FaPlz").AsString().isEmpty();
        Leichter = QueryLiefern.FieldByName("PaketGewicht").AsFloat() < Rec.PaketGewicht;
        QueryLiefern.Close();
        if (OhneAdresse)
            UpDateLiefernOhneStatus(Nr, Rec);
        int Id6 = -1;
        const bool Mit6 = Scans.Ok ? Scans.Erster([](int Art) { return Art == 6; }) >= 0
                                   : ScanExists(Id6, 6, Rec.AuftrNr, Rec.PaketNr);
        if (!Fertig && !Mit6) {
            const bool Da5 = Suche([](int Art) { return Art == 5; }, "ScanArtNr = 5") >= 0;
            UpDateLiefernAuftrStatus1(Nr, Da5 ? 1 : -1);
        }
    }

    if (NetzSpaltenAktiv && KeinScanAb5) {
        UpdateScanBemerkung(ScanNr, EigeneStatNr, Rec.Scanbemerkung);
        // a row just made from this record already holds what the update would write
        if (!(Angelegt && Rec.PaketInfo.RefPaketNr == Rec.RefPaketNr))
            UpDateLiefern(Rec.AuftrNr, Rec.PaketNr, Rec);
        if (Rec.PaketInfo.LaengeIst == 0) {
            Rec.PaketInfo.LaengeIst = Rec.PaketInfo.LaengeCM;
            Rec.PaketInfo.BreiteIst = Rec.PaketInfo.BreiteCM;
            Rec.PaketInfo.HoeheIst = Rec.PaketInfo.HoeheCM;
        }
        SchreibePaketInfo(Rec.PaketInfo, true, true, false);
    }
    if (Neu)
        UpdateGewichtInVorgang(Rec.AuftrNr, Rec.PaketAnzahl, Rec.PaketGewicht);
    if (Leichter)
        UpdateGewichtLiefernVorgang(Rec.AuftrNr, Rec.PaketNr, Rec.PaketAnzahl, Rec.PaketGewicht);
}

void TDM::MakeZustellScansErledigt(int MaNr) { MakeZustellScans(true, QString(), MaNr); }

void TDM::MakeZustellScansAuftrag(const QString &AuftrNr, int MaNr) { MakeZustellScans(false, AuftrNr, MaNr); }

void TDM::MakeZustellScans(bool Alle, const QString &AuftrNr, int MaNr)
{
    QDialog *Warten = nullptr;
    ShowWarteMeldung(Warten, "Scandaten werden erstellt!");
    struct TEnde {
        QDialog *&Form;
        ~TEnde() { HideWarteMeldung(Form); }
    } Ende{Warten};

    // The done rows of the driver whose manifest is settled, or the rows of one consignment.
    if (Alle)
        Oeffne(QueryLiefern, "SELECT * FROM Liefern WHERE Erledigt = TRUE AND FahrerNr = :FahrerNr", {{"FahrerNr", MaNr}});
    else
        Oeffne(QueryLiefern, "SELECT * FROM Liefern WHERE AuftrNr =:AuftrNr", {{"AuftrNr", AuftrNr}});
    QVector<TZustellZeile> Zeilen;
    for (QueryLiefern.First(); !QueryLiefern.Eof(); QueryLiefern.Next()) {
        const auto S = [this](const char *n) { return QueryLiefern.FieldByName(n).AsString(); };
        const auto I = [this](const char *n) { return QueryLiefern.FieldByName(n).AsInteger(); };
        Zeilen.push_back({S("AuftrNr"), S("EName"), S("EZeit"), I("PaketNr"), I("Flag"), I("FahrerNr"),
                          QueryLiefern.FieldByName("EDatum").AsDateTime()});
    }
    QueryLiefern.Close();

    for (const TZustellZeile &z : Zeilen) {
        const auto ZustellDatumZeit = [&z](bool MitZeit) {
            QDateTime Res = Tagesbeginn(z.EDatum);
            if (!MitZeit || !Res.isValid())
                return Res;
            QString t = z.EZeit.trimmed();
            if (t.isEmpty())
                t = "00:00";
            if (t.count(u':') < 2)
                t += ":00";
            QTime Zeit = QTime::fromString(t, "h:m:s");
            if (!Zeit.isValid())
                Zeit = QTime::fromString(t, "h:m"); // "14" became "14:00"
            if (!Zeit.isValid()) {
                ShowMessageBox("Ungültige Zeit bei Manifest bereinigen: " + t, mtError, mbCancel);
                Zeit = QTime(0, 0);
            }
            Res.setTime(Zeit);
            return Res;
        };

        int ScanReady = 0, L = 0, B = 0, H = 0;
        if (z.Flag != 0) {
            // The receipt goes into the order as well.
            ScanReady = 100;
            Oeffne(QueryVorgang, "SELECT * FROM Vorgang  WHERE AuftrNr = :AuftrNr", {{"AuftrNr", z.AuftrNr}});
            TVorgang V;
            if (!QueryVorgang.IsEmpty() && GetTVorgang(QueryVorgang, V)) {
                QueryVorgang.Close();
                V.LiefAnsprech = z.EName.left(VorgangBreiten::LiefAnsprech);
                V.CLZeit = z.EZeit.left(VorgangBreiten::CLZeit);
                V.LiefDatAv = z.EDatum;
                UpdateVorgang(V, true);
                L = V.LaengeCM;
                B = V.BreiteCM;
                H = V.HoeheCM;
            }
            QueryVorgang.Close();
        }

        // A delivered parcel loses its lost-parcel marks.
        ExecSQL("DELETE FROM ScanDat  WHERE AuftrNr = :AuftrNr  AND   Paket_Nr = :PaketNr AND   Paket_ZustandNr = 4",
                "Suche nach Verlustsendungen", &TmpQuery, false, {{"AuftrNr", z.AuftrNr}, {"PaketNr", z.PaketNr}});
        DupliziereScan5Auf6(z.AuftrNr, z.PaketNr, MaNr);

        OeffneRoh(QueryScanDat, "SELECT * FROM ScanDat\nWHERE AuftrNr = :AuftrNr \nAND ScanArtNr = 7 \nAND Paket_Nr = :PaketNr",
                  {{"AuftrNr", z.AuftrNr}, {"PaketNr", z.PaketNr}});
        const int Id7 = QueryScanDat.IsEmpty() ? -1 : QueryScanDat.FieldByName("ScanDatId").AsInteger();
        QueryScanDat.Close();
        if (Id7 < 0) {
            MakeNewScanDat(z.AuftrNr, 7, z.PaketNr, 1, EigeneStatNr, z.FahrerNr, AktMaNr, ZustellDatumZeit(true),
                           ZustellDatumZeit(false), ScanReady, z.EName, GetSubModId(), 0, "", 0, "", L, B, H, false);
        } else {
            try {
                Ausfuehren(TmpQuery, "UPDATE Scandat SET  EName = :EName,  ScanDatumZeit = :ScanDatumZeit,  ScanDatum = "
                                     ":ScanDatum,  ReplId = :ReplId  WHERE ScanDatId = :ScanDatId",
                           {{"EName", z.EName.left(50)}, {"ScanDatumZeit", ZustellDatumZeit(true)},
                            {"ScanDatum", ZustellDatumZeit(false)}, {"ReplId", GetReplId(0)}, {"ScanDatId", Id7}});
            } catch (const EDatabaseError &e) {
                TmpQuery.Close();
                ShowMessageBox("Fehler bei Bereinigen: " + e.Message(), mtError, mbCancel);
            }
            ExportEmpfangsScanAusScanDat(Id7);
        }
        if (ScanReady == 100)
            SetScanReady(z.AuftrNr, 100);
    }
}

bool TDM::ExportEmpfangsScanAusScanDat(int ScanDatId)
{
    try {
        Oeffne(LocalQuery, "SELECT * FROM ScanDat  WHERE ScanDatID = :ScanDatId", {{"ScanDatId", ScanDatId}});
        if (LocalQuery.IsEmpty()) {
            LocalQuery.Close();
            return true;
        }
        const auto I = [this](const char *n) { return LocalQuery.FieldByName(n).AsInteger(); };
        const QString AuftrNr = LocalQuery.FieldByName("AuftrNr").AsString();
        const int ScanArtNr = I("ScanArtNr"), PaketNr = I("Paket_Nr"), Zustand = I("Paket_ZustandNr"),
                  Filiale = I("ScanFiliale"), MaNr = I("Scan_MaNr"), BeNr = I("Scan_BeNr"), Ready = I("ScanReady"),
                  Status7 = I("Status7");
        const QDateTime Zeit = LocalQuery.FieldByName("ScanDatumZeit").AsDateTime();
        const QDateTime Datum = LocalQuery.FieldByName("ScanDatum").AsDateTime();
        const QString EName = LocalQuery.FieldByName("EName").AsString();
        const QString RetVersNr = LocalQuery.FieldByName("RetVersNr").AsString();
        LocalQuery.Close();
        PaketInfoRec Info;
        GetPaketInfo(Info, AuftrNr, PaketNr);
        WriteTxtScanDat(ScanDatId, AuftrNr, ScanArtNr, PaketNr, Zustand, Filiale, MaNr, BeNr, Zeit, Datum, Ready, EName,
                        Status7, RetVersNr, 0, Info.LaengeIst, Info.BreiteIst, Info.HoeheIst, false, true);
        return true;
    } catch (const EDatabaseError &e) {
        LocalQuery.Close();
        ZeigeFehler("Fehler beim Schreiben des Scanexports:", e.Message(), false);
        return false;
    }
}
