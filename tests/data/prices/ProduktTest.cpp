// Product names and groups, and the delivery-kind texts by invoice variant.

#include "data/Globals.h"
#include "data/prices/UProduktDaten.h"
#include "records/UProdukt.h"

#include <gtest/gtest.h>

// Checks product names, product groups and delivery-kind texts without a database. The name table
// and RechnungsVariante are global, so the tests set them before reading and put them back at the
// end.
TEST(Produkte, NamenUndGruppen)
{
    InitProduktTabelle();
    EXPECT_EQ(GetSendArtName(0), "Standard");
    // 32768 marks an exchange: added to product 21, it keeps that product's name and appends the
    // suffix.
    EXPECT_EQ(GetSendArtName(32768 + 21), "Wertsendung (Austausch)");
    EXPECT_EQ(GetSendArtName(29), "Unbekannt !");
    EXPECT_EQ(GetSendArtName(32768 + 29), "Unbekannt ! (Austausch)");
    SetProduktName(5, "Brief");
    // A name set for 40 is not kept; it reads back empty below.
    SetProduktName(40, "nichts");
    EXPECT_EQ(GetSendArtName(5), "Brief");
    EXPECT_EQ(GetProduktTabName(40), "");
    InitProduktTabelle();

    // Group checks ignore the exchange mark, so 32768 + 5 counts as product 5.
    EXPECT_TRUE(IsProduktLetter(32768 + 5));
    EXPECT_TRUE(IsProduktLetter(15));
    EXPECT_FALSE(IsProduktLetter(16));
    EXPECT_TRUE(IsProduktDay(32768 + 10));
    EXPECT_FALSE(IsProduktDay(12));
    EXPECT_TRUE(IsProduktPack(14));
    EXPECT_TRUE(IsProdukt2Days(20));
    EXPECT_TRUE(IsProduktWert(21 + 32768));
    EXPECT_FALSE(IsProduktKonfig(32768));

    RechnungsVariante = 0;
    EXPECT_EQ(GetSendeArtText(3, true), "Feiertag");
    EXPECT_EQ(GetSendeArtText(5, false), "Bahn / Flieger");
    EXPECT_EQ(GetSendeArtText(8, false), "???");
    RechnungsVariante = 1;
    EXPECT_EQ(GetSendeArtText(0, false), "");
    EXPECT_EQ(GetSendeArtText(6, false), "Sa-Lu");
    RechnungsVariante = 0;
}

TEST(Produkte, DeliveryDayTexts)
{
    RechnungsVariante = 0;
    EXPECT_EQ(GetSendeArtText(3, true), "Feiertag");
    EXPECT_EQ(GetSendeArtText(6, false), "Sa auf Mo (SaM)");
    EXPECT_EQ(GetSendeArtText(8, false), "???");
    // Variant 1 has its own texts: kind 6 changes from "Sa auf Mo (SaM)" to "Sa-Lu".
    RechnungsVariante = 1;
    EXPECT_EQ(GetSendeArtText(0, false), "");
    EXPECT_EQ(GetSendeArtText(6, false), "Sa-Lu");
    RechnungsVariante = 0;
}
