#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "data/SqlRun.h"

TDM *DM = nullptr;

TDM::TDM(QObject *Owner) : QObject(Owner), DatabaseTWName(UniqueConnectionName(QStringLiteral("dbQOV")))
{
    setObjectName(QStringLiteral("DM"));
}

TDM::~TDM()
{
    CloseStationDatabase();
    if (DM == this)
        DM = nullptr;
}

// ---- connections ----

QSqlDatabase TDM::DatabaseTW() const
{
    return QSqlDatabase::database(DatabaseTWName, false);
}

bool TDM::StationDatabaseOpen() const
{
    return QSqlDatabase::contains(DatabaseTWName) && DatabaseTW().isOpen();
}

void TDM::OpenStationDatabase(const TDbConnectParams &Params)
{
    for (TQuery *q : Queries())
        q->Close();
    for (TTable *t : Tables())
        t->Close();
    OpenDatabase(DatabaseTWName, Params);
    SqlRun::VergissSpaltenbreiten(DatabaseTWName); // another database may stand behind the name
    // Post cuts texts as the statement helper does (set once, before any thread posts)
    static const bool BreitenQuelle = [] {
        SetColumnWidthSource(SqlRun::Spaltenbreite);
        return true;
    }();
    (void)BreitenQuelle;
    FBackend = Params.Backend;
    BindDatasets();
}

void TDM::OpenStationDatabaseSQLite(const QString &FilePath)
{
    TDbConnectParams p;
    p.Backend = TDbBackend::SQLite;
    p.FilePath = FilePath;
    OpenStationDatabase(p);
}

void TDM::OpenStationDatabaseMariaDB(const QString &Host, int Port, const QString &Database, const QString &User,
                                     const QString &Password)
{
    TDbConnectParams p;
    p.Backend = TDbBackend::MariaDB;
    p.Host = Host;
    p.Port = Port;
    p.DatabaseName = Database;
    p.User = User;
    p.Password = Password;
    OpenStationDatabase(p);
}

void TDM::OpenStationDatabaseODBC(const QString &ConnectString, const QString &User, const QString &Password)
{
    TDbConnectParams p;
    p.Backend = TDbBackend::MSSQL;
    p.OdbcConnectString = ConnectString;
    p.User = User;
    p.Password = Password;
    OpenStationDatabase(p);
}

void TDM::CloseStationDatabase()
{
    for (TQuery *q : Queries())
        q->Close();
    for (TTable *t : Tables())
        t->Close();
    CloseDatabase(DatabaseTWName);
}

void TDM::BindDatasets()
{
    for (TQuery *q : Queries())
        q->SetDatabaseName(DatabaseTWName);
    for (TTable *t : Tables())
        t->SetDatabaseName(DatabaseTWName);
}

// ---- datasets ----

QList<TQuery *> TDM::Queries()
{
    return {&Vorgang, &Versandscheine, &Firmen, &Adressen, &Kontakt, &Branchen, &Skonten, &Konten, &Rahmen,
            &PLZStation, &Scandaten, &Mitarbeiter, &MAStellung, &Abholz, &Preise, &BLZ, &Abholen, &VersBest, &FList,
            &LandKenn, &Station, &Setting, &RDat, &PLZStationA, &CLVersB, &CLVersS, &Rabatte, &QueryRDat,
            &QueryRabatte, &QueryVersandS, &QueryVorgang, &QueryFirmen, &QueryAdressen, &QueryRahmen, &QueryScanDat,
            &QueryPlzStat, &QueryPlzStatA, &QueryStation, &QueryLiefern, &QueryAuslief, &QueryAbholAdr, &TmpQuery,
            &QueryDeleted, &QuerySubDB, &LocalQuery, &QueryLogs};
}

QList<TTable *> TDM::Tables()
{
    return {&TableMitarbeiter, &TableStation, &TableKontakt, &TablePreise, &TablePlzStat, &TablePlzStatA,
            &TableRabatte, &TableVersandB, &TableVersandS, &TableFirmen, &TableAdressen, &TableRDat, &TableVorgang,
            &TableAbholen, &TableCLVersB, &TableCLVersS, &TableLiefern, &TableScanDat, &TableRahmen, &TableAuslief};
}

// ---- SQL runner ----

bool TDM::ExecSQL(const QString &Sql, const QString &Fehlertext, TQuery *Query, bool Oeffnen)
{
    return ExecSQL(Sql, Fehlertext, Query, Oeffnen, QVariantMap());
}

bool TDM::ExecSQL(const QString &Sql, const QString &Fehlertext, TQuery *Query, bool Oeffnen,
                  const QVariantMap &Params)
{
    TQuery &Q = Query ? *Query : TmpQuery;
    try {
        if (Oeffnen)
            SqlRun::Oeffne(Q, Sql, Params);
        else
            SqlRun::Ausfuehren(Q, Sql, Params);
        return true;
    } catch (const EDatabaseError &E) {
        Q.Close();
        if (!Fehlertext.isEmpty())
            ShowMessageBox(Fehlertext + QStringLiteral("\r\n") + E.Message(), mtError, mbCancel);
        return false;
    }
}
