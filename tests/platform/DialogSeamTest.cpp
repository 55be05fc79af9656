// The dialog seam keeps what was shown only while a script answers: a real run
// gathers nothing over its whole life.
#include "platform/dialogs/DialogSeam.h"

#include <gtest/gtest.h>

TEST(DialogSeam, RecordsOnlyWhileAScriptAnswers)
{
    DialogSeam::SetScript(nullptr);
    DialogSeam::ClearShown();
    DialogSeam::ClearShownWindows();
    DialogSeam::DialogRecord rec;
    rec.kind = "MessageBox";
    rec.text = "Hallo";
    EXPECT_EQ(DialogSeam::Exec(nullptr, rec), 0);
    DialogSeam::NoteWindow(rec);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_TRUE(DialogSeam::ShownWindows().isEmpty());

    DialogSeam::AnswerWith({6});
    EXPECT_EQ(DialogSeam::Exec(nullptr, rec), 6);
    DialogSeam::NoteWindow(rec);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown().first().text, "Hallo");
    EXPECT_EQ(DialogSeam::ShownWindows().size(), 1);
    DialogSeam::SetScript(nullptr);
    DialogSeam::ClearShown();
    DialogSeam::ClearShownWindows();
}
