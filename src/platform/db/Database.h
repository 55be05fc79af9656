#pragma once
// Database connections of the program: which backend, opening and closing by
// connection name, transactions.
//
// Backends: SQLite (a file), MariaDB (a server) and SQL Server over ODBC.
// Every connection opened here is set up so that the house SQL behaves alike:
//  - SQLite: foreign keys on, LIKE/identifiers case-insensitive as SQLite has them.
//  - MariaDB: session sql_mode gets PIPES_AS_CONCAT (|| joins texts) and
//    NO_BACKSLASH_ESCAPES (a backslash in a literal is an ordinary character);
//    CLIENT_FOUND_ROWS, so an UPDATE counts the rows it found.
//  - ODBC: the connection string loses trailing ";" (the driver refuses them).
// Errors are thrown as EDatabaseError (platform/db/Dataset.h).

#include <QSqlDatabase>
#include <QString>

enum class TDbBackend { SQLite, MariaDB, MSSQL };

struct TDbConnectParams {
    TDbBackend Backend = TDbBackend::SQLite;
    QString FilePath;          // SQLite: the database file
    QString Host = "127.0.0.1"; // MariaDB
    int Port = 3306;            // MariaDB
    QString DatabaseName;       // MariaDB: the database (schema)
    QString User;               // MariaDB / ODBC (added to the string when not empty)
    QString Password;           // MariaDB / ODBC; never logged or shown
    QString OdbcConnectString;  // MSSQL: "DRIVER={...};SERVER=...;DATABASE=..." or a DSN name
};

// A connection name nobody else uses ("<Prefix>_<n>").
QString UniqueConnectionName(const QString &Prefix);

// Opens the connection ConnectionName (an existing one of that name is closed
// and replaced). Throws EDatabaseError with the driver's message on failure
// (the password is never part of the message).
QSqlDatabase OpenDatabase(const QString &ConnectionName, const TDbConnectParams &Params);

// Closes and removes the connection (no-op for unknown names); the prepared
// statements that queries keep on it go first.
void CloseDatabase(const QString &ConnectionName);

// The backend of an open connection, from its driver (QSQLITE, QMYSQL/QMARIADB, QODBC).
TDbBackend BackendOf(const QSqlDatabase &Db);
TDbBackend BackendOf(const QString &ConnectionName);

// Whether the database has a table of that name (ignoring case).
bool TableExists(const QString &ConnectionName, const QString &Table);

// Runs a block of writes in one transaction: Commit() at the end, rollback
// when destroyed without Commit() (an exception or an early return).
// Inside another TTransaction on the same connection of this thread it is a
// savepoint of that one: its rollback undoes only its own writes, its commit
// hands them to the outer transaction, which alone makes them last. When
// the database ends the outer transaction by itself while a savepoint is
// open, no further savepoint begins and the outer Commit() throws.
// Throws EDatabaseError when the transaction cannot be started or committed.
class TTransaction {
public:
    explicit TTransaction(const QString &ConnectionName);
    // Schreibend: a transaction that reads what it will write takes the
    // write lock at its begin on SQLite (BEGIN IMMEDIATE), so that no other
    // connection writes between its reads and its writes.
    enum TArt { Normal, Schreibend };
    TTransaction(const QString &ConnectionName, TArt Art);
    ~TTransaction();
    void Commit();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;
private:
    QString FConnection;
    QString FSavepoint; // the savepoint of a nested transaction
    bool FOpen = false;
};

// The state of the TTransaction that runs on the connection in this thread: a
// number that changes when one begins and whenever a part of it is rolled
// back; 0 while none runs.
quint64 TransactionState(const QString &ConnectionName);
// A number that changes whenever a transaction of this thread begins, ends
// or rolls a part back, on any connection: while it stays, so does every
// TransactionState.
quint64 TransactionChanges();

// Reads that belong together, such as the lookups of pricing one order. On
// SQLite they run in one read transaction (a savepoint), so that the file lock
// is taken once for all of them instead of once per statement; it is held
// only for these few reads. Inside a group: no writes that must stand on
// their own, no transaction of its own, and no dialog. A dialog through the
// dialog seam ends every open group before it opens (EndReadGroups). Groups
// may nest. On the servers a group does nothing.
class TReadGroup {
public:
    explicit TReadGroup(const QString &ConnectionName);
    ~TReadGroup();
    void End();
    TReadGroup(const TReadGroup &) = delete;
    TReadGroup &operator=(const TReadGroup &) = delete;
private:
    QString FConnection;
    bool FOpen = false;
};

// Ends every open read group of this thread (the dialog seam calls it).
void EndReadGroups();
