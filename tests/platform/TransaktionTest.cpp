// A transaction inside another one on the same connection is a savepoint of it.

#include "TestDb.h"

class Transaktion : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec("CREATE TABLE Posten (Nr INTEGER NOT NULL PRIMARY KEY)");
    }
    void Neu(int Nr) { Exec("INSERT INTO Posten (Nr) VALUES (:Nr)", {{"Nr", Nr}}); }
    QString Nummern() { return Scalar("SELECT COUNT(*) FROM Posten").toString() + ":" + Scalar("SELECT SUM(Nr) FROM Posten").toString(); }
};

TEST_P(Transaktion, AnInnerRollbackUndoesOnlyItsOwnWrites)
{
    {
        TTransaction Aussen(Dm->DatabaseTWName);
        Neu(1);
        {
            TTransaction Innen(Dm->DatabaseTWName);
            Neu(2);
        } // rolled back
        {
            TTransaction Innen(Dm->DatabaseTWName);
            Neu(4);
            {
                TTransaction Tiefer(Dm->DatabaseTWName);
                Neu(8);
                Tiefer.Commit();
            }
            Innen.Commit();
        }
        Aussen.Commit();
    }
    EXPECT_EQ(Nummern(), "3:13");
    {
        // the outer rollback takes the committed inner writes with it
        TTransaction Aussen(Dm->DatabaseTWName);
        Neu(16);
        TTransaction Innen(Dm->DatabaseTWName);
        Neu(32);
        Innen.Commit();
    }
    EXPECT_EQ(Nummern(), "3:13");
    // and afterwards a transaction of its own again
    TTransaction Wieder(Dm->DatabaseTWName);
    Neu(64);
    Wieder.Commit();
    EXPECT_EQ(Nummern(), "4:77");
}

INSTANTIATE_DB_TEST_SUITE(Transaktion);
