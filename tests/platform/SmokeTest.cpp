#include <gtest/gtest.h>
#include <QString>

TEST(Smoke, Builds) { EXPECT_EQ(QString("ä").size(), 1); }
