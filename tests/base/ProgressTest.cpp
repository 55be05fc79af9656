#include "base/DL_BAR.h"
#include "base/UMsgForm.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/dialogs/ScreenCursor.h"

#include <QLabel>
#include <QProgressBar>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogSeam::AnswerWith({1}); // the seam notes the windows for a test
        DialogSeam::ClearShownWindows();
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        ScreenCursor::Set(Qt::ArrowCursor);
    }
};

QStringList MemoLines(TMsgForm *f) { return f->Memo1->toPlainText().split('\n'); }

} // namespace

TEST_F(ProgressTest, MsgFormWithoutRangeHasNoBarAndIsLower)
{
    std::unique_ptr<TMsgForm> withBar(ShowMsgForm("Import", {"Aufträge"}, 0, 10));
    std::unique_ptr<TMsgForm> f(ShowMsgForm("Export", {"Zeile"}, 0, 0));
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->windowTitle(), "Bearbeitung läuft....");
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f->laHeader->text(), "Export");
    EXPECT_TRUE(f->PBarPanel->isHidden());
    EXPECT_FALSE(withBar->PBarPanel->isHidden());
    EXPECT_EQ(f->height(), withBar->height() - withBar->PBarPanel->height());
    EXPECT_FALSE(f->CounterMode());
    EXPECT_TRUE(f->StatusVisible());
    EXPECT_EQ(f->laStatus->text(), "");
    ASSERT_EQ(DialogSeam::ShownWindows().size(), 2);
    EXPECT_EQ(DialogSeam::ShownWindows()[1].kind, "TMsgForm");

    // Hiding the bar again keeps the height; showing it brings the height back.
    const int lower = f->height();
    f->SetRange(0, 0);
    EXPECT_EQ(f->height(), lower);
    f->SetRange(0, 10);
    EXPECT_EQ(f->height(), withBar->height());
    EXPECT_FALSE(f->PBarPanel->isHidden());
}

TEST_F(ProgressTest, MemoCentresShortTexts)
{
    const QList<std::pair<QStringList, int>> cases = {
        {{"a"}, 3}, {{"a", "b"}, 2}, {{"a", "b", "c"}, 1}, {{"a", "b", "c", "d"}, 0}, {{"a", "b", "c", "d", "e"}, 0}};
    for (const auto &[lines, blanks] : cases) {
        SCOPED_TRACE(lines.size());
        std::unique_ptr<TMsgForm> f(ShowMsgForm("H", lines, 0, 0));
        QStringList expected;
        for (int i = 0; i < blanks; ++i)
            expected << "";
        expected << lines;
        for (int i = 0; i < 21; ++i)
            expected << "";
        EXPECT_EQ(MemoLines(f.get()), expected);
        EXPECT_FALSE(f->Memo1->textCursor().hasSelection());
    }
}

TEST_F(ProgressTest, CounterStatusAndTextStatus)
{
    std::unique_ptr<TMsgForm> f(ShowMsgForm("Import", {"Datei 1"}, 0, 5000));
    EXPECT_TRUE(f->CounterMode());
    EXPECT_EQ(f->laStatus->text(), "Status: 0 / 5.000");
    f->StepIt();
    f->StepIt();
    f->StepIt();
    EXPECT_EQ(f->laStatus->text(), "Status: 3 / 5.000");
    EXPECT_EQ(f->PBar->value(), 3);

    f->StepBy(1497);
    EXPECT_EQ(f->StepCount(), 1500);
    EXPECT_EQ(f->laStatus->text(), "Status: 1.500 / 5.000");

    // A text status stays while the bar goes on.
    f->SetStatus("Phase 2");
    f->StepIt();
    EXPECT_EQ(f->PBar->value(), 1501);
    EXPECT_EQ(f->laStatus->text(), "Phase 2");
    EXPECT_FALSE(f->CounterMode());

    // Counting again needs SetRange; a hidden status line is not written.
    f->SetRange(0, 20);
    EXPECT_EQ(f->laStatus->text(), "Status: 0 / 20");
    f->SetStatusVisible(false);
    f->StepIt();
    EXPECT_EQ(f->laStatus->text(), "Status: 0 / 20");
    EXPECT_EQ(f->StepCount(), 1);
    f->SetStatusVisible(true);
    f->StepBy(50); // beyond the end: the bar stops at its maximum
    EXPECT_EQ(f->PBar->value(), 20);
    EXPECT_EQ(f->laStatus->text(), "Status: 20 / 20");
}

TEST_F(ProgressTest, SimpleProgressWindow)
{
    SetProgress(50); // no window: nothing
    CloseProgress();
    EXPECT_EQ(FormDL_Bar, nullptr);

    ShowProgress("Rechnungslauf");
    ASSERT_NE(FormDL_Bar, nullptr);
    EXPECT_TRUE(FormDL_Bar->isVisible());
    EXPECT_EQ(FormDL_Bar->windowTitle(), "Information");
    EXPECT_EQ(FormDL_Bar->LabelInfo->text(), "Rechnungslauf");
    EXPECT_EQ(FormDL_Bar->ProgressBar->value(), 0);
    EXPECT_EQ(ScreenCursor::Get(), Qt::WaitCursor);
    EXPECT_EQ(DialogSeam::ShownWindows().value(0).kind, "TFormDL_Bar");

    SetProgress(40);
    EXPECT_EQ(FormDL_Bar->ProgressBar->value(), 40);
    SetProgress(150);
    SetProgress(-1);
    EXPECT_EQ(FormDL_Bar->ProgressBar->value(), 40);

    TFormDL_Bar *first = FormDL_Bar;
    ShowProgress("Zweiter Schritt"); // the single instance is reused
    EXPECT_EQ(FormDL_Bar, first);
    EXPECT_EQ(FormDL_Bar->ProgressBar->value(), 0);

    CloseProgress();
    EXPECT_EQ(FormDL_Bar, nullptr);
    EXPECT_EQ(ScreenCursor::Get(), Qt::ArrowCursor);
}
