// Importing delivered Paradox tables into station tables, on SQLite and
// MariaDB. The Paradox files are written with pxlib in the test.

#include "PdxDateien.h"
#include "TestDb.h"
#include "data/Globals.h"
#include "data/StationsImport.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"

#include <QDateTime>
#include <gtest/gtest.h>

// The target table deliberately differs from the file: PLZVon lacks the hyphen of "PLZ-Von",
// "Unbekannt" has no column, and ReplId, SubModId and KdModId are not in the file. Row 99 shows
// whether old rows were replaced or kept.
class PdxImportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec("CREATE TABLE NETZSTATION (StatNr INTEGER, Name VARCHAR(40), PLZVon VARCHAR(10), Gewicht DOUBLE PRECISION, "
             "Gueltig DATETIME, Aktiv SMALLINT, ReplId INTEGER, SubModId INTEGER, KdModId INTEGER)");
        Exec("INSERT INTO NETZSTATION (StatNr, Name, ReplId) VALUES (99, 'Alt', 5)");
        // A global switch, turned off again in TearDown so that it does not reach other tests.
        OptDataTransfer = true;
        SetReplStation(3, 'S', 20, 0);
    }
    void TearDown() override
    {
        OptDataTransfer = false;
        DbTest::TearDown();
    }
    int Zeilen() { return Scalar("SELECT COUNT(*) FROM NETZSTATION").toInt(); }
};

TEST_P(PdxImportTest, ImportReplacesTheRowsWithThoseOfTheFile)
{
    // Written in code page 850, so the umlauts checked below also test the conversion; the other
    // test writes 1252.
    SchreibeNetzStation(Db->TempPath() + "/NetzStation.db", 850);
    ASSERT_TRUE(Dm->ImportPdxTabelle(Db->TempPath() + "/", "NetzStation.db"));
    EXPECT_EQ(Zeilen(), 3);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NETZSTATION WHERE StatNr = 99").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT Name FROM NETZSTATION WHERE StatNr = 1").toString(), "Müller Straße");
    EXPECT_EQ(Scalar("SELECT Name FROM NETZSTATION WHERE StatNr = 3").toString(), "Öhringen-Süd");
    EXPECT_TRUE(Scalar("SELECT Name FROM NETZSTATION WHERE StatNr = 2").isNull());
    // The post code stays text from file to table; as a number it would lose its leading zero.
    EXPECT_EQ(Scalar("SELECT PLZVon FROM NETZSTATION WHERE StatNr = 1").toString(), "01067");
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM NETZSTATION WHERE StatNr = 1").toDouble(), 12.5);
    EXPECT_EQ(Scalar("SELECT Gueltig FROM NETZSTATION WHERE StatNr = 1").toDateTime().date(), QDate(2024, 2, 29));
    EXPECT_TRUE(Scalar("SELECT Gueltig FROM NETZSTATION WHERE StatNr = 3").isNull());
    EXPECT_EQ(Scalar("SELECT Aktiv FROM NETZSTATION WHERE StatNr = 1").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT Aktiv FROM NETZSTATION WHERE StatNr = 2").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT SUM(ReplId) + SUM(KdModId) FROM NETZSTATION").toInt(), 0);
    // The file has no SubModId; the 3 is the station set by SetReplStation in SetUp.
    EXPECT_EQ(Scalar("SELECT MIN(SubModId) FROM NETZSTATION").toInt(), 3);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(PdxImportTest, UnreadableFileLeavesTheTableAsItWas)
{
    const QString Datei = Db->TempPath() + "/NETZSTATION.DB";
    SchreibeNetzStation(Datei, 1252);
    QFile f(Datei);
    // Cuts off the end of the table so that its data is incomplete.
    ASSERT_TRUE(f.resize(f.size() - 1000));
    EXPECT_FALSE(Dm->ImportPdxTabelle(Db->TempPath() + "/", "NETZSTATION.DB"));
    // The old row must survive a failed import, so nothing may be deleted for good before the file
    // has proved readable.
    EXPECT_EQ(Zeilen(), 1);
    EXPECT_EQ(Scalar("SELECT Name FROM NETZSTATION").toString(), "Alt");
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown().at(0).text.contains("\"NETZSTATION.DB\" ist unvollständig")) << DialogSeam::Shown().at(0).text.toStdString();
}

INSTANTIATE_DB_TEST_SUITE(PdxImportTest);
