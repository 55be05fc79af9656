// The last invoice number inside the transaction that hands out the next one.

#include "TestDb.h"

#include "data/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <gtest/gtest.h>

namespace {

class RechNrTransaktion : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &s : SchemaStatements({"RDat"}))
            Exec(s);
        EigeneStatNr = 100;
        RechStartNrExakt = 100000;
    }
    void TearDown() override
    {
        EigeneStatNr = 0;
        DbTest::TearDown();
    }
    void Rechnung(qint64 Nr)
    {
        ExecBound(DM->DatabaseTWName, "INSERT INTO RDat (ReNr, FaNr) VALUES (:ReNr, 1)", {{"ReNr", Nr}});
    }
};

} // namespace

TEST_P(RechNrTransaktion, NaechsteNummerInDerTransaktionMitSchluessel)
{
    Rechnung(100005);
    {
        TTransaction T(DM->DatabaseTWName);
        // the caller adds one; its own uncommitted invoice counts at once
        const qint64 Nr = InsertWithNextNumber([] { return DM->GetLastRechNr() + 1; }, [this](qint64 n) { Rechnung(n); });
        EXPECT_EQ(Nr, 100006);
        EXPECT_EQ(DM->GetLastRechNr(), 100006);
        // the unique key refuses the same number a second time
        try {
            Rechnung(100006);
            ADD_FAILURE() << "a second invoice 100006 was stored";
        } catch (const EDatabaseError &E) {
            EXPECT_TRUE(E.IsUniqueViolation()) << E.Message().toStdString();
        }
        // a stale number is retried with the next one
        bool Erster = true;
        const qint64 Nr2 = InsertWithNextNumber(
            [&Erster] {
                const qint64 n = Erster ? 100006 : DM->GetLastRechNr() + 1;
                Erster = false;
                return n;
            },
            [this](qint64 n) { Rechnung(n); });
        EXPECT_EQ(Nr2, 100007);
        // no Commit: rolled back
    }
    EXPECT_EQ(DM->GetLastRechNr(), 100005);
}

INSTANTIATE_DB_TEST_SUITE(RechNrTransaktion);
