// Price rows, zones and single surcharges read from the station database.
#include "PreisFixture.h"
#include "TestVerbindung.h"

#include "data/TDM.h"
#include "data/prices/PreisLauf.h"
#include "data/prices/UProduktDaten.h"

#include <QColor>

namespace {

class PreisZeilen : public PreisTest {
protected:
    void SetUp() override
    {
        PreisTest::SetUp();
        Zeile("Preise", {{"Land", "D"}, {"Z1", 6.0}, {"Z2", 8.0}, {"G1kg", 1}, {"G1", 0.50}, {"G2kg", 5},
                         {"G2", 0.40}, {"PR1", 3.3}, {"PR2", 4.4}, {"S12", 2.0}, {"S13", 3.0}, {"S14", 4.0},
                         {"S15", 5.0}, {"S16", 6.0}, {"T1", 1.0}, {"T5", 5.0}, {"GLPreisZ1", 4.5},
                         {"GLPreisZX", 5.5}, {"glFreiKg", 1.0}, {"glKgPreis", 0.7}, {"glUnfrei", 0},
                         {"glAlleSonderLstg", 0}, {"Sox1", 1.10}, {"Sox2", 2.20}, {"S10Bez", ""}});
        Zeile("Preise", {{"Land", "A"}, {"Z1", 20.0}, {"G1kg", 0.5}, {"G1", 1.0}, {"G2kg", 2}, {"G2", 0.8}});
        Zeile("Preise", {{"Land", "CH"}, {"Z1", 30.0}, {"G1kg", 1}, {"G1", 1.0}});
        Zeile("Rabatte", {{"FaNr", 5}, {"Land", "D"}, {"Z1", 7.0}, {"PLZ1V", "10000"}, {"PLZ1B", "19999"},
                          {"PLZ1Betrag", 11.0}, {"PLZ2V", "12000"}, {"PLZ2B", "12999"}, {"PLZ2Betrag", 12.0},
                          {"RabattArt", 1}, {"W51", 3}, {"S10Bez", ""}});
        Plz(12345, 1);
        Plz(23456, 9);
        Plz(34567, 1, 300, 2, "Bad A");
        Plz(34567, 1, 300, 3, "Bad B");
        Zeile("PLZStatA", {{"PLZ", "1010"}, {"Land", "A"}, {"Ort", "Wien"}, {"Zone", 1}, {"Station", 0}});
    }
    TPreisInfo Land(const QString &L)
    {
        TPreisInfo P;
        EXPECT_TRUE(DM->GetLandPreisInfo(L, P)) << L.toStdString();
        return P;
    }
};

TEST_P(PreisZeilen, ChoosingTheRow)
{
    TPreisInfo P;
    bool IstKunde = true;
    // customer 5 has no row for "A": the country row, not a customer row
    ASSERT_TRUE(DM->GetPreisInfo(P, IstKunde, "A", 5));
    EXPECT_FALSE(IstKunde);
    EXPECT_DOUBLE_EQ(P.Z[0], 20.0);
    // customer 5 for a blank country: its "D" row with the customer-only fields
    ASSERT_TRUE(DM->GetPreisInfo(P, IstKunde, " ", 5));
    EXPECT_TRUE(IstKunde);
    EXPECT_TRUE(P.IstKunde);
    EXPECT_EQ(P.RabattArt, 1);
    EXPECT_EQ(P.PlzVon[1], 12000);
    EXPECT_EQ(P.PlzBis[2], -1);
    EXPECT_EQ(P.S10Bez, "Allgemeine Sonderleistung");
    // customer numbers of 100000 and more never read Rabatte
    Zeile("Rabatte", {{"FaNr", 100000}, {"Land", "D"}, {"Z1", 99.0}});
    ASSERT_TRUE(DM->GetPreisInfo(P, IstKunde, "D", 100000));
    EXPECT_FALSE(IstKunde);
    EXPECT_DOUBLE_EQ(P.Z[0], 6.0);
    EXPECT_EQ(P.S10Bez, "");
    // German Letter settings and further services of the row
    EXPECT_DOUBLE_EQ(P.GermanLetter.GLPreisZX, 5.5);
    EXPECT_DOUBLE_EQ(P.SoX[1], 2.20);
    // neither row
    EXPECT_FALSE(DM->GetPreisInfo(P, IstKunde, "PL", 5));
}

// In a price run a customer's rows are read together, and after enough
// customers the whole table; every country must still give the row it gives
// when read alone (a spelling the backend's collation matches included).
TEST_P(PreisZeilen, PriceRunGivesTheRowsReadAlone)
{
    Zeile("Rabatte", {{"FaNr", 5}, {"Land", "A"}, {"Z1", 21.0}, {"W51", 4}});
    Zeile("Rabatte", {{"FaNr", 6}, {"Land", "CH"}, {"Z1", 31.0}});
    for (int FaNr = 10; FaNr < 22; ++FaNr)
        Zeile("Rabatte", {{"FaNr", FaNr}, {"Land", FaNr % 2 ? "A" : "D"}, {"Z1", double(FaNr)}});
    struct Ergebnis {
        bool Gefunden, IstKunde;
        double Z1, W51;
        QString S10Bez;
        bool operator==(const Ergebnis &) const = default;
    };
    const auto Lies = [](int FaNr, const QString &Land) {
        TPreisInfo P;
        bool IstKunde = false;
        const bool Gefunden = DM->GetPreisInfo(P, IstKunde, Land, FaNr);
        return Ergebnis{Gefunden, IstKunde, P.Z[0], P.W1[4], P.S10Bez};
    };
    QList<QPair<int, QString>> Faelle = {{5, "D"}, {5, "A"}, {5, " A "}, {5, "a"}, {5, "CH"}, {5, "PL"},
                                         {6, "CH"}, {6, "D"}, {7, "D"}, {5, ""}};
    for (int FaNr = 10; FaNr < 23; ++FaNr)
        Faelle << qMakePair(FaNr, QStringLiteral("D")) << qMakePair(FaNr, QStringLiteral("A"));
    Faelle << qMakePair(21, QStringLiteral("a")) << qMakePair(20, QStringLiteral(" D")) << qMakePair(6, QStringLiteral("ch"));
    QList<Ergebnis> Allein;
    for (const auto &[FaNr, Land] : Faelle)
        Allein << Lies(FaNr, Land);
    EXPECT_TRUE(Allein[1].IstKunde);
    EXPECT_DOUBLE_EQ(Allein[1].Z1, 21.0);
    EXPECT_FALSE(Allein[4].IstKunde); // no customer row for CH: the country's
    EXPECT_DOUBLE_EQ(Allein[4].Z1, 30.0);
    {
        TPreisLauf Lauf;
        for (int i = 0; i < Faelle.size(); ++i)
            EXPECT_TRUE(Lies(Faelle[i].first, Faelle[i].second) == Allein[i])
                << Faelle[i].first << " " << Faelle[i].second.toStdString();
    }
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();

    // without the newer German Letter columns each row asked for still asks
    // for the script once, in a run as alone
    Exec("ALTER TABLE Rabatte DROP COLUMN glFreiKg");
    DialogSeam::ClearShown();
    Lies(5, "A");
    const int Alleine = int(Meldungen().size());
    EXPECT_EQ(Alleine, 1);
    DialogSeam::ClearShown();
    {
        TPreisLauf Lauf;
        Lies(5, "A");
        Lies(5, "A");
    }
    EXPECT_EQ(Meldungen().size(), Alleine);
}

// After many postcodes a price run reads PLZStat at once; each postcode must
// still give the delivering station, tour and zone price it gives alone, also
// where its places disagree (the database picks the row then).
TEST_P(PreisZeilen, PriceRunGivesTheStationsAndZonesReadAlone)
{
    for (int z = 3; z <= 8; ++z)
        Exec(QString("UPDATE Preise SET Z%1 = %2 WHERE Land = 'D'").arg(z).arg(z * 10));
    QList<int> Postleitzahlen;
    for (int i = 0; i < 40; ++i) {
        const int p = 40000 + i;
        Postleitzahlen << p;
        switch (i % 5) {
        case 0: // places that agree
            Plz(p, 1 + i % 8, 200 + i, i, "Ahausen");
            Plz(p, 1 + i % 8, 200 + i, i, "Bdorf");
            break;
        case 1: // places of other stations
            Plz(p, 2, 300, 1, "Ahausen");
            Plz(p, 2, 301, 1, "Bdorf");
            break;
        case 2: // places of other zones, the later place first
            Plz(p, 5, 400, 2, "Bdorf");
            Plz(p, 2, 400, 2, "Ahausen");
            break;
        case 3: // no station and tour, no zone
            Zeile("PLZStat", {{"PLZ", p}, {"Land", "D"}, {"Ort", "Cstadt"}, {"Zone", 9}});
            break;
        default: // a row of another spelling of the country only
            Zeile("PLZStat", {{"PLZ", p}, {"Land", "d"}, {"Ort", "Dburg"}, {"Zone", 3}, {"Station", 500},
                              {"Tour", 4}});
        }
    }
    struct Fall {
        QString Land, Plz;
    };
    QList<Fall> Faelle;
    for (const int p : Postleitzahlen)
        Faelle << Fall{"D", QString::number(p)};
    for (const QString &Land : {"d", " D", "D ", ""})
        for (const int p : {40000, 40001, 40002, 40004})
            Faelle << Fall{Land, QString::number(p)};
    Faelle << Fall{"D", "49999"} << Fall{"D", "4000x"} << Fall{"D", " 40005 "} << Fall{"A", "1010"};
    struct Ergebnis {
        int Station, Tour;
        double Grund;
        bool operator==(const Ergebnis &) const = default;
    };
    const auto Preise = [&Faelle] {
        QList<Ergebnis> r;
        for (const Fall &f : Faelle) {
            TVorgang V = Auftrag();
            V.LiefLand = f.Land;
            V.LiefPlz = f.Plz;
            DM->BerechneVorgangPreis(V, 0, false, false, false);
            r << Ergebnis{V.LiefStation, V.Tour, V.GrundDM};
        }
        return r;
    };
    const QList<Ergebnis> Allein = Preise();
    EXPECT_EQ(Allein[0].Station, 200);
    EXPECT_EQ(Allein[1].Station, 300);        // the first place
    EXPECT_DOUBLE_EQ(Allein[2].Grund, 8.0);   // zone 2 of the first place by name
    EXPECT_EQ(Allein[3].Station, -1);
    QList<Ergebnis> ImLauf;
    {
        TPreisLauf Lauf;
        ImLauf = Preise();
    }
    for (int i = 0; i < Faelle.size(); ++i)
        EXPECT_TRUE(ImLauf[i] == Allein[i]) << "'" << Faelle[i].Land.toStdString() << "' " << Faelle[i].Plz.toStdString()
                                           << ": " << ImLauf[i].Station << "/" << ImLauf[i].Tour << "/"
                                           << ImLauf[i].Grund << " statt " << Allein[i].Station << "/"
                                           << Allein[i].Tour << "/" << Allein[i].Grund;
}

TEST_P(PreisZeilen, WeightRounding)
{
    const TPreisInfo D = Land("D"), A = Land("A"), CH = Land("CH");
    struct Fall {
        const TPreisInfo *P;
        const char *Land;
        int Produkt;
        double Gewicht, Erwartet;
    } Faelle[] = {
        {&D, "D", 0, 2.3, 3},    {&D, "D", 0, 2.0, 2},    {&D, "D", 0, 2.5, 3},   {&D, "", 0, 0.2, 1},
        {&D, "D", 5, 2.3, 2.3},  // letter products keep the weight
        {&A, "A", 0, 2.3, 2.5},  {&A, "A", 0, 2.7, 3},    {&A, "A", 0, 2.0, 2.0}, {&A, "a", 0, 2.5, 2.5},
        {&CH, "CH", 0, 0.8, 0},  {&CH, "CH", 0, 1.0, 0},  {&CH, "CH", 0, 1.2, 2},
    };
    for (const Fall &f : Faelle)
        EXPECT_DOUBLE_EQ(DM->RundeGewicht(*f.P, f.Produkt, f.Gewicht, f.Land), f.Erwartet)
            << f.Land << " " << f.Gewicht;
}

TEST_P(PreisZeilen, WeightSurcharge)
{
    const TPreisInfo D = Land("D"), A = Land("A");
    TPreisInfo Luecke = D; // a class of 0 kg between two classes is skipped
    Luecke.GKg[1] = 0;
    Luecke.G[1] = 9.99;
    Luecke.GKg[2] = 5;
    Luecke.G[2] = 0.40;
    struct Fall {
        const TPreisInfo *P;
        const char *Land;
        int Produkt;
        double Gewicht, Erwartet;
    } Faelle[] = {
        {&D, "D", 0, 7, 4 * 0.50 + 2 * 0.40},
        {&D, "D", 0, 1, 0},
        {&D, "D", 0, 5, 4 * 0.50},
        {&D, "D", 0, 3, 2 * 0.50},
        {&D, "D", 4, 7, 0},                   // day product
        {&D, "D", 5, 3.2, 3 * 0.7},           // letter: started kg above glFreiKg
        {&D, "D", 5, 1.0, 0},
        {&A, "A", 0, 0.5, 0},                 // threshold abroad 0.5 kg
        {&A, "A", 0, 3, 1.5 * 1.0 + 1 * 0.8},
        {&Luecke, "D", 0, 7, 4 * 0.50 + 2 * 0.40},
    };
    for (const Fall &f : Faelle)
        EXPECT_NEAR(DM->GetGewichtZuschlag(*f.P, f.Produkt, f.Gewicht, f.Land), f.Erwartet, 1e-9)
            << f.Land << " " << f.Produkt << " " << f.Gewicht;
}

TEST_P(PreisZeilen, BasePriceZoneProductsAndRanges)
{
    const TPreisInfo D = Land("D");
    TPreisInfo K;
    ASSERT_TRUE(DM->GetKundenPreisInfo(5, "D", K));
    struct Fall {
        const TPreisInfo *P;
        const char *Plz;
        int Produkt, Art2;
        double Erwartet;
    } Faelle[] = {
        {&D, "12345", 0, 0, 6.0},
        {&D, "12345", 0, 1, 6.0 + 2.0},  // Saturday
        {&D, "12345", 0, 3, 6.0 + 6.0},  // holiday S16
        {&D, "12345", 0, 6, 6.0 + 4.0},  // SaM S14
        {&D, "23456", 0, 0, 0.0},        // zone 9 is no zone: only the surcharges
        {&D, "23456", 0, 2, 3.0},
        {&D, "12345", 5, 0, 4.5},        // German Letter prices
        {&D, "12345", 9, 0, 5.5},
        {&D, "12345", 6, 0, 4.4},        // regional tariff PR2
        {&K, "12345", 0, 0, 12.0},       // the later matching range wins
        {&K, "15000", 0, 0, 11.0},
        {&K, "34567", 0, 0, 7.0},
    };
    for (const Fall &f : Faelle)
        EXPECT_DOUBLE_EQ(DM->GetGrundPreis(*f.P, "D", f.Plz, f.Produkt, f.Art2, false), f.Erwartet)
            << f.Plz << " " << f.Produkt << " " << f.Art2;
    // exchange leg priced by reference: the delivery-day surcharge alone
    EXPECT_DOUBLE_EQ(DM->GetGrundPreis(D, "D", "12345", 32768, 1, true), 2.0);
    EXPECT_DOUBLE_EQ(DM->GetGrundPreis(D, "D", "", 0, 1, false), 0.0);
    // German Letter pricing off: PR1
    GermanLetterModus = 0;
    EXPECT_DOUBLE_EQ(DM->GetGrundPreis(Land("D"), "D", "12345", 5, 0, false), 3.3);
    // a postcode that is no number reads as -1 and falls into a range of
    // bounds that are no numbers; a bound of -1 also opens a range downwards
    TPreisInfo Minus = K;
    for (int n = 0; n < 5; ++n) {
        Minus.PlzVon[n] = Minus.PlzBis[n] = 0;
        Minus.PlzBetrag[n] = 0;
    }
    Minus.PlzVon[0] = -1;
    Minus.PlzBis[0] = -1;
    Minus.PlzBetrag[0] = 13.0;
    Minus.PlzVon[1] = -1;
    Minus.PlzBis[1] = 19999;
    Minus.PlzBetrag[1] = 14.0;
    EXPECT_DOUBLE_EQ(DM->GetGrundPreis(Minus, "A", "A-1010", 0, 0, false), 14.0);
    EXPECT_DOUBLE_EQ(DM->GetGrundPreis(Minus, "D", "15000", 0, 0, false), 14.0);
    Minus.PlzVon[1] = Minus.PlzBis[1] = 0;
    EXPECT_DOUBLE_EQ(DM->GetGrundPreis(Minus, "A", "A-1010", 0, 0, false), 13.0);
    EXPECT_DOUBLE_EQ(DM->GetGrundPreis(Minus, "D", "34567", 0, 0, false), 7.0); // unused ranges "0".."0"
}

TEST_P(PreisZeilen, DeadlineSurcharge)
{
    TVorgang V = Auftrag();
    V.LiefPlz = "12345";
    const TPreisInfo D = Land("D");
    for (const auto &[Bis, Erwartet] : std::vector<std::pair<int, double>>{{8, 1.0}, {12, 5.0},
                                                                            {13, 0}, {800, 0}, {1200, 0}, {0, 0}}) {
        V.LiefZeitBis = Bis;
        EXPECT_DOUBLE_EQ(DM->GetTerminZuschlag(D, V), Erwartet) << Bis;
    }
    // by zone: class 5 in zone 1 is TZ_51
    TerminJeZone = true;
    Exec("UPDATE Preise SET TZ_51 = 7.5, TZ_52 = 9 WHERE Land = 'D'");
    V.LiefZeitBis = 12;
    EXPECT_DOUBLE_EQ(DM->GetTerminZuschlag(Land("D"), V), 7.5);
    V.LiefPlz = "23456"; // zone 9: none
    EXPECT_DOUBLE_EQ(DM->GetTerminZuschlag(Land("D"), V), 0);
}

TEST_P(PreisZeilen, SpecialServicesWithOrdersOwnPrices)
{
    Exec("UPDATE Preise SET S1 = 1, S8 = 8, S10 = 10, S11 = 11 WHERE Land = 'D'");
    const TPreisInfo D = Land("D");
    TVorgang V = Auftrag();
    V.Sonderleistung = 1 | 128 | 256 | 512 | 1024 | 2048; // 512 and 1024 are not services here
    V.SonderExt = 1 | 2;
    EXPECT_DOUBLE_EQ(DM->GetSonderLeistung(D, V), 1 + 8 + 10 + 11 + 1.10 + 2.20);
    // the order's own price of further service 2, and an external amount
    Zeile("VSonder", {{"AuftrNr", V.AuftrNr}, {"Intern", 2}, {"SonderID", 2}, {"Betrag", 4.0}});
    Zeile("VSonder", {{"AuftrNr", V.AuftrNr}, {"Intern", 3}, {"SonderID", 77}, {"Betrag", 0.5}});
    EXPECT_DOUBLE_EQ(DM->GetSonderLeistung(D, V), 1 + 8 + 10 + 11 + 1.10 + 4.0 + 0.5);
    // several external amounts add up; an own price of 0, one for a service
    // the order lacks, rows of other kinds and of other orders count nothing
    Zeile("VSonder", {{"AuftrNr", V.AuftrNr}, {"Intern", 3}, {"SonderID", 78}, {"Betrag", 0.25}});
    Zeile("VSonder", {{"AuftrNr", V.AuftrNr}, {"Intern", 2}, {"SonderID", 1}, {"Betrag", 0.0}});
    Zeile("VSonder", {{"AuftrNr", V.AuftrNr}, {"Intern", 2}, {"SonderID", 4}, {"Betrag", 9.0}});
    Zeile("VSonder", {{"AuftrNr", V.AuftrNr}, {"Intern", 1}, {"SonderID", 2}, {"Betrag", 50.0}});
    Zeile("VSonder", {{"AuftrNr", V.AuftrNr + "9"}, {"Intern", 3}, {"SonderID", 77}, {"Betrag", 70.0}});
    EXPECT_DOUBLE_EQ(DM->GetSonderLeistung(D, V), 1 + 8 + 10 + 11 + 1.10 + 4.0 + 0.5 + 0.25);
    // the same inside a price run
    {
        TPreisLauf Lauf;
        EXPECT_DOUBLE_EQ(DM->GetSonderLeistung(D, V), 1 + 8 + 10 + 11 + 1.10 + 4.0 + 0.5 + 0.25);
    }
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
    // a table that cannot be read: every amount reports its error and counts 0
    Exec("DROP TABLE VSonder");
    EXPECT_DOUBLE_EQ(DM->GetSonderLeistung(D, V), 1 + 8 + 10 + 11 + 1.10 + 2.20);
    ASSERT_EQ(Meldungen().size(), 3);
    for (const QString &m : Meldungen())
        EXPECT_TRUE(m.startsWith("Lese externe Sonderleistungen")) << m.toStdString();
}

TEST_P(PreisZeilen, StationsAndServiceNames)
{
    EXPECT_EQ(DM->GetStation("D", "12345"), 100);
    EXPECT_EQ(DM->GetStation("D", "99999"), -1);
    EXPECT_EQ(DM->GetStation("A", "1010"), 335);  // station 0 abroad
    EXPECT_EQ(DM->GetStation("PL", "00-001"), 335);
    EXPECT_EQ(DM->GetStation("", "1"), -1);
    int Tour = 5;
    EXPECT_EQ(DM->GetLiefStation("PL", "00-001", Tour), 335);
    EXPECT_EQ(Tour, 0);
    EXPECT_EQ(DM->GetLiefStation("D", "99999", Tour), -1);
    EXPECT_EQ(Tour, -1);
    EXPECT_EQ(DM->Get_Zone("D", "23456"), -1);

    Zeile("SonderLstg", {{"SonderID", 1}, {"Aktiv", 1}, {"Bezeichnung", "Nachnahme"}});
    Zeile("SonderLstg", {{"SonderID", 2}, {"Aktiv", 0}, {"Bezeichnung", "Ruhend"}});
    Zeile("SonderLstg", {{"SonderID", 4}, {"Aktiv", 1}, {"Bezeichnung", "SCHIT"}});
    EXPECT_EQ(DM->GetSonderLstgBezeichnung(1, true), "Nachnahme");
    EXPECT_EQ(DM->GetSonderLstgBezeichnung(2, true), "");
    EXPECT_EQ(DM->GetSonderLstgBezeichnung(2, false), "Ruhend");
    EXPECT_EQ(DM->GetSonderLstgBezeichnung(4, false), "");
    EXPECT_EQ(DM->GetSonderLstgBezeichnung(8, false), "");
}

// The network zone: QOVZone, then Zone, then 2 for Germany; the table is the
// country's own postcode table.
TEST_P(PreisZeilen, NetworkZone)
{
    for (const QString &t : SchemaStatements({"LandKenn"}))
        Exec(t);
    Exec("UPDATE PLZStat SET QOVZone = 3 WHERE PLZ = 12345");
    Exec("CREATE TABLE PLZStatCH (PLZ VARCHAR(10), Land VARCHAR(3), Ort VARCHAR(50), Zone INTEGER, QOVZone INTEGER)");
    Zeile("PLZStatCH", {{"PLZ", "8000"}, {"Land", "CH"}, {"Ort", "Zürich"}, {"Zone", 4}, {"QOVZone", 0}});
    Zeile("LandKenn", {{"LandKuerz", "CH"}, {"Land", "Schweiz"}, {"PLZTab", "PLZStatCH"}});
    Zeile("LandKenn", {{"LandKuerz", "XX"}, {"Land", "Nirgendwo"}, {"PLZTab", "PLZStatXX"}});
    EXPECT_EQ(DM->GetQOVZone("D", "12345"), 3);
    EXPECT_EQ(DM->GetQOVZone("D", "34567"), 1);   // no QOVZone: the zone
    EXPECT_EQ(DM->GetQOVZone(" d ", "99999"), 2); // no row in Germany
    EXPECT_EQ(DM->GetQOVZone("A", "9999"), 0);
    EXPECT_EQ(DM->GetQOVZone("ch", "8000"), 4);   // the country's own table
    EXPECT_EQ(DM->GetQOVZone("", "8000"), 0);
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
    // a table that is missing: both columns report and count as 0
    EXPECT_EQ(DM->GetQOVZone("XX", "1"), 0);
    ASSERT_EQ(Meldungen().size(), 2);
    EXPECT_TRUE(Meldungen()[0].startsWith("Fehler beim Ermitteln der QOVZone:\n")) << Meldungen()[0].toStdString();
    EXPECT_TRUE(Meldungen()[1].startsWith("Fehler beim Ermitteln der Zone:\n"));
}

// Zone errors reach the caller; the delivering station reads the tour only
// when the table has it and ignores errors.
TEST_P(PreisZeilen, ZoneErrorsAndTourColumn)
{
    Exec("DROP TABLE PLZStatA");
    EXPECT_THROW(DM->Get_Zone("A", "1010"), EDatabaseError);
    int Tour = 5;
    EXPECT_EQ(DM->GetLiefStation("A", "1010", Tour), 335); // error: no row
    EXPECT_EQ(Tour, 0);
    Exec("CREATE TABLE PLZStatA (PLZ VARCHAR(10), Land VARCHAR(3), Ort VARCHAR(50), Station INTEGER, Zone INTEGER)");
    Zeile("PLZStatA", {{"PLZ", "1010"}, {"Land", "A"}, {"Ort", "Wien"}, {"Station", 500}, {"Zone", 1}});
    Zeile("PLZStatA", {{"PLZ", "8010"}, {"Land", "A"}, {"Ort", "Graz"}, {"Station", 0}, {"Zone", 1}});
    EXPECT_EQ(DM->GetLiefStation("a", "1010", Tour), 500);
    EXPECT_EQ(Tour, -1);
    EXPECT_EQ(DM->GetLiefStation("A", "8010", Tour), 335); // station 0 abroad
    EXPECT_EQ(Tour, 0);
    EXPECT_EQ(DM->GetLiefStation("D", "12345", Tour), 100);
    EXPECT_EQ(Tour, 7);
}

TEST_P(PreisZeilen, PlacesOfAPostcode)
{
    int Station = 0, Laufzeit = 9;
    QString Ort;
    DM->LadePlzInfo("D", "012345", "", Qt::red, Station, Laufzeit, Ort); // leading zero
    EXPECT_EQ(Ort, "Berlin");
    EXPECT_EQ(Station, 100);
    EXPECT_EQ(Laufzeit, 1);
    // two places: the hint picks one (any case); station and transit time
    // keep their start values
    DM->LadePlzInfo("D", "34567", "bad b", Qt::red, Station, Laufzeit, Ort);
    EXPECT_EQ(Ort, "Bad B");
    EXPECT_EQ(Station, -1);
    EXPECT_EQ(Laufzeit, 0);
    // no hint: the place choice with the first place preselected, cancelled
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({0});
    DM->LadePlzInfo("D", "34567", "", Qt::red, Station, Laufzeit, Ort);
    EXPECT_EQ(Ort, "");
    EXPECT_EQ(Station, 300);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "TFOrtWahl");
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Bad A\nBad B");
    EXPECT_EQ(DialogSeam::Shown()[0].reply, "Bad A");
    // a hint that matches no row preselects the place that starts it; the
    // confirmed place brings the transit time of its row
    Exec("UPDATE PLZStat SET Laufzeit = 2 WHERE Ort = 'Bad A'");
    QString Vorwahl;
    DialogSeam::SetScript([&](QDialog *, DialogSeam::DialogRecord &r) {
        Vorwahl = r.reply;
        r.reply = "Bad A";
        return 1;
    });
    DM->LadePlzInfo("D", "34567", "Bad Bx", Qt::red, Station, Laufzeit, Ort);
    DialogSeam::AnswerWith({1});
    EXPECT_EQ(Vorwahl, "Bad B");
    EXPECT_EQ(Ort, "Bad A");
    EXPECT_EQ(Laufzeit, 2);
    EXPECT_EQ(Station, 300);
    // a hint that begins several places preselects the first of them
    Plz(34567, 1, 300, 1, "Altdorf");
    DialogSeam::SetScript([&](QDialog *, DialogSeam::DialogRecord &r) {
        Vorwahl = r.reply;
        return 0;
    });
    DM->LadePlzInfo("D", "34567", "bad", Qt::red, Station, Laufzeit, Ort);
    DialogSeam::AnswerWith({1});
    EXPECT_EQ(Vorwahl, "Bad A");
    EXPECT_EQ(Ort, "");
    // abroad: the hint with the postcode as text
    Zeile("PLZStatA", {{"PLZ", "1100"}, {"Land", "A"}, {"Ort", "Wien Favoriten"}, {"Station", 335}, {"Laufzeit", 2}});
    Zeile("PLZStatA", {{"PLZ", "1100"}, {"Land", "A"}, {"Ort", "Wien Oberlaa"}, {"Station", 335}, {"Laufzeit", 2}});
    DM->LadePlzInfo("a", "1100", " wien o", Qt::red, Station, Laufzeit, Ort);
    EXPECT_EQ(Ort, "Wien Oberlaa");
    EXPECT_EQ(Station, -1);
    EXPECT_EQ(Laufzeit, 0);
    DM->GetPlzInfo("D", "1x", "", Qt::red, Station, Ort);
    EXPECT_EQ(Station, -1);
    EXPECT_EQ(Ort, "");
    DM->GetPlzInfo("A", "1010", "", Qt::red, Station, Ort);
    EXPECT_EQ(Ort, "Wien");
}

TEST_P(PreisZeilen, TransitTimeNotice)
{
    EXPECT_TRUE(DM->ZeigeLaufzeitHinweis(1));
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_TRUE(DM->ZeigeLaufzeitHinweis(3));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen()[0],
              "Bitte beachten Sie:\nDie Laufzeit beträgt 3 Tage !\n\nBitte korrigieren Sie das Lieferdatum.");
}

TEST_P(PreisZeilen, GermanLetterSettingsWrittenAndReadBack)
{
    GermanLetterSettingRec Neu;
    InitGermanLetterSetting(Neu);
    Neu.GLNameZ1 = "Brief Zentrum";
    Neu.GLPreisZX = 6.25;
    Neu.glFreiKg = 0.5;
    Neu.glUnfrei = true;
    TQuery &Q = DM->Preise;
    Q.Close();
    Q.SQL().Clear();
    Q.SQL().Add("SELECT * FROM Preise WHERE Land = :Land");
    Q.ParamByName("Land").SetAsString("D");
    Q.Open();
    ASSERT_TRUE(WriteGermanLetterSetting(Q, Neu));
    Q.Post();
    Q.Close();
    TPreisInfo P = Land("D");
    EXPECT_TRUE(GermanLetterSettingGleich(P.GermanLetter, Neu));
    // German Letter pricing off: rows carry no settings
    GermanLetterModus = 0;
    P = Land("D");
    EXPECT_EQ(P.GermanLetter.GLNameZ1, "");
    EXPECT_DOUBLE_EQ(P.GermanLetter.GLPreisZX, 0);
}

// Priced one by one, every order gets the price rows as they are now: a row
// read before is used again only while nobody has changed the price tables.
TEST_P(PreisZeilen, EachOrderSeesTheCurrentPriceRows)
{
    const auto Kunde = [](int FaNr) {
        TPreisInfo P;
        bool IstKunde = false;
        EXPECT_TRUE(DM->GetPreisInfo(P, IstKunde, "D", FaNr));
        return P;
    };
    EXPECT_DOUBLE_EQ(Kunde(5).Z[0], 7.0);
    EXPECT_DOUBLE_EQ(Kunde(5).Z[0], 7.0);
    // a change through the program
    Exec("UPDATE Rabatte SET Z1 = 7.5 WHERE FaNr = 5");
    EXPECT_DOUBLE_EQ(Kunde(5).Z[0], 7.5);
    // an edit in a table component
    TTable &T = DM->TableRabatte;
    T.Bind(DM->DatabaseTWName, "", "Rabatte");
    T.Open();
    T.Edit();
    T.FieldByName("Z1").SetAsFloat(8.0);
    T.Post();
    T.Close();
    EXPECT_DOUBLE_EQ(Kunde(5).Z[0], 8.0);
    // another workstation changes the customer row, the country row and adds a customer
    {
        TestVerbindung A(Db->Params(), "Arbeitsplatz2");
        A.Exec("UPDATE Rabatte SET Z1 = 8.5 WHERE FaNr = 5");
        A.Exec("UPDATE Preise SET Z1 = 6.5 WHERE Land = 'D'");
        A.Exec("INSERT INTO Rabatte (FaNr, Land, Z1) VALUES (6, 'D', 9.5)");
    }
    EXPECT_DOUBLE_EQ(Kunde(5).Z[0], 8.5);
    EXPECT_DOUBLE_EQ(Land("D").Z[0], 6.5);
    EXPECT_DOUBLE_EQ(Kunde(6).Z[0], 9.5);
    EXPECT_TRUE(Kunde(6).IstKunde);
}

INSTANTIATE_DB_TEST_SUITE(PreisZeilen);

} // namespace
