// Delivery-time windows of the partner carriers with the dialog that moves an
// order's time, the German Letter limits and switch, and open pick-ups.
#include "PartnerFixture.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/prices/PreisLauf.h"
#include "records/UProdukt.h"

namespace {

class PartnerPreise : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        Plz(55555, 5, 500, 1, "Insel");
        GLZeit = 12;
        OptPellwig = false;
        InitGermanLetterSetting(GermanLetterListenpreis);
        GermanLetterListenpreis.GLNameZ1 = "GL Stadt";
        GermanLetterListenpreis.GLNameZX = "";
        GermanLetterListenpreis.GLTerminZ1 = 17;
        GermanLetterListenpreis.GLGewichtZ1 = 0.75;
        GermanLetterListenpreis.GLAnzahlZ1 = 1;
        GermanLetterListenpreis.GLTerminZX = 12;
        GermanLetterListenpreis.GLGewichtZX = 1.0;
        GermanLetterListenpreis.GLAnzahlZX = 2;
        Zeile("Preise", {{"Land", "D"}, {"GLNameZ1", "GL Stadt"}, {"GLTerminZ1", 17}, {"GLGewichtZ1", 0.75},
                         {"GLAnzahlZ1", 1}, {"GLNameZX", ""}, {"GLTerminZX", 12}, {"GLGewichtZX", 1.0},
                         {"GLAnzahlZX", 2}, {"glUnfrei", 1}, {"glAlleSonderLstg", 0}, {"S10Bez", ""}});
        SetProduktName(5, "GL Stadt");
    }
    void TearDown() override
    {
        InitGermanLetterSetting(GermanLetterListenpreis);
        GermanLetterModus = 1;
        OptPellwig = false;
        PartnerTest::TearDown();
    }
    // A light one-parcel letter order to 01234 (zone 1) at 17 h.
    static TVorgang Brief()
    {
        TVorgang V = Auftrag();
        V.LiefPlz = "01234";
        V.Gewicht = 0.5;
        V.LiefZeitBis = 17;
        return V;
    }
};

TEST_P(PartnerPreise, DeliveryWindows)
{
    struct Fall {
        int Kurier;
        const char *Land, *Plz;
        int Stunde1, Stunde2;
    };
    const Fall Faelle[] = {
        {16, "D", "01234", 9, 9},    // KEP "0900"; an empty LieferZeit takes the new first hour
        {16, "D", "20500", 17, 11},  // empty Normal: 17
        {4, "D", "01234", 12, 10},   // ETL: the hours of the time values
        {4, "D", "20500", 17, 17},   // no time values
        {256, "D", "1234", 12, 16},  // DeKu: the padded postcode, "1200" and "1601"
        {16, "D", "99999", 5, 6},    // no row: unchanged
        {32, "D", "01234", 5, 6},    // trans-o-flex, UPS and the own network: unchanged
        {512, "D", "01234", 5, 6},
        {1, "D", "01234", 5, 6},
    };
    for (const Fall &f : Faelle) {
        int h1 = 5, h2 = 6;
        EXPECT_TRUE(DM->GetKurierLieferZeitFenster(h1, h2, f.Kurier, f.Land, f.Plz));
        EXPECT_EQ(h1, f.Stunde1) << f.Kurier << " " << f.Plz;
        EXPECT_EQ(h2, f.Stunde2) << f.Kurier << " " << f.Plz;
    }
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    Exec("DROP TABLE DeKuRouting");
    int h1 = 5, h2 = 6;
    EXPECT_FALSE(DM->GetKurierLieferZeitFenster(h1, h2, 256, "D", "01234"));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Fehler bei der Terminermittlung für DeKu:\n"));
}

TEST_P(PartnerPreise, DeliveryTimeBeforeTheCarriersEarliest)
{
    // ETL delivers 01234 with hours 12 and 11
    Exec("UPDATE EtlPLZ SET LiefZeitBis2 = :Zeit WHERE Routing = \"123 ABC\"",
         {{"Zeit", QDateTime(QDate(1899, 12, 30), QTime(11, 0))}});
    TVorgang V = Auftrag();
    V.KurierId = 4;
    V.LiefPlz = "01234";
    V.LiefZeitBis = 10;

    DialogSeam::AnswerWith({mrYes});
    EXPECT_TRUE(DM->PruefeKurierLieferZeit(V));
    EXPECT_EQ(V.LiefZeitBis, 11);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen()[0], "Die eingegebene Lieferzeit liegt bei 10:00h, \nder Kurier ETL liefert aber frühestens "
                              "um 11:00h !\n\nWählen Sie 'Ja', um die Zeit jetzt auf 11:00h zu setzen oder\nwählen Sie "
                              "'Ignorieren', um die Lieferzeit trotzdem stehen zu lassen oder\nwählen Sie 'Abbruch', "
                              "um die Zeit manuell zu korrigieren.");
    V.LiefZeitBis = 10;
    DialogSeam::AnswerWith({mrIgnore});
    EXPECT_TRUE(DM->PruefeKurierLieferZeit(V));
    EXPECT_EQ(V.LiefZeitBis, 10);
    DialogSeam::AnswerWith({mrCancel});
    EXPECT_FALSE(DM->PruefeKurierLieferZeit(V));
    EXPECT_EQ(V.LiefZeitBis, 10);

    // a first hour below the order's time: no dialog
    Exec("UPDATE EtlPLZ SET LiefZeitBis1 = :Zeit WHERE Routing = \"123 ABC\"",
         {{"Zeit", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}});
    DialogSeam::ClearShown();
    EXPECT_TRUE(DM->PruefeKurierLieferZeit(V));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(PartnerPreise, GermanLetterLimits)
{
    QString Land;
    double Gewicht = 0;
    int Termin = 0, Anzahl = 0;
    GermanLetterModus = 0;
    DM->GetGermanLetterGrenzen(4711, 5, Land, Gewicht, Termin, Anzahl);
    EXPECT_EQ(Land, "D");
    EXPECT_DOUBLE_EQ(Gewicht, 0.75);
    EXPECT_EQ(Termin, 12);
    EXPECT_EQ(Anzahl, 1);
    GermanLetterModus = 1;
    // the country row, by product
    DM->GetGermanLetterGrenzen(0, 9, Land, Gewicht, Termin, Anzahl);
    EXPECT_DOUBLE_EQ(Gewicht, 1.0);
    EXPECT_EQ(Termin, 12);
    EXPECT_EQ(Anzahl, 2);
    // a customer row with a name of its own, and one without (list prices)
    Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "D"}, {"GLNameZ1", "Mein GL"}, {"GLTerminZ1", 10},
                      {"GLGewichtZ1", 2.0}, {"GLAnzahlZ1", 3}});
    Zeile("Rabatte", {{"FaNr", 4712}, {"Land", "D"}, {"GLNameZ1", ""}, {"GLTerminZ1", 10}});
    DM->GetGermanLetterGrenzen(4711, 5, Land, Gewicht, Termin, Anzahl);
    EXPECT_EQ(Termin, 10);
    EXPECT_DOUBLE_EQ(Gewicht, 2.0);
    DM->GetGermanLetterGrenzen(4712, 5, Land, Gewicht, Termin, Anzahl);
    EXPECT_EQ(Termin, 17);
    EXPECT_DOUBLE_EQ(Gewicht, 0.75);
}

TEST_P(PartnerPreise, GermanLetterQualification)
{
    GermanLetterSettingRec S = GermanLetterListenpreis;
    auto Pruefe = [&](const TVorgang &V, int &Produkt, int &Stunde) {
        return DM->PruefeGermanLetterGrenzen(V.LiefLand, V.LiefPlz, V.FaNr, V.Sonderleistung, V.Art2, Produkt, Stunde,
                                             S, V.LiefZeitBis, V.Anzahl, V.Gewicht, V.AuftrNr);
    };
    TVorgang V = Brief();
    int Produkt = 0, Stunde = 0;
    EXPECT_TRUE(Pruefe(V, Produkt, Stunde));
    EXPECT_EQ(Produkt, 5);
    EXPECT_EQ(Stunde, 17);
    // parcel 1 with a volume weight of 0.9 kg breaks the 0.75 kg limit
    Zeile("PaketInfo", {{"AuftrNr", V.AuftrNr}, {"PaketNr", 1}, {"LaengeCM", 30}, {"BreiteCM", 18}, {"HoeheCM", 10},
                        {"LaengeIst", 0}, {"BreiteIst", 0}, {"HoeheIst", 0}, {"Gewicht", 0.5}});
    Produkt = 0;
    EXPECT_FALSE(Pruefe(V, Produkt, Stunde));
    EXPECT_EQ(Produkt, 0);
    EXPECT_EQ(Stunde, 17); // the delivery hour
    Exec("DELETE FROM PaketInfo");
    // what is never a German Letter: outputs untouched
    struct Fall {
        const char *Was;
        std::function<void(TVorgang &)> Aendern;
    };
    const Fall Faelle[] = {
        {"Saturday", [](TVorgang &v) { v.Art2 = 1; }},
        {"service 0x100", [](TVorgang &v) { v.Sonderleistung = 0x100; }},
        {"exchange", [](TVorgang &v) { v.SendArtNr = 0x8000; }},
        {"pick-up product", [](TVorgang &v) { v.SendArtNr = 1; }},
        {"two parcels", [](TVorgang &v) { v.Anzahl = 2; }},
        {"abroad", [](TVorgang &v) { v.LiefLand = "A"; }},
    };
    for (const Fall &f : Faelle) {
        TVorgang W = Brief();
        f.Aendern(W);
        Produkt = W.SendArtNr;
        Stunde = -1;
        EXPECT_FALSE(Pruefe(W, Produkt, Stunde)) << f.Was;
        EXPECT_EQ(Produkt, W.SendArtNr) << f.Was;
    }
    // allowed services pass
    V.Sonderleistung = 0x22;
    Produkt = 0;
    EXPECT_TRUE(Pruefe(V, Produkt, Stunde));
    // zone decides the product only with a second product name: zone 5 never qualifies
    V.LiefPlz = "55555";
    Produkt = 0;
    EXPECT_TRUE(Pruefe(V, Produkt, Stunde)); // no GLNameZX: product 5 in every zone
    EXPECT_EQ(Produkt, 5);
    GermanLetterListenpreis.GLNameZX = "GL Land";
    Produkt = 0;
    Stunde = -1;
    EXPECT_FALSE(Pruefe(V, Produkt, Stunde));
    EXPECT_EQ(Stunde, -1);
    V.LiefPlz = "23456"; // zone 2: product 9 with the ZX limits
    V.LiefZeitBis = 12;
    V.Gewicht = 0.9;
    Produkt = 0;
    EXPECT_TRUE(Pruefe(V, Produkt, Stunde));
    EXPECT_EQ(Produkt, 9);
    EXPECT_EQ(Stunde, 12);

    // the hour rule of PruefeGermanLetter: the product is set, the answer follows the hour
    V = Brief();
    V.LiefZeitBis = 18;
    Produkt = 0;
    EXPECT_FALSE(DM->PruefeGermanLetter(V.LiefLand, V.LiefPlz, V.AuftrNr, V.Gewicht, V.Anzahl, V.LiefZeitBis,
                                        Produkt, V.Art2, V.Sonderleistung, V.FaNr));
    EXPECT_EQ(Produkt, 5);
    OptPellwig = true;
    EXPECT_TRUE(DM->PruefeGermanLetter(V.LiefLand, V.LiefPlz, V.AuftrNr, V.Gewicht, V.Anzahl, V.LiefZeitBis,
                                       Produkt, V.Art2, V.Sonderleistung, V.FaNr));
}

TEST_P(PartnerPreise, GermanLetterSwitch)
{
    // 12 h qualifies only at 17 h: the move is offered
    TVorgang V = Brief();
    V.LiefZeitBis = 12;
    V.RechEmpf = true;
    V.Sonderleistung = 0x22;
    V.Art2 = 0;
    DialogSeam::AnswerWith({mrYes});
    EXPECT_TRUE(DM->PruefeGermanLetterWechsel(V));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen()[0], "Wenn die Lieferzeit von 12h auf 17h verschoben wird,\nKann aus diesem Auftrag ein "
                              "GL Stadt werden.\n\nSoll ich diese Änderung jetzt durchführen ?");
    EXPECT_EQ(V.LiefZeitBis, 17);
    EXPECT_EQ(V.SendArtNr, 5);
    EXPECT_TRUE(V.RechEmpf);          // glUnfrei of the row
    EXPECT_EQ(V.Sonderleistung, 0x22);
    EXPECT_EQ(V.Art2, 0);
    // No leaves the order, Cancel also answers false
    V = Brief();
    V.LiefZeitBis = 12;
    DialogSeam::AnswerWith({mrNo});
    EXPECT_TRUE(DM->PruefeGermanLetterWechsel(V));
    EXPECT_EQ(V.SendArtNr, 0);
    DialogSeam::AnswerWith({mrCancel});
    EXPECT_FALSE(DM->PruefeGermanLetterWechsel(V));
    EXPECT_EQ(V.LiefZeitBis, 12);
    // at the deadline itself the change needs no question
    DialogSeam::ClearShown();
    V.LiefZeitBis = 17;
    EXPECT_TRUE(DM->PruefeGermanLetterWechsel(V));
    EXPECT_EQ(V.SendArtNr, 5);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // a letter that no longer qualifies falls back to product 0
    V.Gewicht = 2.0;
    EXPECT_TRUE(DM->PruefeGermanLetterWechsel(V));
    EXPECT_EQ(V.SendArtNr, 0);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen()[0], "Das Produkt wurde auf " + GetSendArtName(0) + " geändert !");
    EXPECT_FALSE(DM->VorgangNeuAnzeigen());
}

TEST_P(PartnerPreise, GermanLetterProducts)
{
    EXPECT_EQ(DM->GetGermanLetterProdukte(), 5);
    Exec("UPDATE Preise SET GLNameZX = \"GL Land\"");
    EXPECT_EQ(DM->GetGermanLetterProdukte(), 5 | 9);
    Exec("UPDATE Preise SET GLNameZ1 = \" \", GLNameZX = NULL");
    EXPECT_EQ(DM->GetGermanLetterProdukte(), 0);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen()[0], "Bevor Sie German Letter bearbeiten können,\nmüssen Sie das Produkt im Menü\n"
                              "Einstellungen | Preise\nkonfigurieren !");
    GermanLetterModus = 0;
    EXPECT_EQ(DM->GetGermanLetterProdukte(), 5);
}

TEST_P(PartnerPreise, OpenPickUps)
{
    TVorgang V = Auftrag();
    V.KurierId = 4; // a partner carrier in Germany: open whatever its date
    V.AuftrDat = QDateTime(QDate(2001, 1, 1), QTime(0, 0));
    EXPECT_TRUE(DM->IsAbholungOffen(V));
    // abroad: open only on its order day
    V.LiefLand = "A";
    EXPECT_FALSE(DM->IsAbholungOffen(V));
    V.AuftrDat = QDateTime::currentDateTime();
    EXPECT_TRUE(DM->IsAbholungOffen(V));
    // a pick-up scan closes it
    Zeile("ScanDat", {{"ScanDatId", 1}, {"AuftrNr", V.AuftrNr}, {"ScanArtNr", 2}, {"Paket_Nr", 1}});
    EXPECT_FALSE(DM->IsAbholungOffen(V));
    // own area of the own network, order of an earlier day
    Exec("DELETE FROM ScanDat");
    TVorgang E = Auftrag();
    E.AuftrDat = QDateTime(QDate(2001, 1, 1), QTime(0, 0));
    Zeile("Vorgang", {{"AuftrNr", E.AuftrNr}, {"FaNr", 4711}, {"EigenesGebiet", 1}});
    EXPECT_FALSE(DM->IsAbholungOffen(E));
    E.KurierId = 4;
    EXPECT_TRUE(DM->IsAbholungOffen(E));
    // "today" is the program's clock
    V.AuftrDat = QDateTime(QDate(2031, 5, 5), QTime(10, 0));
    SetzeUhr(QDateTime(QDate(2031, 5, 6), QTime(8, 0)));
    const bool NachTag = DM->IsAbholungOffen(V);
    SetzeUhr(QDateTime(QDate(2031, 5, 5), QTime(18, 0)));
    const bool AmTag = DM->IsAbholungOffen(V);
    SetzeUhr(QDateTime());
    EXPECT_FALSE(NachTag);
    EXPECT_TRUE(AmTag);
}

INSTANTIATE_DB_TEST_SUITE(PartnerPreise);

} // namespace
