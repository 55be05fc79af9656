// The sub-station picker's answers, and the dangerous-goods lookup by number
// and by name.

#include "BoardFixture.h"
#include "base/Msgdlg.h"
#include "platform/controls/NumField.h"
#include "shipping/GefahrGut1.h"
#include "shipping/USubAuswahl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Fixture for the picker. The tests switch Dm->HatSubDBs themselves, so the flag is saved before
// each test body and put back after it, and no setting leaks into a later test.
class SubAuswahlTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // Read after the base has set up and, in TearDown, written back before the base tears
        // down, so both accesses fall within the base fixture's lifetime.
        AltHatSubDBs = Dm->HatSubDBs;
    }
    void TearDown() override
    {
        Dm->HatSubDBs = AltHatSubDBs;
        BoardTest::TearDown();
    }
    // PLZIndex is ten times SubId, so the numbers in a result show which column filled it: 10 and
    // 20 come from PLZIndex, 1 and 2 from SubID. Passing another StationsId than 7 makes a row the
    // picker must not offer.
    void Sub(int SubId, const QString &Name, int StationsId = 7)
    {
        Zeile("SubDB", {{"StationsId", StationsId}, {"SubId", SubId}, {"Name1", Name}, {"PLZIndex", SubId * 10}});
    }
    bool AltHatSubDBs = false;
};

TEST_P(SubAuswahlTest, WithoutSubDatabasesNoWindowAndNoRestriction)
{
    Dm->HatSubDBs = false;
    // Filled beforehand, so the check below also proves that the old entries are replaced and not
    // added to.
    SubListenTyp Liste{5, 6};
    EXPECT_TRUE(SelectSubAuswahl(Liste, "das eigene Gebiet einlesen ?", "PLZIndex", true));
    // A single -1 means no restriction. That is not the same as an empty list, which is what a
    // confirmed window gives when no box has the wanted state.
    EXPECT_EQ(Liste, SubListenTyp({-1}));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(SubAuswahlTest, TheTickedOrTheUntickedSubStations)
{
    Dm->HatSubDBs = true;
    // Inserted out of order on purpose: the boxes come sorted by name, so positions 0, 1 and 2 are
    // Alpha (1), Mitte (3) and Zeta (2). Ticks 0 and 2 with PLZIndex therefore give 10 and 20, and
    // all three unticked with SubID give 1, 3, 2.
    Sub(2, "Zeta");
    Sub(1, "Alpha");
    Sub(3, "Mitte");
    Sub(4, "Fremd", 330);
    struct {
        // The box state that is collected: true takes the ticked boxes, false the unticked ones.
        // With false and only box 1 ticked, Alpha and Zeta remain, hence 1 and 2.
        bool Zustand;
        QList<int> Ticks; // box positions ticked
        const char *Spalte;
        SubListenTyp Erwartet;
    } Faelle[] = {
        {true, {}, "PLZIndex", {}},
        {true, {0, 2}, "PLZIndex", {10, 20}},
        {false, {}, "SubID", {1, 3, 2}},
        {false, {1}, "SubID", {1, 2}},
    };
    for (const auto &Fall : Faelle) {
        // The script plays the user while the picker is open, and its return value is the dialog
        // result: 1 confirms and makes SelectSubAuswahl return true, 2 cancels and makes it return
        // false.
        DialogSeam::SetScript([&Fall](QDialog *D, DialogSeam::DialogRecord &Rec) {
            auto *F = qobject_cast<TFSubAuswahl *>(D);
            EXPECT_EQ(Rec.text, QString("Für welche Sub's möchten Sie\ntägliche Abholungen erstellen ?"));
            EXPECT_EQ(F->Boxen.size(), 3);
            EXPECT_EQ(F->Boxen[0]->text(), QString("Alpha"));
            EXPECT_EQ(F->Boxen[1]->y() - F->Boxen[0]->y(), 20);
            for (int i : Fall.Ticks)
                F->Boxen[i]->setChecked(true);
            return 1;
        });
        SubListenTyp Liste;
        EXPECT_TRUE(SelectSubAuswahl(Liste, "tägliche Abholungen erstellen ?", Fall.Spalte, Fall.Zustand));
        EXPECT_EQ(Liste, Fall.Erwartet) << Fall.Spalte;
    }
    // the flat button inverts every box; cancel leaves the list
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFSubAuswahl *>(D);
        // One box is ticked first so that the inversion is seen in both directions, box 0 going on
        // and box 1 going off.
        F->Boxen[1]->setChecked(true);
        F->BtnUmkehren->click();
        EXPECT_TRUE(F->Boxen[0]->isChecked());
        EXPECT_FALSE(F->Boxen[1]->isChecked());
        return 2;
    });
    SubListenTyp Liste{99};
    EXPECT_FALSE(SelectSubAuswahl(Liste, "x", "SubID", true));
    EXPECT_EQ(Liste, SubListenTyp({99}));
}

TEST_P(SubAuswahlTest, AStationWithoutSubStationsShowsAnEmptyWindow)
{
    Dm->HatSubDBs = true;
    Sub(4, "Fremd", 330);
    // Belongs to station 7 but has SubId 0, which gets no box. Together with the row of station
    // 330 this leaves nothing to choose from, yet the window still opens.
    Sub(0, "Zentrale");
    SubListenTyp Liste{1};
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFSubAuswahl *>(D);
        EXPECT_TRUE(F->Boxen.isEmpty());
        // isVisibleTo asks whether the box would show if its window did, so the answer does not
        // depend on the window being on screen.
        EXPECT_FALSE(F->CheckBox1->isVisibleTo(F));
        return 1;
    });
    // Asking for unticked boxes would collect any box present, so the empty result really comes
    // from having none, and the 1 put in before is dropped.
    EXPECT_TRUE(SelectSubAuswahl(Liste, "x", "SubID", false));
    EXPECT_TRUE(Liste.isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(SubAuswahlTest);

// Fixture with five substances whose order by number (1170, 1202, 1205, 1230, 1993) differs from
// that by name (1202, 1993, 1170, 1205, 1230), so the first row tells which search filled the
// list.
class GefahrgutTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        const QList<QPair<int, QString>> Stoffe = {{1202, "DIESELKRAFTSTOFF"}, {1205, "ISOBUTYLAMIN"},
                                                    {1230, "METHANOL"},         {1993, "ENTZÜNDBARER FLÜSSIGER STOFF"},
                                                    {1170, "ETHANOL"}};
        int Id = 0;
        for (const auto &S : Stoffe)
            Zeile("Gefahren", {{"GefId", ++Id}, {"UNNr", S.first}, {"StoffBez", S.second}, {"Klasse", "3"},
                               {"BefKat", 3}, {"Grenze", 1000}, {"VerpCode", "P001"}});
    }
    static QStringList Nummern(const TFormGefahrGut1 &F)
    {
        QStringList R;
        for (int i = 0; i < F.Modell->rowCount(); ++i)
            R << F.Modell->item(i, 0)->text();
        return R;
    }
    // Gives an empty string when no message was shown, which lets the case tables state "no
    // message" as "".
    QString LetzteMeldung() const
    {
        return DialogSeam::Shown().isEmpty() ? QString() : DialogSeam::Shown().last().text;
    }
};

TEST_P(GefahrgutTest, SearchByNumber)
{
    TFormGefahrGut1 F;
    EXPECT_EQ(F.Modell->rowCount(), 5); // all, by name
    EXPECT_EQ(F.Modell->item(0, 1)->text(), QString("DIESELKRAFTSTOFF"));
    // The list starts at the first number not below the one searched. For 1203 that is 1205, and
    // the message still reports the miss; for 9999 no row is left, so value(0) yields an empty
    // string.
    struct {
        const char *Ziffern;
        const char *Erste;
        const char *Meldung;
    } Faelle[] = {
        {"1205", "1205", ""},
        {"1203", "1205", "Es gibt keinen Eintrag mit der Nummer 1203 !"},
        {"12", "1202", ""}, // from 1200
        {"9999", "", "Es gibt keinen Eintrag mit der Nummer 9999 !"},
    };
    for (const auto &Fall : Faelle) {
        // Without this, the message about 1203 would still be the last one when the case "12"
        // expects none.
        DialogSeam::ClearShown();
        F.EditUNNr->setText(Fall.Ziffern);
        // Called directly in place of waiting for the timer to run out.
        F.TimerNummerTimer();
        EXPECT_EQ(Nummern(F).value(0), QString(Fall.Erste)) << Fall.Ziffern;
        EXPECT_EQ(LetzteMeldung(), QString(Fall.Meldung)) << Fall.Ziffern;
    }
    // the detail groups show the current row
    F.EditUNNr->setText("1230");
    F.TimerNummerTimer();
    EXPECT_EQ(F.Felder["Direkt.VerpCode"]->text(), QString("P001"));
    EXPECT_EQ(F.Felder["Direkt.Grenze"]->text(), QString("1000"));
}

TEST_P(GefahrgutTest, SearchByNameAndTheFieldsClearEachOther)
{
    TFormGefahrGut1 F;
    F.show();
    F.EditUNNr->setText("1202");
    EXPECT_TRUE(F.TimerNummer->isActive());
    // Typing a name empties the number field and swaps the running timer, so only one of the two
    // searches is pending.
    F.EditStoffBez->setText("meth");
    EXPECT_TRUE(F.EditUNNr->text().isEmpty());
    EXPECT_FALSE(F.TimerNummer->isActive());
    EXPECT_TRUE(F.TimerName->isActive());
    EXPECT_EQ(F.TimerName->interval(), 1000);
    DialogSeam::ClearShown();
    F.TimerNameTimer();
    // the list starts at the first name not below the text in the database's
    // order (the test server compares bytes, as SQLite does: lower case sorts
    // after every capital), the check compares in capitals
    EXPECT_EQ(F.Modell->rowCount(), 0);
    EXPECT_EQ(LetzteMeldung(), QString("Es gibt keinen Stoff, der mit meth... beginnt !"));
    F.EditStoffBez->setText("METH");
    F.TimerNameTimer();
    EXPECT_EQ(F.Modell->item(0, 1)->text(), QString("METHANOL"));
    DialogSeam::ClearShown();
    F.EditStoffBez->setText("ISO");
    F.TimerNameTimer();
    EXPECT_EQ(F.Modell->item(0, 1)->text(), QString("ISOBUTYLAMIN"));
    EXPECT_TRUE(LetzteMeldung().isEmpty());
    // Falls between ISOBUTYLAMIN and METHANOL, so the list starts at METHANOL although that name
    // does not begin with the text; the message is what tells the user.
    F.EditStoffBez->setText("KEROSIN");
    F.TimerNameTimer();
    EXPECT_EQ(LetzteMeldung(), QString("Es gibt keinen Stoff, der mit KEROSIN... beginnt !"));
    EXPECT_EQ(F.Modell->item(0, 1)->text(), QString("METHANOL"));
    // emptying the name lists everything again
    F.EditStoffBez->clear();
    F.TimerNameTimer();
    EXPECT_EQ(F.Modell->rowCount(), 5);
    // a click copies number and name without a search
    const int Vorher = F.Suchen;
    // Rows count from 0 in name order, so row 2 is ETHANOL. ZeileGewaehlt fills both fields, and
    // neither may clear the other or start a timer as typing does; the unchanged Suchen shows that
    // no search ran either.
    F.Grid->selectRow(2);
    F.ZeileGewaehlt();
    EXPECT_EQ(F.EditUNNr->text(), QString("1170"));
    EXPECT_EQ(F.EditStoffBez->text(), QString("ETHANOL"));
    EXPECT_FALSE(F.TimerName->isActive());
    EXPECT_FALSE(F.TimerNummer->isActive());
    EXPECT_EQ(F.Suchen, Vorher);
}

INSTANTIATE_DB_TEST_SUITE(GefahrgutTest);

} // namespace
