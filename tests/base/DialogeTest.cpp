#include "base/Dialoge.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/dialogs/ScreenCursor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class DialogeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogSeam::AnswerWith({1}); // the seam notes the windows for a test
        DialogSeam::ClearShown();
        DialogSeam::ClearShownWindows();
        ScreenCursor::Set(Qt::ArrowCursor);
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        ScreenCursor::Set(Qt::ArrowCursor);
    }
};

} // namespace

TEST_F(DialogeTest, InfoAndErrorBoxRecordTheirFixedSettings)
{
    DialogSeam::AnswerWith({1});
    ScreenCursor::Set(Qt::WaitCursor);
    InfoBox("Import beendet.");
    // The wrappers put the default cursor back before the dialog.
    EXPECT_EQ(ScreenCursor::Get(), Qt::ArrowCursor);
    ErrorBox("Die Datei fehlt!");
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    const auto &info = DialogSeam::Shown()[0];
    EXPECT_EQ(info.kind, "InfoBox");
    EXPECT_EQ(info.caption, "Information");
    EXPECT_EQ(info.text, "Import beendet.");
    EXPECT_EQ(info.buttons, QStringList{"OK"});
    const auto &err = DialogSeam::Shown()[1];
    EXPECT_EQ(err.kind, "ErrorBox");
    EXPECT_EQ(err.caption, "Fehler");
    EXPECT_EQ(err.text, "Die Datei fehlt!");
}

TEST_F(DialogeTest, TextsAreShortStrings)
{
    // the family cuts every text at 255 characters
    const QString lang = QString(250, QLatin1Char('a')) + QStringLiteral("bcdefghij");
    const QString kurz = lang.left(255);
    DialogSeam::AnswerWith({1, 1, 7});
    ErrorBox(lang);
    InfoBox(lang);
    ConfirmQuestionBox(lang, lang);
    QDialog *form = nullptr;
    ShowWarteMeldung(form, lang, mtInformation);
    HideWarteMeldung(form);
    ASSERT_EQ(DialogSeam::Shown().size(), 3);
    EXPECT_EQ(DialogSeam::Shown()[0].text, kurz);
    EXPECT_EQ(DialogSeam::Shown()[1].text, kurz);
    EXPECT_EQ(DialogSeam::Shown()[2].text, kurz + "\n" + kurz);
    ASSERT_FALSE(DialogSeam::ShownWindows().isEmpty());
    EXPECT_EQ(DialogSeam::ShownWindows().last().text, " " + kurz);
}

TEST_F(DialogeTest, ConfirmBoxIsTrueOnlyForYes)
{
    const QList<std::pair<int, bool>> answers = {{6, true}, {7, false}, {2, false}, {0, false}};
    for (auto [answer, expected] : answers) {
        SCOPED_TRACE(answer);
        DialogSeam::AnswerWith({answer});
        EXPECT_EQ(ConfirmBox("Löschen?"), expected);
    }
    const auto &rec = DialogSeam::Shown().last();
    EXPECT_EQ(rec.kind, "ConfirmBox");
    EXPECT_EQ(rec.caption, "Bestätigung");
    EXPECT_EQ(rec.text, "Löschen?");
    EXPECT_EQ(rec.buttons, QStringList({"&Ja", "&Nein", "Abbrechen"}));
}

TEST_F(DialogeTest, ConfirmDialogAnswersOnTheRealDialog)
{
    // The built dialog: its buttons, Escape and the close box.
    using Act = std::function<void(QDialog *)>;
    const QList<std::pair<Act, bool>> acts = {
        {[](QDialog *d) { d->findChild<QPushButton *>("Btn6")->click(); }, true},
        {[](QDialog *d) { d->findChild<QPushButton *>("Btn7")->click(); }, false},
        {[](QDialog *d) { d->findChild<QPushButton *>("Btn2")->click(); }, false},
        {[](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {[](QDialog *d) { d->show(); d->close(); }, false},
    };
    for (int i = 0; i < acts.size(); ++i) {
        SCOPED_TRACE(i);
        Act act = acts[i].first;
        DialogSeam::SetScript([act](QDialog *dlg, DialogSeam::DialogRecord &) {
            act(dlg);
            return dlg->result();
        });
        EXPECT_EQ(ConfirmQuestionBox("Es gibt offene Aufträge.", "Trotzdem beenden?"), acts[i].second);
    }
    const auto &rec = DialogSeam::Shown().last();
    EXPECT_EQ(rec.text, "Es gibt offene Aufträge.\nTrotzdem beenden?");
}

TEST_F(DialogeTest, WaitMessageShowsTextWithoutButtonsAndRestoresCursor)
{
    QDialog *form = nullptr;
    ShowWarteMeldung(form, "Daten werden geladen...", mtInformation);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(ScreenCursor::Get(), Qt::WaitCursor);
    EXPECT_EQ(form->findChild<QLabel *>("Message")->text(), " Daten werden geladen...");
    EXPECT_TRUE(form->findChildren<QAbstractButton *>().isEmpty());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(form->windowFlags() & Qt::CustomizeWindowHint);
    ASSERT_EQ(DialogSeam::ShownWindows().size(), 1);
    EXPECT_EQ(DialogSeam::ShownWindows()[0].kind, "WarteMeldung");
    EXPECT_EQ(DialogSeam::ShownWindows()[0].text, " Daten werden geladen...");
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()); // not a modal dialog
    HideWarteMeldung(form);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(ScreenCursor::Get(), Qt::ArrowCursor);

    // A cursor that was already the hourglass stays the hourglass.
    ScreenCursor::Set(Qt::WaitCursor);
    ShowWarteMeldung(form, "x");
    HideWarteMeldung(form);
    EXPECT_EQ(ScreenCursor::Get(), Qt::WaitCursor);
}

TEST_F(DialogeTest, NestedWaitMessagesRestoreTheHourglass)
{
    QDialog *outer = nullptr;
    QDialog *inner = nullptr;
    ShowWarteMeldung(outer, "außen");
    ShowWarteMeldung(inner, "innen");
    HideWarteMeldung(inner);
    EXPECT_EQ(ScreenCursor::Get(), Qt::WaitCursor);
    HideWarteMeldung(outer);
    EXPECT_EQ(ScreenCursor::Get(), Qt::WaitCursor);
}

TEST_F(DialogeTest, WaitAndProcessMessagesRunPendingEvents)
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    Wait(0);
    EXPECT_TRUE(ran);

    ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    AppProcessMessages();
    EXPECT_TRUE(ran);

    // Wait returns no earlier than its time, and messages run meanwhile.
    int ticks = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&ticks] { ++ticks; });
    t.start(1);
    QElapsedTimer clock;
    clock.start();
    Wait(0.05);
    EXPECT_GE(clock.elapsed(), 50);
    EXPECT_GT(ticks, 0);
}

// A word wider than the box may be breaks where it must, so that no part of it
// is cut off; a word that fits keeps the box wide enough for it.
TEST_F(DialogeTest, LongWordsShowWhole)
{
    const QString Lang = QString(250, QLatin1Char('a')) + QStringLiteral("bcde");
    const QString Pfad = QStringLiteral("/home/station/.local/share/Wendrel/Daten/ToServerDeKu/Export_0007_20250305.EXP");
    for (const QString &Text : {Lang, Pfad}) {
        SCOPED_TRACE(Text.toStdString());
        DialogSeam::SetScript([&Text](QDialog *dlg, DialogSeam::DialogRecord &) {
            dlg->show();
            dlg->layout()->activate();
            auto *l = dlg->findChild<QLabel *>("Message");
            EXPECT_EQ(QString(l->text()).remove(QChar(0x200B)), Text);
            const QRect Noetig = l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 10000), Qt::TextWordWrap, l->text());
            EXPECT_LE(Noetig.width(), l->width());
            EXPECT_LE(l->geometry().right(), dlg->width());
            return 1;
        });
        ErrorBox(Text);
    }
}
