// Version numbers, replication identity and stamps.

#include "data/Globals.h"
#include "data/VersionsNr.h"
#include "exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"

#include <gtest/gtest.h>

TEST(VersionsNr, FmtVersionsNrFillsThreePartsFromTheRight)
{
    const struct { const char *In, *Out; } Faelle[] = {
        {"8.0.18", "08.00.18"}, {"10.2", "00.10.02"}, {"1.2.3.4", "12.03.04"}, {"8.0.118", "08.00.118"}, {"", "00.00.00"}};
    for (const auto &f : Faelle)
        EXPECT_EQ(FmtVersionsNr(QString::fromLatin1(f.In)), QString::fromLatin1(f.Out)) << f.In;
}

TEST(VersionsNr, ComparesPartsAsNumbers)
{
    // As text "9" would come after "18"; as a number it is smaller.
    EXPECT_LT(VergleicheVersionsNr("8.0.9", "8.0.18"), 0);
    EXPECT_GT(VergleicheVersionsNr("8.0.19", "8.0.18"), 0);
    EXPECT_GT(VergleicheVersionsNr("8.0.118", "8.0.18"), 0); // a text comparison would say less
    // Leading zeros do not count, so a formatted number equals its short form.
    EXPECT_EQ(VergleicheVersionsNr("08.00.18", "8.0.18"), 0);
    EXPECT_LT(VergleicheVersionsNr("7.9.99", "8.0.0"), 0);
}

class ReplIdentitaet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both switches are globals. They are kept here and put back in TearDown, so that a test
        // may set them freely.
        FAlt = OptDataTransfer;
        FAltCC = CallCenterAktiv;
        EigeneStatNr = 42;
        // Clears the station that an earlier test may have set; one test below relies on none
        // being set.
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
    // With both switches off the stamps are 0, even though a station of type R is set, which would
    // otherwise give 4.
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
    // R gives -1 as SubModId, S gives its SubId, and the others give 0. The order station is
    // normally StationsId, but type S with a PLZIndex of 12 gives its SubId 3 instead of 20. Type
    // C keeps 40 in spite of its PLZIndex 9.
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
    // Still the station of the last case, whose stamp is 2. Argument 2 adds the bits of 240, which
    // makes 242.
    EXPECT_EQ(GetReplId(2), 2 | 240);
}

TEST_F(ReplIdentitaet, WithoutSubDbRowActiveReplicationStampsTwo)
{
    // SetReplStation is not called here. The stamp then falls back to 2 and the order station to
    // the own station 42 from SetUp.
    OptDataTransfer = true;
    EXPECT_EQ(GetReplId(1), 2);
    EXPECT_EQ(GetSubModId(), 0);
    EXPECT_EQ(ReplAuftragStation, 42);
}

TEST(ReplTexte, PipesAndQuotes)
{
    const QString w = QStringLiteral("WHERE AuftrNr = \"000712345678\"");
    EXPECT_EQ(QuoteToPipe(w), QStringLiteral("WHERE AuftrNr = |000712345678|"));
    // The way back works because this text has no pipe of its own; the next check shows that such
    // a pipe would become a quote.
    EXPECT_EQ(PipeToQuote(QuoteToPipe(w)), w);
    EXPECT_EQ(PipeToQuote(QStringLiteral("a|b")), QStringLiteral("a\"b"));
    EXPECT_EQ(ReplaceZeichen(QStringLiteral("abc"), 'x', 'y'), QStringLiteral("abc"));
}
