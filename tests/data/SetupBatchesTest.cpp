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

TEST(SetupBatches, ACommentThatBeginsALineIsSkippedWithAllItsLines)
{
    const QStringList b = SetupBatches({"/* Kopf der Datei,", "   noch im Kommentar; mit Semikolon", "   Ende */",
                                        "CREATE TABLE A (x INT);", "/* einzeilig */", "/* auf", "*/ SELECT 2;", "SELECT 3;"});
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b.at(0), "\r\nCREATE TABLE A (x INT);");
    EXPECT_EQ(b.at(1), "\r\nSELECT 3;"); // the line that closes a comment belongs to it
    // where each batch ends, for the progress of the set-up window
    const QList<TSetupBatch> l = SetupBatchListe({"SELECT 1", "GO", "", "SELECT 2;"});
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0).EndZeile, 1);
    EXPECT_EQ(l.at(1).EndZeile, 3);
}
