// The recipient list of a customer: the search word bound as a pattern, the
// search pause, sorting by a column title, the remembered row and the error box.

#include "TestDb.h"
#include "orders/UEmpfListe.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <set>

namespace {

class EmpfListeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Empfaenger", "EmpFa"}))
            Exec(S);
        struct {
            int Id;
            const char *Name1, *Name2, *Ort, *Tel;
            int FaNr;
        } Zeilen[] = {
            {1, "Müller & Co", "", "Berlin", "030 1234", 10},
            {2, "Rabatt 10% GmbH", "", "Aachen", "", 10},
            {3, "Meyer_Schulze", "", "Zwickau", "", 10},
            {4, "Der \"Laden\"", "", "Koeln", "", 10},
            {5, "O'Brien", "", "Dublin", "", 10},
            {6, "Zehn Prozent", "x10y", "Erfurt", "", 10},
            {7, "Fremd%", "", "Aachen", "", 20},
        };
        for (const auto &Z : Zeilen) {
            Zeile("Empfaenger", {{"EmpfId", Z.Id}, {"Name1", QString::fromUtf8(Z.Name1)}, {"Name2", Z.Name2},
                                 {"Ort", Z.Ort}, {"Tel", Z.Tel}, {"Land", "D"}, {"PLZ", "10115"}});
            Zeile("EmpFa", {{"EmpId", Z.Id}, {"FaNr", Z.FaNr}});
        }
    }

    static std::set<int> Ids(const TFEmpfListe &F)
    {
        std::set<int> R;
        for (int i = 0; i < F.Modell->rowCount(); ++i)
            R.insert(F.Modell->item(i, 0)->data(Qt::UserRole).toInt());
        return R;
    }
    static QStringList Orte(const TFEmpfListe &F)
    {
        QStringList R;
        for (int i = 0; i < F.Modell->rowCount(); ++i)
            R << F.Modell->item(i, 6)->text();
        return R;
    }
};

TEST_P(EmpfListeTest, SearchWordsFindExactlyTheRecipientsHoldingThem)
{
    struct {
        const char *Wort;
        std::set<int> Erwartet;
    } Faelle[] = {
        {"", {1, 2, 3, 4, 5, 6}}, {"%", {2}},     {"_", {3}},    {"\"", {4}},       {"'", {5}},
        {"10%", {2}},             {"10115", {1, 2, 3, 4, 5, 6}}, {"Co", {1}},   {"1234", {1}},     {"Zwick", {3}},
        {"!", {}},                {"Fremd", {}},  {"x10y", {6}}, {"Müller", {1}},
    };
    TFEmpfListe F;
    F.FaNr = 10;
    for (const auto &Fall : Faelle) {
        F.EdSuche->blockSignals(true);
        F.EdSuche->setText(QString::fromUtf8(Fall.Wort));
        F.EdSuche->blockSignals(false);
        F.Abfrage();
        EXPECT_EQ(Ids(F), Fall.Erwartet) << Fall.Wort;
    }
}

TEST_P(EmpfListeTest, OneQuery600MsAfterTheFirstKey)
{
    TFEmpfListe F;
    F.FaNr = 10;
    F.show();
    F.Abfrage();
    const int Vorher = F.Abfragen;
    F.EdSuche->setFocus();
    QTest::keyClicks(F.EdSuche, "Mey");
    EXPECT_EQ(F.Abfragen, Vorher); // nothing before the pause is over
    EXPECT_TRUE(F.TimerSuche->isActive());
    EXPECT_EQ(F.TimerSuche->interval(), 600);
    QTRY_COMPARE_WITH_TIMEOUT(F.Abfragen, Vorher + 1, 3000);
    QTest::qWait(50);
    EXPECT_EQ(F.Abfragen, Vorher + 1);
    EXPECT_EQ(Ids(F), std::set<int>({3}));
    // the next key starts a new wait
    QTest::keyClicks(F.EdSuche, "e");
    EXPECT_EQ(F.Abfragen, Vorher + 1);
    QTRY_COMPARE_WITH_TIMEOUT(F.Abfragen, Vorher + 2, 3000);
    EXPECT_EQ(Ids(F), std::set<int>({3}));
    // leaving the field drops a pending search
    QTest::keyClicks(F.EdSuche, "x");
    F.Grid->setFocus();
    F.EdSuche->clearFocus();
    EXPECT_FALSE(F.TimerSuche->isActive());
}

TEST_P(EmpfListeTest, TitleClicksSortAndTheCurrentRecipientStays)
{
    TFEmpfListe F;
    F.FaNr = 10;
    F.show();
    F.Abfrage();
    EXPECT_EQ(Orte(F).first(), QString("Koeln")); // by Name 1: "Der ..." first
    F.Grid->horizontalHeader()->sectionClicked(6);  // "Ort": descending first
    EXPECT_EQ(F.SortFeld, QString("Ort"));
    EXPECT_EQ(F.SortSpalte, 6);
    EXPECT_EQ(Orte(F), QStringList({"Zwickau", "Koeln", "Erfurt", "Dublin", "Berlin", "Aachen"}));
    F.Grid->horizontalHeader()->sectionClicked(6);
    EXPECT_EQ(Orte(F), QStringList({"Aachen", "Berlin", "Dublin", "Erfurt", "Koeln", "Zwickau"}));

    // Zwickau is Meyer_Schulze (3); a search that keeps it keeps it current
    F.Grid->selectRow(5);
    ASSERT_EQ(F.AktuelleEmpfID(), 3);
    F.EdSuche->setText("e");
    F.TimerSucheTimer();
    EXPECT_EQ(F.AktuelleEmpfID(), 3);
    // without it the first row is current
    F.EdSuche->setText("Rabatt");
    F.TimerSucheTimer();
    EXPECT_EQ(F.AktuelleEmpfID(), 2);
    // the clear button queries at once
    const int Vorher = F.Abfragen;
    F.BtnSucheLeeren->click();
    EXPECT_EQ(F.Abfragen, Vorher + 1);
    EXPECT_TRUE(F.EdSuche->text().isEmpty());
    EXPECT_EQ(Ids(F).size(), 6u);
}

TEST_P(EmpfListeTest, OkTakesTheCurrentRowAndAnEmptyListGivesZero)
{
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = static_cast<TFEmpfListe *>(Dlg);
        F->Grid->selectRow(1);
        F->BtnOK->click();
        return F->result();
    });
    int EmpfID = -1;
    ASSERT_TRUE(SelectKundenEmpfaenger(10, EmpfID));
    EXPECT_EQ(EmpfID, 3); // by Name 1: "Der ...", then "Meyer_Schulze"
    EmpfID = -1;
    ASSERT_TRUE(SelectKundenEmpfaenger(30, EmpfID));
    EXPECT_EQ(EmpfID, 0);
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &) {
        static_cast<TFEmpfListe *>(Dlg)->BtnAbbruch->click();
        return Dlg->result();
    });
    EmpfID = 5;
    EXPECT_FALSE(SelectKundenEmpfaenger(10, EmpfID));
    EXPECT_EQ(EmpfID, 5);
}

TEST_P(EmpfListeTest, ADatabaseErrorShowsTheErrorBox)
{
    Exec("DROP TABLE EmpFa");
    DialogSeam::ClearShown();
    TFEmpfListe F;
    F.FaNr = 10;
    F.Abfrage();
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    const auto &Rec = DialogSeam::Shown().last();
    EXPECT_TRUE(Rec.text.startsWith(QString::fromUtf8("Fehler beim Leser der Empfänger:\n"))) << Rec.text.toStdString();
    EXPECT_EQ(Rec.buttons, QStringList({"Ab&bruch"}));
    EXPECT_EQ(F.Modell->rowCount(), 0);
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(EmpfListeTest);
