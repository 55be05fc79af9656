// A transaction inside another one on the same connection is a savepoint of it.

#include "TestDb.h"

#include <QSqlDatabase>
#include <QSqlQuery>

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

TEST_P(Transaktion, AnOuterTransactionEndedByTheDatabaseIsNotReportedAsCommitted)
{
    {
        TTransaction Aussen(Dm->DatabaseTWName);
        Neu(1);
        {
            TTransaction Innen(Dm->DatabaseTWName);
            Neu(2);
            // as the database does on a deadlock or a full disk: the whole transaction is gone
            QSqlQuery Q(QSqlDatabase::database(Dm->DatabaseTWName, false));
            ASSERT_TRUE(Q.exec("ROLLBACK"));
        } // its savepoint cannot be rolled back any more
        // no further line may be written as part of the lost transaction
        EXPECT_THROW(TTransaction Naechste(Dm->DatabaseTWName), EDatabaseError);
        EXPECT_THROW(Aussen.Commit(), EDatabaseError);
    }
    EXPECT_EQ(Nummern(), "0:");
    // the connection is usable again afterwards
    TTransaction Wieder(Dm->DatabaseTWName);
    Neu(64);
    Wieder.Commit();
    EXPECT_EQ(Nummern(), "1:64");
}

INSTANTIATE_DB_TEST_SUITE(Transaktion);

// A writing transaction holds the write lock from its begin on SQLite: another
// connection cannot write before it ends; its commit and rollback work as usual.
TEST_P(Transaktion, AWritingTransactionLocksAtItsBegin)
{
    {
        TTransaction T(Dm->DatabaseTWName, TTransaction::Schreibend);
        Neu(1);
        T.Commit();
    }
    {
        TTransaction T(Dm->DatabaseTWName, TTransaction::Schreibend);
        Neu(2);
    } // rolled back
    EXPECT_EQ(Nummern(), "1:1");
    if (Backend() != TDbBackend::SQLite)
        return;
    const QString Andere = UniqueConnectionName("Andere");
    OpenDatabase(Andere, Db->Params());
    {
        QSqlQuery Q(QSqlDatabase::database(Andere, false));
        ASSERT_TRUE(Q.exec("PRAGMA busy_timeout = 0"));
        TTransaction T(Dm->DatabaseTWName, TTransaction::Schreibend);
        EXPECT_FALSE(Q.exec("INSERT INTO Posten (Nr) VALUES (5)")) << "the lock is taken before the first write";
        T.Commit();
        EXPECT_TRUE(Q.exec("INSERT INTO Posten (Nr) VALUES (5)"));
    }
    CloseDatabase(Andere);
    EXPECT_EQ(Nummern(), "2:6");
}
