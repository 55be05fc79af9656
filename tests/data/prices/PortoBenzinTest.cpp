// Postage and fuel surcharge of customers and invoices.
#include "PreisFixture.h"

#include "data/TDM.h"

namespace {

// Checks the surcharges that DM works out for customers and writes into invoices, against rows put
// straight into Firmen and RDat. The tests call DM and compare the return value, or the invoice
// columns read back from the database, with amounts worked out by hand. Rates and switches are
// globals which the set-up gives their starting values before each test, so a test may change them
// without putting them back. Inserting and deleting are checked as opposites: after both, the
// invoice must hold its old total again.
class PortoBenzin : public PreisTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it sets SettingPortoKosten and SettingBenzinKosten to 0 and
        // would wipe the rates given below.
        PreisTest::SetUp();
        SettingMWST = 19;
        SettingPortoKosten = 5.00;
        SettingBenzinKosten = 10;
        Zeile("Firmen", {{"FaNr", 1}, {"Porto1", 1}, {"Benzin", 1}, {"BenzinFaktor", 0}});
        Zeile("Firmen", {{"FaNr", 2}, {"Porto1", 0}, {"Benzin", 2}, {"BenzinFaktor", 20}});
        Zeile("Firmen", {{"FaNr", 3}, {"Benzin", 0}});
        // invoice 100 with VAT: 100.00 net + 19.00; invoice 200 without VAT
        const QDateTime ReDat(QDate(2024, 2, 1), QTime(0, 0));
        Zeile("RDat", {{"ReNr", 100}, {"ReDat", ReDat}, {"Soll", 119.00}, {"MwBetrag", 19.00}, {"Porto", 0},
                       {"BenzinKosten", 0}, {"BenzinFaktor", 0}});
        Zeile("RDat", {{"ReNr", 200}, {"ReDat", ReDat}, {"Soll", 80.00}, {"MwBetrag", 0}, {"Porto", 0},
                       {"BenzinKosten", 0}, {"BenzinFaktor", 15}});
    }
    struct Rechnung {
        double Soll, MwBetrag, Porto, Benzin;
    };
    Rechnung Lies(int ReNr)
    {
        const QVariantMap p{{"n", ReNr}};
        return {Scalar("SELECT Soll FROM RDat WHERE ReNr = :n", p).toDouble(),
                Scalar("SELECT MwBetrag FROM RDat WHERE ReNr = :n", p).toDouble(),
                Scalar("SELECT Porto FROM RDat WHERE ReNr = :n", p).toDouble(),
                Scalar("SELECT BenzinKosten FROM RDat WHERE ReNr = :n", p).toDouble()};
    }
};

TEST_P(PortoBenzin, CustomerLookups)
{
    EXPECT_TRUE(DM->UsePortoPapier(1));
    EXPECT_FALSE(DM->UsePortoPapier(2));
    EXPECT_FALSE(DM->UsePortoPapier(9));
    EXPECT_EQ(DM->_ReadBenzinKosten(2), 2);
    EXPECT_EQ(DM->_ReadBenzinKosten(9), 0);
    // without fuel per position: sum for 1 and 2, never per position
    EXPECT_TRUE(DM->UseBenzinKostenJeSumme(1));
    EXPECT_TRUE(DM->UseBenzinKostenJeSumme(2));
    EXPECT_FALSE(DM->UseBenzinKostenJePosition(2));
    // with it (station 123)
    EigeneStatNr = 123;
    // The switch moves customer 2 from a surcharge on the sum to one per position; the two answers
    // swap, so the cost is not charged twice.
    OptBenzinInPosition = true;
    EXPECT_FALSE(DM->UseBenzinKostenJeSumme(2));
    EXPECT_TRUE(DM->UseBenzinKostenJePosition(2));
    EXPECT_FALSE(DM->UseBenzinKosten(3));
}

TEST_P(PortoBenzin, FuelSurchargeOfAnAmount)
{
    EXPECT_DOUBLE_EQ(DM->BerechneBenzinZuschlag(2, "", 50), 0); // switched off
    OptBenzin = true;
    // 50.06 x 10 % = 5.006, which rounds up to 5.01.
    EXPECT_DOUBLE_EQ(DM->BerechneBenzinZuschlag(2, "", 50.06), 5.01);  // station 10 %, to cents
    EXPECT_DOUBLE_EQ(DM->BerechneBenzinZuschlag(2, "200", 50), 7.50);  // the invoice's 15 %
    EXPECT_DOUBLE_EQ(DM->BerechneBenzinZuschlag(2, "100", 50), 5.00);  // invoice 0 %: the station's
    EigeneStatNr = 123;
    OptBenzinInPosition = true;
    EXPECT_DOUBLE_EQ(DM->BerechneBenzinZuschlag(2, "", 50), 10.00);    // the customer's 20 %
    EXPECT_DOUBLE_EQ(DM->BerechneBenzinZuschlag(3, "", 50), 0);        // the customer pays none
    // A given invoice decides even at 0 %: the result falls back to the station's 50 x 10 % =
    // 5.00, while the same customer without an invoice pays 10.00.
    EXPECT_DOUBLE_EQ(DM->BerechneBenzinZuschlag(2, "100", 50), 5.00);  // invoice percent 0 beats the customer's
}

TEST_P(PortoBenzin, PostageAndFuelOnAnInvoiceWithVat)
{
    DM->InsertPortoPapier(100);
    Rechnung r = Lies(100);
    EXPECT_DOUBLE_EQ(r.Porto, 5.00);
    // Postage is a net amount with VAT on top: 5.00 x 19 % = 0.95 goes into Soll and into MwBetrag
    // alike.
    EXPECT_DOUBLE_EQ(r.Soll, 119.00 + 5.00 + 0.95);
    EXPECT_DOUBLE_EQ(r.MwBetrag, 19.95);
    DM->InsertPortoPapier(100); // a second time counts once
    EXPECT_DOUBLE_EQ(Lies(100).Soll, 124.95);

    // fuel: the base leaves postage and VAT out: 100.00 x 10 % = 10.00 + 1.90 VAT
    DM->InsertBenzinKosten(100);
    r = Lies(100);
    // With the postage in the base this would be 10.50.
    EXPECT_DOUBLE_EQ(r.Benzin, 10.00);
    EXPECT_DOUBLE_EQ(r.Soll, 124.95 + 11.90);
    EXPECT_DOUBLE_EQ(r.MwBetrag, 21.85);
    DM->InsertBenzinKosten(100);
    EXPECT_DOUBLE_EQ(Lies(100).Soll, 136.85);

    DM->DeleteBenzinKosten(100);
    DM->DeletePortoPapier(100);
    r = Lies(100);
    EXPECT_DOUBLE_EQ(r.Soll, 119.00);
    EXPECT_DOUBLE_EQ(r.MwBetrag, 19.00);
    EXPECT_DOUBLE_EQ(r.Porto, 0);
    EXPECT_DOUBLE_EQ(r.Benzin, 0);
}

TEST_P(PortoBenzin, FuelOnAnInvoiceAddsItsRoundedAmounts)
{
    // 33.33 net at 10 %: f = 3.333 gives 3.33 and its VAT 0.63; the total takes
    // these, so that removing the fuel costs restores it
    Zeile("RDat", {{"ReNr", 300}, {"ReDat", QDateTime(QDate(2024, 2, 1), QTime(0, 0))}, {"Soll", 39.66},
                   {"MwBetrag", 6.33}, {"Porto", 0}, {"BenzinKosten", 0}, {"BenzinFaktor", 0}});
    DM->InsertBenzinKosten(300);
    const Rechnung r = Lies(300);
    // The rounded parts give 39.66 + 3.33 + 0.63 = 43.62, the unrounded 3.333 x 1.19 would give
    // about 43.626. The tolerance is there because such sums are not exact in binary.
    EXPECT_NEAR(r.Soll, 43.62, 1e-9);
    EXPECT_NEAR(r.Benzin, 3.33, 1e-9);
    EXPECT_NEAR(r.MwBetrag, 6.96, 1e-9);
    DM->DeleteBenzinKosten(300);
    EXPECT_NEAR(Lies(300).Soll, 39.66, 1e-9);
}

TEST_P(PortoBenzin, PostageAndFuelOnAnInvoiceWithoutVat)
{
    DM->InsertPortoPapier(200);
    DM->InsertBenzinKosten(200);
    Rechnung r = Lies(200);
    // Invoice 200 carries 15 % in BenzinFaktor, yet the insert takes the station's 10 % of 80.00 =
    // 8.00. As MwBetrag is 0, neither amount gets VAT.
    EXPECT_DOUBLE_EQ(r.Soll, 80.00 + 5.00 + 8.00);
    EXPECT_DOUBLE_EQ(r.MwBetrag, 0);
    EXPECT_DOUBLE_EQ(r.Benzin, 8.00);
    // Postage goes first here and fuel second, the reverse of the test with VAT, so both orders of
    // removal are covered.
    DM->DeletePortoPapier(200);
    DM->DeleteBenzinKosten(200);
    EXPECT_DOUBLE_EQ(Lies(200).Soll, 80.00);
    DM->InsertPortoPapier(999); // no such invoice: nothing happens
    EXPECT_TRUE(Meldungen().isEmpty());
}

TEST_P(PortoBenzin, FuelPositions)
{
    Zeile("RDatPos", {{"ReNr", 100}, {"PosNr", 1}, {"AuftrNr", "010012345678"}, {"BenzinKosten", 1.25},
                      {"BenzinFaktor", 12.5}});
    EXPECT_TRUE(DM->ExistsRDatPosBenzin(100));
    EXPECT_FALSE(DM->ExistsRDatPosBenzin(200));
    EXPECT_FALSE(DM->ExistsRDatPosBenzin(0));
    double k = 0, f = 0;
    // k and f are filled by the call and start at 0, so the values below can only come from the
    // position.
    EXPECT_TRUE(DM->GetRDatPosBenzinKosten(k, f, 100, "010012345678"));
    EXPECT_DOUBLE_EQ(k, 1.25);
    EXPECT_DOUBLE_EQ(f, 12.5);
    // An order number with both kinds of quotes and an OR must count as plain text and match no
    // position.
    EXPECT_FALSE(DM->GetRDatPosBenzinKosten(k, f, 100, "x\"' OR 1=1"));
}

TEST_P(PortoBenzin, EmptyCountryRow)
{
    ASSERT_TRUE(DM->MakeEmptyPreise("PL"));
    EXPECT_EQ(Scalar("SELECT S10Bez FROM Preise WHERE Land = 'PL'").toString(), "Sonderzuschlag");
    EXPECT_DOUBLE_EQ(Scalar("SELECT G16kg FROM Preise WHERE Land = 'PL'").toDouble(), 0);
    // Marks the row: if the second call wrote an empty row over it, Z1 would no longer be 3.
    Exec("UPDATE Preise SET Z1 = 3 WHERE Land = 'PL'");
    EXPECT_FALSE(DM->MakeEmptyPreise("PL"));
    EXPECT_EQ(Meldungen().size(), 1);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Z1 FROM Preise WHERE Land = 'PL'").toDouble(), 3);
}

INSTANTIATE_DB_TEST_SUITE(PortoBenzin);

} // namespace
