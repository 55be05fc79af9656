// The customer of a consignment number's range and the clean-up of order rows
// without a usable number.

#include "OrdersFixture.h"

class VersandSTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        for (const QString &S : SchemaStatements({"VersandS"}))
            Exec(S);
        int Nr = 0;
        for (auto [FaNr, Von, Bis] : {std::tuple{4711, 12345000LL, 12345999LL}, {88, 2012345000LL, 2012345999LL},
                                      {99014, 500LL, 900LL}})
            Zeile("VersandS", {{"Nr", ++Nr}, {"FaNr", FaNr}, {"AuftrNr_Von", Von}, {"AuftrNr_Bis", Bis}});
    }
};

TEST_P(VersandSTest, TheRangeOfTheNumberGivesTheCustomer)
{
    EigeneStatNr = 13;
    Dm->HatSubDBs = true;
    Dm->SubDBListe = {"Zentrale", "Nord (Sub 14)"};
    struct {
        const char *Nr;
        bool Gefunden;
        int FaNr;
    } Faelle[] = {
        {"001312345678", true, 4711},  // own station: its running part 12345678
        {"001412345678", true, 4711},  // a sub-station counts as own
        {"002012345678", true, 88},    // another station: the whole number 2012345678
        {"001312346000", false, -1},   // just above the range
        {"12345000", true, 4711},      // eight digits without a station: the own station's range
        {"00000700", true, 99014},     // leading zeros removed
        {"0013ABCDEFGH", false, -1},   // no number
        {"", false, -1},
    };
    for (const auto &F : Faelle) {
        int FaNr = 0;
        EXPECT_EQ(Dm->VSKundeZugewiesen(F.Nr, FaNr), F.Gefunden) << F.Nr;
        EXPECT_EQ(FaNr, F.FaNr) << F.Nr;
    }
    EXPECT_FALSE(Dm->Versandscheine.Active());
}

TEST_P(VersandSTest, CheckVorgangDeletesOnlyRowsNumberedEmptyOrZero)
{
    for (const char *Nr : {"", "0", "00", "0000", "000700000001", "x0", "0x"})
        Zeile("Vorgang", {{"AuftrNr", QString(Nr)}, {"FaNr", 1}});
    Dm->CheckVorgang();
    QStringList Rest;
    TQuery Q;
    Q.SetDatabaseName(Dm->DatabaseTWName);
    Q.SQL().Add("SELECT AuftrNr FROM Vorgang ORDER BY AuftrNr");
    Q.Open();
    for (; !Q.Eof(); Q.Next())
        Rest << Q.Fields(0).AsString();
    Q.Close();
    EXPECT_EQ(Rest, QStringList({"00", "0000", "000700000001", "0x", "x0"}));
}

INSTANTIATE_DB_TEST_SUITE(VersandSTest);
