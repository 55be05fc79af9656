// The date picker: month panel, the today button, month and year steps, OK
// and Cancel.

#include "TestHilfen.h"

#include "base/NV_Datum.h"
#include "base/UKalend.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(Kalend, MonthPanelAndTodayButtonFollowTheCalendar)
{
    // today is the program's clock
    SetzeUhr(QDateTime(QDate(2023, 5, 17), QTime(10, 0)));
    TFKalend K;
    EXPECT_EQ(K.windowTitle(), QString::fromUtf8("Datum auswählen"));
    EXPECT_EQ(K.Calendar1->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(K.CalendarDate(), QDate(2023, 5, 17));
    EXPECT_FALSE(K.ButtonToday->isEnabled());
    K.BitBtnNextMnth->click();
    EXPECT_TRUE(K.ButtonToday->isEnabled());
    K.ButtonToday->click();
    EXPECT_EQ(K.CalendarDate(), QDate(2023, 5, 17));
    EXPECT_FALSE(K.ButtonToday->isEnabled());
    SetzeUhr(QDateTime());
    K.SetCalendarDate(QDate(2026, 12, 11));
    EXPECT_EQ(K.PanelMonth->text(), "Dezember 11, 2026");
    K.SetCalendarDate(QDate(2024, 3, 31));
    K.BitBtnPrevMnth->click();
    EXPECT_EQ(K.CalendarDate(), QDate(2024, 2, 29));
    EXPECT_EQ(K.PanelMonth->text(), "Februar 29, 2024");
    EXPECT_EQ(K.Calendar1->monthShown(), 2);
}

TEST(Kalend, YearStepsFromTheTwentyNinthOfFebruary)
{
    TFKalend K;
    K.SetCalendarDate(QDate(2024, 2, 29));
    K.ButtonNextYr->click();
    EXPECT_EQ(K.CalendarDate(), QDate(2025, 2, 28));
    K.ButtonPrevYr->click();
    EXPECT_EQ(K.CalendarDate(), QDate(2024, 2, 28));
    EXPECT_EQ(K.PanelMonth->text(), QString::fromUtf8("Februar 28, 2024"));
}

TEST(Kalend, OkWritesTheDateAndCancelLeavesIt)
{
    TFKalend K;
    const QDateTime Vorher(QDate(2020, 1, 1), QTime(0, 0));
    K.Datum = Vorher;
    K.SetCalendarDate(QDate(2025, 7, 14));
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        static_cast<TFKalend *>(D)->BitBtnCancel->click();
        return D->result();
    });
    EXPECT_EQ(K.ShowModal(), int(QDialog::Rejected));
    EXPECT_EQ(K.Datum, Vorher);
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        static_cast<TFKalend *>(D)->BitBtnOK->click();
        return D->result();
    });
    EXPECT_EQ(K.ShowModal(), int(QDialog::Accepted));
    EXPECT_EQ(K.Datum, QDateTime(QDate(2025, 7, 14), QTime(0, 0)));
    DialogSeam::SetScript(nullptr);
    DialogSeam::ClearShown();
}

TEST(Kalend, EnterMovesOnInsteadOfClosing)
{
    TFKalend K;
    K.show();
    QApplication::setActiveWindow(&K);
    K.BitBtnOK->setFocus();
    QTest::keyClick(&K, Qt::Key_Return);
    EXPECT_TRUE(K.isVisible());
    EXPECT_EQ(K.result(), 0);

    // the key goes to the focused control: the default button and the calendar
    for (QWidget *Ziel : {static_cast<QWidget *>(K.BitBtnOK), static_cast<QWidget *>(K.Calendar1)}) {
        Ziel->setFocus();
        QWidget *Fokus = QApplication::focusWidget();
        ASSERT_NE(Fokus, nullptr);
        QTest::keyClick(Fokus, Qt::Key_Return);
        EXPECT_TRUE(K.isVisible());
        EXPECT_EQ(K.result(), 0);
        EXPECT_NE(QApplication::focusWidget(), Fokus);
    }
}

TEST(Kalend, TypedDateShowsAsTypedAndIsTaken)
{
    TFKalend K;
    K.show();
    QApplication::setActiveWindow(&K);
    QWidget *Ansicht = K.Calendar1->findChild<QAbstractItemView *>();
    ASSERT_NE(Ansicht, nullptr);
    struct {
        const char *Getippt;
        QDate Datum; // invalid: the calendar stays on its date
    } Faelle[] = {
        {"15.06.2023", QDate(2023, 6, 15)}, {"15062023", QDate(2023, 6, 15)}, {"1.7.24", QDate(2024, 7, 1)},
        {"31.12.1999", QDate(1999, 12, 31)}, {"31.02.2023", QDate()},       {"15.13.2023", QDate()},
        {"00.06.2023", QDate()},
    };
    for (const auto &Fall : Faelle) {
        const QDate Vorher(2021, 1, 10);
        K.SetCalendarDate(Vorher);
        Ansicht->setFocus();
        QString Gezeigt;
        for (QChar c : QString(Fall.Getippt)) {
            QTest::keyClick(Ansicht, c.toLatin1());
            if (!K.GetipptesDatum().isEmpty()) {
                Gezeigt = K.GetipptesDatum();
                // the typed text as it stands, never a number of its own
                EXPECT_TRUE(QString(Fall.Getippt).startsWith(Gezeigt)) << Fall.Getippt;
            }
        }
        EXPECT_FALSE(Gezeigt.contains('-')) << Fall.Getippt;
        K.UebernimmGetipptesDatum(); // the pause after the last key
        EXPECT_EQ(K.CalendarDate(), Fall.Datum.isValid() ? Fall.Datum : Vorher) << Fall.Getippt;
        EXPECT_TRUE(K.CalendarDate().isValid());
    }
    // Enter takes a shorter date at once; OK takes what is typed
    K.SetCalendarDate(QDate(2021, 1, 10));
    Ansicht->setFocus();
    QTest::keyClicks(Ansicht, "3.4.25");
    QTest::keyClick(Ansicht, Qt::Key_Return);
    EXPECT_EQ(K.CalendarDate(), QDate(2025, 4, 3));
    EXPECT_TRUE(K.GetipptesDatum().isEmpty());
    Ansicht->setFocus();
    QTest::keyClicks(Ansicht, "4.5.25");
    K.BitBtnOKClick();
    EXPECT_EQ(K.Datum.date(), QDate(2025, 5, 4));
}
