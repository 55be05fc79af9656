// The products of the carriers in their window: zone groups and free zones,
// new products of partner carriers, the checks before storing, names with
// quotes stored exactly, and the lock of the row shown.

#include "FensterFixture.h"

#include "data/SqlRun.h"
#include "prices/UProduktVerwaltung.h"
#include "records/Kuriere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ProduktVerwaltungTest : public PreisFensterTest {
protected:
    void SetUp() override
    {
        PreisFensterTest::SetUp();
        for (const QString &s : SchemaStatements({"Produkte"}))
            Exec(s);
        InitKurierGlobals();
        KurierQov = 1;
        KurierListe = {{1, "Wendrel Nachtexpress", "WXN", 100, 0, false}, {4, "ETL Express", "ETL", 0, 0, false}};
        KurierAnzahl = 2;
        Produkt(1, 0, "12", "Standard");
        Produkt(1, 0, "34", "Standard");
        Produkt(1, 1, "12349", "Express");
    }
    void TearDown() override
    {
        InitKurierGlobals();
        PreisFensterTest::TearDown();
    }
    void Produkt(int Kurier, int Nr, const QString &Zonen, const QString &Name, int Locks = 0)
    {
        Zeile("Produkte", {{"KurierId", Kurier}, {"ProduktId", Nr}, {"Zonen", Zonen}, {"ProduktName", Name},
                           {"SonderTage", 15}, {"SonderLstg", 2147483647}, {"MaxTermin", 18}, {"Locks", Locks}});
    }
    int Locks(const QString &Zonen)
    {
        return Scalar("SELECT Locks FROM Produkte WHERE KurierId = 1 AND ProduktId = 0 AND Zonen = :Z", {{"Z", Zonen}})
            .toInt();
    }
    static QStringList Eintraege(QComboBox *C)
    {
        QStringList L;
        for (int i = 0; i < C->count(); ++i)
            L << C->itemText(i);
        return L;
    }
};

TEST_P(ProduktVerwaltungTest, ZoneGroupsFreeZonesAndTheLock)
{
    TFProduktVerwaltung W;
    EXPECT_EQ(Eintraege(W.CBProdukt), (QStringList{"0 Standard", "1 Express"})) << "no new product for the own network";
    EXPECT_EQ(Eintraege(W.CBZone), (QStringList{"12", "34", "- Neu -"}));
    EXPECT_TRUE(W.CBZentrum->isChecked());
    EXPECT_FALSE(W.CBPraerie->isEnabled());
    EXPECT_FALSE(W.CBInsel->isEnabled());
    EXPECT_TRUE(W.CBSonstige->isEnabled());
    EXPECT_EQ(W.CBBis->currentText(), "18") << "a stored hour its list lacks is shown";
    EXPECT_EQ(W.EdSonder->text(), "- alle -");
    EXPECT_EQ(Locks("12"), 1);
    // a second window sees the row locked
    {
        TFProduktVerwaltung Zweites;
        EXPECT_FALSE(Zweites.laGesperrt->isHidden());
        EXPECT_EQ(Zweites.laGesperrt->text(), "Satz ist gesperrt !");
        EXPECT_FALSE(Zweites.PanelDaten->isEnabled());
    }
    EXPECT_EQ(Locks("12"), 1) << "the other window does not release a lock it does not hold";
    // moving to another group releases the lock; "- Neu -" ticks only the free zone
    W.CBZone->setCurrentIndex(2);
    EXPECT_EQ(Locks("12"), 0);
    EXPECT_EQ(W.GetickteZonen(), "9");
    // a product using all five zones offers no new group
    W.CBProdukt->setCurrentIndex(1);
    EXPECT_EQ(Eintraege(W.CBZone), QStringList{"12349"});
    // storing the row of "12" again keeps its hour 18
    W.CBProdukt->setCurrentIndex(0);
    W.CBAbholung->click();
    ASSERT_TRUE(W.Speichere());
    EXPECT_EQ(Scalar("SELECT MaxTermin FROM Produkte WHERE ProduktId = 0 AND Zonen = '12'").toInt(), 18);
    EXPECT_EQ(Scalar("SELECT Optionen FROM Produkte WHERE ProduktId = 0 AND Zonen = '12'").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT SonderLstg FROM Produkte WHERE ProduktId = 0 AND Zonen = '12'").toInt(), 2147483647);
}

TEST_P(ProduktVerwaltungTest, ChecksBeforeStoring)
{
    struct Fall {
        const char *Name;
        bool Tage;
        const char *Von, *Bis, *Fenster, *Vorgabe;
        const char *Meldung; // empty: stored
    } Faelle[] = {
        {"all days off, tested before the hours", false, "10", "9", "0", "0",
         "An irgendeinem Wochentag muss die Lieferung möglich sein !"},
        {"earliest 10, latest 9", true, "10", "9", "0", "0", "Ungültige Angaben für Zustellung von-bis !"},
        {"earliest 10, latest 12, window 3", true, "10", "12", "3", "0", "Das Zeitfenster ist zu groß !"},
        {"latest 12, corrected 10", true, "0", "12", "0", "10",
         "Der Vorgabe-Termin kann nicht vor dem max. Liefertermin liegen !"},
        {"latest 0, corrected 10", true, "0", "0", "0", "10", ""},
    };
    for (const Fall &F : Faelle) {
        TFProduktVerwaltung W;
        for (QCheckBox *C : {W.CBWerktag, W.CBSamstag, W.CBSonntag, W.CBFeiertag})
            C->setChecked(F.Tage);
        W.CBVon->setCurrentText(F.Von);
        W.CBBis->setCurrentText(F.Bis);
        W.CBFenster->setCurrentText(F.Fenster);
        W.CBVorgabe->setCurrentText(F.Vorgabe);
        Antworten({Mit(mrOk)});
        const bool Gespeichert = W.Speichere();
        EXPECT_EQ(Gespeichert, QString(F.Meldung).isEmpty()) << F.Name;
        if (!Gespeichert)
            EXPECT_EQ(Gezeigt().value(0), F.Meldung) << F.Name;
    }
}

TEST_P(ProduktVerwaltungTest, APartnerCarriersNewProductWithQuotesAndPercent)
{
    TFProduktVerwaltung W;
    W.CBKurier->setCurrentIndex(1);
    EXPECT_EQ(Eintraege(W.CBProdukt), QStringList{"- Neu -"});
    EXPECT_EQ(W.EdNr->text(), "1");
    EXPECT_FALSE(W.EdName->isReadOnly());
    const QString Name = "Über \"Nacht\"; 100% 'sicher'";
    W.EdName->setText(Name);
    EXPECT_EQ(W.GetickteZonen(), "12349") << "a new product starts with every free zone";
    for (QCheckBox *C : {W.CBPraerie, W.CBInsel, W.CBSonstige})
        C->setChecked(false);
    ASSERT_TRUE(W.Speichere());
    EXPECT_EQ(Scalar("SELECT ProduktName FROM Produkte WHERE KurierId = 4 AND ProduktId = 1").toString(), Name);
    EXPECT_EQ(Scalar("SELECT Zonen FROM Produkte WHERE KurierId = 4 AND ProduktId = 1").toString(), "12");
    EXPECT_EQ(Eintraege(W.CBProdukt), (QStringList{"1 " + Name, "- Neu -"}));
    EXPECT_EQ(Eintraege(W.CBZone), (QStringList{"12", "- Neu -"}));
    // the stored row is shown and held again; deleting it leaves the carrier without products
    EXPECT_EQ(Scalar("SELECT Locks FROM Produkte WHERE KurierId = 4").toInt(), 1);
    Antworten({Mit(mrYes)});
    W.BtnKill->click();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Produkte WHERE KurierId = 4").toInt(), 0);
}

TEST_P(ProduktVerwaltungTest, ALockedRowCanBeReleasedBehindAQuestion)
{
    Exec("UPDATE Produkte SET Locks = 1 WHERE ProduktId = 0 AND Zonen = '12'");
    TFProduktVerwaltung W;
    EXPECT_FALSE(W.PanelDaten->isEnabled());
    EXPECT_FALSE(W.BtnSperre->isHidden());
    Antworten({Mit(mrYes)});
    W.BtnSperre->click();
    EXPECT_TRUE(W.PanelDaten->isEnabled());
    EXPECT_EQ(Locks("12"), 1) << "now held by this window";
    W.reject();
    EXPECT_EQ(Locks("12"), 0);
}

TEST_P(ProduktVerwaltungTest, TheOpenerShowsTheWindowAndEndeReleasesTheLock)
{
    Antworten({Fenster<TFProduktVerwaltung>([this](TFProduktVerwaltung &W) {
        EXPECT_EQ(Locks("12"), 1);
        W.BtnEnde->click();
    })});
    ShowProduktVerwaltung();
    EXPECT_EQ(Gezeigt(), QStringList{"TFProduktVerwaltung"});
    EXPECT_EQ(Locks("12"), 0);
}

INSTANTIATE_DB_TEST_SUITE(ProduktVerwaltungTest);

} // namespace
