// Direct-trip prices by vehicle: the trip chosen for an order, the list
// prices and a customer's rates kept in "Fahrzeuge und Kosten", and the
// vehicles of "Verwaltung Fahrzeuge".

#include "FensterFixture.h"

#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/NumField.h"
#include "prices/UEditKfzTab.h"
#include "prices/UPreiseKfz.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class KfzPreiseTest : public PreisFensterTest {
protected:
    void SetUp() override
    {
        PreisFensterTest::SetUp();
        for (const QString &S : SchemaStatements({"KfzTab", "KfzPreise"}))
            Exec(S);
        OptDataTransfer = true; // deletions are recorded
        AktMaStatus = 5;
        Zeile("Firmen", {{"FaNr", 4711}, {"FaName", "Kunde Viertausend"}});
        Zeile("Firmen", {{"FaNr", 4712}, {"FaName", "Kunde Zwei"}});
        Fahrzeug(1, "PKW", "PKW");
        Fahrzeug(2, "TR", "Transporter");
        Fahrzeug(3, "LKW", "LKW 7,5 t");
        Preis(1, 0, 25.00, 0.85);
        Preis(2, 0, 40.00, 1.10);
        Preis(3, 0, 0, 1.50); // no approach price: left alone by the customer update
        Dm->LadeKfzTab();
    }
    void TearDown() override
    {
        OptDataTransfer = false;
        PreisFensterTest::TearDown();
    }
    void Fahrzeug(int Nr, const QString &Kurz, const QString &Name)
    {
        Zeile("KfzTab", {{"KfzID", Nr}, {"KurzName", Kurz}, {"Bezeichnung", Name}, {"ReplID", 0}});
    }
    void Preis(int Kfz, int FaNr, double Anfahrt, double KmPreis, const QString &Land = "D")
    {
        Zeile("KfzPreise", {{"KfzId", Kfz}, {"Land", Land}, {"FaNr", FaNr}, {"Anfahrt", Anfahrt},
                            {"kmPreis", KmPreis}, {"ReplId", 0}});
    }
    // The rows of a customer as "vehicle:approach/km price", by vehicle.
    QStringList Zeilen(int FaNr, const QString &Land = "D")
    {
        QStringList L;
        auto Q = SqlRun::EigeneQuery(*Dm);
        SqlRun::Oeffne(*Q, "SELECT KfzId, Anfahrt, kmPreis FROM KfzPreise WHERE FaNr = :FaNr AND Land = :Land "
                           "ORDER BY KfzId",
                       {{"FaNr", FaNr}, {"Land", Land}});
        for (; !Q->Eof(); Q->Next())
            L << QString("%1:%2/%3")
                     .arg(Q->FieldByName("KfzId").AsInteger())
                     .arg(Q->FieldByName("Anfahrt").AsFloat())
                     .arg(Q->FieldByName("kmPreis").AsFloat());
        Q->Close();
        return L;
    }
    QStringList Protokoll()
    {
        QStringList L;
        auto Q = SqlRun::EigeneQuery(*Dm);
        SqlRun::Oeffne(*Q, "SELECT TabName, SQLText FROM Deleted ORDER BY TabName, SQLText");
        for (; !Q->Eof(); Q->Next())
            L << Q->FieldByName("TabName").AsString() + " " + PipeToQuote(Q->FieldByName("SQLText").AsString());
        Q->Close();
        return L;
    }
    static int Zeile(const TFPreiseKfz &F, int KfzId)
    {
        for (int z = 0; z < F.DBGrid1->rowCount(); ++z)
            if (F.DBGrid1->item(z, 0)->data(Qt::UserRole).toInt() == KfzId)
                return z;
        return -1;
    }
    using PreisTest::Zeile;
};

TEST_P(KfzPreiseTest, TheChosenTripIsPricedAsKilometresTimesKmPricePlusApproach)
{
    struct Fall {
        const char *Was;
        int FaNr;
        QString Land;
        int Kfz;           // the vehicle chosen in the grid
        int Km;
        QString Gesamt;    // as shown
        double KmPreis, Summe;
    };
    Preis(1, 4712, 20.00, 0.50);
    Preis(1, 4712, 99.00, 9.99, "A");
    const QList<Fall> Faelle = {
        {"the list price of the example", 0, "D", 1, 125, "131,25", 0.85, 131.25},
        {"a customer without rates of his own gets the list prices", 4711, "D", 1, 125, "131,25", 0.85, 131.25},
        {"a customer's own rate", 4712, "D", 1, 10, "25,00", 0.50, 25.00},
        {"country A passed: the D rows", 4712, "A", 1, 10, "25,00", 0.50, 25.00},
        {"thousands of kilometres", 0, "D", 2, 1234, "1.397,40", 1.10, 1397.40},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Was);
        QString Gezeigt, Titel;
        Antworten({Fenster<TFPreiseKfz>([&](TFPreiseKfz &F) {
            EXPECT_TRUE(F.Waehlen);
            EXPECT_TRUE(F.EdAnfahrt->isReadOnly());
            EXPECT_TRUE(F.BtnKill->isHidden());
            EXPECT_TRUE(F.BtnEnde->isHidden());
            Titel = F.laTitel1->text();
            F.DBGrid1->setCurrentCell(Zeile(F, C.Kfz), 1);
            F.EdKm->setText(QString::number(C.Km));
            Gezeigt = F.laGesamt->text();
            F.BtnSpeichernClick();
        })});
        int Kfz = 0, Km = 0;
        double KmPreis = -1, Summe = -1;
        ASSERT_TRUE(ChooseKfzPreis(Kfz, Km, KmPreis, Summe, C.Land, C.FaNr));
        EXPECT_EQ(Titel, QString::fromUtf8("Wählen Sie ein Fahrzeug"));
        EXPECT_EQ(Gezeigt, C.Gesamt);
        EXPECT_EQ(Kfz, C.Kfz);
        EXPECT_EQ(Km, C.Km);
        EXPECT_DOUBLE_EQ(KmPreis, C.KmPreis);
        EXPECT_NEAR(Summe, C.Summe, 1e-9);
    }
    EXPECT_TRUE(Zeilen(4711).isEmpty()) << "choosing makes no rates";

    // cancelled: the values stay
    Antworten({Mit(mrCancel)});
    int Kfz = 2, Km = 7;
    double KmPreis = 3, Summe = 4;
    EXPECT_FALSE(ChooseKfzPreis(Kfz, Km, KmPreis, Summe, "D", 0));
    EXPECT_EQ(Kfz, 2);
    EXPECT_EQ(Km, 7);
    EXPECT_EQ(KmPreis, 3);
    EXPECT_EQ(Summe, 4);
}

TEST_P(KfzPreiseTest, ACustomersRatesAreMadeAsACopyAndAbbruchOffersToDeleteThem)
{
    // opened for editing, the customer's rates are copied from the list prices
    QStringList Gesehen;
    Antworten({Fenster<TFPreiseKfz>([&](TFPreiseKfz &F) {
                   EXPECT_FALSE(F.Waehlen);
                   EXPECT_TRUE(F.KopieGemacht);
                   EXPECT_FALSE(F.BtnKill->isHidden());
                   EXPECT_TRUE(F.EdKm->isHidden());
                   EXPECT_EQ(F.laTitel1->text(), QString::fromUtf8("Preise für Direktfahrten"));
                   EXPECT_EQ(F.laTitel2->text(), "für Kunde Kunde Viertausend ");
                   Gesehen = Zeilen(4711);
                   F.BtnAbbruchClick();
               }),
               Mit(mrYes), Mit(mrNo)});
    EXPECT_FALSE(ShowPreiseKfz("D", 4711));
    EXPECT_EQ(Gesehen, (QStringList{"1:25/0.85", "2:40/1.1", "3:0/1.5"}));
    // a window's own questions are recorded before the window itself
    EXPECT_EQ(Gezeigt(), (QStringList{QString::fromUtf8("Möchten Sie jetzt den Kfz-Rabatt für diesen Kunden komplett "
                                                        "löschen ?"),
                                      QString::fromUtf8("Wollen Sie die geänderten Daten speichern ?"), "TFPreiseKfz"}));
    EXPECT_TRUE(Zeilen(4711).isEmpty());
    EXPECT_EQ(Protokoll(), QStringList{"KfzPreise WHERE Land = \"D\" AND FaNr = 4711"});

    // kept: a second opening finds them and copies nothing
    Antworten({Fenster<TFPreiseKfz>([](TFPreiseKfz &F) { F.BtnAbbruchClick(); }), Mit(mrNo)});
    EXPECT_FALSE(ShowPreiseKfz("A", 4711));
    EXPECT_EQ(Zeilen(4711).size(), 3);
    Antworten({Fenster<TFPreiseKfz>([](TFPreiseKfz &F) {
        EXPECT_FALSE(F.KopieGemacht);
        F.BtnAbbruchClick();
    })});
    EXPECT_FALSE(ShowPreiseKfz("D", 4711));
    EXPECT_EQ(Gezeigt(), QStringList{"TFPreiseKfz"});
    EXPECT_EQ(Zeilen(4711).size(), 3);
    EXPECT_TRUE(Zeilen(4711, "A").isEmpty());

    // opened for country A, the copy is made of and into the D rows
    Antworten({Fenster<TFPreiseKfz>([](TFPreiseKfz &F) { F.BtnEndeClick(); })});
    EXPECT_TRUE(ShowPreiseKfz("A", 4712));
    EXPECT_EQ(Zeilen(4712), (QStringList{"1:25/0.85", "2:40/1.1", "3:0/1.5"}));
    EXPECT_TRUE(Zeilen(4712, "A").isEmpty());
}

TEST_P(KfzPreiseTest, SavingAListPricePassesItToTheDiscountCustomers)
{
    Preis(1, 4711, 10, 0.10);
    Preis(2, 4711, 11, 0.11);
    Preis(3, 4711, 12, 0.12);
    Preis(1, 4712, 13, 0.13);
    Preis(1, 4711, 14, 0.14, "A");
    struct Fall {
        const char *Was;
        int Antwort;          // to the question for the discount customers
        QStringList Kunde4711, Kunde4712;
    };
    const QList<Fall> Faelle = {
        {"No: only the list price", mrNo, {"1:10/0.1", "2:11/0.11", "3:12/0.12"}, {"1:13/0.13"}},
        {"Yes: every customer's row of a vehicle with approach price", mrYes, {"1:30/0.9", "2:40/1.1", "3:12/0.12"},
         {"1:30/0.9"}},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Was);
        Antworten({Fenster<TFPreiseKfz>([&](TFPreiseKfz &F) {
                       F.DBGrid1->setCurrentCell(Zeile(F, 1), 1);
                       F.EdAnfahrt->setText("30,00");
                       F.EdKmPreis->setText("0,90");
                       emit F.EdKmPreis->textEdited("0,90");
                       F.BtnSpeichernClick();
                       EXPECT_FALSE(F.Geaendert);
                       EXPECT_EQ(F.KfzID, 1) << "the saved vehicle stays current";
                       F.BtnEndeClick();
                   }),
                   Mit(C.Antwort)});
        EXPECT_TRUE(ShowPreiseKfz("D", 0));
        EXPECT_EQ(Zeilen(0), (QStringList{"1:30/0.9", "2:40/1.1", "3:0/1.5"}));
        EXPECT_EQ(Zeilen(4711), C.Kunde4711);
        EXPECT_EQ(Zeilen(4712), C.Kunde4712);
        EXPECT_EQ(Zeilen(4711, "A"), QStringList{"1:14/0.14"});
        Exec("UPDATE KfzPreise SET Anfahrt = 25, kmPreis = 0.85 WHERE KfzId = 1 AND FaNr = 0");
    }
}

TEST_P(KfzPreiseTest, EditingAsksBeforeChangesAreDroppedAndRefusesZeroAmounts)
{
    // both amounts 0: only the information, nothing written
    Antworten({Fenster<TFPreiseKfz>([](TFPreiseKfz &F) {
                   F.DBGrid1->setCurrentCell(Zeile(F, 2), 1);
                   F.EdAnfahrt->setText("0");
                   F.EdKmPreis->setText("0");
                   emit F.EdKmPreis->textEdited("0");
                   F.BtnSpeichernClick();
                   F.BtnEndeClick(); // asks; Cancel keeps it open
                   F.EdKmPreis->setText("2,00");
                   F.BtnEndeClick(); // Yes saves, then closes
               }),
               Mit(mrOk), Mit(mrCancel), Mit(mrYes), Mit(mrNo)});
    EXPECT_TRUE(ShowPreiseKfz("D", 0));
    EXPECT_EQ(Gezeigt(), (QStringList{"Bitte geben Sie einen Betrag ein !",
                                      QString::fromUtf8("Wollen Sie die geänderten Daten speichern ?"),
                                      QString::fromUtf8("Wollen Sie die geänderten Daten speichern ?"),
                                      QString::fromUtf8("Sollen die Preise jetzt für alle Rabattkunden aktualisiert "
                                                        "werden ?"),
                                      "TFPreiseKfz"}));
    EXPECT_EQ(Zeilen(0), (QStringList{"1:25/0.85", "2:0/2", "3:0/1.5"}));

    // a customer's new row is inserted, an existing one updated
    Preis(2, 4712, 5, 0.5);
    Antworten({Fenster<TFPreiseKfz>([](TFPreiseKfz &F) {
        for (int Kfz : {1, 2}) {
            F.DBGrid1->setCurrentCell(Zeile(F, Kfz), 1);
            F.EdAnfahrt->setText(QString::number(Kfz) + "1,00");
            F.BtnSpeichernClick();
        }
        F.BtnEndeClick();
    })});
    EXPECT_TRUE(ShowPreiseKfz("D", 4712));
    EXPECT_EQ(Zeilen(4712), (QStringList{"1:11/0.85", "2:21/0.5"}));
}

TEST_P(KfzPreiseTest, FailedCopiesAndDeletionsShowTheDatabaseMessage)
{
    auto Sperre = [&](const QString &Wann) {
        Exec(Backend() == TDbBackend::SQLite
                 ? "CREATE TRIGGER Gesperrt BEFORE " + Wann + " ON KfzPreise BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                 : "CREATE TRIGGER Gesperrt BEFORE " + Wann +
                       " ON KfzPreise FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'");
    };
    Sperre("INSERT");
    Antworten({Mit(mrCancel), Fenster<TFPreiseKfz>([](TFPreiseKfz &F) {
                   EXPECT_FALSE(F.KopieGemacht);
                   F.BtnAbbruchClick();
               })});
    EXPECT_FALSE(ShowPreiseKfz("D", 4711));
    ASSERT_EQ(Gezeigt().size(), 2) << "no question to delete rates that were not made";
    EXPECT_TRUE(Gezeigt().first().startsWith("Fehler beim Kopieren der Kfz-Preise:\n"));
    EXPECT_TRUE(Gezeigt().first().contains("gesperrt"));
    EXPECT_TRUE(Zeilen(4711).isEmpty());
    Exec("DROP TRIGGER Gesperrt");

    Preis(1, 4711, 1, 1);
    Preis(2, 4711, 2, 2);
    Sperre("DELETE");
    EXPECT_FALSE(Dm->LoescheKfzKundenPreise(4711, "D"));
    EXPECT_TRUE(Gezeigt().last().startsWith(QString::fromUtf8("Fehler beim Löschen der Kfz-Preise:\n")));
    EXPECT_TRUE(Gezeigt().last().contains("gesperrt"));
    EXPECT_EQ(Zeilen(4711).size(), 2) << "the deletion stands or falls whole";
    EXPECT_TRUE(Protokoll().isEmpty());
    Exec("DROP TRIGGER Gesperrt");
}

TEST_P(KfzPreiseTest, VehiclesAreAddedChangedAndDeletedWithTheirPrices)
{
    Zeile("Vorgang", {{"AuftrNr", "010000000001"}, {"DirektKfz", 2}});
    Preis(3, 4711, 5, 5);

    // the first vehicle shows; a used vehicle cannot be deleted
    Antworten({Fenster<TFEditKfzTab>([](TFEditKfzTab &F) {
                   EXPECT_EQ(F.laID->text(), "1");
                   EXPECT_EQ(F.EdBezeichnung->text(), "PKW");
                   F.CBFahrzeuge->setCurrentIndex(1);
                   F.CBFahrzeugeChange();
                   EXPECT_EQ(F.EdKurztext->text(), "TR");
                   F.BtnKillClick();
                   // a changed name is saved by the question at the end
                   F.EdBezeichnung->setText("Transporter lang");
                   emit F.EdBezeichnung->textEdited("Transporter lang");
                   F.BitBtnBeendenClick();
               }),
               Mit(mrOk), Mit(mrYes)});
    EXPECT_TRUE(ShowEditKfzTab());
    EXPECT_EQ(Gezeigt(), (QStringList{QString::fromUtf8("Das Fahrzeug Transporter\nist bereits 1 mal in Aufträgen "
                                                        "hinterlegt\nund kann daher nicht mehr gelöscht werden !"),
                                      QString::fromUtf8("Möchten Sie die Änderungen jetzt speichern ?"),
                                      "TFEditKfzTab"}));
    EXPECT_EQ(Scalar("SELECT Bezeichnung FROM KfzTab WHERE KfzID = 2").toString(), "Transporter lang");

    // the last vehicle goes with its prices; a new one (MAX + 1) takes none of them
    Antworten({Fenster<TFEditKfzTab>([](TFEditKfzTab &F) {
                   F.CBFahrzeuge->setCurrentIndex(2);
                   F.CBFahrzeugeChange();
                   F.BtnKillClick();
                   EXPECT_EQ(F.EdBezeichnung->text(), "PKW") << "the first vehicle shows again";
                   F.BtnNeuClick();
                   EXPECT_EQ(F.laID->text(), "neu");
                   F.EdKurztext->setText("BUS");
                   F.EdBezeichnung->setText("Kleinbus \"9\" 'neu'");
                   F.BtnSaveClick();
                   EXPECT_EQ(F.CBFahrzeuge->currentText(), "Kleinbus \"9\" 'neu'");
                   F.BitBtnBeendenClick();
               }),
               Mit(mrYes)});
    EXPECT_TRUE(ShowEditKfzTab());
    EXPECT_EQ(Gezeigt(), (QStringList{QString::fromUtf8("Möchten Sie das Fahrzeug LKW 7,5 t\njetzt wirklich löschen ?"),
                                      "TFEditKfzTab"}));
    EXPECT_EQ(Scalar("SELECT KfzID FROM KfzTab WHERE KurzName = \"BUS\"").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT Bezeichnung FROM KfzTab WHERE KfzID = 3").toString(), "Kleinbus \"9\" 'neu'");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KfzPreise WHERE KfzId = 3").toInt(), 0) << "no price of the deleted vehicle is left";
    EXPECT_EQ(Protokoll(), (QStringList{"KfzPreise WHERE KfzId = 3", "KfzTab WHERE KfzID = 3"}));
    EXPECT_EQ(Dm->KfzListe, (QStringList{"PKW", "Transporter lang", "Kleinbus \"9\" 'neu'"}));
}

INSTANTIATE_DB_TEST_SUITE(KfzPreiseTest);

} // namespace
