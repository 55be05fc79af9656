// Routing of destinations at the partner carriers: stations, routing texts,
// carrier masks, station names and numbers, zones and purchase prices.
#include "PartnerFixture.h"

namespace {

class KurierRouting : public PartnerTest {};

struct RoutingFall {
    int Kurier;
    const char *Land;
    const char *Plz;
    int Station;
    const char *Routing;
};

TEST_P(KurierRouting, StationAndRoutingPerCarrier)
{
    const RoutingFall Faelle[] = {
        {1, "D", "1234", 120, ""},         // own network: the station of PLZStat, "1234" read as "01234"
        {2, "D", "1234", 210, ""},         // Hestrup: ZielKurier
        {2, "D", "01234", 210, ""},
        {4, "D", "1234", 123, "123 ABC"},  // ETL: the first three characters
        {4, "D", "20500", 0, "1X3"},       // ... that are no number
        {128, "D", "01234", 5, "A5B-77"},  // ILO: the digit among "A5B"
        {8, "D", "01234", 44, ""},         // NCL: the integer routing
        {16, "D", "01234", 17, ""},        // KEP: " 17 ", no routing text
        {16, "D", "20500", 0, ""},         // KEP station "x"
        {32, "D", "01234", 66, "T66"},     // trans-o-flex
        {256, "D", "1234", 150, "R150"},   // DeKu, exact postcode
        {256, "A", "1010", 7, "RW"},       // DeKu reads the ISO code AT
        {256, "A", "1011", 0, ""},
        {512, "F", "75001", 1, "UPS"},     // UPS without any table
        {2, "D", "99999", 0, ""},          // unknown postcode
        {1024, "D", "01234", 0, ""},       // not a carrier of the list
    };
    for (const RoutingFall &f : Faelle) {
        int Station = -5;
        QString Routing = "alt";
        DM->GetZielKurierRouting(Station, Routing, f.Plz, f.Land, f.Kurier);
        EXPECT_EQ(Station, f.Station) << f.Kurier << " " << f.Land << "-" << f.Plz;
        EXPECT_EQ(Routing, QString(f.Routing)) << f.Kurier << " " << f.Land << "-" << f.Plz;
    }
    // a carrier missing from Kuriere (global 0) never matches, not even carrier 0
    OhneKurier(KurierKEP);
    int Station = -5;
    QString Routing;
    DM->GetZielKurierRouting(Station, Routing, "01234", "D", 0);
    EXPECT_EQ(Station, 0);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // the display text: the routing, else the station with three digits
    QString Name, Text;
    DM->GetKurierRoutingText(Name, Text, 8, "D", "01234", true);
    EXPECT_EQ(Name, "NCL");
    EXPECT_EQ(Text, "044");
    DM->GetKurierRoutingText(Name, Text, 4, "D", "01234", false);
    EXPECT_EQ(Name, "ETL");
    EXPECT_EQ(Text, "123 ABC");
}

TEST_P(KurierRouting, ReadErrorIsReportedAndLeavesNothingRouted)
{
    Exec("DROP TABLE TransPLZ");
    int Station = -5;
    QString Routing = "alt";
    DM->GetZielKurierRouting(Station, Routing, "01234", "D", 32);
    EXPECT_EQ(Station, 0);
    EXPECT_TRUE(Routing.isEmpty());
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith(
        "Fehler beim Lesen der Routinginformationen von\nKurier: trans-o-flex\nDestination: D-01234\n"))
        << DialogSeam::Shown()[0].text.toStdString();
}

TEST_P(KurierRouting, CarriersOfADestination)
{
    // Germany: Kuriere as stored
    EXPECT_EQ(DM->GetKuriereFuerPlz("D", "01234"), 5);
    EXPECT_EQ(DM->GetKuriereFuerPlz("D", "99999"), 0); // unknown: no message
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DM->GetKuriereFuerPlz("D", "23456"), 0); // Kuriere 0: told once
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen()[0], "Bitte tragen Sie einen gültigen Kurier für\nLand D, PLZ 23456 ein !");
    EXPECT_EQ(DM->GetEinzelKurierFuerPlz("D", "01234"), 0); // two carriers
    Exec("UPDATE PLZStat SET Kuriere = 4 WHERE PLZ = 1234");
    EXPECT_EQ(DM->GetEinzelKurierFuerPlz("D", "01234"), 4);

    // abroad: every partner with a station there (DeKu, UPS) and always the own network
    EXPECT_EQ(DM->GetKuriereFuerPlz("A", "1010"), 2 | 256 | 512 | 1); // the stored 2 stays
    EXPECT_EQ(DM->GetKuriereFuerPlz(" a ", "1010"), 2 | 256 | 512 | 1); // the partners see the same country
    EXPECT_EQ(DM->GetKuriereFuerPlz("A", "1011"), 1 | 512);
    OhneKurier(KurierUPS);
    EXPECT_EQ(DM->GetKuriereFuerPlz("A", "1011"), 1);
    // station 330 keeps a stored row's Kuriere plus the own network, and asks the partners without one
    EigeneStatNr = 330;
    EXPECT_EQ(DM->GetKuriereFuerPlz("A", "1010"), 2 | 1);
    Exec("DELETE FROM PLZStatA");
    EXPECT_EQ(DM->GetKuriereFuerPlz("A", "1010"), 256 | 1);
}

TEST_P(KurierRouting, CarriersOfAMaskThatRoute)
{
    // every carrier routes 01234 except EL
    EXPECT_EQ(DM->GetKurierMaske(KurierMaske, "D", "01234"), KurierMaske & ~64);
    // 20500: ETL by its routing text alone, NCL by its station, UPS always, the own network kept
    EXPECT_EQ(DM->GetKurierMaske(KurierMaske, "D", "20500"), 1 | 4 | 8 | 512);
    EXPECT_EQ(DM->GetKurierMaske(2 | 16, "D", "20500"), 0);
}

TEST_P(KurierRouting, StationNamesAndNumbers)
{
    struct Fall {
        int Kurier, Station;
        const char *Text;
        bool MitName;
        const char *Ergebnis;
    };
    const Fall Faelle[] = {
        {1, 42, "", true, "Kassel"},            // own network: the name alone
        {1, 42, "", false, "0042"},             // ... or the four-digit number
        {512, 1, "UPS", false, "UPS"},
        {4, 123, " 123 ABC", true, "123 Leipzig ETL"}, // ETL: key cut at the first blank
        {4, 123, "123 ABC", false, "123"},
        {8, 44, "", true, "144 NCL Nord"},      // NCL: the code 044 becomes station 144
        {32, 66, "T66", true, "T66 TOF Sachsen"},
        {2, 7, "", true, "007 ???"},            // no StationExt row
        {2, 7, "", false, "007"},
        {0, -1, "", true, "International"},     // the pseudo station of foreign consignments
        {0, -1, "", false, "INT"},
    };
    for (const Fall &f : Faelle) {
        QString Text;
        DM->GetKurierStatName(f.Kurier, f.Station, f.Text, f.MitName, Text);
        EXPECT_EQ(Text, QString(f.Ergebnis)) << f.Kurier << " " << f.Station;
    }
    // a station without UPS (its global is 0): carrier 0 is still no carrier
    OhneKurier(KurierUPS);
    const Fall OhneUps[] = {
        {0, -1, "", true, "International"},
        {0, -1, "", false, "INT"},
        {0, 7, "", true, "007 ???"},
        {0, 7, "", false, "007"},
    };
    for (const Fall &f : OhneUps) {
        QString Text;
        DM->GetKurierStatName(f.Kurier, f.Station, f.Text, f.MitName, Text);
        EXPECT_EQ(Text, QString(f.Ergebnis)) << "without UPS " << f.Station << " " << f.MitName;
    }
    QString Text;
    DM->GetKurierStatTelFax(1, 100, "", "Tel:", "Fax:", Text);
    EXPECT_EQ(Text, ", Tel: 030 1, Fax: 030 2");
    DM->GetKurierStatTelFax(1, 120, "", "Tel:", "Fax:", Text);
    EXPECT_EQ(Text, ", Fax: 0351 9");
    DM->GetKurierStatTelFax(1, 999, "", "Tel:", "Fax:", Text);
    EXPECT_EQ(Text, "");
    DM->GetKurierStatTelFax(4, 123, "123 ABC", "T", "F", Text);
    EXPECT_EQ(Text, ", T 0341 5, F 0341 6");

    // NCL codes and numbers, padded to three; unknown ones come back unchanged
    QString Aus;
    DM->GetKurierStatNr("44", Aus);
    EXPECT_EQ(Aus, "144");
    DM->GetKurierStatNr("45", Aus);
    EXPECT_EQ(Aus, "45");
    DM->GetNCLStatKennung("144", Aus);
    EXPECT_EQ(Aus, "044");
    DM->GetNCLStatKennung("9", Aus);
    EXPECT_EQ(Aus, "9");
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(KurierRouting, SettingsAndSmallLookups)
{
    EXPECT_EQ(DM->GetKurierKundenNr(1), "100");
    EXPECT_EQ(DM->GetKurierKundenNr(2), "007");   // FeldWert02, padded
    EXPECT_EQ(DM->GetKurierKundenNr(4), "12345");
    EXPECT_EQ(DM->GetKurierKundenNr(16), "000");  // no SettingExt row
    EXPECT_EQ(DM->GetKurierKundenNr(64), "");     // EL
    EXPECT_EQ(DM->GetSettingExtWert(2, 2), "7");
    // the other lookups take the postcode as given
    EXPECT_EQ(DM->GetHspStation(2, "D", "01234"), 77);
    EXPECT_EQ(DM->GetHspStation(2, "D", "1234"), 0);
    EXPECT_EQ(DM->GetHspStation(4, "D", "01234"), 0);
    QString Linie = "alt";
    DM->GetKepLinie("D", "01234", Linie);
    EXPECT_EQ(Linie, "L9");
    DM->GetKepLinie("D", "1234", Linie);
    EXPECT_EQ(Linie, "");
    Exec("DROP TABLE SettingExt");
    EXPECT_EQ(DM->GetKurierKundenNr(4), "000");
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Fehler beim Lesen der Fremd-Einstellungen:\n"));
}

TEST_P(KurierRouting, Zones)
{
    struct Fall {
        int Kurier;
        const char *Land;
        double Preis;
        const char *Plz;
        const char *Zone;
    };
    const Fall Faelle[] = {
        {1, "D", 0, "01234", "1"},   {1, "D", 0, "23456", "2"},   {2, "A", 50, "1", "1"},
        {4, "D", 7.99, "", "1"},     {4, "D", 8, "", "2"},        {4, "A", 1, "", "2"},
        {8, "D", 0, "01234", "2"},   {8, "D", 0, "20500", "9"},   {8, "D", 0, "30000", ""},
        {16, "D", 5.9, "", "1"},     {16, "D", 13, "", "2"},      {16, "D", 7, "", "9"},
        {32, "D", 0, "", "1"},       {128, "D", 3.0, "", "1"},    {128, "D", 6.0, "", "2"},
        {128, "D", 6.1, "", "3"},    {128, "A", 1, "", "2"},      {256, "D", 0, "1234", "1"},
        {256, "A", 0, "1500", "4"},  {256, "A", 0, "1000", "2"},  {256, "A", 0, "9999", ""},
        {512, "D", 0, "", "1"},      {1024, "D", 0, "", "2"},     {0, "D", 0, "01234", "2"},
    };
    for (const Fall &f : Faelle) {
        QString Zone = "alt";
        DM->GetKurierZone(f.Kurier, f.Land, f.Preis, f.Plz, Zone);
        EXPECT_EQ(Zone, QString(f.Zone)) << f.Kurier << " " << f.Land << "-" << f.Plz << " " << f.Preis;
    }
    // an order's zone comes from the purchase price of its address
    TVorgang V = Auftrag();
    V.LiefLand = "D";
    V.LiefPlz = "01234";
    V.Land = "D";
    V.PLZ = "20500";
    QString Zone;
    DM->GetVorgangZone(16, V, Zone, true);  // KEP 5.50
    EXPECT_EQ(Zone, "1");
    DM->GetVorgangZone(16, V, Zone, false); // KEP 9.00
    EXPECT_EQ(Zone, "2");
    DM->GetVorgangZone(1, V, Zone, true);
    EXPECT_EQ(Zone, "1");
    // carrier 0 keeps zone 2 when a carrier is not loaded (its global is 0)
    for (int32_t *Global : {&KurierHsp, &KurierKEP, &KurierUPS}) {
        OhneKurier(*Global);
        QString Z = "alt";
        DM->GetKurierZone(0, "D", 5.0, "01234", Z);
        EXPECT_EQ(Z, "2");
    }
}

TEST_P(KurierRouting, PurchasePrices)
{
    const QDateTime Tag(QDate(2024, 3, 5), QTime(0, 0));
    EXPECT_DOUBLE_EQ(DM->GetPartnerPreis(4, "D", "01234", Tag, 12, 0), 5.0);
    EXPECT_DOUBLE_EQ(DM->GetPartnerPreis(128, "D", "01234", Tag, 12, 0), 2.5);
    EXPECT_DOUBLE_EQ(DM->GetPartnerPreis(16, "D", "01234", Tag, 12, 0), 5.5);
    EXPECT_DOUBLE_EQ(DM->GetPartnerPreis(16, "D", "1234", Tag, 12, 0), 0);
    EXPECT_DOUBLE_EQ(DM->GetPartnerPreis(32, "F", "x", Tag, 12, 0), 1.0);
    EXPECT_DOUBLE_EQ(DM->GetPartnerPreis(512, "D", "", Tag, 12, 0), 1.0);
    for (int k : {1, 2, 8, 256})
        EXPECT_DOUBLE_EQ(DM->GetPartnerPreis(k, "D", "01234", Tag, 12, 0), 0) << k;
    Exec("DROP TABLE KepPLZ");
    EXPECT_DOUBLE_EQ(DM->GetPartnerPreis(16, "D", "01234", Tag, 12, 0), 0);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Fehler bei der Preisermittlung für KEP:\n"));
}

INSTANTIATE_DB_TEST_SUITE(KurierRouting);

} // namespace
