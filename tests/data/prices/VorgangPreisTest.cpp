// The order price calculation against price rows in the station database.
#include "PreisFixture.h"

#include "data/Regionaltarif.h"
#include "data/TDM.h"

namespace {

class VorgangPreis : public PreisTest {
protected:
    void SetUp() override
    {
        PreisTest::SetUp();
        // the customer row of the worked example
        Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "D"}, {"Z2", 8.00}, {"G1kg", 1}, {"G1", 0.50}, {"G2kg", 5},
                          {"G2", 0.40}, {"T3", 6.00}, {"S1", 5.00}, {"S9", 3.00}, {"S17", 0}, {"RabattArt", 0},
                          {"W51", 10}, {"S12", 4.00}, {"PR5", 1.50}, {"PR3", 2.00}});
        Plz(12345, 2, 100, 7);
    }
};

TEST_P(VorgangPreis, WorkedExampleGivesItsFigures)
{
    TVorgang V = Auftrag();
    V.Gewicht = 6.4;
    V.LiefZeitBis = 10;
    V.Sonderleistung = 1 | 512;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.GrundDM, 8.00);
    EXPECT_NEAR(V.GewichtDM, 2.80, 1e-9);
    EXPECT_DOUBLE_EQ(V.TerminDM, 6.00);
    EXPECT_DOUBLE_EQ(V.SonderDM, 5.00);
    EXPECT_DOUBLE_EQ(V.SpaetDM, 3.00);
    EXPECT_DOUBLE_EQ(V.VSummeDM, 0.00);
    EXPECT_NEAR(V.RabattDM, 2.48, 1e-9);
    EXPECT_NEAR(GetVorgangNetto(V), 22.32, 1e-9);
    // the open delivering station was routed
    EXPECT_EQ(V.LiefStation, 100);
    EXPECT_EQ(V.Tour, 7);
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
}

TEST_P(VorgangPreis, NoPriceForCustomerZeroButStationAndStore)
{
    TVorgang V = Auftrag();
    V.FaNr = 0;
    V.GrundDM = 1.25;
    DM->BerechneVorgangPreis(V, 2, false, true, false);
    EXPECT_EQ(V.LiefStation, 100);
    EXPECT_DOUBLE_EQ(V.GrundDM, 1.25);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = :n", {{"n", V.AuftrNr}}).toInt(), 1);
}

TEST_P(VorgangPreis, PrintedInvoiceIsNeitherRoutedNorPriced)
{
    TVorgang V = Auftrag();
    V.Rech_Gedruckt = true;
    V.GrundDM = 99;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_EQ(V.LiefStation, -1);
    EXPECT_DOUBLE_EQ(V.GrundDM, 99);
}

TEST_P(VorgangPreis, MissingPriceRowIsReportedAndOrderStillStored)
{
    TVorgang V = Auftrag();
    V.FaNr = 4712;   // no Rabatte row and no Preise row for "D"
    V.GrundDM = 7;
    DM->BerechneVorgangPreis(V, 2, false, true, false);
    EXPECT_DOUBLE_EQ(V.GrundDM, 7);
    EXPECT_TRUE(Meldungen().contains("Die Preis-/Rabattinformationen wurden nicht gefunden!"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang").toInt(), 1);
    // without the report flag nothing is shown
    DialogSeam::ClearShown();
    DM->BerechneVorgangPreisAlt(V, 0, false, false, false);
    EXPECT_TRUE(Meldungen().isEmpty());
}

TEST_P(VorgangPreis, FixedPriceStation)
{
    EigeneStatNr = 123;
    HatSpalteVersicherungsKosten = true;
    TVorgang V = Auftrag();
    V.FestPreis = 0;
    V.VersicherungsKosten = 2.50;
    V.Sonderleistung = 1;
    V.SonderDM = 4.44;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.GrundDM, 0);
    EXPECT_DOUBLE_EQ(V.SonderDM, 4.44);   // not recomputed
    EXPECT_DOUBLE_EQ(V.VSummeDM, 2.50);   // the fixed insurance charge as it is
    V.VersicherungsKosten = -1;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.VSummeDM, -1);
    V.FestPreis = -1;                      // below 0: priced normally
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.GrundDM, 8.00);
    EXPECT_DOUBLE_EQ(V.SonderDM, 5.00);
}

// A database error while pricing reaches the caller, and the order is not stored.
TEST_P(VorgangPreis, DatabaseErrorReachesTheCallerAndNothingIsStored)
{
    Exec("ALTER TABLE Rabatte DROP COLUMN G7");
    TVorgang V = Auftrag();
    EXPECT_THROW(DM->BerechneVorgangPreis(V, 2, false, true, false), EDatabaseError);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang").toInt(), 0);
}

TEST_P(VorgangPreis, LatePickUpByHandStaysWhileBitIsSet)
{
    TVorgang V = Auftrag();
    V.Sonderleistung = 512;
    V.SpaetDM = 12.5;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.SpaetDM, 12.5);
    V.Sonderleistung = 0;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.SpaetDM, 0);
}

TEST_P(VorgangPreis, NoDiscountCases)
{
    struct Fall {
        const char *Name;
        int Produkt;
        bool RechEmpf;
        int LiefZeitBis;
        double Termin, Rabatt;
    } Faelle[] = {
        {"Standard", 0, false, 10, 6.00, 0.80 + 0.60},
        {"Empfaenger zahlt", 0, true, 10, 6.00, 0},
        {"Brief", 5, false, 10, 0, 0},
    };
    for (const Fall &f : Faelle) {
        TVorgang V = Auftrag();
        V.SendArtNr = f.Produkt;
        V.RechEmpf = f.RechEmpf;
        V.LiefZeitBis = f.LiefZeitBis;
        DM->BerechneVorgangPreis(V, 0, false, true, false);
        EXPECT_DOUBLE_EQ(V.TerminDM, f.Termin) << f.Name;
        EXPECT_NEAR(V.RabattDM, f.Rabatt, 1e-9) << f.Name;
    }
}

TEST_P(VorgangPreis, InsuranceWithCustomerDiscountRoundsHalfEven)
{
    Exec("UPDATE Rabatte SET S17 = 50 WHERE FaNr = 4711");
    VersicherungFreiBisEuro = 500;
    for (auto &i : VersicherungIntervalle)
        i = VersicherungIntervallRec{};
    VersicherungIntervalle[0] = {500, 0.25, 1}; // 0.25 fixed -> 50 % gives 0.125 -> 0.12
    TVorgang V = Auftrag();
    V.Sonderleistung = 1024;
    V.WWPreis = 800;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.VSummeDM, 0.12);
    V.Sonderleistung = 0;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.VSummeDM, 0);
}

// Exchange leg priced by reference: only the delivery-day surcharge, and a
// weight surcharge only for the weight above the main order's.
TEST_P(VorgangPreis, ExchangeLegPricedByReference)
{
    TVorgang Haupt = Auftrag();
    Haupt.AuftrNr = "010000000001";
    Haupt.AustauschVsNr = "010000000002";
    Haupt.AuftragStatus = 1;
    Haupt.Gewicht = 3;
    Haupt.GewichtDM = 1.00;
    ASSERT_TRUE(DM->MakeNewVorgang(Haupt, false));

    TVorgang V = Auftrag();
    V.AuftrNr = "010000000002";
    V.SendArtNr = 32768;
    V.AustauschVsNr = "010000000001";
    V.AuftragStatus = 2;
    V.Art2 = 1;                     // Saturday: S12 4.00
    V.AuftrDat = QDateTime(QDate(2024, 3, 5), QTime(14, 30)); // a time part still finds the main order
    V.Gewicht = 2;                  // lighter than the main order
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.GrundDM, 4.00);
    EXPECT_DOUBLE_EQ(V.GewichtDM, 0);
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();

    V.Gewicht = 7;                  // 7 kg: 2.80 minus the main order's 1.00
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_NEAR(V.GewichtDM, 1.80, 1e-9);

    V.AustauschVsNr = "010000000009"; // no main order
    Exec("UPDATE Vorgang SET AustauschVsNr = 'x'");
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.GewichtDM, 0);
    EXPECT_TRUE(Meldungen().contains(
        "Konnte den Hauptauftrag zu Austausch 010000000002 für Gewichtsvergleich nicht ermitteln !"));
}

// An order of another station keeps the dearer base price and weight surcharge
// of its two addresses; deadline and services stay the delivery address's.
TEST_P(VorgangPreis, OrderOfAnotherStationTakesDearerAddress)
{
    Exec("UPDATE Rabatte SET Z3 = 20 WHERE FaNr = 4711");
    Plz(54321, 3, 200, 1, "Trier");
    TVorgang V = Auftrag();
    V.SendArtNr = 1;                // pick-up: PR3 2.00
    V.Land = "D";
    V.PLZ = "54321";
    V.QOVStation = -1;
    V.LiefZeitBis = 10;
    V.Sonderleistung = 1;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    // delivery address: 8 + 2 = 10; pick-up address: 20 + 2 = 22
    EXPECT_DOUBLE_EQ(V.GrundDM, 22.00);
    EXPECT_DOUBLE_EQ(V.TerminDM, 6.00);
    EXPECT_DOUBLE_EQ(V.SonderDM, 5.00);
    // discount: the delivery address's (10 + 6 + 5) x 10 % = 2.10 over its net
    // 18.90, the copy's 3.30 over 29.70; 2.10 - 10 x q1 + 22 x q2
    EXPECT_NEAR(V.RabattDM, 2.10 - 10 * (2.10 / 18.90) + 22 * (3.30 / 29.70), 1e-9);
    EXPECT_NEAR(V.RabattDM, 3.43333, 1e-5);
    EXPECT_EQ(V.LiefStation, 100);
}

// A price run reads each row once and keeps it until the run ends.
TEST_P(VorgangPreis, PriceRunKeepsRowsForTheRun)
{
    TVorgang V = Auftrag();
    {
        TPreisLauf Lauf;
        DM->BerechneVorgangPreis(V, 0, false, true, false);
        EXPECT_DOUBLE_EQ(V.GrundDM, 8.00);
        Exec("UPDATE Rabatte SET Z2 = 9 WHERE FaNr = 4711");
        TVorgang W = Auftrag();
        DM->BerechneVorgangPreis(W, 0, false, true, false);
        EXPECT_DOUBLE_EQ(W.GrundDM, 8.00);
        EXPECT_EQ(W.LiefStation, 100);
    }
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.GrundDM, 9.00);
}

INSTANTIATE_DB_TEST_SUITE(VorgangPreis);

} // namespace
