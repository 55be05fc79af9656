// Schema probes and patches, the script runner, versions and bookkeeping,
// the administrator connection, on SQLite and MariaDB.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/StartAbbruch.h"
#include "platform/dialogs/DialogSeam.h"

#include <QDate>
#include <gtest/gtest.h>

class SchemaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ErsteAnpassungFrage = true;
        ResetApplicationTerminated();
        FAltAnmeldung = AdminAnmeldung;
        AdminAnmeldung = [this](QString &, QString &, const QString &Modul) {
            Anmeldungen << Modul;
            return false;
        };
        // the administrator connection logs on as the test user
        Dm->DefaultUser = Dm->LoginUser = Db->Params().User;
        Dm->DefaultPassword = Dm->LoginPassword = Db->Params().Password;
        // the connection values that DBVerbindungsParameter hands to the administrator connection
        Db->SetzeProgrammVerbindung();
    }
    void TearDown() override
    {
        AdminAnmeldung = FAltAnmeldung;
        ResetApplicationTerminated();
        DbTest::TearDown();
    }
    int Zeilen(const QString &Tabelle) { return Scalar("SELECT COUNT(*) FROM " + Tabelle).toInt(); }
    QStringList Anmeldungen;
    TAdminAnmeldung FAltAnmeldung;
};

#include "data/DBVerbindung.h"
TEST_P(SchemaTest, ProbesUseTheCatalogueAndIgnoreCase)
{
    Exec("CREATE TABLE Station (StatNr INTEGER, StatName VARCHAR(40))");
    EXPECT_TRUE(Dm->TabelleExistiert("Station"));
    EXPECT_TRUE(Dm->TabelleExistiert("STATION"));
    EXPECT_TRUE(Dm->TabelleExistiert("dbo.Station"));
    EXPECT_FALSE(Dm->TabelleExistiert("Vorgang"));
    EXPECT_FALSE(Dm->TabelleExistiert("Station; DROP TABLE Station"));
    EXPECT_TRUE(Dm->SpalteExistiert("Station", "StatName"));
    EXPECT_TRUE(Dm->SpalteExistiert("station", "STATNAME"));
    EXPECT_FALSE(Dm->SpalteExistiert("Station", "Linie"));
    EXPECT_FALSE(Dm->SpalteExistiert("Vorgang", "StatName"));
}

TEST_P(SchemaTest, SpalteAnlegenAsksOnceThenAddsNullableColumns)
{
    Exec("CREATE TABLE Station (StatNr INTEGER)");
    Exec("INSERT INTO Station (StatNr) VALUES (1)");
    EXPECT_TRUE(Dm->SpalteAnlegen("Station", "eMail", true, "CHAR(50)"));
    EXPECT_TRUE(Dm->SpalteAnlegen("Station", "Gewicht", true, "DECIMAL(10,2)"));
    EXPECT_TRUE(Dm->SpalteExistiert("Station", "eMail"));
    EXPECT_TRUE(Dm->SpalteExistiert("Station", "Gewicht"));
    ASSERT_EQ(DialogSeam::Shown().size(), 1) << DialogSeam::Shown().last().text.toStdString();
    EXPECT_TRUE(DialogSeam::Shown().at(0).text.startsWith("Die Datenbank muss angepasst werden !"));
    EXPECT_FALSE(Dm->SpalteAnlegen("Station", "x y", true, "INT")); // not an identifier
}

TEST_P(SchemaTest, RefusedPatchQuestionTerminatesBeforeAnyChange)
{
    Exec("CREATE TABLE Station (StatNr INTEGER)");
    DialogSeam::AnswerWith({mrCancel, mrOk});
    EXPECT_FALSE(Dm->SpalteAnlegen("Station", "eMail", true, "CHAR(50)"));
    EXPECT_TRUE(ApplicationTerminated());
    EXPECT_FALSE(Dm->SpalteExistiert("Station", "eMail"));
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_TRUE(DialogSeam::Shown().at(1).text.startsWith("Die Aktualisierung wird nicht durchgeführt."));
}

TEST_P(SchemaTest, ExecSqlScriptRunsBatchByBatchAndStopsAtAFailure)
{
    EXPECT_TRUE(Dm->ExecSqlScript({"CREATE TABLE A1 (x INT)", "GO", "/* Kommentar */ GRANT SELECT ON A1 TO QOVUser", "GO",
                                   "/* vorne */ CREATE TABLE A2 (x INT)", "go"}));
    EXPECT_TRUE(Dm->TabelleExistiert("A1"));
    EXPECT_TRUE(Dm->TabelleExistiert("A2"));

    EXPECT_FALSE(Dm->ExecSqlScript({"CREATE TABLE A1 (x INT)", "GO", "CREATE TABLE A3 (x INT)", "GO"}));
    EXPECT_FALSE(Dm->TabelleExistiert("A3"));
    EXPECT_FALSE(Dm->ExecSqlScript({}));
    // a last batch without GO runs too
    EXPECT_TRUE(Dm->ExecSqlScript({"CREATE TABLE A4", "(x INT)"}));
    EXPECT_TRUE(Dm->TabelleExistiert("A4"));
}

TEST_P(SchemaTest, ExecSqlScriptDropsCommentsWithoutSwallowingTheNextLine)
{
    // a "--" comment ends with its line: the condition below it still holds
    EXPECT_TRUE(Dm->ExecSqlScript({"CREATE TABLE K1 (x INT, t VARCHAR(20))", "GO",
                                   "INSERT INTO K1 (x, t) VALUES (1, 'a--b'); INSERT INTO K1 (x, t) VALUES (2, '/*c*/')", "GO",
                                   "UPDATE K1 SET t = 'neu' -- nur die erste; sonst keine", "WHERE x = 1", "GO",
                                   // a block comment over several lines
                                   "/* Kopf des Scripts,", "   noch der Kopf; it's */", "INSERT INTO K1 (x) VALUES (3)", "GO"}));
    EXPECT_EQ(Zeilen("K1"), 3);
    EXPECT_EQ(Scalar("SELECT t FROM K1 WHERE x = 1").toString(), "neu");
    EXPECT_EQ(Scalar("SELECT t FROM K1 WHERE x = 2").toString(), "/*c*/");
}

TEST_P(SchemaTest, TabelleAnlegenRunsTheTSqlScriptOnlyWhenMissing)
{
    const QString Script = "CREATE TABLE dbo.RDatPos ( ReNr INT NOT NULL ,PosNr INT NOT NULL ,AuftrNr CHAR(20) NOT NULL ,"
                           "BenzinKosten FLOAT NULL , CONSTRAINT [PK_RDatPos] PRIMARY KEY CLUSTERED   (ReNr ASC, PosNr ASC)) \r\n"
                           "GO\r\nGRANT  SELECT , INSERT, DELETE, UPDATE ON RDatPos TO QOVUser \r\nGO\r\n"
                           " CREATE  INDEX ReNr_Pos_Idx ON RDatPos  (ReNr, AuftrNr) \r\nGO\r\n";
    EXPECT_TRUE(Dm->TabelleAnlegen("RDatPos", Script));
    EXPECT_TRUE(Dm->SpalteExistiert("RDatPos", "BenzinKosten"));
    Exec("INSERT INTO RDatPos (ReNr, PosNr, AuftrNr) VALUES (1, 1, \"A\")");
    EXPECT_TRUE(Dm->TabelleAnlegen("RDatPos", Script)); // exists: nothing runs
    EXPECT_EQ(Zeilen("RDatPos"), 1);
}

TEST_P(SchemaTest, PruefeVersionComparesNumbersAndKeepsNewerVersions)
{
    Exec("CREATE TABLE Versionen (ProgName VARCHAR(255) NOT NULL PRIMARY KEY, VersionsNr VARCHAR(255))");
    const QVariantMap p{{"P", ProgrammDateiName()}};
    EXPECT_TRUE(Dm->PruefeVersion("8.0.18"));
    EXPECT_EQ(Scalar("SELECT VersionsNr FROM Versionen WHERE ProgName = :P", p).toString(), "8.0.18");

    Exec("UPDATE Versionen SET VersionsNr = \"8.0.9\"");
    EXPECT_TRUE(Dm->PruefeVersion("8.0.18"));
    EXPECT_EQ(Scalar("SELECT VersionsNr FROM Versionen WHERE ProgName = :P", p).toString(), "8.0.18");

    for (const char *Neuer : {"8.0.19", "8.0.118"}) {
        Exec("UPDATE Versionen SET VersionsNr = :V", {{"V", Neuer}});
        DialogSeam::ClearShown();
        EXPECT_FALSE(Dm->PruefeVersion("8.0.18")) << Neuer;
        EXPECT_EQ(Scalar("SELECT VersionsNr FROM Versionen WHERE ProgName = :P", p).toString(), Neuer);
        ASSERT_EQ(DialogSeam::Shown().size(), 1);
        EXPECT_TRUE(DialogSeam::Shown().at(0).text.contains(QString("benötigt wird aber die Version ") + Neuer + " !"));
    }
}

TEST_P(SchemaTest, ScriptNumbersAreRecordedOnce)
{
    Exec("CREATE TABLE Scripte (ScriptNr INTEGER NOT NULL, Datum DATETIME)");
    Exec("CREATE TABLE Setting (S_Nr INTEGER)");
    AktScriptNr = 0;
    Dm->SetScriptNr(85);
    Dm->SetScriptNr(85);
    Dm->SetScriptNr(0);
    EXPECT_EQ(Zeilen("Scripte"), 1);
    EXPECT_EQ(AktScriptNr, 85);
    Dm->SetScriptNr(107); // adds Setting.PDFMailBody and records 108 too
    EXPECT_TRUE(Dm->SpalteExistiert("Setting", "PDFMailBody"));
    EXPECT_EQ(Zeilen("Scripte"), 3);
    EXPECT_EQ(AktScriptNr, 108);
    Dm->LadeScriptNr();
    EXPECT_EQ(AktScriptNr, 108);

    AktScriptNr = 85;
    EXPECT_TRUE(Dm->UpdateSchonEingespielt("085 #VersandS LiefAnw.SQL", QDateTime::currentDateTime()));
    AktScriptNr = 84;
    EXPECT_FALSE(Dm->UpdateSchonEingespielt("085 #VersandS LiefAnw.SQL", QDateTime::currentDateTime()));
}

TEST_P(SchemaTest, UpdateBookkeepingOfFilesAndNews)
{
    Dm->CreateUpdateTabellen(); // Updates and Scripte with script 73
    EXPECT_EQ(AktScriptNr, 73);
    const QDateTime t(QDate(2015, 2, 26), QTime(10, 0));
    EXPECT_FALSE(Dm->UpdateSchonEingespielt("Preise.zip", t));
    Dm->SetUpdateDatum("Preise.zip", t);
    EXPECT_TRUE(Dm->UpdateSchonEingespielt("Preise.zip", t));
    EXPECT_FALSE(Dm->UpdateSchonEingespielt("Preise.zip", t.addDays(1)));
    Dm->SetUpdateDatum("Preise.zip", t.addDays(1));
    EXPECT_EQ(Zeilen("Updates"), 1);

    const QDateTime heute = QDateTime::currentDateTime();
    EXPECT_FALSE(Dm->UpdateSchonEingespielt("News_005.RTF", heute));
    Dm->SetUpdateDatum("News_005.RTF", heute);
    Dm->SetUpdateDatum("News_004.RTF", heute); // only the newest is kept... as the last one written
    Dm->SetUpdateDatum("News_006.RTF", heute);
    EXPECT_TRUE(Dm->UpdateSchonEingespielt("News_006.RTF", heute));
    EXPECT_FALSE(Dm->UpdateSchonEingespielt("News_007.RTF", heute));
    EXPECT_TRUE(Dm->UpdateSchonEingespielt("News_007.RTF", heute.addDays(-21))); // older than 20 days
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Updates WHERE Dateiname LIKE \"News%\"").toInt(), 1);
}

TEST_P(SchemaTest, SystemScriptFallsBackFromTheNetworkUserSilentlyOnce)
{
    SQLUsername = "QOVUser";
    Dm->NetzUserModus = true;
    Dm->LoginUser = "QOVUser";
    Dm->LoginPassword = "falsch";
    EXPECT_TRUE(Dm->ExecSystemScript("CREATE TABLE S1 (x INT)", true));
    EXPECT_TRUE(Dm->TabelleExistiert("S1"));
    EXPECT_TRUE(Anmeldungen.isEmpty());
    if (Backend() == TDbBackend::MariaDB) {
        EXPECT_EQ(Dm->LoginUser, Db->Params().User); // the login that worked is kept
    }
}

TEST_P(SchemaTest, SystemScriptPromptsAndReportsEachFailure)
{
    Dm->NetzUserModus = false;
    // a statement that fails for another reason than rights: reported, then the prompt; cancelled
    EXPECT_FALSE(Dm->ExecSystemScript("CREATE TABLE", false));
    EXPECT_EQ(Anmeldungen, QStringList{"SQL-Admin"});
    int Gemeldet = 0;
    for (const auto &r : DialogSeam::Shown())
        Gemeldet += r.text.startsWith("Problem beim Ausführen des System-Scripts:");
    EXPECT_EQ(Gemeldet, 1);

    // confirmed prompts: four attempts, each reported
    DialogSeam::ClearShown();
    AdminAnmeldung = [this](QString &B, QString &P, const QString &) {
        B = Db->Params().User;
        P = Db->Params().Password;
        return true;
    };
    EXPECT_FALSE(Dm->ExecSystemScript("CREATE TABLE", false));
    Gemeldet = 0;
    for (const auto &r : DialogSeam::Shown())
        Gemeldet += r.text.startsWith("Problem beim Ausführen des System-Scripts:");
    EXPECT_EQ(Gemeldet, 4);

    // no prompt handed over by the shell: counts as cancelled after the first report
    DialogSeam::ClearShown();
    AdminAnmeldung = nullptr;
    EXPECT_FALSE(Dm->ExecSystemScript("CREATE TABLE", false));
    EXPECT_EQ(DialogSeam::Shown().size(), 1);
}

TEST_P(SchemaTest, FtpAccessTakesTheLowestProcedure)
{
    Exec("CREATE TABLE RasDB (Richtung INTEGER, Prozedur INTEGER, FtpBenutzername VARCHAR(50), FtpPasswort VARCHAR(50))");
    Exec("INSERT INTO RasDB VALUES (1, 2, \"zwei\", \"p2\")");
    Exec("INSERT INTO RasDB VALUES (1, 1, \"eins\", \" p1 \")");
    QString b = "x", p = "y";
    EXPECT_TRUE(Dm->GetFtpZugang(b, p, 1));
    EXPECT_EQ(b, "eins");
    EXPECT_EQ(p, " p1 "); // a password is taken as stored
    EXPECT_TRUE(Dm->GetFtpZugang(b, p, 2));
    EXPECT_TRUE(b.isEmpty() && p.isEmpty());
    Exec("DROP TABLE RasDB");
    EXPECT_FALSE(Dm->GetFtpZugang(b, p, 1));
}

TEST_P(SchemaTest, PatchSequenceBringsAnOldDatabaseUpToDate)
{
    Exec("CREATE TABLE Station (StatNr INTEGER, Linie INTEGER)");
    Exec("CREATE TABLE Vorgang (AuftrNr VARCHAR(20), Status INTEGER)");
    Exec("CREATE TABLE VersandS (Nr INTEGER)");
    Exec("CREATE TABLE PaketInfo (AuftrNr VARCHAR(20))");
    Exec("CREATE TABLE Firmen (FaNr INTEGER)");
    Exec("CREATE TABLE RDat (ReNr INTEGER)");
    Exec("CREATE TABLE Scripte (ScriptNr INTEGER NOT NULL, Datum DATETIME)");
    Exec("CREATE TABLE VorgDiff (AuftrNr VARCHAR(20))");
    VersionsZusatz.clear();
    Dm->PruefeSchema();
    for (const auto &[t, s] : std::initializer_list<std::pair<const char *, const char *>>{
             {"Vorgang", "KepFeld"}, {"Vorgang", "Fixed"}, {"Station", "DepotStatus"}, {"Station", "eMail"},
             {"PaketInfo", "Gewicht"}, {"VersandS", "LiefAnweisung"}, {"Firmen", "RgZusatz"}, {"RDat", "RgZusatz"}})
        EXPECT_TRUE(Dm->SpalteExistiert(t, s)) << t << "." << s;
    EXPECT_TRUE(HatSpalteStationLinie);
    EXPECT_TRUE(Dm->NetzUserModus);
    EXPECT_TRUE(HatSpalteVorgangKepFeld && HatSpalteVorgangStatus && HatSpalteVorgangFixed && HatTabelleVorgDiff);
    EXPECT_FALSE(HatSpalteStationEMail); // it was added, not there before
    EXPECT_FALSE(HatTabellePaketUPS || HatSpaltePreiseTZ12 || HatSpalteVersicherungsKosten);
    EXPECT_EQ(VersionsZusatz, ".1=1..1=2."); // no Produkte.Optionen, no PLZStat.AbholZeitMin1
    EXPECT_EQ(Zeilen("Scripte"), 3); // 80, 85, 109
    // a current database passes without a question
    DialogSeam::ClearShown();
    Dm->PruefeSchema();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(Zeilen("Scripte"), 3);
}

TEST_P(SchemaTest, RefusedPatchQuestionStopsTheWholeSequence)
{
    // a fuel-surcharge station whose database lacks the first patched column
    Exec("CREATE TABLE Station (StatNr INTEGER, Linie INTEGER)");
    Exec("CREATE TABLE Vorgang (AuftrNr VARCHAR(20))");
    Exec("CREATE TABLE Scripte (ScriptNr INTEGER NOT NULL, Datum DATETIME)");
    const int AlteStatNr = EigeneStatNr;
    const bool AlteOption = OptBenzinInPosition;
    EigeneStatNr = 18;
    OptBenzinInPosition = true;
    DialogSeam::AnswerWith({mrCancel, mrOk});
    Dm->PruefeSchema();
    EigeneStatNr = AlteStatNr;
    OptBenzinInPosition = AlteOption;
    EXPECT_TRUE(ApplicationTerminated());
    EXPECT_EQ(DialogSeam::Shown().size(), 2); // the question and the notice, once
    EXPECT_FALSE(Dm->SpalteExistiert("Vorgang", "KepFeld"));
    EXPECT_EQ(Zeilen("Scripte"), 0);
    EXPECT_FALSE(Dm->TabelleExistiert("RDatPos"));
}

// A station database of before the search indexes gets them at its next
// start, after the question of the first patch; the patch is recorded once
// and a later start neither asks nor changes anything.
TEST_P(SchemaTest, SearchIndexesAreAddedOnceToAnOlderDatabase)
{
    for (const QString &s : SchemaStatements({"Vorgang", "AbholAdr", "ScanDat", "PLZStat", "Liefern", "Updates"})) {
        bool Such = false;
        for (const TIndexDef &I : SuchIndizes())
            Such = Such || s.contains(" " + I.Name + " ");
        if (!Such)
            Exec(s);
    }
    for (const TIndexDef &I : SuchIndizes())
        ASSERT_FALSE(Dm->IndexExistiert(I.Tabelle, I.Name)) << I.Name.toStdString();
    Dm->PatchSuchIndizes();
    for (const TIndexDef &I : SuchIndizes())
        EXPECT_TRUE(Dm->IndexExistiert(I.Tabelle, I.Name)) << I.Name.toStdString();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown().at(0).text.startsWith("Die Datenbank muss angepasst werden !"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Updates WHERE Dateiname = :N", {{"N", SuchIndizesPatch}}).toInt(), 1);
    const int Indizes = Scalar(Backend() == TDbBackend::SQLite
                                   ? "SELECT COUNT(*) FROM sqlite_master WHERE type = \"index\""
                                   : "SELECT COUNT(DISTINCT TABLE_NAME, INDEX_NAME) FROM information_schema.STATISTICS "
                                     "WHERE TABLE_SCHEMA = DATABASE()")
                            .toInt();

    ErsteAnpassungFrage = true; // the next start
    DialogSeam::ClearShown();
    Dm->PatchSuchIndizes();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(Zeilen("Updates"), 1);
    EXPECT_EQ(Scalar(Backend() == TDbBackend::SQLite
                         ? "SELECT COUNT(*) FROM sqlite_master WHERE type = \"index\""
                         : "SELECT COUNT(DISTINCT TABLE_NAME, INDEX_NAME) FROM information_schema.STATISTICS "
                           "WHERE TABLE_SCHEMA = DATABASE()")
                  .toInt(),
              Indizes);
}

// The patch asks nothing and records nothing where it cannot finish: a table
// without the columns, a database without the table Updates.
TEST_P(SchemaTest, SearchIndexPatchLeavesIncompleteDatabasesAlone)
{
    Exec("CREATE TABLE Vorgang (AuftrNr VARCHAR(20) NOT NULL, FaNr INTEGER)");
    Dm->PatchSuchIndizes();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_FALSE(Dm->IndexExistiert("Vorgang", "Vorgang_FaNr_AuftrDat"));
    // a refused question ends the start before any index
    for (const QString &s : SchemaStatements({"ScanDat", "Updates"}))
        if (!s.contains("ScanDat_ScanDatum"))
            Exec(s);
    DialogSeam::AnswerWith({mrCancel, mrOk});
    Dm->PatchSuchIndizes();
    EXPECT_TRUE(ApplicationTerminated());
    EXPECT_FALSE(Dm->IndexExistiert("ScanDat", "ScanDat_ScanDatum"));
    EXPECT_EQ(Zeilen("Updates"), 0);
}

INSTANTIATE_DB_TEST_SUITE(SchemaTest);
