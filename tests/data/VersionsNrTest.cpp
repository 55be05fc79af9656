// Version numbers: their form and their order.

#include "data/VersionsNr.h"

#include <gtest/gtest.h>

TEST(VersionsNr, FmtVersionsNrFillsThreePartsFromTheRight)
{
    const struct { const char *In, *Out; } Faelle[] = {
        {"8.0.18", "08.00.18"}, {"10.2", "00.10.02"}, {"1.2.3.4", "12.03.04"}, {"8.0.118", "08.00.118"}, {"", "00.00.00"}};
    for (const auto &f : Faelle)
        EXPECT_EQ(FmtVersionsNr(QString::fromLatin1(f.In)), QString::fromLatin1(f.Out)) << f.In;
}

TEST(VersionsNr, ComparesPartsAsNumbers)
{
    // The parts are compared as numbers, so 9 is less than 18, and 08 equals 8.
    EXPECT_LT(VergleicheVersionsNr("8.0.9", "8.0.18"), 0);
    EXPECT_GT(VergleicheVersionsNr("8.0.19", "8.0.18"), 0);
    EXPECT_GT(VergleicheVersionsNr("8.0.118", "8.0.18"), 0); // a text comparison would say less
    EXPECT_EQ(VergleicheVersionsNr("08.00.18", "8.0.18"), 0);
    EXPECT_LT(VergleicheVersionsNr("7.9.99", "8.0.0"), 0);
}
