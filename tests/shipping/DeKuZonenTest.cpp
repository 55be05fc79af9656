// The DeKu zone transfer "Zonenabgleich " on SQLite and MariaDB: the zone
// letters, rows passed over, the run cancelled with "Ja" keeping the rows
// done, and a failed write that ends the run.

#include "PartnerFensterFixture.h"

#include "data/shipping/DeKuZonen.h"
#include "shipping/UDeKuZonen.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

class DeKuZonenTest : public PartnerTest {
protected:
    void Routing(const QString &Plz, const QString &Zone, const QString &Land = "D")
    {
        Zeile("DeKuRouting", {{"Land", Land}, {"PLZ", Plz}, {"Zone", Zone}});
    }
    void Plz(int Plz) { Zeile("PLZStat", {{"PLZ", Plz}, {"Land", "D"}, {"Ort", "Ort"}, {"Zone", 9}, {"QOVZone", 9}}); }
    QString Zonen(int Plz)
    {
        return Scalar("SELECT Zone FROM PLZStat WHERE PLZ = :P", {{"P", Plz}}).toString() + "/"
            + Scalar("SELECT QOVZone FROM PLZStat WHERE PLZ = :P", {{"P", Plz}}).toString();
    }
    // Lets the timer run until the window is idle again.
    static void WarteBisFertig(TFDeKuZonen &F)
    {
        QElapsedTimer Uhr;
        Uhr.start();
        while (F.Laeuft() && Uhr.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

} // namespace

TEST(DeKuZonenNummern, OnlyAAndCHaveZonesOfTheirOwn)
{
    const std::pair<const char *, int> Faelle[] = {{"A", 1}, {"C", 2}, {"B", 3}, {"", 3}, {"a", 1}, {"X", 3}};
    for (const auto &[Zone, Nummer] : Faelle)
        EXPECT_EQ(DeKuZonen::ZonenNummer(Zone), Nummer) << Zone;
}

TEST_P(DeKuZonenTest, TheZonesOfTheRoutingGoIntoThePostcodeTable)
{
    for (int P : {1067, 1099, 1109, 20095})
        Plz(P);
    Routing("01067", "A");
    Routing("01099", "B");
    Routing("01109", "C");
    Routing("", "A");           // no postcode: passed over, still a step
    Routing("99999", "A");      // not in PLZStat: updates nothing
    Routing("A-123", "A");      // no number: passed over
    Routing("20095", "A", "A"); // another country: not read
    TFDeKuZonen F;
    EXPECT_TRUE(F.BtnStart->isEnabled());
    EXPECT_FALSE(F.BtnAbbruch->isEnabled());
    F.BtnStart->click();
    EXPECT_TRUE(F.Laeuft());
    EXPECT_FALSE(F.BtnStart->isEnabled());
    EXPECT_FALSE(F.BtnEnde->isEnabled());
    EXPECT_TRUE(F.BtnAbbruch->isEnabled());
    EXPECT_EQ(F.ProgressBar1->maximum(), 6);
    WarteBisFertig(F);
    EXPECT_EQ(F.ProgressBar1->value(), 6);
    F.show();
    Foto(&F);
    EXPECT_EQ(Zonen(1067), "1/1");
    EXPECT_EQ(Zonen(1099), "3/3") << "B gives 3";
    EXPECT_EQ(Zonen(1109), "2/2");
    EXPECT_EQ(Zonen(20095), "9/9");
    EXPECT_TRUE(F.BtnStart->isEnabled());
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join("\n").toStdString();
}

TEST_P(DeKuZonenTest, SeveralRowsForOnePostcodeLetTheLastOneWin)
{
    Plz(1067);
    Routing("01067", "A");
    Routing("1067", "C"); // "01067" sorts first, then "1067"
    TFDeKuZonen F;
    F.BtnStartClick();
    WarteBisFertig(F);
    EXPECT_EQ(Zonen(1067), "2/2");
}

TEST_P(DeKuZonenTest, CancelledWithJaTheRowsDoneStay)
{
    for (int i = 0; i < 450; ++i) {
        Plz(10000 + i);
        Routing(QString::number(10000 + i), "A");
    }
    TFDeKuZonen F;
    F.BtnStartClick();
    F.Timer1->stop();
    F.Timer1Timer(); // the first tick: 200 rows in one transaction
    EXPECT_EQ(F.Position(), TFDeKuZonen::ZeilenJeTakt);
    F.Timer1->stop();
    DialogSeam::AnswerWith({mrNo});
    F.BtnAbbruchClick();
    EXPECT_TRUE(F.Laeuft()) << "No goes on";
    DialogSeam::AnswerWith({mrYes});
    F.BtnAbbruchClick();
    EXPECT_EQ(Meldungen(), QStringList({"Wollen Sie die Verarbeitung wirklich abbrechen?",
                                        "Wollen Sie die Verarbeitung wirklich abbrechen?"}));
    F.Timer1Timer(); // the next tick ends the run
    EXPECT_FALSE(F.Laeuft());
    EXPECT_TRUE(F.BtnStart->isEnabled());
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM PLZStat WHERE Zone = 1"), TFDeKuZonen::ZeilenJeTakt);
}

TEST_P(DeKuZonenTest, AFailedWriteEndsTheRun)
{
    Plz(1067);
    Routing("01067", "A");
    Exec("DROP TABLE PLZStat");
    TFDeKuZonen F;
    F.BtnStartClick();
    WarteBisFertig(F);
    EXPECT_FALSE(F.Laeuft());
    const QStringList M = Meldungen();
    ASSERT_EQ(M.size(), 2);
    EXPECT_TRUE(M.at(0).startsWith("Schreibe in PLZStat (D)\n"));
    EXPECT_EQ(M.at(1), "Die Aktualisierung wird abgebrochen!\nUPDATE PLZStat  SET Zone = 1 , QOVZone = 1 WHERE   PLZ = 01067");
}

TEST_P(DeKuZonenTest, AFailedWriteKeepsTheRowsBeforeItInItsTick)
{
    for (int P : {1067, 1099, 1109})
        Plz(P);
    Routing("01067", "A");
    Routing("01099", "A");
    Routing("01109", "A");
    Exec(Backend() == TDbBackend::SQLite
             ? "CREATE TRIGGER Gesperrt BEFORE UPDATE ON PLZStat WHEN NEW.PLZ = 1099 BEGIN SELECT RAISE(ABORT, "
               "'gesperrt'); END"
             : "CREATE TRIGGER Gesperrt BEFORE UPDATE ON PLZStat FOR EACH ROW IF NEW.PLZ = 1099 THEN SIGNAL "
               "SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF");
    TFDeKuZonen F;
    F.BtnStartClick();
    WarteBisFertig(F);
    EXPECT_FALSE(F.Laeuft());
    EXPECT_EQ(Zonen(1067), "1/1") << "written before the failing row";
    EXPECT_EQ(Zonen(1099), "9/9");
    EXPECT_EQ(Zonen(1109), "9/9") << "the run ends at the failing row";
    EXPECT_EQ(F.Position(), 1);
    EXPECT_EQ(F.ProgressBar1->value(), 1);
    ASSERT_EQ(Meldungen().size(), 2);
    EXPECT_EQ(Meldungen().at(1),
              "Die Aktualisierung wird abgebrochen!\nUPDATE PLZStat  SET Zone = 1 , QOVZone = 1 WHERE   PLZ = 01099");
}

TEST_P(DeKuZonenTest, ClosingDuringARunAsksFirst)
{
    Plz(1067);
    Routing("01067", "A");
    TFDeKuZonen F;
    F.BtnStartClick();
    F.Timer1->stop();
    DialogSeam::AnswerWith({mrNo});
    F.reject();
    EXPECT_TRUE(F.Laeuft());
    DialogSeam::AnswerWith({mrYes});
    F.reject();
    EXPECT_FALSE(F.Laeuft());
    EXPECT_EQ(F.result(), int(QDialog::Rejected));
}

INSTANTIATE_DB_TEST_SUITE(DeKuZonenTest);
