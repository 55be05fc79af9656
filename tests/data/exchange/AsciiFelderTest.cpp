// The import field readers and the deviation list of an import.

#include "TestHilfen.h"

#include "base/NV_Datum.h"
#include "data/exchange/AsciiFelder.h"
#include "data/exchange/StatusReport.h"
#include "platform/text/Codepage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Quote mode for the length of one test.
struct TQuoteModus {
    // The mode is a global that all field readers look at. The destructor switches it off however
    // the test is left, so the tests after it read without quotes.
    TQuoteModus() { AsciiFeldAnfuehrungszeichen = true; }
    ~TQuoteModus() { AsciiFeldAnfuehrungszeichen = false; }
};
// The acute accent, which takes the place of single and double quotes that remain in a field.
const QString Akzent = QString(QChar(0x00B4));
} // namespace

TEST(AsciiFelder, FieldsWithoutQuoteMode)
{
    struct Fall {
        int n;
        const char *Zeile;
        QString Erwartet;
    };
    // Fields count from 1; number 0 and numbers past the end give an empty text. Blanks at both
    // ends go, an asterisk becomes x and a backtick an underscore.
    const Fall Faelle[] = {
        {3, "a;b;c", "c"},
        {4, "a;b;c", ""},
        {0, "a;b;c", ""},
        {2, "a;;c", ""},
        {2, "    ", ""},
        {1, " a b ;x", "a b"},
        {1, "5*3", "5x3"},
        {1, "a`b", "a_b"},
        {2, "x;\"y\"", Akzent + "y" + Akzent}, // quotes stay text without quote mode, then cleaned
        {1, "O'Neil", "O" + Akzent + "Neil"},
    };
    for (const Fall &f : Faelle)
        EXPECT_EQ(GetAsciiFeld(f.n, QString::fromUtf8(f.Zeile)), f.Erwartet) << f.Zeile << " " << f.n;
}

TEST(AsciiFelder, FieldsInQuoteMode)
{
    TQuoteModus q;
    // A separator inside quotes does not end the field and comes out as a comma.
    EXPECT_EQ(GetAsciiFeld(1, "\"x;y\";z"), "x,y");
    EXPECT_EQ(GetAsciiFeld(2, "\"x;y\";z"), "z");
    // Inside quotes a doubled quote stands for one, which the cleaning then turns into an accent.
    // The last of the three closing quotes ends the field.
    EXPECT_EQ(GetAsciiFeld(1, "\"say\"\"hi\"\"\""), "say" + Akzent + "hi" + Akzent);
    // Blanks before the opening quote are skipped, and text after the closing one still belongs to
    // the field, up to the next separator.
    EXPECT_EQ(GetAsciiFeld(1, "  'abc'def;2"), "abcdef");
    EXPECT_EQ(GetAsciiFeld(2, "  'abc'def;2"), "2");
    // An opening quote as the last character opens nothing.
    EXPECT_EQ(GetAsciiFeld(2, "x;\""), Akzent);
    // An unclosed quote runs to the end of the line.
    EXPECT_EQ(GetAsciiFeld(1, "\"a;b"), "a,b");
    // Opening and closing quote need not be the same character.
    EXPECT_EQ(GetAsciiFeld(1, "`a;b';c"), "a,b");
}

TEST(AsciiFelder, OemUmlautsAndTheEuroSign)
{
    // A line of a DOS program read as Windows-1252: the OEM codes of the umlauts.
    const QString Zeile = FromCp1252(QByteArray("1;J\x81rgen Wei\xe1;\x8e\x99\x9a\x84\x94;5 \x80"));
    // The line was decoded as Windows-1252, so the umlauts arrive as other characters and the
    // field reader has to map them back.
    EXPECT_EQ(GetAsciiFeld(2, Zeile), QString::fromUtf8("Jürgen Weiß"));
    EXPECT_EQ(GetAsciiFeld(3, Zeile), QString::fromUtf8("ÄÖÜäö"));
    EXPECT_EQ(GetAsciiFeld(4, Zeile), QString::fromUtf8("5 é"));
}

TEST(AsciiFelder, NumbersDatesAndTruth)
{
    // Empty and unreadable dates are read as today, so the clock is fixed to make the expected
    // values certain.
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    struct Zahl {
        const char *Text;
        double Wert;
    };
    // Comma and point both count as the decimal sign. A text with both, such as 1.234,50, is no
    // number and gives 0, as does nan.
    for (const Zahl &z : {Zahl{"12.5", 12.5}, Zahl{"12,5", 12.5}, Zahl{",75", 0.75}, Zahl{".5", 0.5},
                          Zahl{"1.234,50", 0}, Zahl{"", 0}, Zahl{"abc", 0}, Zahl{"-3.25", -3.25}, Zahl{"nan", 0}})
        EXPECT_DOUBLE_EQ(GetAsciiFloat(2, QString("x;") + z.Text), z.Wert) << z.Text;
    EXPECT_EQ(GetAsciiInt(1, "42;x"), 42);
    // A text is converted as a whole or not at all: 4.2 gives 0 and not 4.
    EXPECT_EQ(GetAsciiInt(1, "4.2;x"), 0);
    EXPECT_EQ(GetAsciiInt(1, " -7 ;x"), -7);

    const QDateTime HeuteNull(QDate(2025, 3, 5), QTime(0, 0));
    // 01.01.1990 is treated as no date and gives today, just like a text that cannot be read.
    EXPECT_EQ(GetAsciiDate(1, "01.01.1990"), HeuteNull);
    EXPECT_EQ(GetAsciiDate(1, "31.12.2024 14:30"), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    EXPECT_EQ(GetAsciiDate(1, "kein Datum"), HeuteNull);
    EXPECT_EQ(GetAsciiDate(1, ""), HeuteNull);
    EXPECT_EQ(GetAsciiDate(1, "1.2.2025"), QDateTime(QDate(2025, 2, 1), QTime(0, 0)));
    EXPECT_EQ(GetAsciiDateTime(1, "31.12.2024 14:30"), QDateTime(QDate(2024, 12, 31), QTime(14, 30)));
    EXPECT_EQ(GetAsciiDateTime(1, "31.12.2024 14:30:15"), QDateTime(QDate(2024, 12, 31), QTime(14, 30, 15)));
    EXPECT_EQ(GetAsciiDateTime(1, "31.12.2024"), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    // An impossible time costs only the time: the date stays and the time becomes midnight.
    EXPECT_EQ(GetAsciiDateTime(1, "31.12.2024 99:99"), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    // Only the date is replaced by today; the time 08:00 from the field is kept.
    EXPECT_EQ(GetAsciiDateTime(1, "01.01.1990 08:00"), QDateTime(QDate(2025, 3, 5), QTime(8, 0)));
    SetzeUhr(QDateTime());

    EXPECT_TRUE(GetAsciiBool(1, "wahr"));
    EXPECT_TRUE(GetAsciiBool(1, " True ;x"));
    // Only wahr and true count, in upper or lower case. Other usual words for yes give false.
    for (const char *t : {"1", "JA", "YES", ""})
        EXPECT_FALSE(GetAsciiBool(1, t)) << t;
}

TEST(StatusReport, LinesStaySortedAndAFieldKeepsTheGreaterText)
{
    MyStatusArray A;
    const QDateTime d1(QDate(2025, 3, 1), QTime(0, 0)), d2(QDate(2025, 3, 2), QTime(0, 0));
    // Order number and field together identify an entry. The third call for B finds Gewicht
    // already there and adds no line, so four calls give three entries, with A sorted to the
    // front.
    AddStatusReportRec(A, "B", "Gewicht", "4", "5", d1);
    AddStatusReportRec(A, "A", "Anzahl", "1", "2", d2);
    AddStatusReportRec(A, "B", "Plz", "1", "2", d1);
    AddStatusReportRec(A, "B", "Gewicht", "3", "12", d2); // "12" sorts before "5": kept 5
    ASSERT_EQ(A.size(), 3);
    EXPECT_EQ(A[0].AuftrNr, "A");
    EXPECT_EQ(A[1].Feld, "Gewicht");
    EXPECT_EQ(A[1].Neu, "5");
    EXPECT_EQ(A[1].Alt, "4");
    EXPECT_EQ(A[2].Feld, "Plz");
    // "7" sorts after the kept "5" and replaces it. The date stays that of the first entry,
    // although this call brings a later one.
    AddStatusReportRec(A, "B", "Gewicht", "3", "7", d2);
    EXPECT_EQ(A[1].Neu, "7");
    EXPECT_EQ(A[1].Datum, d1);
    ClearStatusReport(A);
    EXPECT_TRUE(A.isEmpty());
}

TEST(AsciiFelder, ALineReadOnceGivesWhatEachReaderGives)
{
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    const QStringList Zeilen{"a;b;c", "a;;c;", ";", "", "   ", " a b ;x", "5*3;O'Neil;`x`",
                             "2;04.03.2025 07:45:00;12;4.3.2025 7:5;31.02.2025;01.01.1990;12,5;.5;1.234,50;-3",
                             "\"x;y\";z;\"say\"\"hi\"\"\";'abc'def;2", "x;\"", "\"a;b", "`a;b';c;24:00:00",
                             QString::fromUtf8("  12 ; 1\u201E2;Stra\u00DFe ;\u20AC5;   ;7 ")};
    for (const bool Quotes : {false, true}) {
        // Set before the line is built, because TAsciiZeile and the field readers have to work in
        // the same mode to be comparable.
        AsciiFeldAnfuehrungszeichen = Quotes;
        for (const QString &Z : Zeilen) {
            const TAsciiZeile L(Z);
            // The longest line has ten fields, so the range covers 0, every field and numbers past
            // the end.
            for (int n = 0; n <= 12; ++n) {
                SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(Quotes).arg(Z).arg(n).toStdString());
                EXPECT_EQ(L.Feld(n), GetAsciiFeld(n, Z));
                // an empty field is stored as an empty text, never as NULL
                EXPECT_EQ(L.Feld(n).isNull(), n < 1);
                EXPECT_EQ(GetAsciiFeld(n, Z).isNull(), n < 1);
                EXPECT_EQ(L.Int(n), GetAsciiInt(n, Z));
                EXPECT_DOUBLE_EQ(L.Float(n), GetAsciiFloat(n, Z));
                EXPECT_EQ(L.Date(n), GetAsciiDate(n, Z));
                EXPECT_EQ(L.DateTime(n), GetAsciiDateTime(n, Z));
            }
        }
    }
    // Both loops end with quote mode on, and the checks below and the later tests expect it off.
    AsciiFeldAnfuehrungszeichen = false;
    // the usual forms and the others read alike
    EXPECT_EQ(GetAsciiDateTime(2, "x;04.03.2025 07:45:00"), QDateTime(QDate(2025, 3, 4), QTime(7, 45)));
    EXPECT_EQ(GetAsciiDateTime(2, "x;4.3.2025 7:45"), QDateTime(QDate(2025, 3, 4), QTime(7, 45)));
    EXPECT_EQ(GetAsciiDate(2, "x;31.02.2025"), QDateTime(QDate(2025, 3, 5), QTime(0, 0))); // no date: today
    // 24:00:00 is not a valid time. It gives midnight of the same day, not of the next.
    EXPECT_EQ(GetAsciiDateTime(2, "x;04.03.2025 24:00:00"), QDateTime(QDate(2025, 3, 4), QTime(0, 0)));
    SetzeUhr(QDateTime());
}

// The readers of a line read once take short ways for plain numbers and keep
// the last dates: every field gives what the field readers give, and the
// numbers what the conversion of the cleaned text gives.
TEST(AsciiFelder, TrickyFieldsReadOnceAsByTheFieldReaders)
{
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    // Many entries lie on both sides of a limit: nine and ten digits, the greatest int and one
    // more, 15 and 16 digits. Others only look like numbers or dates, such as 1e3, 0x10 or
    // 29.02.2025.
    const QStringList Felder{
        "", " ", "0", "-0", "00", "007", "-7", "+7", "- 7", "7-", "123456789", "-123456789", "1234567890",
        "2147483647", "2147483648", "-2147483648", "12.5", "12,5", " 12,5 ", "12.", "12,", ".5", ",5", "-.5",
        "-,5", "-0,0", "0,0", "1.234,50", "1,234.50", "1.234.567", "1e3", "1E-2", "inf", "nan", "0x10",
        "0.1", "0.3", "2.675", "1.005", "123456789012345", "1234567890123456", "12345678901234.5",
        "0.000000000000001", "99999999.995", "-99999999.994", "\"5\"", "'5'", "5*3", "`5`", QString::fromUtf8("5\u00A0"),
        QString::fromUtf8("\u0665"), "04.03.2025", "04.03.2025 07:45:00", " 04.03.2025 07:45 ", "4.3.2025 7:5",
        "31.02.2025", "01.01.1990", "01.01.1990 08:00", "00.00.0000", "29.02.2024 23:59:59", "29.02.2025",
        "04.03.2025 24:00:00", "04.03.2025 7:45:00 Uhr", "04.03.25", "2025-03-04", "kein Datum"};
    for (const bool Quotes : {false, true}) {
        AsciiFeldAnfuehrungszeichen = Quotes;
        for (const QChar Trenner : {QChar(u';'), QChar(u','), QChar(u'\t')}) {
            AsciiFeldTrenner = Trenner;
            // each field twice, so that the second reading of a date is a kept one
            for (int Runde = 0; Runde < 2; ++Runde)
                for (const QString &F : Felder) {
                    // A field that holds the separator would split in two, and field 2 would no
                    // longer be the text under test. With the comma this leaves out entries such
                    // as 12,5.
                    if (F.contains(Trenner))
                        continue;
                    const QString Z = QStringLiteral("x") + Trenner + F + Trenner + QStringLiteral("y");
                    const TAsciiZeile L(Z);
                    SCOPED_TRACE(QStringLiteral("%1 / %2 / [%3]").arg(Quotes).arg(Trenner).arg(F).toStdString());
                    EXPECT_EQ(L.Feld(2), GetAsciiFeld(2, Z));
                    EXPECT_EQ(L.Int(2), GetAsciiInt(2, Z));
                    bool Ok = false;
                    const int I = GetAsciiFeld(2, Z).toInt(&Ok);
                    // Compared with the conversion of the cleaned text as well, so that an error
                    // shared by both readers would show up. A text that does not convert gives 0.
                    EXPECT_EQ(L.Int(2), Ok ? I : 0);
                    const double W = L.Float(2), E = GetAsciiFloat(2, Z);
                    // Compared exactly, without the tolerance of EXPECT_DOUBLE_EQ. Since 0.0 ==
                    // -0.0 holds, the sign is checked separately, which matters for fields such as
                    // "-0,0". A NaN would fail, as it equals nothing.
                    EXPECT_TRUE(W == E && std::signbit(W) == std::signbit(E)) << W << " " << E;
                    EXPECT_EQ(L.Date(2), GetAsciiDate(2, Z));
                    EXPECT_EQ(L.DateTime(2), GetAsciiDateTime(2, Z));
                }
        }
    }
    AsciiFeldAnfuehrungszeichen = false;
    // The loop ends with the tab as separator; the lines below and the other tests need the
    // semicolon again.
    AsciiFeldTrenner = QLatin1Char(';');
    // the numbers as the conversion of the text reads them, to the last bit
    struct Zahl {
        const char *Text;
        double Wert;
    };
    for (const Zahl &z : {Zahl{"0,1", 0.1}, Zahl{"2.675", 2.675}, Zahl{"1,005", 1.005}, Zahl{"-3,25", -3.25},
                          Zahl{"123456789012345", 123456789012345.0}, Zahl{"1234567890123456", 1234567890123456.0},
                          Zahl{"0.000000000000001", 1e-15}, Zahl{"1,234.50", 0}}) {
        const TAsciiZeile L(QStringLiteral("x;") + z.Text);
        EXPECT_EQ(L.Float(2), z.Wert) << z.Text;
    }
    // The smallest int still fits; one above the greatest does not and gives 0 instead of wrapping
    // round.
    EXPECT_EQ(TAsciiZeile("x;-2147483648").Int(2), std::numeric_limits<int>::min());
    EXPECT_EQ(TAsciiZeile("x;2147483648").Int(2), 0);
    EXPECT_EQ(TAsciiZeile("x;+7").Int(2), 7);
    // a kept date of today holds for that day only
    for (const char *Leer : {"", "01.01.1990", "31.02.2025"}) {
        EXPECT_EQ(TAsciiZeile(QStringLiteral("x;") + Leer).Date(2), QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
        // One second past the next midnight. The same text was read just before as the 5th and
        // must now give the 6th, so a kept result may not be used again.
        SetzeUhr(QDateTime(QDate(2025, 3, 6), QTime(0, 0, 1)));
        EXPECT_EQ(TAsciiZeile(QStringLiteral("x;") + Leer).Date(2), QDateTime(QDate(2025, 3, 6), QTime(0, 0)));
        // The empty text is left out, since with a time added it would be a time without a date.
        if (*Leer) {
            EXPECT_EQ(GetAsciiDateTime(2, QStringLiteral("x;") + Leer + " 08:00"),
                      QDateTime(QDate(2025, 3, 6), QTime(8, 0)));
        }
        // Back to the 5th, because the next text is first read on that day.
        SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    }
    // more dates than are kept, in turn
    for (int Runde = 0; Runde < 3; ++Runde)
        for (int Tag = 1; Tag <= 9; ++Tag)
            EXPECT_EQ(TAsciiZeile(QStringLiteral("x;0%1.03.2025 07:45").arg(Tag)).DateTime(2),
                      QDateTime(QDate(2025, 3, Tag), QTime(7, 45)));
    SetzeUhr(QDateTime());
}
