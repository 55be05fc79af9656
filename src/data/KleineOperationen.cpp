// Banks, trades, recipients, employees, invoice marks, dunning level and other
// small operations of the data module.

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"

#include "data/KurierCodes.h"
#include "platform/db/Database.h"
#include "records/Kuriere.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace SqlRun;

// ---- lookups ----

QString TDM::BLZ2Bank(int BLZ)
{
    OeffneRoh(TmpQuery, "Select Bank from BLZ where BLZ = :BLZ", {{"BLZ", BLZ}});
    const QString Res = TmpQuery.IsEmpty() ? QString() : TmpQuery.FieldByName("Bank").AsString();
    TmpQuery.Close();
    return Res;
}

int TDM::Bank2BLZ(const QString &Bank)
{
    OeffneRoh(TmpQuery, "Select BLZ from BLZ where Bank = :Bank", {{"Bank", Bank}});
    const int Res = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("BLZ").AsInteger();
    TmpQuery.Close();
    return Res;
}

void TDM::GetKonto(int KtoNr, QString &KtoNummer, QString &KtoBlz, QString &KtoBank)
{
    KtoNummer.clear();
    KtoBlz.clear();
    KtoBank.clear();
    Oeffne(Konten, "Select * From Konten Where KtoNr = :KtoNr", {{"KtoNr", KtoNr}});
    if (!Konten.IsEmpty()) {
        KtoNummer = Konten.FieldByName("KtoNummer").AsString();
        KtoBlz = Konten.FieldByName("KtoBlz").AsString();
        KtoBank = Konten.FieldByName("KtoBank").AsString();
    }
    Konten.Close();
}

void TDM::LadeBranchen(QStringList &Liste)
{
    Liste.clear();
    Oeffne(TmpQuery, "Select Branche from Branchen order by Branche");
    for (TmpQuery.First(); !TmpQuery.Eof(); TmpQuery.Next())
        Liste << TmpQuery.FieldByName("Branche").AsString();
    TmpQuery.Close();
}

int TDM::GetBrancheNr(const QString &Branche)
{
    Oeffne(TmpQuery, "Select BrancheNr from Branchen Where Branche = :Branche", {{"Branche", Branche}});
    const int Res = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("BrancheNr").AsInteger();
    TmpQuery.Close();
    return Res;
}

QString TDM::GetBranche(int BrancheNr, QString &Name)
{
    Oeffne(TmpQuery, "Select Branche from Branchen Where BrancheNr = :BrancheNr", {{"BrancheNr", BrancheNr}});
    Name = TmpQuery.IsEmpty() ? QString() : TmpQuery.FieldByName("Branche").AsString();
    TmpQuery.Close();
    return Name;
}

void TDM::GetEmpfaengerListe(QStringList &Namen, QStringList &Ids, int FaNr)
{
    Namen.clear();
    Ids.clear();
    Oeffne(TmpQuery, "Select Name1, EmpfId from Empfaenger, EmpFa\nWhere EmpfId = EmpId and FaNr = :FaNr\nOrder By Name1",
           {{"FaNr", FaNr}});
    for (TmpQuery.First(); !TmpQuery.Eof(); TmpQuery.Next()) {
        Namen << TmpQuery.FieldByName("Name1").AsString();
        Ids << TmpQuery.FieldByName("EmpfId").AsString();
    }
    TmpQuery.Close();
}

QString TDM::GetEmpfName(int EmpfId)
{
    Oeffne(TmpQuery, "SELECT Name1 FROM Empfaenger WHERE EmpfId = :EmpfId", {{"EmpfId", EmpfId}});
    const QString Res = TmpQuery.IsEmpty() ? QString() : TmpQuery.FieldByName("Name1").AsString();
    TmpQuery.Close();
    return Res;
}

int TDM::GetMaNr(const QString &Name)
{
    const QString Gesucht = Name.trimmed().toUpper();
    int Res = -1;
    if (TableMitarbeiter.TableName().isEmpty())
        TableMitarbeiter.Bind(DatabaseTWName, DBUser, "Mitarbei");
    TableMitarbeiter.Open();
    for (TableMitarbeiter.First(); !TableMitarbeiter.Eof(); TableMitarbeiter.Next()) {
        if (TableMitarbeiter.FieldByName("MaName").AsString().trimmed().toUpper() == Gesucht) {
            Res = TableMitarbeiter.FieldByName("MaNr").AsInteger();
            break;
        }
    }
    TableMitarbeiter.Close();
    return Res;
}

int TDM::GetRechArtNr(const QString &ReNr)
{
    bool ok = false;
    const qint64 Nr = ReNr.trimmed().toLongLong(&ok);
    if (!ok)
        return -1;
    Oeffne(QueryRDat, "Select RechArtNr From RDat\nWhere ReNr = :ReNr", {{"ReNr", Nr}});
    const int Res = QueryRDat.IsEmpty() ? -1 : QueryRDat.FieldByName("RechArtNr").AsInteger();
    QueryRDat.Close();
    return Res;
}

bool TDM::KundenSpaetDM(int FaNr, const QString &Land, double &Betrag)
{
    Betrag = 0;
    Oeffne(QueryRabatte, "Select * From Rabatte\nWhere FaNr = :FaNr AND Land = :Land", {{"FaNr", FaNr}, {"Land", Land}});
    const bool Res = !QueryRabatte.IsEmpty();
    if (Res)
        Betrag = QueryRabatte.FieldByName("S9").AsFloat();
    QueryRabatte.Close();
    return Res;
}

bool TDM::LabelBarCodeOK(const QString &BarCode)
{
    QString t = BarCode;
    if (t.startsWith('R'))
        t[0] = '0';
    static const QRegularExpression NurZiffern("^[0-9-]+$");
    return t.length() == 16 && !t.startsWith("4000") && NurZiffern.match(t).hasMatch();
}

// ---- writes ----

void TDM::SetVorgang(const QString &AuftrNr, const QString &RechNr, const QDateTime &RechDat, bool Gedruckt)
{
    Oeffne(QueryVorgang, "Select * From Vorgang\nWhere AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
    const bool Da = !QueryVorgang.IsEmpty();
    QueryVorgang.Close();
    if (!Da)
        return;
    Ausfuehren(QueryVorgang, "Update Vorgang Set RechNr = :RechNr, RechDat = :RechDat, Rech_Gedruckt = :Gedruckt, "
                             "ReplId = :ReplId\nWhere AuftrNr = :AuftrNr",
               {{"RechNr", RechNr}, {"RechDat", RechDat}, {"Gedruckt", Gedruckt}, {"ReplId", GetReplId(0)},
                {"AuftrNr", AuftrNr}});
}

void TDM::SetKomplettGutschrift(const QString &RechNr)
{
    Oeffne(QueryVorgang, "Select AuftrNr From Vorgang\nWhere RechNr = :RechNr", {{"RechNr", RechNr}});
    const bool Da = !QueryVorgang.IsEmpty();
    QueryVorgang.Close();
    if (!Da) {
        InfoBox("Es wurde KEINE Rechnungsposition freigegeben!");
        return;
    }
    // The invoice date becomes the empty date.
    Ausfuehren(QueryVorgang, "Update Vorgang\nSet RechDat = :RechDat, RechNr = \"\", Rech_Gedruckt = False,  ReplId = :ReplId\n"
                             "Where RechNr = :RechNr",
               {{"RechDat", QDateTime(GetNullDatum(), QTime(0, 0))}, {"ReplId", GetReplId(0)}, {"RechNr", RechNr}});
    InfoBox("Die Rechnungspositionen wurden freigegeben!");
}

void TDM::SetMahnStufe(int ReNr, int MahnStufe)
{
    Ausfuehren(QueryRDat, "Update RDat\nSet MahnStufe = :MahnStufe,  ReplId = :ReplId\nWhere ReNr = :ReNr",
               {{"MahnStufe", MahnStufe}, {"ReplId", GetReplId(0)}, {"ReNr", ReNr}});
}

// The message of a lock held elsewhere; it holds "GÜLTIG" for the test below.
static QString GesperrtText(const QString &Tabelle)
{
    return "Die Tabelle " + Tabelle + " wird an einer anderen Arbeitsstation benutzt: exklusiver Zugriff UNGÜLTIG.";
}

// Runs one statement on Db; a lock held by another connection becomes the
// "GÜLTIG" message, any other failure the driver's.
static void Sperre(QSqlDatabase &Db, const QString &Sql, const QString &Tabelle, const QStringList &SperrCodes)
{
    QSqlQuery Q(Db);
    if (Q.exec(Sql))
        return;
    const QSqlError e = Q.lastError();
    if (SperrCodes.contains(e.nativeErrorCode()))
        throw EDatabaseError(GesperrtText(Tabelle), e.nativeErrorCode());
    throw EDatabaseError(e.text().trimmed(), e.nativeErrorCode());
}

// Takes the write lock on the table without waiting, empties it when asked and
// lets it go again. SQLite locks the station connection's database file
// (BEGIN EXCLUSIVE); MariaDB and SQL Server lock the table on a connection of
// their own, so that no open transaction of the station connection is touched.
static void OeffneExklusiv(TDM &Dm, const QString &Tabelle, bool Leeren)
{
    if (Leeren)
        NoteTableWrite(Tabelle); // rows read of it before are no longer sure
    QSqlDatabase Db = Dm.DatabaseTW();
    if (Dm.Backend() == TDbBackend::SQLite) {
        QSqlQuery Q(Db);
        int Warten = 5000;
        if (Q.exec("PRAGMA busy_timeout") && Q.next())
            Warten = Q.value(0).toInt();
        Q.finish();
        Q.exec("PRAGMA busy_timeout = 0");
        try {
            Sperre(Db, "BEGIN EXCLUSIVE", Tabelle, {"5", "6"});
            try {
                if (Leeren)
                    Sperre(Db, "DELETE FROM " + Tabelle, Tabelle, {"5", "6"});
                Sperre(Db, "COMMIT", Tabelle, {"5", "6"});
            } catch (...) {
                QSqlQuery(Db).exec("ROLLBACK");
                throw;
            }
        } catch (...) {
            QSqlQuery(Db).exec(QString("PRAGMA busy_timeout = %1").arg(Warten));
            throw;
        }
        QSqlQuery(Db).exec(QString("PRAGMA busy_timeout = %1").arg(Warten));
        return;
    }
    const QString Name = UniqueConnectionName("Exklusiv");
    {
        QSqlDatabase Eigene = QSqlDatabase::cloneDatabase(Db, Name);
        try {
            if (!Eigene.open())
                throw EDatabaseError(Eigene.lastError().text().trimmed(), Eigene.lastError().nativeErrorCode());
            if (Dm.Backend() == TDbBackend::MariaDB) {
                const QStringList Codes{"1205", "1213"};
                Sperre(Eigene, "LOCK TABLES " + Tabelle + " WRITE NOWAIT", Tabelle, Codes);
                try {
                    if (Leeren)
                        Sperre(Eigene, "DELETE FROM " + Tabelle, Tabelle, Codes);
                } catch (...) {
                    QSqlQuery(Eigene).exec("UNLOCK TABLES");
                    throw;
                }
                Sperre(Eigene, "UNLOCK TABLES", Tabelle, Codes);
            } else {
                const QStringList Codes{"1222"};
                Sperre(Eigene, "SET LOCK_TIMEOUT 0", Tabelle, Codes);
                Sperre(Eigene, "BEGIN TRANSACTION", Tabelle, Codes);
                try {
                    Sperre(Eigene, "SELECT COUNT(*) FROM " + Tabelle + " WITH (TABLOCKX)", Tabelle, Codes);
                    if (Leeren)
                        Sperre(Eigene, "DELETE FROM " + Tabelle, Tabelle, Codes);
                    Sperre(Eigene, "COMMIT", Tabelle, Codes);
                } catch (...) {
                    QSqlQuery(Eigene).exec("ROLLBACK");
                    throw;
                }
            }
        } catch (...) {
            Eigene.close();
            Eigene = QSqlDatabase();
            CloseDatabase(Name);
            throw;
        }
        Eigene.close();
    }
    CloseDatabase(Name);
}

bool TDM::CanExclusiveOpen(const QString &TabName, bool Leeren)
{
    bool Res = true;
    // The prefix and the name must be plain identifiers.
    static const QRegularExpression Bezeichner("^([A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$");
    const QString Tabelle = DBUser.toUpper() + TabName;
    if (!Bezeichner.match(Tabelle).hasMatch()) {
        // A name that cannot be used is never given free.
        ErrorBox("Ungültiger Tabellenname: " + Tabelle);
        Res = false;
    } else {
        try {
            OeffneExklusiv(*this, Tabelle, Leeren);
        } catch (const EDatabaseError &e) {
            // Letters a to z turned to capitals.
            QString Gross = e.Message();
            for (QChar &c : Gross)
                if (c >= 'a' && c <= 'z')
                    c = c.toUpper();
            if (Gross.contains(QString::fromUtf8("GÜLTIG"))) {
                ErrorBox(e.Message());
                Res = false;
            }
        }
    }
    if (!Res && Leeren)
        ErrorBox("Diese Funktion kann nur an einer Arbeitsstation zur gleichen Zeit ausgeführt werden!");
    return Res;
}

void TDM::DupliziereScan5Auf6(const QString &AuftrNr, int PaketNr, int MaNr)
{
    try {
        int Id6 = -1, Id5 = -1;
        if (ScanExists(Id6, 6, AuftrNr, PaketNr) || !ScanExists(Id5, 5, AuftrNr, PaketNr))
            return;
        OeffneRoh(QueryScanDat, "SELECT * FROM ScanDat WHERE ScanDatId = :Id", {{"Id", Id5}});
        if (QueryScanDat.IsEmpty()) {
            QueryScanDat.Close();
            return;
        }
        auto I = [this](const char *n) { return QueryScanDat.FieldByName(n).AsInteger(); };
        const QDateTime Zeit5 = QueryScanDat.FieldByName("ScanDatumZeit").AsDateTime();
        QDateTime Zeit = Zeit5.addMSecs(43200), Datum(Zeit.date(), QTime(0, 0));
        if (!Zeit.isValid())
            Zeit = Datum = Zeit5;
        const int ScanReady = I("ScanReady"), BeNr = I("Scan_BeNr"), Filiale = I("ScanFiliale"),
                  Zustand = I("Paket_ZustandNr"), Status = I("Status"), Status7 = I("Status7");
        const QString EName = QueryScanDat.FieldByName("EName").AsString();
        const QString RetVersNr = QueryScanDat.FieldByName("RetVersNr").AsString();
        QueryScanDat.Close();
        NewMakeNewScanDat(AuftrNr, 6, PaketNr, Zustand, Filiale, MaNr, BeNr, Zeit, Datum, ScanReady, EName,
                          GetSubModId(), Status, Status7, RetVersNr);
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Problem beim Duplizieren von Scan 5 auf Scan 6:\r\n" + e.Message(), mtError, mbCancel);
    }
}

QString TDM::MakeTransTalonNr(const QString &AuftrNr, int LfdNr, const QString &Land, const QString &Plz)
{
    // The station's customer number at trans-o-flex.
    bool ok = false;
    int KundenNr = GetSettingExtWert(KurierTrans, 9).trimmed().toInt(&ok);
    if (!ok)
        KundenNr = 0;
    // The country number; any error gives "00".
    int LandNr = -1;
    try {
        Oeffne(TmpQuery, "SELECT  LandNr FROM TransPLZ  WHERE Land = :Land AND   PLZVon <= :Plz AND   PLZBis >= :Plz",
               {{"Land", Land}, {"Plz", Plz}});
        if (!TmpQuery.IsEmpty())
            LandNr = TmpQuery.FieldByName("LandNr").AsInteger();
        TmpQuery.Close();
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        LandNr = -1;
    }
    const auto Fmt = [](int n, int Breite) { return QString::number(n).rightJustified(Breite, '0'); };
    return QStringList{Fmt(KundenNr, 5), GetKurierAuftrNr(KurierTrans, 0, AuftrNr), Fmt(LfdNr, 6),
                       LandNr < 0 ? QString("00") : Fmt(LandNr, 2), GetPlzZiffernTeil(Plz, QString())}
        .join("-");
}
