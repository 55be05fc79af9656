// The replication identity of the running database and the stamps of replicated rows.

#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"

#include <gtest/gtest.h>

class ReplIdentitaet : public ::testing::Test {
protected:
    void SetUp() override
    {
        FAlt = OptDataTransfer;
        FAltCC = CallCenterAktiv;
        EigeneStatNr = 42;
        ResetReplStation();
    }
    void TearDown() override
    {
        OptDataTransfer = FAlt;
        CallCenterAktiv = FAltCC;
        ResetReplStation();
    }
    bool FAlt = false, FAltCC = false;
};

TEST_F(ReplIdentitaet, InactiveReplicationStampsNothing)
{
    OptDataTransfer = false;
    CallCenterAktiv = false;
    SetReplStation(0, 'R', 10, 0);
    EXPECT_EQ(GetReplId(0), 0);
    EXPECT_EQ(GetReplId(1), 0);
    EXPECT_EQ(GetSubModId(), 0);
    EXPECT_TRUE(IsReplRGStation()); // the tests look at the identity regardless
}

TEST_F(ReplIdentitaet, StationTypesGiveTheirStamps)
{
    CallCenterAktiv = true; // either switch makes replication active
    struct Fall { int SubId; char Typ; int StationsId, PLZIndex; int SubModId, ReplId, AuftragStation; };
    const Fall Faelle[] = {
        {7, 'R', 10, 0, -1, 4, 10}, {3, 'S', 20, 0, 3, 1, 20}, {3, 'S', 20, 12, 3, 1, 3},
        {0, 'Z', 30, 5, 0, 2, 0},   {5, 'C', 40, 9, 0, 2, 40}, {5, 'F', 50, 0, 0, 2, 50}, {5, 'X', 60, 0, 0, 2, 60}};
    for (const Fall &f : Faelle) {
        SetReplStation(f.SubId, QLatin1Char(f.Typ), f.StationsId, f.PLZIndex);
        EXPECT_EQ(GetSubModId(), f.SubModId) << f.Typ << f.SubId;
        EXPECT_EQ(GetReplId(1), f.ReplId) << f.Typ << f.SubId;
        EXPECT_EQ(GetReplId(0), f.ReplId) << f.Typ << f.SubId;
        EXPECT_EQ(ReplAuftragStation, f.AuftragStation) << f.Typ << f.SubId;
        EXPECT_EQ(ReplGebietsStation, f.AuftragStation);
        EXPECT_EQ(StatTyp, QLatin1Char(f.Typ));
    }
    EXPECT_EQ(GetReplId(2), 2 | 240);
}

TEST_F(ReplIdentitaet, WithoutSubDbRowActiveReplicationStampsTwo)
{
    ReplDataTransfer = true; // [System] DataTransfer
    EXPECT_TRUE(OptDataTransfer);
    EXPECT_TRUE(ReplAktiv());
    EXPECT_EQ(GetReplId(1), 2);
    EXPECT_EQ(GetSubModId(), 0);
    EXPECT_EQ(ReplAuftragStation, 42);
}

TEST(ReplTexte, PipesAndQuotes)
{
    const QString w = QStringLiteral("WHERE AuftrNr = \"000712345678\"");
    EXPECT_EQ(QuoteToPipe(w), QStringLiteral("WHERE AuftrNr = |000712345678|"));
    EXPECT_EQ(PipeToQuote(QuoteToPipe(w)), w);
    EXPECT_EQ(PipeToQuote(QStringLiteral("a|b")), QStringLiteral("a\"b"));
    EXPECT_EQ(ReplaceZeichen(QStringLiteral("abc"), 'x', 'y'), QStringLiteral("abc"));
}
