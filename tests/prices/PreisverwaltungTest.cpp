// The weight classes of the price tables in their window: the staircase of a
// group, a new class with the prices of the heaviest one, the check for a
// gap, percentages of the three costs, and the zones of a country.

#include "FensterFixture.h"

#include "platform/controls/NumField.h"
#include "prices/UPreisverwaltung.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

class PreisverwaltungTest : public PreisFensterTest {
protected:
    void SetUp() override
    {
        PreisFensterTest::SetUp();
        for (const QString &s : SchemaStatements({"Produkte", "PreisTab"}))
            Exec(s);
        InitKurierGlobals();
        KurierQov = 1;
        KurierListe = {{4, "ETL Express", "ETL", 0, 0, false}};
        KurierAnzahl = 1;
        Zeile("Produkte", {{"KurierId", 4}, {"ProduktId", 7}, {"Zonen", "12"}, {"ProduktName", "Über \"Nacht\""}});
        Zeile("Produkte", {{"KurierId", 4}, {"ProduktId", 8}, {"Zonen", "1234"}, {"ProduktName", "Insel-Express"}});
    }
    void TearDown() override
    {
        InitKurierGlobals();
        PreisFensterTest::TearDown();
    }
    void Klasse(double Von, double Bis, double PreisKg, const QString &Linie = "0")
    {
        Zeile("PreisTab", {{"KurierId", 4}, {"Land", "D"}, {"Produkt", 7}, {"Zone", "1"}, {"VonKg", Von},
                           {"BisKg", Bis}, {"PreisKg", PreisKg}, {"Linie", Linie}, {"Termin2", 10},
                           {"TerminPreis2", 3.5}});
    }
    static QStringList Eintraege(QComboBox *C)
    {
        QStringList L;
        for (int i = 0; i < C->count(); ++i)
            L << C->itemText(i);
        return L;
    }
};

TEST_P(PreisverwaltungTest, AnEmptyGroupOffersOnlyANewClassFromZero)
{
    TFPreisverwaltung W;
    EXPECT_EQ(Eintraege(W.CBProdukt), (QStringList{"Insel-Express", "Über \"Nacht\""}));
    W.CBProdukt->setCurrentIndex(1);
    EXPECT_EQ(Eintraege(W.CBZone), (QStringList{"Zentrum", "Fläche"})) << "the product's own zones";
    EXPECT_EQ(Eintraege(W.CBGewichte), QStringList{"Neuer Satz"});
    EXPECT_EQ(W.EdVon->AsFloat(), 0);
    EXPECT_EQ(W.EdBis->AsFloat(), 999);
    EXPECT_EQ(W.BtnSpeichern->text(), "&Anlegen");
    EXPECT_EQ(W.EdPreisKg->AsFloat(), 0);
}

TEST_P(PreisverwaltungTest, ANewClassCopiesTheHeaviestAndAGapIsReported)
{
    Klasse(0, 5, 1.0);
    Klasse(5, 10, 2.0, "7.5 %");
    TFPreisverwaltung W;
    W.CBProdukt->setCurrentIndex(1);
    EXPECT_EQ(Eintraege(W.CBGewichte), (QStringList{"0,00 - 5,00 kg", "5,00 - 10,00 kg", "Neuer Satz"}));
    // a stored percentage ticks its box
    W.CBGewichte->setCurrentIndex(1);
    EXPECT_TRUE(W.CBProzent[0]->isChecked());
    EXPECT_EQ(W.EdKosten[0]->text(), "7,5");
    EXPECT_FALSE(W.CBProzent[1]->isEnabled()) << "only one of the three costs is a percentage";
    // "Neuer Satz": 10 - 999 with the prices of 5 - 10
    W.CBGewichte->setCurrentIndex(2);
    EXPECT_EQ(W.EdVon->AsFloat(), 10);
    EXPECT_EQ(W.EdBis->AsFloat(), 999);
    EXPECT_EQ(W.EdPreisKg->AsFloat(), 2.0);
    EXPECT_FALSE(W.EdTerminPreis[1]->isHidden());
    Antworten({});
    ASSERT_TRUE(W.Speichere());
    EXPECT_TRUE(Gezeigt().isEmpty()) << "no gap";
    EXPECT_EQ(Scalar("SELECT Linie FROM PreisTab WHERE VonKg = 10").toString(), "7.5%");
    EXPECT_DOUBLE_EQ(Scalar("SELECT PreisKg FROM PreisTab WHERE VonKg = 10").toDouble(), 2.0);
    EXPECT_EQ(Scalar("SELECT Termin2 FROM PreisTab WHERE VonKg = 10").toInt(), 10);
    // a group with a gap already: the new class on top shows where it is
    Exec("UPDATE PreisTab SET VonKg = 12, BisKg = 20 WHERE VonKg = 10");
    W.LadeGewichtsklassen();
    W.CBGewichte->setCurrentIndex(W.CBGewichte->count() - 1);
    EXPECT_EQ(W.EdVon->AsFloat(), 20);
    Antworten({Mit(mrOk)});
    ASSERT_TRUE(W.Speichere());
    EXPECT_EQ(Gezeigt().value(0),
              "Die Gewichtsstaffelung ist nicht korrekt !\nEs gibt eine Abweichung bei dem Gewicht 10,00.");
    // a class of fractional bounds is found again by its own bounds
    Exec("UPDATE PreisTab SET BisKg = 2.345 WHERE VonKg = 0");
    W.LadeGewichtsklassen();
    EXPECT_EQ(W.CBGewichte->itemText(0), "0,00 - 2,35 kg");
    W.EdPreisKg->SetAsFloat(9);
    ASSERT_TRUE(W.Speichere());
    EXPECT_DOUBLE_EQ(Scalar("SELECT PreisKg FROM PreisTab WHERE VonKg = 0").toDouble(), 9.0);
    EXPECT_DOUBLE_EQ(Scalar("SELECT BisKg FROM PreisTab WHERE VonKg = 0").toDouble(), 2.345);
}

TEST_P(PreisverwaltungTest, ZonesOfACountryAndDeleting)
{
    Klasse(0, 5, 1.0);
    TFPreisverwaltung W;
    W.cbLand->addItem("A");
    W.cbLand->setCurrentText("A");
    EXPECT_EQ(Eintraege(W.CBZone), (QStringList{"Zentrum", "Prärie", "Fläche", "Insel"}));
    W.cbLand->setCurrentText("D");
    EXPECT_EQ(Eintraege(W.CBZone), (QStringList{"Zentrum", "Prärie", "Fläche"}));
    W.CBProdukt->setCurrentIndex(1);
    Antworten({Mit(mrYes)});
    W.BtnKill->click();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PreisTab").toInt(), 0);
    EXPECT_EQ(Eintraege(W.CBGewichte), QStringList{"Neuer Satz"});
}

TEST_P(PreisverwaltungTest, AfterAbbrechenLeavingTheClassChoiceShowsTheRowAgain)
{
    Klasse(0, 5, 1.0);
    TFPreisverwaltung W;
    W.CBProdukt->setCurrentIndex(1);
    ASSERT_FALSE(W.PanelDaten->isHidden());
    W.EdPreisKg->setText("4,00");
    emit W.EdPreisKg->textEdited("4,00");
    Antworten({Mit(mrNo)});
    W.BtnAbbrechen->click();
    EXPECT_TRUE(W.PanelDaten->isHidden());
    // a message box in front is no leaving
    QFocusEvent Weg(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(W.CBGewichte, &Weg);
    QCoreApplication::processEvents();
    EXPECT_TRUE(W.PanelDaten->isHidden());
    // tabbed on: the stored row again
    QFocusEvent Tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(W.CBGewichte, &Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(W.PanelDaten->isHidden());
    EXPECT_EQ(W.EdPreisKg->AsFloat(), 1.0);
    EXPECT_EQ(Gezeigt(), QStringList{"Möchten Sie Ihre Änderungen jetzt speichern ?"});
}

TEST_P(PreisverwaltungTest, TheOpenerAsksBeforeDroppingAnEdit)
{
    Klasse(0, 5, 1.0);
    Antworten({Fenster<TFPreisverwaltung>([](TFPreisverwaltung &W) {
                   W.CBProdukt->setCurrentIndex(1);
                   W.EdPreisKg->setText("4,00");
                   emit W.EdPreisKg->textEdited("4,00");
                   W.BtnEnde->click();
               }),
               Mit(mrNo)});
    ShowPreisverwaltung();
    EXPECT_EQ(Gezeigt(), (QStringList{"Möchten Sie Ihre Änderungen jetzt speichern ?", "TFPreisverwaltung"}));
    EXPECT_DOUBLE_EQ(Scalar("SELECT PreisKg FROM PreisTab").toDouble(), 1.0);
}

INSTANTIATE_DB_TEST_SUITE(PreisverwaltungTest);

} // namespace
