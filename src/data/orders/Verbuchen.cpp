// Booking incoming delivery records into scans, the delivery list, the parcel
// data and the order's weight; the delivery scans of a settled manifest.

#include "data/SqlRun.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/orders/LieferVorschau.h"
#include "platform/text/Codepage.h"
#include "records/VorgangRec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTime>
#include <climits>
#include <optional>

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

QDateTime Tagesbeginn(const QDateTime &d)
{
    if (!d.isValid())
        return d;
    // the records of a file carry the same few days: the last one kept (a local time looks at the zone)
    thread_local QDate Tag;
    thread_local QDateTime Beginn;
    const QDate t = d.date();
    if (t != Tag) {
        Beginn = QDateTime(t, QTime(0, 0));
        Tag = t;
    }
    return Beginn;
}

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
    if (LieferVorschau::Scans(Dm.DatabaseTWName, AuftrNr, PaketNr, S.Liste)) {
        S.Ok = true;
        return S;
    }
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

// ---- the journal of the ".EX3" lines of booked delivery scans (table ZustellExport) ----
// A parcel's mark goes in before its line is written and says "written" after
// it: a run that dies in between leaves the mark, and the next booking writes
// the line unless the file already holds it.

struct TZustellMarke {
    bool Da = false;
    bool Geschrieben = false;
    bool NurDieseZeile = false;
    QString Datei;
    QDateTime Zeit;
    QString EName;
};

QVariantMap Paket(const QString &AuftrNr, int PaketNr)
{
    return {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}};
}

TZustellMarke LiesMarke(TDM &Dm, const QString &AuftrNr, int PaketNr)
{
    TZustellMarke M;
    try {
        Oeffne(Dm.TmpQuery, "SELECT * FROM ZustellExport WHERE AuftrNr = :AuftrNr AND PaketNr = :PaketNr",
               Paket(AuftrNr, PaketNr));
        if (!Dm.TmpQuery.IsEmpty()) {
            M.Da = true;
            M.Geschrieben = Dm.TmpQuery.FieldByName("Geschrieben").AsInteger() == 1;
            M.NurDieseZeile = Dm.TmpQuery.FieldByName("NurDieseZeile").AsInteger() == 1;
            M.Datei = Dm.TmpQuery.FieldByName("Datei").AsString();
            M.Zeit = Dm.TmpQuery.FieldByName("ScanDatumZeit").AsDateTime();
            M.EName = Dm.TmpQuery.FieldByName("EName").AsString();
        }
        Dm.TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        Dm.TmpQuery.Close();
        ZeigeFehler("Fehler beim Lesen der Scanexporte:", e.Message(), false);
    }
    return M;
}

// The parcel's line is to be written (with its counterpart unless NurDieseZeile).
void MerkeZeile(TDM &Dm, const QString &AuftrNr, int PaketNr, bool NurDieseZeile, const QDateTime &Zeit,
                const QString &EName)
{
    QVariantMap W = Paket(AuftrNr, PaketNr);
    try {
        TTransaction T(Dm.DatabaseTWName);
        Ausfuehren(Dm.TmpQuery, "DELETE FROM ZustellExport WHERE AuftrNr = :AuftrNr AND PaketNr = :PaketNr", W);
        W.insert({{"NurDieseZeile", NurDieseZeile ? 1 : 0},
                  {"Datei", QFileInfo(Dm.GetExpFileName(".EX3")).fileName()},
                  {"ScanDatumZeit", Zeit},
                  {"EName", EName},
                  {"Angelegt", QDateTime(Heute(), QTime(0, 0))}});
        Ausfuehren(Dm.TmpQuery,
                   "INSERT INTO ZustellExport (AuftrNr, PaketNr, Geschrieben, NurDieseZeile, Datei, ScanDatumZeit, "
                   "EName, Angelegt) VALUES (:AuftrNr, :PaketNr, 0, :NurDieseZeile, :Datei, :ScanDatumZeit, :EName, "
                   ":Angelegt)",
                   W);
        T.Commit();
    } catch (const EDatabaseError &e) {
        Dm.TmpQuery.Close();
        ZeigeFehler("Fehler beim Merken des Scanexports:", e.Message(), false);
    }
}

void ZeileGeschrieben(TDM &Dm, const QString &AuftrNr, int PaketNr)
{
    try {
        Ausfuehren(Dm.TmpQuery,
                   "UPDATE ZustellExport SET Geschrieben = 1 WHERE AuftrNr = :AuftrNr AND PaketNr = :PaketNr",
                   Paket(AuftrNr, PaketNr));
    } catch (const EDatabaseError &e) {
        Dm.TmpQuery.Close();
        ZeigeFehler("Fehler beim Merken des Scanexports:", e.Message(), false);
    }
}

void LoescheMarke(TDM &Dm, const QString &AuftrNr, int PaketNr)
{
    try {
        Ausfuehren(Dm.TmpQuery, "DELETE FROM ZustellExport WHERE AuftrNr = :AuftrNr AND PaketNr = :PaketNr",
                   Paket(AuftrNr, PaketNr));
    } catch (const EDatabaseError &e) {
        Dm.TmpQuery.Close();
        ZeigeFehler("Fehler beim Merken des Scanexports:", e.Message(), false);
    }
}

// The delivery lines (kind 7) that a scan export file holds: consignment,
// parcel, time and receiver of each, read once per file and run.
class TZustellZeilenImExport {
public:
    bool Enthaelt(const QString &Datei, const QString &AuftrNr, int PaketNr, const QDateTime &Zeit, const QString &EName)
    {
        auto It = FDateien.find(Datei);
        if (It == FDateien.end())
            It = FDateien.insert(Datei, Lies(Datei));
        // the receiver field holds the receiver and the scan's remark
        const QString Name = ReplaceSemikolon(EName).trimmed();
        for (const QString &E : It->value(Schluessel(AuftrNr, QString::number(PaketNr), FmtDatumZeit(Zeit))))
            if (E == Name || E.startsWith(Name + QLatin1Char(' ')))
                return true;
        return false;
    }
    // A line written in this run.
    void Neu(const QString &Datei, const QString &AuftrNr, int PaketNr, const QDateTime &Zeit, const QString &EName)
    {
        const auto It = FDateien.find(Datei);
        if (It != FDateien.end())
            (*It)[Schluessel(AuftrNr, QString::number(PaketNr), FmtDatumZeit(Zeit))] << ReplaceSemikolon(EName).trimmed();
    }

private:
    using TZeilen = QHash<QString, QStringList>; // consignment;parcel;time -> receiver fields
    static QString Schluessel(const QString &AuftrNr, const QString &PaketNr, const QString &Zeit)
    {
        return AuftrNr + QLatin1Char(';') + PaketNr + QLatin1Char(';') + Zeit;
    }
    static TZeilen Lies(const QString &Datei)
    {
        TZeilen Z;
        QFile F(ToServerDir + Datei);
        if (Datei.isEmpty() || !F.open(QIODevice::ReadOnly))
            return Z;
        while (!F.atEnd()) {
            const QList<QByteArray> Felder = F.readLine().split(';');
            if (Felder.size() > 42 && Felder[0] == "7")
                Z[Schluessel(FromCp1252(Felder[3]), QString::fromLatin1(Felder[4]), QString::fromLatin1(Felder[1]))]
                    << FromCp1252(Felder[42]).trimmed();
        }
        return Z;
    }
    QHash<QString, TZeilen> FDateien;
};

// Writes the ".EX3" line of the parcel's delivery scan: alone (as an export of
// the stored scan) or, as a new scan writes itself, with its counterpart.
bool SchreibeZustellZeile(TDM &Dm, int ScanDatId, bool NurDieseZeile)
{
    if (NurDieseZeile)
        return Dm.ExportEmpfangsScanAusScanDat(ScanDatId);
    try {
        Oeffne(Dm.LocalQuery, "SELECT * FROM ScanDat  WHERE ScanDatID = :ScanDatId", {{"ScanDatId", ScanDatId}});
        if (Dm.LocalQuery.IsEmpty()) {
            Dm.LocalQuery.Close();
            return true;
        }
        TQuery &Q = Dm.LocalQuery;
        const auto I = [&Q](const char *n) { return Q.FieldByName(n).AsInteger(); };
        const QString AuftrNr = Q.FieldByName("AuftrNr").AsString(), EName = Q.FieldByName("EName").AsString(),
                      RetVersNr = Q.FieldByName("RetVersNr").AsString();
        const int Art = I("ScanArtNr"), PaketNr = I("Paket_Nr"), Zustand = I("Paket_ZustandNr"),
                  Filiale = I("ScanFiliale"), MaNr = I("Scan_MaNr"), BeNr = I("Scan_BeNr"), Ready = I("ScanReady"),
                  Status7 = I("Status7"), Status = I("Status");
        const QDateTime Zeit = Q.FieldByName("ScanDatumZeit").AsDateTime(), Datum = Q.FieldByName("ScanDatum").AsDateTime();
        Q.Close();
        return Dm.WriteTxtScanDat(ScanDatId, AuftrNr, Art, PaketNr, Zustand, Filiale, MaNr, BeNr, Zeit, Datum, Ready,
                                  EName, Status7, RetVersNr, Status, 0, 0, 0, false, false);
    } catch (const EDatabaseError &e) {
        Dm.LocalQuery.Close();
        ZeigeFehler("Fehler beim Schreiben des Scanexports:", e.Message(), false);
        return false;
    }
}

// The marks a run left: each line that its file does not hold is written now;
// marks of parcels without a delivery scan go, and written marks after 60 days.
void SchreibeOffeneZustellZeilen(TDM &Dm, TZustellZeilenImExport &ImExport)
{
    struct TOffen {
        QString AuftrNr;
        int PaketNr = 0;
    };
    QVector<TOffen> Offen;
    try {
        Ausfuehren(Dm.TmpQuery, "DELETE FROM ZustellExport WHERE Geschrieben = 1 AND Angelegt < :Grenze",
                   {{"Grenze", QDateTime(Heute().addDays(-60), QTime(0, 0))}});
        Oeffne(Dm.TmpQuery, "SELECT AuftrNr, PaketNr FROM ZustellExport WHERE Geschrieben = 0 ORDER BY AuftrNr, PaketNr");
        for (Dm.TmpQuery.First(); !Dm.TmpQuery.Eof(); Dm.TmpQuery.Next())
            Offen.push_back({Dm.TmpQuery.FieldByName("AuftrNr").AsString(), Dm.TmpQuery.FieldByName("PaketNr").AsInteger()});
        Dm.TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        Dm.TmpQuery.Close();
        ZeigeFehler("Fehler beim Lesen der Scanexporte:", e.Message(), false);
        return;
    }
    for (const TOffen &o : Offen) {
        const TZustellMarke M = LiesMarke(Dm, o.AuftrNr, o.PaketNr);
        const int Id7 = SucheScan(Dm, o.AuftrNr, o.PaketNr, "ScanArtNr = 7");
        if (Id7 < 0) {
            LoescheMarke(Dm, o.AuftrNr, o.PaketNr);
            continue;
        }
        if (ImExport.Enthaelt(M.Datei, o.AuftrNr, o.PaketNr, M.Zeit, M.EName) ||
            SchreibeZustellZeile(Dm, Id7, M.NurDieseZeile))
            ZeileGeschrieben(Dm, o.AuftrNr, o.PaketNr);
    }
}

} // namespace

void TDM::VerbucheLieferRec(TLieferRec1 Rec, int FahrerNr, int FahrerReiheNr)
{
    LieferVorschau::TBuchung Buchung(DatabaseTWName, Rec.AuftrNr);
    int L = 0, B = 0, H = 0;
    GetPaketAbmessungen(L, B, H, Rec.ScanArtNr, Rec.PaketInfo);
    // the parcel's scans once; a failed read leaves each search to the database
    TPaketScans Scans = LiesPaketScans(*this, Rec.AuftrNr, Rec.PaketNr);
    // the condition and its kind only for the database's look-up
    const auto Suche = [&](auto Passt, const char *Bedingung, std::optional<int> Art = {}) {
        if (Scans.Ok)
            return Scans.Erster(Passt);
        return SucheScan(*this, Rec.AuftrNr, Rec.PaketNr, QString::fromLatin1(Bedingung),
                         Art ? QVariantMap{{"Art", *Art}} : QVariantMap());
    };
    const bool KeinScanAb5 = Suche([](int Art) { return Art >= 5; }, "ScanArtNr >= 5") < 0;
    const QDateTime Datum = Tagesbeginn(Rec.ScanDatumZeit);

    // The scan of the record's own kind. Once the parcel is scanned in at the
    // station (kind 5 or more), the earlier scans stay as they are.
    int ScanNr = Suche([&](int Art) { return Art == Rec.ScanArtNr; }, "ScanArtNr = :Art", Rec.ScanArtNr);
    // a new scan stores its remark itself (a written remark changes the table's mark)
    bool BemerkungDa = false;
    if (ScanNr < 0) {
        static const TMarkTables BemerkungTabelle({QStringLiteral("ScanBemerkung")});
        const TChangeMark Bemerkungen = TransactionMark(DatabaseTWName, BemerkungTabelle);
        ScanNr = MakeNewScanDat(Rec.AuftrNr, Rec.ScanArtNr, Rec.PaketNr, Rec.Paket_ZustandNr, Rec.ScanFiliale, 0,
                                Rec.Scan_BeNr, Rec.ScanDatumZeit, Datum, 0, "", GetSubModId(), Rec.Status7,
                                Rec.RetVersNr, Rec.AuftrStatus2, Rec.Scanbemerkung, L, B, H, false);
        if (ScanNr > 0) {
            Scans.Liste.append({ScanNr, Rec.ScanArtNr}); // the highest number of all
            Buchung.NeuerScan(ScanNr);
        }
        BemerkungDa = ScanNr > 0 && !Rec.Scanbemerkung.trimmed().isEmpty() && Rec.Scanbemerkung.size() <= 255 &&
                      Bemerkungen.Valid &&
                      !(TransactionMark(DatabaseTWName, BemerkungTabelle) == Bemerkungen);
    } else if (KeinScanAb5) {
        UpdateScanDat(ScanNr, Rec.AuftrNr, Rec.ScanArtNr, Rec.PaketNr, Rec.Paket_ZustandNr, Rec.ScanFiliale, 0,
                      Rec.Scan_BeNr, Rec.ScanDatumZeit, Datum, 0, "", Rec.Status7, Rec.RetVersNr, Rec.AuftrStatus2);
    }

    // The parcel's delivery-list row.
    LieferVorschau::TLiefernZeile Zeile;
    if (!LieferVorschau::Liefern(DatabaseTWName, Rec.AuftrNr, Rec.PaketNr, Zeile)) {
        Oeffne(QueryLiefern, "SELECT Nr, AuftrStatus1, FaName, FaPlz, PaketGewicht FROM Liefern  WHERE AuftrNr = "
                             ":AuftrNr  AND   PaketNr = :PaketNr",
               {{"AuftrNr", Rec.AuftrNr}, {"PaketNr", Rec.PaketNr}});
        if (!QueryLiefern.IsEmpty())
            Zeile = LieferVorschau::LiefernZeile(QueryLiefern);
        QueryLiefern.Close();
    }
    bool Neu = false, Leichter = false, Angelegt = false;
    if (!Zeile.Da) {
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
        const int Nr = Zeile.Nr;
        const bool Fertig = Zeile.AuftrStatus1 == 100;
        const bool OhneAdresse = Zeile.FaName.isEmpty() && Zeile.FaPlz.isEmpty();
        Leichter = Zeile.PaketGewicht < Rec.PaketGewicht;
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
        if (!BemerkungDa)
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
    Buchung.Fertig();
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

    // each booked delivery scan reaches the ".EX3" file once: what a run before
    // left unwritten first, then each line only when it is new or changed
    const bool MitJournal = HatTabelleZustellExport && OptScanExport;
    TZustellZeilenImExport ImExport;
    if (MitJournal)
        SchreibeOffeneZustellZeilen(*this, ImExport);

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
        const QDateTime Zeit = ZustellDatumZeit(true);
        const QString EName50 = z.EName.left(50);
        if (Id7 < 0) {
            // a new scan writes its line itself when its ScanReady is 0
            const bool Merken = MitJournal && ScanReady == 0;
            if (Merken)
                MerkeZeile(*this, z.AuftrNr, z.PaketNr, false, Zeit, EName50);
            bool Geschrieben = true;
            const int Id = MakeNewScanDat(z.AuftrNr, 7, z.PaketNr, 1, EigeneStatNr, z.FahrerNr, AktMaNr, Zeit,
                                          ZustellDatumZeit(false), ScanReady, z.EName, GetSubModId(), 0, "", 0, "", L,
                                          B, H, false, &Geschrieben);
            if (Merken && Id <= 0)
                LoescheMarke(*this, z.AuftrNr, z.PaketNr);
            else if (Merken && Geschrieben)
                ZeileGeschrieben(*this, z.AuftrNr, z.PaketNr);
        } else {
            try {
                Ausfuehren(TmpQuery, "UPDATE Scandat SET  EName = :EName,  ScanDatumZeit = :ScanDatumZeit,  ScanDatum = "
                                     ":ScanDatum,  ReplId = :ReplId  WHERE ScanDatId = :ScanDatId",
                           {{"EName", EName50}, {"ScanDatumZeit", Zeit},
                            {"ScanDatum", ZustellDatumZeit(false)}, {"ReplId", GetReplId(0)}, {"ScanDatId", Id7}});
            } catch (const EDatabaseError &e) {
                TmpQuery.Close();
                ShowMessageBox("Fehler bei Bereinigen: " + e.Message(), mtError, mbCancel);
            }
            if (!MitJournal) {
                ExportEmpfangsScanAusScanDat(Id7);
            } else {
                // the hub has the line already when a booking wrote it with this
                // receiver and time, or today's file holds it; a changed one goes again
                const TZustellMarke M = LiesMarke(*this, z.AuftrNr, z.PaketNr);
                if (!(M.Da && M.Geschrieben && M.Zeit == Zeit && M.EName == EName50)) {
                    const QString Heutige = QFileInfo(GetExpFileName(".EX3")).fileName();
                    const bool InDerDatei = ImExport.Enthaelt(Heutige, z.AuftrNr, z.PaketNr, Zeit, EName50);
                    MerkeZeile(*this, z.AuftrNr, z.PaketNr, true, Zeit, EName50);
                    if (InDerDatei || ExportEmpfangsScanAusScanDat(Id7)) {
                        ZeileGeschrieben(*this, z.AuftrNr, z.PaketNr);
                        ImExport.Neu(Heutige, z.AuftrNr, z.PaketNr, Zeit, EName50);
                    }
                }
            }
        }
        if (ScanReady == 100)
            SetScanReady(z.AuftrNr, 100);
    }
}

void TDM::VermerkeZustellZeilen(const QString &Datei)
{
    if (!HatTabelleZustellExport)
        return;
    const QString Name = QFileInfo(Datei).fileName();
    TZustellZeilenImExport ImExport;
    QVector<TZustellMarke> Offen;
    QStringList AuftrNr;
    QVector<int> PaketNr;
    try {
        Oeffne(TmpQuery, "SELECT AuftrNr, PaketNr, ScanDatumZeit, EName FROM ZustellExport WHERE Geschrieben = 0 "
                         "AND Datei = :Datei",
               {{"Datei", Name}});
        for (TmpQuery.First(); !TmpQuery.Eof(); TmpQuery.Next()) {
            AuftrNr << TmpQuery.FieldByName("AuftrNr").AsString();
            PaketNr << TmpQuery.FieldByName("PaketNr").AsInteger();
            TZustellMarke M;
            M.Zeit = TmpQuery.FieldByName("ScanDatumZeit").AsDateTime();
            M.EName = TmpQuery.FieldByName("EName").AsString();
            Offen << M;
        }
        TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ZeigeFehler("Fehler beim Lesen der Scanexporte:", e.Message(), false);
        return;
    }
    for (int i = 0; i < Offen.size(); ++i)
        if (ImExport.Enthaelt(Name, AuftrNr[i], PaketNr[i], Offen[i].Zeit, Offen[i].EName))
            ZeileGeschrieben(*this, AuftrNr[i], PaketNr[i]);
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
        return WriteTxtScanDat(ScanDatId, AuftrNr, ScanArtNr, PaketNr, Zustand, Filiale, MaNr, BeNr, Zeit, Datum, Ready,
                               EName, Status7, RetVersNr, 0, Info.LaengeIst, Info.BreiteIst, Info.HoeheIst, false, true);
    } catch (const EDatabaseError &e) {
        LocalQuery.Close();
        ZeigeFehler("Fehler beim Schreiben des Scanexports:", e.Message(), false);
        return false;
    }
}
