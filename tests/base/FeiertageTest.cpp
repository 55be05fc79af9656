#include "base/NV_Feiertage.h"

#include <gtest/gtest.h>

namespace {
// Restores the region for the tests that follow.
struct RegionGuard {
    int alt = FeiertagsRegion;
    ~RegionGuard() { FeiertagsRegion = alt; }
};
}

TEST(Feiertage, OsterSonntag)
{
    EXPECT_EQ(OsterSonntag(2024), QDate(2024, 3, 31));
    EXPECT_EQ(OsterSonntag(2025), QDate(2025, 4, 20));
    EXPECT_EQ(OsterSonntag(2026), QDate(2026, 4, 5));
    EXPECT_EQ(OsterSonntag(1981), QDate(1981, 4, 19)); // the 26-April rule
    EXPECT_EQ(OsterSonntag(1954), QDate(1954, 4, 18)); // the 25-April rule
    EXPECT_EQ(TagDesJahres(QDate(2024, 12, 31)), 366);
    EXPECT_EQ(TagDesJahres(QDate()), 0);
}

TEST(Feiertage, TableOfRegion9)
{
    RegionGuard g;
    FeiertagsRegion = 9;
    InitFeiertage(2024);
    struct { QDate d; bool feiertag; } faelle[] = {
        {QDate(2024, 5, 30), true},   // Corpus Christi
        {QDate(2024, 11, 1), true},
        {QDate(2024, 1, 6), false},
        {QDate(2024, 10, 31), false},
        {QDate(2024, 12, 24), false},
        {QDate(2024, 12, 31), false},
        {QDate(2024, 3, 29), true},   // Good Friday
        {QDate(2024, 5, 9), true},    // Ascension
        {QDate(2024, 5, 20), true},   // Whit Monday
        {QDate(2024, 11, 24), true},  // Sunday of the Dead
        {QDate(2024, 11, 17), true},  // National Day of Mourning
        {QDate(2024, 11, 20), false}, // Day of Prayer: region 12 only
        {QDate(2023, 12, 26), true},  // another year rebuilds the table
        {QDate(2024, 12, 26), true},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(IsFeiertag(f.d), f.feiertag) << f.d.toString("dd.MM.yyyy").toStdString();
}

TEST(Feiertage, RegionsAndTheirOwnHolidays)
{
    RegionGuard g;
    FeiertagsRegion = -1;
    InitFeiertage(2024);
    EXPECT_FALSE(IsFeiertag(QDate(2024, 5, 30)));
    FeiertagsRegion = 12; // same year: the table keeps its region until it is built again
    EXPECT_FALSE(IsFeiertag(QDate(2024, 11, 20)));
    EXPECT_TRUE(IsFeiertag(QDate(2025, 11, 19))); // another year: built with region 12
    InitFeiertage(2024);
    EXPECT_TRUE(IsFeiertag(QDate(2024, 11, 20)));
    EXPECT_TRUE(IsFeiertag(QDate(2024, 10, 31)));
    FeiertagsRegion = 1;
    InitFeiertage(2024);
    EXPECT_TRUE(IsFeiertag(QDate(2024, 8, 15)));
    EXPECT_TRUE(IsFeiertag(QDate(2024, 1, 6)));
    // 2022: 25 December is a Sunday, so the last Sunday before it is 18 December.
    FeiertagsRegion = 12;
    EXPECT_TRUE(IsFeiertag(QDate(2022, 11, 20)));  // Sunday of the Dead
    EXPECT_TRUE(IsFeiertag(QDate(2022, 11, 16)));  // Day of Prayer and Repentance
}

TEST(Feiertage, RegionQueryLeavesTheSharedRegionAlone)
{
    RegionGuard g;
    FeiertagsRegion = 9;
    EXPECT_FALSE(IsFeiertagInRegion(QDate(2024, 5, 30), -1));
    EXPECT_TRUE(IsFeiertagInRegion(QDate(2024, 5, 30), 9));
    EXPECT_EQ(FeiertagsRegion, 9);
    InitFeiertage(2024);
    EXPECT_TRUE(IsFeiertag(QDate(2024, 5, 30)));
}
