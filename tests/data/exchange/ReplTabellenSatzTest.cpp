// Value forms of real columns and the row copy, on SQLite and MariaDB.

#include "TestDb.h"
#include "data/Globals.h"
#include "data/exchange/replication/ReplFelder.h"
#include "data/exchange/replication/ReplTabellenSatz.h"
#include "platform/dialogs/DialogSeam.h"

#include <gtest/gtest.h>

class ReplTabellenSatzTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec("CREATE TABLE Quelle (Nr INTEGER, Name VARCHAR(40), Betrag DOUBLE PRECISION, Datum DATETIME, "
             "Aktiv SMALLINT, Extra INTEGER)");
        Exec("CREATE TABLE Ziel (Nr INTEGER NOT NULL, Name VARCHAR(40), Betrag DOUBLE PRECISION, Datum DATETIME, "
             "Aktiv SMALLINT, Zaehler INTEGER, PRIMARY KEY (Nr))");
    }
    std::unique_ptr<TQuery> Abfrage(const QString &Sql)
    {
        auto Q = std::make_unique<TQuery>();
        Q->SetDatabaseName(Dm->DatabaseTWName);
        Q->SQL().Add(Sql);
        Q->Open();
        return Q;
    }
};

TEST_P(ReplTabellenSatzTest, ColumnsGiveTheirValueForms)
{
    EigeneStatNr = 42;
    Zeile("Quelle", {{"Nr", -7}, {"Name", "Mü;ller\r\nGmbH"}, {"Betrag", 12.5},
                     {"Datum", QDateTime(QDate(2004, 12, 24), QTime(13, 5))}, {"Aktiv", 1}});
    Zeile("Quelle", {{"Nr", 0}, {"Betrag", 3.0}, {"Datum", QDateTime(QDate(2004, 12, 24), QTime(0, 0))}});
    auto Q = Abfrage("SELECT * FROM Quelle ORDER BY Nr");
    ASSERT_EQ(Q->RecordCount(), 2);
    EXPECT_EQ(ReplFeldText(Q->FieldByName("Nr")), "-7");
    EXPECT_EQ(ReplFeldText(Q->FieldByName("Name")), "Mü,ller GmbH");
    EXPECT_EQ(ReplFeldText(Q->FieldByName("Betrag")), "12,5");
    EXPECT_EQ(ReplFeldText(Q->FieldByName("Datum")), "24.12.2004 13:05:00");
    EXPECT_EQ(ReplBoolText(Q->FieldByName("Aktiv")), "True");
    EXPECT_EQ(ReplFeldText(Q->FieldByName("Extra")), "");         // NULL
    EXPECT_EQ(ReplDatumZeitText(Q->FieldByName("Extra")), "30.12.1899");
    EXPECT_EQ(ReplStationNrText(Q->FieldByName("Nr")), "42");
    Q->Next();
    EXPECT_EQ(ReplFeldText(Q->FieldByName("Betrag")), "3");
    EXPECT_EQ(ReplFeldText(Q->FieldByName("Datum")), "24.12.2004");
    EXPECT_EQ(ReplBoolText(Q->FieldByName("Aktiv")), "False");   // NULL
    EXPECT_EQ(ReplFeldText(Q->FieldByName("Name")), "");
    TReplZeilenBau B("Quelle");
    B.Feld(*Q, "Nr").DatumZeit(*Q, "Datum").BoolText(*Q, "Aktiv").StationNr(*Q, "Nr").Wert("0");
    EXPECT_EQ(B.Zeile(), "Quelle;0;24.12.2004;False;42;0");
}

TEST_P(ReplTabellenSatzTest, RowCopyInsertsOrUpdatesByTheSelectedRow)
{
    Zeile("Quelle", {{"Nr", 5}, {"Name", "Erster"}, {"Betrag", 1.25}, {"Aktiv", 1}, {"Extra", 9}});
    auto Q = Abfrage("SELECT * FROM Quelle");
    TQuery Ziel;
    Ziel.SetDatabaseName(Dm->DatabaseTWName);
    const QStringList Sql{"SELECT * FROM Ziel WHERE Nr = :Nr"};
    // new row; Zaehler from the names, a name the target lacks is skipped;
    // no UserName/UserTime columns: nothing goes wrong
    EXPECT_TRUE(ImportTabellenSatz(*Q, Ziel, Sql, true, "Hans", QDateTime::currentDateTime(), {"Zaehler", "Fehlt", ""},
                                   {3, 4, 5}, {{"Nr", 5}}));
    EXPECT_EQ(Scalar("SELECT Name FROM Ziel WHERE Nr = 5").toString(), "Erster");
    EXPECT_EQ(Scalar("SELECT Zaehler FROM Ziel WHERE Nr = 5").toInt(), 3);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Betrag FROM Ziel WHERE Nr = 5").toDouble(), 1.25);
    EXPECT_TRUE(Ziel.Active()); // stays open

    // the same row again updates it
    Exec("UPDATE Quelle SET Name = \"Zweiter\"");
    Q = Abfrage("SELECT * FROM Quelle");
    EXPECT_TRUE(ImportTabellenSatz(*Q, Ziel, Sql, true, "", QDateTime(), {}, {}, {{"Nr", 5}}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Ziel").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT Name FROM Ziel WHERE Nr = 5").toString(), "Zweiter");

    // a failing statement: false with errors caught, an exception without
    EXPECT_FALSE(ImportTabellenSatz(*Q, Ziel, {"SELECT * FROM Gibtsnicht"}, true, "", QDateTime(), {}, {}));
    EXPECT_THROW(ImportTabellenSatz(*Q, Ziel, {"SELECT * FROM Gibtsnicht"}, false, "", QDateTime(), {}, {}),
                 EDatabaseError);
}

INSTANTIATE_DB_TEST_SUITE(ReplTabellenSatzTest);
