// Small rules of the order store that need no database: numbers without
// leading zeros, product pairs, German Letter conditions, label barcodes.

#include "data/TDM.h"
#include "data/SqlTools.h"
#include "data/orders/VorgangStore.h"

#include <QDate>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

// Calls static functions whose results are checked from their arguments alone, so no fixture is
// set up. Cases with several inputs stand in tables, and each failure prints its inputs. The
// amounts are the exception to fixed expectations: there FloatToSqlStr supplies the value to
// compare with.
TEST(AuftragRegeln, SmallRules)
{
    EXPECT_EQ(TDM::DelFirstZero("000123"), "123");
    EXPECT_EQ(TDM::DelFirstZero("000"), "");
    EXPECT_EQ(TDM::DelFirstZero("1020"), "1020");
    struct Fall {
        int Produkt;
        const char *Abhol, *Lief;
        int Erwartet;
    };
    // An empty pick-up country with D keeps product 2 at 0, while CH to D turns 1 into 3. "D" and
    // "d" count as the same country, and 5 stays 5 either way.
    for (const Fall &f : {Fall{0, "", "A", 2}, Fall{2, "", "D", 0}, Fall{3, "CH", "D", 3}, Fall{1, "CH", "D", 3},
                          Fall{8, "D", "d", 7}, Fall{5, "", "A", 5}, Fall{5, "", "D", 5}})
        EXPECT_EQ(TDM::CheckProduktInternational(f.Produkt, f.Abhol, f.Lief), f.Erwartet)
            << f.Produkt << " " << f.Abhol << " " << f.Lief;
    EXPECT_TRUE(TDM::CheckForGL(12, false, QDate(2015, 3, 6), 1, 0.75));
    EXPECT_FALSE(TDM::CheckForGL(12, false, QDate(2015, 3, 7), 1, 0.5)); // Saturday
    EXPECT_FALSE(TDM::CheckForGL(11, false, QDate(2015, 3, 6), 1, 0.5));
}

TEST(AuftragRegeln, LabelBarcodes)
{
    // Both valid codes have 16 characters, hyphens included.
    EXPECT_TRUE(TDM::LabelBarCodeOK("R123456789012345"));
    EXPECT_TRUE(TDM::LabelBarCodeOK("0007-12345678-01"));
    // The first two have 16 characters too and fail on the start 4000 and on the letter A; the
    // third has only 15.
    EXPECT_FALSE(TDM::LabelBarCodeOK("4000123456789012"));
    EXPECT_FALSE(TDM::LabelBarCodeOK("000712345678A102"));
    EXPECT_FALSE(TDM::LabelBarCodeOK("000712345678010"));
    EXPECT_FALSE(TDM::LabelBarCodeOK(""));
}

TEST(AuftragRegeln, AmountsAreWhatTheirTextWithTwoDecimalsReadsBack)
{
    // the amounts stored are the values of their two-decimal text, bit for bit
    const double Faelle[] = {0.0, -0.0, 1.5, 0.1, 2.675, 1.005, 0.125, -3.14159, 19.99, -0.004, 0.005, 1234567.891,
                             1e11 + 0.01, 1e12, 1e13 + 0.5, 123456789012345.67, std::numeric_limits<double>::infinity(),
                             std::nextafter(0.1, 1.0), std::nextafter(2.5, 0.0)};
    for (const double W : Faelle) {
        const double Erwartet = FloatToSqlStr(W).toDouble();
        const double Ist = VorgangStore::Betrag(W);
        // -0.0 == 0.0 is true, so equality alone would miss a lost sign, as with -0.004 rounded to
        // zero.
        EXPECT_EQ(std::signbit(Ist), std::signbit(Erwartet)) << W;
        // NaN equals nothing, not even itself, so a pair of them needs its own test.
        EXPECT_TRUE(Ist == Erwartet || (std::isnan(Ist) && std::isnan(Erwartet))) << W << " " << Ist << " " << Erwartet;
    }
}
