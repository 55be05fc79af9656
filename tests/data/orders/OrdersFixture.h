/*
 * Gives order tests a database that holds the order tables, together with known values for the
 * globals the store reads. SetUp runs the base set-up, creates the tables and then assigns the
 * globals; TearDown switches replication, automatic scans and automatic labels off again before
 * the base tear-down. The globals outlive a test, so a test may change those that SetUp assigns
 * anew. The query helpers let tests check stored rows and logged deletions directly.
 */
#pragma once
// A station database with the order tables of the set-up script and the
// globals an order store needs.

#include "TestDb.h"

#include "data/Globals.h"
#include "data/Schema.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/VorgangRec.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

class OrdersTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tables of this store, as the set-up script creates them.
        int n = 0;
        for (const QString &b : SchemaStatements({"Vorgang", "AbholAdr", "PaketInfo", "ScanDat", "ScanBemerkung",
                                                  "Deleted", "VSonder", "VorgDiff", "Liefern", "VorgangInfo",
                                                  "Firmen", "Mitarbei", "BLZ", "Branchen", "RDat", "Station",
                                                  "PLZStat", "SettingExt", "TransPLZ", "Rahmen", "Rabatte", "Preise",
                                                  "PLZStatA", "LandKenn"})) {
            Exec(b);
            ++n;
        }
        // n counts statements, not tables. A fatal failure here leaves SetUp at once, and
        // GoogleTest then skips the test body.
        ASSERT_GE(n, 16);
        EigeneStatNr = 7;
        AktMaNr = 3;
        AktMaName = QString::fromUtf8("Jürgen");
        OptDataTransfer = true; // replication on: deletions are recorded
        OptAutoScan1 = OptAutoScan2 = OptAutoLabel = false;
        HatSpalteVorgangFixed = HatSpalteVorgangHubProduktID = HatSpalteVorgangKepFeld = HatSpalteVorgangStatus =
            HatSpalteVersicherungsKosten = true;
        VolumenFaktor = 6000;
        VolumenFaktorAusland = 5000;
        ResetReplStation();
    }
    void TearDown() override
    {
        OptDataTransfer = false;
        OptAutoScan1 = OptAutoScan2 = OptAutoLabel = false;
        DbTest::TearDown();
    }
    QStringList DeletedTexte(const QString &Tab)
    {
        QStringList r;
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        // Sorting by text, not by time of deletion, gives tests a fixed order to compare with.
        q.SQL().Add("SELECT SQLText FROM Deleted WHERE TabName = :T ORDER BY SQLText");
        q.ParamByName("T").SetValue(Tab);
        q.Open();
        for (; !q.Eof(); q.Next())
            r << PipeToQuote(q.Fields(0).AsString()); // the log keeps quotes as pipes
        return r;
    }
    int Anzahl(const QString &Sql, const QVariantMap &P = {}) { return Scalar(Sql, P).toInt(); }
};
