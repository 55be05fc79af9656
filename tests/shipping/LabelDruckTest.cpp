// Drawn labels on the printer unit's printer, against a CUPS server of the
// test's own: which queue gets them, one document "Labeldruck" per label, the
// default printer given back, and a failing label noted once.

#include "PdfText.h"
#include "TestCups.h"
#include "TestHilfen.h"

#include "base/NORV_Printer.h"
#include "data/LokaleIni.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/print/Spooler.h"
#include "records/Kuriere.h"
#include "shipping/ULabelObject.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A layout of the test: two texts and a frame, drawn as the layouts draw.
class TTestLabel : public TGenericLabel {
public:
    void PrintRoutingLabel() override
    {
        // If no page could be started, nothing is drawn and BeendeSeite is not called for it.
        if (!BeginneSeite(-RandRechts, RandOben, 60, 60))
            return;
        SetzeSchrift(true, false);
        DrawText(50, 100, 40, "Paket " + QString::number(PaketNr) + QString::fromUtf8(" für Müller"));
        DrawTextClipped(50, 200, 40, 600, QString::fromUtf8("Abgeschnittene Straße mit langem Namen"));
        DrawLineScaled(0, 0, Breite, 0);
        BeendeSeite();
    }
};

// One line of pdfinfo ("Title", "Page size").
QString PdfInfo(const QString &Datei, const QString &Schluessel)
{
    // Waits up to 30 seconds for pdfinfo. The key is compared together with its colon, so it must
    // be a whole name; a missing key or a failed start gives an empty string.
    QProcess P;
    P.start("pdfinfo", {Datei});
    P.waitForFinished(30000);
    for (const QString &Z : QString::fromUtf8(P.readAllStandardOutput()).split('\n'))
        if (Z.startsWith(Schluessel + ":"))
            return Z.mid(Schluessel.size() + 1).trimmed();
    return QString();
}

class LabelDruck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Cups.Start());
        for (const char *N : {"Buero", "Zebra-Lager"})
            ASSERT_TRUE(Cups.AddQueue(N));
        QString Fehler;
        // The default is deliberately the office printer, so a job on Zebra-Lager can only have
        // got there by its name.
        ASSERT_TRUE(Spooler::SetzeStandardDrucker("Buero", Fehler)) << Fehler.toStdString();
        // The printer unit is shared by the whole program and has to read the queues of this
        // test's server before a label looks for one.
        Printer()->Refresh();
        InitKurierGlobals();
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({1});
        OptStandardAendern = false;
    }
    void TearDown() override
    {
        OptStandardAendern = false;
        StandardDruckerSetzen = false;
        Printer()->Refresh();
        Printer()->SetPageSizeMM(QSizeF());
        DialogSeam::SetScript(nullptr);
    }
    void Drucke(TGenericLabel &L, const QString &Drucker, int Pakete)
    {
        // The sizes are in tenths of a millimetre: 970 x 1490 is a label of 97 x 149 mm.
        L.Create(Drucker, 970, 1490, 0, 0, 0, 0, true, true);
        ASSERT_TRUE(L.Bereit);
        for (int i = 1; i <= Pakete; ++i) {
            L.PaketNr = i;
            L.Kurier = KurierQov;
            L.PrintLabel();
        }
        // Ends the run. The tests look for jobs and errors only after this.
        L.Destroy();
    }
    TestCups Cups;
};

} // namespace

TEST_F(LabelDruck, EachLabelIsADocumentOfItsOwnOnTheMatchingQueue)
{
    TTestLabel L;
    Drucke(L, "zebra", 2);
    const QStringList Jobs = Cups.WaitForJobs("Zebra-Lager", 2);
    ASSERT_EQ(Jobs.size(), 2) << "the first queue whose name contains the setting, in any case";
    EXPECT_TRUE(Cups.Jobs("Buero").isEmpty());
    EXPECT_EQ(L.Fehler, "");
    EXPECT_EQ(PdfInfo(Jobs[0], "Title"), "Labeldruck");
    // the page is the label turned across (149 x 97 mm) with room for the origin
    EXPECT_EQ(PdfInfo(Jobs[0], "Page size"), "437 x 289 pts");
    // The second document holds parcel 2, which shows that the labels were not joined in one
    // document.
    const QString Text = PdfText(Jobs[1]);
    EXPECT_TRUE(Text.contains(QString::fromUtf8("Paket 2 für Müller"))) << Text.toStdString();
    EXPECT_TRUE(Text.contains("Abgeschnittene")) << "clipped at the end";
    EXPECT_FALSE(Text.contains("langem Namen"));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_F(LabelDruck, WithoutAMatchingQueueTheDefaultPrinterPrints)
{
    TTestLabel L;
    Drucke(L, "Etikettendrucker", 1);
    EXPECT_EQ(Cups.WaitForJobs("Buero", 1).size(), 1);
    EXPECT_TRUE(Cups.Jobs("Zebra-Lager").isEmpty());
}

TEST_F(LabelDruck, TheSwitchedDefaultPrinterIsGivenBack)
{
    OptStandardAendern = true;
    TTestLabel L;
    L.Create("Zebra", 970, 1490, 0, 0, 0, 0, true, true);
    EXPECT_TRUE(StandardDruckerSetzen) << "the workstation switch goes into the printer unit";
    EXPECT_EQ(L.StandardDrucker, "Buero");
    // Create was given only "Zebra", so the full queue name shows that the match was made before
    // the default was switched.
    EXPECT_EQ(Spooler::StandardDrucker(), "Zebra-Lager") << "choosing the label printer made it the default";
    L.Kurier = KurierQov;
    L.PrintLabel();
    L.Destroy();
    EXPECT_EQ(Cups.WaitForJobs("Zebra-Lager", 1).size(), 1);
    // Destroy puts back the name that Create kept in StandardDrucker. Checking it only after the
    // job has arrived shows that the label still went to the right queue.
    EXPECT_EQ(Spooler::StandardDrucker(), "Buero");
}

TEST_F(LabelDruck, APrinterThatIsGoneIsNotedOnceForTheRun)
{
    TTestLabel L;
    L.Create("Zebra", 970, 1490, 0, 0, 0, 0, true, true);
    // The queue goes away after Create, so the label object was ready and the failure falls into
    // the single PrintLabel calls.
    ASSERT_TRUE(Cups.RemoveQueue("Zebra-Lager"));
    for (int i = 1; i <= 3; ++i) {
        L.PaketNr = i;
        L.Kurier = KurierQov;
        L.PrintLabel();
    }
    L.Destroy();
    // Each failed label is counted, while the run goes on and leaves its error in Fehler for the
    // caller to report.
    EXPECT_EQ(L.FehlerAnzahl, 3);
    EXPECT_FALSE(L.Fehler.isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << "the run reports, not each label";
}
