// DATEV account numbers of customers and the international test of imported
// orders.

#include "data/finance/FinanzEinstellungen.h"
#include "data/orders/KdImport.h"
#include "records/VorgangRec.h"

#include <gtest/gtest.h>

TEST(KdImport, DatevKontoFuerKunde)
{
    struct Fall {
        int PickUpNr;
        bool VerwendeFaNr;
        const char *KundenNr, *Konto;
    };
    const Fall Faelle[] = {
        {0, true, "45", "10045"},      {0, true, "2345", "12345"},   {0, true, "52345", "12345"},
        {0, true, "99005", "99005"},   {500, true, "99005", "505"},  {500, false, "99005", "505"},
        {500, false, "98999", "98999"}, {0, false, "45", "45"},      {0, false, "ABC", "ABC"},
        {0, true, "", "10000"},        {0, true, "X12", "10X12"},
    };
    const int AltPickUp = DatevPickUpNr;
    const bool AltVerwende = DatevVerwendeFaNr;
    const QString AltFaNr = DatevFaNr;
    DatevFaNr = "1";
    for (const Fall &F : Faelle) {
        DatevPickUpNr = F.PickUpNr;
        DatevVerwendeFaNr = F.VerwendeFaNr;
        EXPECT_EQ(DatevKontoFuerKunde(F.KundenNr), F.Konto)
            << F.PickUpNr << " " << F.VerwendeFaNr << " " << F.KundenNr;
    }
    DatevPickUpNr = AltPickUp;
    DatevVerwendeFaNr = AltVerwende;
    DatevFaNr = AltFaNr;
}

TEST(KdImport, IstInternational)
{
    struct Fall {
        const char *Fall;
        const char *LiefLand, *Land;
        int SendArtNr, FaNr;
        bool International;
    };
    const Fall Faelle[] = {
        {"domestic, own customer", "D", "D", 2, 100, false},
        {"delivered abroad, own customer", "A", "D", 2, 100, false},
        {"delivered abroad, exchange order", "A", "D", 2 | 0x8000, 100, true},
        {"delivered abroad, other station", "A", "D", 2, 99005, true},
        {"DE counts as abroad", "DE", "D", 2, 99005, true},
        {"other station picked up abroad", "D", "CH", 2, 99005, true},
        {"own customer picked up abroad", "D", "CH", 2, 100, false},
        {"exchange order at home", "D", "D", 2 | 0x8000, 100, false},
        {"a pick-up is an order of another station", "A", "D", 1, 100, true},
    };
    for (const Fall &F : Faelle) {
        TVorgang V;
        V.LiefLand = F.LiefLand;
        V.Land = F.Land;
        V.SendArtNr = F.SendArtNr;
        V.FaNr = F.FaNr;
        EXPECT_EQ(KdImportIstInternational(V), F.International) << F.Fall;
    }
}
