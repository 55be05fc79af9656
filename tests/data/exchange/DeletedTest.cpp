// The deletion log of replicated rows, on SQLite and MariaDB.

#include "TestDb.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"

#include <gtest/gtest.h>

class DeletedTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        FAlt = OptDataTransfer;
        ResetReplStation();
        Exec("CREATE TABLE Deleted (TabName VARCHAR(50), SQLText VARCHAR(500), ReplId INTEGER, SubModId INTEGER, KdModId INTEGER)");
    }
    void TearDown() override
    {
        OptDataTransfer = FAlt;
        ResetReplStation();
        DbTest::TearDown();
    }
    bool FAlt = false;
};

TEST_P(DeletedTest, RecordsEachDeletionOnceWithPipes)
{
    OptDataTransfer = true;
    SetReplStation(3, 'S', 20, 0);
    const QString w = QStringLiteral("WHERE AuftrNr = \"000712345678\"");
    InsertDeleted(&Dm->TmpQuery, "Vorgang", w);
    InsertDeleted(&Dm->TmpQuery, "Vorgang", w);
    InsertDeletedSubModId(&Dm->TmpQuery, "AbholAdr", w, 9);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Deleted").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT SQLText FROM Deleted WHERE TabName = \"Vorgang\"").toString(),
              QStringLiteral("WHERE AuftrNr = |000712345678|"));
    EXPECT_EQ(Scalar("SELECT ReplId FROM Deleted WHERE TabName = \"Vorgang\"").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT SubModId FROM Deleted WHERE TabName = \"Vorgang\"").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT SubModId FROM Deleted WHERE TabName = \"AbholAdr\"").toInt(), 9);
    EXPECT_FALSE(Dm->TmpQuery.Active());
}

TEST_P(DeletedTest, NothingWhileReplicationIsOffAndInsertErrorsAreShown)
{
    OptDataTransfer = false;
    CallCenterAktiv = false;
    InsertDeleted(&Dm->TmpQuery, "Vorgang", "WHERE 1 = 1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Deleted").toInt(), 0);

    OptDataTransfer = true;
    Exec("DROP TABLE Deleted");
    InsertDeleted(&Dm->TmpQuery, "Vorgang", "WHERE 1 = 1");
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().last().text.startsWith("Fehler beim Update der Löschtabelle:"));
}

INSTANTIATE_DB_TEST_SUITE(DeletedTest);
