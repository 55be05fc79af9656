// Numeric entry fields in German number format and the Enter/Escape filter of a window.

#include "TestHilfen.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(NumField, PicturesFormatAndRead)
{
    // Pictures use the point for decimals and the comma for thousands, while the text has them the
    // German way round. So "##,###" turns 12345 into "12.345", and "####.##" turns 1234.5 into
    // "1234,50" without grouping.
    struct {
        const char *Picture;
        double Wert;
        const char *Text;
    } Faelle[] = {
        {"####.##", 6.4, "6,40"},   {"####.##", 1234.5, "1234,50"}, {"99", 7, "7"},
        {"##,###", 2500, "2.500"},  {"##,###", 12345, "12.345"},    {"###.##", 0.05, "0,05"},
        {"#######.##", 1234567.89, "1234567,89"},
    };
    for (const auto &F : Faelle) {
        const TNumPicture P = TNumPicture::Parse(F.Picture);
        EXPECT_EQ(P.Format(F.Wert), QString(F.Text)) << F.Picture;
        // Starting at -1, which is no value of the table, shows that Lese() really wrote its
        // result.
        double Gelesen = -1;
        ASSERT_TRUE(P.Lese(F.Text, Gelesen)) << F.Text;
        EXPECT_DOUBLE_EQ(Gelesen, F.Wert) << F.Text;
    }
    const TNumPicture Gewicht = TNumPicture::Parse("####.##");
    EXPECT_EQ(Gewicht.Stellen, 4);
    EXPECT_EQ(Gewicht.Dezimalen, 2);
    EXPECT_FALSE(Gewicht.Tausender);
    EXPECT_TRUE(TNumPicture::Parse("##,###").Tausender);

    // A point is read according to the picture: "6.4" is 6.4 under "####.##", but "1.234" is 1234
    // under "##,###". Empty text counts as 0. "12345" has too many digits before the comma and
    // "1,234" too many after it. Where Ok is false, Wert is not compared.
    struct {
        const char *Picture;
        const char *Text;
        bool Ok;
        double Wert;
    } Lesen[] = {
        {"####.##", "6,4", true, 6.4},   {"####.##", "6.4", true, 6.4},  {"####.##", "", true, 0},
        {"####.##", "12345", false, 0},  {"####.##", "1,234", false, 0}, {"####.##", "1,2,3", false, 0},
        {"####.##", "6a", false, 0},     {"99", "123", false, 0},        {"99", "1,5", false, 0},
        {"##,###", "1.234", true, 1234}, {"##,###", "1,5", false, 0},    {"####.##", "0007,5", true, 7.5},
    };
    for (const auto &L : Lesen) {
        double Wert = -1;
        EXPECT_EQ(TNumPicture::Parse(L.Picture).Lese(L.Text, Wert), L.Ok) << L.Picture << " " << L.Text;
        if (L.Ok) {
            EXPECT_DOUBLE_EQ(Wert, L.Wert) << L.Text;
        }
    }
}

TEST(NumField, TypingKeepsToThePictureAndTheRange)
{
    TNumField F("####.##");
    F.show();
    QSignalSpy Aenderungen(&F, &TNumField::Change);
    QTest::keyClicks(&F, "6,4");
    EXPECT_DOUBLE_EQ(F.AsFloat(), 6.4);
    EXPECT_EQ(Aenderungen.count(), 2); // "6" and "6,4": "6," is still 6
    QTest::keyClicks(&F, "55");        // a third decimal is refused
    EXPECT_EQ(F.text(), QString("6,45"));

    F.clear();
    QTest::keyClicks(&F, "-3"); // no minus below 0
    EXPECT_EQ(F.text(), QString("3"));

    TNumField Anzahl("99");
    QTest::keyClicks(&Anzahl, "123");
    // The third digit is refused as it is typed, so the field keeps 12 and does not move on to 23.
    EXPECT_EQ(Anzahl.AsInteger(), 12);

    TNumField Preis("#######.##");
    // The lower bound decides whether a minus can be typed at all, so it has to be set before the
    // keys are sent.
    Preis.SetBereich(-9999999, 9999999.99);
    QTest::keyClicks(&Preis, "-12,5");
    EXPECT_DOUBLE_EQ(Preis.AsFloat(), -12.5);

    // a value outside the range keeps the last valid one and is put back on leaving
    QWidget Fenster;
    auto *Lay = new QVBoxLayout(&Fenster);
    auto *Hand = new TNumField("#######.##", &Fenster);
    auto *Anderes = new QLineEdit(&Fenster);
    Lay->addWidget(Hand);
    Lay->addWidget(Anderes);
    Fenster.show();
    // Keyboard focus belongs to the active window. Without this the two setFocus() calls might not
    // cause the focus change on which the field puts its value back.
    QApplication::setActiveWindow(&Fenster);
    Hand->SetBereich(0, 1000000);
    Hand->SetAsFloat(25);
    Hand->setFocus();
    // setText() is not held back by a validator as typing is, so it can bring in a value above the
    // upper bound of 1000000.
    Hand->setText("2000000");
    EXPECT_FALSE(Hand->IstGueltig());
    EXPECT_DOUBLE_EQ(Hand->AsFloat(), 25);
    Anderes->setFocus();
    // The restored text is formatted anew from the value 25, hence the two decimals of the
    // picture.
    EXPECT_EQ(Hand->text(), QString("25,00"));
}

TEST(EntryController, EnterMovesOnAndEscapePressesCancel)
{
    QDialog Fenster;
    auto *Lay = new QVBoxLayout(&Fenster);
    // Without a setTabOrder() call Qt's focus chain follows the order of creation. The expected
    // steps from A to B to Text rest on that, so a control inserted here changes them.
    auto *A = new QLineEdit(&Fenster);
    auto *B = new TNumField("####.##", &Fenster);
    auto *Text = new QPlainTextEdit(&Fenster);
    auto *Ok = new QPushButton("OK", &Fenster);
    auto *Abbruch = new QPushButton("Abbrechen", &Fenster);
    for (QWidget *W : std::initializer_list<QWidget *>{A, B, Text, Ok, Abbruch})
        Lay->addWidget(W);
    int Ergebnis = -1;
    QObject::connect(Abbruch, &QPushButton::clicked, &Fenster, [&] { Ergebnis = 2; });
    QObject::connect(Ok, &QPushButton::clicked, &Fenster, [&] { Ergebnis = 1; });
    auto *C = new TEntryController(&Fenster);
    C->SetAbbrechenButton(Abbruch);
    Fenster.show();
    QApplication::setActiveWindow(&Fenster);

    A->setFocus();
    QTest::keyClick(A, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), B);
    // The Enter key of the number pad is a key code of its own, apart from Key_Return, and has to
    // move on in the same way.
    QTest::keyClick(B, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), Text);
    // a multi-line field keeps its Enter
    QTest::keyClicks(Text, "a");
    QTest::keyClick(Text, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Text);
    EXPECT_EQ(Text->toPlainText(), QString("a\n"));
    // Enter on a button presses it
    Ok->setFocus();
    QTest::keyClick(Ok, Qt::Key_Return);
    EXPECT_EQ(Ergebnis, 1);
    // Escape presses the cancel button from anywhere, a dialog is not closed by it alone
    A->setFocus();
    QTest::keyClick(A, Qt::Key_Escape);
    EXPECT_EQ(Ergebnis, 2);
    // A QDialog normally rejects itself on Escape and disappears. That it is still visible shows
    // that the key did not get through to it.
    EXPECT_TRUE(Fenster.isVisible());
    // controls added later are watched as well
    auto *Spaet = new QLineEdit(&Fenster);
    Lay->addWidget(Spaet);
    Spaet->setFocus();
    QTest::keyClick(Spaet, Qt::Key_Return);
    // Spaet was created after the controller. Only the leaving of the field is checked, not which
    // control comes next.
    EXPECT_NE(QApplication::focusWidget(), Spaet);
}
