// The batches of the set-up window's script runner.

#include "data/DBImport.h"

#include <gtest/gtest.h>

TEST(SetupBatches, SemicolonAndGoLinesEndABatch)
{
    const QStringList b = SetupBatches({"/* Kopf */", "CREATE TABLE A (", "  x INT);", "", "INSERT INTO A VALUES (1)", "GO",
                                        " /* eingerückt */ SELECT 1;", "SELECT x FROM CATEGORY", "  WHERE GOTO = 1;", "LETZTE"});
    ASSERT_EQ(b.size(), 5);
    EXPECT_EQ(b.at(0), "\r\nCREATE TABLE A (\r\n  x INT);");
    EXPECT_EQ(b.at(1), "\r\nINSERT INTO A VALUES (1)");
    EXPECT_EQ(b.at(2), "\r\n /* eingerückt */ SELECT 1;"); // a comment after a blank stays
    EXPECT_EQ(b.at(3), "\r\nSELECT x FROM CATEGORY\r\n  WHERE GOTO = 1;"); // GO inside words does not split
    EXPECT_EQ(b.at(4), "\r\nLETZTE");
}
