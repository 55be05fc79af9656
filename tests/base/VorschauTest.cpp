// The two report previews: page panel and buttons, keys, zoom steps, the
// automatic load at the first page, saving and loading report files.

#include "PdfText.h"
#include "TestHilfen.h"

#include "base/DL_RPT.h"
#include "base/NVPrev.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QRPreview.h"
#include "platform/report/QuickRep.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<TQRPrinter> Seiten(int Anzahl)
{
    TQuickRep Rep;
    Rep.ReportTitle = "Vorschau";
    int I = 0;
    auto *D = Rep.CreateBand(rbDetail, "Detail", 20);
    auto *T = D->Add<TQRLabel>("laText", 0, 0, 200, 16);
    D->BeforePrint = [&](bool &) {
        T->Caption = QString("Seite %1").arg(I);
        if (I > 1)
            Rep.NewPage();
    };
    Rep.OnNeedData = [&](bool &Mehr) { Mehr = ++I <= Anzahl; };
    return Rep.Prepare();
}

class Vorschau : public ::testing::Test {
protected:
    void SetUp() override { DialogSeam::ClearShown(); }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        DialogSeam::ClearShown();
    }
    QTemporaryDir Dir{TestTempRoot() + "/vorschau-XXXXXX"};
};

} // namespace

TEST_F(Vorschau, PlainPreviewOfOnePageHasNoPageToGoTo)
{
    TFormRptView F(Seiten(1));
    F.show();
    QApplication::processEvents();
    EXPECT_EQ(F.windowTitle(), "Report Vorschau");
    EXPECT_EQ(F.PanelSeite->text(), "Seite 1 von 1");
    for (QToolButton *B : {F.FirstBtn, F.PrevBtn, F.NextBtn, F.LastBtn})
        EXPECT_FALSE(B->isEnabled()) << B->objectName().toStdString();
    EXPECT_TRUE(F.SpeedButtonSeitenBreite->isChecked());
    F.PrevBtnClick();
    EXPECT_EQ(F.QRPreview->PageNumber(), 1);
}

TEST_F(Vorschau, PlainPreviewFollowsButtonsAndKeys)
{
    TFormRptView F(Seiten(3));
    F.show();
    QApplication::processEvents();
    EXPECT_EQ(F.PanelSeite->text(), "Seite 1 von 3");
    F.NextBtn->click();
    EXPECT_EQ(F.PanelSeite->text(), "Seite 2 von 3");
    EXPECT_TRUE(F.FirstBtn->isEnabled());
    QTest::keyClick(&F, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(F.PanelSeite->text(), "Seite 3 von 3");
    EXPECT_FALSE(F.NextBtn->isEnabled());
    EXPECT_FALSE(F.LastBtn->isEnabled());
    QTest::keyClick(&F, Qt::Key_PageUp);
    EXPECT_EQ(F.QRPreview->PageNumber(), 2);
    QTest::keyClick(&F, Qt::Key_Home);
    EXPECT_EQ(F.QRPreview->PageNumber(), 1);
    QTest::keyClick(&F, Qt::Key_End);
    EXPECT_EQ(F.QRPreview->PageNumber(), 3);
}

TEST_F(Vorschau, PlainPreviewSavesPdfAndReportFileWithoutAPrinter)
{
    auto Original = Seiten(2);
    TFormRptView F(Original);
    // the disk saves, the printer prints: two pictures, and every button says what it does
    EXPECT_NE(F.SpeedButtonSave->icon().cacheKey(), F.SpeedButtonPrint->icon().cacheKey());
    EXPECT_EQ(F.SpeedButtonSave->toolTip(), "Bericht speichern (PDF oder Report-Datei)");
    for (QToolButton *B : F.findChildren<QToolButton *>())
        EXPECT_FALSE(B->toolTip().isEmpty()) << B->objectName().toStdString();
    EXPECT_TRUE(F.testAttribute(Qt::WA_AlwaysShowToolTips));
    const QString Qrp = Dir.filePath("liste.QRP"), Pdf = Dir.filePath("liste.pdf");
    for (const QString &Datei : {Pdf, Qrp}) {
        DialogSeam::SetScript([Datei](QDialog *, DialogSeam::DialogRecord &R) {
            R.reply = Datei;
            return int(QDialog::Accepted);
        });
        DialogSeam::ClearShown();
        F.SpeedButtonSave->click();
        ASSERT_EQ(DialogSeam::Shown().size(), 1);
        EXPECT_EQ(DialogSeam::Shown()[0].kind, "OpenSaveFileDlg");
    }
    EXPECT_TRUE(PdfText(Pdf).contains("Seite 2"));
    TQRPrinter Geladen;
    QString Fehler;
    ASSERT_TRUE(Geladen.Load(Qrp, Fehler)) << Fehler.toStdString();
    EXPECT_EQ(Geladen.Pages, Original->Pages);
    // the richer preview: its print button shows the printer too
    TNORVPreview *G = CreateReportPreview(Seiten(1), "Clearing", 0);
    EXPECT_NE(G->Save->icon().cacheKey(), G->Print->icon().cacheKey());
    EXPECT_TRUE(G->testAttribute(Qt::WA_AlwaysShowToolTips));
    G->close();
}

TEST_F(Vorschau, PreviewOfAReportRunsModallyThroughTheSeam)
{
    TQuickRep Rep;
    Rep.CreateBand(rbDetail, "Detail", 20)->Add<TQRLabel>("la", 0, 0, 100, 16)->Caption = "x";
    SetzeRptView(Rep);
    QString Panel;
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &) {
        if (auto *F = qobject_cast<TFormRptView *>(D))
            Panel = F->PanelSeite->text();
        return 0;
    });
    Rep.Preview();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown().first().kind, "TFormRptView");
    EXPECT_EQ(Panel, "Seite 1 von 1");
}

TEST_F(Vorschau, ZoomStepsAreTwentyFivePointsFromAnyLevel)
{
    TNORVPreview *F = CreateReportPreview(Seiten(2), "Clearing", 0);
    QPointer<TNORVPreview> Halter(F);
    F->resize(700, 500);
    QApplication::processEvents();
    F->ZoomToFitClick();
    QApplication::processEvents();
    const int Fit = F->QRPreview->Zoom();
    F->ZoomOutBtnClick();
    EXPECT_EQ(F->QRPreview->Zoom(), Fit + 25);
    F->ZoomInBtnClick();
    F->ZoomInBtnClick();
    EXPECT_EQ(F->QRPreview->Zoom(), Fit - 25);
    QTest::keyClick(F, Qt::Key_Plus);
    EXPECT_EQ(F->QRPreview->Zoom(), Fit);
    EXPECT_TRUE(F->ZoomOutBtn->isChecked());
    // the control ignores a page outside the report
    F->LastPageClick();
    F->NextPageClick();
    EXPECT_EQ(F->QRPreview->PageNumber(), 2);
    EXPECT_EQ(F->Status->text(), "Seite 2 von 2");
    F->ExitClick();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Halter.isNull()) << "the preview frees itself when closed";
}

TEST_F(Vorschau, MissingPresetFileAsksForOneAtTheFirstPage)
{
    DialogSeam::AnswerWith({0});
    TNORVPreview *F = CreateReportPreview(Seiten(1), "Clearing", 0);
    F->SetReportDatei(false, true, Dir.filePath("fehlt.QRP"));
    EXPECT_FALSE(F->LadenAnstehend());
    QApplication::processEvents();
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown().last().kind, "OpenSaveFileDlg");
    EXPECT_EQ(DialogSeam::Shown().last().caption, "Laden");
    F->close();
}

TEST_F(Vorschau, SavedReportFileAndPresetFileLoadBack)
{
    auto Original = Seiten(3);
    TNORVPreview *F = CreateReportPreview(Original, "Clearing", 0);
    const QString Qrp = Dir.filePath("bericht.QRP"), Pdf = Dir.filePath("bericht.pdf");
    for (const QString &Datei : {Qrp, Pdf}) {
        DialogSeam::SetScript([Datei](QDialog *, DialogSeam::DialogRecord &R) {
            R.reply = Datei;
            return int(QDialog::Accepted);
        });
        F->SaveClick();
    }
    EXPECT_TRUE(PdfText(Pdf).contains("Seite 3"));
    F->close();

    // a preset file loads by itself when the first page is there
    TNORVPreview *G = CreateReportPreview(Seiten(1), "Clearing", 0);
    G->SetReportDatei(false, true, Qrp);
    EXPECT_TRUE(G->LadenAnstehend());
    QApplication::processEvents();
    ASSERT_TRUE(G->QRPreview->QRPrinter());
    EXPECT_EQ(G->QRPreview->QRPrinter()->Pages, Original->Pages);
    EXPECT_EQ(G->Status->text(), "Seite 1 von 3");
    // a file that has gone in the meantime
    DialogSeam::SetScript([this](QDialog *, DialogSeam::DialogRecord &R) {
        if (R.kind == "OpenSaveFileDlg")
            R.reply = Dir.filePath("weg.QRP");
        return int(QDialog::Accepted);
    });
    DialogSeam::ClearShown();
    G->LoadClick();
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown().last().text, "Datei nicht gefunden !");
    G->close();
}
