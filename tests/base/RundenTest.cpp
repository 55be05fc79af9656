#include "base/NV_Round.h"

#include <gtest/gtest.h>

TEST(Runden, Round2CutsNegativeValuesTowardZero)
{
    struct { double wert, erwartet; } faelle[] = {
        {2.345, 2.35}, {-2.345, -2.34}, {-0.016, -0.01}, {-0.015, -0.01},
        {1.004, 1.0}, {0.125, 0.13}, {0.0, 0.0}, {-1.999, -1.99}, {12345.675, 12345.68},
    };
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(Round2(f.wert), f.erwartet) << f.wert;
}

TEST(Runden, Trunc2AndRoundDezimal)
{
    EXPECT_DOUBLE_EQ(Trunc2(1.999), 1.99);
    EXPECT_DOUBLE_EQ(Trunc2(-1.999), -1.99);
    EXPECT_NEAR(RoundDezimal(-2.345, 2), -2.35, 1e-9);
    EXPECT_NEAR(RoundDezimal(2.345, 2), 2.35, 1e-9);
    EXPECT_DOUBLE_EQ(RoundDezimal(-0.125, 2), -0.13); // an exact half: away from zero, unlike Round2
    EXPECT_DOUBLE_EQ(RoundDezimal(-0.015, 2), -0.01); // -0.015 is stored just short of the half
    // the product is taken exactly: 2.675 is stored just below 2.675
    EXPECT_DOUBLE_EQ(RoundDezimal(2.675, 2), 2.67);
    EXPECT_DOUBLE_EQ(RoundDezimal(-2.675, 2), -2.67);
    EXPECT_DOUBLE_EQ(RoundDezimal(1.115, 2), 1.11);
    EXPECT_DOUBLE_EQ(RoundDezimal(10.235, 2), 10.23);
    EXPECT_DOUBLE_EQ(RoundDezimal(2.6, 0), 3.0);
    EXPECT_DOUBLE_EQ(RoundDezimal(2.6, -3), 3.0);      // Stellen <= 0 means whole numbers
    EXPECT_DOUBLE_EQ(RoundDezimal(1e300, 2), 1e300);   // overflow: unchanged
}
