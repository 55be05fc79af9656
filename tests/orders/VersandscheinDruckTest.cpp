// Consignment notes and barcode sheets printed against a CUPS server of the
// test's own: every text at its place in the four layouts, the margins, the
// deadline ticks, one job per copy, and barcodes that a reader reads back.

#include "PdfText.h"
#include "TestCups.h"
#include "TestHilfen.h"

#include "base/NORV_Printer.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "orders/RepDruckScan.h"
#include "orders/UDruckScans.h"
#include "orders/UVscheinDruck.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/print/Spooler.h"

#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Prints consignment notes and barcode sheets, takes the finished PDF back from the print queue
// and checks the words, their places and the codes in it. EigeneStatNr selects the layout, a print
// function sends the jobs, LetzterJob waits for them and PruefeStellen compares the words with a
// list of expected places. The deadline test goes round the queue and draws straight into a file
// with Zeichne. Station and printer settings are globals, so SetUp and TearDown put the settings
// back to their defaults. The queue keeps the earlier jobs of a test, so waits name the running
// total and not the number of new jobs.
struct Soll {
    const char *Text;
    int X, Y; // tenths of a millimetre, y upwards
};

class VersandscheinDruck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Cups.Start());
        ASSERT_TRUE(Cups.AddQueue("Versand"));
        // The printer list has to be read again after the queue was added, or printing would not
        // know the new queue.
        Printer()->Refresh();
        VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
        OptStandardAendern = false;
        StandardDruckerNr = 0;
        DialogSeam::ClearShownWindows();
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({1});
    }
    void TearDown() override
    {
        EigeneStatNr = 0;
        VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
        DialogSeam::SetScript(nullptr);
        Printer()->Refresh();
    }
    // The words of the last job of the queue.
    QList<PdfWort> LetzterJob(int Anzahl)
    {
        // Anzahl counts the jobs since the start of the test. Waiting for the full total makes the
        // last entry the newest job.
        const QStringList Jobs = Cups.WaitForJobs("Versand", Anzahl);
        EXPECT_EQ(Jobs.size(), Anzahl);
        // Too few jobs are reported by the check above; the empty list then avoids calling last()
        // on nothing.
        return Jobs.isEmpty() ? QList<PdfWort>() : PdfWoerter(Jobs.last());
    }
    // Each expected text: a word of that text whose left edge and bottom lie
    // within 1 mm of its place (moved by the margins DX, DY in tenths of a mm).
    static void PruefeStellen(const QList<PdfWort> &W, const QList<Soll> &Stellen, int DX = 0, int DY = 0)
    {
        for (const Soll &S : Stellen) {
            // Expected places count y upwards, so positions below the top edge are negative, while
            // the word boxes count downwards; hence the changed sign. Dividing by 10 gives
            // millimetres.
            const double X = (S.X + DX) / 10.0, Y = (-S.Y + DY) / 10.0;
            // A text that does not occur keeps this huge distance and fails.
            double Best = 1e9;
            // A text such as "X" can stand in several places, so the nearest one counts. The
            // larger of the two offsets is taken, so one and the same word has to fit both across
            // and down.
            for (const PdfWort &P : W)
                if (P.Text == QString::fromUtf8(S.Text))
                    Best = std::min(Best, std::max(std::abs(P.Box.left() - X), std::abs(P.Box.bottom() - Y)));
            EXPECT_LE(Best, 1.0) << S.Text << " at " << X << ", " << Y;
        }
    }
    TestCups Cups;
    QTemporaryDir Dir{TestTempRoot() + "/vschein-XXXXXX"};
};

// Draws one note of a layout into a PDF of its own and returns its words.
QList<PdfWort> Zeichne(const QString &Datei, TVersandscheinLayout Layout, TVersandscheinDaten D)
{
    {
        // The block ends the painter and then the writer, in reverse order of declaration. The
        // file is complete only after that, so the words are read outside it.
        QPdfWriter W(Datei);
        W.setResolution(600);
        // Without page margins the origin is the corner of the sheet, from which the expected
        // places are measured.
        W.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter P(&W);
        TCanvas C(&P, W.logicalDpiY());
        // This mode counts in tenths of a millimetre with y upwards, the same units as the
        // expected places.
        C.SetMapMode(MM_LOMETRIC);
        // Text hangs on its bottom edge, which is the edge PruefeStellen compares.
        C.SetTextAlign(TA_BOTTOM);
        ZeichneVersandschein(C, Layout, D, TerminCode(D.Termin), false, 970, 1490);
    }
    return PdfWoerter(Datei);
}

} // namespace

TEST_F(VersandscheinDruck, EveryLayoutPutsEachTextAtItsPlace)
{
    struct Fall {
        int Station;
        // Checks that the listed texts are there; further words on the sheet do not fail the test.
        QList<Soll> Stellen;
    };
    const QList<Fall> Faelle{
        {7, {{"12345", 680, -580}, {"Bemerkung", 1280, -580}, {"StationName", 60, -290}, {"StationTel", 680, -290},
             {"Name1", 60, -740}, {"Name2", 60, -825}, {"VonAnsprech", 60, -910}, {"Straße", 60, -985},
             {"1234,99", 680, -1300}, {"LandPlzOrt", 60, -1070}, {"Projekt", 60, -1300}, {"LieferDatum", 1000, -210},
             {"LieferName1", 970, -740}, {"LieferName2", 970, -825}, {"LieferAnsprech", 970, -910},
             {"LieferAdresse", 970, -995}, {"Land", 970, -1080}, {"Plz", 970, -1195}, {"Ort", 1250, -1195},
             {"999", 1700, -160}, {"999,99", 1700, -260}, {"X", 970, -350}, {"X", 1280, -180}, {"X", 1000, -580}}},
        {307, {{"Projekt", 180, -970}, {"12345", 180, -450}, {"Bemerkung", 1050, -1410}, {"Name1", 180, -550},
               {"Name2", 180, -630}, {"Straße", 180, -710}, {"LandPlzOrt", 180, -800}, {"LieferDatum", 800, -450},
               {"12:00", 1100, -450}, {"LieferName1", 1120, -550}, {"LieferName2", 1120, -630},
               {"LieferAnsprech", 1120, -970}, {"LieferAdresse", 1120, -710}, {"Land", 1120, -800},
               {"999", 1850, -450}, {"999,99", 1850, -550}, {"EUR", 2020, -1210}, {"X", 1400, -450}}},
        {715, {{"12345", 20, -165}, {"Bemerkung", 20, -1460}, {"Name1", 230, -290}, {"VonAnsprech", 350, -350},
               {"VonTelefon", 240, -410}, {"Straße", 190, -460}, {"LandPlzOrt", 170, -520},
               {"LieferDatum", 380, -1260}, {"12:00", 120, -1260}, {"LieferName1", 1220, -290},
               {"LieferAnsprech", 1320, -350}, {"LieferTelefon", 1250, -410}, {"LieferAdresse", 1190, -460},
               {"Plz", 1150, -520}, {"Land", 1190, -580}, {"999", 20, -1030}, {"999,99", 490, -1030},
               {"X", 285, -1220}, {"X", 990, -1150}, {"Projekt", 1270, -1270}}},
        {120, {{"12345", 320, -300}, {"Bemerkung", 50, -1100}, {"Name1", 50, -410}, {"Name2", 50, -460},
               {"Straße", 50, -510}, {"LandPlzOrt", 50, -580}, {"VonAnsprech", 50, -675}, {"LieferName1", 970, -410},
               {"LieferName2", 970, -460}, {"LieferAdresse", 970, -510}, {"Land-Plz", 970, -580},
               {"LieferAnsprech", 970, -675}, {"1234,99", 80, -810}, {"Projekt", 80, -920},
               {"LieferDatum", 1350, -810}, {"12", 1650, -910}, {"999", 1200, -1050}, {"999,99", 1200, -1130},
               {"X", 1410, -980}}},
    };
    // Runs on through the loop and the two prints after it, because the queue keeps the earlier
    // notes.
    int Jobs = 0;
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Station);
        EigeneStatNr = F.Station;
        PrintVersandscheinMuster();
        PruefeStellen(LetzterJob(++Jobs), F.Stellen);
    }
    // the margins move every text: 3 mm right, 5 mm down
    EigeneStatNr = 7;
    // The margins are in tenths of a millimetre as well. The same list is checked again with this
    // shift: "12345" moves from 68.0 and 58.0 mm to 71.0 and 63.0 mm.
    VersandscheinDruckerEinstellung.RandRechts = 30;
    VersandscheinDruckerEinstellung.RandOben = 50;
    PrintVersandscheinMuster();
    PruefeStellen(LetzterJob(++Jobs), Faelle.first().Stellen, 30, 50);
    // station 330 prints its three squares
    EigeneStatNr = 330;
    // Takes the margins away again, as the squares are expected at their unmoved place.
    VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
    PrintVersandscheinMuster();
    PruefeStellen(LetzterJob(++Jobs), {{"■■■", 1090, -510}});
}

TEST_F(VersandscheinDruck, DeadlineTicksByHour)
{
    struct Fall {
        int Termin;
        TVersandscheinLayout Layout;
        const char *Text; // nullptr: nothing in the deadline boxes
        int X, Y;
    };
    // In vlA the hours 8 to 12 have a box each and 13 marks nothing. In vlD 8 to 10 are ticked,
    // while 11, 12 and 17 are written out as numbers in one place. An hour of -1 leaves both
    // layouts empty, and so does 0 in vlD.
    const Fall Faelle[] = {
        {8, vlA, "X", 970, -395},     {9, vlA, "X", 970, -440},    {10, vlA, "X", 970, -485},
        {11, vlA, "X", 1125, -485},   {12, vlA, "X", 970, -350},   {13, vlA, nullptr, 0, 0},
        {-1, vlA, nullptr, 0, 0},     {8, vlD, "X", 1360, -910},   {9, vlD, "X", 1440, -910},
        {10, vlD, "X", 1520, -910},   {11, vlD, "11", 1650, -910}, {12, vlD, "12", 1650, -910},
        {17, vlD, "17", 1650, -910},  {-1, vlD, nullptr, 0, 0},    {0, vlD, nullptr, 0, 0},
    };
    // Numbers the files, since the same hour occurs in both layouts and would overwrite its own
    // PDF.
    int n = 0;
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Termin);
        TVersandscheinDaten D;
        // Nothing but the deadline is filled in, so whatever word remains must come from it.
        D.Termin = F.Termin;
        QList<PdfWort> W = Zeichne(Dir.filePath(QString("termin%1.pdf").arg(n++)), F.Layout, D);
        W.removeIf([](const PdfWort &P) { return P.Text == "-"; }); // the empty recipient place of layout D
        if (F.Text) {
            // Exactly one word: a second ticked box would fail here even if the right one is
            // ticked too.
            ASSERT_EQ(W.size(), 1);
            PruefeStellen(W, {{F.Text, F.X, F.Y}});
        } else {
            EXPECT_TRUE(W.isEmpty());
        }
    }
}

TEST_F(VersandscheinDruck, CopiesEmptyNumbersAndShortSenderPlace)
{
    EigeneStatNr = 7;
    PrintVersandschein(0, 0, "1", "", "", "Hans", "", "", "", "", "", "", "", "", "", "", "", "", "", "", -1, "", "",
                       "", "", "", false, false);
    EXPECT_TRUE(DialogSeam::ShownWindows().isEmpty()) << "no copy, no progress window";
    EXPECT_TRUE(Cups.WaitForJobs("Versand", 1, 300).isEmpty());

    // Three copies make three jobs but a single progress window. The zeros and the one-character
    // country are given so that the full word list below can show they print nothing.
    PrintVersandschein(0, 3, "0", "", "", "Hans", "", "", "D", "", "", "Erna", "", "", "", "", "", "", "", "", -1, "",
                       "", "0", "0,00", "", false, false);
    const QStringList Jobs = Cups.WaitForJobs("Versand", 3);
    ASSERT_EQ(Jobs.size(), 3);
    ASSERT_EQ(DialogSeam::ShownWindows().size(), 1);
    EXPECT_EQ(DialogSeam::ShownWindows().first().text, "Versandscheine\nVersandscheine werden gedruckt...");
    QStringList Texte;
    for (const PdfWort &W : PdfWoerter(Jobs.last()))
        Texte << W.Text;
    EXPECT_EQ(Texte, (QStringList{"Hans", "Erna"})) << "zeros leave their boxes empty; one character is no place";

    struct Wert {
        const char *Ein, *Aus;
    };
    // LeereNullwert changes the text in place: zero in either spelling and text that is no number
    // become empty, while other values keep their form, comma included.
    for (const Wert &W : {Wert{"0,00", ""}, Wert{"0", ""}, Wert{"abc", ""}, Wert{"999,99", "999,99"},
                          Wert{"12345", "12345"}, Wert{"", ""}}) {
        QString T = QString::fromUtf8(W.Ein);
        LeereNullwert(T);
        EXPECT_EQ(T, QString::fromUtf8(W.Aus)) << W.Ein;
    }
}

TEST_F(VersandscheinDruck, BarcodeSheetsReadBackAsTheirNumbers)
{
    // Both ends belong to the range, so 1234567 to 1234569 gives three pages, all in one job.
    ASSERT_TRUE(PrintDruckScan(1234567, 1234569));
    const QStringList Jobs = Cups.WaitForJobs("Versand", 1);
    ASSERT_EQ(Jobs.size(), 1);
    ASSERT_EQ(PdfSeiten(Jobs.first()).size(), 3);
    QProcess Bilder;
    // The barcodes are checked by independent programs: pdftoppm turns each page into an image and
    // zbarimg reads the code from it. Both have to be installed where the test runs.
    Bilder.start("pdftoppm", {"-r", "150", "-png", Jobs.first(), Dir.filePath("seite")});
    ASSERT_TRUE(Bilder.waitForFinished(60000));
    for (int Seite = 1; Seite <= 3; ++Seite) {
        QProcess Leser;
        Leser.start("zbarimg", {"-q", "--raw", Dir.filePath(QString("seite-%1.png").arg(Seite))});
        ASSERT_TRUE(Leser.waitForFinished(60000));
        // The codes carry eight digits with a leading zero; page 1 gives 6 + 1 = 7 and so
        // "01234567".
        EXPECT_EQ(QString::fromUtf8(Leser.readAllStandardOutput()).trimmed(), QString("0123456%1").arg(6 + Seite));
    }
    EXPECT_TRUE(PdfText(Jobs.first()).contains("01234569"));
    // a last number below the first prints nothing
    PrintDruckScan(20, 10);
    // The one job is the sheet printed above; a second one must not follow.
    EXPECT_EQ(Cups.WaitForJobs("Versand", 2, 500).size(), 1);
    // the dialog carries the first number into an empty or lower last one
    TFDruckScans F;
    F.edVon->setText("1234567");
    F.edBis->setText("12");
    F.edVonExit();
    EXPECT_EQ(F.edBis->text(), "1234567");
}
