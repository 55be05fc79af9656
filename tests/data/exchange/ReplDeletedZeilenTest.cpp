// Deletion lines: the writer's withdrawn deletion, and the reader that
// deletes exactly the rows of a checked condition, on SQLite and MariaDB.

#include "TestDb.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplZeile.h"

#include <gtest/gtest.h>

class ReplDeletedZeilenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &s : SchemaStatements({"Deleted", "PaketInfo", "Firmen", "Abholen"}))
            Exec(s);
        ClearReplFehler();
    }
    void TearDown() override
    {
        ClearReplFehler();
        DbTest::TearDown();
    }
    bool Lies(const QString &Zeile)
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        int SubModId = 0;
        const bool Ok = ReadReplZeile(SubModId, Q, nullptr, nullptr, Zeile);
        FSubModId = SubModId;
        return Ok;
    }
    QString Schreibe()
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Q.SQL().Add("SELECT * FROM Deleted");
        Q.Open();
        return WriteReplZeile("DELETED", Q);
    }
    void Paket(const QString &AuftrNr, int PaketNr, int ReplId = 0)
    {
        Zeile("PaketInfo", {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}, {"ReplId", ReplId}});
    }
    int Pakete() { return Scalar("SELECT COUNT(*) FROM PaketInfo").toInt(); }
    int FSubModId = 0;
};

TEST_P(ReplDeletedZeilenTest, WriterGivesTheLineOrDontKill)
{
    Zeile("Deleted", {{"TabName", "PaketInfo"}, {"SQLText", "WHERE AuftrNr = |A1| AND PaketNr = 2"}, {"ReplId", 1},
                      {"SubModId", 3}, {"KdModId", 0}});
    EXPECT_EQ(Schreibe(), "Deleted;PaketInfo;WHERE AuftrNr = |A1| AND PaketNr = 2;1;3;0");
    Paket("A1", 2);
    EXPECT_EQ(Schreibe(), "DontKill");
}

TEST_P(ReplDeletedZeilenTest, ReaderDeletesExactlyTheRowsOfTheCondition)
{
    struct Fall {
        const char *Zeile;
        int Bleiben; // of the parcels A"1/1, A"1/2, B/1, B/2
        int Gelistet;
    };
    const Fall Faelle[] = {
        {"Deleted;PaketInfo;WHERE AuftrNr = \"B\" AND PaketNr = 2;0;4;0", 3, 0},
        {"Deleted;PaketInfo;WHERE AuftrNr = |B|;0;4;0", 2, 0},
        {"Deleted;PaketInfo;WHERE AuftrNr = |A| + Char(34) + |1| AND PaketNr = 1;0;4;0", 3, 0},
        {"Deleted;PaketInfo;WHERE (PaketNr = 1 OR PaketNr = 2) AND AuftrNr = |B|;0;4;0", 2, 0},
        {"Deleted;PaketInfo;WHERE AuftrNr = |X|;0;4;0", 4, 0},
        // refused and listed
        {"Deleted;PaketInfo;WHERE AuftrNr = |B| OR 1 = 1;0;4;0", 4, 1},
        {"Deleted;PaketInfo;WHERE AuftrNr = |B| DELETE FROM PaketInfo;0;4;0", 4, 1},
        {"Deleted;PaketInfo;WHERE AuftrNr = |B| -- ;0;4;0", 4, 1},
        {"Deleted;PaketInfo;WHERE AuftrNr IN (SELECT AuftrNr FROM PaketInfo);0;4;0", 4, 1},
        {"Deleted;PaketInfo;WHERE AuftrNr = AuftrNr;0;4;0", 4, 1},
        {"Deleted;PaketInfo;WHERE Unbekannt = 1;0;4;0", 4, 1},
        {"Deleted;Geheim;WHERE AuftrNr = |B|;0;4;0", 4, 1},
        {"Deleted;Deleted;WHERE TabName = |x|;0;4;0", 4, 1},
    };
    for (const Fall &F : Faelle) {
        Exec("DELETE FROM PaketInfo");
        Paket("A\"1", 1);
        Paket("A\"1", 2);
        Paket("B", 1);
        Paket("B", 2);
        ClearReplFehler();
        EXPECT_TRUE(Lies(F.Zeile)) << F.Zeile;
        EXPECT_EQ(FSubModId, 4) << F.Zeile;
        EXPECT_EQ(Pakete(), F.Bleiben) << F.Zeile;
        ASSERT_EQ(ReplFehlerListe().size(), F.Gelistet) << F.Zeile;
        if (F.Gelistet) {
            EXPECT_EQ(ReplFehlerListe()[0].Art, 2);
        }
    }
}

// A value is bound in the type of its column, and texts compare exactly: on
// both backends the condition takes the rows it names, no number conversion
// and no case or blank folding of the server.
TEST_P(ReplDeletedZeilenTest, ValuesCompareInTheirColumnsTypeOnEveryBackend)
{
    struct Fall {
        const char *Zeile;
        const char *Bleiben; // of the parcels A1/1, 0/1, 00/1, B/1, b/1, 1/2, "C "/1 (blank as _)
        int Gelistet;
    };
    const Fall Faelle[] = {
        {"Deleted;PaketInfo;WHERE AuftrNr = 0;0;4;0", "A1 00 B b 1 C_", 0},
        {"Deleted;PaketInfo;WHERE AuftrNr = |0|;0;4;0", "A1 00 B b 1 C_", 0},
        {"Deleted;PaketInfo;WHERE AuftrNr = |b|;0;4;0", "A1 0 00 B 1 C_", 0},
        {"Deleted;PaketInfo;WHERE AuftrNr = |C|;0;4;0", "A1 0 00 B b 1 C_", 0},
        {"Deleted;PaketInfo;WHERE AuftrNr = |C |;0;4;0", "A1 0 00 B b 1", 0},
        {"Deleted;PaketInfo;WHERE AuftrNr = 1 AND PaketNr = |2|;0;4;0", "A1 0 00 B b C_", 0},
        {"Deleted;PaketInfo;WHERE PaketNr = 2.0;0;4;0", "A1 0 00 B b C_", 0},
        // a text that is no number for a number column: refused and listed
        {"Deleted;PaketInfo;WHERE PaketNr = |A1|;0;4;0", "A1 0 00 B b 1 C_", 1},
        {"Deleted;PaketInfo;WHERE PaketNr = ||;0;4;0", "A1 0 00 B b 1 C_", 1},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Zeile);
        Exec("DELETE FROM PaketInfo");
        for (const char *A : {"A1", "0", "00", "B", "b", "C "})
            Paket(QString::fromLatin1(A), 1);
        Paket("1", 2);
        ClearReplFehler();
        EXPECT_TRUE(Lies(F.Zeile));
        QStringList Rest;
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Q.SQL().Add("SELECT AuftrNr FROM PaketInfo");
        Q.Open();
        for (; !Q.Eof(); Q.Next())
            Rest << Q.FieldByName("AuftrNr").AsString().replace(' ', '_');
        Q.Close();
        QStringList Erwartet = QString::fromLatin1(F.Bleiben).split(' ');
        Rest.sort();
        Erwartet.sort();
        EXPECT_EQ(Rest, Erwartet);
        EXPECT_EQ(ReplFehlerListe().size(), F.Gelistet);
    }

    // dates: a date text for a date column, anything else refused
    Zeile("Abholen", {{"Nr", 1}, {"FaNr", 5}, {"Dat", QDateTime(QDate(2025, 3, 5), QTime(0, 0))}, {"ReplId", 0}});
    Zeile("Abholen", {{"Nr", 2}, {"FaNr", 5}, {"Dat", QDateTime(QDate(2025, 3, 6), QTime(0, 0))}, {"ReplId", 0}});
    ClearReplFehler();
    EXPECT_TRUE(Lies("Deleted;Abholen;WHERE Dat = 20250305;0;4;0"));
    EXPECT_EQ(ReplFehlerListe().size(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Abholen").toInt(), 2);
    EXPECT_TRUE(Lies("Deleted;Abholen;WHERE Dat = |05.03.2025|;0;4;0"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Abholen").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT Nr FROM Abholen").toInt(), 2);

    // the writer's check is the same: a row "00" does not withdraw the deletion of 0
    Exec("DELETE FROM PaketInfo");
    Paket("00", 1);
    Zeile("Deleted", {{"TabName", "PaketInfo"}, {"SQLText", "WHERE AuftrNr = 0"}, {"ReplId", 1}, {"SubModId", 3},
                      {"KdModId", 0}});
    EXPECT_EQ(Schreibe(), "Deleted;PaketInfo;WHERE AuftrNr = 0;1;3;0");
}

TEST_P(ReplDeletedZeilenTest, LocallyChangedRowsStay)
{
    // the second matching row changed here: nothing deleted, listed
    Paket("B", 1, 0);
    Paket("B", 2, 1);
    EXPECT_TRUE(Lies("Deleted;PaketInfo;WHERE AuftrNr = |B|;0;4;0"));
    EXPECT_EQ(Pakete(), 2);
    ASSERT_EQ(ReplFehlerListe().size(), 1);
    EXPECT_EQ(ReplFehlerListe()[0].SchluesselBez, "Löschen in PaketInfo");
    EXPECT_EQ(ReplFehlerListe()[0].SchluesselWert, "WHERE AuftrNr = \"B\"");

    // Abholen: kept without a list entry
    ClearReplFehler();
    Zeile("Abholen", {{"Nr", 1}, {"FaNr", 5}, {"ReplId", 1}});
    EXPECT_TRUE(Lies("Deleted;Abholen;WHERE FaNr = 5;0;4;0"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Abholen").toInt(), 1);
    EXPECT_EQ(ReplFehlerListe().size(), 0);

    // a firm's condition of number and text
    Zeile("Firmen", {{"FaNr", 5}, {"FaAdrLand", "D"}, {"ReplId", 0}});
    Zeile("Firmen", {{"FaNr", 6}, {"FaAdrLand", "D"}, {"ReplId", 0}});
    EXPECT_TRUE(Lies("Deleted;Firmen;WHERE FaNr = 5 AND FaAdrLand = |D|;0;4;0"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Firmen").toInt(), 1);
}

INSTANTIATE_DB_TEST_SUITE(ReplDeletedZeilenTest);
