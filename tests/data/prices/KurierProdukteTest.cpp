// The products of a carrier that fit an order, and their prices from the
// weight steps and surcharges of the price table.
#include "PartnerFixture.h"

#include "data/prices/UWertSendungen.h"
#include "records/PreisInfo.h"

namespace {

constexpr int Alle = 2147483647;

class KurierProdukte : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        // own network, zone 1 and 2 of Germany: 0.00-5.00 kg at 1.00 plus 2.00, 5.00-10.00 kg at 0.80
        Stufe(0, 5, 1.00, 2.00);
        Stufe(5, 10, 0.80, 0);
    }
    void Stufe(double Von, double Bis, double PreisKg, double Pauschale, const QString &Zone = "12", int Produkt = 0)
    {
        Zeile("PreisTab", {{"KurierId", 1}, {"Land", "D"}, {"Produkt", Produkt}, {"Zone", Zone}, {"VonKg", Von},
                           {"BisKg", Bis}, {"PreisKg", PreisKg}, {"Pauschale", Pauschale}, {"Linie", "0"},
                           {"Clearing", ""}, {"Ausliefern", "0"}, {"Samstag", 3.0}, {"Sonntag", 4.0},
                           {"Feiertag", 5.0}, {"Termin1", 10}, {"TerminPreis1", 6.0}, {"Termin2", 0},
                           {"TerminPreis2", 0}, {"Termin3", 12}, {"TerminPreis3", 7.0}});
    }
    void Produkt(int Kurier, int Id, const QString &Zonen, QVariantMap Werte = {})
    {
        QVariantMap z{{"KurierId", Kurier}, {"ProduktId", Id},   {"Zonen", Zonen},        {"ProduktName", "P" + QString::number(Id)},
                      {"MaxAnzahl", 0},     {"MaxGewicht", 0.0}, {"MaxTermin", 0},        {"TerminVorgabe", 0},
                      {"SonderTage", 1},    {"SonderLstg", Alle}, {"Inland", 0},          {"LaengeCM1", 0},
                      {"BreiteCM1", 0},     {"HoeheCM1", 0},     {"LaengeCM2", 0},        {"BreiteCM2", 0},
                      {"HoeheCM2", 0},      {"Optionen", 0},     {"ZeitFenster", 0},      {"MinTermin", 0}};
        for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it)
            z[it.key()] = it.value();
        Zeile("Produkte", z);
    }
    // An order of 7 kg to 01234 (own network zone 1).
    static TVorgang Paket()
    {
        TVorgang V = Auftrag();
        V.LiefPlz = "01234";
        V.Gewicht = 7;
        return V;
    }
    double Preis(const TVorgang &V, double Gewicht, int Termin = 17, const QString &Zone = "1")
    {
        return DM->GetPreisTabPreis(1, V, Zone, 0, Gewicht, Termin);
    }
    QList<int> Ids(const PreisInfoArray &Liste)
    {
        QList<int> l;
        for (const PreisInfoRec &r : Liste)
            l << r.ProduktId;
        return l;
    }
    PreisInfoArray Suche(const TVorgang &V, int Kurier = 1)
    {
        PreisInfoArray l;
        EXPECT_TRUE(DM->SucheProdukt(V, l, Kurier));
        return l;
    }
};

TEST_P(KurierProdukte, WeightStepsAndSurcharges)
{
    TVorgang V = Paket();
    EXPECT_NEAR(Preis(V, 7), 8.60, 1e-9); // 5 x 1.00 + 2.00 + 2 x 0.80
    EXPECT_NEAR(Preis(V, 3.005), 5.00, 1e-9);
    EXPECT_NEAR(Preis(V, 3.02), 6.00, 1e-9);
    EXPECT_NEAR(Preis(V, 5), 7.00, 1e-9);
    EXPECT_DOUBLE_EQ(Preis(V, 7, 17, ""), 0); // no zone, no price
    struct Fall {
        const char *Linie, *Clearing;
        int Art2, Termin;
        double Preis;
    };
    const Fall Faelle[] = {
        {"10%", "", 0, 17, 9.46},     // 8.60 + 0.86
        {"1,5", "", 0, 17, 10.10},
        {"1,5", "", 1, 17, 13.10},    // then the Saturday surcharge
        {"1,5", "10 %", 0, 17, 11.11}, // percentages on the grown sum
        {"0", "", 2, 10, 18.60},      // Sunday 4.00, deadline 10 h 6.00
        {"0", "", 3, 12, 20.60},      // holiday 5.00, deadline 12 h (third pair) 7.00
        {"0", "", 0, 11, 8.60},
    };
    for (const Fall &f : Faelle) {
        Exec("UPDATE PreisTab SET Linie = :L, Clearing = :C WHERE VonKg = 5", {{"L", f.Linie}, {"C", f.Clearing}});
        V.Art2 = f.Art2;
        EXPECT_NEAR(Preis(V, 7, f.Termin), f.Preis, 1e-9) << f.Linie << " " << f.Clearing << " " << f.Art2;
    }
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // a text that is no amount is reported and adds nothing
    V.Art2 = 0;
    Exec("UPDATE PreisTab SET Linie = \"abc\", Clearing = \"\" WHERE VonKg = 5");
    EXPECT_NEAR(Preis(V, 7), 8.60, 1e-9);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen()[0], "Falscher Betragswert abc in Preistabelle !");
}

TEST_P(KurierProdukte, HeavyWeightsValueShipmentsAndErrors)
{
    TVorgang V = Paket();
    Stufe(10, 1000, 0.50, 0);
    const double Max = Preis(V, 999);
    EXPECT_NEAR(Max, 5 + 2 + 5 * 0.8 + 989 * 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(Preis(V, 1200), Max);
    // the own network's value shipment adds its fee
    V.SendArtNr = 21;
    V.GefahrDM = 1500;
    EXPECT_NEAR(Preis(V, 7), 8.60 + GetWertSendungGebuehr(1500), 1e-9);
    Exec("DROP TABLE PreisTab");
    EXPECT_DOUBLE_EQ(Preis(V, 7), -1);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Fehler beim Lesen in der Preistabelle:\n"));
}

TEST_P(KurierProdukte, ProductsThatFit)
{
    Produkt(1, 0, "12");
    Produkt(1, 1, "1", {{"SonderLstg", 0}});            // no services at all
    Produkt(1, 2, "1", {{"SonderLstg", 0x02}});         // shares a service bit
    Produkt(1, 3, "1", {{"SonderTage", 4}});            // Sunday only
    Produkt(1, 4, "34", {});                            // another zone
    Produkt(1, 6, "1", {{"MaxGewicht", 5.0}});
    Produkt(1, 7, "1", {{"MaxAnzahl", 1}, {"TerminVorgabe", 12}});
    Produkt(1, 8, "1", {{"LaengeCM1", 50}, {"BreiteCM1", 50}, {"HoeheCM1", 50}, {"LaengeCM2", 100}, {"BreiteCM2", 20},
                        {"HoeheCM2", 20}});
    Produkt(1, 0, "1");                                 // product 0 a second time
    TVorgang V = Paket();
    PreisInfoArray l = Suche(V);
    EXPECT_EQ(Ids(l), QList<int>({0, 1, 2, 7, 8}));
    EXPECT_EQ(l[0].KuNr, 1);
    EXPECT_EQ(l[0].Zone, "1");
    EXPECT_EQ(l[0].Waehlbar, 0);
    EXPECT_EQ(l[3].Termin, 12); // the product's deadline below the order's 17 h
    EXPECT_EQ(l[0].Termin, 17);
    // services: 0x100 alone counts as none
    V.Sonderleistung = 0x100;
    EXPECT_EQ(Ids(Suche(V)), QList<int>({0, 1, 2, 7, 8}));
    V.Sonderleistung = 0x06;
    EXPECT_EQ(Ids(Suche(V)), QList<int>({0, 2, 7, 8}));
    V.Sonderleistung = 0x08;
    EXPECT_EQ(Ids(Suche(V)), QList<int>({0, 7, 8}));
    V.Sonderleistung = 0;
    // Sunday delivery
    V.Art2 = 2;
    EXPECT_EQ(Ids(Suche(V)), QList<int>({3}));
    V.Art2 = 4; // direct trip: never
    EXPECT_TRUE(Suche(V).isEmpty());
    V.Art2 = 0;
    // limits of the query and of the dimensions
    V.Anzahl = 2;
    V.LaengeCM = 90;
    V.BreiteCM = 10;
    V.HoeheCM = 10;
    EXPECT_EQ(Ids(Suche(V)), QList<int>({0, 1, 2, 8})); // the second box takes 90 cm
    V.LaengeCM = 110;
    EXPECT_EQ(Ids(Suche(V)), QList<int>({0, 1, 2}));
    V.Gewicht = 4;
    EXPECT_EQ(Ids(Suche(V)), QList<int>({0, 1, 2, 6}));
    // rows already in the list are not added again
    PreisInfoArray Vorher = Suche(V);
    EXPECT_TRUE(DM->SucheProdukt(V, Vorher, 1));
    EXPECT_EQ(Vorher.size(), 4);
    // names
    EXPECT_EQ(DM->GetProduktName(1, 7), "P7");
    EXPECT_EQ(DM->GetProduktName(1, 99), "???");
}

TEST_P(KurierProdukte, RulesOfTheOwnNetworkAndOfPartners)
{
    Produkt(1, 0, "12");
    Produkt(1, 21, "12");
    Produkt(1, 9, "1", {{"Optionen", 1}});                        // needs a pick-up address
    Produkt(1, 10, "1", {{"ZeitFenster", 3}});                    // a window of three hours
    Produkt(1, 11, "1", {{"MinTermin", 9}});
    Produkt(1, 12, "1", {{"Inland", 1}});
    Produkt(16, 2, "1");                                          // KEP, zone 1 of its price
    TVorgang V = Paket();
    V.PLZ = "";
    V.LiefZeitVon = 8;
    V.LiefZeitBis = 10;
    EXPECT_EQ(Ids(Suche(V)), QList<int>({0, 12, 21}));
    V.PLZ = "20500";
    V.LiefZeitVon = 9;
    V.LiefZeitBis = 12;
    EXPECT_EQ(Ids(Suche(V)), QList<int>({0, 9, 10, 11, 12, 21}));
    V.LiefZeitVon = 0; // no start: the earliest start does not apply
    EXPECT_EQ(Ids(Suche(V)), QList<int>({0, 9, 10, 11, 12, 21}));
    // partner products: KEP zone "1" for its price 5.50
    PreisInfoArray k = Suche(V, 16);
    EXPECT_EQ(Ids(k), QList<int>({2}));
    EXPECT_EQ(k[0].Zone, "1");
    // a value shipment: the own network's value shipment or product 0, nothing of a partner
    V.SendArtNr = 21;
    EXPECT_EQ(Ids(Suche(V)), QList<int>({0, 21}));
    EXPECT_TRUE(Suche(V, 16).isEmpty());
    // abroad: no domestic product; the own network's zone 3 is searched as zone 1
    V.SendArtNr = 0;
    V.LiefLand = "A";
    V.LiefPlz = "1010";
    Exec("UPDATE PLZStatA SET QOVZone = 3");
    Produkt(1, 19, "1"); // a 2Days product, not to station 335
    PreisInfoArray a = Suche(V);
    EXPECT_EQ(Ids(a), QList<int>({0, 9, 10, 11, 21}));
    EXPECT_EQ(a[0].Zone, "3");
    EXPECT_FALSE(DM->ProduktZielErlaubt(1, 19, "A", "1010"));
    EXPECT_TRUE(DM->ProduktZielErlaubt(1, 0, "A", "1010"));
    EXPECT_TRUE(DM->ProduktZielErlaubt(16, 19, "A", "1010"));
    EXPECT_TRUE(DM->ProduktZielErlaubt(1, 19, "D", "01234"));
    Exec("DROP TABLE Produkte");
    PreisInfoArray l;
    EXPECT_FALSE(DM->SucheProdukt(V, l, 1));
    ASSERT_FALSE(Meldungen().isEmpty());
    EXPECT_TRUE(Meldungen().last().startsWith("Fehler beim Prüfen der möglichen Produkte:\n"));
}

INSTANTIATE_DB_TEST_SUITE(KurierProdukte);

} // namespace
