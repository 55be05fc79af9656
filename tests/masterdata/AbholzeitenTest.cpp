// "Kundenverwaltung - Abholzeiten": a customer's regular pick-up days and
// times: created on opening, kept on OK, gone on "Abbrechen" or without a
// day; a time off the list stays; an address number 4 is refused.

#include "KundenFixture.h"

#include "masterdata/UAbholz.h"
#include "masterdata/UKundenWahl.h"
#include "records/AbholRec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class Abholzeiten : public KundenTest {
protected:
    void SetUp() override
    {
        KundenTest::SetUp();
        Kunde(100, "Meier");
        AktKundenNr = 100;
    }
    // Shows the window; Aktion works in it and ends it with a button.
    QStringList Zeige(const std::function<void(TFAbholz &)> &Aktion)
    {
        QStringList Meldungen;
        DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
            if (auto *F = qobject_cast<TFAbholz *>(D)) {
                Aktion(*F);
                return F->result();
            }
            Meldungen << R.text;
            return int(mrOk);
        });
        TFAbholz F;
        F.ShowModal();
        DialogSeam::SetScript(nullptr);
        return Meldungen;
    }
    TAbholZeiten Gespeichert()
    {
        TAbholZeiten Z;
        bool Neu = false;
        EXPECT_TRUE(Dm->LeseAbholZeiten(100, Z, Neu));
        EXPECT_FALSE(Neu) << "the row is there";
        return Z;
    }
    int Geloescht() { return Anzahl("Deleted", "TabName = 'AbholZ' AND SQLText = 'WHERE FaNr = 100'"); }
};

TEST_P(Abholzeiten, CancellingTheFirstOpeningLeavesNoRowButItsRecord)
{
    Zeige([](TFAbholz &F) {
        EXPECT_TRUE(F.NeuAngelegt);
        EXPECT_FALSE(F.ComboVon[0]->isEnabled()) << "a day without pick-up has its lists off";
        EXPECT_EQ(F.ComboVon[0]->currentText(), QString("06:00:00"));
        EXPECT_EQ(F.EditAdresse[0]->text(), QString("1"));
        F.BtnAbbrechenClick();
    });
    EXPECT_EQ(Anzahl("AbholZ"), 0);
    EXPECT_EQ(Geloescht(), 1);
}

TEST_P(Abholzeiten, TuesdayIsKeptWithItsTimesAndSundayStaysUnset)
{
    Zeige([](TFAbholz &F) {
        F.CheckTag[1]->click();
        EXPECT_TRUE(F.ComboVon[1]->isEnabled());
        F.ComboVon[1]->setCurrentText("08:15:00");
        F.ComboBis[1]->setCurrentText("12:00:00");
        F.EditAdresse[1]->setText("2");
        F.BtnOKClick();
    });
    const TAbholZeiten Z = Gespeichert();
    EXPECT_TRUE(Z.Tag[1].Abholung);
    EXPECT_EQ(Z.Tag[1].Von, QTime(8, 15));
    EXPECT_EQ(Z.Tag[1].Bis, QTime(12, 0));
    EXPECT_EQ(Z.Tag[1].Adresse, 2);
    EXPECT_FALSE(Z.Tag[0].Abholung);
    for (int t : {TAbholZeiten::Sonntag, TAbholZeiten::Feiertag}) {
        EXPECT_FALSE(Z.Tag[t].Abholung);
        EXPECT_EQ(Z.Tag[t].Von, QTime(6, 0));
        EXPECT_EQ(Z.Tag[t].Adresse, 1);
    }
    EXPECT_EQ(Geloescht(), 0);
}

TEST_P(Abholzeiten, ATimeOffTheListShowsAndStaysAsStored)
{
    Zeile("AbholZ", {{"FaNr", 100}, {"MoTag", 1}, {"MoVon", QDateTime(QDate(1899, 12, 30), QTime(7, 10))},
                     {"MoBis", QDateTime(QDate(1899, 12, 30), QTime(16, 0))}, {"MoA", 1}, {"SoTag", 1}});
    Zeige([](TFAbholz &F) {
        EXPECT_FALSE(F.NeuAngelegt);
        EXPECT_EQ(F.ComboVon[0]->currentText(), QString("07:10:00"));
        EXPECT_EQ(F.ComboVon[0]->itemText(F.ComboVon[0]->currentIndex() - 1), QString("07:00:00"));
        EXPECT_EQ(F.ComboBis[0]->currentText(), QString("16:00:00"));
        // a day without times shows the first entry
        EXPECT_EQ(F.ComboVon[2]->currentText(), QString("06:00:00"));
        // a look at the window when TRAMBEL_BILDSCHIRMFOTOS names a folder (under Xvfb)
        if (const QString Ordner = qEnvironmentVariable("TRAMBEL_BILDSCHIRMFOTOS"); !Ordner.isEmpty()) {
            F.show();
            QApplication::processEvents();
            F.grab().save(Ordner + "/Abholzeiten.png");
        }
        F.BtnOKClick();
    });
    const TAbholZeiten Z = Gespeichert();
    EXPECT_EQ(Z.Tag[0].Von, QTime(7, 10));
    EXPECT_FALSE(Z.Tag[TAbholZeiten::Sonntag].Abholung) << "Sunday is never kept";
    // the next showing offers the list without it again
    Exec("UPDATE AbholZ SET MoVon = :Von", {{"Von", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}});
    Zeige([](TFAbholz &F) {
        EXPECT_EQ(F.ComboVon[0]->count(), 65);
        F.BtnAbbrechenClick();
    });
    EXPECT_EQ(Anzahl("AbholZ"), 1) << "cancelling keeps a row it did not create";
}

TEST_P(Abholzeiten, WithoutAnyDayTheRowGoes)
{
    Zeile("AbholZ", {{"FaNr", 100}, {"FrTag", 1}, {"FrA", 1}});
    Zeige([](TFAbholz &F) {
        F.CheckTag[4]->click();
        F.BtnOKClick();
    });
    EXPECT_EQ(Anzahl("AbholZ"), 0);
    EXPECT_EQ(Geloescht(), 1);
}

TEST_P(Abholzeiten, AnAddressNumberOutsideOneToThreeIsRefused)
{
    const QStringList Meldungen = Zeige([](TFAbholz &F) {
        F.CheckTag[0]->click();
        F.EditAdresse[0]->setText("4");
        EXPECT_FALSE(F.EditAdresseExit(0));
        F.BtnOKClick();
        EXPECT_NE(F.result(), int(mrOk)) << "OK stays open";
        F.EditAdresse[0]->setText("3");
        F.BtnOKClick();
    });
    EXPECT_EQ(Meldungen, QStringList(2, "Sie müssen eine Adress-Nr. von 1 bis 3 eingeben!"));
    EXPECT_EQ(Gespeichert().Tag[0].Adresse, 3);
}

INSTANTIATE_DB_TEST_SUITE(Abholzeiten);

} // namespace
