// The postcode and place choice on SQLite and MariaDB: the postcode search
// that widens each second, texts abroad, the place search, the carrier
// condition and routing check, the openers' results, and the place choice.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "masterdata/UPlzWahl.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Seeds a handful of postcodes, three carriers and one routing range, then drives the choice
// windows by hand and compares lists, messages and results. The tests that build TFPlzWahl
// themselves call Init and show, run the timer slots directly instead of waiting for real seconds,
// and read the outcome through Spalte and Bereich. The opener functions create their own window,
// so the tests for them steer it from a DialogSeam script.
class PlzWahl : public DbTest {
protected:
    void SetUp() override
    {
        // The base comes first, because Exec and Zeile below work on the database it prepares.
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"PLZStat", "PLZStatA", "LandKenn", "HspPLZ"}))
            Exec(S);
        InitKurierGlobals();
        KurierListe = {{1, "Wendrel Nachtexpress", "WXN", 100, 0x00FF00, false},
                       {2, "Hestrup", "HSP", 0, 0x0000FF, true},
                       {8, "NCL Logistik", "NCL", 0, 0xFF0000, true}};
        // The sum of the three carrier numbers, 1 + 2 + 8. The Kuriere column below adds them up
        // in the same way: 11 is all three, 9 is 1 + 8 without Hestrup, 2 is Hestrup alone.
        KurierMaske = 11;
        KurierAnzahl = 3;
        for (const auto &[Plz, Ort, Kuriere] : std::initializer_list<std::tuple<int, const char *, int>>{
                 {1067, "Dresden", 11}, {1069, "Dresden", 1}, {1099, "Dresden Postfach", 9}, {20095, "Hamburg", 2}})
            Zeile("PLZStat", {{"PLZ", Plz}, {"Land", "D"}, {"Ort", Ort}, {"Station", 7}, {"Kuriere", Kuriere}});
        Zeile("PLZStatA", {{"PLZ", "8001"}, {"Land", "CH"}, {"Ort", QString::fromUtf8("Zürich")}});
        Zeile("PLZStatA", {{"PLZ", "9000"}, {"Land", "CH"}, {"Ort", "St. Gallen"}});
        Zeile("PLZStatA", {{"PLZ", "9100"}, {"Land", "CH"}, {"Ort", "Herisau"}});
        // The one routing range for Hestrup. It covers 01067 but not 20095, and the carrier test
        // relies on that difference.
        Zeile("HspPLZ", {{"Land", "D"}, {"PLZVon", "01000"}, {"PLZBis", "01999"}, {"ZielKurier", 55}});
    }
    void TearDown() override
    {
        // The carrier globals outlive the fixture object, so the test carriers are cleared before
        // another test can see them.
        InitKurierGlobals();
        DbTest::TearDown();
    }
    // Reads the model, so the result has the listed order whatever is selected. Column 0 is the
    // postcode and 1 the place. The listed rows need an item in column S, since item() gives null
    // for an unset cell.
    static QStringList Spalte(const TFPlzWahl &F, int S)
    {
        QStringList L;
        for (int i = 0; i < F.Modell->rowCount(); ++i)
            L << F.Modell->item(i, S)->text();
        return L;
    }
    // Joins the bounds of the last search, as in "5301..5401". toString() suits both the numbers
    // used for Germany and the texts used abroad.
    static QString Bereich(const TFPlzWahl &F)
    {
        return F.LetzteWerte["Von"].toString() + ".." + F.LetzteWerte["Bis"].toString();
    }
};

} // namespace

TEST_P(PlzWahl, ThePostcodeSearchWidensEachSecondUntilItFindsARow)
{
    TFPlzWahl F;
    F.Init(-1, Qt::blue, "D", "5301");
    F.show();
    EXPECT_EQ(F.LabelTitel->text(), QString::fromUtf8("PLZ-Wahl für \"D\""));
    EXPECT_TRUE(F.TimerPlz->isActive()) << "as if typed";
    QStringList Bereiche;
    // The limit of 40 ends the loop if the timer never stops. The width goes from 100 to 1100, so
    // by steps of 1000; 5301 + 15100 = 20401 is then the first upper bound above 20095, as 19401
    // still falls short.
    do {
        F.TimerPlzTimer();
        Bereiche << Bereich(F);
    } while (F.TimerPlz->isActive() && Bereiche.size() < 40);
    EXPECT_EQ(Bereiche.first(), "5301..5401");
    EXPECT_EQ(Bereiche[1], "5301..6401");
    EXPECT_EQ(Bereiche.last(), "5301..20401") << "Hamburg found";
    EXPECT_EQ(Spalte(F, 0), QStringList{"20095"});

    // nothing above: it stops at a width of 30100
    F.EdPlz->setText("50000");
    Bereiche.clear();
    do {
        F.TimerPlzTimer();
        Bereiche << Bereich(F);
    } while (F.TimerPlz->isActive() && Bereiche.size() < 40);
    EXPECT_EQ(Bereiche.last(), "50000..80100");

    // not a number: "0", from 0 (the width stays widened)
    TFPlzWahl G;
    // A fresh window, so its first range is 100 wide again.
    G.Init(-1, Qt::blue, "D", "abc");
    G.show();
    G.TimerPlzTimer();
    EXPECT_EQ(G.EdPlz->text(), "0");
    EXPECT_EQ(Bereich(G), "0..100");
}

TEST_P(PlzWahl, AbroadTheRangeIsTextAndThePlaceSearchEmptiesThePostcode)
{
    TFPlzWahl F;
    F.Init(-1, Qt::blue, "CH", "80");
    F.show();
    F.TimerPlzTimer();
    // The bounds compare as text: "8001" lies between "80" and "90", while "9000" sorts after "90"
    // because it is the longer string with the same start. So St. Gallen stays out.
    EXPECT_EQ(Bereich(F), "80..90");
    EXPECT_EQ(Spalte(F, 0), QStringList{"8001"});
    EXPECT_FALSE(F.TimerPlz->isActive()) << "no widening abroad";

    F.EdOrt->setFocus();
    // Sends key events as a user would; setText would not make QLineEdit emit textEdited.
    QTest::keyClicks(F.EdOrt, "h");
    EXPECT_EQ(F.EdPlz->text(), "");
    EXPECT_TRUE(F.TimerOrt->isActive());
    EXPECT_FALSE(F.TimerPlz->isActive());
    F.TimerOrtTimer();
    // Places match from their start and without regard to case: "h" finds Herisau, but not Zürich,
    // which only ends in it.
    EXPECT_EQ(Spalte(F, 1), QStringList{"Herisau"});
    F.EdOrt->setText("St'\"%;");
    F.TimerOrtTimer();
    EXPECT_EQ(F.Modell->rowCount(), 0);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << "a pasted quote is a value";
    // The list is empty, so OK has no row to take. It must show the message and leave the window
    // open, which is why result() is still 0.
    F.BtnOKClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              QString::fromUtf8("Wählen Sie eine gültige PLZ oder beenden Sie den Dialog mit Abbrechen"));
    EXPECT_EQ(F.result(), 0);
}

TEST_P(PlzWahl, TheCarrierLimitsTheListAndItsRoutingDecides)
{
    // NCL: post-office boxes left out
    TFPlzWahl N;
    N.Init(KurierNCL, Qt::blue, "D", "1000");
    N.show();
    EXPECT_EQ(N.LabelTitel->text(), QString::fromUtf8("PLZ-Wahl für \"D\" (NCL)"));
    // The seeds 1067, 1069 and 1099 all lie near 1000. 1069 drops out because its Kuriere value 1
    // lacks the 8, and 1099 has the 8 but is a "Postfach" place. The number 1067 is listed with
    // five digits.
    N.TimerPlzTimer();
    EXPECT_EQ(Spalte(N, 0), QStringList{"01067"});

    // Hestrup: only its postcodes; Hamburg has no routing
    TFPlzWahl F;
    F.Init(KurierHsp, Qt::blue, "D", "1000");
    F.show();
    F.EdPlz->setText("1000");
    // Set by hand so that one pass spans 1000 to 21000. With the normal first width 01067 would be
    // found at once and the search would never widen as far as Hamburg.
    F.Breite = 20000;
    F.TimerPlzTimer();
    EXPECT_EQ(Spalte(F, 0), (QStringList{"01067", "20095"}));
    F.Grid->selectRow(1);
    F.BtnOKClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              QString::fromUtf8("Der Kurier Hestrup\nhat keine Routing-Informationen für die Destination:\nD-20095 "
                                "Hamburg !\n\nBitte wählen Sie eine andere Postleitzahl !"));
    EXPECT_EQ(F.result(), 0);
    // the carrier taken off the postcode since it was listed
    Exec("UPDATE PLZStat SET Kuriere = 1 WHERE PLZ = 1067");
    // The list still holds the row as it was loaded. The refusal shows that OK looks the postcode
    // up in the table again instead of relying on the list.
    F.Grid->selectRow(0);
    F.BtnOKClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[1].text,
              QString::fromUtf8("Der Kurier Hestrup\nist in der PLZ-Tabelle für die Destination:\nD-01067 Dresden "
                                "!\nnicht hinterlegt worden !"));
    // 3 is 1 + 2, so Hestrup is back. Row 0 is still selected, and OK can be pressed again without
    // a new search.
    Exec("UPDATE PLZStat SET Kuriere = 3 WHERE PLZ = 1067");
    F.BtnOKClick();
    EXPECT_EQ(F.result(), int(mrOk)) << "routed to station 55";
    EXPECT_EQ(F.GewaehltPlz, "01067");
}

TEST_P(PlzWahl, TheOpenersGiveFiveDigitsForGermanyOrLeaveTheOutputs)
{
    // Plays the user inside the opener's call: one search, then OK. The script selects no row, yet
    // the first one found comes back.
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFPlzWahl *>(Dlg);
        F->show();
        F->TimerPlzTimer();
        F->BtnOKClick();
        return F->result();
    });
    // Drittes starts with "x" so that the check for "" proves the opener wrote to it.
    QString Plz, Ort, Drittes = "x";
    ASSERT_TRUE(SelectPlzOrtEx(Qt::blue, "d", "1067", Plz, Ort, Drittes));
    EXPECT_EQ(Plz, "01067");
    EXPECT_EQ(Ort, "Dresden");
    EXPECT_EQ(Drittes, "");

    DialogSeam::AnswerWith({mrCancel});
    // Marker values: if a cancelled choice touched either output, the joined text below would no
    // longer be "altalt".
    Plz = "alt", Ort = "alt";
    EXPECT_FALSE(SelectPlzOrt(Qt::blue, "D", "1067", Plz, Ort));
    EXPECT_EQ(Plz + Ort, "altalt");

    // a script that answers without the window
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &Rec) {
        // Postcode and place are parted by a semicolon. The postcode is given with four digits on
        // purpose, to show that the opener pads this reply to 01069 as well.
        Rec.reply = "1069;Dresden";
        return int(mrOk);
    });
    ASSERT_TRUE(SelectPlzOrtKurier(-1, Qt::blue, "D", "", Plz, Ort, Drittes));
    EXPECT_EQ(Plz, "01069");
}

TEST_P(PlzWahl, ThePlaceChoiceWantsAPlace)
{
    // The message box raised by BtnOKClick runs through this same script. The cast gives null for
    // it, and it is answered with OK before anything window-specific is touched.
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        auto *F = qobject_cast<TFOrtWahl *>(Dlg);
        if (!F)
            return int(mrOk);
        EXPECT_EQ(Rec.text, "Bad A\nBad B\nBad C");
        F->show();
        EXPECT_EQ(F->LBOrte->currentItem()->text(), "Bad B") << "preselected";
        // Clearing the selection leaves the current item where it was, so "Bad B" stays current.
        // OK must therefore go by the selection to refuse here.
        F->LBOrte->clearSelection();
        F->BtnOKClick();
        EXPECT_EQ(F->result(), 0);
        F->LBOrte->setCurrentRow(2);
        F->BtnOKClick();
        return F->result();
    });
    int Gewaehlt = -1;
    ASSERT_TRUE(ShowOrtWahl({"Bad A", "Bad B", "Bad C"}, 1, Qt::red, Gewaehlt));
    // The index counts from 0, so 2 is "Bad C".
    EXPECT_EQ(Gewaehlt, 2);
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    // The message stands at 0 although the window opened before it, because it was answered first,
    // while the window was still up.
    EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8("Bitte wählen Sie zuerst einen Ort aus !"));

    DialogSeam::AnswerWith({mrCancel});
    EXPECT_FALSE(ShowOrtWahl({"Bad A", "Bad B"}, 0, Qt::red, Gewaehlt));
    // Unlike the postcode openers, a cancelled place choice does write its output: the 2 from the
    // first call becomes -1.
    EXPECT_EQ(Gewaehlt, -1);
}

// Without this line the TEST_P bodies above would be compiled but not run.
INSTANTIATE_DB_TEST_SUITE(PlzWahl);
