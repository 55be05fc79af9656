// The text functions of the label layouts and the choice of layout by carrier.

#include "TestHilfen.h"

#include "records/Kuriere.h"
#include "shipping/ULabelObject.h"

#include <gtest/gtest.h>

// Holds the label text functions against fixed expected texts, then checks which layout a carrier
// leads to. TAufzeichner replaces the print methods with ones that note a name, so PrintLabel runs
// its real choice and leaves the result in Slots. A label goes through Create, receives its
// carrier or its data, and ends with Destroy. The carrier numbers are globals shared by the tests,
// which is why InitKurierGlobals runs before they are used and again after one test has changed
// them.
TEST(LabelTexte, NumbersGroupsAndParcelCodes)
{
    EXPECT_EQ(Fmt0000(7), "0007");
    EXPECT_EQ(Fmt0000(12345), "12345");
    EXPECT_EQ(FmtPaketNrAnzahl(1, 2), "0102");
    // The consignment number is padded to 12 digits, then parcel number and parcel count follow
    // with two digits apiece: 123412345678, 02, 03. Number 7 below shows the padding.
    EXPECT_EQ(FmtPaketBarcode(2, 3, 123412345678), "1234123456780203");
    EXPECT_EQ(FmtPaketBarcode(1, 1, 7), "0000000000070101");
    EXPECT_EQ(FmtDepotNr(7), "530") << "station 7 prints as depot 530";
    EXPECT_EQ(FmtDepotNr(5), "005");
    EXPECT_EQ(FmtDepotNr(1234), "1234");
    // The 16 digits of the parcel barcode plus the depot text, so station 7 appends 530 and not
    // 007.
    EXPECT_EQ(FmtLinienBarcode(2, 3, 123412345678, 7), "1234123456780203530");
    // Groups of 4, 8, 2 and 2 digits. A text of another length comes back unchanged, as the 15
    // digits below do.
    EXPECT_EQ(FmtGruppen16("1234567890123456"), "1234 56789012 34 56");
    EXPECT_EQ(FmtGruppen16("123456789012345"), "123456789012345");
    EXPECT_EQ(FmtGruppen19("1234123456780203530"), "1234 12345678 02 03 530");
    EXPECT_EQ(FmtGruppen19("12341234567802035"), "12341234567802035");
}

TEST(LabelTexte, VolumeDatesCountriesAndPartnerNumbers)
{
    PaketInfoRec P;
    EXPECT_EQ(FmtVolumen(P), "");
    P.LaengeCM = 40, P.BreiteCM = 30, P.HoeheCM = 20;
    EXPECT_EQ(FmtVolumen(P), "40 x 30 x 20 cm") << "measured length 0: the entered measures";
    // Once a measured length is set, the measured values replace the entered ones, and thousands
    // get a dot.
    P.LaengeIst = 1200, P.BreiteIst = 31, P.HoeheIst = 2;
    EXPECT_EQ(FmtVolumen(P), "1.200 x 31 x 2 cm");

    struct Fall {
        QString Von, Bis;
        bool Minuten, Null;
        QString Ergebnis;
    };
    // A start of 0 or one that is no number drops out together with the dash. Hours of up to two
    // digits get ":00" if Minuten is set; longer times such as 800 are only padded, to 0800.
    for (const Fall &F : QList<Fall>{{"8", "12", true, true, "08:00-12:00h"},
                                     {"0", "17", true, true, "17:00h"},
                                     {"8", "12", false, false, "8-12h"},
                                     {"10", "800", true, true, "10:00-0800h"},
                                     {"x", "1230", true, true, "1230h"}})
        EXPECT_EQ(FmtTermin(F.Von, F.Bis, "h", F.Minuten, F.Null), F.Ergebnis) << F.Von.toStdString();

    EXPECT_EQ(FmtLandISO("D"), "DE");
    EXPECT_EQ(FmtLandISO(" a "), "AT");
    EXPECT_EQ(FmtLandISO("CH"), "CH");

    InitKurierGlobals();
    // Twelve digits are split 3-8-1. With 11 digits the pattern does not fit and the number stays
    // as it is.
    EXPECT_EQ(FmtPartnerNr(KurierHsp, "123456789012"), "123-45678901-2");
    EXPECT_EQ(FmtPartnerNr(KurierHsp, "12345678901"), "12345678901");
    EXPECT_EQ(FmtPartnerNr(KurierETL, "1234567890123"), "123-456-789012 3");
    EXPECT_EQ(FmtPartnerNr(KurierQov, "1234567890123"), "1234567890123");
}

TEST(LabelTexte, CheckDigitsAndPartnerStations)
{
    struct Fall {
        const char *Text, *Ziffer, *Warum;
    };
    // Digits are weighted 3, 1, 3, 1 from the left, and the result fills the sum up to the next
    // ten: 18 gives 2. A sum that already ends in 0 gives 0, not 10.
    for (const Fall &F : QList<Fall>{{"1234", "2", "3 + 2 + 9 + 4 = 18"},
                                     {"12A4", "1", "a letter counts as 0"},
                                     {"12345678901", "2", "a DeKu number of 11 digits"},
                                     {"", "0", "nothing to weigh"},
                                     {"5", "5", "15 gives 5"}})
        EXPECT_EQ(FmtPruefziffer(F.Text), F.Ziffer) << F.Warum;
    EXPECT_EQ(FmtZielstation("7"), "007");
    EXPECT_EQ(FmtZielstation(" 1234 "), "1234");
    EXPECT_EQ(FmtZielstation("BER"), "BER");
}

TEST(LabelTexte, UmlautsBecomeCodePage850AndTheRestWindows1252)
{
    const QByteArray B = UmlauteToOem(QString::fromUtf8("ÄÖÜßäöü é€"));
    // é has a code in code page 850 too (0x82), but only the German letters are converted to it; é
    // must come out as 0xE9 and the euro sign as 0x80.
    const QByteArray Erwartet("\x8e\x99\x9a\xe1\x84\x94\x81\x20\xe9\x80", 10);
    EXPECT_EQ(B, Erwartet);
}

namespace {

// Records the layouts that PrintLabel picks; the job needs no printer.
class TAufzeichner : public TGenericLabel {
public:
    QStringList Slots;
    bool BeginDruck(const QString &) override { return true; }
    void EndDruck() override {}
    void PrintRoutingLabel() override { Slots << "Routing"; }
    void PrintZustellLabel() override { Slots << "Zustell"; }
    void PrintRoutingLabel2() override { Slots << "Routing2"; }
    void PrintDeKuLabel() override { Slots << "DeKu"; }
    void PrintHspLabel() override { Slots << "Hsp"; }
    void PrintEtlIloLabel() override { Slots << "EtlIlo"; }
    void PrintTofLabel() override { Slots << "Tof"; }
    // No case below expects Linien or Depot; noting them makes a wrong choice show up in the
    // comparison.
    void PrintLinienLabel() override { Slots << "Linien"; }
    void PrintDepotLabel() override { Slots << "Depot"; }
    void PrintNclLabel() override { Slots << "Ncl"; }
    void PrintAbholLabel() override { Slots << "Abhol"; }
};

} // namespace

TEST(LabelTexte, TheCarrierPicksTheLayout)
{
    InitKurierGlobals();
    KurierKEP = 16;
    KurierTrans = 32;
    struct Fall {
        int32_t Kurier;
        bool Standard;
        QStringList Slots;
    };
    // Carrier 1 changes its layout with the Standard flag. 512 prints nothing at all, while 64 and
    // 4096 end at the routing label.
    const QList<Fall> Faelle = {
        {1, true, {"Routing"}}, {1, false, {"Routing2"}}, {2, true, {"Hsp"}},      {4, true, {"EtlIlo"}},
        {128, true, {"EtlIlo"}}, {8, true, {"Ncl"}},       {32, true, {"Tof"}},     {256, true, {"Abhol"}},
        {512, true, {}},         {16, true, {"Routing"}},  {64, true, {"Routing"}}, {4096, true, {"Routing"}},
    };
    for (const Fall &F : Faelle) {
        TAufzeichner L;
        L.Create("Zebra", 970, 1490, 0, 0, 0, 0, true, F.Standard);
        ASSERT_TRUE(L.Bereit);
        L.Kurier = F.Kurier;
        L.PrintLabel();
        EXPECT_EQ(L.Slots, F.Slots) << "carrier " << F.Kurier;
        L.Destroy();
    }
    // a carrier that is not loaded (its global 0) matches no consignment
    KurierTrans = 0;
    TAufzeichner L;
    L.Create("Zebra", 970, 1490, 0, 0, 0, 0, true, true);
    // Carrier 0 now equals KurierTrans, so a bare comparison would take the two for a match.
    L.Kurier = 0;
    L.PrintLabel();
    EXPECT_EQ(L.Slots, QStringList{"Routing"});
    InitKurierGlobals();
}

TEST(LabelTexte, CreateCapsSmallLabelsAndTurnsMarginsIntoDots)
{
    TAufzeichner L;
    L.Create("Zebra", 1010, 540, 25, 13, 4, 5, false, false);
    // The width of 1010 is cut to 700; the length of 540 is kept.
    EXPECT_EQ(L.Breite, 700);
    EXPECT_EQ(L.Laenge, 540);
    // Margins are multiplied by 0.8: 25 gives 20 dots, 13 gives 10.4 and so 10. The globals
    // checked below keep the unscaled values.
    EXPECT_EQ(L.RandRechtsDots, 20);
    EXPECT_EQ(L.RandObenDots, 10) << "10.4 rounded";
    EXPECT_EQ(LabelRandRechts, 25);
    EXPECT_EQ(LabelRandOben, 13);
    EXPECT_EQ(L.XFaktor, 1.0);
    L.Destroy();

    // the weight: one decimal only on the small label of the own network
    InitKurierGlobals();
    struct Fall {
        int32_t Kurier;
        bool Standard;
        QString Gewicht;
    };
    for (const Fall &F : QList<Fall>{{1, false, "2,4"}, {1, true, "2,36"}, {2, false, "2,36"}}) {
        TAufzeichner G;
        G.Create("Zebra", 970, 1490, 0, 0, 0, 0, true, F.Standard);
        // Of the long argument list only the carrier and the weight 2.36 matter here; the rest is
        // filler.
        G.SetLabelDaten(F.Kurier, 1, 1, 1, 0, 0, {}, {}, {}, {}, {}, {}, {}, 2.36, {}, {}, {}, {}, {}, {}, {}, {},
                        {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, PaketInfoRec(), 0, 0, 0, 0, {});
        EXPECT_EQ(G.Gewicht, F.Gewicht) << F.Kurier;
        G.Destroy();
    }
}
