/*
 * Pins down how SQL written in SQL Server style, with double-quoted literals, is turned into what
 * SQLite, MariaDB and SQL Server accept, and checks small rules for text, order numbers, stations
 * and hour entry. The SQL cases compare the resulting text, so even a changed blank fails them.
 * Two pieces of state outlive a test and must be put back: the global KundenModulAktiv and the
 * DialogSeam script, which answers dialogs while the seam records what was shown.
 */
#include "TestHilfen.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <gtest/gtest.h>

TEST(AdaptSql, LiteralsAndBooleansOnEveryBackend)
{
    for (TDbBackend b : {TDbBackend::SQLite, TDbBackend::MariaDB, TDbBackend::MSSQL}) {
        SCOPED_TRACE(int(b));
        EXPECT_EQ(AdaptSql("SELECT * FROM Vorgang WHERE Storno = FALSE AND Name = \"X\"", b),
                  "SELECT * FROM Vorgang WHERE Storno = 0 AND Name = 'X'");
        EXPECT_EQ(AdaptSql("UPDATE T SET A = true, B = False", b), "UPDATE T SET A = 1, B = 0");
        // Keywords only: literals, comments, longer identifiers and parameters stay.
        EXPECT_EQ(AdaptSql("SELECT IsTrue, FALSE_X FROM T WHERE N = \"TRUE or FALSE\" AND M = 'true' -- TRUE", b),
                  "SELECT IsTrue, FALSE_X FROM T WHERE N = 'TRUE or FALSE' AND M = 'true' -- TRUE");
        EXPECT_EQ(AdaptSql("SELECT * FROM T WHERE A = :TRUE", b), "SELECT * FROM T WHERE A = :TRUE");
        // An apostrophe inside a double-quoted literal is doubled, not left to end it.
        EXPECT_EQ(AdaptSql("WHERE N = \"'\" OR N = \"\"", b), "WHERE N = '''' OR N = ''");
    }
}

TEST(AdaptSql, SqlServerKeepsItsDialect)
{
    const QString s = "SELECT TOP 5 RIGHT(\"000\" + RTRIM(CONVERT(CHAR(3), Nr)), 3) + Char(34) FROM T";
    EXPECT_EQ(AdaptSql(s, TDbBackend::MSSQL),
              "SELECT TOP 5 RIGHT('000' + RTRIM(CONVERT(CHAR(3), Nr)), 3) + Char(34) FROM T");
}

TEST(AdaptSql, TextJoinsTopAndFunctions)
{
    // A + becomes || only where text is joined: RTRIM on both sides counts as text, while
    // COALESCE(MAX(ID), 0) + 1 stays an addition. TOP n moves to the end of its own SELECT as
    // LIMIT n. MariaDB refuses LIMIT directly inside an IN subquery, hence the derived table TopN.
    // Its CHAR() yields a binary string unless USING names a character set, and || joins text
    // there only while sql_mode contains PIPES_AS_CONCAT. SQLite's strftime returns text, so the
    // hour is cast to INTEGER.
    const struct { const char *in, *sqlite, *maria; } cases[] = {
        {"SELECT \"ab\" + Char(34) + \"c\"", "SELECT 'ab' || CHAR(34) || 'c'",
         "SELECT 'ab' || CHAR(34 USING utf8mb4) || 'c'"},
        {"SELECT TOP 3 Nr FROM T ORDER BY Nr DESC", "SELECT Nr FROM T ORDER BY Nr DESC LIMIT 3",
         "SELECT Nr FROM T ORDER BY Nr DESC LIMIT 3"},
        {"SELECT * FROM T WHERE Nr IN (SELECT TOP 1 Nr FROM U ORDER BY Nr) AND A = 1",
         "SELECT * FROM T WHERE Nr IN (SELECT Nr FROM U ORDER BY Nr LIMIT 1) AND A = 1",
         "SELECT * FROM T WHERE Nr IN (SELECT * FROM (SELECT Nr FROM U ORDER BY Nr LIMIT 1) AS TopN) AND A = 1"},
        {"SELECT COALESCE(MAX(ID), 0) + 1 FROM T", "SELECT COALESCE(MAX(ID), 0) + 1 FROM T",
         "SELECT COALESCE(MAX(ID), 0) + 1 FROM T"},
        {"SELECT \"Script-Nr \" + CONVERT(VARCHAR(10), ScriptNr) AS Eintrag FROM Scripte",
         "SELECT 'Script-Nr ' || CAST(ScriptNr AS TEXT) AS Eintrag FROM Scripte",
         "SELECT 'Script-Nr ' || CAST(ScriptNr AS CHAR(10)) AS Eintrag FROM Scripte"},
        {"SELECT RTRIM(A) + RTRIM(B) FROM T", "SELECT RTRIM(A) || RTRIM(B) FROM T",
         "SELECT RTRIM(A) || RTRIM(B) FROM T"},
        {"SELECT GETDATE(), ISNULL(A, 0), DATEPART(HOUR, ZeitVon)",
         "SELECT datetime('now', 'localtime'), COALESCE(A, 0), CAST(strftime('%H', ZeitVon) AS INTEGER)",
         "SELECT NOW(), COALESCE(A, 0), HOUR(ZeitVon)"},
        {"SELECT Nr FROM T WHERE A = \"TOP 5\";", "SELECT Nr FROM T WHERE A = 'TOP 5';",
         "SELECT Nr FROM T WHERE A = 'TOP 5';"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AdaptSql(c.in, TDbBackend::SQLite), QString(c.sqlite)) << c.in;
        EXPECT_EQ(AdaptSql(c.in, TDbBackend::MariaDB), QString(c.maria)) << c.in;
        // Adapting twice changes nothing more.
        EXPECT_EQ(AdaptSql(c.sqlite, TDbBackend::SQLite), QString(c.sqlite)) << c.in;
        // The pass must recognise its own output: CHAR(34 USING utf8mb4) gets no second USING, and
        // the TopN subquery is not wrapped again.
        EXPECT_EQ(AdaptSql(c.maria, TDbBackend::MariaDB), QString(c.maria)) << c.in;
    }
}

// Names in brackets or backticks are names, never keywords; a TOP belongs to its
// own statement; a literal that never closes is refused, not closed silently.
TEST(AdaptSql, QuotedNamesStatementsAndOpenLiterals)
{
    for (TDbBackend b : {TDbBackend::SQLite, TDbBackend::MariaDB, TDbBackend::MSSQL}) {
        SCOPED_TRACE(int(b));
        EXPECT_EQ(AdaptSql("SELECT [TRUE], `FALSE`, [Ist TRUE] FROM T WHERE A = TRUE", b),
                  "SELECT [TRUE], `FALSE`, [Ist TRUE] FROM T WHERE A = 1");
        EXPECT_EQ(AdaptSql("SELECT `a``TRUE` FROM T", b), "SELECT `a``TRUE` FROM T");
        for (const char *Offen : {"SELECT * FROM T WHERE A = \"offen", "SELECT 'x", "SELECT [Name FROM T",
                                  "SELECT 1 /* Kommentar"})
            EXPECT_THROW(AdaptSql(QString::fromUtf8(Offen), b), EDatabaseError) << Offen;
    }
    // LIMIT 2 lands before the semicolon; at the end of the whole text it would cut down the
    // second SELECT instead.
    EXPECT_EQ(AdaptSql("SELECT TOP 2 Nr FROM T; SELECT Nr FROM U", TDbBackend::SQLite),
              "SELECT Nr FROM T LIMIT 2; SELECT Nr FROM U");
    EXPECT_EQ(AdaptSql("SELECT Nr FROM T; SELECT TOP 1 Nr FROM U;", TDbBackend::MariaDB),
              "SELECT Nr FROM T; SELECT Nr FROM U LIMIT 1;");
}

TEST(ErsetzeText, IgnoresCaseAndKeepsPositions)
{
    EXPECT_EQ(ErsetzeText("a true b", "TRUE", "1"), "a 1 b");
    // Upper-casing ß gives SS, so TRUE starts at 8 in an upper-cased copy but at 7 in the
    // original; a position taken from such a copy would replace the wrong characters.
    EXPECT_EQ(ErsetzeText("Straße true", "TRUE", "1"), "Straße 1");
    EXPECT_EQ(ErsetzeText("", "TRUE", "1"), "");
    // The inserted text comes out in upper case, and the A it brings in is not replaced again.
    EXPECT_EQ(ErsetzeText("aa", "a", "ab"), "ABAB"); // no endless loop
    EXPECT_EQ(ErsetzeZeichen("\"x\"", '"', '\''), "'x'");
    EXPECT_EQ(ErsetzeZeichen("", '"', '\''), "");
}

TEST(AuftrNr, Checks)
{
    EXPECT_TRUE(IstAuftrNr("001312345678"));
    EXPECT_FALSE(IstAuftrNr("R01312345678"));
    EXPECT_TRUE(IstAuftrNrOderRetoure("R01312345678"));
    EXPECT_FALSE(IstAuftrNrOderRetoure("X01312345678"));
    EXPECT_FALSE(IstAuftrNr("00131234567"));
    EXPECT_FALSE(IstAuftrNr("0013123456789"));
    EXPECT_FALSE(IstZiffernString(""));
    EXPECT_FALSE(IstZiffernString("12 3"));
    // The leading 0013 gives station 13. A number that is too short or begins with R gives -1, so
    // a return number has to go through RetoureToAuftrNr first.
    EXPECT_EQ(GetStationAusAuftrNr("001312345678"), 13);
    EXPECT_EQ(GetStationAusAuftrNr("00131234567"), -1);
    EXPECT_EQ(GetStationAusAuftrNr("R01312345678"), -1);
    EXPECT_EQ(RetoureToAuftrNr("R01312345678"), "001312345678");
    EXPECT_EQ(RetoureToAuftrNr("001312345678"), "001312345678");
    EXPECT_TRUE(IstRetourenNr("R1"));
    EXPECT_FALSE(IstRetourenNr("r1"));
}

TEST(AuftrNr, Pruefziffer4000)
{
    // The last two characters are the digit sum of the first twelve in hexadecimal:
    // 4+0+0+0+1+2+3+4+5+6+7+8 = 40, which is 28. So 30 does not match, and 13 characters are too
    // few.
    EXPECT_TRUE(CheckAuftrNrPruefziffer("40001234567828"));
    EXPECT_FALSE(CheckAuftrNrPruefziffer("40001234567830"));
    EXPECT_FALSE(CheckAuftrNrPruefziffer("4000123456782"));
    EXPECT_FALSE(CheckAuftrNrPruefziffer("50001234567828"));
    EXPECT_TRUE(CheckAuftrNrPruefziffer("40000000000004")); // sum 4 -> "04"
    EXPECT_TRUE(CheckAuftrNrPruefziffer("4000A2345678FF")); // non-digit: sum -1 -> "FF"
    EXPECT_FALSE(IstAuftrNr4000(""));
}

TEST(Station, Checks)
{
    EXPECT_FALSE(IstEchteStation(-1));
    EXPECT_FALSE(IstEchteStation(99));
    EXPECT_FALSE(IstEchteStation(999));
    EXPECT_TRUE(IstEchteStation(0));
    EXPECT_TRUE(IstEchteStation(13));
    EXPECT_TRUE(IstStation805(805));
    EXPECT_FALSE(IstStation805(806));
    // The global is saved and put back for later tests. EXPECT does not leave the test on a
    // failure, so the last line is reached either way.
    const bool was = KundenModulAktiv;
    KundenModulAktiv = false;
    EXPECT_TRUE(IstStation403OderTest(403));
    EXPECT_FALSE(IstStation403OderTest(13));
    KundenModulAktiv = true;
    EXPECT_TRUE(IstStation403OderTest(13));
    KundenModulAktiv = was;
}

TEST(Station, FremdAuftrag)
{
    // With 99013 the values 0 and 2 count as foreign and 4 does not. For 2 the second number
    // decides, since 98999 is out; with 1 even 12345 is foreign.
    EXPECT_FALSE(IstFremdAuftrag(4, 99013));
    EXPECT_TRUE(IstFremdAuftrag(2, 99013));
    EXPECT_TRUE(IstFremdAuftrag(0, 99013));
    EXPECT_TRUE(IstFremdAuftrag(1, 12345));
    EXPECT_FALSE(IstFremdAuftrag(2, 98999));
}

// The box is a real widget, so a QApplication must exist before this fixture is built. Clearing
// the script in TearDown keeps the answer Yes from reaching later tests.
class CheckStandardZeitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Box.setEditable(true);
        Box.addItems({"8", "10", "12"});
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrYes});
    }
    void TearDown() override { DialogSeam::SetScript(nullptr); }
    QComboBox Box;
};

TEST_F(CheckStandardZeitTest, StandardHourIsKept)
{
    // setEditText changes the text but not the current index, so index 1 at the end shows that the
    // check itself selected the entry.
    Box.setEditText("10");
    EXPECT_TRUE(CheckStandardZeit(&Box, "8", false));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(Box.currentIndex(), 1);
}

TEST_F(CheckStandardZeitTest, NotWholeHourShowsMessageAndRestores)
{
    for (const char *typed : {"25", "abc"}) {
        DialogSeam::ClearShown();
        Box.setEditText(typed);
        EXPECT_FALSE(CheckStandardZeit(&Box, "8", false)) << typed;
        ASSERT_EQ(DialogSeam::Shown().size(), 1);
        EXPECT_EQ(DialogSeam::Shown()[0].text, "Sie dürfen nur ganze Stunden eingeben !");
        EXPECT_EQ(DialogSeam::Shown()[0].dlgType, int(mtInformation));
        EXPECT_EQ(Box.currentText(), "8");
    }
}

TEST_F(CheckStandardZeitTest, OtherHourAsks)
{
    // 9 is a valid hour outside the list 8, 10, 12, so the user decides: Yes from SetUp keeps it,
    // No returns false and restores 8.
    Box.setEditText("9");
    EXPECT_TRUE(CheckStandardZeit(&Box, "8", false));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              "Der eingegebene Termin von 9h gehört nicht zu den Standardzeiten.\nMöchten Sie den Termin trotzdem übernehmen ?");
    DialogSeam::AnswerWith({mrNo});
    Box.setEditText("9");
    EXPECT_FALSE(CheckStandardZeit(&Box, "8", false));
    EXPECT_EQ(Box.currentText(), "8");
}

TEST_F(CheckStandardZeitTest, EmptyListAcceptsAnything)
{
    Box.clear();
    Box.setEditText("xyz");
    EXPECT_TRUE(CheckStandardZeit(&Box, "", false));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}
