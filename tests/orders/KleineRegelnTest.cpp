// Small rules of the order store and the data module: delivery-day types,
// code texts, exchange file names, product pairs, VAT rate, label barcodes.

#include "OrdersFixture.h"

#include "data/ExpDateiNamen.h"
#include "data/LieferTage.h"
#include "data/SettingsTabelle.h"

// Calls small rule functions with fixed inputs and compares the exact results. The plain tests
// need no opened database: they use free functions, static TDM members or a bare TDM object for
// the file names. The AuftragRegelnDbTest cases go through the Dm of the OrdersTest fixture and
// write rows before they look them up. Several rules read globals such as ToServerDir,
// EigenerDepotStatus or AltMwSt, so a test sets these before the call.
TEST(LieferTage, TypesTextsAndListPositions)
{
    QString t;
    GetPrSaText(6, t);
    EXPECT_EQ(t, "Sa auf Mo (SaM)");
    GetPrSaText(42, t);
    EXPECT_EQ(t, "Standard");
    // Pairs of list position and expected type. Positions 4 and 5 map to types 6 and 7, so a
    // position must not be used as a type; 6 and -1 fall back to 0.
    const int Pos[][2] = {{0, 0}, {1, 1}, {3, 3}, {4, 6}, {5, 7}, {6, 0}, {-1, 0}};
    for (const auto &p : Pos)
        EXPECT_EQ(GetPrSaIdFromItemIndex(p[0]), p[1]) << p[0];
    EXPECT_EQ(GetPrSaId("Direktfahrt"), 4);
    // The text lookup is case-sensitive, and a text it does not find gives 0.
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
    // Starts at -1 so that the 0 expected further down must have been written by SplitCodeText.
    int Nr = -1;
    TDM::SplitCodeText("07:Gewicht", Rest, Nr);
    EXPECT_EQ(Nr, 7);
    EXPECT_EQ(Rest, "Gewicht");
    // One digit before the colon is no prefix: the text comes back whole with number 0. In "ab:x"
    // the colon stands in third place, so the prefix is cut off although it yields no number.
    TDM::SplitCodeText("7:Gewicht", Rest, Nr);
    EXPECT_EQ(Nr, 0);
    EXPECT_EQ(Rest, "7:Gewicht");
    TDM::SplitCodeText("ab:x", Rest, Nr);
    EXPECT_EQ(Nr, 0);
    EXPECT_EQ(Rest, "x");
}

TEST(AuftragRegeln, SmallRules)
{
    // All leading zeros go, not just the first, so "000" becomes empty; zeros inside the number
    // stay.
    EXPECT_EQ(TDM::DelFirstZero("000123"), "123");
    EXPECT_EQ(TDM::DelFirstZero("000"), "");
    EXPECT_EQ(TDM::DelFirstZero("1020"), "1020");
    struct Fall {
        int Produkt;
        const char *Abhol, *Lief;
        int Erwartet;
    };
    // Each row is product, pick-up country, delivery country, expected product. Delivery to "A"
    // turns 0 into 2, and "D" turns 2 back into 0. Pick-up in "CH" turns 1 into 3, while 5 stays 5
    // for both countries. "D" with "d" shows that case does not matter.
    for (const Fall &f : {Fall{0, "", "A", 2}, Fall{2, "", "D", 0}, Fall{3, "CH", "D", 3}, Fall{1, "CH", "D", 3},
                          Fall{8, "D", "d", 7}, Fall{5, "", "A", 5}, Fall{5, "", "D", 5}})
        EXPECT_EQ(TDM::CheckProduktInternational(f.Produkt, f.Abhol, f.Lief), f.Erwartet)
            << f.Produkt << " " << f.Abhol << " " << f.Lief;
    // 6 March 2015 is a Friday. The two failing calls pass a smaller last value than this one, so
    // the day and the product number are what reject them.
    EXPECT_TRUE(TDM::CheckForGL(12, false, QDate(2015, 3, 6), 1, 0.75));
    EXPECT_FALSE(TDM::CheckForGL(12, false, QDate(2015, 3, 7), 1, 0.5)); // Saturday
    EXPECT_FALSE(TDM::CheckForGL(11, false, QDate(2015, 3, 6), 1, 0.5));
}

TEST(AuftragRegeln, LabelBarcodes)
{
    EXPECT_TRUE(TDM::LabelBarCodeOK("R123456789012345"));
    EXPECT_TRUE(TDM::LabelBarCodeOK("0007-12345678-01"));
    // Has the full 16 characters like the accepted codes, so it is not the length that rejects it.
    // The next one is also 16 long but has a letter in 13th place; the one after is a digit short.
    EXPECT_FALSE(TDM::LabelBarCodeOK("4000123456789012"));
    EXPECT_FALSE(TDM::LabelBarCodeOK("000712345678A102"));
    EXPECT_FALSE(TDM::LabelBarCodeOK("000712345678010"));
    EXPECT_FALSE(TDM::LabelBarCodeOK(""));
}

TEST(ExpDateiNamen, NamesOfWrittenFiles)
{
    ToServerDir = "/x/out/";
    ReplKennung = "K";
    KundenModulAktiv = false;
    TDM Dm;
    // The name is the date as ddMMyy followed by the station padded to four digits: 030315 and
    // 0007.
    EXPECT_EQ(Dm.GetExpFileNameAusStation(7, ".EX3", QDate(2015, 3, 3)), "/x/out/0303150007.EX3");
    // ReplKennung goes into the .exp name but not into the .EX3 name of the same station.
    EXPECT_EQ(Dm.GetExpFileNameAusStation(403, ".exp", QDate(2015, 3, 3)), "/x/out/0303150403K.exp");
    EXPECT_EQ(Dm.GetExpFileNameAusStation(403, ".EX3", QDate(2015, 3, 3)), "/x/out/0303150403.EX3");
    // Four digits are a minimum width; a longer station number is not cut.
    EXPECT_EQ(Dm.GetExpFileNameAusStation(12345, ".EX3", QDate(2015, 3, 3)), "/x/out/03031512345.EX3");
    // The folder is dropped, then the four digits after the six of the date are read. Letters
    // behind them do not matter, and a name without these digits gives 0.
    EXPECT_EQ(TDM::GetStationAusExpFileName("C:\\X\\0303150007.EXP"), 7);
    EXPECT_EQ(TDM::GetStationAusExpFileName("0303150007ABC.EXP"), 7);
    EXPECT_EQ(TDM::GetStationAusExpFileName("ABC.EXP"), 0);
    EXPECT_EQ(Dm.GetScanExpDateiName(12, 815, ".EX3", QDate(2015, 3, 3)), "/x/out/0012_000815_20150303.EX3");
    EXPECT_EQ(Dm.GetScanExpDateiName(12, 1234567, ".EX3", QDate(2015, 3, 3)), "/x/out/0012_1234567_20150303.EX3");
    // These are globals, so they are emptied for the tests that run afterwards.
    ToServerDir.clear();
    ReplKennung.clear();
}

TEST(ExpDateiNamen, KindsOfArrivingFiles)
{
    EigenerDepotStatus = 0;
    EXPECT_FALSE(IstPreisInfoDatei("PreisInfo_0007.txt"));
    // The accepted stem has six blanks before the number, where the rejected name has an
    // underscore. Folder and case are ignored.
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
    // Being a known program file and applying here are separate questions: this name passes the
    // first check and fails the second.
    EXPECT_FALSE(ProgramFileAppliesHere("TWAutoImport.exe"));
    EXPECT_TRUE(ProgramFileAppliesHere("TWAutoImportDemo"));
    EXPECT_TRUE(ProgramFileAppliesHere("Trambel.exe"));
}

// Adds nothing to OrdersTest; a fixture name of its own lets these tests be instantiated as their
// own suite.
class AuftragRegelnDbTest : public OrdersTest {};

TEST_P(AuftragRegelnDbTest, VatRateAndNextDeliveryDay)
{
    // Deliberately not 16: the 2006 date must still give 16, so that rate does not come from this
    // global. One hour later, on 1 January 2007, SettingMWST applies.
    AltMwSt = 7;
    SettingMWST = 19;
    EXPECT_EQ(Dm->GetMwSt(QDateTime(QDate(2006, 12, 31), QTime(23, 0))), 16);
    EXPECT_EQ(Dm->GetMwSt(QDateTime(QDate(2007, 1, 1), QTime(0, 0))), 19);
    AltMwSt = 16;
    const QDateTime Freitag(QDate(2015, 3, 6), QTime(10, 30));
    // Type 0 skips the weekend and keeps the time of day; type 1 gives the next Saturday and type
    // 2 the next Sunday.
    EXPECT_EQ(Dm->GetNextTWDay(0, Freitag), QDateTime(QDate(2015, 3, 9), QTime(10, 30)));
    EXPECT_EQ(Dm->GetNextTWDay(1, Freitag).date(), QDate(2015, 3, 7));
    EXPECT_EQ(Dm->GetNextTWDay(2, Freitag).date(), QDate(2015, 3, 8));
    // The start day itself never counts: from a Saturday, type 1 goes on a full week.
    EXPECT_EQ(Dm->GetNextTWDay(1, QDateTime(QDate(2015, 3, 7), QTime(0, 0))).date(), QDate(2015, 3, 14));
    // Good Friday 2015 is a holiday: Thursday 2 April goes to Tuesday 7 April (Easter Monday too).
    EXPECT_EQ(Dm->GetNextTWDay(0, QDateTime(QDate(2015, 4, 2), QTime(0, 0))).date(), QDate(2015, 4, 7));
}

TEST_P(AuftragRegelnDbTest, InvoiceMarksAndLookups)
{
    TVorgang V;
    Dm->ClearTVorgang(V);
    V.AuftrNr = "000700000060";
    V.FaNr = 100;
    V.RechNr = "123";
    ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
    // The order already has invoice number 123, so a number alone does not count as printed.
    EXPECT_FALSE(Dm->IsRechnungGedruckt(V.AuftrNr));
    Dm->SetVorgang(V.AuftrNr, "555", QDateTime(QDate(2015, 3, 31), QTime(0, 0)), true);
    EXPECT_TRUE(Dm->IsRechnungGedruckt(V.AuftrNr));
    EXPECT_FALSE(Dm->IsRechnungGedruckt("000700000099"));

    DialogSeam::ClearShown();
    Dm->SetKomplettGutschrift("999");
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Es wurde KEINE Rechnungsposition freigegeben!");
    // Releasing finds the order by the new number 555, which SetVorgang put in place of 123. It
    // empties the number and resets the printed mark.
    Dm->SetKomplettGutschrift("555");
    EXPECT_EQ(DialogSeam::Shown().last().text, "Die Rechnungspositionen wurden freigegeben!");
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G));
    EXPECT_TRUE(G.RechNr.isEmpty());
    EXPECT_FALSE(G.Rech_Gedruckt);

    Exec("INSERT INTO Mitarbei (MaNr, MaName) VALUES (5, \" Müller \")");
    // The stored name has blanks around it and a capital Ü, so the match must trim both sides and
    // ignore case for umlauts too.
    EXPECT_EQ(Dm->GetMaNr(QString::fromUtf8("  müller")), 5);
    EXPECT_EQ(Dm->GetMaNr("Meier"), -1);

    // Inserted in reverse, so the expected list cannot come from the insert order.
    Exec("INSERT INTO Branchen (BrancheNr, Branche) VALUES (2, \"Bäcker\")");
    Exec("INSERT INTO Branchen (BrancheNr, Branche) VALUES (1, \"Apotheke\")");
    QStringList L;
    Dm->LadeBranchen(L);
    EXPECT_EQ(L, QStringList({"Apotheke", QString::fromUtf8("Bäcker")}));
    EXPECT_EQ(Dm->GetBrancheNr(QString::fromUtf8("Bäcker")), 2);
    QString Name;
    EXPECT_EQ(Dm->GetBranche(1, Name), "Apotheke");

    // A doubled quote inside the SQL text stands for one, so the stored name contains real quotes
    // that the lookup by name has to cope with.
    Exec("INSERT INTO BLZ (BLZ, Bank) VALUES (37050198, \"Sparkasse \"\"Köln\"\"\")");
    EXPECT_EQ(Dm->Bank2BLZ(QString::fromUtf8("Sparkasse \"Köln\"")), 37050198);
    EXPECT_EQ(Dm->BLZ2Bank(37050198), QString::fromUtf8("Sparkasse \"Köln\""));
}

INSTANTIATE_DB_TEST_SUITE(AuftragRegelnDbTest);
