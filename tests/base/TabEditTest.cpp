// The lookup edit: the check on leaving, the lookup handlers and the integer
// and time views.

#include "base/TabEdit.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(TabEdit, LeavingChecksAndNormalises)
{
    struct Fall {
        TTabFieldType Typ;
        const char *Eingabe;
        const char *NullDatum;
        bool Gilt;
        const char *Danach; // the text after leaving
    };
    const Fall Faelle[] = {
        {ftDate, "1.2.24", "", true, "01.02.2024"},
        {ftDate, "31.02.2024", "", false, "31.02.2024"},
        {ftDate, "--.--.----", "--.--.----", true, "--.--.----"},
        {ftDate, "--.--.---", "--.--.----", false, "--.--.---"},
        {ftDateTime, "1.2.24 930", "", true, "01.02.2024 09:30"},
        {ftDateTime, "1.2.24", "", false, "1.2.24"},
        {ftDateTime, "1.2.24 ", "", false, "1.2.24 "},
        {ftTime, "7", "", true, "07:00"},
        {ftUhrzeit, "930", "", true, "09:30"},
        {ftUhrzeit, "25", "", false, "25"},
        {ftInteger, "abc", "", true, "abc"},
        {ftString, "31.02.2024", "", true, "31.02.2024"},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Eingabe);
        TTabEdit E;
        E.DataType = F.Typ;
        E.NullDatum = F.NullDatum;
        E.setText(F.Eingabe);
        int Verlassen = 0;
        E.OnExit = [&](QObject *S) { Verlassen += S == &E ? 1 : 100; };
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({4});
        E.Verlassen();
        EXPECT_EQ(Verlassen, 1);
        EXPECT_EQ(E.text(), F.Danach);
        if (F.Gilt) {
            EXPECT_TRUE(DialogSeam::Shown().isEmpty());
        } else {
            ASSERT_EQ(DialogSeam::Shown().size(), 1);
            EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8("Ungültige Eingabe !"));
            EXPECT_EQ(DialogSeam::Shown()[0].buttons, QStringList({"&OK"}));
        }
    }
    // an empty or blank text passes for every type
    for (int T = ftUnknown; T <= ftUhrzeit; ++T) {
        TTabEdit E;
        E.DataType = TTabFieldType(T);
        E.setText("  ");
        EXPECT_TRUE(E.Pruefe()) << T;
    }
    DialogSeam::SetScript(nullptr);
}

TEST(TabEdit, IntegerAndTimeThroughTheLookup)
{
    TTabEdit E;
    E.DataType = ftInteger;
    E.setText("-12a3");
    EXPECT_EQ(E.AsInteger(), 123); // the minus goes with the other non-digits
    E.setText("keine");
    EXPECT_EQ(E.AsInteger(), 0);
    EXPECT_EQ(E.AsUhrzeit(), 0);

    // the handlers translate both ways
    E.OnGetText = [](QObject *, const QString &Such, QString &Klar) { Klar = "Kunde " + Such; };
    E.OnSetText = [](QObject *, const QString &Klar, QString &Such) { Such = Klar == "Kunde 42" ? "42" : ""; };
    E.SetAsInteger(42);
    EXPECT_EQ(E.text(), "Kunde 42");
    EXPECT_EQ(E.AsInteger(), 42);
    EXPECT_EQ(E.Suchwert(), "42");
    E.setText("Kunde 7");
    EXPECT_EQ(E.AsInteger(), 0);

    // types that take no integer ignore the write
    TTabEdit D;
    D.DataType = ftDate;
    D.setText("01.02.2024");
    D.SetAsInteger(5);
    EXPECT_EQ(D.text(), "01.02.2024");
    D.SetAsUhrzeit(930);
    EXPECT_EQ(D.text(), "01.02.2024");

    TTabEdit U;
    U.DataType = ftUhrzeit;
    U.SetAsUhrzeit(930);
    EXPECT_EQ(U.text(), "09:30");
    EXPECT_EQ(U.AsUhrzeit(), 930);
    U.SetAsUhrzeit(7);
    EXPECT_EQ(U.text(), "07:00");
    U.SetAsUhrzeit(2500);
    EXPECT_EQ(U.text(), "07:00");
}

TEST(TabEdit, ARefusedValueKeepsTheFocus)
{
    QWidget W;
    auto *L = new QVBoxLayout(&W);
    auto *E = new TTabEdit(&W);
    auto *Weiter = new QLineEdit(&W);
    L->addWidget(E);
    L->addWidget(Weiter);
    E->DataType = ftDate;
    W.show();
    QApplication::setActiveWindow(&W);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W));
    E->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(E->hasFocus());

    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({4});
    E->setText("31.02.2024");
    QTest::keyClick(E, Qt::Key_Tab);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8("Ungültige Eingabe !"));
    EXPECT_EQ(QApplication::focusWidget(), E);

    // a valid date is normalised and lets the focus go
    DialogSeam::ClearShown();
    E->setText("1.2.24");
    QTest::keyClick(E, Qt::Key_Tab);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(E->text(), "01.02.2024");
    EXPECT_EQ(QApplication::focusWidget(), Weiter);
    DialogSeam::SetScript(nullptr);
}
