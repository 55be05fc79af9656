/*
 * Checks how values become SQL text, with special characters written as Char(n) and joined by +,
 * the form the AdaptSql tests take as input, and how amounts are rounded.
 */
#include "data/SqlTools.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(QuoteSqlStr, ExampleTable)
{
    // Special characters leave the literal and come back as Char(code): 50% & mehr splits at % and
    // &, and the blank between them becomes a literal of its own. A string of one character stays
    // a literal, except the double quote.
    const struct { QString in, out; } cases[] = {
        {"ab\"c", "\"ab\" + Char(34) + \"c\""},
        {"\"a", "Char(34) + \"a\""},
        {"a%", "\"a\" + Char(37)"},
        {"50% & mehr", "\"50\" + Char(37) + \" \" + Char(38) + \" mehr\""},
        {"a?*b", "\"a\" + Char(63) + Char(42) + \"b\""},
        {"''", "Char(39) + Char(39)"},
        {"'", "\"'\""},
        {"", "\"\""},
        {"%", "\"%\""},
        {"\"", "Char(34)"}, // a lone double quote would end the literal
        {"x", "\"x\""},
        {"Müller", "\"Müller\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuoteSqlStr(c.in), c.out) << c.in.toStdString();
}

TEST(QuoteSqlStr, ShortStrCutsToMaxLen)
{
    const QString forty = QString("abcdefghij").repeated(4);
    EXPECT_EQ(QuoteSqlShortStr(forty, 30), "\"" + forty.left(30) + "\"");
    EXPECT_EQ(QuoteSqlShortStr("a'b", 30), "\"a\" + Char(39) + \"b\"");
    EXPECT_EQ(QuoteSqlShortStr("a'b", 1), "\"a\"");
}

TEST(FloatToSqlStr, TwoDecimalsPointNoBlanks)
{
    // German writes a decimal comma, so this default shows that the output keeps the point despite
    // it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct { double in; const char *out; } cases[] = {
        {12.5, "12.50"}, {-3, "-3.00"}, {10000000.0, "10000000.00"}, {0, "0.00"},
        {1234567.891, "1234567.89"}, {0.005, "0.01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToSqlStr(c.in), QString(c.out)) << c.in;
    QLocale::setDefault(QLocale::c());
}

TEST(RoundMax, LargerRoundedHalfAwayFromZero)
{
    EXPECT_DOUBLE_EQ(RoundMax(2.344, 2.345), 2.35);
    EXPECT_DOUBLE_EQ(RoundMax(2.345, 2.344), 2.35);
    EXPECT_DOUBLE_EQ(RoundMax(1.5, 1.5), 1.5);
    // The larger value is -2.345, and rounding its half away from zero gives -2.35, not -2.34.
    EXPECT_DOUBLE_EQ(RoundMax(-2.345, -3.0), -2.35);
}
