// Lines of SubDB, TabDB and Setting: golden lines and the readers' rules, on
// SQLite and MariaDB.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/dialogs/DialogSeam.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

// Writes rows of the three tables as semicolon-separated lines and reads lines back, then checks
// the database, the list of kept-back entries and the dialogs shown. The fixture makes this
// database sub 3 of station 7, and the SubDB reader decides by that identity which row it may
// change. Tests put rows in with Zeile or Exec, then go through Schreibe for the writer or Lies
// for the reader. The replication station, the error list and the dialog script live outside the
// fixture, so they are set after the base SetUp and reset before the base TearDown.
class ReplPartnerZeilenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &s : SchemaStatements({"SubDB", "TabDB", "Setting"}))
            Exec(s);
        // The switch is global and outlives the test, so its old value is kept for TearDown.
        FAlt = OptDataTransfer;
        OptDataTransfer = true;
        EigeneStatNr = 7;
        SetReplStation(3, 'S', 7, 12); // this database is sub 3
        ClearReplFehler();
        // The reader can show a message, as it does for a refused folder; the scripted answer
        // stands in for a user. Clearing the record lets a test count its own dialogs only.
        DialogSeam::AnswerWith({mrCancel});
        DialogSeam::ClearShown();
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        OptDataTransfer = FAlt;
        ResetReplStation();
        ClearReplFehler();
        DbTest::TearDown();
    }
    // The query is opened first because the writer takes its values from the query's row, not from
    // the table name.
    QString Schreibe(const QString &Tabelle, const QString &Sql)
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Q.SQL().Add(Sql);
        Q.Open();
        return WriteReplZeile(Tabelle, Q);
    }
    // True does not mean that a row changed: lines for another database and lines kept back in the
    // list return true as well. SubModId is passed by reference, so a test can see whether the
    // reader set it.
    bool Lies(const QString &Zeile, int &SubModId)
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        return ReadReplZeile(SubModId, Q, nullptr, nullptr, Zeile);
    }
    // ReplId 0 gives a row the reader may overwrite, 1 a row changed here that it must keep.
    void SubDBZeile(int SortId, int SubId, const QString &Name, int ReplId)
    {
        Zeile("SubDB", {{"SortId", SortId}, {"StationsId", 7}, {"SubId", SubId}, {"StatTyp", "S"}, {"Name1", Name},
                        {"ReplId", ReplId}, {"SubModId", SubId}});
    }
    bool FAlt = false;
};

TEST_P(ReplPartnerZeilenTest, GoldenLines)
{
    Zeile("SubDB", {{"SortId", 2},           {"StationsId", 7},         {"SubId", 3},
                    {"StatTyp", "S"},        {"Name1", "Süd; Nord"},    {"Name2", "Filiale"},
                    {"Adr", "Weg 1"},        {"Land", "D"},             {"PLZ", "04109"},
                    {"Ort", "Leipzig"},      {"Tel", "0341"},           {"Datev", 1},
                    {"KdNrVon", 1000},       {"KdNrBis", 1999},         {"EmpfNrVon", -5},
                    {"Export", 1},           {"ExportPfad", "C:\\Repl\\Aus"}, {"PLZIndex", 12},
                    {"RasPasswort", "geheim"}, {"FtpComputername", "ftp.example"}, {"ReplId", 1},
                    {"SubModId", 3},         {"KdModId", 0}});
    const QString SubDB = Schreibe("subdb", "SELECT * FROM SubDB");
    // The semicolon in "Süd; Nord" becomes a comma, otherwise every later value would move one
    // place. Unset texts and numbers travel empty, but an unset yes/no column travels as False.
    EXPECT_EQ(SubDB, "SubDB;2;7;3;S;Süd, Nord;Filiale;Weg 1;D;04109;Leipzig;0341;;;;True;1000;1999;-5;;True;"
                     "C:\\Repl\\Aus;False;;12;;;geheim;;ftp.example;;;;1;3;0");
    EXPECT_EQ(SubDB.count(';'), 35);

    Zeile("TabDB", {{"TabName", "Vorgang"}, {"Zugriff", 3}, {"Route", "ab"}, {"FilterExport", 2},
                    {"FilterImport", 1}, {"Prozedur", 101}, {"NrKreis", 0}, {"ReplId", 1}, {"SubModId", 0},
                    {"CCRoute", "x"}});
    const QString TabDB = Schreibe("TabDB", "SELECT * FROM TabDB");
    // CCRoute is filled in the row and absent from the line, so it does not travel.
    EXPECT_EQ(TabDB, "TabDB;Vorgang;3;ab;2;1;101;False;1;0");

    Zeile("Setting", {{"MwSt", 19.0},         {"MSAnzahl", 3},       {"MSInterval", 14}, {"MS1DM", 2.5},
                      {"MSnDM", 0.75},        {"Datev", 1},          {"MwStKonto", "1776"},
                      {"Dm2Eu", 0.51129},     {"Eu2Dm", 1.95583},    {"PortoKosten", 12.5},
                      {"SubModId", 3},        {"KdModId", 4},        {"BenzinKosten", -1.5},
                      {"ReplId", 1},          {"S_Name", "bleibt"}});
    const QString Setting = Schreibe("SETTING", "SELECT * FROM Setting");
    // Decimals are written with a comma, 2.5 as 2,5, and the unset date travels as 30.12.1899.
    // S_Name stays at home.
    EXPECT_EQ(Setting, "Setting;19;3;14;2,5;0,75;True;30.12.1899;1776;0,51129;1,95583;12,5;3;4;-1,5;1");
}

TEST_P(ReplPartnerZeilenTest, SubDBReaderChangesOnlyTheOwnRowAndKeepsItsOrder)
{
    SubDBZeile(1, 0, "Zentrale", 0);
    SubDBZeile(5, 3, "Alt", 0);
    const QString Fuer3 = "SubDB;9;7;3;S;Neu;;;D;;;;;;;True;100;200;300;400;True;C:\\Aus;True;D:\\Ein;12;;;ras;;;;ftp;;1;3;2";
    int SubModId = -1;
    EXPECT_TRUE(Lies(Fuer3, SubModId));
    EXPECT_EQ(SubModId, 3);
    EXPECT_EQ(Scalar("SELECT Name1 FROM SubDB WHERE SubId = 3").toString(), "Neu");
    // The line carries SortId 9, yet the row keeps its own 5.
    EXPECT_EQ(Scalar("SELECT SortId FROM SubDB WHERE SubId = 3").toInt(), 5);
    // The line says ReplId 1, but a row taken over is stored with 0. With 1 it would count as
    // changed here and the next line would be kept back.
    EXPECT_EQ(Scalar("SELECT ReplId FROM SubDB WHERE SubId = 3").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT ImportPfad FROM SubDB WHERE SubId = 3").toString(), "D:\\Ein");
    EXPECT_EQ(Scalar("SELECT FtpPasswort FROM SubDB WHERE SubId = 3").toString(), "ftp");
    EXPECT_EQ(Scalar("SELECT KdModId FROM SubDB WHERE SubId = 3").toInt(), 2);

    // the line of another database's row: nothing, and nothing listed
    SubModId = -1;
    EXPECT_TRUE(Lies("SubDB;1;7;0;F;Anders", SubModId));
    EXPECT_EQ(Scalar("SELECT Name1 FROM SubDB WHERE SubId = 0").toString(), "Zentrale");
    // The reader left the -1 alone, so a line for another row does not report its SubModId either.
    EXPECT_EQ(SubModId, -1);
    EXPECT_TRUE(ReplFehlerListe().isEmpty());

    // a folder with ".." is refused with its message; the row stays
    EXPECT_FALSE(Lies("SubDB;9;7;3;S;Böse;;;D;;;;;;;True;0;0;0;0;True;C:\\Aus\\..\\..\\etc;False;;12", SubModId));
    EXPECT_EQ(Scalar("SELECT Name1 FROM SubDB WHERE SubId = 3").toString(), "Neu");
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("SUBDB: Der Ordner")) << DialogSeam::Shown()[0].text.toStdString();

    // changed here: kept and listed under SubId
    Exec("UPDATE SubDB SET ReplId = 1 WHERE SubId = 3");
    EXPECT_TRUE(Lies(Fuer3, SubModId));
    ASSERT_EQ(ReplFehlerListe().size(), 1);
    EXPECT_EQ(ReplFehlerListe()[0].SchluesselBez, "SubId");
    EXPECT_EQ(ReplFehlerListe()[0].SchluesselWert, "3");
    // The mark survives the refused line, so the local change still counts as one.
    EXPECT_EQ(Scalar("SELECT ReplId FROM SubDB WHERE SubId = 3").toInt(), 1);
}

// The readers' rules: which lines insert, change, keep back.
TEST_P(ReplPartnerZeilenTest, ReadersInsertChangeOrKeepAsATable)
{
    // Vorher is the statement that prepares the row, empty for none; Pruef is the query whose
    // single value must equal Erwartet.
    struct Fall {
        const char *Name, *Vorher, *Zeile, *Pruef;
        QVariant Erwartet;
        int Gelistet; // entries in the list afterwards
        const char *Bez;
    };
    // In "TabDB appends" the filter field holds x, which is no number and arrives as 0. In "TabDB
    // updates" the result ccab0 reads as CCRoute cc kept, Route ab taken from the line and ReplId
    // 0.
    const QList<Fall> Faelle = {
        {"SubDB never inserts", "", "SubDB;1;7;3;S;Neu", "SELECT COUNT(*) FROM SubDB", 0, 0, ""},
        {"Setting never inserts", "", "Setting;19", "SELECT COUNT(*) FROM Setting", 0, 0, ""},
        {"TabDB appends", "", "TabDB;Adressen;1;ab;x;1;0;True;1;4", "SELECT FilterExport FROM TabDB WHERE TabName = 'Adressen'", 0,
         0, ""},
        {"TabDB updates", "INSERT INTO TabDB (TabName, Route, ReplId, CCRoute) VALUES ('Firmen', 'a', 0, 'cc')",
         "TabDB;Firmen;1;ab;2;1;0;True;1;4", "SELECT CCRoute || Route || ReplId FROM TabDB", "ccab0", 0, ""},
        {"TabDB keeps a changed row", "INSERT INTO TabDB (TabName, Route, ReplId) VALUES ('Firmen', 'a', 1)",
         "TabDB;Firmen;1;ab", "SELECT Route FROM TabDB", "a", 1, "TabName"},
        {"TabDB refuses a table that cannot travel", "", "TabDB;Gibtsnicht;1;ab", "SELECT COUNT(*) FROM TabDB", 0, 1,
         "TabName"},
        {"Setting keeps its other columns", "INSERT INTO Setting (S_Name, MwSt, ReplId) VALUES ('Meine', 16, 0)",
         "Setting;19;;;;;;;;;;;3", "SELECT S_Name || '/' || SubModId FROM Setting", "Meine/3", 0, ""},
        {"Setting keeps a changed row", "INSERT INTO Setting (MwSt, ReplId) VALUES (16, 1)", "Setting;19",
         "SELECT MwSt FROM Setting", 16, 1, "S_Nr"},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        // The cases share one database, so rows and list entries of the case before must go first.
        Exec("DELETE FROM TabDB");
        Exec("DELETE FROM Setting");
        Exec("DELETE FROM SubDB");
        ClearReplFehler();
        if (*F.Vorher)
            Exec(F.Vorher);
        int SubModId = 0;
        EXPECT_TRUE(Lies(F.Zeile, SubModId));
        QString Pruef = F.Pruef;
        // MariaDB by default reads || as a logical OR, so the query is rebuilt with CONCAT.
        // Position 7 is just behind "SELECT ": "SELECT CCRoute || Route || ReplId FROM TabDB"
        // becomes "SELECT CONCAT(CCRoute, Route, ReplId) FROM TabDB".
        if (Backend() == TDbBackend::MariaDB && Pruef.contains("||"))
            Pruef = "SELECT CONCAT(" + Pruef.mid(7, Pruef.indexOf(" FROM") - 7).replace(" || ", ", ") + ")"
                    + Pruef.mid(Pruef.indexOf(" FROM"));
        // Compared as text, so that counts, numbers and joined strings fit one table whatever type
        // the database returns.
        EXPECT_EQ(Scalar(Pruef).toString(), F.Erwartet.toString());
        EXPECT_EQ(ReplFehlerListe().size(), F.Gelistet);
        if (F.Gelistet)
            EXPECT_EQ(ReplFehlerListe()[0].SchluesselBez, F.Bez);
    }
}

// TEST_P bodies run only once they are instantiated, so the tests above depend on this line.
INSTANTIATE_DB_TEST_SUITE(ReplPartnerZeilenTest);
