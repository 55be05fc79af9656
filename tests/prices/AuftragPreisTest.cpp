// The price alternatives of an order, the carrier choice and the window
// "Preisübersicht", offscreen through the dialog seam.
#include "../data/prices/PartnerFixture.h"

#include "data/SettingsTabelle.h"
#include "prices/UAuftragPreis.h"
#include "records/UProdukt.h"

#include "platform/controls/NumField.h"
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

constexpr int Alle = 2147483647;

class AuftragPreis : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        IntStationName = "Wendrel International";
        IntStationKennung = "WNI";
        PlzOrtKurierWahl = nullptr;
        Zeile("PLZStatA", {{"PLZ", "1010"}, {"Land", "AT"}, {"Ort", "Wien"}, {"Zone", 1}, {"Station", 0}});
    }
    void TearDown() override
    {
        PlzOrtKurierWahl = nullptr;
        PartnerTest::TearDown();
    }
    void Produkt(int Kurier, int Id, const QString &Name, const QString &Zonen = "12")
    {
        Zeile("Produkte", {{"KurierId", Kurier}, {"ProduktId", Id}, {"Zonen", Zonen}, {"ProduktName", Name},
                           {"MaxAnzahl", 0}, {"MaxGewicht", 0.0}, {"MaxTermin", 0}, {"TerminVorgabe", 0},
                           {"SonderTage", 1}, {"SonderLstg", Alle}, {"Inland", 0}, {"Optionen", 0},
                           {"ZeitFenster", 0}, {"MinTermin", 0}});
    }
    // One weight step 0..100 kg of a carrier's product at PreisKg per kg.
    void Preis(int Kurier, int Id, double PreisKg, const QString &Zone = "12", const QString &Land = "D")
    {
        Zeile("PreisTab", {{"KurierId", Kurier}, {"Land", Land}, {"Produkt", Id}, {"Zone", Zone}, {"VonKg", 0},
                           {"BisKg", 100}, {"PreisKg", PreisKg}, {"Pauschale", 0}, {"Linie", "0"}, {"Clearing", "0"},
                           {"Ausliefern", "0"}});
    }
    static TVorgang Sendung(const QString &Land = "D", const QString &Plz = "01234")
    {
        TVorgang V = Auftrag();
        V.LiefLand = Land;
        V.LiefPlz = Plz;
        V.LiefOrt = "Dresden";
        V.KurierId = 0;
        V.Gewicht = 2;
        V.EKPreis = 0;
        return V;
    }
    int Fenster() const
    {
        int n = 0;
        for (const auto &r : DialogSeam::Shown())
            n += r.kind == "TFAuftragPreis";
        return n;
    }
    // Answers the price window with the script's steps and OK or cancel.
    void Antworte(std::function<void(TFAuftragPreis &)> Schritte, bool Ok = true)
    {
        DialogSeam::SetScript([Schritte, Ok](QDialog *d, DialogSeam::DialogRecord &) {
            auto *f = qobject_cast<TFAuftragPreis *>(d);
            if (!f)
                return 1;
            if (Schritte)
                Schritte(*f);
            if (!Ok)
                return int(QDialog::Rejected);
            f->BtnOKClick();
            return f->result();
        });
    }
    static QStringList Spalte(const TFAuftragPreis &f, int c)
    {
        QStringList l;
        for (int r = 0; r < f.Grid->rowCount(); ++r)
            l << f.Grid->item(r, c)->text();
        return l;
    }
};

TEST_P(AuftragPreis, OneOwnProductNeedsNoWindow)
{
    Produkt(1, 0, "Standard");
    Preis(1, 0, 1.5);
    TVorgang V = Sendung();
    EXPECT_TRUE(ChooseKurierPreis(V, 1, false, true));
    EXPECT_EQ(Fenster(), 0);
    EXPECT_EQ(V.KurierId, 1);
    EXPECT_DOUBLE_EQ(V.EKPreis, 3.0);
    EXPECT_EQ(FindVorgangKurier(Sendung()), 1);
    // a second own product: the choice is no longer obvious
    Produkt(1, 22, "Früh");
    Preis(1, 22, 2.0);
    Antworte(nullptr);
    V = Sendung();
    EXPECT_TRUE(ChooseKurierPreis(V, 1, false, true));
    EXPECT_EQ(Fenster(), 1);
    EXPECT_EQ(V.KurierId, 1);
    EXPECT_DOUBLE_EQ(V.EKPreis, 3.0); // the cheapest row is preselected
    EXPECT_EQ(V.HubProduktID, 0);
    // cancel leaves the order as it was
    Antworte(nullptr, false);
    TVorgang W = Sendung();
    EXPECT_FALSE(ChooseKurierPreis(W, 1, false, true));
    EXPECT_EQ(W, Sendung());
}

TEST_P(AuftragPreis, ValueShipmentWithoutPriceIsRefused)
{
    // no product of the own network fits: no usable row
    TVorgang V = Sendung();
    V.SendArtNr = 21;
    EXPECT_FALSE(ChooseKurierPreis(V, 1, false, true));
    EXPECT_EQ(Fenster(), 0);
    V.SendArtNr = 0; // an ordinary order without a price is no refusal
    EXPECT_TRUE(ChooseKurierPreis(V, 1, false, true));
}

TEST_P(AuftragPreis, ForeignConsignmentHeadRowsAndStation335)
{
    Produkt(1, 0, "Standard", "1");
    TVorgang V = Sendung("AT", "1010");
    QStringList Kuerzel, Produkte;
    Antworte([&](TFAuftragPreis &f) {
        Kuerzel = Spalte(f, TFAuftragPreis::SpKurier);
        Produkte = Spalte(f, TFAuftragPreis::SpProdukt);
        f.WaehleZeile(1);
    });
    EXPECT_TRUE(ChooseKurierPreis(V, 1, false, true));
    EXPECT_EQ(Fenster(), 1);
    EXPECT_EQ(Kuerzel, QStringList({"(INT)", "WNI", "WXN"}));
    EXPECT_EQ(Produkte.mid(0, 2), QStringList({"Internationale Sendung", "Wendrel International"}));
    EXPECT_EQ(V.KurierId, 0);
    EXPECT_EQ(V.LiefStation, 335);
    // row 1 after an earlier choice of station 335: no station
    Antworte([](TFAuftragPreis &f) { f.WaehleZeile(0); });
    EXPECT_TRUE(ChooseKurierPreis(V, 1, false, true));
    EXPECT_EQ(V.KurierId, 0);
    EXPECT_EQ(V.LiefStation, -1);
    // the own network's row: its carrier, the station stays
    V.LiefStation = 7;
    Antworte([](TFAuftragPreis &f) { f.WaehleZeile(2); });
    EXPECT_TRUE(ChooseKurierPreis(V, 1, false, true));
    EXPECT_EQ(V.KurierId, 1);
    EXPECT_EQ(V.LiefStation, 7);
    // without a dialog the head row "Internationale Sendung" decides: no carrier,
    // also when the own network's row has a price
    Preis(1, 0, 2.0, "1", "AT");
    EXPECT_EQ(FindVorgangKurier(Sendung("AT", "1010")), 0);
}

TEST_P(AuftragPreis, SmallLetterCountryIsDomesticForListAndWindow)
{
    Produkt(1, 0, "Standard");
    Preis(1, 0, 1.0);
    Produkt(1, 22, "Früh");
    Preis(1, 22, 2.0);
    DM->LadeProduktListe(); // names the products after table Produkte
    TVorgang V = Sendung(" d ");
    PreisInfoArray l;
    int Bester = 0, BestesP = 0;
    double Gewicht = 0;
    EXPECT_EQ(ErmittlePreisInfos(l, Bester, BestesP, Gewicht, 1, 1, V, true), 1);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].KuNr, 1); // no head rows
    EXPECT_EQ(Bester, 1);
    EXPECT_EQ(BestesP, 0);
    bool Inland = false;
    Antworte([&](TFAuftragPreis &f) {
        Inland = !f.IstAusland();
        f.WaehleZeile(1);
    });
    EXPECT_TRUE(ChooseKurierPreis(V, 1, false, true));
    EXPECT_TRUE(Inland);
    EXPECT_EQ(V.KurierId, 1); // row 2 of a domestic order is no station 335
    EXPECT_EQ(V.HubProduktID, 22);
    EXPECT_NE(V.LiefStation, 335);
}

TEST_P(AuftragPreis, SortingAndPreselection)
{
    // 5.00, 0.00, 3.00 and a 2Days row at 2.00
    PreisInfoArray l(4);
    const double Preise[] = {5.0, 0.0, 3.0, 2.0};
    const int Ids[] = {0, 22, 23, 19};
    for (int i = 0; i < 4; ++i) {
        l[i].KuNr = 1;
        l[i].ProduktId = Ids[i];
        l[i].Preis = Preise[i];
        l[i].Waehlbar = 1;
        l[i].Zone = "1";
        l[i].Termin = 17;
    }
    SortiereNachPreis(l);
    Sortiere2DaysNachHinten(l);
    QList<double> Folge;
    for (const PreisInfoRec &r : l)
        Folge << r.Preis;
    EXPECT_EQ(Folge, QList<double>({0.0, 3.0, 5.0, 2.0}));
    l[2].Waehlbar = 0;
    TFAuftragPreis f;
    f.ZeigePreise(l, Sendung(), 1, false, 2.0);
    EXPECT_EQ(f.Grid->currentRow(), 1); // 3.00, not the 2Days row
    EXPECT_DOUBLE_EQ(f.EdEKPreis->AsFloat(), 0.0); // the order's EKPreis, set after the preselection
    EXPECT_EQ(f.laDestination->text(), "WXN 1 0");
    EXPECT_EQ(Spalte(f, TFAuftragPreis::SpPreis), QStringList({"0,00", "3,00", "5,00", "2,00"}));
    EXPECT_EQ(Spalte(f, TFAuftragPreis::SpMarke), QStringList({"", "", "X", ""}));
    EXPECT_EQ(f.laGewichtText->text(), "Gewicht");
    EXPECT_EQ(f.laGewicht->text(), "2,00 kg");
    EXPECT_EQ(f.laTermin->text(), "17 h");
    // an "X" row disables OK and ignores double-clicks
    f.WaehleZeile(2);
    EXPECT_FALSE(f.BtnOK->isEnabled());
    EXPECT_DOUBLE_EQ(f.EdEKPreis->AsFloat(), 0.0);
    f.GridDblClick(2);
    EXPECT_EQ(f.result(), 0);
    f.WaehleZeile(3);
    EXPECT_TRUE(f.BtnOK->isEnabled());
    EXPECT_DOUBLE_EQ(f.EdEKPreis->AsFloat(), 2.0);
    // OK with an EK of 0 takes the row's price
    f.EdEKPreis->SetAsFloat(0);
    f.GridDblClick(3);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    int Kurier = -1, Hub = -1;
    bool S335 = true;
    double EK = 0;
    f.HoleAuswahl(Kurier, Hub, S335, EK);
    EXPECT_EQ(Kurier, 1);
    EXPECT_FALSE(S335);
    EXPECT_DOUBLE_EQ(EK, 2.0);
    // the order's purchase price survives the preselection and OK keeps it
    PreisInfoArray Zwei(2);
    for (int i = 0; i < 2; ++i) {
        Zwei[i].KuNr = 1;
        Zwei[i].ProduktId = i == 0 ? 0 : 22;
        Zwei[i].Preis = i == 0 ? 5.0 : 3.0;
        Zwei[i].Waehlbar = 1;
        Zwei[i].Zone = "1";
        Zwei[i].Termin = 17;
    }
    TVorgang Mit = Sendung();
    Mit.EKPreis = 7.5;
    TFAuftragPreis e;
    e.ZeigePreise(Zwei, Mit, 1, false, 2.0);
    EXPECT_EQ(e.Grid->currentRow(), 1);
    EXPECT_DOUBLE_EQ(e.EdEKPreis->AsFloat(), 7.5);
    e.BtnOKClick();
    e.HoleAuswahl(Kurier, Hub, S335, EK);
    EXPECT_DOUBLE_EQ(EK, 7.5);
    // a value shipment shows the own network's value-shipment price
    Zwei[0].ProduktId = 21;
    Mit.SendArtNr = 21;
    TFAuftragPreis w;
    w.ZeigePreise(Zwei, Mit, 1, false, 2.0);
    EXPECT_EQ(w.Grid->currentRow(), 1);
    EXPECT_DOUBLE_EQ(w.EdEKPreis->AsFloat(), 5.0);
    // a heavier volume weight shows as such
    TFAuftragPreis g;
    g.ZeigePreise(l, Sendung(), 1, false, 3.5);
    EXPECT_EQ(g.laGewichtText->text(), "Vol-Gew.");
    EXPECT_EQ(g.laGewicht->text(), "3,50 kg");
    g.ZeigePreise(l, Sendung(), 1, false, 1200.5); // no thousands separator
    EXPECT_EQ(g.laGewicht->text(), "1200,50 kg");
}

TEST_P(AuftragPreis, AllCarriersButtonAndScreenshot)
{
    Produkt(1, 0, "Standard");
    Preis(1, 0, 1.0);
    Produkt(4, 7, "ETL Express 12", "1");
    Zeile("PreisTab", {{"KurierId", 4}, {"Land", "D"}, {"Produkt", 7}, {"Zone", "1"}, {"VonKg", 0}, {"BisKg", 100},
                       {"PreisKg", 0.5}, {"Pauschale", 0}, {"Linie", "0"}, {"Clearing", "0"}, {"Ausliefern", "0"}});
    Produkt(256, 3, "DeKu Classic", "1");
    TVorgang V = Sendung();
    QStringList Vorher, Nachher, Marken;
    QString Bild;
    Antworte([&](TFAuftragPreis &f) {
        Vorher = Spalte(f, TFAuftragPreis::SpKurier);
        f.show(); // the first activation presses "Alle Kuriere"
        QApplication::processEvents();
        Nachher = Spalte(f, TFAuftragPreis::SpKurier);
        Marken = Spalte(f, TFAuftragPreis::SpMarke);
        EXPECT_TRUE(f.BtnAlleKuriere->isChecked());
        // TRAMBEL_SCREENSHOT_DIR keeps the picture for a look
        const QString Ordner = qEnvironmentVariable("TRAMBEL_SCREENSHOT_DIR", Db->TempPath());
        Bild = Ordner + "/Preisuebersicht.png";
        EXPECT_TRUE(f.grab().save(Bild));
        f.WaehleZeile(Nachher.indexOf("DKU"));
        f.BtnOKClick();
    });
    EXPECT_TRUE(ChooseKurierPreis(V, 1 | 256, true, true));
    EXPECT_EQ(Vorher, QStringList({"DKU", "WXN"})); // rows without a price in front
    // sorted by price: DeKu without price first, then ETL 1.00, the own network 2.00
    EXPECT_EQ(Nachher, QStringList({"DKU", "ETL", "WXN"}));
    EXPECT_EQ(Marken, QStringList({"", "X", ""})); // ETL is not in the caller's mask
    EXPECT_EQ(V.KurierId, 256);
    EXPECT_EQ(V.HubProduktID, 3); // DeKu: its product id by name
    EXPECT_TRUE(QFile::exists(Bild));
    std::printf("Bildschirmfoto: %s\n", qPrintable(Bild));
}

TEST_P(AuftragPreis, CarriersWithoutRoutingAskForThePostcode)
{
    // 23456 lists ETL and KEP, neither routes it
    Exec("UPDATE PLZStat SET Kuriere = 21 WHERE PLZ = 23456");
    int Maske = 0;
    QString Plz = "23456", Ort = "Kiel";
    EXPECT_FALSE(PruefeKurierMaske(Maske, Plz, Ort, "D", false));
    QStringList Gefragt;
    PlzOrtKurierWahl = [&](int Kurier, const QColor &, const QString &, const QString &P, QString &NeuPlz,
                           QString &NeuOrt) {
        Gefragt << QString::number(Kurier) + ":" + P;
        if (Kurier == 16)
            return false; // KEP: cancelled, its bit goes
        NeuPlz = "01234";
        NeuOrt = "Dresden";
        return true;
    };
    EXPECT_TRUE(PruefeKurierMaske(Maske, Plz, Ort, "D", true));
    EXPECT_EQ(Gefragt, QStringList({"4:23456", "16:01234"}));
    EXPECT_EQ(Plz, "01234");
    EXPECT_EQ(Ort, "Dresden");
    EXPECT_EQ(Maske, 1 | 4);
    // confirming the same postcode again does not loop
    PlzOrtKurierWahl = [](int, const QColor &, const QString &, const QString &P, QString &NeuPlz, QString &) {
        NeuPlz = P;
        return true;
    };
    Plz = "23456";
    EXPECT_TRUE(PruefeKurierMaske(Maske, Plz, Ort, "D", true));
    EXPECT_EQ(Maske, 1);
    // without routing FindVorgangKurier never asks
    TVorgang V = Sendung("D", "23456");
    EXPECT_EQ(FindVorgangKurier(V), 0);
}

INSTANTIATE_DB_TEST_SUITE(AuftragPreis);

} // namespace
