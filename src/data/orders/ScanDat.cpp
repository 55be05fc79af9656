// Scan records (table ScanDat): the insert with its MAX + 1 number and retry,
// the updates, and the scan queries of the order store.

#include "data/SqlRun.h"
#include "data/orders/SchreibHilfen.h"
#include "data/orders/VorgangStore.h"

#include "platform/db/Database.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SqlTools.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"

#include <QCoreApplication>
#include <QRandomGenerator>

using namespace SqlRun;
using namespace VorgangStore;

namespace {
// The next scan number as the running transaction knows it: while it neither
// wrote to ScanDat otherwise nor rolled back a part, MAX + 1 is the number
// after the one it inserted last.
struct TNaechsteId {
    QString Verbindung;
    TChangeMark Stand;
    int Id = 0;
};
thread_local TNaechsteId GemerkteScanId;

const TMarkTables &ScanDatTabelle()
{
    static const TMarkTables T({QStringLiteral("ScanDat")});
    return T;
}

void MerkeScanId(const QString &Verbindung, int Id)
{
    const TChangeMark Stand = TransactionMark(Verbindung, ScanDatTabelle());
    GemerkteScanId = Stand.Valid ? TNaechsteId{Verbindung, Stand, Id} : TNaechsteId{};
}

// MAX + 1 of the scan numbers; Gemerkt takes the number the transaction knows.
int NaechsteScanId(TQuery &Q, bool Gemerkt = false)
{
    if (Gemerkt && !GemerkteScanId.Verbindung.isEmpty() && GemerkteScanId.Verbindung == Q.DatabaseName()
        && GemerkteScanId.Stand == TransactionMark(Q.DatabaseName(), ScanDatTabelle()))
        return GemerkteScanId.Id;
    Q.Close();
    Oeffne(Q, "SELECT MAX(ScanDatId) AS MaxNr FROM ScanDat");
    const int Id = (Q.IsEmpty() ? 0 : Q.FieldByName("MaxNr").AsInteger()) + 1;
    Q.Close();
    MerkeScanId(Q.DatabaseName(), Id);
    return Id;
}

// Both inserts: MAX + 1, and on a failed insert the next number, asking after
// more than ten failures. Einfuegen(id) throws on failure.
int NeuerScan(TQuery &Q, bool MitFehlertext, bool MitNachrichten, const std::function<void(int)> &Einfuegen)
{
    int Id = NaechsteScanId(Q, true);
    int Fehler = 0;
    QString LetzterFehler;
    for (;;) {
        if (Fehler > 10) {
            const QString Frage = MitFehlertext
                ? "Vorgang \"Neuer Scan\": Dateioperation fehlgeschlagen.\r\n" + LetzterFehler + "\r\nNoch einmal versuchen ?"
                : "Vorgang \"Scan erstellen\": Dateioperation fehlgeschlagen.\r\nNoch einmal versuchen ?";
            const int Antwort = ShowMessageBox(Frage, mtConfirmation, mbYes | mbNo | mbCancel);
            if (Antwort == mrYes) {
                Fehler = 0;
            } else if (Antwort == mrNo) {
                ShowMessageBox("Der Scan konnte nicht angelegt werden !", mtError, mbOK);
                return -1;
            }
        }
        try {
            Einfuegen(Id);
            MerkeScanId(Q.DatabaseName(), Id + 1);
            return Id;
        } catch (const EDatabaseError &e) {
            if (MitNachrichten)
                QCoreApplication::processEvents();
            Q.Close();
            // other workstations may have taken several numbers meanwhile: read MAX
            // again; after repeated failures a few numbers further on, so that the
            // workstations that write at the same moment part ways
            int Neu = Id + 1;
            try {
                Neu = qMax(Neu, NaechsteScanId(Q));
            } catch (const EDatabaseError &) {
                // the retry goes on with the next number; the last failed insert is reported
            }
            Id = Neu + (Fehler > 0 ? int(QRandomGenerator::global()->bounded(Fehler + 1)) : 0);
            ++Fehler;
            LetzterFehler = e.Message();
        }
    }
}

// The columns of a new scan row, the number first.
const QStringList &ScanSpalten()
{
    static const QStringList Spalten{
        QStringLiteral("ScanDatId"),   QStringLiteral("AuftrNr"),         QStringLiteral("ScanArtNr"),
        QStringLiteral("Paket_Nr"),    QStringLiteral("Paket_ZustandNr"), QStringLiteral("ScanFiliale"),
        QStringLiteral("Scan_MaNr"),   QStringLiteral("Scan_BeNr"),       QStringLiteral("ScanDatumZeit"),
        QStringLiteral("ScanDatum"),   QStringLiteral("ScanReady"),       QStringLiteral("EName"),
        QStringLiteral("Status7"),     QStringLiteral("RetVersNr"),       QStringLiteral("Status"),
        QStringLiteral("ReplId"),      QStringLiteral("SubModId"),        QStringLiteral("KdModId")};
    return Spalten;
}

// The insert of new scan rows, made once per thread.
SqlRun::TEinfuegung &ScanEinfuegung()
{
    thread_local SqlRun::TEinfuegung Einfuegung(QStringLiteral("ScanDat"), ScanSpalten());
    return Einfuegung;
}

// The insert of a new scan row: Werte in the order of ScanSpalten, the number
// Id put first. Throws EDatabaseError.
void FuegeScanEin(const QString &Verbindung, int Id, QVector<QVariant> &Werte)
{
    Werte[0] = Id;
    ScanEinfuegung().Ausfuehren(Verbindung, Werte);
}

// The same with the other columns by name in W.
void FuegeScanEin(TQuery &Q, int Id, const QVariantMap &W)
{
    QVector<QVariant> Werte;
    for (const QString &Spalte : ScanSpalten())
        Werte << W.value(Spalte);
    FuegeScanEin(Q.DatabaseName(), Id, Werte);
}

// Rewrites every column of the scan row ScanDatId with the values of W and
// the change stamp. Throws EDatabaseError.
void SchreibeScan(TQuery &Q, int ScanDatId, QVariantMap W)
{
    W.insert("ReplId", GetReplId(0));
    W.insert("ScanDatId", ScanDatId);
    Ausfuehren(Q,
               "Update ScanDat\n"
               "Set AuftrNr     = :AuftrNr,\n"
               "    ScanArtNr = :ScanArtNr,\n    Paket_Nr = :Paket_Nr,\n    Paket_ZustandNr = :Paket_ZustandNr,\n"
               "    ScanFiliale = :ScanFiliale,\n    Scan_MaNr = :Scan_MaNr,\n    Scan_BeNr = :Scan_BeNr,\n"
               "    ScanDatumZeit = :ScanDatumZeit,\n    ScanDatum = :ScanDatum,\n    EName = :EName,\n"
               "    ScanReady = :ScanReady,\n"
               "Status7 = :Status7, RetVersNr = :RetVersNr, Status = :Status, \n"
               "ReplId          = :ReplId\n"
               "Where ScanDatId = :ScanDatId",
               W);
    Q.Close();
}

// The values of a new scan row in the order of ScanSpalten (the number put in
// per attempt).
void ScanWerte(TPositionalRow &Z, const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr,
               int ScanFiliale, int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit,
               const QDateTime &ScanDatum, int ScanReady, const QString &EName, int Status7,
               const QString &RetVersNr, int Status, int SubModId)
{
    Z.Null();
    Z.Text(AuftrNr);
    Z.Int(ScanArtNr);
    Z.Int(Paket_Nr);
    Z.Int(Paket_ZustandNr);
    Z.Int(ScanFiliale);
    Z.Int(Scan_MaNr);
    Z.Int(Scan_BeNr);
    Z.DateTime(ScanDatumZeit);
    Z.DateTime(ScanDatum);
    Z.Int(ScanReady);
    Z.Text(EName.left(50));
    Z.Int(Status7);
    Z.Text(RetVersNr.left(8));
    Z.Int(Status);
    Z.Int(GetReplId(1));
    Z.Int(SubModId);
    Z.Int(GetKdModId());
}

// The insert of a new scan row from Z, its number Id put first. Throws EDatabaseError.
void FuegeScanEin(const QString &Verbindung, int Id, TPositionalRow &Z)
{
    Z.SetInt(0, Id);
    ScanEinfuegung().Ausfuehren(Verbindung, Z);
}

thread_local TPositionalRow GScanZeile;
thread_local bool GScanZeileBelegt = false;
} // namespace

int TDM::MakeNewScanDat(const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr, int ScanFiliale,
                        int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit, const QDateTime &ScanDatum,
                        int ScanReady, const QString &EName, int SubModId, int Status7, const QString &RetVersNr,
                        int Status, const QString &Bemerkung, int Laenge, int Breite, int Hoehe, bool Exportieren,
                        bool *ZeileGeschrieben)
{
    if (ZeileGeschrieben)
        *ZeileGeschrieben = true;
    TGelieheneZeile Zeile(GScanZeile, GScanZeileBelegt);
    ScanWerte(*Zeile, AuftrNr, ScanArtNr, Paket_Nr, Paket_ZustandNr, ScanFiliale, Scan_MaNr, Scan_BeNr, ScanDatumZeit,
              ScanDatum, ScanReady, EName, Status7, RetVersNr, Status, SubModId);
    const int Id = NeuerScan(QueryScanDat, true, true,
                             [&](int NeueId) { FuegeScanEin(QueryScanDat.DatabaseName(), NeueId, *Zeile); });
    if (Id > 0 && !Bemerkung.trimmed().isEmpty())
        SchreibeScanBemerkung(EigeneStatNr, SubModId, Id, Bemerkung);
    // Delivery-side scans go to the scan line of the hub exchange.
    if (Id > 0 && ScanArtNr >= 5 && ScanReady == 0) {
        const bool Geschrieben =
            WriteTxtScanDat(Id, AuftrNr, ScanArtNr, Paket_Nr, Paket_ZustandNr, ScanFiliale, Scan_MaNr, Scan_BeNr,
                            ScanDatumZeit, ScanDatum, ScanReady, EName, Status7, RetVersNr, Status, Laenge, Breite,
                            Hoehe, Exportieren, false);
        if (ZeileGeschrieben)
            *ZeileGeschrieben = Geschrieben;
    }
    return Id;
}

int TDM::NewMakeNewScanDat(const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr, int ScanFiliale,
                           int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit, const QDateTime &ScanDatum,
                           int ScanReady, const QString &EName, int SubModId, int Status, int Status7,
                           const QString &RetVersNr)
{
    TGelieheneZeile Zeile(GScanZeile, GScanZeileBelegt);
    ScanWerte(*Zeile, AuftrNr, ScanArtNr, Paket_Nr, Paket_ZustandNr, ScanFiliale, Scan_MaNr, Scan_BeNr, ScanDatumZeit,
              ScanDatum, ScanReady, EName, Status7, RetVersNr, Status, SubModId);
    return NeuerScan(QueryScanDat, false, false,
                     [&](int NeueId) { FuegeScanEin(QueryScanDat.DatabaseName(), NeueId, *Zeile); });
}

bool TDM::UpdateScanDat(int ScanDatId, const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr,
                        int ScanFiliale, int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit,
                        const QDateTime &ScanDatum, int ScanReady, const QString &EName, int Status7,
                        const QString &RetVersNr, int Status)
{
    try {
        SchreibeScan(QueryScanDat, ScanDatId,
                     {{"AuftrNr", AuftrNr}, {"ScanArtNr", ScanArtNr}, {"Paket_Nr", Paket_Nr},
                      {"Paket_ZustandNr", Paket_ZustandNr}, {"ScanFiliale", ScanFiliale}, {"Scan_MaNr", Scan_MaNr},
                      {"Scan_BeNr", Scan_BeNr}, {"ScanDatumZeit", ScanDatumZeit}, {"ScanDatum", ScanDatum},
                      {"EName", EName.left(50)}, {"ScanReady", ScanReady}, {"Status7", Status7},
                      {"RetVersNr", RetVersNr.left(8)}, {"Status", Status}});
        return true;
    } catch (const EDatabaseError &e) {
        QueryScanDat.Close();
        ErrorBox(e.Message());
        return false;
    }
}

void TDM::NewUpdateScanDat(int ScanDatId, const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr,
                           int ScanFiliale, int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit,
                           const QDateTime &ScanDatum, int ScanReady, const QString &EName, int Status, int Status7,
                           const QString &RetVersNr)
{
    UpdateScanDat(ScanDatId, AuftrNr, ScanArtNr, Paket_Nr, Paket_ZustandNr, ScanFiliale, Scan_MaNr, Scan_BeNr,
                  ScanDatumZeit, ScanDatum, ScanReady, EName, Status7, RetVersNr, Status);
}

void TDM::WriteKdModIdInScanDat(const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int KdModId)
{
    QString Sql = "UPDATE ScanDat SET KdModId = :KdModId WHERE AuftrNr = :AuftrNr AND ScanArtNr = :ScanArtNr";
    QVariantMap W{{"KdModId", KdModId}, {"AuftrNr", AuftrNr}, {"ScanArtNr", ScanArtNr}};
    if (Paket_Nr > 0) {
        Sql += " AND Paket_Nr = :Paket_Nr";
        W.insert("Paket_Nr", Paket_Nr);
    }
    try {
        AusfuehrenRoh(QueryScanDat, Sql, W);
    } catch (const EDatabaseError &e) {
        QueryScanDat.Close();
        ErrorBox(QStringLiteral("Fehler beim Schreiben der Kundenmodul-Id in ScanDat:\r\n") + e.Message());
    }
}

void TDM::SetScanReady(const QString &AuftrNr, int Wert)
{
    Ausfuehren(QueryScanDat, "Update ScanDat\nSet ScanReady = :Wert, ReplId = :ReplId\nWhere AuftrNr = :AuftrNr",
               {{"Wert", Wert}, {"ReplId", GetReplId(0)}, {"AuftrNr", AuftrNr}});
}

// ---- scan queries ----

bool TDM::ScanExists(int &ScanDatId, int ScanArtNr, const QString &AuftrNr, int PaketNr)
{
    ScanDatId = -1;
    Oeffne(QueryScanDat, "SELECT ScanDatId FROM ScanDat  WHERE AuftrNr = :AuftrNr  AND Paket_Nr = :PaketNr AND "
                         "ScanArtNr = :ScanArtNr",
           {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}, {"ScanArtNr", ScanArtNr}});
    const bool Res = !QueryScanDat.IsEmpty();
    if (Res)
        ScanDatId = QueryScanDat.FieldByName("ScanDatId").AsInteger();
    QueryScanDat.Close();
    return Res;
}

bool TDM::ThisScanExists(int ScanArtNr, const QString &AuftrNr)
{
    Oeffne(QueryScanDat, "SELECT COUNT(ScanArtNr) AS Anzahl FROM ScanDat  WHERE AuftrNr = :AuftrNr  AND ScanArtNr = :ScanArtNr",
           {{"AuftrNr", AuftrNr}, {"ScanArtNr", ScanArtNr}});
    const bool Res = !QueryScanDat.IsEmpty() && QueryScanDat.FieldByName("Anzahl").AsInteger() > 0;
    QueryScanDat.Close();
    return Res;
}

bool TDM::AnyScanExists(const QString &AuftrNr)
{
    Oeffne(QueryScanDat, "Select AuftrNr From ScanDat\nWhere (AuftrNr = :AuftrNr)", {{"AuftrNr", AuftrNr}});
    const bool Res = !QueryScanDat.IsEmpty();
    QueryScanDat.Close();
    return Res;
}

int TDM::GetScanDatCount(const QString &AuftrNr)
{
    Oeffne(QueryScanDat, "Select AuftrNr From ScanDat\nWhere (AuftrNr = :AuftrNr)", {{"AuftrNr", AuftrNr}});
    const int Res = QueryScanDat.IsEmpty() ? 0 : QueryScanDat.RecordCount();
    QueryScanDat.Close();
    return Res;
}

void TDM::DelScanDat(int ScanArtNr, const QString &AuftrNr, int PaketNr)
{
    Ausfuehren(QueryScanDat, "DELETE FROM ScanDat\nWHERE AuftrNr = :AuftrNr AND Paket_Nr = :PaketNr AND ScanArtNr = :ScanArtNr",
               {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}, {"ScanArtNr", ScanArtNr}});
    InsertDeleted(&QueryDeleted, "ScanDat",
                  "WHERE AuftrNr = " + Literal(AuftrNr) + " AND Paket_Nr = " + QString::number(PaketNr) +
                      " AND ScanArtNr = " + QString::number(ScanArtNr));
}

// ---- delivery confirmations typed by hand ----

bool TDM::SchreibeEmpfangsScans(const QString &AuftrNr, const QVector<int> &Pakete, int Zustand,
                                const QString &EName, const QDateTime &DatumZeit, QString &Fehler)
{
    Fehler.clear();
    auto Q = EigeneQuery(*this);
    const auto Naechste = [&] { return NaechsteScanId(*Q); };
    try {
        TSchreibTransaktion Transaktion(DatabaseTWName);
        for (const int Paket : Pakete) {
            QVariantMap W{{"AuftrNr", AuftrNr}, {"ScanArtNr", 7}, {"Paket_Nr", Paket}, {"Paket_ZustandNr", Zustand},
                          {"ScanFiliale", EigeneStatNr}, {"Scan_MaNr", AktMaNr}, {"Scan_BeNr", AktMaNr},
                          {"ScanDatumZeit", DatumZeit}, {"ScanDatum", QDateTime(DatumZeit.date(), QTime(0, 0))},
                          {"ScanReady", 0}, {"EName", EName.left(50)}, {"Status7", 0}, {"RetVersNr", QString()},
                          {"Status", 0}};
            Oeffne(*Q, "SELECT ScanDatId FROM ScanDat WHERE AuftrNr = :AuftrNr AND Paket_Nr = :PaketNr AND "
                       "ScanArtNr = 7",
                   {{"AuftrNr", AuftrNr}, {"PaketNr", Paket}});
            const int Vorhanden = Q->IsEmpty() ? -1 : Q->FieldByName("ScanDatId").AsInteger();
            Q->Close();
            if (Vorhanden > 0) {
                SchreibeScan(*Q, Vorhanden, W);
                continue;
            }
            W.insert("ReplId", GetReplId(1));
            W.insert("SubModId", GetSubModId());
            W.insert("KdModId", GetKdModId());
            const auto Res = NeueNummer::EinfuegenOhneFrage(
                Naechste(), *Q, [&](int Id) { FuegeScanEin(*Q, Id, W); }, Naechste, 50);
            if (Res.Nr < 0)
                throw EDatabaseError(Res.LetzterFehler);
        }
        Transaktion.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        Fehler = e.Message();
        return false;
    }
}
