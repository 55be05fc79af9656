// Shared text, number, file and SQL functions.

#include "base/Msgdlg.h"
#include "data/Funktionen.h"
#include "data/Globals.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/KdModAbsender.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Formatting and parsing are checked against the same moment t, with single-digit day, month and
// time parts to show the leading zeros.
TEST(Funktionen, DatumUndZeitTexte)
{
    const QDateTime t(QDate(2015, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(FmtDatumZeit(t), "05.03.2015 07:08:09");
    EXPECT_EQ(FmtDatum(QDate(2015, 3, 5)), "05.03.2015");
    // Takes the date from the first argument and the time from the second; 23:00 of the first is
    // dropped.
    EXPECT_EQ(FmtDatumUhrzeit(QDateTime(QDate(2001, 12, 31), QTime(23, 0)), t), "31.12.2001 07:08:09");
    EXPECT_EQ(StrToDatumZeit("05.03.2015 07:08:09"), t);
    EXPECT_EQ(StrToDatumZeit("05.03.2015"), QDateTime(QDate(2015, 3, 5), QTime(0, 0)));
    // Unreadable text gives an invalid QDateTime and no exception, so callers have to test
    // isValid.
    EXPECT_FALSE(StrToDatumZeit("kein Datum").isValid());
    EXPECT_EQ(GetNullDatum(), QDate(1990, 1, 1));
    // The two dates are the last day of the old currency and the first of the new one.
    EXPECT_EQ(GetWaehrung(QDate(2001, 12, 31)), "DM");
    EXPECT_EQ(GetWaehrung(QDate(2002, 1, 1)), "EUR");
}

TEST(Funktionen, Zahlentexte)
{
    EXPECT_EQ(FmtEuro(1234.5), "1.234,50 EUR");
    EXPECT_EQ(FmtEuro(123456.78), "123.456,80 EUR"); // 7 significant digits
    EXPECT_EQ(FmtNNEuro(12.5), "NN 12,50 EUR ");
    // Uses a decimal point and no thousands separator, unlike FmtEuro.
    EXPECT_EQ(FmtZahl2(1234.5), "1234.50");
    EXPECT_EQ(FmtZahl5(0.5), "0.50000");
    EXPECT_EQ(FmtZahl3(7), "007");
    // The digit in the name is a minimum width: 7 is padded to 007, but a longer number is not
    // cut. A negative number, as below, gets no zeros.
    EXPECT_EQ(FmtZahl4(12345), "12345");
    EXPECT_EQ(FmtZahl8(-5), "-5");
    EXPECT_EQ(NormIntStr("0042"), "42");
    // Text that is not a whole number becomes -1, whereas ZiffernToInt below picks the digits out
    // of mixed text and returns 0 if none are left.
    EXPECT_EQ(NormIntStr("4a"), "-1");
    EXPECT_EQ(ZiffernToInt("D-50 667"), 50667);
    EXPECT_EQ(ZiffernToInt("abc"), 0);
    EXPECT_EQ(ZiffernToInt("123456789012"), 0); // too long for a number
    EXPECT_EQ(BoolToText(true), "True");
}

TEST(Funktionen, RundenUndCentRest)
{
    // the fraction of x * 100 as computed decides, without a tolerance
    EXPECT_DOUBLE_EQ(RoundBetrag(2.675), 2.68); // 267.5
    EXPECT_DOUBLE_EQ(RoundBetrag(1.005), 1.00); // 100.4999...
    EXPECT_DOUBLE_EQ(RoundBetrag(1.004), 1.00);
    EXPECT_DOUBLE_EQ(RoundBetrag(10.0), 10.0);
    // Amounts up to 2 cents count as settled, and so does a negative amount of whatever size
    // tested here; 3 cents stay.
    EXPECT_DOUBLE_EQ(NullBeiCentRest(0.02), 0.0);
    EXPECT_DOUBLE_EQ(NullBeiCentRest(-5.0), 0.0);
    EXPECT_DOUBLE_EQ(NullBeiCentRest(0.03), 0.03);
}

// The prefix is removed only if it matches the text FmtNNEuro makes for the given amount. With
// 13,00 in the text and 12.5 as the amount, the whole text stays. What remains is cut to 255
// characters.
TEST(Funktionen, StripNNEuro)
{
    EXPECT_EQ(StripNNEuro("NN 12,50 EUR Hinweis", 12.5), "Hinweis");
    EXPECT_EQ(StripNNEuro("NN 12,50 EUR", 12.5), "");
    EXPECT_EQ(StripNNEuro("NN 13,00 EUR Hinweis", 12.5), "NN 13,00 EUR Hinweis");
    EXPECT_EQ(StripNNEuro("NN 12,50 EUR " + QString(300, 'x'), 12.5).length(), 255);
}

TEST(Funktionen, Texte)
{
    EXPECT_EQ(ReplaceSemikolon("a;b;c"), "a,b,c");
    EXPECT_EQ(EntferneLeerzeichen(" a b "), "ab");
    // Blanks are trimmed before the last eight characters are taken; otherwise the trailing blank
    // would use up one place.
    EXPECT_EQ(RightStrTrim("  001312345678 ", 8), "12345678");
    EXPECT_EQ(RightStrTrim(" abc ", 8), "abc");
    EXPECT_EQ(FilterZiffern("ab-12 c3", false), "123");
    // The flag keeps letters as well and turns them into capitals. Only A to Z survive, so the
    // umlaut is dropped.
    EXPECT_EQ(FilterZiffern("ab-12 cä3", true), "AB12C3");
    EXPECT_EQ(DoppelAmpersand("A&B"), "A&&B");
    EXPECT_EQ(HtmlToText("Zeile 1<br>Zeile <b>2</b><BR>"), "Zeile 1\nZeile 2\n");
    EXPECT_EQ(HtmlToText("a < b"), "a < b"); // a "<" without ">" stays, no endless scan
    // The literal is split before the e because a hex escape takes in all hex digits that follow,
    // and e is one.
    EXPECT_EQ(StrToOem("Größe"), QByteArray("Gr\x94\xe1" "e"));
    // The result is limited to 254 bytes; longer text is cut without an error.
    EXPECT_EQ(StrToOem(QString(300, 'a')).size(), 254);
    EXPECT_EQ(OemUmlauteToAnsi(QByteArray("\x8e\x99\x9a\x84\x94\x81\xe1")), QByteArray("\xc4\xd6\xdc\xe4\xf6\xfc\xdf"));
    // a DOS text read as Windows-1252
    EXPECT_EQ(OemUmlauteToAnsi(QString::fromUtf8("Gr\u201D\u00E1e")), QString::fromUtf8("Größe"));
    // Starts with an entry to show that FillStrings replaces the content and does not append.
    QStringList l{"alt"};
    FillStrings(l, {"a", "b"});
    EXPECT_EQ(l, QStringList({"a", "b"}));
}

// A postal code starting with a digit is split: its digits are padded to five, and the rest moves
// in front of the place. So "1234 AB" with X gives 01234 and "AB X". One starting with a letter,
// such as A1234, stays whole.
TEST(Funktionen, PostleitzahlenUndPaketNr)
{
    struct Fall { const char *Plz, *Ort, *Ziffern, *Rest; };
    for (const Fall &f : {Fall{"1234 AB", "X", "01234", "AB X"}, Fall{"50667", "Köln", "50667", "Köln"},
                          Fall{"A1234", "Wien", "A1234", "Wien"}, Fall{"12", "Y", "00012", "Y"}}) {
        QString z, r;
        SplitPlz(f.Plz, QString::fromUtf8(f.Ort), z, r);
        EXPECT_EQ(z, f.Ziffern) << f.Plz;
        EXPECT_EQ(r, QString::fromUtf8(f.Rest)) << f.Plz;
        // The two single functions must agree with SplitPlz for the same input.
        EXPECT_EQ(GetPlzZiffernTeil(f.Plz, QString::fromUtf8(f.Ort)), z);
        EXPECT_EQ(GetPlzOrtTeil(f.Plz, QString::fromUtf8(f.Ort)), r);
    }
    EXPECT_EQ(FmtPlzLand("1234", "D"), "01234");
    EXPECT_EQ(FmtPlzLand("1234", "A"), "1234");
    // Twelve digits of order number, then two each for the other arguments: 000000012345, 03 and
    // 12.
    EXPECT_EQ(MakePaketNr("12345", 3, 12), "0000000123450312");
    VolumenFaktor = 5000;
    // 10 * 20 * 30 is 6000. A divisor of 0 means the global VolumenFaktor, so 6000 / 5000 = 1.2;
    // an explicit 6000 gives 1.0.
    EXPECT_DOUBLE_EQ(BerechneVolumenGewicht(10, 20, 30, 0), 1.2);
    EXPECT_DOUBLE_EQ(BerechneVolumenGewicht(10, 20, 30, 6000), 1.0);
    VolumenFaktor = 6000;
}

// A service is given as a single bit. Combined bits such as 3 and unknown bits give an empty text.
// RechnungsVariante 1 switches to the French names, but bit 4096 still has a German one there.
TEST(Funktionen, Sonderleistungen)
{
    RechnungsVariante = 0;
    EXPECT_EQ(GetSonderLstgNameFR(8), "Persönliche Übergabe");
    EXPECT_EQ(GetSonderLstgKurz(8), "Pers.Übergabe");
    EXPECT_EQ(GetSonderLstgKurz(3), ""); // two bits
    EXPECT_EQ(GetSonderLstgNameFR(1 << 20), "");
    RechnungsVariante = 1;
    EXPECT_EQ(GetSonderLstgNameFR(8), "Remise personnel");
    EXPECT_EQ(GetSonderLstgNameFR(4096), "Keine altern. Zustellung");
    RechnungsVariante = 0;
}

TEST(Funktionen, AustauschDateinamen)
{
    // The folder does not matter, the name starts with the station in four digits, and the
    // extension is compared without regard to case.
    EXPECT_TRUE(IstStationsReportDatei("/x/00421234.qrp", 42));
    EXPECT_TRUE(IstStationsReportDatei("00421234_a.ZIP", 42));
    EXPECT_FALSE(IstStationsReportDatei("00431234.QRP", 42));
    EXPECT_FALSE(IstStationsReportDatei("0042123X.QRP", 42));
    EXPECT_FALSE(IstStationsReportDatei("00421234.TXT", 42));
    EXPECT_TRUE(IstStationsDatei("042 #Preise.txt"));
    EXPECT_EQ(GetStationAusDatei("042 #Preise.txt"), 42);
    // The station must have three digits before the blank and #. With two the name is rejected
    // with -1.
    EXPECT_EQ(GetStationAusDatei("04 #Preise.txt"), -1);
    EXPECT_TRUE(IstNewsDatei("news_012.rtf"));
    // News numbers start at 1, so 000 is no news file although its form fits.
    EXPECT_FALSE(IstNewsDatei("News_000.RTF"));
    EXPECT_FALSE(IstNewsDatei("News_ab1.RTF"));
    EXPECT_EQ(GetNewsNr("News_012.RTF"), 12);
    EXPECT_EQ(GetNewsNr("Kein.RTF"), -1);
    EXPECT_EQ(MakeNewsDateiName(7), "News_007.RTF");
}

TEST(Funktionen, SqlBausteine)
{
    EXPECT_EQ(MakeSqlConvert("Plz", "INT"), "CONVERT(INT, Plz)");
    EXPECT_EQ(MakeSqlConcat({"Name1", "Name2"}), "RTRIM(Name1) + RTRIM(Name2)");
    EXPECT_EQ(MakeSqlConcat({}), "");
}

// A placeholder is @@ and a name in either case. Station names are filled from the number passed
// in; other names go to the callback.
TEST(Funktionen, Platzhalter)
{
    // Compares with capitals only, so @@Kunde is resolved because the name reaches the callback in
    // upper case.
    auto Spalte = [](const QString &Name) -> QString {
        if (Name == "KUNDE")
            return "@@KUNDE"; // a value holding a placeholder is not read again
        throw std::runtime_error("fehlt");
    };
    // In the _4_ form station 13 gives two digits and 123 gives four, while plain _STATION gives
    // 0013 for 13.
    EXPECT_EQ(ErsetzePlatzhalterZeile("x@@_4_station y", 13, Spalte), "x13 y");
    EXPECT_EQ(ErsetzePlatzhalterZeile("x@@_4_STATION", 123, Spalte), "x0123");
    EXPECT_EQ(ErsetzePlatzhalterZeile("@@_STATION-@@_station", 13, Spalte), "0013-0013");
    EXPECT_EQ(ErsetzePlatzhalterZeile("a @@Kunde b", 13, Spalte), "a @@KUNDE b");
    // An exception from the callback reaches the caller; no partly filled line is returned.
    EXPECT_THROW(ErsetzePlatzhalterZeile("@@Fehlt", 13, Spalte), std::runtime_error);
}

TEST(Funktionen, DateienUndOrdner)
{
    QString o, n, e;
    UFunktionen::SplitDateiName("/a/b/Datei.txt.txt", o, n, e);
    // A doubled extension is removed completely, whereas in Da.tei.txt only the last part counts
    // as the extension.
    EXPECT_EQ(n, "Datei");
    UFunktionen::SplitDateiName("/a/b/Da.tei.txt", o, n, e);
    EXPECT_EQ(o, "/a/b/");
    EXPECT_EQ(n, "Da.tei");
    EXPECT_EQ(e, ".txt");
    UFunktionen::SplitDateiName("ohne", o, n, e);
    EXPECT_EQ(o, "");
    EXPECT_EQ(n, "ohne");
    EXPECT_EQ(e, "");

    QTemporaryDir d;
    for (const auto &[Name, Groesse] : {std::pair{"a.txt", 3}, std::pair{"b.TXT", 5}, std::pair{"c.dat", 7}}) {
        QFile f(d.filePath(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(Groesse, 'x'));
    }
    // The folder name fits the mask *.txt, so counting by name alone would give 3. Expected are
    // a.txt and b.TXT with 3 + 5 = 8 bytes.
    QDir(d.path()).mkdir("ordner.txt");
    EXPECT_EQ(GetDateiGroesse(d.filePath("b.TXT")), 5);
    EXPECT_EQ(GetDateiGroesse(d.filePath("fehlt")), -1);
    qint64 Summe = 0;
    int Anzahl = 0;
    GetDateienGroesse(d.path(), "*.txt", Summe, Anzahl);
    EXPECT_EQ(Anzahl, 2); // masks ignore case; the folder is no file
    EXPECT_EQ(Summe, 8);

    // Prepares an answer in case a dialog comes up. It is process-wide and therefore removed again
    // at the end.
    DialogSeam::AnswerWith({mrOk});
    DialogSeam::ClearShown();
    EXPECT_TRUE(CheckPfade({d.filePath("x/y"), d.filePath("z")}));
    EXPECT_TRUE(QDir(d.filePath("x/y")).exists());
    DialogSeam::SetScript(nullptr);
}

TEST(Funktionen, Meldungen)
{
    DialogSeam::AnswerWith({mrOk});
    DialogSeam::ClearShown();
    ShowInfo("Hallo");
    ShowFehler("Kaputt");
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[0].dlgType, mtInformation);
    EXPECT_EQ(DialogSeam::Shown()[1].dlgType, mtError);
    EXPECT_EQ(DialogSeam::Shown()[1].text, "Kaputt");
    DialogSeam::SetScript(nullptr);

    KdModAbsenderFeld = QList<TKdModAbsenderRec>(3);
    // Removes the entries themselves, in contrast to ClearKdModAbsenderFeld, which keeps the size
    // and resets the contents.
    FreeKdModAbsenderFeld();
    EXPECT_TRUE(KdModAbsenderFeld.isEmpty());
}
