// The printer unit and the report previews' printing against a CUPS server
// of the test's own (tests/fixtures/cupsd.sh): printer list, default printer
// and its switch, documents as jobs of the chosen printer.

#include "PdfText.h"
#include "TestCups.h"
#include "TestHilfen.h"

#include "base/DL_RPT.h"
#include "base/NVPrev.h"
#include "base/NORV_Printer.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/print/Spooler.h"
#include "platform/report/QuickRep.h"

#include <QToolButton>

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class Drucker : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Cups.Start());
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({1});
        StandardDruckerSetzen = false;
    }
    void TearDown() override
    {
        StandardDruckerSetzen = false;
        DialogSeam::SetScript(nullptr);
        DialogSeam::ClearShown();
    }
    void Queues(const QStringList &Namen)
    {
        for (const QString &N : Namen)
            ASSERT_TRUE(Cups.AddQueue(N));
    }
    QStringList Meldungen() const
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            T << R.text;
        return T;
    }
    TestCups Cups;
};

} // namespace

TEST_F(Drucker, WithoutAnyPrinterThereIsNoDefault)
{
    TPrinter P;
    EXPECT_TRUE(P.GetPrinters().isEmpty());
    try {
        P.GetPrinterIndex();
        FAIL() << "no exception";
    } catch (const EPrinter &E) {
        EXPECT_EQ(E.Message(), QString::fromUtf8("Zur Zeit ist kein Standard-Drucker gewählt"));
    }
}

TEST_F(Drucker, ListDefaultAndIndexWithoutTheSwitch)
{
    Queues({"Buero", "Lager"});
    QString Fehler;
    ASSERT_TRUE(Spooler::SetzeStandardDrucker("Lager", Fehler)) << Fehler.toStdString();
    const QByteArray Vorher = [] {
        QFile F(TestCups::LpOptionsFile());
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }();
    TPrinter P;
    EXPECT_EQ(P.GetPrinters(), (QStringList{"Buero", "Lager"}));
    EXPECT_EQ(P.GetPrinterIndex(), 1) << "the default printer is selected first";
    P.SetPrinterIndex(0);
    EXPECT_EQ(P.PrinterName(), "Buero");
    QFile F(TestCups::LpOptionsFile());
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), Vorher) << "without the switch the default stays";
    EXPECT_EQ(Spooler::StandardDrucker(), "Lager");
    EXPECT_THROW(P.SetPrinterIndex(5), EPrinter);
}

TEST_F(Drucker, SwitchMakesTheChosenPrinterTheDefault)
{
    Queues({"Buero", "Lager"});
    StandardDruckerSetzen = true;
    Printer()->Refresh();
    TPrinter P;
    P.SetPrinterIndex(1);
    EXPECT_EQ(Spooler::StandardDrucker(), "Lager");
    EXPECT_TRUE(QFile(TestCups::LpOptionsFile()).exists());
    EXPECT_EQ(P.GetPrinterIndex(), 1);
    // an index beyond the list: the message, no exception, the selection stays
    EXPECT_NO_THROW(P.SetPrinterIndex(7));
    EXPECT_EQ(Meldungen(), QStringList{"Fehler beim Setzen des Standarddruckers"});
    EXPECT_EQ(P.GetPrinterIndex(), 1);
    EXPECT_EQ(Spooler::StandardDrucker(), "Lager");
}

TEST_F(Drucker, EachDocumentIsOneJobOfTheChosenPrinter)
{
    Queues({"Buero", "Versand"});
    TPrinter P;
    P.SetPrinterIndex(1);
    P.Title = "Versandscheindruck";
    for (int Kopie = 1; Kopie <= 2; ++Kopie) {
        P.BeginDoc();
        EXPECT_TRUE(P.Printing());
        EXPECT_THROW(P.SetOrientation(poLandscape), EPrinter);
        try {
            P.SetOrientation(poLandscape);
        } catch (const EPrinter &E) {
            EXPECT_EQ(E.Message(), QString::fromUtf8("Das Drucken ist im Gang"));
        }
        TCanvas *C = P.GetCanvas();
        C->SetMapMode(MM_LOMETRIC);
        C->SetTextAlign(TA_BOTTOM);
        C->Font.Height = -35;
        C->TextOut(200, -300, QString::fromUtf8("Kopie %1 für Müller").arg(Kopie));
        P.EndDoc();
        EXPECT_GT(P.LastJobId(), 0);
    }
    EXPECT_THROW(P.EndDoc(), EPrinter);
    const QStringList Jobs = Cups.WaitForJobs("Versand", 2);
    ASSERT_EQ(Jobs.size(), 2);
    EXPECT_TRUE(Cups.Jobs("Buero").isEmpty());
    EXPECT_TRUE(PdfText(Jobs.at(1)).contains(QString::fromUtf8("Kopie 2 für Müller"))) << PdfText(Jobs.at(1)).toStdString();
    // the text's bottom lies 30 mm below the top edge and its left edge 20 mm in
    for (const PdfWort &W : PdfWoerter(Jobs.at(0)))
        if (W.Text == "Kopie") {
            EXPECT_NEAR(W.Box.left(), 20.0, 1.0);
            EXPECT_NEAR(W.Box.bottom(), 30.0, 1.0);
        }
    // an aborted document sends nothing
    P.BeginDoc();
    P.Abort();
    EXPECT_TRUE(P.Aborted());
    EXPECT_EQ(Cups.WaitForJobs("Versand", 3, 500).size(), 2);
}

TEST_F(Drucker, ReportPrintsOnTheDefaultPrinterThroughQt)
{
    Queues({"Buero", "Lager"});
    QString Fehler;
    ASSERT_TRUE(Spooler::SetzeStandardDrucker("Lager", Fehler));
    TQuickRep Rep;
    Rep.ReportTitle = "Auftragsliste";
    Rep.CreateBand(rbDetail, "Detail", 20)->Add<TQRLabel>("la", 0, 0, 200, 16)->Caption =
        QString::fromUtf8("Bericht für Müller");
    ASSERT_TRUE(Rep.Print(Fehler)) << Fehler.toStdString();
    const QStringList Jobs = Cups.WaitForJobs("Lager", 1);
    ASSERT_EQ(Jobs.size(), 1);
    EXPECT_TRUE(PdfText(Jobs.first()).contains(QString::fromUtf8("Bericht für Müller")));
    // a chosen printer by index
    Rep.PrinterSettings.PrinterIndex = 0;
    ASSERT_TRUE(Rep.Print(Fehler)) << Fehler.toStdString();
    EXPECT_EQ(Cups.WaitForJobs("Buero", 1).size(), 1);
}

TEST_F(Drucker, WithoutDefaultPrinterThePrintDialogNamesThePrinter)
{
    Queues({"Buero", "Lager"});
    ASSERT_TRUE(TQRPrinter::DefaultPrinterName().isEmpty());
    TQuickRep Rep;
    Rep.CreateBand(rbDetail, "Detail", 20)->Add<TQRLabel>("la", 0, 0, 200, 16)->Caption = QString::fromUtf8("Für Lager");
    const auto Seiten = Rep.Prepare();
    // each preview asks with the system's print dialog, here answered with a printer
    const auto Drucker = [](const QString &Name, int Ergebnis = QDialog::Accepted) {
        DialogSeam::SetScript([Name, Ergebnis](QDialog *, DialogSeam::DialogRecord &R) {
            if (R.kind == "QPrintDialog")
                R.reply = Name;
            return Ergebnis;
        });
    };
    TFormRptView F(Seiten);
    Drucker("Lager");
    F.SpeedButtonPrint->click();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "QPrintDialog");
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Buero\nLager");
    const QStringList Jobs = Cups.WaitForJobs("Lager", 1);
    ASSERT_EQ(Jobs.size(), 1);
    EXPECT_TRUE(PdfText(Jobs.first()).contains(QString::fromUtf8("Für Lager")));
    TNORVPreview *G = CreateReportPreview(Seiten, "Bericht", 0);
    Drucker("Buero");
    G->PrintClick();
    EXPECT_EQ(Cups.WaitForJobs("Buero", 1).size(), 1);
    // cancelled: nothing printed and nothing said
    DialogSeam::ClearShown();
    Drucker("Buero", QDialog::Rejected);
    F.SpeedButtonPrintClick();
    G->PrintClick();
    QStringList Arten;
    for (const auto &R : DialogSeam::Shown())
        Arten << R.kind;
    EXPECT_EQ(Arten, QStringList({"QPrintDialog", "QPrintDialog"})); // no message after them
    EXPECT_EQ(Cups.WaitForJobs("Buero", 2, 300).size(), 1);
    // a printer that has gone meanwhile is named
    DialogSeam::ClearShown();
    Drucker("Weg");
    F.SpeedButtonPrintClick();
    EXPECT_EQ(Meldungen().last(), QString::fromUtf8("Der Drucker \"Weg\" ist nicht verfügbar."));
    G->close();
}
