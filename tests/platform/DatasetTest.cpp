/*
 * Runs the data layer against a real database, once per backend that the suite is instantiated
 * for, with SQLite handled apart from the server backend where the two differ. SetUp gives each
 * test the table Kunde; the tests then write through one path, such as DM->ExecSQL, a TQuery, a
 * TTable or a positional statement, and read back through another, often Scalar, so that a
 * dataset's own memory can't hide a failed write. DM is shared state: ExecSQL without a query of
 * its own puts its result in DM->TmpQuery, where the next such call replaces it. Later tests cover
 * kept statements, paging, change marks and locks, and for these the order of opens, writes and
 * closes is what is being tested.
 */
#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/SqlAdapt.h"
#include "data/SqlTools.h"
#include "platform/db/PositionalWrite.h"
#include "platform/dialogs/DialogSeam.h"

#include <QSqlError>
#include <QSqlQuery>

#include <thread>

// Nr is the only column that must have a value, so tests can insert rows with just a key and leave
// the rest NULL. Tests that need further tables create them themselves.
class DataLayer : public DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the CREATE TABLE below already needs the database that
        // the test runs on.
        DbTest::SetUp();
        Exec("CREATE TABLE Kunde (Nr INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(200), Betrag DOUBLE PRECISION,"
             " Datum DATETIME, Aktiv BOOLEAN, Notiz VARCHAR(50))");
    }
};

// Texts that must come back unchanged, whichever way they are written.
static const QStringList TrickyTexts = {
    "Er sagte \"Hallo\"", "50% Rabatt", "O'Brien", "C:\\Temp\\neu", "Müller & Söhne", "a*b?c", "TRUE", "false",
    "Straße true FALSE", "''", "'", "\"", "%", "\\", "Ä", "x\\'y", "--kein Kommentar", ":Param", "",
};

// Writes each text as a bound value under the numbers 1 to 19, then reads them ordered by Nr, so
// the rows come back in list order and can be compared one to one.
TEST_P(DataLayer, TextsRoundTripThroughBoundValues)
{
    int nr = 0;
    for (const QString &t : TrickyTexts)
        ASSERT_TRUE(DM->ExecSQL("INSERT INTO Kunde (Nr, Name) VALUES (:Nr, :Name)", "", nullptr, false,
                                {{"Nr", ++nr}, {"Name", t}}));
    // The last argument, true, asks for a result set to be opened; the inserts above pass false
    // because they return no rows.
    ASSERT_TRUE(DM->ExecSQL("SELECT Nr, Name FROM Kunde ORDER BY Nr", "", nullptr, true));
    for (const QString &t : TrickyTexts) {
        // Checked before each read so that a missing row ends the test here; the Eof check after
        // the loop catches the opposite case, a row too many.
        ASSERT_FALSE(DM->TmpQuery.Eof());
        // The column is called Name but looked up as "name": field lookup ignores case.
        EXPECT_EQ(DM->TmpQuery.FieldByName("name").AsString(), t);
        DM->TmpQuery.Next();
    }
    EXPECT_TRUE(DM->TmpQuery.Eof());
}

// The same texts, now written into the SQL itself. Here the adapter must leave the inside of a
// literal alone: the text "TRUE" stays text while the bare TRUE beside it is a boolean, and
// ":Param" within quotes is not a parameter.
TEST_P(DataLayer, TextsRoundTripThroughQuotedLiterals)
{
    int nr = 0;
    for (const QString &t : TrickyTexts) {
        ++nr;
        // An error text is passed, so a failure would also raise a dialog, whose message is added
        // to the output. The isEmpty test is needed there because last() must not be called on an
        // empty list.
        ASSERT_TRUE(DM->ExecSQL("INSERT INTO Kunde (Nr, Name, Aktiv) VALUES (" + QString::number(nr) + ", "
                                    + QuoteSqlStr(t) + ", TRUE)",
                                "Einfügen"))
            << t.toStdString() << "\n" << DM->TmpQuery.SQL().Text().toStdString() << "\n"
            << (DialogSeam::Shown().isEmpty() ? std::string() : DialogSeam::Shown().last().text.toStdString());
        // The literal also finds the row again.
        EXPECT_EQ(Scalar("SELECT Nr FROM Kunde WHERE Name = " + QuoteSqlStr(t) + " AND Aktiv = TRUE").toInt(), nr)
            << t.toStdString();
    }
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // Reads with a separate TQuery, so the texts are also checked on the path through SQL() and
    // Open rather than only through DM->ExecSQL.
    TQuery q;
    q.SetDatabaseName(DM->DatabaseTWName);
    q.SQL().Add("SELECT Name FROM Kunde ORDER BY Nr");
    q.Open();
    for (const QString &t : TrickyTexts) {
        EXPECT_EQ(q.FieldByName("NAME").AsString(), t);
        q.Next();
    }
}

// The second argument of ExecSQL decides how a failure is reported: an empty one gives only the
// return value false, any other text also opens an error dialog. DialogSeam records the dialogs so
// the test can examine them.
TEST_P(DataLayer, ExecSQLFailureShowsTextAndDatabaseMessage)
{
    // Silent without an error text.
    EXPECT_FALSE(DM->ExecSQL("SELEKT * FROM Kunde", ""));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_FALSE(DM->TmpQuery.Active());
    EXPECT_EQ(DM->TmpQuery.SQL().Text(), "SELEKT * FROM Kunde"); // keeps the failed text

    EXPECT_FALSE(DM->ExecSQL("SELECT * FROM GibtEsNicht", "Lese in LandKenn", nullptr, true));
    // An ASSERT, since the next line takes element 0. Exactly one entry also shows that the silent
    // failure before it left nothing behind.
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    const auto &rec = DialogSeam::Shown()[0];
    EXPECT_EQ(rec.dlgType, int(mtError));
    EXPECT_EQ(rec.buttons.size(), 1);
    // The dialog text has the caller's error text on its first line and the database's own message
    // from the second on.
    const QStringList lines = rec.text.split('\n');
    ASSERT_GE(lines.size(), 2) << rec.text.toStdString();
    EXPECT_EQ(lines[0].trimmed(), "Lese in LandKenn");
    // Backends word their messages differently and may change the case of the name, so only the
    // name of the missing table is looked for, ignoring case.
    EXPECT_TRUE(lines[1].contains("gibtesnicht", Qt::CaseInsensitive)) << rec.text.toStdString();
}

// Results go to the query that is passed in, leaving DM->TmpQuery closed. A SELECT that finds no
// rows is still a success: the query is active, empty and at Eof at once.
TEST_P(DataLayer, ExecSQLOpensOnGivenQueryAndEmptyResult)
{
    TQuery &q = DM->LocalQuery;
    EXPECT_TRUE(DM->ExecSQL("SELECT * FROM Kunde WHERE Nr = 1", "Lesen", &q, true));
    EXPECT_TRUE(q.Active());
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_FALSE(DM->TmpQuery.Active());
    // The next run closes the open result set first.
    EXPECT_TRUE(DM->ExecSQL("INSERT INTO Kunde (Nr, Name) VALUES (1, \"a\")", "Einfügen", &q));
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(DM->ExecSQL("SELECT COUNT(*) AS Anzahl FROM Kunde", "Zählen", &q, true));
    EXPECT_EQ(q.FieldByName("anzahl").AsInteger(), 1);
    // Two ways to look up a column: FieldByName throws for an unknown name, while FindField
    // returns nullptr and suits columns that may be absent.
    EXPECT_THROW(q.FieldByName("Fehlt"), EDatabaseError);
    EXPECT_EQ(q.FindField("Fehlt"), nullptr);
}

// Dates must behave as points in time in comparisons, sorting and MAX, whether they were bound as
// QDate or as QDateTime. The rows are inserted out of date order, so a right order can only come
// from ORDER BY.
TEST_P(DataLayer, DatesCompareAndSortAsDates)
{
    const QDateTime d1(QDate(2023, 12, 31), QTime(23, 59, 0));
    const QDateTime d2(QDate(2024, 1, 2), QTime(8, 0, 0));
    const QDate d3(2024, 10, 1);
    Exec("INSERT INTO Kunde (Nr, Datum) VALUES (1, :D)", {{"D", d2}});
    Exec("INSERT INTO Kunde (Nr, Datum) VALUES (2, :D)", {{"D", d3}});
    Exec("INSERT INTO Kunde (Nr, Datum) VALUES (3, :D)", {{"D", d1}});
    Exec("INSERT INTO Kunde (Nr, Datum) VALUES (4, :D)", {{"D", QDate(1990, 1, 1)}});
    Exec("INSERT INTO Kunde (Nr) VALUES (5)");

    // The limit is midnight of 2024-01-01. Row 3 lies one minute before it and drops out, row 4 is
    // from 1990, and row 5 has a NULL date, which satisfies no comparison. Rows 1 and 2 remain, in
    // that order.
    ASSERT_TRUE(DM->ExecSQL("SELECT Nr, Datum FROM Kunde WHERE Datum >= :Ab ORDER BY Datum", "", nullptr, true,
                            {{"Ab", QDate(2024, 1, 1)}}));
    TQuery &q = DM->TmpQuery;
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("Nr").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("Datum").AsDateTime(), d2);
    q.Next();
    EXPECT_EQ(q.FieldByName("Datum").AsDate(), d3);
    // A value bound as a plain QDate is read back as text with the time 00:00:00, in the same form
    // as a full date and time.
    EXPECT_EQ(q.FieldByName("Datum").AsString(), "2024-10-01 00:00:00");

    ASSERT_TRUE(DM->ExecSQL("SELECT Nr FROM Kunde WHERE Datum = :D", "", nullptr, true, {{"D", QDate(1990, 1, 1)}}));
    EXPECT_EQ(q.FieldByName("Nr").AsInteger(), 4);
    // MAX(Datum) is a computed column rather than a table column, and its value must still convert
    // to a date.
    ASSERT_TRUE(DM->ExecSQL("SELECT MAX(Datum) AS M FROM Kunde", "", nullptr, true));
    EXPECT_EQ(q.FieldByName("M").AsDate(), d3);
    ASSERT_TRUE(DM->ExecSQL("SELECT Datum FROM Kunde WHERE Nr = 5", "", nullptr, true));
    // A NULL date converts to an invalid QDateTime instead of some default day, so callers can
    // test isValid as well as IsNull.
    EXPECT_TRUE(q.FieldByName("Datum").IsNull());
    EXPECT_FALSE(q.FieldByName("Datum").AsDateTime().isValid());

    // one-digit parts padded, milliseconds dropped; found again by the same second
    Exec("INSERT INTO Kunde (Nr, Datum) VALUES (6, :D)", {{"D", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 750))}});
    // The stored value had 750 ms. It is cut to 07:08:09, not rounded up to 07:08:10, and so
    // equals the parameter without milliseconds.
    ASSERT_TRUE(DM->ExecSQL("SELECT Datum FROM Kunde WHERE Datum = :D", "", nullptr, true,
                            {{"D", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))}}));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("Datum").AsString(), "2024-03-05 07:08:09");
    EXPECT_EQ(q.FieldByName("Datum").AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
}

// Covers how a field converts when asked for a type other than its own, and what each conversion
// gives for NULL.
TEST_P(DataLayer, FieldConversions)
{
    Exec("INSERT INTO Kunde (Nr, Name, Betrag, Aktiv) VALUES (1, \"12\", 12.5, TRUE)");
    // An invalid QVariant is bound as NULL, so row 2 has neither Name nor Betrag.
    Exec("INSERT INTO Kunde (Nr, Name, Betrag, Aktiv) VALUES (2, :Name, :Betrag, FALSE)",
         {{"Name", QVariant()}, {"Betrag", QVariant()}});
    // TableExists ignores case but compares the whole name: KUNDE is found, Kunden is not,
    // although it begins with the name of an existing table.
    EXPECT_TRUE(TableExists(DM->DatabaseTWName, "KUNDE"));
    EXPECT_FALSE(TableExists(DM->DatabaseTWName, "Kunden"));
    TQuery &q = DM->TmpQuery;
    ASSERT_TRUE(DM->ExecSQL("SELECT * FROM Kunde ORDER BY Nr", "", nullptr, true));
    EXPECT_EQ(q.FieldByName("Name").AsInteger(), 12);
    EXPECT_DOUBLE_EQ(q.FieldByName("Betrag").AsFloat(), 12.5);
    // AsInteger rounds rather than cuts: 12.5 gives 13.
    EXPECT_EQ(q.FieldByName("Betrag").AsInteger(), 13);
    EXPECT_TRUE(q.FieldByName("Aktiv").AsBoolean());
    q.Next();
    EXPECT_TRUE(q.FieldByName("Name").IsNull());
    // NULL reads as an empty text and, below, as 0.0. Only IsNull tells it from a real empty text
    // or zero.
    EXPECT_EQ(q.FieldByName("Name").AsString(), "");
    EXPECT_EQ(q.FieldByName("Betrag").AsFloat(), 0.0);
    EXPECT_FALSE(q.FieldByName("Aktiv").AsBoolean());
    q.Next();
    EXPECT_TRUE(q.Eof());
    // The rows stay available after Eof; First goes back to row 1 without another Open.
    q.First();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("Nr").AsInteger(), 1);
}

// Post writes only the columns set since Edit, to the row with the same key, and only while those
// columns still hold the values that were read. Edits of different columns by two workstations can
// therefore both survive, while edits of the same column collide.
TEST_P(DataLayer, EditPostWritesChangedColumnsByKey)
{
    Exec("INSERT INTO Kunde (Nr, Name, Notiz) VALUES (1, \"alt\", \"n1\")");
    Exec("INSERT INTO Kunde (Nr, Name, Notiz) VALUES (2, \"zwei\", \"n2\")");
    TQuery q;
    q.SetDatabaseName(DM->DatabaseTWName);
    q.SQL().Add("SELECT * FROM Kunde WHERE Nr = :Nr");
    q.ParamByName("Nr").SetAsInteger(1);
    AdaptQuerySql(q);
    q.Open();
    EXPECT_THROW(q.FieldByName("Name").SetAsString("x"), EDatabaseError); // not in edit mode
    q.Edit();
    q.FieldByName("Name").SetAsString("neu 'O' \"x\"");
    q.FieldByName("Datum").SetAsDate(QDate(2024, 5, 6));
    // Another workstation changes a column this edit does not touch.
    Exec("UPDATE Kunde SET Notiz = \"fremd\" WHERE Nr = 1");
    // Name and Datum were set here, Notiz was changed elsewhere. The UPDATE must leave Notiz out,
    // or it would put back the old "n1" over "fremd".
    q.Post();
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.FieldByName("Name").AsString(), "neu 'O' \"x\"");
    // Asks the database, since the check before it only shows what the dataset itself holds after
    // Post.
    EXPECT_EQ(Scalar("SELECT Name FROM Kunde WHERE Nr = 1").toString(), "neu 'O' \"x\"");
    EXPECT_EQ(Scalar("SELECT Notiz FROM Kunde WHERE Nr = 1").toString(), "fremd");
    EXPECT_EQ(Scalar("SELECT Name FROM Kunde WHERE Nr = 2").toString(), "zwei");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kunde WHERE Datum = :D", {{"D", QDate(2024, 5, 6)}}).toInt(), 1);

    // A row changed in the edited column meanwhile is not overwritten.
    q.Edit();
    q.FieldByName("Name").SetAsString("meins");
    Exec("UPDATE Kunde SET Name = \"deins\" WHERE Nr = 1");
    // The dataset still holds the Name from its previous Post as the old value, but the table now
    // has "deins". No row matches any more, and Post reports this by throwing instead of
    // overwriting.
    EXPECT_THROW(q.Post(), EDatabaseError);
    EXPECT_EQ(Scalar("SELECT Name FROM Kunde WHERE Nr = 1").toString(), "deins");
}

// A TTable is bound to a table instead of an SQL text. Append and Insert both start a new row that
// Post writes; Delete removes the row the cursor stands on.
TEST_P(DataLayer, TableInsertAndDelete)
{
    TTable t;
    t.Bind(DM->DatabaseTWName, "", "Kunde");
    EXPECT_EQ(t.TableName(), "Kunde");
    t.Open();
    EXPECT_TRUE(t.IsEmpty());
    t.Append();
    t.FieldByName("Nr").SetAsInteger(7);
    t.FieldByName("Name").SetAsString("Sieben");
    t.Post();
    // Only Nr is set for this row. The columns left untouched take NULL, which works because Nr is
    // the only NOT NULL column.
    t.Insert();
    t.FieldByName("Nr").SetAsInteger(8);
    t.Post();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kunde").toInt(), 2);
    t.Open();
    ASSERT_EQ(t.RecordCount(), 2);
    t.First();
    // Searches for the row by its number, so the delete doesn't depend on where the reopened table
    // places it. The count of 2 checked above makes sure there are rows to search.
    while (!t.Eof() && t.FieldByName("Nr").AsInteger() != 7)
        t.Next();
    t.Delete();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kunde").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT Nr FROM Kunde").toInt(), 8);

    TTable p;
    p.Bind(DM->DatabaseTWName, "dbo.", "Rahmen");
    // Bind puts the prefix in upper case and leaves the table name as given. No Open is needed for
    // this, so a table Rahmen doesn't have to exist.
    EXPECT_EQ(p.TableName(), "DBO.Rahmen");
}

// InsertWithNextNumber asks for a number, tries the insert and starts again with a fresh number if
// the key is already taken.
TEST_P(DataLayer, NextNumberRetriesOnDuplicateKey)
{
    Exec("INSERT INTO Kunde (Nr) VALUES (1)");
    int calls = 0;
    // The first number is stale: another workstation took it in between.
    auto next = [&]() -> qint64 {
        // Gives the highest Nr plus one. With row 1 present the first call gets 2, which the lines
        // below use up at once, so inserting 2 then fails. The second call finds 2 as the highest
        // and gets 3.
        const qint64 n = NextNumberOf(DM->DatabaseTWName, "Kunde", "Nr");
        if (++calls == 1)
            Exec("INSERT INTO Kunde (Nr) VALUES (:N)", {{"N", n}});
        return n;
    };
    auto insert = [&](qint64 n) { ExecBound(DM->DatabaseTWName, "INSERT INTO Kunde (Nr, Name) VALUES (:N, 'neu')", {{"N", n}}); };
    EXPECT_EQ(InsertWithNextNumber(next, insert), 3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Scalar("SELECT Name FROM Kunde WHERE Nr = 3").toString(), "neu");
    // No row has Nr above 100, so the filter leaves nothing to count on from and the last
    // argument, 500, is returned as the starting number.
    EXPECT_EQ(NextNumberOf(DM->DatabaseTWName, "Kunde", "Nr", "Nr > :X", {{"X", 100}}, 500), 500);

    // Other errors are not retried.
    calls = 0;
    // The missing table raises an error that is no key collision. A retry could not cure it, so it
    // must reach the caller after a single call for a number.
    EXPECT_THROW(InsertWithNextNumber([&] { ++calls; return qint64(9); },
                                      [&](qint64) { ExecBound(DM->DatabaseTWName, "INSERT INTO Fehlt (Nr) VALUES (1)"); }),
                 EDatabaseError);
    EXPECT_EQ(calls, 1);
    // Caught by hand because the exception itself is examined: IsUniqueViolation is what tells a
    // key collision from other errors. ADD_FAILURE covers the case that nothing is thrown.
    try {
        ExecBound(DM->DatabaseTWName, "INSERT INTO Kunde (Nr) VALUES (1)");
        ADD_FAILURE() << "duplicate accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.IsUniqueViolation()) << e.NativeCode().toStdString() << " " << e.Message().toStdString();
    }
}

// A TTransaction that goes out of scope without Commit rolls back, so an early return or an
// exception undoes the work. The first block shows this with a count of 0, the second keeps its
// row by calling Commit.
TEST_P(DataLayer, TransactionRollsBackWithoutCommit)
{
    {
        TTransaction t(DM->DatabaseTWName);
        Exec("INSERT INTO Kunde (Nr) VALUES (1)");
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kunde").toInt(), 0);
    {
        TTransaction t(DM->DatabaseTWName);
        Exec("INSERT INTO Kunde (Nr) VALUES (1)");
        t.Commit();
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kunde").toInt(), 1);
}

// A row that fails while the rows are read fails the whole open: no result that
// silently stops before it.
TEST_P(DataLayer, RowThatCannotBeReadFailsTheOpen)
{
    Exec("INSERT INTO Kunde (Nr, Name) VALUES (2, 'lesbar')");
    Exec("INSERT INTO Kunde (Nr, Name) VALUES (1, 'kaputt')");
    QString Wert;
    // Each backend needs its own way to fail on one row only. On SQLite, -9223372036854775807 - 1
    // is the smallest 64-bit integer, whose absolute value has no 64-bit form, so abs raises an
    // error. The server gets a function that signals an error for 1.
    if (Backend() == TDbBackend::SQLite) {
        Wert = "CASE WHEN Nr = 1 THEN abs(-9223372036854775807 - Nr) ELSE Nr END"; // integer overflow for Nr 1
    } else {
        ExecBound(DM->DatabaseTWName, "CREATE FUNCTION Unlesbar(n INTEGER) RETURNS INTEGER DETERMINISTIC "
                                      "BEGIN IF n = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zeile 1'; "
                                      "END IF; RETURN n; END");
        Wert = "Unlesbar(Nr)";
    }
    TQuery q;
    q.SetDatabaseName(DM->DatabaseTWName);
    // Descending order puts the readable row 2 first and the failing row 1 after it. The error
    // thus comes after a row has already been delivered, the case in which a shortened result
    // could pass for a complete one.
    q.SQL().Add("SELECT Name, " + Wert + " AS Wert FROM Kunde ORDER BY Nr DESC");
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_FALSE(q.Active());
    // the same rows without the failing one are read in full
    q.SQL().SetText("SELECT Name, " + Wert + " AS Wert FROM Kunde WHERE Nr = 2");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("Wert").AsInteger(), 2);
}

// House-style expressions that the adapter turns into each backend's dialect.
TEST_P(DataLayer, AdaptedFunctionsGiveTheSameResults)
{
    Exec("INSERT INTO Kunde (Nr, Name, Betrag, Datum) VALUES (7, \"  Abc  \", 3.456, :D)",
         {{"D", QDateTime(QDate(2024, 3, 9), QTime(14, 30, 0))}});
    for (int nr = 8; nr <= 12; ++nr)
        Exec("INSERT INTO Kunde (Nr, Name) VALUES (" + QString::number(nr) + ", \"n\")");
    // Expected results for row 7. For example "000" plus "7" is "0007", whose last three
    // characters are "007"; SUBSTRING counts from 1, so position 5 of "001312345678" starts
    // "12345678"; LEN ignores trailing blanks, so "  Abc  " has length 5, not 7.
    const struct { const char *expr, *result; } cases[] = {
        {"RIGHT(\"000\" + RTRIM(CONVERT(CHAR(3), Nr)), 3)", "007"},
        {"\"Script-Nr \" + CONVERT(VARCHAR(10), Nr)", "Script-Nr 7"},
        {"\"ab\" + Char(34) + \"c\" + Char(39)", "ab\"c'"},
        {"RTRIM(Name) + \"|\"", "  Abc|"},
        {"LEFT(LTRIM(Name), 2)", "Ab"},
        {"SUBSTRING(\"001312345678\", 5, 8)", "12345678"},
        {"REPLICATE(\"0\", 3) + \"1\"", "0001"},
        {"CONVERT(DECIMAL(12,2), Betrag)", "3.46"},
        {"ISNULL(Notiz, \"leer\")", "leer"},
        {"COALESCE(MAX(Nr), 0) + 1", "8"},
        {"DATEPART(HOUR, Datum)", "14"},
        {"LEN(Name)", "5"},
        {"UPPER(\"abc\")", "ABC"},
        {"CASE WHEN Nr = 7 THEN TRUE ELSE FALSE END", "1"},
    };
    for (const auto &c : cases) {
        // The filter to row 7 also bounds the aggregate: MAX(Nr) sees 7 and not 12, which makes
        // the next number 8.
        const QString sql = QString("SELECT ") + c.expr + " AS X FROM Kunde WHERE Nr = 7";
        ASSERT_TRUE(DM->ExecSQL(sql, "", nullptr, true)) << c.expr << "\n" << DM->TmpQuery.SQL().Text().toStdString();
        QString got = DM->TmpQuery.FieldByName("X").AsString();
        // Compares the characters via std::string, since two const char pointers would be compared
        // by address. The decimal goes through AsFloat and FloatToSqlStr so that a backend's own
        // way of writing it doesn't matter: 3.456 becomes 3.46.
        if (c.expr == std::string("CONVERT(DECIMAL(12,2), Betrag)"))
            got = FloatToSqlStr(DM->TmpQuery.FieldByName("X").AsFloat());
        EXPECT_EQ(got, QString(c.result)) << c.expr << "\n" << DM->TmpQuery.SQL().Text().toStdString();
    }
    // TOP must act after the sorting: of rows 7 to 12 it keeps 12 and 11. The query after it uses
    // TOP inside a subquery, where the limit belongs to the inner SELECT alone.
    ASSERT_TRUE(DM->ExecSQL("SELECT TOP 2 Nr FROM Kunde ORDER BY Nr DESC", "", nullptr, true));
    EXPECT_EQ(DM->TmpQuery.RecordCount(), 2);
    EXPECT_EQ(DM->TmpQuery.FieldByName("Nr").AsInteger(), 12);
    ASSERT_TRUE(DM->ExecSQL("SELECT Nr FROM Kunde WHERE Nr IN (SELECT TOP 1 Nr FROM Kunde ORDER BY Nr DESC) ", "",
                            nullptr, true));
    EXPECT_EQ(DM->TmpQuery.RecordCount(), 1);
    EXPECT_EQ(DM->TmpQuery.FieldByName("Nr").AsInteger(), 12);
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_TRUE(DM->ExecSQL("SELECT GETDATE() AS Jetzt", "", nullptr, true));
    // Five seconds either way allow for a slow run. The comparison is with local time, so a
    // GETDATE that gave UTC would be hours off in most time zones.
    EXPECT_LE(qAbs(DM->TmpQuery.FieldByName("Jetzt").AsDateTime().secsTo(now)), 5);
}

// A query keeps its prepared statement while its text and connection stay;
// the fields and their name index belong to the statement.
TEST_P(DataLayer, QueryKeepsItsStatementWhileTextAndConnectionStay)
{
    for (int nr = 1; nr <= 3; ++nr)
        Exec("INSERT INTO Kunde (Nr, Name) VALUES (:Nr, :Name)", {{"Nr", nr}, {"Name", QString("K%1").arg(nr)}});
    TQuery q;
    q.SetDatabaseName(DM->DatabaseTWName);
    // The result has two columns called Nr, the key at index 0 and Betrag at index 3, to settle
    // which one a lookup by name finds.
    q.SQL().Add("SELECT Nr, Name, Nr AS Doppelt, Betrag AS Nr FROM Kunde WHERE Nr = :Nr");
    const TField *Feld = nullptr;
    // Key 9 doesn't exist. An empty result in the middle must neither cost the statement nor spoil
    // the run for key 2 after it.
    for (int nr : {1, 3, 9, 2}) {
        q.ParamByName("Nr").SetAsInteger(nr);
        q.Open();
        EXPECT_EQ(q.KeptStatements(), 1);
        ASSERT_EQ(q.IsEmpty(), nr == 9);
        if (nr != 9) {
            EXPECT_EQ(q.FieldByName("nAmE").AsString(), QString("K%1").arg(nr));
        }
        // Remembers the address of the field from the first round. Later rounds compare with it,
        // which shows that reopening reuses the same TField objects instead of building new ones.
        if (!Feld)
            Feld = &q.FieldByName("Name");
        EXPECT_EQ(&q.FieldByName("NAME"), Feld);
        EXPECT_EQ(q.FieldByName("nr").Index(), 0); // a repeated name finds its first column
        q.Close();
        // Closing hides the fields although the statement and its field objects are kept, so a
        // closed query doesn't show stale columns.
        EXPECT_EQ(q.FindField("Name"), nullptr);
    }
    // another text gets a statement of its own; the first stays
    q.SQL().SetText("SELECT COUNT(*) AS Anzahl FROM Kunde");
    q.Open();
    EXPECT_EQ(q.FieldByName("Anzahl").AsInteger(), 3);
    EXPECT_EQ(q.KeptStatements(), 2);
    // a parameter without a value is refused; a failing text is not kept
    q.SQL().SetText("SELECT Name FROM Kunde WHERE Nr = :Nr");
    EXPECT_THROW(q.Open(), EDatabaseError);
    q.ParamByName("Nr").SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName("Name").AsString(), "K2");
    q.SQL().SetText("SELECT Fehlt FROM Kunde");
    EXPECT_THROW(q.Open(), EDatabaseError);
    // Counts the three SELECT texts that opened successfully. The one naming the unknown column
    // Fehlt adds nothing.
    EXPECT_EQ(q.KeptStatements(), 3);
    // writes run through kept statements as well
    q.SQL().SetText("UPDATE Kunde SET Betrag = :B WHERE Nr = :Nr");
    for (int nr = 1; nr <= 3; ++nr) {
        q.ParamByName("B").SetAsFloat(nr * 1.5);
        q.ParamByName("Nr").SetAsInteger(nr);
        q.ExecSQL();
        EXPECT_EQ(q.RowsAffected(), 1);
    }
    // The three updates stored 1.5, 3.0 and 4.5, which add up to 9.0. A parameter left over from
    // the round before would change the sum.
    EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(Betrag) FROM Kunde").toDouble(), 9.0);
    // the connection goes, and the statements on it with it
    DM->CloseStationDatabase();
    EXPECT_EQ(q.KeptStatements(), 0);
    DM->OpenStationDatabase(Db->Params());
    // The same query object must work on the reopened connection, preparing its text there anew.
    q.SQL().SetText("SELECT Name FROM Kunde WHERE Nr = 3");
    q.Open();
    EXPECT_EQ(q.FieldByName("Name").AsString(), "K3");
}

// A kept "SELECT *" shows the columns of a table changed by this program at
// once; after a change by another connection it goes on working and shows the
// new columns at the latest when the connection is opened again.
TEST_P(DataLayer, KeptStatementSeesAChangedTable)
{
    Exec("INSERT INTO Kunde (Nr, Name) VALUES (1, \"a\")");
    TQuery q;
    q.SetDatabaseName(DM->DatabaseTWName);
    q.SQL().Add("SELECT * FROM Kunde WHERE Nr = :Nr");
    q.ParamByName("Nr").SetAsInteger(1);
    q.Open();
    // Taken as the reference before any change, so the checks below count added columns and don't
    // depend on how many Kunde starts with.
    const int Vorher = q.FieldCount();
    q.Close();
    // Changed while the query is closed but its statement is kept. The next open must show the new
    // column without the text being set again.
    Exec("ALTER TABLE Kunde ADD Neu INTEGER");
    Exec("UPDATE Kunde SET Neu = 5");
    q.Open();
    ASSERT_EQ(q.FieldCount(), Vorher + 1);
    EXPECT_EQ(q.FieldByName("Neu").AsInteger(), 5);
    EXPECT_EQ(q.FieldByName("Name").AsString(), "a");
    q.Close();

    const QString Name = UniqueConnectionName("Andere");
    {
        // The inner block ends the QSqlDatabase and QSqlQuery objects before CloseDatabase runs,
        // because Qt requires that no handle to a connection is in use when it is removed.
        QSqlDatabase Andere = OpenDatabase(Name, Db->Params());
        QSqlQuery a(Andere);
        ASSERT_TRUE(a.exec("ALTER TABLE Kunde ADD Zweite INTEGER")) << a.lastError().text().toStdString();
        ASSERT_TRUE(a.exec("UPDATE Kunde SET Zweite = 7"));
    }
    CloseDatabase(Name);
    q.Open();
    // A lower bound only: whether the column added by the other connection shows already may
    // differ by backend. The columns known before must keep their values, and after the reopening
    // below the exact count is required.
    EXPECT_GE(q.FieldCount(), Vorher + 1);
    EXPECT_EQ(q.FieldByName("Neu").AsInteger(), 5);
    EXPECT_EQ(q.FieldByName("Name").AsString(), "a");
    DM->CloseStationDatabase();
    DM->OpenStationDatabase(Db->Params());
    q.Open();
    ASSERT_EQ(q.FieldCount(), Vorher + 2);
    EXPECT_EQ(q.FieldByName("Zweite").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("Neu").AsInteger(), 5);
    // a statement of two tables follows every change of the schema
    q.SQL().SetText("SELECT * FROM Kunde k, Kunde k2 WHERE k.Nr = :Nr AND k2.Nr = k.Nr");
    q.ParamByName("Nr").SetAsInteger(1);
    q.Open();
    const int Beide = q.FieldCount();
    const QString Name2 = UniqueConnectionName("Andere");
    {
        QSqlDatabase Andere = OpenDatabase(Name2, Db->Params());
        ASSERT_TRUE(QSqlQuery(Andere).exec("ALTER TABLE Kunde ADD Dritte INTEGER"));
    }
    CloseDatabase(Name2);
    q.Open();
    // The new column appears once for k and once for k2, so one added column makes the result two
    // wider.
    EXPECT_EQ(q.FieldCount(), Beide + 2);
}

// Open queries and tables have read their rows (or their page) and hold no
// lock: a writer on another connection goes ahead at once.
TEST_P(DataLayer, OpenDatasetsLetOtherConnectionsWrite)
{
    for (int nr = 1; nr <= 3; ++nr)
        Exec("INSERT INTO Kunde (Nr) VALUES (:Nr)", {{"Nr", nr}});
    TQuery q;
    q.SetDatabaseName(DM->DatabaseTWName);
    q.SQL().Add("SELECT Nr FROM Kunde ORDER BY Nr");
    q.Open();
    TTable t;
    t.Bind(DM->DatabaseTWName, "", "Kunde");
    t.Open();
    // Leaves the table on its second row, so the last check can show that the writes elsewhere
    // didn't move the cursor.
    t.Next();
    const QString Name = UniqueConnectionName("Schreiber");
    {
        QSqlDatabase Schreiber = OpenDatabase(Name, Db->Params());
        QSqlQuery w(Schreiber);
        // Cuts the waiting time to nothing or to one second, so that a lock held by the open
        // datasets shows as a failed write instead of a long wait.
        if (Backend() == TDbBackend::SQLite)
            w.exec("PRAGMA busy_timeout = 0");
        else
            w.exec("SET SESSION innodb_lock_wait_timeout = 1");
        EXPECT_TRUE(w.exec("INSERT INTO Kunde (Nr) VALUES (10)")) << w.lastError().text().toStdString();
        EXPECT_TRUE(w.exec("UPDATE Kunde SET Name = 'x' WHERE Nr = 2")) << w.lastError().text().toStdString();
    }
    CloseDatabase(Name);
    // Still 3 although row 10 has been added: an open query shows the rows read at Open and
    // doesn't follow later writes.
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(t.FieldByName("Nr").AsInteger(), 2);
}

// A table walks a large table page by page in key order; rows of later pages
// are changed, deleted and inserted as on the first one.
TEST_P(DataLayer, TableWalksALargeTablePageByPage)
{
    // The key has two columns, so going on to the next page must compare A and B together; 410
    // rows share each value of A.
    Exec("CREATE TABLE Teil (A VARCHAR(5) NOT NULL, B INTEGER NOT NULL, Wert INTEGER, PRIMARY KEY (A, B))");
    const int N = 3 * 410; // more than two pages
    {
        TTransaction Tr(DM->DatabaseTWName);
        TQuery Ins;
        Ins.SetDatabaseName(DM->DatabaseTWName);
        Ins.SQL().Add("INSERT INTO Teil (A, B, Wert) VALUES (:A, :B, :W)");
        for (int i = 0; i < N; ++i) {
            // A cycles through k0, k1 and k2 while B goes up every third row. Row 4, for instance,
            // is k1 with B = 1. Insertion order therefore differs from key order, and the walk
            // below can't come out right by chance.
            Ins.ParamByName("A").SetAsString(QString("k%1").arg(i % 3));
            Ins.ParamByName("B").SetAsInteger(i / 3);
            Ins.ParamByName("W").SetAsInteger(i);
            Ins.ExecSQL();
        }
        EXPECT_EQ(Ins.KeptStatements(), 1);
        Tr.Commit();
    }
    // Pads B to four digits so that comparing the texts gives the order of the keys: k1 with 90
    // becomes "k10090" and sorts before "k10190". Without the zeros, "k190" would sort after
    // "k1190".
    const auto Schluessel = [](const TDataSet &D) {
        return D.FieldByName("A").AsString() + QString::number(D.FieldByName("B").AsInteger()).rightJustified(4, '0');
    };
    TTable t;
    t.Bind(DM->DatabaseTWName, "", "Teil");
    t.Open();
    // RecordCount covers the whole table, not just the page that has been read.
    EXPECT_EQ(t.RecordCount(), N);
    int n = 0;
    QString Vorher;
    // Vorher starts empty and so sorts before every key. Strictly rising keys rule out rows
    // repeated or swapped at a page border, and the count rules out skipped ones.
    for (t.First(); !t.Eof(); t.Next()) {
        EXPECT_LT(Vorher, Schluessel(t));
        Vorher = Schluessel(t);
        EXPECT_EQ(t.RecNo(), ++n);
    }
    EXPECT_EQ(n, N);
    n = 0;
    // "~" sorts after the letter k, so the first comparison of the backward walk holds for any
    // key.
    Vorher = "~";
    for (t.Last(); !t.Bof(); t.Prior()) {
        EXPECT_GT(Vorher, Schluessel(t));
        Vorher = Schluessel(t);
        ++n;
    }
    EXPECT_EQ(n, N);
    t.Last();
    EXPECT_EQ(t.RecNo(), N);
    EXPECT_EQ(Schluessel(t), "k20409");

    // a row of the second page
    t.First();
    for (int i = 0; i < 600; ++i)
        t.Next();
    // After 600 steps the cursor is at the 601st row. The 410 rows of k0 come first, which leaves
    // 190 to step through in k1, and B counts from 0.
    EXPECT_EQ(Schluessel(t), "k10190");
    t.Edit();
    t.FieldByName("Wert").SetAsInteger(-1);
    t.Post();
    EXPECT_EQ(Scalar("SELECT Wert FROM Teil WHERE A = \"k1\" AND B = 190").toInt(), -1);
    // the last row of a page goes: the first of the next page takes its place
    t.First();
    // Starting at 1 makes one step fewer than the page size, which ends on the page's last row.
    // That row is k1 with B = 89, the 500th in key order.
    for (int i = 1; i < TTable::PageSize; ++i)
        t.Next();
    EXPECT_EQ(Schluessel(t), "k10089");
    t.Delete();
    EXPECT_EQ(Schluessel(t), "k10090");
    EXPECT_EQ(t.RecordCount(), N - 1);
    // Stepping back across the gap must reach 88, showing that the deleted row is gone from the
    // rows held in memory as well as from the table.
    t.Prior();
    EXPECT_EQ(Schluessel(t), "k10088");
    // a new row stands in its place of the key order
    t.Insert();
    // k0 otherwise ends at B = 409, so 5000 places the row after all of k0 and before k1 with B =
    // 0, far from where the cursor stood. Next then has to arrive at "k10000".
    t.FieldByName("A").SetAsString("k0");
    t.FieldByName("B").SetAsInteger(5000);
    t.Post();
    EXPECT_EQ(Schluessel(t), "k05000");
    t.Next();
    EXPECT_EQ(Schluessel(t), "k10000");
    // One row deleted and one inserted bring the count back to N.
    EXPECT_EQ(t.RecordCount(), N);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Teil").toInt(), N);
}

// Rows read earlier may be kept while the change mark of their tables stays.
TEST_P(DataLayer, ChangeMarksTellWhetherRowsMayHaveChanged)
{
    Exec("CREATE TABLE Andere (x INTEGER)");
    // Asks for the mark of Kunde alone. Equal marks mean that rows read earlier may still be used;
    // a mark that isn't Valid gives no such assurance.
    const auto Marke = [this] { return ChangeMark(DM->DatabaseTWName, {"Kunde"}); };
    const TChangeMark a = Marke();
    if (Backend() != TDbBackend::SQLite) {
        EXPECT_FALSE(a.Valid); // a server cannot tell changes by other connections
        return;
    }
    ASSERT_TRUE(a.Valid);
    // Neither a read of Kunde nor a write to another table through this connection may change the
    // mark, or kept rows would be dropped for no reason.
    Scalar("SELECT COUNT(*) FROM Kunde");
    Exec("INSERT INTO Andere (x) VALUES (1)");
    EXPECT_TRUE(Marke() == a);
    Exec("UPDATE Kunde SET Name = \"x\" WHERE Nr = 99"); // even a write that finds no row
    const TChangeMark b = Marke();
    EXPECT_FALSE(b == a);
    EXPECT_TRUE(Marke() == b);
    const QString Name = UniqueConnectionName("Andere");
    {
        QSqlDatabase Andere = OpenDatabase(Name, Db->Params());
        // Writes to Andere, yet the mark of Kunde changes as well: for other connections only the
        // fact of a commit counts, not which table it touched. This errs towards reading again.
        ASSERT_TRUE(QSqlQuery(Andere).exec("INSERT INTO Andere (x) VALUES (2)"));
    }
    CloseDatabase(Name);
    const TChangeMark c = Marke();
    EXPECT_FALSE(c == b); // any commit of another connection
    // Reports a write by hand. The prefix and the case of the name don't matter, so "dbo.KUNDE"
    // reaches the mark asked for as "Kunde".
    NoteTableWrite("dbo.KUNDE");
    const TChangeMark d = Marke();
    EXPECT_FALSE(d == c);
    DM->CloseStationDatabase();
    DM->OpenStationDatabase(Db->Params());
    EXPECT_FALSE(Marke() == d); // another opening of the connection
}

// Inside a transaction the marks also work on the server, unlike ChangeMark above. They follow
// this program's own writes to the tables named and are valid only while a transaction is open.
TEST_P(DataLayer, TransactionMarksStayWhileTheTransactionLeavesTheTablesAlone)
{
    Exec("CREATE TABLE Andere (x INTEGER)");
    const auto Marke = [this] { return TransactionMark(DM->DatabaseTWName, {"Kunde"}); };
    EXPECT_FALSE(Marke().Valid); // outside a transaction
    TTransaction Aussen(DM->DatabaseTWName);
    const TChangeMark a = Marke();
    ASSERT_TRUE(a.Valid);
    Scalar("SELECT COUNT(*) FROM Kunde");
    Exec("INSERT INTO Andere (x) VALUES (1)");
    EXPECT_TRUE(Marke() == a);
    Exec("UPDATE Kunde SET Name = \"x\" WHERE Nr = 99");
    const TChangeMark b = Marke();
    EXPECT_FALSE(b == a);
    {
        // Opening an inner transaction and writing another table in it leave the mark as it was.
        // The inner block ends without Commit, and that rollback alone changes it.
        TTransaction Innen(DM->DatabaseTWName);
        EXPECT_TRUE(Marke() == b);
        Exec("INSERT INTO Andere (x) VALUES (2)");
        EXPECT_TRUE(Marke() == b);
    } // rolled back: what was read inside may be gone
    const TChangeMark c = Marke();
    EXPECT_FALSE(c == b);
    {
        // The counterpart to the rollback: an inner transaction that commits without having
        // written Kunde leaves the mark alone.
        TTransaction Innen(DM->DatabaseTWName);
        Innen.Commit();
    }
    EXPECT_TRUE(Marke() == c);
    Aussen.Commit();
    EXPECT_FALSE(Marke().Valid);
    // A new transaction must not match marks of the one before, since other connections may have
    // written between the two.
    TTransaction Neu(DM->DatabaseTWName);
    EXPECT_FALSE(Marke() == c); // another transaction
}

// Every way of writing a table changes its marks, whichever form of the tables
// they are asked with; a table's mark stays for writes of other tables.
TEST_P(DataLayer, TransactionMarksChangeWithEveryWriteOfTheirTable)
{
    Exec("CREATE TABLE Andere (x INTEGER)");
    static const TMarkTables Kunde({QStringLiteral("Kunde")});
    // Names Kunde with a different prefix and case, and adds Andere. This set must change with a
    // write to either table, the other set only with writes to Kunde.
    const TMarkTables Beide({QStringLiteral("main.KUNDE"), QStringLiteral("Andere")});
    TTransaction Lauf(DM->DatabaseTWName);
    // Fetches both marks in one call and checks that asking singly, with a prepared set or with a
    // plain name, gives the same ones. Each step below thereby tests all the forms.
    const auto Marken = [&] {
        TChangeMark M[2];
        const TMarkTables T[2] = {Kunde, Beide};
        TransactionMarks(DM->DatabaseTWName, T, 2, M);
        EXPECT_TRUE(M[0] == TransactionMark(DM->DatabaseTWName, Kunde));
        EXPECT_TRUE(M[0] == TransactionMark(DM->DatabaseTWName, {"dbo.kunde"}));
        EXPECT_TRUE(M[1] == TransactionMark(DM->DatabaseTWName, Beide));
        return std::vector<TChangeMark>{M[0], M[1]};
    };
    auto Vorher = Marken();
    ASSERT_TRUE(Vorher[0].Valid);
    // Compares with the marks from the step before and then moves Vorher on, so each way of
    // writing has to cause a change of its own. KundeAuch tells whether the mark of Kunde alone
    // should change; the mark of both tables must do so every time.
    const auto Geschrieben = [&](const char *Weg, bool KundeAuch) {
        SCOPED_TRACE(Weg);
        const auto Jetzt = Marken();
        EXPECT_EQ(!(Jetzt[0] == Vorher[0]), KundeAuch);
        EXPECT_FALSE(Jetzt[1] == Vorher[1]);
        Vorher = Jetzt;
    };
    Exec("INSERT INTO Andere (x) VALUES (1)");
    Geschrieben("a query, other table", false);
    Exec("INSERT INTO Kunde (Nr, Name) VALUES (1, \"a\")");
    Geschrieben("a query", true);
    TPositionalWrite Pos("UPDATE Kunde SET Name = ? WHERE Nr = ?");
    Pos.Exec(DM->DatabaseTWName, {QStringLiteral("b"), 1});
    Geschrieben("a positional statement", true);
    {
        TTable T;
        T.Bind(DM->DatabaseTWName, "", "Kunde");
        T.Open();
        T.Append();
        T.FieldByName("Nr").SetAsInteger(2);
        T.FieldByName("Name").SetAsString("c");
        T.Post();
    }
    Geschrieben("a dataset's Post", true);
    // Goes straight to QtSql, past the data layer. Code that does this has to call NoteTableWrite
    // itself for the marks to follow.
    ASSERT_TRUE(QSqlQuery(QSqlDatabase::database(DM->DatabaseTWName)).exec("DELETE FROM Kunde WHERE Nr = 2"));
    NoteTableWrite("Kunde");
    Geschrieben("a QtSql query of its own", true);
    // join waits for the thread, so the write has been noted before the marks are compared.
    std::thread([] { NoteTableWrite("KUNDE"); }).join();
    Geschrieben("a write noted by another thread", true);
    if (Backend() == TDbBackend::SQLite) {
        Exec("WITH N(i) AS (SELECT 3) INSERT INTO Kunde (Nr, Name) SELECT i, \"d\" FROM N");
        // Makes sure the statement really inserted its row, so that the change of the mark stands
        // for an actual write.
        ASSERT_EQ(Scalar("SELECT COUNT(*) FROM Kunde WHERE Nr = 3").toInt(), 1);
        Geschrieben("a statement led by WITH", true);
    }
}

// A positional statement kept from its last run goes to the connection named
// now: after a failed run, on another connection between, read and written in
// turn, and after its connection was closed and opened anew under its name.
TEST_P(DataLayer, PositionalStatementFollowsItsConnection)
{
    // One object serves all the runs below; its statement is kept between them while the
    // connection name varies.
    TPositionalWrite W("INSERT INTO Kunde (Nr, Name) VALUES (?, ?)");
    const QString Name = UniqueConnectionName("Positional"), Zweite = UniqueConnectionName("Positional");
    OpenDatabase(Name, Db->Params());
    OpenDatabase(Zweite, Db->Params());
    EXPECT_EQ(W.Exec(Name, {1, QStringLiteral("a")}), 1);
    try {
        // Key 1 is taken, so this run fails on the kept statement. The next run, with key 2, must
        // work in spite of that.
        W.Exec(Name, {1, QStringLiteral("b")});
        ADD_FAILURE() << "a taken key";
    } catch (const EDatabaseError &E) {
        EXPECT_TRUE(E.IsUniqueViolation()) << E.Message().toStdString();
    }
    EXPECT_EQ(W.Exec(Name, {2, QStringLiteral("c")}), 1);
    EXPECT_EQ(W.Exec(Zweite, {3, QStringLiteral("d")}), 1);
    // Read runs the INSERT too and returns no rows; the row 4 in the final list proves that it was
    // written.
    EXPECT_TRUE(W.Read(Name, {4, QStringLiteral("e")}).empty());
    EXPECT_EQ(W.Exec(Name, {5, QStringLiteral("f")}), 1);
    // another thread's statement on a connection of its own meanwhile
    const QString Dritte = UniqueConnectionName("Positional");
    std::thread([&] {
        // The thread opens and closes its own connection because Qt allows a connection to be used
        // only in the thread that created it.
        OpenDatabase(Dritte, Db->Params());
        TPositionalWrite Dort("INSERT INTO Kunde (Nr, Name) VALUES (?, ?)");
        Dort.Exec(Dritte, {6, QStringLiteral("g")});
        CloseDatabase(Dritte);
    }).join();
    EXPECT_EQ(W.Exec(Name, {7, QStringLiteral("h")}), 1);
    CloseDatabase(Name);
    // With the connection closed the run must throw rather than go to a statement that belonged to
    // it. After reopening under the same name, the statement is prepared anew.
    EXPECT_THROW(W.Exec(Name, {8, QStringLiteral("x")}), EDatabaseError);
    OpenDatabase(Name, Db->Params());
    EXPECT_EQ(W.Exec(Name, {9, QStringLiteral("i")}), 1);
    CloseDatabase(Name);
    CloseDatabase(Zweite);
    QStringList Zeilen;
    ASSERT_TRUE(DM->ExecSQL("SELECT Nr, Name FROM Kunde ORDER BY Nr", "", nullptr, true));
    for (; !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
        Zeilen << DM->TmpQuery.FieldByName("Nr").AsString() + DM->TmpQuery.FieldByName("Name").AsString();
    // Each successful run left its row under its own number. Key 1 still has "a" from before the
    // collision, and 8 is missing because its connection was closed.
    EXPECT_EQ(Zeilen, (QStringList{"1a", "2c", "3d", "4e", "5f", "6g", "7h", "9i"}));
}

// A transaction's mark holds for its thread and its opening of the connection only.
TEST_P(DataLayer, TransactionMarksOfAnotherThreadOrOpeningDiffer)
{
    static const TMarkTables Kunde({QStringLiteral("Kunde")});
    TChangeMark a;
    {
        TTransaction Lauf(DM->DatabaseTWName);
        a = TransactionMark(DM->DatabaseTWName, Kunde);
        ASSERT_TRUE(a.Valid);
        // Starts as true, so the false expected below can only come from the other thread's
        // answer.
        bool Dort = true;
        std::thread([&] { Dort = TransactionMark(DM->DatabaseTWName, Kunde).Valid; }).join();
        EXPECT_FALSE(Dort); // no transaction of that thread
        EXPECT_TRUE(TransactionMark(DM->DatabaseTWName, Kunde) == a);
        Lauf.Commit();
    }
    EXPECT_FALSE(TransactionMark(DM->DatabaseTWName, Kunde).Valid);
    DM->CloseStationDatabase();
    DM->OpenStationDatabase(Db->Params());
    TTransaction Neu(DM->DatabaseTWName);
    const TChangeMark b = TransactionMark(DM->DatabaseTWName, Kunde);
    EXPECT_TRUE(b.Valid);
    EXPECT_FALSE(b == a);
    // The connection name is the same before and after, so the mark carries a value of its own for
    // each opening; otherwise marks from the earlier opening might seem to hold.
    EXPECT_NE(b.Connection, a.Connection);
}

// The statement of a query that went serves the next query of the same text,
// with fields of its own; values bound once are bound again when their type
// changes, not only their value.
TEST_P(DataLayer, StatementsOutliveTheirQueryAndBindEveryChange)
{
    Exec("INSERT INTO Kunde (Nr, Name) VALUES (1, \"a\")");
    Exec("INSERT INTO Kunde (Nr, Name) VALUES (2, \"b\")");
    // Each round builds and destroys its own TQuery with the same text. The keys alternate, so a
    // value left bound by the query before would return the wrong name.
    for (int nr : {1, 2, 1}) {
        TQuery q;
        q.SetDatabaseName(DM->DatabaseTWName);
        q.SQL().Add("SELECT * FROM Kunde WHERE Nr = :Nr");
        q.ParamByName("Nr").SetAsInteger(nr);
        q.Open();
        EXPECT_EQ(q.FieldByName("Name").AsString(), nr == 1 ? "a" : "b");
        // Looking a field up by name and by index must lead to the same object within one query.
        EXPECT_EQ(&q.FieldByName("Name"), &q.Fields(q.FieldByName("Name").Index()));
    }
    // The statement for this text dates from before the column was added; a new query that takes
    // it over has to show Neu all the same.
    Exec("ALTER TABLE Kunde ADD Neu VARCHAR(10)");
    {
        TQuery q;
        q.SetDatabaseName(DM->DatabaseTWName);
        q.SQL().Add("SELECT * FROM Kunde WHERE Nr = :Nr");
        q.ParamByName("Nr").SetAsInteger(2);
        q.Open();
        EXPECT_NE(q.FindField("Neu"), nullptr);
    }
    // a column of no type on SQLite keeps what it is given
    Exec(Backend() == TDbBackend::SQLite ? "CREATE TABLE Wert (Nr INTEGER NOT NULL PRIMARY KEY, W)"
                                         : "CREATE TABLE Wert (Nr INTEGER NOT NULL PRIMARY KEY, W VARCHAR(20))");
    Exec("INSERT INTO Wert (Nr) VALUES (1)");
    TQuery w;
    w.SetDatabaseName(DM->DatabaseTWName);
    // One value to bind, with the storage class that SQLite should report for it afterwards.
    struct Fall {
        QVariant Wert;
        const char *Art; // typeof on SQLite
    };
    // Repeats a value and then changes only its type, as from the text "1" to the integer 1. A
    // null QString is stored as NULL and an empty one as text, so the step between these two must
    // also bind again.
    const QList<Fall> Faelle{{1, "integer"},         {1, "integer"},          {QVariant(1.5), "real"},
                             {QVariant(1.5), "real"}, {QString("1"), "text"}, {QString(), "null"},
                             {QString(""), "text"},   {QString(""), "text"},  {QVariant(qlonglong(1)), "integer"},
                             {QString("1"), "text"}};
    for (const Fall &f : Faelle) {
        w.SQL().SetText("UPDATE Wert SET W = :W WHERE Nr = 1");
        w.ParamByName("W").SetValue(f.Wert);
        w.ExecSQL();
        const QVariant Gelesen = Scalar("SELECT W FROM Wert WHERE Nr = 1");
        // Needs its own branch because a NULL and an empty text both give an empty string through
        // toString, and comparing would not tell them apart.
        if (QString(f.Art) == "null")
            EXPECT_TRUE(Gelesen.isNull()) << f.Art;
        else
            EXPECT_EQ(Gelesen.toString(), f.Wert.toString()) << f.Art;
        // Only SQLite keeps the type of each value here; on the server the column is VARCHAR and
        // turns everything into text.
        if (Backend() == TDbBackend::SQLite)
            EXPECT_EQ(Scalar("SELECT typeof(W) FROM Wert WHERE Nr = 1").toString(), f.Art) << f.Wert.typeName();
    }
}

// A read group holds SQLite's read lock for its reads only: its end or a
// dialog lets it go, and inside a transaction it leaves the transaction open.
TEST_P(DataLayer, ReadGroupHoldsTheReadLockOnlyForItsReads)
{
    Exec("INSERT INTO Kunde (Nr) VALUES (1)");
    const QString Name = UniqueConnectionName("Schreiber");
    {
        QSqlDatabase Schreiber = OpenDatabase(Name, Db->Params());
        QSqlQuery w(Schreiber);
        w.exec(Backend() == TDbBackend::SQLite ? "PRAGMA busy_timeout = 0" : "SET SESSION innodb_lock_wait_timeout = 1");
        // Reports whether the write went through instead of failing the test, as one attempt is
        // expected to be refused. finish() ends the statement so that the writer's next attempt
        // starts afresh.
        const auto Schreibt = [&w](int Nr) {
            const bool Ok = w.exec(QString("INSERT INTO Kunde (Nr) VALUES (%1)").arg(Nr));
            w.finish();
            return Ok;
        };
        {
            TReadGroup Gruppe(DM->DatabaseTWName);
            // This read makes the group take SQLite's read lock, which the refused write below
            // then shows to be held.
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kunde").toInt(), 1);
            // on SQLite another connection cannot write while the group reads
            EXPECT_EQ(Schreibt(2), Backend() != TDbBackend::SQLite);
            // A dialog may stay open for as long as the user likes, so showing one releases the
            // lock, and the write after it succeeds while the group object still exists.
            ShowMessageBox("Hinweis", mtInformation, mbOK);
            EXPECT_TRUE(Schreibt(3)) << w.lastError().text().toStdString();
            Gruppe.End();
            EXPECT_TRUE(Schreibt(4));
        }
        // Row 2 is left out of the check because it exists only where the first attempt succeeded,
        // that is, not on SQLite.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kunde WHERE Nr IN (3, 4)").toInt(), 2);
        {
            TTransaction T(DM->DatabaseTWName);
            Exec("INSERT INTO Kunde (Nr) VALUES (10)");
            {
                // Inside a transaction the group reads the uncommitted row 10, and its end neither
                // commits nor rolls back. Row 11 therefore joins the same transaction, and both
                // rows are there after Commit.
                TReadGroup Gruppe(DM->DatabaseTWName);
                EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kunde WHERE Nr = 10").toInt(), 1);
            }
            Exec("INSERT INTO Kunde (Nr) VALUES (11)");
            T.Commit();
        }
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Kunde WHERE Nr >= 10").toInt(), 2);
    }
    CloseDatabase(Name);
}

// Supplies the backends as test parameters. GoogleTest runs TEST_P cases only through such an
// instantiation.
INSTANTIATE_DB_TEST_SUITE(DataLayer);
