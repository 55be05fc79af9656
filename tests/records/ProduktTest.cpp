// The network products: names, groups, lists and the product list's options.
#include "records/UProduktListe.h"
#include "records/VorgangRec.h"

#include <gtest/gtest.h>

namespace {

// Checks the product functions, which work on three globals: the product table, ProduktRecListe
// and GermanLetterListenpreis. A product number may carry the bit 32768 for an exchange, and many
// of the lookups ignore it. Some tests rename products, add list entries or clear a name, so the
// fixture sets all three globals up again before each test.
class Produkte : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitProduktTabelle();
        ClearProduktRecListe(ProduktRecListe);
        // The list test expects the products 9 and 15 behind 5, which appear only while this name
        // is filled.
        GermanLetterListenpreis.GLNameZX = "German Letter";
    }
    void TearDown() override { ClearProduktRecListe(ProduktRecListe); }
};

TEST_F(Produkte, NamesOfNumbers)
{
    EXPECT_EQ(GetSendArtName(32768 + 21), "Wertsendung (Austausch)");
    EXPECT_EQ(GetSendArtName(29), "Unbekannt !");
    EXPECT_EQ(GetSendArtName(32768 + 29), "Unbekannt ! (Austausch)");
    EXPECT_EQ(GetProduktNrByName("Koffer Abholung"), 28);
    // Unlike the carrier search, this one respects upper and lower case.
    EXPECT_EQ(GetProduktNrByName("koffer abholung"), -1);
    TVorgang V;
    V.SendArtNr = 2;
    EXPECT_EQ(GetVorgangProduktName(V), "International");
    V.LiefLand = "eco";
    // For product 2 the country field can carry "eco", which changes the name from International
    // to Economy.
    EXPECT_EQ(GetVorgangProduktName(V), "Economy");
}

TEST_F(Produkte, GroupsMaskTheExchangeBit)
{
    // 32768 is product 0 with the exchange bit. This check does not strip the bit, unlike the
    // group checks below.
    EXPECT_FALSE(IsProduktKonfig(32768));
    EXPECT_TRUE(IsProduktKonfig(0));
    EXPECT_FALSE(IsProduktKonfig(14));
    EXPECT_TRUE(IsProduktLetter(32768 + 5));
    EXPECT_TRUE(IsProduktDay(32768 + 10));
    EXPECT_TRUE(IsProduktKoffer(28));
    EXPECT_FALSE(IsProduktWert(22));
}

TEST_F(Produkte, OptionsComeFromTheProductList)
{
    // The list is still empty here, so products 1, 7 and 3 have their options without an entry.
    EXPECT_TRUE(IsProduktAbholung(1));
    EXPECT_TRUE(IsProduktAbholung(32768 + 7));
    EXPECT_FALSE(IsProduktAbholung(0)); // configured, no list entry
    EXPECT_TRUE(IsProduktMinTermin(3));
    EXPECT_FALSE(IsProduktMinTermin(27));
    ProduktListenRec r;
    r.ProduktID = 27;
    r.Zone = 1;
    // The value 3 turns on both options tested below, collection and minimum time, for a product
    // that had no minimum time before.
    r.Optionen = 3;
    r.ZeitFenster = 4;
    ProduktRecListe << r;
    r.Zone = 2;
    r.ZeitFenster = 9;
    ProduktRecListe << r;
    EXPECT_TRUE(IsProduktAbholung(27));
    EXPECT_TRUE(IsProduktMinTermin(27));
    EXPECT_EQ(GetProduktZeitFenster(32768 + 27), 4); // first entry
    ProduktListenRec Aus;
    GetProduktRec(27, Aus);
    EXPECT_EQ(Aus.Zone, 1);
    GetProduktRec(26, Aus);
    // An unknown product resets the record, which still held product 27 from the call before.
    EXPECT_EQ(Aus.ProduktID, 0);
    // time windows
    EXPECT_TRUE(CheckProduktZeitFenster(0, 0, 9));
    // Product 27 needs four hours from the entry above: 8 to 11 is only three, 8 to 12 just fits.
    EXPECT_FALSE(CheckProduktZeitFenster(27, 8, 11));
    EXPECT_TRUE(CheckProduktZeitFenster(27, 8, 12));
    EXPECT_TRUE(CheckProduktZeitFenster(4, 8, 9)); // not configured
}

TEST_F(Produkte, ListsAndSqlLists)
{
    QStringList l;
    // Names come in the order of the numbers passed in, not sorted by number.
    FillProduktItems(l, {0, 5, 2, 22});
    // 22 "Overnight" is added; 9 and 15 follow 5
    EXPECT_EQ(l, QStringList({"Standard", "Wendrel Letter WZ", "Wendrel Letter FL", "Wendrel Letter PR",
                              "International", "Overnight"}));
    SetProduktName(22, "Standard");
    FillProduktItems(l, {0, 22});
    EXPECT_EQ(l, QStringList({"Standard"})); // a shared name once
    GermanLetterListenpreis.GLNameZX.clear();
    // With the name cleared, product 5 no longer brings the two others along.
    FillProduktItems(l, {5});
    EXPECT_EQ(l, QStringList({"Wendrel Letter WZ"}));
    // The exchange bit is ignored when looking for the position, so 32773 finds the entry of
    // product 5.
    EXPECT_EQ(GetProduktIndex(l, 32768 + 5), 0);
    EXPECT_EQ(GetProduktIndex(l, 2), -1);
    EXPECT_EQ(GetProduktIndex(l, 40), -1);
    // Each number is followed by itself plus the second argument, 5 + 32768 = 32773, so the SQL
    // also finds exchanges; 0 adds nothing.
    EXPECT_EQ(MakeProduktSqlListe({5, 9}, 32768), "(5,32773,9,32777)");
    EXPECT_EQ(MakeProduktSqlListe({5}, 0), "(5)");
    EXPECT_EQ(GetKonfigProduktListe(), " (0, 5, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28) ");
}

TEST_F(Produkte, GermanLetterSettingsCompare)
{
    GermanLetterSettingRec a, b;
    InitGermanLetterSetting(a);
    InitGermanLetterSetting(b);
    EXPECT_TRUE(GermanLetterSettingGleich(a, b));
    EXPECT_DOUBLE_EQ(a.GLPreisZ1, 7.00);
    EXPECT_EQ(a.GLTerminZX, 12);
    b.GLNameZX = "german letter";
    EXPECT_FALSE(GermanLetterSettingGleich(a, b));
    // Copying removes the difference in the name, so the next comparison fails through glUnfrei
    // alone.
    b = a;
    b.glUnfrei = true;
    EXPECT_FALSE(GermanLetterSettingGleich(a, b));
}

} // namespace
