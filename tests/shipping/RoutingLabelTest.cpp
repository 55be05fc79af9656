// The routing label: ZPL byte for byte against labels written out from its
// element table, received on a printer's raw port directly and through CUPS;
// the drawn form as PDF with its texts and both barcodes read back.

#include "PdfText.h"
#include "RohDrucker.h"
#include "TestCups.h"
#include "TestHilfen.h"

#include "base/NORV_Printer.h"
#include "data/Globals.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/print/Spooler.h"
#include "records/Kuriere.h"
#include "shipping/UZebraLabel.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Prints the same parcel data in two forms and reads the result back. Fuelle() puts one TDaten
// into either label class; Zpl() sends a TZebraLabel to RohDrucker, directly or through a CUPS
// queue, where the received bytes are compared with golden files. DrawnRoutingLabel prints a
// TGenericLabel to a CUPS queue and hands the job's PDF to PdfText(), PdfWoerter() and Barcodes().
// Printer(), Station760, ZplErsterParameter() and the dialog script outlive a single test, so the
// fixture resets them around each one.
QByteArray Golden(const QString &Name)
{
    QFile F(QStringLiteral(TRAMBEL_TEST_GOLDEN_DIR) + "/" + Name);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// The defaults are parcel 2 of 3, which is why the expected codes end in 0203. A test changes only
// the members it is about; a fresh PaketInfoRec() in Info stands for a parcel without measures.
struct TDaten {
    int Paket = 2, Anzahl = 3, Station = 7, Produkt = 0;
    QString Linie = "0042", Adr = QString::fromUtf8("Hauptstraße 5");
    PaketInfoRec Info = [] {
        PaketInfoRec I;
        I.LaengeCM = 40, I.BreiteCM = 30, I.HoeheCM = 20;
        return I;
    }();
};

void Fuelle(TGenericLabel &L, const TDaten &D)
{
    // The arguments are positional, and the golden files and expected texts depend on them: 2.36
    // is read back as "2,36 kg", and "8" with "12" as "08:00-12:00h".
    L.SetLabelDaten(KurierQov, D.Paket, 123412345678, D.Anzahl, 0, 0, "100 ABC", "", "4711", "26.12.2026",
                    "27.12.2026", "8", "12", 2.36, "D", "12345", "Berlin", "007", "Sonntag", "Bitte klingeln",
                    "030 123", "Eigene Station", "0561 1", QString::fromUtf8("Dresden Süd"), "0351 9",
                    "123412345678", QString::fromUtf8("Müller GmbH"), QString::fromUtf8("Frau Weiß"), "Lager 3",
                    D.Adr, "Am Hof 1", "34117-Kassel", "DRS", D.Produkt, D.Info, 100, 100, D.Station, 0, D.Linie);
}

// Runs pdftoppm and zbarimg on the first page: the decoded codes. With
// TRAMBEL_LABEL_BILD set the picture stays there (name without ".png") to be looked at.
QStringList Barcodes(const QString &Pdf)
{
    const QString Png = qEnvironmentVariableIsSet("TRAMBEL_LABEL_BILD") ? qEnvironmentVariable("TRAMBEL_LABEL_BILD")
                                                                         : Pdf + "-bild";
    QProcess R;
    // With -singlefile pdftoppm adds ".png" to the given name but no page number, so zbarimg below
    // can open Png + ".png".
    R.start("pdftoppm", {"-r", "300", "-png", "-singlefile", Pdf, Png});
    R.waitForFinished(60000);
    QProcess Z;
    // All symbologies are switched off before Code 128 is switched on, and --raw leaves out the
    // type prefix, so each output line is just the decoded content.
    Z.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Scode128.enable", Png + ".png"});
    Z.waitForFinished(60000);
    QStringList Codes = QString::fromUtf8(Z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Sorted because the order in which zbarimg finds the codes is no part of the expectation.
    Codes.sort();
    return Codes;
}

class RoutingLabel : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitKurierGlobals();
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({1});
        ZplErsterParameter().clear();
        Station760 = false;
    }
    void TearDown() override
    {
        Station760 = false;
        Printer()->Refresh();
        Printer()->SetPageSizeMM(QSizeF());
        DialogSeam::SetScript(nullptr);
    }
    // One ZPL object on Drucker with one label per entry.
    static void Zpl(const QString &Drucker, const QList<TDaten> &Labels, int RandRechts = 0, int RandOben = 0)
    {
        // All labels between Create() and Destroy() belong to one print job; calling Zpl() again
        // starts another. Fehler is read after Destroy() so that errors from finishing the job
        // count too.
        TZebraLabel Z;
        Z.Create(Drucker, 970, 1490, RandRechts, RandOben, 0, 0, true, true);
        ASSERT_TRUE(Z.Bereit);
        for (const TDaten &D : Labels) {
            Fuelle(Z, D);
            Z.PrintLabel();
        }
        Z.Destroy();
        EXPECT_EQ(Z.Fehler, "");
    }
};

} // namespace

TEST_F(RoutingLabel, ZplOfEachProductAndDepotWidthByteForByte)
{
    RohDrucker D;
    ASSERT_TRUE(D.Starte());
    TDaten VS;
    VS.Produkt = 21;
    TDaten Zwei;
    Zwei.Produkt = 19, Zwei.Station = 1234, Zwei.Linie = "L__?", Zwei.Info = PaketInfoRec();
    // RohDrucker reads one connection to its end before accepting the next, so the job indices
    // below follow the order of these three calls.
    Zpl(D.Adresse(), {VS});
    Zpl(D.Adresse(), {Zwei}, 25, 13);
    Zpl(D.Adresse(), {TDaten()});
    const QList<QByteArray> Jobs = D.WarteAufJobs(3);
    ASSERT_EQ(Jobs.size(), 3);
    EXPECT_EQ(Jobs[0], Golden("RoutingVS.zpl"));
    EXPECT_EQ(Jobs[1], Golden("Routing48h.zpl")) << "four-digit depot in size 90, margins added to every origin";
    EXPECT_EQ(Jobs[2], Golden("RoutingPaket.zpl"));
    // The literal is split after \x81 because the "c" of "ck" is a hex digit and would otherwise
    // be taken into the escape.
    EXPECT_TRUE(Jobs[2].contains(QByteArray("^FDPackst\x81""ck:^FS"))) << "ü as code page 850";
}

TEST_F(RoutingLabel, TwoParcelsOfAnOrderGoAsOneJobAlsoThroughCups)
{
    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    RohDrucker D;
    ASSERT_TRUE(D.Starte());
    ASSERT_TRUE(Cups.AddQueue("Zebra-Port", "socket://" + D.Adresse()));
    // The queue was added after SetUp(), so the printer list is read again before printing to it
    // by name.
    Printer()->Refresh();
    TDaten Erstes;
    Erstes.Paket = 1;
    TDaten Zweites;
    // The name is written in lower case although the queue is "Zebra-Port": finding it must not
    // depend on case.
    Zpl("zebra-port", {Erstes, Zweites});
    const QList<QByteArray> Jobs = D.WarteAufJobs(1, 20000);
    ASSERT_EQ(Jobs.size(), 1);
    EXPECT_EQ(Jobs[0].count("^XA^CI6^FWR"), 2);
    EXPECT_TRUE(Jobs[0].endsWith(Golden("RoutingPaket.zpl"))) << "the second label as written out";
    // Parcel 1 of 3 gives the order number 123412345678 followed by 01 and 03. In ZPL, ">;" starts
    // Code 128 in subset C, which packs digits in pairs.
    EXPECT_TRUE(Jobs[0].contains("^FD>;1234123456780103^FS"));
}

namespace {

class DrawnRoutingLabel : public RoutingLabel {
protected:
    void SetUp() override
    {
        RoutingLabel::SetUp();
        ASSERT_TRUE(Cups.Start());
        ASSERT_TRUE(Cups.AddQueue("Zebra"));
        QString Fehler;
        ASSERT_TRUE(Spooler::SetzeStandardDrucker("Zebra", Fehler));
        Printer()->Refresh();
    }
    // The PDF of one drawn label.
    QString Zeichne(const TDaten &D)
    {
        TGenericLabel L;
        L.Create("Zebra", 970, 1490, 0, 0, 0, 0, true, true);
        Fuelle(L, D);
        L.PrintLabel();
        L.Destroy();
        EXPECT_EQ(L.Fehler, "");
        // Anzahl counts the labels drawn in this test, since the queue's jobs add up: the second
        // call waits for two jobs and takes the last. If the job doesn't arrive, the result is an
        // empty string.
        const QStringList Jobs = Cups.WaitForJobs("Zebra", ++Anzahl);
        return Jobs.size() == Anzahl ? Jobs.last() : QString();
    }
    // The height in mm of the first word Text.
    static double Hoehe(const QString &Pdf, const QString &Text)
    {
        for (const PdfWort &W : PdfWoerter(Pdf))
            if (W.Text == Text)
                return W.Box.height();
        // No word matched exactly; a real height is never negative.
        return -1;
    }
    TestCups Cups;
    int Anzahl = 0;
};

} // namespace

TEST_F(DrawnRoutingLabel, TextsWithUmlautsAndBothScansReadBack)
{
    const QString Pdf = Zeichne(TDaten());
    ASSERT_FALSE(Pdf.isEmpty());
    const QString Text = PdfText(Pdf);
    for (const char *Soll :
         {"WendrelDepotScan", "1234 12345678 02 03", "123412345678", "ML-Routing", "530", "0042", "Müller GmbH",
          "Lager 3", "Frau Weiß", "030 123", "Hauptstraße 5", "D -12345", "Berlin", "Versenderdepot: 0100",
          "Gewicht:", "2,36 kg", "Volumen:", "40 x 30 x 20", "Dresden Süd", "Zustelldepot: 0007", "0351 9",
          "Packstück:", "02/03", "Lieferdatum:", "27.12.2026", "Liefertermin:", "08:00-12:00h", "Sonntag",
          "Bitte klingeln", "DoriziLinienScan 1234 12345678 02 03 530"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(Soll))) << Soll << "\n" << Text.toStdString();
    // Both codes begin with order 123412345678, parcel 02 and count 03; the second adds 530. As a
    // prefix of the other, the shorter one sorts first.
    EXPECT_EQ(Barcodes(Pdf), (QStringList{"1234123456780203", "1234123456780203530"}));
}

TEST_F(DrawnRoutingLabel, ProductMarksDepotSizesLineBoxAndClippedStreet)
{
    TDaten VS;
    VS.Produkt = 21;
    VS.Adr = "Eine sehr lange Strasse mit Hausnummer und Hinterhof 17";
    const QString PdfVS = Zeichne(VS);
    const QString TextVS = PdfText(PdfVS);
    EXPECT_TRUE(TextVS.contains("VS"));
    // The product mark takes the place of the parcel count, so both its caption and "02/03" must
    // be gone.
    EXPECT_FALSE(TextVS.contains(QString::fromUtf8("Packstück:")));
    EXPECT_FALSE(TextVS.contains("02/03"));
    EXPECT_TRUE(TextVS.contains("Eine sehr lange"));
    EXPECT_FALSE(TextVS.contains("Hinterhof 17")) << "cut at the label's right edge";

    TDaten Vier;
    Vier.Produkt = 20, Vier.Station = 1234, Vier.Info = PaketInfoRec();
    const QString PdfVier = Zeichne(Vier);
    const QString TextVier = PdfText(PdfVier);
    EXPECT_TRUE(TextVier.contains("48h"));
    EXPECT_TRUE(TextVier.contains("Volumen:"));
    // Measures are printed as "40 x 30 x 20", so the separator alone shows whether there are any.
    EXPECT_FALSE(TextVier.contains(" x ")) << "no measures: only the caption";
    // character heights 12 and 10 mm
    EXPECT_GT(Hoehe(PdfVS, "530"), Hoehe(PdfVier, "1234") + 1.0);

    // Read while drawing, so it is set before Zeichne(); TearDown() sets it back.
    Station760 = true;
    const QString Pdf760 = Zeichne(TDaten());
    EXPECT_GT(Hoehe(PdfVS, "0042"), Hoehe(Pdf760, "0042") + 2.5) << "the line box text of station 760 is smaller";
}
