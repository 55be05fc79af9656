#include "platform/db/Database.h"
#include "platform/db/SqliteFunktionen.h"
#include "platform/db/Dataset.h"

#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>

QString UniqueConnectionName(const QString &Prefix)
{
    static std::atomic<int> counter{0};
    QString name;
    do {
        name = QStringLiteral("%1_%2").arg(Prefix).arg(++counter);
    } while (QSqlDatabase::contains(name));
    return name;
}

static void Fail(const QString &ConnectionName, const QString &What, const QSqlError &Err)
{
    const QString msg = What + (Err.text().trimmed().isEmpty() ? QString() : QStringLiteral(": ") + Err.text().trimmed());
    CloseDatabase(ConnectionName);
    throw EDatabaseError(msg, Err.nativeErrorCode());
}

// The session set-up statement; its error, or none.
static QSqlError RunSetup(QSqlDatabase &Db, const QString &Sql)
{
    QSqlQuery q(Db);
    return q.exec(Sql) ? QSqlError() : q.lastError();
}

QSqlDatabase OpenDatabase(const QString &ConnectionName, const TDbConnectParams &P)
{
    CloseDatabase(ConnectionName);
    QSqlDatabase db;
    switch (P.Backend) {
    case TDbBackend::SQLite: {
        // a new file holds the station's data and passwords: for its owner alone
        // (SQLite gives its journal files the same rights)
        const int fd = ::open(QFile::encodeName(P.FilePath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
        db.setDatabaseName(P.FilePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        break;
    }
    case TDbBackend::MariaDB:
        db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), ConnectionName);
        db.setHostName(P.Host);
        db.setPort(P.Port);
        db.setDatabaseName(P.DatabaseName);
        db.setUserName(P.User);
        db.setPassword(P.Password);
        db.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS=1"));
        break;
    case TDbBackend::MSSQL: {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), ConnectionName);
        QString cs = P.OdbcConnectString.trimmed();
        while (cs.endsWith(u';'))
            cs.chop(1);
        db.setDatabaseName(cs);
        db.setUserName(P.User);
        db.setPassword(P.Password);
        break;
    }
    }
    // the handle is let go before a failed connection is removed
    if (!db.isValid()) {
        db = QSqlDatabase();
        Fail(ConnectionName, QStringLiteral("Der Datenbanktreiber ist nicht vorhanden"), QSqlError());
    }
    if (!db.open()) {
        const QSqlError Err = db.lastError();
        db = QSqlDatabase();
        Fail(ConnectionName, QStringLiteral("Die Datenbank konnte nicht geöffnet werden"), Err);
    }
    QSqlError Err;
    if (P.Backend == TDbBackend::SQLite) {
        Err = RunSetup(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        RegisterSqliteFunktionen(db);
    }
    else if (P.Backend == TDbBackend::MariaDB)
        Err = RunSetup(db, QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',PIPES_AS_CONCAT,NO_BACKSLASH_ESCAPES')"));
    if (Err.isValid()) {
        db = QSqlDatabase();
        Fail(ConnectionName, QStringLiteral("Die Datenbank konnte nicht eingerichtet werden"), Err);
    }
    NoteConnectionOpened(ConnectionName);
    return db;
}

void CloseDatabase(const QString &ConnectionName)
{
    if (!QSqlDatabase::contains(ConnectionName))
        return;
    ReleaseStatements(ConnectionName); // no query may outlive its connection
    {
        QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(ConnectionName);
}

TDbBackend BackendOf(const QSqlDatabase &Db)
{
    const QString d = Db.driverName();
    if (d == QLatin1String("QMYSQL") || d == QLatin1String("QMARIADB"))
        return TDbBackend::MariaDB;
    if (d == QLatin1String("QODBC"))
        return TDbBackend::MSSQL;
    return TDbBackend::SQLite;
}

TDbBackend BackendOf(const QString &ConnectionName)
{
    return BackendOf(QSqlDatabase::database(ConnectionName, false));
}

bool TableExists(const QString &ConnectionName, const QString &Table)
{
    const QStringList tables = QSqlDatabase::database(ConnectionName, false).tables(QSql::Tables);
    for (const QString &t : tables)
        if (t.compare(Table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

// The depth of the transactions this thread runs on each connection.
thread_local QHash<QString, int> TransaktionsTiefe;
// Connections whose outer transaction the database ended by itself while a
// savepoint was open (a deadlock on the server, a full disk on SQLite): the
// savepoint is gone, so nothing more may be written as part of it, and the
// outer transaction must not report success.
thread_local QHash<QString, bool> TransaktionVerloren;

// The state of the transaction on each connection: a new number at its begin
// and at every rollback of a part of it.
thread_local QHash<QString, quint64> TransaktionsStand;
thread_local quint64 StandZaehler = 0;
// Counts every change of the three above on any connection of this thread:
// TransactionState answers from its last look-up while it stays.
thread_local quint64 Aenderungen = 0;

void NeuerStand(const QString &Connection)
{
    TransaktionsStand[Connection] = ++StandZaehler;
    ++Aenderungen;
}

void MarkiereVerloren(const QString &Connection)
{
    TransaktionVerloren[Connection] = true;
    ++Aenderungen;
}

// One more or one less transaction on the connection.
void AendereTiefe(const QString &Connection, int Schritt)
{
    TransaktionsTiefe[Connection] += Schritt;
    ++Aenderungen;
}

bool Savepoint(const QSqlDatabase &Db, const QString &Befehl, QSqlError &Fehler)
{
    QSqlQuery Q(Db);
    if (Q.exec(Befehl))
        return true;
    Fehler = Q.lastError();
    return false;
}

} // namespace

TTransaction::TTransaction(const QString &ConnectionName) : TTransaction(ConnectionName, Normal) {}

TTransaction::TTransaction(const QString &ConnectionName, TArt Art) : FConnection(ConnectionName)
{
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    const int Tiefe = TransaktionsTiefe.value(FConnection);
    if (Tiefe > 0) {
        if (TransaktionVerloren.value(FConnection))
            throw EDatabaseError(QStringLiteral("Die Transaktion konnte nicht begonnen werden: Die umgebende "
                                                "Transaktion wurde von der Datenbank abgebrochen."));
        QSqlError e;
        const QString Name = QStringLiteral("TrambelT%1").arg(Tiefe);
        if (!Savepoint(db, QStringLiteral("SAVEPOINT ") + Name, e))
            throw EDatabaseError(QStringLiteral("Die Transaktion konnte nicht begonnen werden: ") + e.text(),
                                 e.nativeErrorCode());
        FSavepoint = Name;
    } else if (Art == Schreibend && BackendOf(db) == TDbBackend::SQLite) {
        QSqlQuery Q(db);
        if (!Q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw EDatabaseError(QStringLiteral("Die Transaktion konnte nicht begonnen werden: ") + Q.lastError().text(),
                                 Q.lastError().nativeErrorCode());
        NeuerStand(FConnection);
    } else if (!db.transaction()) {
        throw EDatabaseError(QStringLiteral("Die Transaktion konnte nicht begonnen werden: ") + db.lastError().text(),
                             db.lastError().nativeErrorCode());
    } else {
        NeuerStand(FConnection);
    }
    AendereTiefe(FConnection, 1);
    FOpen = true;
}

TTransaction::~TTransaction()
{
    if (!FOpen)
        return;
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    NeuerStand(FConnection);
    if (!FSavepoint.isEmpty()) {
        QSqlError e;
        if (!Savepoint(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + FSavepoint, e)
            || !Savepoint(db, QStringLiteral("RELEASE SAVEPOINT ") + FSavepoint, e))
            MarkiereVerloren(FConnection);
    } else {
        db.rollback();
        TransaktionVerloren.remove(FConnection);
        ++Aenderungen;
    }
    AendereTiefe(FConnection, -1);
}

void TTransaction::Commit()
{
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    if (!FSavepoint.isEmpty()) {
        QSqlError e;
        if (!Savepoint(db, QStringLiteral("RELEASE SAVEPOINT ") + FSavepoint, e)) {
            MarkiereVerloren(FConnection);
            FOpen = false;
            AendereTiefe(FConnection, -1);
            throw EDatabaseError(QStringLiteral("Die Transaktion konnte nicht abgeschlossen werden: ") + e.text(),
                                 e.nativeErrorCode());
        }
        FOpen = false;
        AendereTiefe(FConnection, -1);
        return;
    }
    if (TransaktionVerloren.take(FConnection)) {
        ++Aenderungen;
        // what was written since the database ended the transaction stands on its own; undo what still can be
        db.rollback();
        FOpen = false;
        AendereTiefe(FConnection, -1);
        throw EDatabaseError(QStringLiteral("Die Transaktion konnte nicht abgeschlossen werden: Sie wurde von der "
                                            "Datenbank abgebrochen."));
    }
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        FOpen = false;
        AendereTiefe(FConnection, -1);
        throw EDatabaseError(QStringLiteral("Die Transaktion konnte nicht abgeschlossen werden: ") + e.text(),
                             e.nativeErrorCode());
    }
    FOpen = false;
    AendereTiefe(FConnection, -1);
}

quint64 TransactionChanges() { return Aenderungen; }

quint64 TransactionState(const QString &ConnectionName)
{
    // asked several times per row written: the last answer while nothing changed
    struct TLetzte {
        QString Name;
        quint64 Aenderungen = 0;
        quint64 Wert = 0;
        bool Da = false;
    };
    thread_local TLetzte L;
    // the same text as the name kept (that copy keeps it alive), or an equal one
    if (L.Da && L.Aenderungen == Aenderungen &&
        ((L.Name.constData() == ConnectionName.constData() && L.Name.size() == ConnectionName.size()) ||
         L.Name == ConnectionName))
        return L.Wert;
    const quint64 Wert = TransaktionsTiefe.value(ConnectionName) > 0 && !TransaktionVerloren.value(ConnectionName)
                             ? TransaktionsStand.value(ConnectionName)
                             : 0;
    L = {ConnectionName, Aenderungen, Wert, true};
    return Wert;
}

// ---- read groups ----

namespace {

thread_local QList<TReadGroup *> OpenGroups; // innermost last

// The statements that begin and end a group, prepared once per thread and connection.
TQuery &GroupStatement(bool Begin, const QString &ConnectionName)
{
    thread_local TQuery Anfang(QStringLiteral("Lesegruppe")), Ende(QStringLiteral("Lesegruppe"));
    TQuery &q = Begin ? Anfang : Ende;
    if (q.SQL().Count() == 0)
        q.SQL().Add(Begin ? QStringLiteral("SAVEPOINT TrambelLesen") : QStringLiteral("RELEASE TrambelLesen"));
    if (q.DatabaseName() != ConnectionName)
        q.SetDatabaseName(ConnectionName);
    return q;
}

} // namespace

TReadGroup::TReadGroup(const QString &ConnectionName) : FConnection(ConnectionName)
{
    const QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    if (!db.isOpen() || BackendOf(db) != TDbBackend::SQLite)
        return;
    try {
        GroupStatement(true, FConnection).ExecSQL();
        FOpen = true;
        OpenGroups.append(this);
    } catch (const EDatabaseError &) {
        // without the group every read takes the lock itself
    }
}

TReadGroup::~TReadGroup()
{
    End();
}

void TReadGroup::End()
{
    if (!FOpen)
        return;
    FOpen = false;
    OpenGroups.removeOne(this);
    try {
        if (QSqlDatabase::database(FConnection, false).isOpen())
            GroupStatement(false, FConnection).ExecSQL();
    } catch (const EDatabaseError &) {
        // the connection went meanwhile
    }
}

void EndReadGroups()
{
    while (!OpenGroups.isEmpty())
        OpenGroups.last()->End();
}
