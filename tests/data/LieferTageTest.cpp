// Delivery-day types, code texts and the names and kinds of exchange files.

#include "data/ExpDateiNamen.h"
#include "data/Globals.h"
#include "data/LieferTage.h"
#include "data/TDM.h"

#include <gtest/gtest.h>

TEST(LieferTage, TypesTextsAndListPositions)
{
    QString t;
    GetPrSaText(6, t);
    EXPECT_EQ(t, "Sa auf Mo (SaM)");
    GetPrSaText(42, t);
    EXPECT_EQ(t, "Standard");
    const int Pos[][2] = {{0, 0}, {1, 1}, {3, 3}, {4, 6}, {5, 7}, {6, 0}, {-1, 0}};
    for (const auto &p : Pos)
        EXPECT_EQ(GetPrSaIdFromItemIndex(p[0]), p[1]) << p[0];
    EXPECT_EQ(GetPrSaId("Direktfahrt"), 4);
    EXPECT_EQ(GetPrSaId("direktfahrt"), 0);
    EXPECT_EQ(GetPrSaId("Bahn / Flieger"), 5);
    EXPECT_TRUE(SendungAdressOK("N", "A", 1, "O", "P", "D"));
    EXPECT_FALSE(SendungAdressOK("N", "A", 0, "O", "P", "D"));
    EXPECT_FALSE(SendungAdressOK("N", "", 1, "O", "P", "D"));
}

TEST(LieferTage, CodeTexts)
{
    EXPECT_EQ(TDM::FmtCodeText("Gewicht", 7), "07:Gewicht");
    QString Rest;
    int Nr = -1;
    TDM::SplitCodeText("07:Gewicht", Rest, Nr);
    EXPECT_EQ(Nr, 7);
    EXPECT_EQ(Rest, "Gewicht");
    TDM::SplitCodeText("7:Gewicht", Rest, Nr);
    EXPECT_EQ(Nr, 0);
    EXPECT_EQ(Rest, "7:Gewicht");
    TDM::SplitCodeText("ab:x", Rest, Nr);
    EXPECT_EQ(Nr, 0);
    EXPECT_EQ(Rest, "x");
}

TEST(ExpDateiNamen, NamesOfWrittenFiles)
{
    ToServerDir = "/x/out/";
    ReplKennung = "K";
    KundenModulAktiv = false;
    TDM Dm;
    EXPECT_EQ(Dm.GetExpFileNameAusStation(7, ".EX3", QDate(2015, 3, 3)), "/x/out/0303150007.EX3");
    EXPECT_EQ(Dm.GetExpFileNameAusStation(403, ".exp", QDate(2015, 3, 3)), "/x/out/0303150403K.exp");
    EXPECT_EQ(Dm.GetExpFileNameAusStation(403, ".EX3", QDate(2015, 3, 3)), "/x/out/0303150403.EX3");
    EXPECT_EQ(Dm.GetExpFileNameAusStation(12345, ".EX3", QDate(2015, 3, 3)), "/x/out/03031512345.EX3");
    EXPECT_EQ(TDM::GetStationAusExpFileName("C:\\X\\0303150007.EXP"), 7);
    EXPECT_EQ(TDM::GetStationAusExpFileName("0303150007ABC.EXP"), 7);
    EXPECT_EQ(TDM::GetStationAusExpFileName("ABC.EXP"), 0);
    EXPECT_EQ(Dm.GetScanExpDateiName(12, 815, ".EX3", QDate(2015, 3, 3)), "/x/out/0012_000815_20150303.EX3");
    EXPECT_EQ(Dm.GetScanExpDateiName(12, 1234567, ".EX3", QDate(2015, 3, 3)), "/x/out/0012_1234567_20150303.EX3");
    ToServerDir.clear();
    ReplKennung.clear();
}

TEST(ExpDateiNamen, KindsOfArrivingFiles)
{
    EigenerDepotStatus = 0;
    EXPECT_FALSE(IstPreisInfoDatei("PreisInfo_0007.txt"));
    EXPECT_TRUE(IstPreisInfoDatei("/in/preisinfo      0007.txt"));
    // A co-loader takes both stems.
    EigenerDepotStatus = 16;
    EXPECT_TRUE(IstPreisInfoDatei("PreisInfo      _coloader0007.txt"));
    EXPECT_TRUE(IstPreisInfoDatei("PreisInfo      0007.txt"));
    EXPECT_FALSE(IstPreisInfoDatei("PreisInfo_coloader0007.txt"));
    EigenerDepotStatus = 0;
    EXPECT_TRUE(IstRoutingInfoDatei("RoutingInfo.QRP"));
    EXPECT_TRUE(IstZonenDatei("KMZO0007.zip"));
    EXPECT_FALSE(IstZonenDatei("kmzo0007.txt"));
    EXPECT_TRUE(IstLieferKonditionenDatei("LieferKonditionen7.TXT"));
    EXPECT_TRUE(IstDepotsDatei("Depots.xml"));
    EXPECT_EQ(StationOfFileName("007Trambel.exe"), 7);
    EXPECT_EQ(StationOfFileName("abc.exe"), 0);
    EXPECT_TRUE(IsProgramFile("TWAutoImport.exe"));
    EXPECT_FALSE(ProgramFileAppliesHere("TWAutoImport.exe"));
    EXPECT_TRUE(ProgramFileAppliesHere("TWAutoImportDemo"));
    EXPECT_TRUE(ProgramFileAppliesHere("Trambel.exe"));
}
