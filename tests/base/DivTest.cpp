#include "base/NV_Datum.h"
#include "base/NV_Div.h"
#include "base/NV_Strings.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(Div, SmallConversions)
{
    EXPECT_DOUBLE_EQ(MaxWert({1.5, -3, 7.25, 7}), 7.25);
    EXPECT_TRUE(IsZahlString(QStringLiteral("-0815")));
    EXPECT_FALSE(IsZahlString(QString()));
    EXPECT_FALSE(IsZahlString(QStringLiteral("12 3")));
    EXPECT_FALSE(IntToBool(-1));
    EXPECT_FALSE(IntToBool(0));
    EXPECT_TRUE(IntToBool(2));
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(UrlEncodeStr(QStringLiteral("a b\tü-Z9")), QStringLiteral("a%20b%09%FC%2DZ9"));
    EXPECT_EQ(JoinNonEmpty({QStringLiteral(" A"), QStringLiteral("  "), QString(), QStringLiteral("B ")},
                           QStringLiteral(", ")),
              QStringLiteral(" A, B "));
    EXPECT_TRUE(CheckBezugGewicht(QStringLiteral(" x "), 3));
    EXPECT_FALSE(CheckBezugGewicht(QStringLiteral(" x "), 2));
    EXPECT_FALSE(CheckBezugPreis(QStringLiteral("   "), 2));
    EXPECT_TRUE(CheckBezugPreis(QStringLiteral("x"), 2));
}

TEST(Div, CodePageRepairs)
{
    const QByteArray dos("\x81\x84\x8E\x94\x99\x9A\xE1!", 8);
    EXPECT_EQ(DosToWinUmlaute(dos), QByteArray("\xFC\xE4\xC4\xF6\xD6\xDC\xDF!"));
    // The same bytes read as Windows-1252 text.
    EXPECT_EQ(DosToWinUmlaute(QString::fromUtf8("\u201E\u201D\u2122")), QStringLiteral("äöÖ"));
    EXPECT_EQ(Utf8ToLatin1(QByteArray("M\xC3\xBCller \xC3\x9F")), QByteArray("M\xFCller \xDF"));
    EXPECT_EQ(Utf8ToLatin1(QByteArray("a\xE2x")), QByteArray("a\x80x")); // 0xD0 and above: 0x80
}

TEST(Div, ShortStrings)
{
    const QString zehn = QStringLiteral("0123456789");
    EXPECT_EQ(StrFixLen(zehn, 5), QStringLiteral("01234"));
    EXPECT_EQ(StrFixLen(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(StrPadRight(zehn, QLatin1Char('*'), 5), zehn);
    EXPECT_EQ(StrPadRight(QStringLiteral("ab"), QLatin1Char('*'), 4), QStringLiteral("ab**"));
    QString s = QStringLiteral("  a b  ");
    StrTrimLeft(s);
    EXPECT_EQ(s, QStringLiteral("a b  "));
    StrDelBlanks(s);
    EXPECT_EQ(s, QStringLiteral("ab"));
}

TEST(Div, MonthLengths)
{
    EXPECT_EQ(TageImMonat(2, 1900), 28);
    EXPECT_EQ(TageImMonat(2, 2000), 29);
    EXPECT_EQ(TageImMonat(13, 2024), 30);
    EXPECT_EQ(TageImMonat(12, 2024), 31);
    EXPECT_EQ(GetMonatsTage(2, 2024), 29);
    EXPECT_EQ(GetMonatsTage(2, 2023), 28); // the table's February is rewritten every call
    EXPECT_EQ(GetMonatsTage(2, 1900), 28);
    EXPECT_EQ(WochenTag(25, 12, 2021), 7); // Saturday
    EXPECT_EQ(WochenTag(26, 12, 2021), 1); // Sunday
}

TEST(Div, TheProgramClockCanBeFixed)
{
    const QDateTime Moment(QDate(2025, 3, 10), QTime(14, 30));
    SetzeUhr(Moment);
    EXPECT_EQ(Jetzt(), Moment);
    EXPECT_EQ(Heute(), QDate(2025, 3, 10));
    EXPECT_EQ(AktJahr(), 2025);
    Word j = 0, m = 0, t = 0;
    DecodeHeute(j, m, t);
    EXPECT_EQ(t, 10);
    SetzeUhr(QDateTime());
    EXPECT_EQ(Heute(), QDate::currentDate());
}

TEST(Div, NormZeitString)
{
    struct { const char *ein; bool ok; const char *aus; } faelle[] = {
        {"9", true, "09:00"}, {"930", true, "09:30"}, {"9.30", true, "09:30"}, {"1230", true, "12:30"},
        {" 12,15 ", true, "12:15"}, {"12", true, "12:00"}, {"25", false, "25"}, {"ab", false, "ab"},
        {"1261", false, "1261"},
    };
    for (const auto &f : faelle) {
        QString s = QString::fromLatin1(f.ein);
        EXPECT_EQ(NormZeitString(s), f.ok) << f.ein;
        EXPECT_EQ(s, QString::fromLatin1(f.aus)) << f.ein;
    }
}

TEST(Div, NormDatumString)
{
    const QString jh = QString::number(QDate::currentDate().year() / 100);
    struct { const char *ein; bool korr; bool ok; QString aus; } faelle[] = {
        {"1.2.24", false, true, QStringLiteral("01.02.") + jh + QStringLiteral("24")},
        {"010224", false, true, QStringLiteral("01.02.") + jh + QStringLiteral("24")},
        {"01022024", false, true, QStringLiteral("01.02.2024")},
        {"1 2 2024", false, true, QStringLiteral("01.02.2024")},
        {"31.02.2024", false, false, QStringLiteral("31.02.2024")},
        {"31.02.2024", true, true, QStringLiteral("02.03.2024")},
        {"1a.02.2024", true, false, QStringLiteral("1a.02.2024")},
        {"1.2.", false, false, QStringLiteral("1.2.")},
        {"00.05.2024", false, false, QStringLiteral("00.05.2024")}, // day 0 is no date
    };
    for (const auto &f : faelle) {
        QString s = QString::fromLatin1(f.ein);
        EXPECT_EQ(NormDatumString(s, f.korr), f.ok) << f.ein;
        EXPECT_EQ(s, f.aus) << f.ein;
    }
    EXPECT_EQ(GetDatumTeil(QStringLiteral("07.11.2023"), QStringLiteral("MM")), 11);
    EXPECT_EQ(GetDatumTeil(QStringLiteral("07.11.2023"), QStringLiteral("HH")), 0);
    EXPECT_EQ(GetDatumTeil(QStringLiteral("07.xx.2023"), QStringLiteral("MM")), 0);
}

TEST(Div, NormalizeDate)
{
    struct { Word t, m, j; int delta; Word et, em, ej; } faelle[] = {
        {0, 3, 2024, 0, 0, 3, 2024},
        {31, 1, 2024, 1, 1, 2, 2024},
        {1, 3, 2024, -1, 29, 2, 2024},
        {1, 1, 2024, -1, 31, 12, 2023},
        {30, 12, 2023, 40, 8, 2, 2024},
        {15, 0, 24, 0, 15, 12, 2023},   // two-digit year, month 0
        {5, 14, 75, 0, 5, 2, 1976},     // 75 -> 1975, month 14 -> February of the next year
        {5, 1, 70, 0, 5, 1, 2070},      // below 71 -> 20xx
        {10, 3, 2024, -40, 30, 1, 2024},
    };
    for (const auto &f : faelle) {
        Word t = f.t, m = f.m, j = f.j;
        NormalizeDate(t, m, j, f.delta);
        EXPECT_EQ(QDate(j, m, 1).toString("MM.yyyy") + QString::number(t),
                  QDate(f.ej, f.em, 1).toString("MM.yyyy") + QString::number(f.et))
            << f.t << "." << f.m << "." << f.j << " " << f.delta;
    }
}

TEST(Div, WorkingDaysWithFixedHolidays)
{
    Word t = 25, m = 12, j = 2021; // Saturday
    EXPECT_TRUE(SkipToArbeitstag(t, m, j, 0));
    EXPECT_EQ(QDate(j, m, t), QDate(2021, 12, 27));
    t = 3, m = 1, j = 2022;        // Monday
    SkipToArbeitstag(t, m, j, -1);
    EXPECT_EQ(QDate(j, m, t), QDate(2021, 12, 31));
    t = 6, m = 1, j = 2022;        // a working day stays with Delta 0
    SkipToArbeitstag(t, m, j, 0);
    EXPECT_EQ(QDate(j, m, t), QDate(2022, 1, 6));

    const QDate do23(2021, 12, 23);
    EXPECT_EQ(AddWerktage(do23, 3, true), QDate(2021, 12, 28));
    EXPECT_EQ(AddWerktage(do23, 3, false), QDate(2021, 12, 26));
    EXPECT_EQ(AddWerktage(do23, -2, true), QDate(2021, 12, 21));
    EXPECT_EQ(AddWerktage(QDate(2021, 12, 25), 0, true), QDate(2021, 12, 25));

    EXPECT_TRUE(IsArbeitstag(1, 4, 2024));   // Easter Monday: not one of the five
    EXPECT_FALSE(IsArbeitstag(3, 10, 2024));
    EXPECT_FALSE(IsArbeitstag(6, 1, 2024));  // a Saturday
}
