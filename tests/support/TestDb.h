#pragma once
// Test databases: a fresh, empty station database per test on SQLite (a file in
// a temp folder) or on the test MariaDB server (a database of its own, dropped
// afterwards). The server is the one the test fixture started: its folder is
// $TRAMBEL_TEST_MARIADB_DIR, its port in the file "port" there. A missing
// server fails the test; it never skips.
//
// Data-layer tests derive from DbTest and run on both backends:
//   class MyTest : public DbTest {};
//   TEST_P(MyTest, Something) { Exec("CREATE TABLE ..."); DM->ExecSQL(...); }
//   INSTANTIATE_DB_TEST_SUITE(MyTest);

#include "TestHilfen.h"
#include "TestVerbindung.h"
#include "data/TDM.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class TestDatabase {
public:
    explicit TestDatabase(TDbBackend Backend); // throws std::runtime_error when it cannot be created
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    TDbBackend Backend() const { return FParams.Backend; }
    // What opens this database (OpenDatabase, TDM::OpenStationDatabase); may be
    // used for a second connection to the same database.
    const TDbConnectParams &Params() const { return FParams; }
    // A writable temp folder that lives as long as the database.
    QString TempPath() const { return FTemp.path(); }
    // Points the program's connection settings (DBBackend, DBSQLiteDatei,
    // DBServer, DBPort, DBDatenbank) at this database.
    void SetzeProgrammVerbindung() const;

private:
    QTemporaryDir FTemp;
    TDbConnectParams FParams;
    QString FAdminConnection; // MariaDB: server connection that created the database
};

// Fixture: a fresh database of the backend GetParam() and a TDM (the global DM)
// with its station connection open on it. Dialogs are answered through the
// seam with OK/Cancel (the first button's result) and recorded; tests read
// DialogSeam::Shown() or install their own answers.
class DbTest : public ::testing::TestWithParam<TDbBackend> {
protected:
    void SetUp() override;
    void TearDown() override;
    TDbBackend Backend() const { return GetParam(); }
    // Runs one statement in house style (adapted); a failure fails the test.
    void Exec(const QString &Sql, const QVariantMap &Params = {});
    // Opens a query in house style and returns the first column of the first row.
    QVariant Scalar(const QString &Sql, const QVariantMap &Params = {});
    // Inserts a row with the given columns (the others stay NULL).
    void Zeile(const QString &Tabelle, const QVariantMap &Werte);

    std::unique_ptr<TestDatabase> Db;
    std::unique_ptr<TDM> Dm;
};

// The CREATE TABLE (and CREATE INDEX) statements of the named tables from the
// set-up script, so that the tests use the shipped columns.
QStringList SchemaStatements(const QStringList &Tabellen);

std::string DbBackendName(const ::testing::TestParamInfo<TDbBackend> &Info);

#define INSTANTIATE_DB_TEST_SUITE(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::Values(TDbBackend::SQLite, TDbBackend::MariaDB), DbBackendName)
