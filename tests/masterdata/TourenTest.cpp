// "Tourenverwaltung", "Touren-Auswahl" and "Touren zuweisen" on SQLite and
// MariaDB: the queue tour, saving and its refusals, deleting, the searches,
// and the assignment grid of a hub import on a Friday with its colours, the
// driver chosen at the arrow and the tour-driver table OK builds.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "data/masterdata/TourTabellen.h"
#include "masterdata/DatenModell.h"
#include "masterdata/UFahrerWahl.h"
#include "masterdata/UTourZuweisen.h"
#include "masterdata/UTouren.h"
#include "masterdata/UTourenWahl.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Tests the tour window, the tour picker and the assignment of drivers on a fixed set of drivers
// and a fixed date. The drivers 11 to 17 carry the names of the weekdays, so a name in a field
// tells which day column it was read from. The helpers write rows straight into Touren and
// Mitarbei and read them back by query, past the windows under test. Questions and messages are
// collected by DialogSeam, which also supplies the answers. The assignment tests put delivery
// records into a global table first, and OK turns the grid into the global table of tour drivers.
class TourenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Touren", "Mitarbei"}))
            Exec(S);
        ResetReplStation();
        // Driver 11 + i belongs to column Fahrer_(i + 1): Monday is 11 in Fahrer_1 and Sunday 17
        // in Fahrer_7.
        const char *Namen[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
        for (int i = 0; i < 7; ++i)
            Fahrer(11 + i, Namen[i]);
        Fahrer(5, "Erwin");
        Fahrer(9, "Erwin"); // the same name twice
        // MAStellung is 1 here and 2 for the drivers, so this employee must not appear in the
        // driver lists.
        Zeile("Mitarbei", {{"MaNr", 7}, {"MaName", "Chefin"}, {"MAStellung", 1}});
        Tour(1, "Warteschlange", {0, 0, 0, 0, 0, 0, 0});
        // a Friday by the program's clock
        SetzeUhr(QDateTime(QDate(2025, 3, 14), QTime(9, 0)));
    }
    void TearDown() override
    {
        // The clock, the delivery records and the tour drivers are global, so a date or row left
        // behind would change the results of the next test.
        SetzeUhr(QDateTime());
        ClearTourenFeld();
        ClearTourFahrer();
        DbTest::TearDown();
    }
    void Fahrer(int Nr, const char *Name) { Zeile("Mitarbei", {{"MaNr", Nr}, {"MaName", Name}, {"MAStellung", 2}}); }
    // Tage needs seven entries, Monday first, since at(i) is read for all seven days; 0 puts the
    // day into the queue.
    void Tour(int Nr, const QString &Name, QList<int> Tage, const QString &Bemerkung = {})
    {
        QVariantMap W{{"TourNr", Nr}, {"TourName", Name}, {"Bemerkung", Bemerkung}};
        for (int i = 0; i < 7; ++i)
            W.insert(QString("Fahrer_%1").arg(i + 1), Tage.at(i));
        Zeile("Touren", W);
    }
    // Reads the seven driver columns of a tour as one text, such as 5,0,0,0,15,0,0, so that one
    // comparison covers the whole week.
    QString Fahrerzeile(int TourNr)
    {
        QStringList F;
        for (int i = 1; i <= 7; ++i)
            F << Scalar(QString("SELECT Fahrer_%1 FROM Touren WHERE TourNr = :n").arg(i), {{"n", TourNr}}).toString();
        return F.join(",");
    }
    // Holds the texts of all dialogs since the last ClearShown, in the order in which they came
    // up.
    static QStringList Texte()
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            T << R.text;
        return T;
    }
};

TEST_P(TourenTest, TheQueueTourIsLockedAndSavingChecksTheNumber)
{
    TFTouren F;
    EXPECT_EQ(F.CBFahrer[0]->count(), 10) << "(Warteschlange) and the nine drivers";
    EXPECT_EQ(F.CBFahrer[0]->itemText(0), "(Warteschlange)");
    F.FormShow();
    EXPECT_EQ(F.EdTour->text(), "1") << "showing loads the first tour";
    // The queue is reached in two ways, by loading tour 1 and by typing 0 for a new tour. Both
    // must give the same locked fields, and the typed 0 stays as it is.
    for (int Weg : {0, 1}) {
        if (Weg == 1) {
            F.BtnNeuClick();
            F.EdTour->setText("0");
            F.EdTourExit();
            EXPECT_EQ(F.EdTour->text(), "0");
        }
        EXPECT_EQ(F.EdName->text(), "Warteschlange");
        // SetUp stored tour 1 without a remark, so this text comes from the window and not from
        // the row.
        EXPECT_EQ(F.EdBemerkung->text(), QString::fromUtf8("Reservierte Tour für Warteschlange"));
        EXPECT_FALSE(F.EdName->isEnabled());
        EXPECT_FALSE(F.CBFahrer[6]->isEnabled());
    }
    // the number must be a whole number of at least -1
    struct {
        const char *Nr;
        bool Gespeichert;
    } Faelle[] = {{"-2", false}, {"x", false}, {"-1", true}, {"12", true}};
    for (const auto &Fall : Faelle) {
        DialogSeam::ClearShown();
        // The window comes from the locked queue tour or from the previous case, so it is emptied
        // and unlocked before the fields are filled.
        F.Leeren();
        F.Sperren(false);
        F.EdTour->setText(Fall.Nr);
        F.EdName->setText("Nord");
        F.CBFahrer[0]->setCurrentText("Erwin");
        // Index 4 is Friday and the driver named Fr is 15, so 15 is expected in Fahrer_5; the days
        // left alone are stored as 0.
        F.CBFahrer[4]->setCurrentText("Fr");
        EXPECT_EQ(F.BtnSpeichernClick(), Fall.Gespeichert) << Fall.Nr;
        if (!Fall.Gespeichert) {
            EXPECT_EQ(Texte(), QStringList{QString("\"") + Fall.Nr + QString::fromUtf8("\" ist kein güliger Wert für eine Tour !")});
        }
        // A refused save must keep the change mark, or the input could be lost without a question;
        // a successful save clears it.
        EXPECT_EQ(F.Geaendert, !Fall.Gespeichert);
    }
    // a name that occurs twice: the number GetMaNr finds
    EXPECT_EQ(Fahrerzeile(12), QString("%1,0,0,0,15,0,0").arg(Dm->GetMaNr("Erwin")));
    EXPECT_EQ(Scalar("SELECT TourName FROM Touren WHERE TourNr = -1").toString(), "Nord");
    // an update keeps the row, then the window loads it back
    F.EdName->setText("Nord-Ost");
    // Entry 0 is the queue, so the update has to replace Erwin's number and not merely leave the
    // column alone.
    F.CBFahrer[0]->setCurrentIndex(0);
    ASSERT_TRUE(F.BtnSpeichernClick());
    F.LadeTour(12);
    EXPECT_EQ(F.EdName->text(), "Nord-Ost");
    EXPECT_EQ(F.CBFahrer[0]->currentText(), "(Warteschlange)");
    EXPECT_EQ(F.CBFahrer[4]->currentText(), "Fr");
    EXPECT_FALSE(F.Geaendert);
    // Tours 1, -1 and 12 make three rows; a fourth would mean that the second save inserted tour
    // 12 again.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Touren").toInt(), 3);
}

TEST_P(TourenTest, NavigationAsksToSaveAndDeletingAsksToo)
{
    Tour(5, "Fuenf", {11, 12, 13, 14, 15, 16, 17});
    Tour(8, "Acht", {0, 0, 0, 0, 0, 0, 0});
    TFTouren F;
    F.FormShow();
    // The tours are 1, 5 and 8, so the last is 8 and one step back is 5, over the gap in the
    // numbers.
    F.Navigiere(TFTouren::nLetzter);
    EXPECT_EQ(F.EdTour->text(), "8");
    F.Navigiere(TFTouren::nZurueck);
    EXPECT_EQ(F.EdName->text(), "Fuenf");
    EXPECT_EQ(F.CBFahrer[6]->currentText(), "So");
    // a change: Cancel stops the move, No goes on without saving
    F.EdName->setText("Geaendert");
    DialogSeam::AnswerWith({mrCancel});
    F.Navigiere(TFTouren::nVor);
    EXPECT_EQ(F.EdTour->text(), "5");
    DialogSeam::AnswerWith({mrNo});
    F.Navigiere(TFTouren::nVor);
    EXPECT_EQ(F.EdTour->text(), "8");
    // The move to tour 8 has succeeded, so the old name in the table shows that the answer No
    // really dropped the edit.
    EXPECT_EQ(Scalar("SELECT TourName FROM Touren WHERE TourNr = 5").toString(), "Fuenf");
    // discarding asks with its two blanks
    DialogSeam::ClearShown();
    F.EdName->setText("Neu");
    DialogSeam::AnswerWith({mrNo});
    F.BtnAbbrechenClick();
    EXPECT_EQ(Texte(), QStringList{QString::fromUtf8("Änderungen  verwerfen ?")});
    // No keeps the window with the unsaved name in it; only Yes empties the fields.
    EXPECT_EQ(F.EdName->text(), "Neu");
    DialogSeam::AnswerWith({mrYes});
    F.BtnAbbrechenClick();
    EXPECT_TRUE(F.EdTour->text().isEmpty());
    // deleting
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrOk});
    // A number that is no number is refused with a message alone, without the question whether to
    // delete.
    F.EdTour->setText("x");
    F.BtnLoeschenClick();
    EXPECT_EQ(Texte(), QStringList{QString::fromUtf8("Die Tour \"x\" kann nicht gelöscht werden !")});
    F.LadeTour(8);
    DialogSeam::AnswerWith({mrCancel});
    F.BtnLoeschenClick();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Touren WHERE TourNr = 8").toInt(), 1);
    // The cancelled attempt has already asked the same question. Without emptying the list Texte
    // would hold it twice and the comparison below would fail.
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrYes});
    F.BtnLoeschenClick();
    EXPECT_EQ(Texte(), QStringList{QString::fromUtf8("Möchten Sie diese Tour tatsächlich löschen ?")});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Touren WHERE TourNr = 8").toInt(), 0);
    EXPECT_TRUE(F.EdTour->text().isEmpty());
}

TEST_P(TourenTest, ThePickerFindsByNumberAndByTheBeginningOfTheName)
{
    Tour(2, "Nord", {0, 0, 0, 0, 0, 0, 0});
    Tour(3, QString::fromUtf8("Süd-Ost"), {0, 0, 0, 0, 0, 0, 0}, "Bemerkung 3");
    Tour(4, "O'Neill", {0, 0, 0, 0, 0, 0, 0});
    Tour(5, "100% Ring", {0, 0, 0, 0, 0, 0, 0});
    Tour(6, QString::fromUtf8("Südstadt"), {0, 0, 0, 0, 0, 0, 0});
    Tour(7, "1000 Ring", {0, 0, 0, 0, 0, 0, 0});
    TFTourenWahl F;
    const auto Touren = [&F] {
        QStringList T;
        for (int r = 0; r < F.Modell->rowCount(); ++r)
            T << F.Modell->Wert(r, "TourNr").toString();
        return T;
    };
    // The number search lists from the number upwards and is no search for leading digits: 4 gives
    // 4, 5, 6 and 7.
    F.EdNr->setText("4");
    F.FormShow();
    EXPECT_EQ(Touren(), (QStringList{"4", "5", "6", "7"}));
    // The name search compares the beginning and ignores case, also for the umlaut in süd. An
    // apostrophe and a percent sign count as plain characters: 100% finds only tour 5 and not 1000
    // Ring, and % alone finds nothing although one name contains it.
    struct {
        const char *Text;
        QStringList Touren;
    } Faelle[] = {{"süd", {"3", "6"}}, {"O'N", {"4"}}, {"100%", {"5"}}, {"%", {}}, {"1", {"5", "7"}}};
    for (const auto &Fall : Faelle) {
        F.EdName->setText(QString::fromUtf8(Fall.Text));
        F.NameSuche();
        EXPECT_EQ(Touren(), Fall.Touren) << Fall.Text;
    }
    // typing in one field empties the other and starts its own timer only
    F.EdNr->setText("9");
    // A real key press is sent because setting the text from code is not the same as typing:
    // QLineEdit does not report setText as an edit by the user.
    QTest::keyClick(F.EdName, Qt::Key_N);
    EXPECT_TRUE(F.EdNr->text().isEmpty());
    EXPECT_TRUE(F.NameTimer->isActive());
    EXPECT_FALSE(F.NrTimer->isActive());
    QTest::keyClick(F.EdNr, Qt::Key_3);
    EXPECT_TRUE(F.EdName->text().isEmpty());
    EXPECT_TRUE(F.NrTimer->isActive());
    EXPECT_FALSE(F.NameTimer->isActive());
    // The search is called directly, so the test need not wait for the timer. EdNr lost its 9
    // before and now holds 3, which gives the five tours 3 to 7.
    F.NrSuche();
    EXPECT_EQ(Touren().first(), "3");
    EXPECT_EQ(F.Modell->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Nr");
    // a click copies without searching; OK hands the row back
    F.Grid->setCurrentIndex(F.Modell->index(3, 0));
    F.GridClick();
    EXPECT_EQ(F.EdNr->text(), "6");
    EXPECT_EQ(F.EdName->text(), QString::fromUtf8("Südstadt"));
    // Row 3 is tour 6. A search from 6 would leave two rows, so five rows prove that the click
    // only copied the values.
    EXPECT_EQ(Touren().size(), 5);
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) -> int {
        auto *W = static_cast<TFTourenWahl *>(D);
        W->FormShow();
        // With the preset 2 the list begins at tour 2, so row 1 is tour 3. OK takes the current
        // row, not the text of the fields.
        W->Grid->setCurrentIndex(W->Modell->index(1, 0));
        W->BtnOKClick();
        return W->result();
    });
    int Nr = 2;
    QString Name;
    ASSERT_TRUE(SelectTour(Nr, Name, Qt::red));
    EXPECT_EQ(Nr, 3);
    EXPECT_EQ(Name, QString::fromUtf8("Süd-Ost"));
}

// Builds a delivery record with just the fields the assignment tests need. PaketNr is always 1, so
// callers keep their records apart by the order number.
TLieferRec1 Satz(const QString &Plz, const QString &AuftrNr, int Tour)
{
    TLieferRec1 R;
    R.FaPlz = Plz;
    R.AuftrNr = AuftrNr;
    R.PaketNr = 1;
    R.Tour = Tour;
    return R;
}

TEST_P(TourenTest, TheAssignmentShowsEachTourOnceWithTheDriversFromTodayOn)
{
    // Friday: the day columns read Fahrer_5, Fahrer_6, Fahrer_7, Fahrer_1 ...
    Tour(12, "Nord", {11, 12, 13, 14, 15, 16, 0});
    // Tour 3 has Monday's driver on each day. It is entered after tour 12, so its place in row 0
    // shows that the grid orders by number.
    Tour(3, QString::fromUtf8("Süd"), {11, 11, 11, 11, 11, 11, 11});
    for (const TLieferRec1 &R : {Satz("10115", "000700000001", 12), Satz("20095", "000700000002", 3),
                                 Satz("30159", "000700000003", 12), Satz("40210", "000700000004", 1),
                                 Satz("50667", "000700000005", 40), Satz("60311", "000700000006", 12)})
        ASSERT_TRUE(InsertTourenFeld(R));
    TFTourZuweisen F;
    // The width is fixed because the name column is checked by its size in pixels below, and the
    // window is really shown because the mouse clicks need cells with a position.
    F.resize(1200, 500);
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    ASSERT_EQ(F.Grid->rowCount(), 2) << "tour 40 is not in Touren, tour 1 is the queue";
    // Gives one grid row as texts: number, name, count of records, then seven days beginning
    // today. Tour 12 has three records, hence its 3. Its Sunday is stored as 0 and appears two
    // days after Friday as the queue.
    const auto Zeile_ = [&F](int r) {
        QStringList Z;
        for (int c = 0; c < F.Grid->columnCount(); ++c)
            Z << F.Grid->item(r, c)->text();
        return Z;
    };
    EXPECT_EQ(Zeile_(0), (QStringList{"3   ", QString::fromUtf8("Süd"), "1", "Mo", "Mo", "Mo", "Mo", "Mo", "Mo", "Mo"}));
    EXPECT_EQ(Zeile_(1), (QStringList{"12   ", "Nord", "3", "Fr", "Sa", "(Warteschlange)", "Mo", "Di", "Mi", "Do"}));
    EXPECT_EQ(F.Grid->horizontalHeaderItem(3)->text(), "Heute");
    EXPECT_EQ(F.Grid->horizontalHeaderItem(4)->text(), "15.03.2025");
    EXPECT_EQ(F.Grid->horizontalHeaderItem(9)->text(), "20.03.2025");
    EXPECT_TRUE(F.LabelKeine->isHidden());
    EXPECT_EQ(F.ZellFarbe(1, 0), QColor(192, 192, 192));
    EXPECT_EQ(F.ZellFarbe(1, 2), QColor(192, 192, 192));
    // Cell 3 holds a driver and cell 5 the queue, which is marked in yellow; the columns before
    // the days are grey.
    EXPECT_EQ(F.ZellFarbe(1, 3), QColor(0, 255, 0));
    EXPECT_EQ(F.ZellFarbe(1, 5), QColor(255, 255, 0));
    EXPECT_EQ(F.Grid->columnWidth(1), 264);

    // a press on Friday's arrow of tour 12 chooses Sunday's driver for it
    QString Kopf;
    DialogSeam::SetScript([&Kopf](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        auto *W = static_cast<TFFahrerWahl *>(D);
        Kopf = R.text;
        EXPECT_EQ(W->Eintrag(), "Fr") << "preset: the cell's name";
        // The list row is looked up by the exact name, so the choice does not depend on the order
        // of the drivers.
        W->ListBox->setCurrentRow(W->ListBox->row(W->ListBox->findItems("So", Qt::MatchExactly).value(0)));
        return mrOk;
    });
    ASSERT_GE(F.PfeilX[0], 0);
    // The height of the click comes from the cell and its x from PfeilX, entry 0 for the first day
    // column. Three pixels to the right lands inside the arrow; the second click below stays at
    // the left edge of the same cell.
    const QRect Zelle = F.Grid->visualItemRect(F.Grid->item(1, 3));
    QTest::mouseClick(F.Grid->viewport(), Qt::LeftButton, {}, QPoint(F.PfeilX[0] + 3, Zelle.center().y()));
    EXPECT_EQ(Kopf, "Fahrer für Tour 12   ");
    EXPECT_EQ(F.Grid->item(1, 3)->text(), "So");
    // a press beside the arrow chooses nothing
    DialogSeam::ClearShown();
    QTest::mouseClick(F.Grid->viewport(), Qt::LeftButton, {}, QPoint(Zelle.left() + 4, Zelle.center().y()));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    F.BtnOKClick();
    EXPECT_EQ(F.result(), int(mrOk));
    // The table has one entry per grid row, in the same order, so tour 12 is at index 1.
    ASSERT_EQ(TourFahrerTab.size(), 2);
    const TourFahrerRec &T = TourFahrerTab.at(1);
    EXPECT_EQ(T.Tour, 12);
    // The array begins with today and not with Monday: 17 is the new choice for Friday, 16
    // Saturday and -1 Sunday, where the stored 0 of the queue becomes -1. Monday to Thursday
    // follow with 11 to 14.
    EXPECT_EQ(QList<int>(std::begin(T.Fahrer), std::end(T.Fahrer)), (QList<int>{17, 16, -1, 11, 12, 13, 14}));
    EXPECT_EQ(GetTourFahrer(12, false, QDateTime(QDate(2025, 3, 14), QTime())), 17);
    EXPECT_EQ(GetTourFahrer(12, false, QDateTime(QDate(2025, 3, 16), QTime())), -1) << "Sunday: the queue";
    // Tour 40 never got into the table, and an unknown tour answers -1 just like a day in the
    // queue.
    EXPECT_EQ(GetTourFahrer(40, false, QDateTime(QDate(2025, 3, 14), QTime())), -1);
    F.hide();
}

TEST_P(TourenTest, WithoutToursOfTheRecordsTheGridGivesWayToTheNotice)
{
    // Tour 1 is the queue and 77 is not in Touren, so neither gives a row although there are
    // records.
    ASSERT_TRUE(InsertTourenFeld(Satz("10115", "000700000001", 1)));
    ASSERT_TRUE(InsertTourenFeld(Satz("10117", "000700000002", 77)));
    TFTourZuweisen F;
    F.FormShow();
    EXPECT_EQ(F.Grid->rowCount(), 0);
    EXPECT_TRUE(F.Grid->isHidden());
    EXPECT_FALSE(F.LabelKeine->isHidden());
    EXPECT_EQ(F.LabelKeine->text(), QString::fromUtf8("Keine Touren für diese Daten gefunden !"));
    // An entry is put in beforehand to show that OK builds the table anew; with an empty grid
    // nothing of the old content may remain.
    TourFahrerRec Alt;
    TourFahrerTab << Alt;
    F.BtnOKClick();
    EXPECT_TRUE(TourFahrerTab.isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(TourenTest);

} // namespace
