#include "TestDb.h"

#include "data/DBVerbindung.h"
#include "data/SqlAdapt.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <stdexcept>

TestDatabase::TestDatabase(TDbBackend Backend) : FTemp(TestTempRoot() + QStringLiteral("/trambel-XXXXXX"))
{
    if (!FTemp.isValid())
        throw std::runtime_error("temp folder cannot be created");
    FParams.Backend = Backend;
    if (Backend == TDbBackend::SQLite) {
        FParams.FilePath = FTemp.filePath(QStringLiteral("station.db"));
        return;
    }
    if (Backend != TDbBackend::MariaDB)
        throw std::runtime_error("only SQLite and MariaDB can be tested");
    const QString port = TestMariaDbPort();
    if (port.isEmpty())
        throw std::runtime_error("no port of the test MariaDB server in $TRAMBEL_TEST_MARIADB_DIR: the server is missing");
    FParams.Host = QStringLiteral("127.0.0.1");
    FParams.Port = port.toInt();
    FParams.User = QStringLiteral("trambel");
    FParams.Password = QStringLiteral("trambel");
    FParams.DatabaseName = QStringLiteral("t_%1_%2_%3")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QDateTime::currentMSecsSinceEpoch() % 100000000)
                               .arg(QRandomGenerator::global()->bounded(1000000));
    FAdminConnection = UniqueConnectionName(QStringLiteral("testadmin"));
    TDbConnectParams admin = FParams;
    admin.DatabaseName.clear();
    try {
        OpenDatabase(FAdminConnection, admin);
    } catch (const EDatabaseError &e) {
        throw std::runtime_error(("test MariaDB on port " + port + " not reachable: " + e.Message()).toStdString());
    }
    try {
        ExecBound(FAdminConnection, QStringLiteral("CREATE DATABASE ") + FParams.DatabaseName);
    } catch (const EDatabaseError &e) {
        CloseDatabase(FAdminConnection);
        throw std::runtime_error(("CREATE DATABASE failed: " + e.Message()).toStdString());
    }
}

TestDatabase::~TestDatabase()
{
    if (FAdminConnection.isEmpty())
        return;
    const QString Drop = QStringLiteral("DROP DATABASE IF EXISTS ") + FParams.DatabaseName;
    try {
        ExecBound(FAdminConnection, Drop);
    } catch (const EDatabaseError &) {
        // a child process of a death test has ended the connection it shared: once more on a new one
        try {
            TDbConnectParams admin = FParams;
            admin.DatabaseName.clear();
            OpenDatabase(FAdminConnection, admin);
            ExecBound(FAdminConnection, Drop);
        } catch (const EDatabaseError &e) {
            ADD_FAILURE() << "DROP DATABASE failed: " << e.Message().toStdString();
        }
    }
    CloseDatabase(FAdminConnection);
}

void TestDatabase::SetzeProgrammVerbindung() const
{
    DBBackend = FParams.Backend;
    DBSQLiteDatei = FParams.FilePath;
    DBServer = FParams.Host;
    DBPort = FParams.Port;
    DBDatenbank = FParams.DatabaseName;
}

void DbTest::SetUp()
{
    Db = std::make_unique<TestDatabase>(GetParam());
    Dm = std::make_unique<TDM>();
    DM = Dm.get();
    Dm->OpenStationDatabase(Db->Params());
    DialogSeam::ClearShown();
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return 1; });
}

void DbTest::TearDown()
{
    DialogSeam::SetScript(nullptr);
    DialogSeam::ClearShown();
    Dm.reset(); // closes the connection; DM is reset by the destructor
    Db.reset();
}

// q on the test connection with the statement and its values, not yet adapted.
static void SetzeTestQuery(TQuery &q, const QString &Verbindung, const QString &Sql, const QVariantMap &Params)
{
    q.SetDatabaseName(Verbindung);
    q.SQL().Add(Sql);
    for (auto it = Params.constBegin(); it != Params.constEnd(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
}

void DbTest::Exec(const QString &Sql, const QVariantMap &Params)
{
    TQuery q;
    SetzeTestQuery(q, Dm->DatabaseTWName, Sql, Params);
    try {
        AdaptQuerySql(q);
        q.ExecSQL();
    } catch (const EDatabaseError &e) {
        ADD_FAILURE() << "SQL failed: " << Sql.toStdString() << "\n" << e.Message().toStdString();
    }
}

QVariant DbTest::Scalar(const QString &Sql, const QVariantMap &Params)
{
    TQuery q;
    SetzeTestQuery(q, Dm->DatabaseTWName, Sql, Params);
    try {
        AdaptQuerySql(q);
        q.Open();
    } catch (const EDatabaseError &e) {
        ADD_FAILURE() << "SQL failed: " << q.SQL().Text().toStdString() << "\n" << e.Message().toStdString();
        return QVariant();
    }
    if (q.IsEmpty() || q.FieldCount() == 0)
        return QVariant();
    return q.Fields(0).Value();
}

void DbTest::Zeile(const QString &Tabelle, const QVariantMap &Werte)
{
    QStringList Namen, Params;
    for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it) {
        Namen << it.key();
        Params << ":" + it.key();
    }
    Exec("INSERT INTO " + Tabelle + " (" + Namen.join(", ") + ") VALUES (" + Params.join(", ") + ")", Werte);
}

QStringList SchemaStatements(const QStringList &Tabellen)
{
    QFile f(QStringLiteral(TRAMBEL_RESOURCE_DIR) + "/Fuelle_DB.sql");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList Zeilen = QString::fromUtf8(f.readAll()).split('\n');
    QStringList Ergebnis;
    QStringList Aktuell;
    bool Sammeln = false;
    for (const QString &z : Zeilen) {
        const QString t = z.trimmed();
        if (!Sammeln) {
            static const QRegularExpression Kopf(QStringLiteral("^CREATE (UNIQUE )?(TABLE|INDEX) (\\w+)( ON (\\w+))?"),
                                                 QRegularExpression::CaseInsensitiveOption);
            const auto m = Kopf.match(t);
            if (!m.hasMatch())
                continue;
            const QString Tabelle = m.captured(2).compare("TABLE", Qt::CaseInsensitive) == 0 ? m.captured(3)
                                                                                            : m.captured(5);
            bool Gesucht = false;
            for (const QString &g : Tabellen)
                Gesucht |= g.compare(Tabelle, Qt::CaseInsensitive) == 0;
            if (!Gesucht)
                continue;
            Sammeln = true;
        }
        Aktuell << z;
        if (t.endsWith(';')) {
            QString s = Aktuell.join('\n');
            s.chop(1);
            Ergebnis << s;
            Aktuell.clear();
            Sammeln = false;
        }
    }
    return Ergebnis;
}

std::string DbBackendName(const ::testing::TestParamInfo<TDbBackend> &Info)
{
    switch (Info.param) {
    case TDbBackend::SQLite: return "SQLite";
    case TDbBackend::MariaDB: return "MariaDB";
    case TDbBackend::MSSQL: return "MSSQL";
    }
    return "Unknown";
}
