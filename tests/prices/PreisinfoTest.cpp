// The price enquiry: the worked example typed in and priced as the price
// engine prices it, the customer searches, the fuel rows, the postcode check
// and the input errors.

#include "FensterFixture.h"
#include "../data/prices/PartnerFixture.h"

#include "base/NV_Datum.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "platform/controls/NumField.h"
#include "prices/UPreisinfo.h"
#include "prices/USonderLstg.h"
#include "prices/UVolumengewicht.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace {

class PreisinfoTest : public PartnerTest {
protected:
    using Schritt = std::function<int(QDialog *, DialogSeam::DialogRecord &)>;

    void SetUp() override
    {
        PartnerTest::SetUp();
        for (const QString &s : SchemaStatements({"Setting"}))
            Exec(s);
        Exec("INSERT INTO Setting (PortoKosten, BenzinKosten, MWST) VALUES (0, 0, 19)");
        SettingMWST = 19;
        SettingBenzinKosten = 10;
        VolumenFaktor = 6000;
        SetzeUhr(QDateTime(QDate(2024, 3, 5), QTime(9, 0))); // a Tuesday
        DM->LandKennListe = QStringList{"A", "D"};
        Zeile("Firmen", {{"FaNr", 4711}, {"FaName", "Muster GmbH"}, {"Benzin", 1}});
        Zeile("Firmen", {{"FaNr", 4712}, {"FaName", "zweite KG"}, {"Benzin", 0}});
        Zeile("Firmen", {{"FaNr", 4800}, {"FaName", "Ärger AG"}, {"Benzin", 1}});
        // the customer row of the worked example and the list prices of "D"
        Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "D"}, {"Z2", 8.00}, {"G1kg", 1}, {"G1", 0.50}, {"G2kg", 5},
                          {"G2", 0.40}, {"T3", 6.00}, {"S1", 5.00}, {"S9", 3.00}, {"S17", 0}, {"RabattArt", 0},
                          {"W51", 10}});
        Zeile("Preise", {{"Land", "D"}, {"Z2", 9.0}, {"G1kg", 1}, {"G1", 0.6}, {"T3", 7.0}, {"S1", 5.0},
                         {"S9", 3.0}, {"S17", 0}});
        Zeile("PLZStat", {{"PLZ", 12345}, {"Land", "D"}, {"Ort", "Berlin"}, {"Zone", 2}, {"Station", 100},
                          {"Tour", 7}, {"Laufzeit", 1}, {"Kuriere", 1}});
        Zeile("PLZStat", {{"PLZ", 20123}, {"Land", "D"}, {"Ort", "Hamburg"}, {"Zone", 1}, {"Station", 0},
                          {"Kuriere", 4}});
        PreisinfoPlzOrtWahl = nullptr;
        Fensterchen = std::make_unique<TFPreisinfo>();
        F().FormShow();
    }
    void TearDown() override
    {
        Fensterchen.reset();
        PreisinfoPlzOrtWahl = nullptr;
        DialogSeam::SetScript(nullptr);
        SetzeUhr(QDateTime());
        OptBenzin = false;
        SettingBenzinKosten = 0;
        PartnerTest::TearDown();
    }
    TFPreisinfo &F() { return *Fensterchen; }

    void Antworten(QList<Schritt> Schritte)
    {
        auto Rest = std::make_shared<QList<Schritt>>(std::move(Schritte));
        DialogSeam::ClearShown();
        DialogSeam::SetScript([Rest](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
            if (Rest->isEmpty())
                return int(mrCancel);
            return Rest->takeFirst()(Dlg, Rec);
        });
    }
    static Schritt Mit(int Ergebnis) { return [Ergebnis](QDialog *, DialogSeam::DialogRecord &) { return Ergebnis; }; }
    static QStringList Gezeigt()
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            L << (R.kind.endsWith("Box") ? R.text : R.kind);
        return L;
    }
    static void Tippe(QLineEdit *E, const QString &T)
    {
        E->setText(T);
        emit E->textEdited(T);
    }
    void Produkt(int Nr)
    {
        F().WaehleProdukt(Nr);
        F().RGProduktClick();
    }
    // The delivery address typed and left.
    void Lieferung(const QString &Land, const QString &Plz)
    {
        F().CBLiefLand->setCurrentIndex(F().CBLiefLand->findText(Land));
        F().CBLiefLandChange();
        F().CBLiefLandExit();
        F().EditLiefPlz->setText(Plz);
        F().EditLiefPlzExit();
    }
    // The worked example's order as typed in: 7 to 10 o'clock, 6.4 kg, services 1 and 512.
    void Beispiel()
    {
        Lieferung("D", "12345");
        F().CBTerminBis->setCurrentIndex(F().CBTerminBis->findText("10"));
        F().EditGewicht->SetAsFloat(6.4);
        Antworten({[](QDialog *D, DialogSeam::DialogRecord &) {
            auto *W = qobject_cast<TFSonderLstg *>(D);
            if (!W)
                return int(mrNone);
            W->SetMaske(1 | 512);
            W->BtnOKClick();
            return W->result();
        }});
        F().BtnSonderleistungen->click();
    }

    std::unique_ptr<TFPreisinfo> Fensterchen;
};

TEST_P(PreisinfoTest, TheWorkedExampleTypedInIsPricedAsThePriceEngineDoes)
{
    Tippe(F().EditKundenName, "muster");
    EXPECT_EQ(F().KundenNr, 4711);
    EXPECT_EQ(F().EditKundenNr->text(), "4711");
    EXPECT_TRUE(F().laRabattiert->isVisibleTo(&F()));
    Beispiel();
    EXPECT_EQ(F().SonderBits, 1 | 512);
    EXPECT_EQ(F().EditLiefOrt->text(), "Berlin");
    EXPECT_EQ(F().LiefStation, 100);

    F().BtnBerechnen->click();
    EXPECT_EQ(F().laNetto->text(), "Netto:");
    EXPECT_EQ(F().EdNetto->text(), "22,32");
    // fuel off at this station: the rows hidden, gross = net plus 19 %
    EXPECT_FALSE(F().EdBenzin->isVisibleTo(&F()));
    EXPECT_EQ(F().EdBrutto->text(), "26,56");

    // the record the window builds, priced by the engine, gives the same net
    TVorgang V;
    ASSERT_TRUE(F().BaueVorgang(V));
    EXPECT_EQ(V.FaNr, 4711);
    EXPECT_EQ(V.LiefZeitVon, 7);
    EXPECT_EQ(V.LiefZeitBis, 10);
    EXPECT_EQ(V.Sonderleistung, 1 | 512);
    EXPECT_EQ(V.ZeitVon, 12);
    EXPECT_EQ(V.AuftrDat.date(), QDate(2024, 3, 5));
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_NEAR(GetVorgangNetto(V), 22.32, 1e-9);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang").toInt(), 0); // nothing stored
}

TEST_P(PreisinfoTest, WithoutACustomerTheListPricesApplyAndFuelIsShown)
{
    OptBenzin = true;
    F().PruefeKunde();
    Beispiel();
    TVorgang V;
    ASSERT_TRUE(F().BaueVorgang(V));
    EXPECT_EQ(V.FaNr, 999999);
    F().BtnBerechnenClick();
    // list prices: 9.00 + 4 x 0.60 ... as the engine prices customer 999999
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    const double Netto = GetVorgangNetto(V);
    EXPECT_GT(Netto, 0);
    const QLocale De(QLocale::German, QLocale::Germany);
    EXPECT_EQ(F().EdNetto->text(), De.toString(Netto, 'f', 2));
    EXPECT_TRUE(F().EdBenzin->isVisibleTo(&F()));
    EXPECT_TRUE(F().laGesamt->isVisibleTo(&F()));
    const double Benzin = DM->BerechneBenzinZuschlag(0, QString(), Netto);
    EXPECT_EQ(F().EdBenzin->text(), De.toString(Benzin, 'f', 2));
    EXPECT_EQ(F().EdGesamt->text(), De.toString(Netto + Benzin, 'f', 2));
    EXPECT_EQ(F().EdBrutto->text(), De.toString((Netto + Benzin) * 1.19, 'f', 2));
}

TEST_P(PreisinfoTest, ACustomerWithoutFuelHidesTheFuelRows)
{
    OptBenzin = true;
    Tippe(F().EditKundenNr, "4712");
    EXPECT_EQ(F().KundenNr, 4712);
    EXPECT_EQ(F().EditKundenName->text(), "zweite KG");
    EXPECT_FALSE(F().laRabattiert->isVisibleTo(&F()));
    EXPECT_FALSE(F().laBenzin->isVisibleTo(&F()));
    EXPECT_FALSE(F().EdGesamt->isVisibleTo(&F()));
    Zeile("Rabatte", {{"FaNr", 4712}, {"Land", "D"}, {"Z2", 10.00}, {"RabattArt", 0}, {"W51", 0}});
    Beispiel();
    F().SonderBits = 0;
    F().BtnBerechnenClick();
    EXPECT_EQ(F().EdNetto->text(), "10,00");
    EXPECT_EQ(F().EdBenzin->text(), "0,00");
    EXPECT_EQ(F().EdBrutto->text(), "11,90");
}

TEST_P(PreisinfoTest, AmountsShowSevenSignificantDigitsWithThousandsSeparators)
{
    Zeile("Rabatte", {{"FaNr", 4712}, {"Land", "D"}, {"Z2", 1234567.891}, {"RabattArt", 0}, {"W51", 0}});
    Tippe(F().EditKundenNr, "4712");
    Beispiel();
    F().SonderBits = 0;
    F().BtnBerechnenClick();
    EXPECT_EQ(F().EdNetto->text(), "1.234.568,00");
    EXPECT_EQ(F().EdBrutto->text(), "1.469.136,00"); // 1.469.135,79 to seven digits
}

TEST_P(PreisinfoTest, TheNameSearchSeeksByNameAndTheNumberExactlyOrTheNextHigher)
{
    struct Fall {
        const char *Name;
        bool NachName;
        const char *Text;
        int Zeile;      // the grid row (key order 4711, 4712, 4800)
        int KundenNr;
        const char *Anderes; // the other field afterwards
    };
    for (const Fall &C : {Fall{"a name ignoring case", true, "ZWEI", 1, 4712, "4712"},
                          Fall{"the first name not below the text", true, "N", 1, 4712, "4712"},
                          Fall{"an umlaut sorts with its letter", true, "ar", 2, 4800, "4800"},
                          Fall{"above every name: the last one", true, "zz", 1, 4712, "4712"},
                          Fall{"a number exactly", false, "4800", 2, 4800, "Ärger AG"},
                          Fall{"a missing number: the next higher, no customer", false, "4713", 2, 0, ""},
                          Fall{"no number at all", false, "abc", 0, 0, ""}}) {
        SCOPED_TRACE(C.Name);
        F().DBGrid1CellClick(0);
        Tippe(C.NachName ? F().EditKundenName : F().EditKundenNr, C.Text);
        EXPECT_EQ(F().AktuelleZeile(), C.Zeile);
        EXPECT_EQ(F().KundenNr, C.KundenNr);
        EXPECT_EQ((C.NachName ? F().EditKundenNr : F().EditKundenName)->text(), QString::fromUtf8(C.Anderes));
    }
    // a click on a row takes both fields
    F().DBGrid1CellClick(2);
    EXPECT_EQ(F().EditKundenName->text(), "Ärger AG");
    EXPECT_EQ(F().EditKundenNr->text(), "4800");
    EXPECT_EQ(F().KundenNr, 4800);
}

TEST_P(PreisinfoTest, TheInputErrorsOfComputingAndPurchasePrices)
{
    // nothing typed: computing stops before building the record
    Antworten({});
    F().BtnBerechnenClick();
    EXPECT_EQ(Gezeigt(), QStringList{"Die Angaben sind nicht vollständig!"});
    EXPECT_EQ(F().EdNetto->text(), "0,00");

    // the empty entry of "Termin" from
    Lieferung("D", "12345");
    F().CBTerminVon->setCurrentIndex(F().CBTerminVon->findText(""));
    Antworten({});
    F().BtnBerechnenClick();
    EXPECT_EQ(Gezeigt(), QStringList{"Die Angaben sind nicht vollständig!"});
    Antworten({});
    F().BtnEKPreiseClick();
    EXPECT_EQ(Gezeigt(), QStringList{"Bitte vervollständigen Sie die Eingaben !"});

    // no "Termin" from chosen at all, then a missing place
    TVorgang V;
    F().CBTerminVon->setCurrentIndex(-1);
    Antworten({});
    EXPECT_FALSE(F().BaueVorgang(V));
    EXPECT_EQ(Gezeigt(), QStringList{"Liefertermin von ist ungültig !"});
    F().CBTerminVon->setCurrentIndex(0);
    F().EditLiefOrt->clear();
    Antworten({});
    EXPECT_FALSE(F().BaueVorgang(V));
    EXPECT_EQ(Gezeigt(), QStringList{"Lieferadresse ist ungültig !"});
}

TEST_P(PreisinfoTest, APickUpProductShowsItsTabAndNeedsThePickUpAddress)
{
    EXPECT_FALSE(F().PageControl1->isTabVisible(0));
    Lieferung("D", "12345");
    Produkt(1); // Abholung
    EXPECT_TRUE(F().PageControl1->isTabVisible(0));
    EXPECT_EQ(F().PageControl1->currentWidget(), F().TabAbholung);
    Antworten({});
    F().BtnBerechnenClick();
    EXPECT_EQ(Gezeigt(), QStringList{"Abholadresse ist ungültig !"});

    F().EditAbholPlz->setText("20123");
    F().EditAbholPlzExit();
    EXPECT_EQ(F().EditAbholOrt->text(), "Hamburg");
    TVorgang V;
    ASSERT_TRUE(F().BaueVorgang(V));
    EXPECT_EQ(V.PLZ, "20123");
    EXPECT_EQ(V.Ort, "Hamburg");

    Produkt(0);
    EXPECT_FALSE(F().PageControl1->isTabVisible(0));
    EXPECT_EQ(F().PageControl1->currentWidget(), F().TabLieferung);
}

TEST_P(PreisinfoTest, AForeignCountryMovesTheTimeWindowAndTheProduct)
{
    Produkt(4); // Day Direkt
    Lieferung("A", "1010");
    EXPECT_EQ(F().GewaehltesProdukt(), 2); // International
    EXPECT_EQ(F().CBTerminVon->currentText(), "7");
    EXPECT_EQ(F().CBTerminBis->currentText(), "17");
    // the radio captions double "&", the products keep their names
    for (int i = 0; i < F().Produkte().size(); ++i)
        EXPECT_EQ(F().ProduktButtons[i]->text(), QString(F().Produkte()[i]).replace("&", "&&"));
}

TEST_P(PreisinfoTest, ThePostcodeCheckSetsPlaceStationAndCarrierText)
{
    // one carrier: its short code and routing text
    Lieferung("D", "20123");
    EXPECT_EQ(F().EditLiefOrt->text(), "Hamburg");
    EXPECT_EQ(F().LiefKurier, 4);
    EXPECT_EQ(F().laLiefStation->text(), "ETL 1X3");
    // two carriers: both codes
    Lieferung("D", "01234");
    EXPECT_EQ(F().EditLiefOrt->text(), "Dresden");
    EXPECT_EQ(F().LiefStation, 120);
    EXPECT_EQ(F().laLiefStation->text(), GetKurierNamen(5, false));

    // an unknown postcode: Yes opens the choice, which fills postcode and place
    QString GefragtPlz;
    PreisinfoPlzOrtWahl = [&](const QColor &, const QString &Land, const QString &Plz, QString &NeuPlz,
                              QString &NeuOrt) {
        GefragtPlz = Land + "-" + Plz;
        NeuPlz = "12345";
        NeuOrt = "Berlin";
        return true;
    };
    Antworten({Mit(mrYes)});
    Lieferung("D", "99999");
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_EQ(Gezeigt().first().remove('\r'), "Die PLZ \"D-99999\" existiert nicht,\nwollen sie eine andere PLZ wählen?");
    EXPECT_EQ(GefragtPlz, "D-99999");
    EXPECT_EQ(F().EditLiefPlz->text(), "12345");
    EXPECT_EQ(F().EditLiefOrt->text(), "Berlin");
    // no choice empties both
    PreisinfoPlzOrtWahl = nullptr;
    Antworten({Mit(mrYes)});
    Lieferung("D", "99999");
    EXPECT_EQ(F().EditLiefPlz->text(), "");
    EXPECT_EQ(F().EditLiefOrt->text(), "");
    EXPECT_EQ(F().laLiefStation->text(), "???");
}

TEST_P(PreisinfoTest, VolumeOfOneParcelButNotOfSeveral)
{
    F().EditAnzahl->SetAsInteger(2);
    Antworten({});
    F().BtnVolumen->click();
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_EQ(Gezeigt().first().remove('\r'), "Zur Zeit können Volumengewichte bei Mehrteilern leider nicht berechnet "
                                               "werden.\nWir bitten um Ihr Verständnis.");
    EXPECT_FALSE(F().BtnVolumen->isChecked());

    // one parcel: the dialog; a larger volume weight becomes the weight
    F().EditAnzahl->SetAsInteger(1);
    F().EditGewicht->SetAsFloat(2.0);
    Antworten({[](QDialog *D, DialogSeam::DialogRecord &R) {
        auto *W = qobject_cast<TFVolumengewicht *>(D);
        if (!W)
            return int(mrNone);
        R.reply.clear();
        W->EdLaenge->SetAsInteger(60);
        W->EdBreite->SetAsInteger(50);
        W->EdHoehe->SetAsInteger(40);
        W->BtnOK->click();
        return W->result();
    }});
    F().BtnVolumen->click();
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_TRUE(F().BtnVolumen->isChecked());
    EXPECT_NEAR(F().EditGewicht->AsFloat(), 20.0, 1e-9); // 60 x 50 x 40 / 6000
}

TEST_P(PreisinfoTest, PurchasePricesListTheCarriersOfTheDestination)
{
    Tippe(F().EditKundenName, "muster");
    Lieferung("D", "01234");
    QString Titel;
    Antworten({[&Titel](QDialog *D, DialogSeam::DialogRecord &R) {
        Titel = R.kind;
        return D ? int(QDialog::Rejected) : int(mrCancel);
    }});
    F().BtnEKPreiseClick();
    EXPECT_EQ(Titel, "TFAuftragPreis");
    EXPECT_EQ(F().EditLiefPlz->text(), "01234");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang").toInt(), 0);
}

INSTANTIATE_DB_TEST_SUITE(PreisinfoTest);

} // namespace
