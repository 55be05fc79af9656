// The replication line's field functions and value forms, and the list of
// records kept back by an import.

#include "data/Globals.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplFelder.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The tests run under an English locale: nothing may depend on it.
class ReplFelder : public ::testing::Test {
protected:
    // Both values are global to the process, so the old ones are kept before they are replaced.
    // Station 42 is the number StationNrText must put in for 0 and -1 below.
    void SetUp() override
    {
        FAlt = QLocale();
        // English writes a decimal point: a conversion that used the default locale would give
        // "12.5" where the tests expect "12,5".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FStation = EigeneStatNr;
        EigeneStatNr = 42;
    }
    // Runs after a failed test too, so later tests find their own locale and station number again.
    void TearDown() override
    {
        QLocale::setDefault(FAlt);
        EigeneStatNr = FStation;
    }
    QLocale FAlt;
    int FStation = 0;
};

} // namespace

TEST_F(ReplFelder, TokensAreCutInOrder)
{
    // Each call moves the text before the first semicolon into F and removes it, with the
    // semicolon, from Zeile. Two semicolons in a row therefore give an empty field and the places
    // of later values hold.
    QString Zeile = QStringLiteral("a;;c");
    QString F;
    NextReplFeld(Zeile, F);
    EXPECT_EQ(F, "a");
    NextReplFeld(Zeile, F);
    EXPECT_EQ(F, "");
    NextReplFeld(Zeile, F);
    EXPECT_EQ(F, "c");
    // Nothing in F tells an empty last field from a line already used up; a reader has to look at
    // Zeile for that.
    EXPECT_TRUE(Zeile.isEmpty());
    NextReplFeld(Zeile, F); // an empty line gives the empty text again
    EXPECT_EQ(F, "");

    Zeile = QStringLiteral("ohne Trenner");
    NextReplFeld(Zeile, F);
    EXPECT_EQ(F, "ohne Trenner");
    EXPECT_TRUE(Zeile.isEmpty());

    Zeile = QStringLiteral(" 12\t;x");
    EXPECT_EQ(NextReplFeldTrim(Zeile), "12");
    EXPECT_EQ(Zeile, "x");
    // Control characters go as well as blanks, which QString::trimmed would not do for \x01.
    EXPECT_EQ(ReplTrim(QStringLiteral("\x01 ab \x1f")), "ab");
}

TEST_F(ReplFelder, ConversionsAndValueFormsAsOneTable)
{
    const QDateTime Mittag(QDate(2004, 12, 24), QTime(13, 5));
    const QDateTime Mitternacht(QDate(2004, 12, 24), QTime(0, 0));
    // The zero date stands for "no date" in both directions: an invalid QDateTime is written as
    // it, and unreadable text is read as it.
    const QDateTime Null = ReplNullDatumZeit();
    EXPECT_EQ(Null, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

    // the writers' forms
    struct Text { QString Ist, Soll; };
    // Numbers carry a decimal comma and no grouping, midnight drops the time, and \r\n becomes one
    // blank, not two. The semicolon turns into a comma because it would otherwise split the field.
    const Text Formen[] = {
        {ReplZahlText(12.5), "12,5"},
        {ReplZahlText(3), "3"},
        {ReplZahlText(-0.25), "-0,25"},
        {ReplZahlText(1234567.891), "1234567,891"},
        {ReplDatumZeitText(Mittag), "24.12.2004 13:05:00"},
        {ReplDatumZeitText(Mitternacht), "24.12.2004"},
        {ReplDatumZeitText(QDateTime()), "30.12.1899"},
        {ReplDatumZeitText(QDateTime(QDate(1899, 12, 30), QTime(8, 30))), "30.12.1899 08:30:00"},
        {StationNrText(0), "42"},
        {StationNrText(-1), "42"},
        {StationNrText(27), "27"},
        {ReplTextWert("a;b\r\nc\nd"), "a,b c d"},
    };
    for (const Text &t : Formen)
        EXPECT_EQ(t.Ist, t.Soll);

    // the readers' conversions
    struct Int { const char *Text; int Soll; };
    // Text that is not wholly a number gives 0: "12a" is not read as 12, and a value beyond the
    // int range is not wrapped or clamped.
    for (const Int &t : {Int{"", 0}, Int{"12a", 0}, Int{" -5 ", -5}, Int{"+7", 7}, Int{"99999999999", 0}})
        EXPECT_EQ(ReplStrToInt(QString::fromLatin1(t.Text)), t.Soll) << t.Text;
    struct Zahl { const char *Text; double Soll; };
    // The point is refused both as decimal and as grouping sign, so "12.5" gives 0 rather than
    // 125.
    for (const Zahl &t : {Zahl{"12,5", 12.5}, Zahl{"12.5", 0}, Zahl{" -3 ", -3}, Zahl{"", 0}, Zahl{"1.234,5", 0},
                          Zahl{"abc", 0}, Zahl{"inf", 0}, Zahl{"nan", 0}})
        EXPECT_DOUBLE_EQ(ReplStrToFloat(QString::fromLatin1(t.Text)), t.Soll) << t.Text;
    struct Datum { const char *Text; QDateTime Soll; };
    // Seconds, leading zeros and the number of blanks may vary, but one bad part voids the whole
    // value: 25:00 loses the valid date before it too.
    for (const Datum &t : {Datum{"24.12.2004", Mitternacht}, Datum{" 24.12.2004 13:05:00 ", Mittag},
                           Datum{"24.12.2004 13:05", Mittag}, Datum{"30.12.1899", Null}, Datum{"kein Datum", Null},
                           Datum{"31.02.2004", Null}, Datum{"", Null}, Datum{"24.12.2004 13:5", Mittag},
                           Datum{"24.12.2004  13:05", Mittag}, Datum{"24.12.2004 25:00", Null},
                           Datum{"24.12.2004 13:05:00x", Null},
                           Datum{"5.3.2025 7:08:09", QDateTime(QDate(2025, 3, 5), QTime(7, 8, 9))}})
        EXPECT_EQ(ReplStrToDateTime(QString::fromLatin1(t.Text)), t.Soll) << t.Text;
    struct Wahr { const char *Text; bool Soll; };
    // Just the word true counts, in any case; 1 does not.
    for (const Wahr &t : {Wahr{"true", true}, Wahr{"True", true}, Wahr{"TRUE", true}, Wahr{"1", false},
                          Wahr{"WAHR", false}, Wahr{"", false}})
        EXPECT_EQ(ReplStrToBool(QString::fromLatin1(t.Text)), t.Soll) << t.Text;

    // a written value reads back as it was
    EXPECT_DOUBLE_EQ(ReplStrToFloat(ReplZahlText(0.1 + 0.2)), 0.1 + 0.2);
    EXPECT_EQ(ReplStrToDateTime(ReplDatumZeitText(Mittag)), Mittag);
}

TEST(ReplFehlerListe, SortedByKindTableAndKeyKeepingArrival)
{
    // The list outlives a test, so it is emptied before and after.
    ClearReplFehler();
    AddReplFehler(1, "KBeweg", "Datum", "01.02.2005");
    AddReplFehler(2, "Deleted", "Löschen in Vorgang", "WHERE AuftrNr = 1");
    AddReplFehler(1, "Abholen", "Dat/FaNr", "01.02.2005/7");
    AddReplFehler(1, "Abholen", "Dat/FaNr", "01.02.2005/7"); // duplicates stay
    AddReplFehler(1, "Abholen", "zweite", "01.02.2005/7");
    const ReplFehlerListeTyp &L = ReplFehlerListe();
    ASSERT_EQ(L.size(), 5);
    EXPECT_EQ(L[0].Tabelle, "Abholen");
    EXPECT_EQ(L[0].SchluesselBez, "Dat/FaNr");
    EXPECT_EQ(L[1].SchluesselBez, "Dat/FaNr");
    EXPECT_EQ(L[2].SchluesselBez, "zweite"); // equal keys in the order they came
    EXPECT_EQ(L[3].Tabelle, "KBeweg");
    // The kind outranks the table name: "Deleted" sorts before "KBeweg" by letters but has kind 2.
    EXPECT_EQ(L[4].Tabelle, "Deleted");
    EXPECT_EQ(ReplFehlerStatusText(1), "Änderung");
    EXPECT_EQ(ReplFehlerStatusText(2), "Löschen");
    // An unknown kind gives an empty text.
    EXPECT_EQ(ReplFehlerStatusText(3), "");
    ClearReplFehler();
    EXPECT_TRUE(ReplFehlerListe().isEmpty());
}
