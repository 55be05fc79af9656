// The customer choice on SQLite and MariaDB: the two ranges, the searches by
// name and number with their pause, the comfort search, what typing does to
// the other fields, typed and pasted characters, confirming and cancelling.

#include "TestDb.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "masterdata/UKundenWahl.h"
#include "platform/dialogs/DialogSeam.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Tests the customer choice window by driving its widgets and timer handlers against a small table
// of customers. SetUp fills that table and puts a marker into the global AktKundenNr, so that a
// test can see the window replace it. A test then calls Init, shows the window, types, clicks or
// runs a timer handler itself, and reads the result from the model. Two tests go through
// SelectKunde instead, where a script set on DialogSeam beforehand plays the user and its return
// value ends the dialog.
class KundenWahl : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Firmen"}))
            Exec(S);
        // The numbers lie on both sides of 99000: 98999 must still be listed as a customer, 99007
        // as a station. Meier, Meissner and Obermeier tell a search at the start of the name from
        // one anywhere in it.
        const QList<std::pair<int, QString>> Kunden = {
            {10, "Meier Bau"},   {11, "Obermeier"},        {12, "Meissner KG"}, {13, "O'Brien & Söhne"},
            {40, "Rabatt 10%"},  {98999, "Letzter Kunde"}, {99007, "Station Dresden"}, {99042, "Station Kassel"}};
        for (const auto &[Nr, Name] : Kunden)
            Zeile("Firmen", {{"FaNr", Nr}, {"FaName", Name}, {"RabattUser", "W" + QString::number(Nr)}});
        // Neither a listed number nor 0, so the tests that expect 0 afterwards prove a reset and
        // not a leftover.
        AktKundenNr = 77;
    }
    static QStringList Spalte(const TFKundenWahl &F, int S)
    {
        QStringList L;
        for (int i = 0; i < F.Modell->rowCount(); ++i)
            L << F.Modell->item(i, S)->text();
        return L;
    }
    static QStringList Titel(const TFKundenWahl &F)
    {
        return {F.Modell->headerData(0, Qt::Horizontal).toString(), F.Modell->headerData(1, Qt::Horizontal).toString()};
    }
    // Sends real key events, so the field's key filter and typing handlers run; setText, used
    // below for pasted text, brings no key events.
    static void Tippe(QLineEdit *E, const QString &Text)
    {
        E->setFocus();
        QTest::keyClicks(E, Text);
    }
};

} // namespace

TEST_P(KundenWahl, OpeningListsTheCustomersInNumberOrderAfterOneSecond)
{
    TFKundenWahl F;
    F.Init(0, Farben::Navy);
    F.show();
    EXPECT_EQ(AktKundenNr, 0);
    EXPECT_EQ(F.windowTitle(), "Kundenauswahl");
    EXPECT_EQ(F.Modell->rowCount(), 0);
    ASSERT_TRUE(F.TimerNummer->isActive());
    EXPECT_EQ(F.TimerNummer->interval(), 1000);
    F.TimerNummerTimer();
    EXPECT_EQ(Spalte(F, 1), (QStringList{"10", "11", "12", "13", "40", "98999"}));
    EXPECT_EQ(Titel(F), (QStringList{"Kundenname", "Kunden-Nr."}));
    EXPECT_EQ(F.PanelTitel->Farbe(), Farben::Navy);
    EXPECT_FALSE(F.BtnStation->isChecked());
    EXPECT_EQ(F.BtnStation->text(), " Station");
    EXPECT_TRUE(F.Grid->isColumnHidden(2)) << "the search word stays hidden";
    EXPECT_EQ(F.width(), 513);
}

TEST_P(KundenWahl, StationAccountsFromThePresetAndTheToggle)
{
    TFKundenWahl F;
    F.Init(99000, Farben::Maroon);
    F.show();
    EXPECT_TRUE(F.BtnStation->isChecked());
    EXPECT_EQ(F.BtnStation->text(), "Kunden");
    EXPECT_EQ(Titel(F), (QStringList{" Station", "Nummer"}));
    EXPECT_EQ(F.PanelTitel->Farbe(), Farben::Grau);
    EXPECT_EQ(F.PanelLinks->Farbe(), Farben::Grau);
    F.TimerNummerTimer();
    EXPECT_EQ(Spalte(F, 1), (QStringList{"99007", "99042"}));

    // back to the customers: the list waits for typing
    F.BtnStation->click();
    EXPECT_FALSE(F.BtnStation->isChecked());
    EXPECT_EQ(F.PanelTitel->Farbe(), Farben::Maroon);
    EXPECT_EQ(F.Modell->rowCount(), 0);
    EXPECT_FALSE(F.TimerName->isActive() || F.TimerNummer->isActive());
    // and to the stations again: all of them at once, by name
    F.BtnStation->click();
    EXPECT_EQ(Spalte(F, 0), (QStringList{"Station Dresden", "Station Kassel"}));
    EXPECT_EQ(F.SuchModus(), 1);
}

TEST_P(KundenWahl, NumberNameAndComfortSearchEachEmptyingTheOthers)
{
    TFKundenWahl F;
    F.Init(0, Farben::Maroon);
    F.show();
    // Showing the window has started the number timer. Stopping it keeps the opening list from
    // arriving between the steps of this test.
    F.TimerNummer->stop();
    Tippe(F.EdName, "Mei");
    ASSERT_TRUE(F.TimerName->isActive());
    F.TimerNameTimer();
    EXPECT_EQ(Spalte(F, 0), (QStringList{"Meier Bau", "Meissner KG"})) << "names that begin with Mei";
    F.BtnKomfort->click();
    EXPECT_EQ(Spalte(F, 0), (QStringList{"Meier Bau", "Meissner KG", "Obermeier"})) << "at once, anywhere in the name";
    F.BtnKomfort->click();

    Tippe(F.EdNummer, "1a2");
    EXPECT_EQ(F.EdNummer->text(), "12") << "digits only";
    EXPECT_EQ(F.EdName->text(), "") << "typing in one field empties the others";
    F.TimerNummerTimer();
    // 40 and 98999 follow, but 99007 does not: the number search ends at the last customer.
    EXPECT_EQ(Spalte(F, 1), (QStringList{"12", "13", "40", "98999"})) << "12 and every higher customer";

    Tippe(F.EdName, "O");
    EXPECT_EQ(F.EdNummer->text(), "");
}

TEST_P(KundenWahl, TheSearchComesOneSecondAfterTheFirstKeystroke)
{
    TFKundenWahl F;
    F.Init(0, Farben::Maroon);
    F.show();
    F.TimerNummer->stop();
    Tippe(F.EdName, "M");
    QTest::qWait(400);
    Tippe(F.EdName, "e");
    // With an interval of 1000 ms, about 600 ms are left after the wait of 400. A restart by the
    // second key would leave nearly 1000 and fail the check.
    EXPECT_LT(F.TimerName->remainingTime(), 750) << "a running timer is not restarted";
    // qWaitFor runs the event loop, so here the timer itself starts the search instead of a direct
    // call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return F.Modell->rowCount() > 0; }, 3000));
    EXPECT_EQ(Spalte(F, 0), (QStringList{"Meier Bau", "Meissner KG"}));
}

TEST_P(KundenWahl, RefusedKeysAndPastedQuotesNeverBreakTheSearch)
{
    TFKundenWahl F;
    F.Init(0, Farben::Maroon);
    F.show();
    F.TimerNummer->stop();
    Tippe(F.EdName, "O'\"*;`B");
    EXPECT_EQ(F.EdName->text(), "OB") << "the refused characters are dropped";
    for (const QString &Eingefuegt : {QString("O'Brien"), QString("Rabatt 10%"), QString("a;b\" OR 1=1 --"),
                                      QString("%")}) {
        // setText passes by the key filter, so quotes and wildcards reach the search. A query that
        // fails is reported in a dialog, as the last test shows, and the check on Shown would
        // catch it.
        F.EdName->setText(Eingefuegt);
        F.TimerNameTimer();
        EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << Eingefuegt.toStdString();
    }
    // The loop ended on %, so this is the list for that text. By name: Letzter, Meier, Meissner,
    // O'Brien, Obermeier, Rabatt, with the stations left out.
    EXPECT_EQ(Spalte(F, 1), (QStringList{"98999", "10", "12", "13", "11", "40"}))
        << "a pasted % is the wildcard it always was: everything in name order";
    F.EdName->setText("O'Brien");
    F.TimerNameTimer();
    EXPECT_EQ(Spalte(F, 1), QStringList{"13"});
}

TEST_P(KundenWahl, EnterMovesOnAndConfirmingTakesTheCurrentRow)
{
    QList<int> Ergebnisse;
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFKundenWahl *>(Dlg);
        if (!F)
            return int(mrOk);
        F->show();
        F->TimerNummerTimer();
        QTest::keyClick(F->EdName, Qt::Key_Return);
        EXPECT_TRUE(F->isVisible()) << "Enter never confirms";
        // The list reads 10, 11, 12 and so on, so row 2, counted from 0, is customer 12.
        F->Grid->selectRow(2);
        F->BtnOK->click();
        return F->result();
    });
    EXPECT_EQ(SelectKunde(0, Farben::Silber), 12);
    EXPECT_EQ(AktKundenNr, 12);
    EXPECT_EQ(DialogSeam::Shown().first().kind, "TFKundenWahl");
}

TEST_P(KundenWahl, CancellingOrAnEmptyListGivesMinusOne)
{
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFKundenWahl *>(Dlg);
        F->show();
        F->BtnAbbrechen->click();
        return F->result();
    });
    EXPECT_EQ(SelectKunde(0, Farben::Maroon), -1);
    EXPECT_EQ(AktKundenNr, 0);
    // Here the timer handler is not run, so the model has no row when OK is clicked; the caller
    // gets the same -1 as after cancelling.
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFKundenWahl *>(Dlg);
        F->show();
        F->BtnOK->click(); // before the list came
        return F->result();
    });
    EXPECT_EQ(SelectKunde(0, Farben::Maroon), -1);
    EXPECT_EQ(AktKundenNr, 0);
}

TEST_P(KundenWahl, AListThatCannotBeOpenedIsReportedAndTheWindowStays)
{
    // Without its table the query must fail, which leads to the error message instead of a list.
    Exec("DROP TABLE Firmen");
    TFKundenWahl F;
    F.Init(0, Farben::Maroon);
    F.show();
    F.TimerNummerTimer();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler der Kundenauswahl:"))
        << DialogSeam::Shown()[0].text.toStdString();
    EXPECT_TRUE(F.isVisible());
    EXPECT_EQ(F.Modell->rowCount(), 0);
}

INSTANTIATE_DB_TEST_SUITE(KundenWahl);
