// The driver picker: counts and colours per driver for deliveries and for
// today's pick-ups, the name search and the answers to the caller.

#include "BoardFixture.h"
#include "shipping/UMaLiefFahrerWahl.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include "base/Msgdlg.h"

namespace {

class FahrerWahlTest : public BoardTest {
protected:
    // The pointer leads into F.Zeilen and holds only as long as that list is not changed. An
    // unknown name gives nullptr, so check it before use.
    static const TFMaLiefFahrerWahl::TZeile *Von(const TFMaLiefFahrerWahl &F, const QString &Name)
    {
        for (const auto &Z : F.Zeilen)
            if (Z.MaName == Name)
                return &Z;
        return nullptr;
    }
};

TEST_P(FahrerWahlTest, DeliveryCountsAndColours)
{
    Fahrer(1, "Anton");   // nothing
    Fahrer(2, "Berta");   // all done
    Fahrer(3, "Carl");    // one open, two done
    Fahrer(4, "Dora", 1); // no driver, though rows carry her number
    // Both parcels belong to one consignment, which is why Berta has two parcels but only one
    // order in the table below.
    Lieferung(1, "000700000001", 1, {{"FahrerNr", 2}, {"Erledigt", 1}});
    Lieferung(2, "000700000001", 2, {{"FahrerNr", 2}, {"Erledigt", 1}});
    // Carl has two delivered parcels of one consignment and an open parcel of another: OffPak 1,
    // OKPak 2, AnzPak 3, AnzAuf 2 and OffAuf 1. One open parcel is enough for the state Offen.
    Lieferung(3, "000700000002", 1, {{"FahrerNr", 3}, {"Erledigt", 1}});
    Lieferung(4, "000700000002", 2, {{"FahrerNr", 3}, {"Erledigt", 1}});
    Lieferung(5, "000700000003", 1, {{"FahrerNr", 3}});
    Lieferung(6, "000700000004", 1, {{"FahrerNr", 4}});
    TFMaLiefFahrerWahl F;
    F.FormShow();
    // Four people are entered but three are listed: Dora is left out although a delivery row
    // carries her number.
    ASSERT_EQ(F.Zeilen.size(), 3);
    // Expected values for each driver, in the order of the list. A count of zero is shown as "--"
    // in the grid, while the record itself keeps the 0.
    struct {
        const char *Name;
        int OffPak, OKPak, AnzPak, AnzAuf, OffAuf;
        const char *ImWagen, *Erledigt;
        TFahrerZustand Zustand;
        QColor Hinter, HinterGewaehlt, SchriftGewaehlt;
    } Faelle[] = {
        {"Anton", 0, 0, 0, 0, 0, "--", "--", TFahrerZustand::Frei, Qt::white, QColor(0, 0, 128), QColor(255, 255, 0)},
        {"Berta", 0, 2, 2, 1, 0, "--", "2", TFahrerZustand::Erledigt, QColor(0, 255, 0), QColor(0, 128, 0), Qt::white},
        {"Carl", 1, 2, 3, 2, 1, "1", "2", TFahrerZustand::Offen, QColor(255, 0, 0), QColor(255, 0, 0), Qt::white},
    };
    for (int i = 0; i < 3; ++i) {
        const auto &Fall = Faelle[i];
        const auto *Z = Von(F, Fall.Name);
        ASSERT_TRUE(Z) << Fall.Name;
        // The index has to match as well as the name, which checks the sorting; Von alone would
        // find the driver at any position.
        EXPECT_EQ(F.Zeilen[i].MaName, QString(Fall.Name)); // by name
        EXPECT_EQ(Z->OffPak, Fall.OffPak) << Fall.Name;
        EXPECT_EQ(Z->OKPak, Fall.OKPak) << Fall.Name;
        EXPECT_EQ(Z->AnzPak, Fall.AnzPak) << Fall.Name;
        EXPECT_EQ(Z->AnzAuf, Fall.AnzAuf) << Fall.Name;
        EXPECT_EQ(Z->OffAuf, Fall.OffAuf) << Fall.Name;
        EXPECT_EQ(F.Modell->item(i, TFMaLiefFahrerWahl::spOffPak)->text(), QString(Fall.ImWagen));
        EXPECT_EQ(F.Modell->item(i, TFMaLiefFahrerWahl::spOKPak)->text(), QString(Fall.Erledigt));
        const TFahrerZustand S = TFMaLiefFahrerWahl::Zustand(*Z);
        EXPECT_EQ(S, Fall.Zustand) << Fall.Name;
        // The colour depends on the state and on whether the row is chosen. Green turns darker
        // when chosen and white turns dark blue with yellow writing, but the red of open
        // deliveries stays the same.
        EXPECT_EQ(TFMaLiefFahrerWahl::Hintergrund(S, false), Fall.Hinter) << Fall.Name;
        EXPECT_EQ(TFMaLiefFahrerWahl::Schrift(S, false), QColor(Qt::black)) << Fall.Name;
        EXPECT_EQ(TFMaLiefFahrerWahl::Hintergrund(S, true), Fall.HinterGewaehlt) << Fall.Name;
        EXPECT_EQ(TFMaLiefFahrerWahl::Schrift(S, true), Fall.SchriftGewaehlt) << Fall.Name;
    }
    // the first row is chosen on opening
    EXPECT_EQ(F.FahrerNr, 1);
    EXPECT_EQ(F.FahrerName, QString("Anton"));
}

TEST_P(FahrerWahlTest, PickupsCountOnlyToday)
{
    Fahrer(1, "Anton");
    Fahrer(2, "Berta");
    // Adds one pick-up for a driver; the tests vary only number, driver, time and whether it is
    // done.
    auto Fahrt = [this](int Nr, int FahrerNr, const QDateTime &Dat, bool Erledigt) {
        Zeile("Abholen", {{"Nr", Nr}, {"FahrerNr", FahrerNr}, {"Dat", Dat}, {"Erledigt", Erledigt ? 1 : 0},
                          {"FaName", "Kunde"}});
    };
    Fahrt(1, 1, Tag(2025, 3, 4), false);                          // yesterday
    Fahrt(2, 1, Tag(2025, 3, 6), true);                           // tomorrow
    Fahrt(3, 2, Tag(2025, 3, 5), true);                           // today, done
    // A time late in the evening shows that the whole day counts, not just rows stamped with
    // midnight.
    Fahrt(4, 2, QDateTime(QDate(2025, 3, 5), QTime(23, 0)), true); // today, late
    TFMaLiefFahrerWahl F;
    // This has to be set before FormShow, which reads the counts.
    F.Auslieferung = false;
    F.FormShow();
    ASSERT_NE(Von(F, "Anton"), nullptr);
    EXPECT_EQ(Von(F, "Anton")->OffPak, 0);
    EXPECT_EQ(Von(F, "Anton")->OKPak, 0);
    // Anton's open trip of yesterday and his finished one of tomorrow both drop out, so he counts
    // as free rather than open or done.
    EXPECT_EQ(TFMaLiefFahrerWahl::Zustand(*Von(F, "Anton")), TFahrerZustand::Frei);
    EXPECT_EQ(Von(F, "Berta")->OKPak, 2);
    EXPECT_EQ(TFMaLiefFahrerWahl::Zustand(*Von(F, "Berta")), TFahrerZustand::Erledigt);
}

TEST_P(FahrerWahlTest, SearchAndAnswers)
{
    Fahrer(1, "Anton");
    Fahrer(2, "Berta");
    Fahrer(5, "Carl");
    TFMaLiefFahrerWahl F;
    // The window is really shown because the field can take the focus further down only when it is
    // visible.
    F.show();
    F.FormShow();
    // Rows count from 0 and are sorted by name, so row 1 is Berta with number 2.
    F.Grid->selectRow(1);
    EXPECT_EQ(F.FahrerNr, 2);
    struct {
        const char *Text;
        int FahrerNr;
    } Faelle[] = {{"c", 5}, {"a", 1}, {"Bert", 2}, {"Zorro", 2}};
    for (const auto &Fall : Faelle) {
        // Every case starts from Berta again. That way "Zorro", which matches nobody, can be seen
        // to leave the choice where it was, and "c" finds Carl whatever the case of the letter.
        F.Grid->selectRow(1);
        F.EdName->setText(Fall.Text);
        // The timer's handler is called directly, so these cases need no waiting.
        F.TimerSucheTimer();
        EXPECT_EQ(F.FahrerNr, Fall.FahrerNr) << Fall.Text;
    }
    // the timer runs while the field has the focus and starts on each change
    F.EdName->setFocus();
    F.EdName->setText("Ca");
    EXPECT_TRUE(F.TimerSuche->isActive());
    // Here the timer itself has to fire. The macro keeps the event loop running for up to 3
    // seconds, and afterwards the timer must have stopped by itself.
    QTRY_COMPARE_WITH_TIMEOUT(F.FahrerNr, 5, 3000);
    EXPECT_FALSE(F.TimerSuche->isActive());
    // Clearing the search puts the choice back on the first driver, Anton.
    F.BtnLeerenClick();
    EXPECT_EQ(F.FahrerNr, 1);

    // OK gives the driver; cancel leaves the caller's values
    int Nr = 77;
    QString Name = "vorher";
    // The script stands in for the user: it chooses a row in the open dialog, and its return value
    // becomes the answer, 1 for OK and 2 for cancel.
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &Rec) {
        auto *W = qobject_cast<TFMaLiefFahrerWahl *>(D);
        EXPECT_EQ(Rec.caption, QString("Fahrer wählen für Auslieferung"));
        W->Grid->selectRow(2);
        return 1;
    });
    EXPECT_TRUE(SelectLieferFahrer(Nr, Name));
    EXPECT_EQ(Nr, 5);
    EXPECT_EQ(Name, QString("Carl"));
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &Rec) {
        EXPECT_EQ(Rec.caption, QString("Fahrer wählen für Abholung"));
        // Berta is chosen before the cancel, so a choice that got through by mistake would show as
        // 2 instead of Carl's 5 from the call before.
        qobject_cast<TFMaLiefFahrerWahl *>(D)->Grid->selectRow(1);
        return 2;
    });
    EXPECT_FALSE(SelectAbholFahrer(Nr, Name));
    EXPECT_EQ(Nr, 5);
    EXPECT_EQ(Name, QString("Carl"));
}

TEST_P(FahrerWahlTest, ReadErrorLeavesAnEmptyList)
{
    // Without its table the query fails. FormShow must report that in a message and not let the
    // exception out.
    Exec("DROP TABLE Liefern");
    TFMaLiefFahrerWahl F;
    F.FormShow();
    EXPECT_TRUE(F.Zeilen.isEmpty());
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    // Only the start of the text is compared, since the rest comes from the database and differs
    // between backends.
    EXPECT_TRUE(DialogSeam::Shown().last().text.startsWith("Fehler beim Lesen der Fahrer:\n"));
    EXPECT_EQ(DialogSeam::Shown().last().dlgType, int(mtError));
    // Number 0 and an empty name mean that no driver is chosen.
    EXPECT_EQ(F.FahrerNr, 0);
    EXPECT_TRUE(F.FahrerName.isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(FahrerWahlTest);

} // namespace
