#pragma once
// A connection of its own to a test database, beside the program's: a second
// workstation, or a look into the database a program run has left. It goes
// the road of the program, through the dataset layer; statements are sent as
// written (not adapted) with their values bound by name.

#include "platform/db/Dataset.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class TestVerbindung {
public:
    // Opens the connection; throws EDatabaseError.
    explicit TestVerbindung(const TDbConnectParams &Params, const QString &Praefix = QStringLiteral("Test"));
    ~TestVerbindung();
    TestVerbindung(const TestVerbindung &) = delete;
    TestVerbindung &operator=(const TestVerbindung &) = delete;

    // The connection name, for TQuery::SetDatabaseName and TTransaction.
    const QString &Name() const { return FName; }
    // Runs one statement; the rows affected. Throws EDatabaseError.
    int Exec(const QString &Sql, const QVariantMap &Werte = {}) const;
    // The first column of the first row; invalid without a row. Throws EDatabaseError.
    QVariant Wert(const QString &Sql, const QVariantMap &Werte = {}) const;

private:
    QString FName;
};

// One statement on a connection opened for it alone; the rows affected.
// Throws EDatabaseError.
int ExecEinmal(const TDbConnectParams &Params, const QString &Sql, const QVariantMap &Werte = {});
