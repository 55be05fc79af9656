// The grammar of the deletion conditions that arrive by replication.

#include "data/exchange/replication/ReplLoeschBedingung.h"

#include <gtest/gtest.h>

// Feeds condition texts to ParseReplLoeschBedingung and checks both outcomes. An accepted text
// comes back as SQL with the placeholders :w0, :w1 and so on, and the values lie beside it in a
// map keyed by the same names. A refused text must return false and leave the SQL empty. The last
// test takes the parsed parts further, through ReplLoeschSql, which builds the condition again
// with comparisons supplied by a callback.
TEST(ReplLoeschBedingung, AcceptedConditionsAreRebuiltWithBoundValues)
{
    struct Fall {
        const char *Text;
        const char *Sql;
        QVariantMap Werte;
    };
    const Fall Faelle[] = {
        {"WHERE AuftrNr = \"123\"", "WHERE AuftrNr = :w0", {{"w0", "123"}}},
        {"WHERE FaNr = 5 AND Land = \"D\"", "WHERE FaNr = :w0 AND Land = :w1", {{"w0", 5LL}, {"w1", "D"}}},
        {"where Wert = -2.5 or (A = 1 AND B = \"x\")", "WHERE Wert = :w0 OR (A = :w1 AND B = :w2)",
         {{"w0", -2.5}, {"w1", 1LL}, {"w2", "x"}}},
        // QuoteSqlStr's Char terms and the pipe term of the order store
        {"WHERE AuftrNr = \"A\" + Char(34) + Char(39) + \"B\" + Char(124) + \"C\"", "WHERE AuftrNr = :w0",
         {{"w0", "A\"'B|C"}}},
        {"WHERE Name = Char(37)", "WHERE Name = :w0", {{"w0", "%"}}},
        {"WHERE Name = \"\"", "WHERE Name = :w0", {{"w0", ""}}},
        {"WHERE Bem = \"a; DROP TABLE x\"", "WHERE Bem = :w0", {{"w0", "a; DROP TABLE x"}}},
    };
    for (const Fall &F : Faelle) {
        TReplLoeschBedingung B;
        QString Fehler;
        // ASSERT ends the test at the first refused text, since the comparisons below need a
        // parsed condition.
        ASSERT_TRUE(ParseReplLoeschBedingung(F.Text, B, &Fehler)) << F.Text << " " << Fehler.toStdString();
        // Keywords come back in capitals while column names keep their spelling: "where Wert =
        // -2.5 or" gives "WHERE Wert = :w0 OR".
        EXPECT_EQ(B.Sql, F.Sql) << F.Text;
        EXPECT_EQ(B.Werte, F.Werte) << F.Text;
    }
}

TEST(ReplLoeschBedingung, EverythingOutsideTheGrammarIsRefused)
{
    const char *const Faelle[] = {
        "",
        "AuftrNr = \"1\"",                                  // no WHERE
        "WHERE AuftrNr = \"1\"; DELETE FROM Vorgang",       // a second statement
        "WHERE AuftrNr = \"1\" -- x",                       // a comment
        "WHERE AuftrNr = \"1\" /* x */",
        "WHERE AuftrNr = (SELECT AuftrNr FROM Vorgang)",    // a subquery
        "WHERE AuftrNr IN (SELECT AuftrNr FROM Vorgang)",
        "WHERE FaNr = KdNr",                                // column with column
        "WHERE 1 = 1",
        "WHERE FaNr > 5",
        "WHERE FaNr = 5 OR",
        "WHERE (FaNr = 5",
        "WHERE FaNr = 5)",
        "WHERE Name = \"offen",
        "WHERE Name = 'x'",
        "WHERE Name = Char(0)",
        "WHERE FaNr = 5x",
        "WHERE AND = 5",
        "WHERE FaNr = 5 FaNr = 6",
    };
    for (const char *Text : Faelle) {
        TReplLoeschBedingung B;
        EXPECT_FALSE(ParseReplLoeschBedingung(Text, B)) << Text;
        // Several texts start validly, such as "WHERE FaNr = 5 OR", so this shows that no
        // half-built statement stays behind.
        EXPECT_TRUE(B.Sql.isEmpty()) << Text;
    }
}

TEST(ReplLoeschBedingung, SqlNames)
{
    EXPECT_TRUE(IstReplSqlName("ScanDat"));
    EXPECT_TRUE(IstReplSqlName("TZ_Von1"));
    EXPECT_FALSE(IstReplSqlName(""));
    EXPECT_FALSE(IstReplSqlName("1Tab"));
    EXPECT_FALSE(IstReplSqlName("Vorgang; DROP"));
    // A dot is refused too, so a name qualified by its table does not count as one name.
    EXPECT_FALSE(IstReplSqlName("a.b"));
}

// Each value keeps its written form, and the comparisons can be written anew
// (the server's exact text comparison) without touching the rest.
TEST(ReplLoeschBedingung, ValuesKeepTheirWrittenFormAndComparisonsCanBeRewritten)
{
    TReplLoeschBedingung B;
    ASSERT_TRUE(ParseReplLoeschBedingung("WHERE (AuftrNr = 007 OR Wert = -2.50) AND Land = \"D\" + Char(34)", B));
    // As a number 007 would shrink to 7 and -2.50 to -2.5; a text comparison needs the digits as
    // written.
    EXPECT_EQ(B.Texte, QStringList({"007", "-2.50", "D\""}));
    EXPECT_EQ(B.Spalten, QStringList({"AuftrNr", "Wert", "Land"}));
    // The callback gets the value's index, counted from 0, and its column, and returns the whole
    // comparison; brackets, AND and OR come from the parsed condition.
    EXPECT_EQ(ReplLoeschSql(B, [](int N, const QString &Spalte) {
                  return N == 1 ? Spalte + " = :w1" : "BINARY " + Spalte + QString(" = :w%1").arg(N);
              }),
              "WHERE (BINARY AuftrNr = :w0 OR Wert = :w1) AND BINARY Land = :w2");
}
