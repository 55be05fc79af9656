#include "TestDb.h"

#include "data/SqlAdapt.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

QString TestTempRoot()
{
    QString root = qEnvironmentVariable("TRAMBEL_TEST_TMP");
    if (root.isEmpty())
        root = QDir::tempPath();
    QDir().mkpath(root);
    return root;
}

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
    const QString port = qEnvironmentVariable("TRAMBEL_TEST_MARIADB_PORT");
    if (port.isEmpty())
        throw std::runtime_error("TRAMBEL_TEST_MARIADB_PORT is not set: the test MariaDB server is missing");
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
        QSqlDatabase db = OpenDatabase(FAdminConnection, admin);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE DATABASE ") + FParams.DatabaseName))
            throw std::runtime_error(("CREATE DATABASE failed: " + q.lastError().text()).toStdString());
    } catch (const EDatabaseError &e) {
        throw std::runtime_error(("test MariaDB on port " + port + " not reachable: " + e.Message()).toStdString());
    }
}

TestDatabase::~TestDatabase()
{
    if (!FAdminConnection.isEmpty()) {
        {
            QSqlQuery q(QSqlDatabase::database(FAdminConnection, false));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + FParams.DatabaseName);
        }
        CloseDatabase(FAdminConnection);
    }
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

void DbTest::Exec(const QString &Sql, const QVariantMap &Params)
{
    TQuery q;
    q.SetDatabaseName(Dm->DatabaseTWName);
    q.SQL().Add(Sql);
    for (auto it = Params.constBegin(); it != Params.constEnd(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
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
    q.SetDatabaseName(Dm->DatabaseTWName);
    q.SQL().Add(Sql);
    for (auto it = Params.constBegin(); it != Params.constEnd(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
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

std::string DbBackendName(const ::testing::TestParamInfo<TDbBackend> &Info)
{
    switch (Info.param) {
    case TDbBackend::SQLite: return "SQLite";
    case TDbBackend::MariaDB: return "MariaDB";
    case TDbBackend::MSSQL: return "MSSQL";
    }
    return "Unknown";
}
