// The batches of the set-up window's script runner and the shipped scripts.

#include "data/DBImport.h"

#include <QFile>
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

// The shipped scripts hold no line with "GO" and none beginning with "/*", which
// a runner of set-up scripts would take as a batch end or drop, and end with ";".
TEST(SetupBatches, ShippedScriptsHoldNoLineThatSplitsOrDrops)
{
    for (const char *Name : {"Fuelle_DB.sql", "LokaleTabellen.sql"}) {
        QFile Datei(QStringLiteral(TRAMBEL_RESOURCE_DIR) + "/" + Name);
        ASSERT_TRUE(Datei.open(QIODevice::ReadOnly | QIODevice::Text)) << Name;
        const QStringList Zeilen = QString::fromUtf8(Datei.readAll()).split('\n');
        for (int i = 0; i < Zeilen.size(); ++i) {
            EXPECT_FALSE(Zeilen[i].contains(QLatin1String("GO"))) << Name << ":" << i + 1;
            EXPECT_FALSE(Zeilen[i].startsWith(QLatin1String("/*"))) << Name << ":" << i + 1;
        }
        EXPECT_TRUE(Zeilen.join(QString()).trimmed().endsWith(';')) << Name;
    }
}
