// Per-carrier consignment numbers, zones and service codes.

#include "data/KurierCodes.h"
#include "records/Kuriere.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QDate Montag(2024, 1, 1), Dienstag(2024, 1, 2), Mittwoch(2024, 1, 3), Donnerstag(2024, 1, 4),
    Samstag(2024, 1, 6), Sonntag(2024, 1, 7);

class KurierCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitKurierGlobals(); // KEP and trans-o-flex 0 until their rows are loaded
        EtlBelegPraefix = "ET";
        IloBelegPraefix = "IL";
    }
    void TearDown() override
    {
        InitKurierGlobals();
        EtlBelegPraefix.clear();
        IloBelegPraefix.clear();
    }
    static void LadeKepUndTrans()
    {
        KurierKEP = 16;
        KurierTrans = 32;
    }
};

} // namespace

TEST_F(KurierCodes, AuftrNrJeKurier)
{
    LadeKepUndTrans();
    const QString S = "001312345678";
    struct Fall { int32_t Kurier; int N; QString S, Erwartet; };
    const Fall Faelle[] = {
        {KurierQov, 42, S, S},
        {KurierHsp, 42, S, "042823456787"}, // weighted sum 93
        {KurierHsp, 7, " 1234567 ", "007812345671"},
        {KurierETL, 0, S, "ET012345678"},
        {KurierETL, 0, " 4711 ", "ET000004711"},
        {KurierILO, 0, S, "IL012345678"},
        {KurierNCL, 0, S, "12345678"},
        {KurierNCL, 0, "123", "123"},
        {KurierKEP, 0, S, "12345678"},
        {KurierTrans, 0, S, "345678"},
        {KurierDeKu, 42, S, "04212345678"},
        {KurierDeKu, -1, S, "-112345678"},
        {KurierDeKu, 5, "00131234", "00500131234"}, // padded to twelve before the cut
        {KurierDeKu, 5, "12345678901234", "00556789012"},
        {KurierUPS, 12345, S, "12345000000131234"},
        {4096, 42, S, S},
    };
    for (const Fall &f : Faelle)
        EXPECT_EQ(GetKurierAuftrNr(f.Kurier, f.N, f.S), f.Erwartet) << "Kurier " << f.Kurier;
}

TEST_F(KurierCodes, UngeladeneKurierBitsSindKeinKurier)
{
    // KEP and trans-o-flex still 0: a bit of 0 is no carrier, the number stays.
    ASSERT_EQ(KurierKEP, 0);
    ASSERT_EQ(KurierTrans, 0);
    EXPECT_EQ(GetKurierAuftrNr(0, 42, "001312345678"), "001312345678");
    double g = 1, w = 1;
    int h = 17;
    EXPECT_EQ(GetKurierProduktCode(0, 7, g, h, w, Mittwoch, "D", 1, 1, 0, 0, 0), "7");
    EXPECT_EQ(h, 17);
}

TEST_F(KurierCodes, Pruefziffer)
{
    EXPECT_EQ(BerechnePruefziffer("04282345678", 11, 10), 7);
    EXPECT_EQ(HspPruefziffer("04282345678XYZ"), 7); // only the first 11 count
    EXPECT_EQ(BerechnePruefziffer("00000000000", 11, 10), 0); // never 10
    EXPECT_EQ(BerechnePruefziffer("A", 1, 10), 5);            // non-digit: its code, 65 * 3
    EXPECT_EQ(BerechnePruefziffer("12", 2, 7), (7 - (1 * 1 + 2 * 3) % 7) % 7);
    EXPECT_EQ(BerechnePruefziffer("123", 11, 10), -1);        // too short
    EXPECT_EQ(BerechnePruefziffer("123", 3, 0), -1);
    EXPECT_EQ(ZeichenWert('7'), 7);
    EXPECT_EQ(ZeichenWert('B'), 66);
    EXPECT_EQ(ZeichenWert(QChar(0x0663)), 0x0663); // an Arabic-Indic three is no digit here
}

TEST_F(KurierCodes, Zonen)
{
    struct Fall { QString (*Zone)(const QString &, double); QString Land; double Wert; QString Erwartet; };
    const Fall Faelle[] = {
        {GetHspZone, "A", 99, "1"},   {GetTransZone, "D", 99, "1"},
        {GetETLZone, "D", 7.9, "1"},  {GetETLZone, "D", 8, "2"},    {GetETLZone, "A", 1, "2"},
        {GetILOZone, "D", 3.0, "1"},  {GetILOZone, "D", 3.1, "2"},  {GetILOZone, "D", 6.0, "2"},
        {GetILOZone, "D", 6.1, "3"},  {GetILOZone, "A", 1, "2"},
        {GetKEPZone, "D", 5.9, "1"},  {GetKEPZone, "D", 6, "9"},    {GetKEPZone, "D", 7.9, "9"},
        {GetKEPZone, "D", 8, "2"},    {GetKEPZone, "D", 13, "2"},   {GetKEPZone, "D", 13.1, "9"},
        {GetKEPZone, "A", 1, "9"},
    };
    for (const Fall &f : Faelle)
        EXPECT_EQ(f.Zone(f.Land, f.Wert), f.Erwartet) << f.Land.toStdString() << " " << f.Wert;
}

TEST_F(KurierCodes, EtlUndIloCodes)
{
    struct Fall {
        const char *Name; bool Ilo; int Produkt; double Gewicht; int Stunde; double Wert; QDate Datum; QString Land;
        int Anzahl; int Code; double GewichtDanach; int StundeDanach;
    };
    const Fall Faelle[] = {
        {"3 kg an 17", false, 0, 3, 17, 1, Dienstag, "D", 1, 4, 2.6, 17},
        {"1,5 kg Dienstag 16", false, 0, 1.5, 16, 1, Dienstag, "D", 1, 8, 1.5, 12},
        {"1,5 kg Samstag 16", false, 0, 1.5, 16, 1, Samstag, "D", 1, 4, 1.5, 16},
        {"1,5 kg Samstag 14", false, 0, 1.5, 14, 1, Samstag, "D", 1, 3, 1.5, 10},
        {"Sonntag", false, 0, 1.5, 16, 1, Sonntag, "D", 1, 4, 1.5, 16},
        {"zwei Pakete", false, 0, 1.5, 16, 1, Dienstag, "D", 2, 4, 1.5, 16},
        {"Austausch", false, 32768, 1.5, 14, 1, Samstag, "D", 1, 13, 1.5, 14},
        {"Ausland", false, 0, 1.5, 17, 1, Dienstag, "A", 1, 3, 1.5, 17},
        {"12 kg", false, 0, 12, 17, 1, Dienstag, "D", 1, 3, 11.6, 10},
        {"Zone 2 bleibt bei 14", false, 0, 1.5, 14, 9, Dienstag, "D", 1, 3, 1.5, 14},
        {"2,2 kg wird 1,8 kg", false, 0, 2.2, 12, 1, Dienstag, "D", 1, 8, 1.8, 12},
        {"ILO 1,5 kg Dienstag 16", true, 0, 1.5, 16, 1, Dienstag, "D", 1, 8, 1.5, 12},
        {"ILO ohne Abzug", true, 0, 2.2, 12, 1, Dienstag, "D", 1, 3, 2.2, 12},
        {"ILO Zone 1 bis 3,1", true, 0, 1.5, 16, 3.1, Dienstag, "D", 1, 4, 1.5, 16},
        {"ILO Austausch", true, 32768, 12, 17, 1, Dienstag, "D", 1, 13, 12, 17},
    };
    KurierILO = 128;
    for (const Fall &f : Faelle) {
        double g = f.Gewicht, w = f.Wert;
        int h = f.Stunde;
        const QString Code = GetKurierProduktCode(f.Ilo ? KurierILO : KurierETL, f.Produkt, g, h, w, f.Datum, f.Land,
                                                  f.Anzahl, 1, 0, 0, 0);
        EXPECT_EQ(Code, QString::number(f.Code)) << f.Name;
        EXPECT_DOUBLE_EQ(g, f.GewichtDanach) << f.Name;
        EXPECT_EQ(h, f.StundeDanach) << f.Name;
    }
}

TEST_F(KurierCodes, NclTransUps)
{
    LadeKepUndTrans();
    double g = 1, w = 0;
    int h = 12;
    EXPECT_EQ(GetKurierProduktCode(KurierNCL, 5, g, h, w, Dienstag, "D", 1, 1, 0, 0, 0), "0");
    EXPECT_EQ(h, 10);
    h = 12;
    EXPECT_EQ(GetKurierProduktCode(KurierNCL, 5, g, h, w, Dienstag, "A", 1, 1, 0, 0, 0), "0");
    EXPECT_EQ(h, 12);

    const std::pair<int, QString> Trans[] = {{8, "S"}, {10, "F"}, {12, "V"}, {9, "N"}, {17, "N"}};
    for (const auto &[Stunde, Code] : Trans) {
        h = Stunde;
        EXPECT_EQ(GetKurierProduktCode(KurierTrans, 5, g, h, w, Dienstag, "D", 1, 1, 0, 0, 0), Code) << Stunde;
    }

    struct Ups { QString Land; int Stunde; QString Code; };
    const Ups Faelle[] = {
        {"D", 9, "EP"},    {"D", 900, "EP"},  {"D", 10, "ES"},   {"D", 1030, "ES"}, {"D", 1031, "SV"},
        {"D", 12, "SV"},   {"A", 12, "SV"},   {"D", 13, "ST"},   {"A", 17, "SV"},   {"A", 1701, "ST"},
        {"D", 18, "ST"},   {"A", 18, "ST"},
    };
    for (const Ups &f : Faelle) {
        h = f.Stunde;
        EXPECT_EQ(GetKurierProduktCode(KurierUPS, 5, g, h, w, Dienstag, f.Land, 1, 1, 0, 0, 0), f.Code)
            << f.Land.toStdString() << " " << f.Stunde;
    }
    h = 12;
    EXPECT_EQ(GetKurierProduktCode(KurierQov, 5, g, h, w, Dienstag, "D", 1, 1, 0, 0, 0), "5");
    EXPECT_EQ(GetKurierProduktCode(4096, 32770, g, h, w, Dienstag, "D", 1, 1, 0, 0, 0), "32770");
}

TEST_F(KurierCodes, KepCodes)
{
    LadeKepUndTrans();
    // Wert 1: zone 1, 9: zone 2, 7: zone 9.
    struct Fall {
        const char *Name; double Gewicht; int Stunde; double Wert; QDate Datum; QString Land; int Anzahl;
        double L, B, H; int Code; int StundeDanach;
    };
    const Fall Faelle[] = {
        {"0,5 kg Mittwoch 17", 0.5, 17, 1, Mittwoch, "D", 1, 0, 0, 0, 6, 17},
        {"0,76 kg an 17", 0.76, 17, 1, Mittwoch, "D", 1, 0, 0, 0, 2, 12},
        {"Samstag 12", 1.0, 12, 9, Samstag, "D", 1, 0, 0, 0, 5, 12},
        {"Montag 10", 1.0, 10, 1, Montag, "D", 1, 0, 0, 0, 5, 10},
        {"Samstag 10", 1.0, 10, 1, Samstag, "D", 1, 0, 0, 0, 1, 10},
        {"30x30x5 Donnerstag 16", 2, 16, 1, Donnerstag, "D", 1, 30, 30, 5, 2, 12},
        {"quer liegend", 2, 16, 1, Donnerstag, "D", 1, 5, 30, 30, 2, 12},
        {"Stange 80x8x8", 2, 16, 1, Donnerstag, "D", 1, 8, 80, 8, 2, 12},
        {"50x30x5 passt erst in 60x40x10", 2, 16, 1, Donnerstag, "D", 1, 50, 30, 5, 3, 12},
        {"Zone 2, 8 kg, 100x10x10", 8, 14, 9, Donnerstag, "D", 1, 100, 10, 10, 3, 14},
        {"Zone 2 erst nach 13", 2, 13, 9, Donnerstag, "D", 1, 0, 0, 0, 1, 10},
        {"zu groß", 2, 16, 1, Donnerstag, "D", 1, 130, 10, 10, 1, 10},
        {"zwei Pakete Zone 2 an 17", 20, 17, 9, Donnerstag, "D", 2, 0, 0, 0, 4, 17},
        {"vier Pakete", 20, 17, 9, Donnerstag, "D", 4, 0, 0, 0, 1, 10},
        {"Samstag 16", 2, 16, 1, Samstag, "D", 1, 0, 0, 0, 1, 10},
        {"Zone 9", 2, 16, 7, Donnerstag, "D", 1, 0, 0, 0, 1, 10},
        {"Zone 9 an 12 bleibt", 2, 12, 7, Donnerstag, "D", 1, 0, 0, 0, 1, 12},
        {"Ausland", 2, 16, 1, Donnerstag, "A", 1, 0, 0, 0, 1, 16},
    };
    for (const Fall &f : Faelle) {
        double g = f.Gewicht, w = f.Wert;
        int h = f.Stunde;
        const QString Code =
            GetKurierProduktCode(KurierKEP, 0, g, h, w, f.Datum, f.Land, f.Anzahl, 1, f.L, f.B, f.H);
        EXPECT_EQ(Code, QString::number(f.Code)) << f.Name;
        EXPECT_EQ(h, f.StundeDanach) << f.Name;
        EXPECT_DOUBLE_EQ(g, f.Gewicht) << f.Name;
    }
}

TEST_F(KurierCodes, MassLimitsUndSortierung)
{
    double a = 1, b = 3, c = 2;
    SortiereAbsteigend3(a, b, c);
    EXPECT_EQ(std::vector<double>({a, b, c}), std::vector<double>({3, 2, 1}));
    a = 1, b = 2, c = 3;
    SortiereAbsteigend3(a, b, c);
    EXPECT_EQ(std::vector<double>({a, b, c}), std::vector<double>({3, 2, 1}));

    EXPECT_TRUE(CheckMassLimits(30, 30, 5, 40, 40, 8));
    EXPECT_TRUE(CheckMassLimits(5, 30, 30, 8, 40, 40));
    EXPECT_TRUE(CheckMassLimits(40, 40, 8, 40, 40, 8));
    EXPECT_FALSE(CheckMassLimits(41, 1, 1, 40, 40, 8));
    EXPECT_FALSE(CheckMassLimits(30, 30, 9, 40, 40, 8));
    EXPECT_TRUE(CheckMassLimits(0, 0, 0, 40, 40, 8));  // no dimensions: fits every box
    EXPECT_TRUE(CheckMassLimits(500, 0, 0, 0, 0, 0));  // no limits
}
