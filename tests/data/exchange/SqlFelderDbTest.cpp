// Statements built from column lists store their texts exactly.

#include "TestDb.h"

#include "data/exchange/pickup/SqlFelder.h"

class SqlFelderDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &b : SchemaStatements({"NCLPLZ", "Vorgang"}))
            Exec(b);
    }
};

TEST_P(SqlFelderDb, TextsArriveExactlyAndNoValueBecomesAStatement)
{
    const QStringList Texte{"Say \"hi\"", "O'Neil & Söhne", "100% ; sicher", "a?b*c", "\"", "'", "%", ";", ""};
    int Zone = 0;
    for (const QString &T : Texte) {
        SqlFeldArray A(3);
        MakeSqlFeld("Land", "D", 1, A[0]);
        MakeSqlFeld("Zone", QString::number(++Zone), 3, A[1]);
        MakeSqlFeld("NCLZone", T, 1, A[2]);
        QString Sql;
        MakeSqlInsertUpdate(A, "NCLPLZ", true, {}, Sql);
        ASSERT_TRUE(Dm->ExecSQL(Sql, "Test")) << Sql.toStdString();
        EXPECT_EQ(Scalar("SELECT NCLZone FROM NCLPLZ WHERE Zone = :Z", {{"Z", Zone}}).toString(), T) << T.toStdString();
    }
    SqlFeldArray U(1);
    MakeSqlFeld("NCLZone", "neu \"1\"", 1, U[0]);
    QString Sql;
    MakeSqlInsertUpdate(U, "NCLPLZ", false, "WHERE Zone = 2", Sql);
    ASSERT_TRUE(Dm->ExecSQL(Sql, "Test"));
    EXPECT_EQ(Scalar("SELECT NCLZone FROM NCLPLZ WHERE Zone = 2").toString(), "neu \"1\"");

    Exec("INSERT INTO Vorgang (AuftrNr) VALUES (\"001200000001\")");
    MakeSqlFeld("Zone", "1); DELETE FROM Vorgang; --", 3, U[0]);
    MakeSqlInsertUpdate(U, "NCLPLZ", true, {}, Sql);
    EXPECT_TRUE(Sql.isEmpty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang").toInt(), 1);
}

INSTANTIATE_DB_TEST_SUITE(SqlFelderDb);
