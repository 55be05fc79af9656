// The import protocol's entries from a stored order row, on both backends.

#include "TestDb.h"

#include "data/exchange/asciiimport/ImportProtokoll.h"
#include "platform/db/Dataset.h"
#include "records/VorgangRec.h"

namespace {

class ImportProtokollDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &s : SchemaStatements({"Vorgang"}))
            Exec(s);
        ClearImportProtokoll();
    }
    void TearDown() override
    {
        ClearImportProtokoll();
        DbTest::TearDown();
    }
};

} // namespace

TEST_P(ImportProtokollDb, TheStoredRowComesFirstAndUnreadableColumnsGiveFallbacks)
{
    Zeile("Vorgang", {{"AuftrNr", "001200000001"}, {"FaNr", 4711}, {"LiefName", "  Alter Name  "},
                      {"LiefAdr", "Hauptstr. 1"}, {"LiefLand", "D"}, {"LiefPlz", "10115"}, {"LiefOrt", "Berlin"},
                      {"LiefDatAv", QDateTime(QDate(2025, 3, 4), QTime(0, 0))}, {"LiefZeitVon", 8},
                      {"LiefZeitBis", 17}, {"Anzahl", 3}, {"Gewicht", 2.5}});
    TQuery Q;
    Q.SetDatabaseName(Dm->DatabaseTWName);
    Q.SQL().Add("SELECT AuftrNr, FaNr, LiefName, LiefAdr, LiefLand, LiefPlz, LiefDatAv, LiefZeitBis, Anzahl, "
                "Gewicht FROM Vorgang WHERE AuftrNr = :Nr");
    Q.ParamByName("Nr").SetValue("001200000001");
    // closed: the check opens it
    TVorgang V;
    V.AuftrNr = "001200000001";
    V.FaNr = 4711;
    V.LiefName = "Neuer Name";
    V.LiefLand = "D";
    V.LiefStation = -1;
    V.SendArtNr = 1;
    bool International = true;
    EXPECT_FALSE(CheckImportPLZ(V, &Q, true, International));
    EXPECT_FALSE(International);
    ASSERT_EQ(ImportProtokollAnzahl(), 2);
    const ImportProtokollRec &Alt = ImportProtokoll[0];
    EXPECT_TRUE(Alt.Alt);
    EXPECT_EQ(Alt.Gruppe, 6);
    EXPECT_EQ(Alt.LiefName, "Alter Name");
    EXPECT_EQ(Alt.LiefOrt, "??"); // not selected
    EXPECT_EQ(Alt.LiefAnsprech, "??");
    EXPECT_EQ(Alt.LiefZeitVon, 17); // both hours from LiefZeitBis
    EXPECT_EQ(Alt.LiefZeitBis, 17);
    EXPECT_EQ(Alt.Anzahl, 3);
    EXPECT_DOUBLE_EQ(Alt.Gewicht, 2.5);
    EXPECT_EQ(Alt.LiefDatAv.date(), QDate(2025, 3, 4));
    EXPECT_FALSE(ImportProtokoll[1].Alt);
    EXPECT_EQ(ImportProtokoll[1].LiefName, "Neuer Name");

    // a dataset that does not open adds nothing
    TQuery Falsch;
    Falsch.SetDatabaseName(Dm->DatabaseTWName);
    Falsch.SQL().Add("SELECT * FROM KeineTabelle");
    AddImportProtokollAusQuery(Falsch, false, 1);
    EXPECT_EQ(ImportProtokollAnzahl(), 2);
}

INSTANTIATE_DB_TEST_SUITE(ImportProtokollDb);
