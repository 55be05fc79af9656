// Deleting an order with the rows of all its tables and their records for
// replication, deleting the parcel-level rows alone, moving an order to
// another sub-database and the second leg of an exchange order.

#include "OrdersFixture.h"

#include "data/TDM.h"
#include "records/Adresse.h"
#include "records/Kuriere.h"

namespace {

// The tables of an order, each with the column that holds its number.
const QList<QPair<QString, QString>> Tabellen = {
    {"Vorgang", "AuftrNr"},    {"VorgangInfo", "AuftrNr"}, {"VSonder", "AuftrNr"},  {"VorgDiff", "AuftrNr"},
    {"PaketUPS", "AuftrNr"},   {"AbholAdr", "VScheinNr"},  {"HspTalon", "AuftrNr"}, {"KepTalon", "AuftrNr"},
    {"TransTalon", "AuftrNr"}, {"PaketInfo", "AuftrNr"},   {"DeKuAuftrag", "AuftrNr"}, {"ScanDat", "AuftrNr"}};

// Fixture for work that touches an order in all its tables at once. Auftrag fills the twelve
// tables, the deletion or move under test runs on Dm, and Mit and Protokoll then tell which tables
// still hold the order and which deletions were recorded for replication. Sperre makes the
// database refuse a deletion, so that the tests can see whether a failure half-way is taken back.
// The derived fixture further down reuses the tables for exchange orders, whose second leg is
// likewise stored whole or not at all.
class VorgangLoeschenTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // Only the tables that OrdersTest does not supply are created here.
        for (const QString &S : SchemaStatements({"PaketUPS", "HspTalon", "KepTalon", "TransTalon", "DeKuAuftrag",
                                                  "SubDB"}))
            Exec(S);
    }
    // One row in each of the twelve tables for the order A (two parcels).
    void Auftrag(const QString &A, int Basis)
    {
        Zeile("Vorgang", {{"AuftrNr", A}, {"FaNr", 12}, {"Anzahl", 2}, {"ReplId", 0}, {"SubModId", 0}});
        Zeile("VorgangInfo", {{"AuftrNr", A}, {"ID", 1}, {"Bemerkung", "Notiz"}});
        Zeile("VSonder", {{"AuftrNr", A}, {"Intern", 1}, {"SonderID", 3}, {"Betrag", 2.5}});
        Zeile("VorgDiff", {{"AuftrNr", A}, {"FeldName", "Gewicht"}, {"FeldWert", "3"}});
        Zeile("PaketUPS", {{"AuftrNr", A}, {"PaketID", 1}, {"UPSTracking", "1Z"}});
        Zeile("AbholAdr", {{"VScheinNr", A}, {"Name", "Absender"}, {"SubModId", 0}, {"ReplId", 0}});
        Zeile("HspTalon", {{"AuftrNr", A}, {"PaketNr", 1}, {"TalonNr", "T1"}});
        Zeile("KepTalon", {{"AuftrNr", A}, {"PaketNr", 1}, {"Packstueck", "K1"}});
        Zeile("TransTalon", {{"AuftrNr", A}, {"PaketNr", 1}, {"PackStueck", "P1"}});
        for (int p = 1; p <= 2; ++p)
            Zeile("PaketInfo", {{"AuftrNr", A}, {"PaketNr", p}, {"Gewicht", 1.5 * p}, {"SubModId", 0}});
        Zeile("DeKuAuftrag", {{"AuftrNr", A}, {"PaketNr", 1}, {"PaketRef", A + "R"}});
        // Basis becomes the ScanDatId, so orders that exist side by side are given different
        // values.
        Zeile("ScanDat", {{"ScanDatId", Basis}, {"AuftrNr", A}, {"ScanArtNr", 1}, {"Paket_Nr", 1}, {"ReplId", 0},
                          {"SubModId", 0}});
    }
    // The tables that hold a row of A.
    QStringList Mit(const QString &A)
    {
        // The result follows the order of Tabellen, and the lists compared with it have to be
        // written in that order too. The number is bound as a parameter; table and column names
        // cannot be bound and are joined into the text.
        QStringList r;
        for (const auto &[T, Spalte] : Tabellen)
            if (Anzahl("SELECT COUNT(*) FROM " + T + " WHERE " + Spalte + " = :A", {{"A", A}}) > 0)
                r << T;
        return r;
    }
    QStringList Protokoll()
    {
        QStringList r;
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add("SELECT TabName, SQLText FROM Deleted ORDER BY TabName");
        q.Open();
        for (; !q.Eof(); q.Next())
            r << q.Fields(0).AsString() + " " + PipeToQuote(q.Fields(1).AsString());
        q.Close();
        // Sorted again here because the database's collation may differ from Qt's order: by
        // character code "VSonder" comes before "Vorgang", while a collation that ignores case
        // puts it after. The expected list is sorted by the same function.
        r.sort();
        return r;
    }
    // Makes deletions from one table fail with the text "gesperrt". The trigger fires per row, so
    // the table must hold a row to be deleted. Its name is fixed: it has to be dropped before
    // another table can be locked.
    void Sperre(const QString &Tabelle)
    {
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add(Backend() == TDbBackend::SQLite
                        ? "CREATE TRIGGER Gesperrt BEFORE DELETE ON " + Tabelle +
                              " BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                        : "CREATE TRIGGER Gesperrt BEFORE DELETE ON " + Tabelle +
                              " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'");
        q.ExecSQL();
    }
};

// In the same order as Tabellen, since Mit returns its names that way.
const QStringList Alle = {"Vorgang", "VorgangInfo", "VSonder",  "VorgDiff",    "PaketUPS", "AbholAdr",
                          "HspTalon", "KepTalon",   "TransTalon", "PaketInfo", "DeKuAuftrag", "ScanDat"};

TEST_P(VorgangLoeschenTest, AnOrderGoesWithAllItsRowsAndTheirRecords)
{
    const QString A = "000700000001", B = "000700000002";
    // One deletion with the tables it must leave filled and those it must record. Loeschen is a
    // function so that calls with different arguments, and of different methods, share one check.
    struct Fall {
        const char *Name;
        std::function<bool(TDM &)> Loeschen;
        QStringList Bleibt;      // tables still holding a row of A
        QStringList Protokolliert; // tables recorded in Deleted
        bool Ergebnis;
    };
    // The six parcel-level tables. Their deletion is recorded even when the order is deleted
    // without stamps.
    const QStringList Talons = {"DeKuAuftrag", "HspTalon", "KepTalon", "PaketInfo", "ScanDat", "TransTalon"};
    // Twelve tables are emptied but nine recorded: VorgangInfo, VorgDiff and PaketUPS leave no
    // record. Without stamps Vorgang, VSonder and AbholAdr drop out as well, which leaves the six
    // of Talons. PaketInfo loses two rows but gets one record, because the condition names the
    // order and not the parcel.
    const QList<Fall> Faelle = {
        {"the order with stamps: every row, nine records",
         [&](TDM &D) { return D.LoescheVorgang(A, true); },
         {},
         {"AbholAdr", "DeKuAuftrag", "HspTalon", "KepTalon", "PaketInfo", "ScanDat", "TransTalon", "VSonder",
          "Vorgang"},
         true},
        {"without stamps the parcel-level rows are recorded still",
         [&](TDM &D) { return D.LoescheVorgang(A, false); }, {}, Talons, true},
        {"a blank number does nothing", [&](TDM &D) { return D.LoescheVorgang("   ", true); }, Alle, {}, false},
        {"talons without parcel rows keep PaketInfo and DeKuAuftrag",
         [&](TDM &D) { return D.LoescheTalons(A, false); },
         {"Vorgang", "VorgangInfo", "VSonder", "VorgDiff", "PaketUPS", "AbholAdr", "PaketInfo", "DeKuAuftrag"},
         {"HspTalon", "KepTalon", "ScanDat", "TransTalon"},
         true},
        {"talons with parcel rows",
         [&](TDM &D) { return D.LoescheTalons(A, true); },
         {"Vorgang", "VorgangInfo", "VSonder", "VorgDiff", "PaketUPS", "AbholAdr"},
         Talons,
         true},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        // Each case starts from empty tables, since the one before may have left rows of A and has
        // left those of B.
        for (const auto &[T, Spalte] : Tabellen)
            Exec("DELETE FROM " + T);
        Exec("DELETE FROM Deleted");
        Auftrag(A, 1);
        Auftrag(B, 2);
        DialogSeam::ClearShown();
        EXPECT_EQ(F.Loeschen(*Dm), F.Ergebnis);
        EXPECT_EQ(Mit(A), F.Bleibt);
        EXPECT_EQ(Mit(B), Alle) << "another order's rows stay";
        QStringList Soll;
        // AbholAdr holds the order's number in VScheinNr, so its record has a different condition
        // from the others.
        for (const QString &T : F.Protokolliert)
            Soll << T + (T == "AbholAdr" ? " WHERE VScheinNr = \"" : " WHERE AuftrNr = \"") + A + "\"";
        Soll.sort();
        EXPECT_EQ(Protokoll(), Soll);
        EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    }
}

TEST_P(VorgangLoeschenTest, AMissingTableIsSkippedAndAFailureKeepsTheOrderWhole)
{
    const QString A = "000700000001";
    Auftrag(A, 1);
    Exec("DROP TABLE KepTalon");
    Exec("DROP TABLE PaketUPS");
    // Two of the twelve tables are gone, yet the deletion succeeds: a missing table counts as
    // having nothing to delete and does not stop the others.
    ASSERT_TRUE(Dm->LoescheVorgang(A, true));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang"), 0);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 0);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM HspTalon"), 0);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // Both tables are needed again, because Auftrag writes to all twelve below.
    for (const QString &S : SchemaStatements({"PaketUPS", "KepTalon"}))
        Exec(S);

    // a deletion refused by the database half-way: nothing is gone, nothing recorded, the error shown
    for (const char *T : {"PaketInfo", "ScanDat"}) {
        SCOPED_TRACE(T);
        Exec("DELETE FROM Deleted");
        const QString N = "000700000003";
        Auftrag(N, 3);
        Sperre(T);
        DialogSeam::ClearShown();
        EXPECT_FALSE(Dm->LoescheVorgang(N, true));
        // All twelve tables still hold the order, including any emptied before the locked one was
        // reached: the deletion and its records form one transaction.
        EXPECT_EQ(Mit(N), Alle);
        EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Deleted"), 0);
        ASSERT_EQ(DialogSeam::Shown().size(), 1);
        EXPECT_TRUE(DialogSeam::Shown()[0].text.contains("gesperrt")) << DialogSeam::Shown()[0].text.toStdString();
        DialogSeam::ClearShown();
        // The same lock, met through the other method: it fails as a whole too, but puts its own
        // heading before the database's text.
        EXPECT_FALSE(Dm->LoescheTalons(N, true));
        ASSERT_EQ(DialogSeam::Shown().size(), 1);
        EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith(QString::fromUtf8("Fehler beim Löschen der Scan- und "
                                                                             "Talondaten:\n")));
        EXPECT_EQ(Mit(N), Alle);
        // The lock has to go before the order can be deleted, and the next round creates a trigger
        // of the same name. Deleting the order also frees its number and ScanDatId for that round.
        Exec("DROP TRIGGER Gesperrt");
        ASSERT_TRUE(Dm->LoescheVorgang(N, true));
        EXPECT_TRUE(Mit(N).isEmpty());
    }
}

TEST_P(VorgangLoeschenTest, AMoveRenewsTheReplIdOfTheOrderRowOnly)
{
    const QString A = "000700000001";
    Auftrag(A, 1);
    SetReplStation(5, 'S', 7, 0); // a branch: ReplId 1
    // The new sub-database reaches Vorgang, AbholAdr and ScanDat. Only the Vorgang row gets the
    // branch's ReplId 1; the other two keep 0, and PaketInfo is not moved at all.
    EXPECT_TRUE(Dm->SetAuftragSubModId(A, 9));
    for (const auto &[T, Spalte] : QList<QPair<QString, QString>>{{"Vorgang", "AuftrNr"}, {"AbholAdr", "VScheinNr"},
                                                                  {"ScanDat", "AuftrNr"}})
        EXPECT_EQ(Anzahl("SELECT SubModId FROM " + T + " WHERE " + Spalte + " = :A", {{"A", A}}), 9) << T.toStdString();
    EXPECT_EQ(Anzahl("SELECT ReplId FROM Vorgang WHERE AuftrNr = :A", {{"A", A}}), 1);
    EXPECT_EQ(Anzahl("SELECT ReplId FROM AbholAdr WHERE VScheinNr = :A", {{"A", A}}), 0);
    EXPECT_EQ(Anzahl("SELECT ReplId FROM ScanDat WHERE AuftrNr = :A", {{"A", A}}), 0);
    EXPECT_EQ(Anzahl("SELECT SubModId FROM PaketInfo WHERE AuftrNr = :A AND PaketNr = 1", {{"A", A}}), 0);
    // The move does not stop at a failed step and takes nothing back: without AbholAdr it returns
    // false, but the scans have still gone to sub-database 3. No dialog appears, so the return
    // value is the only sign.
    Exec("DROP TABLE AbholAdr");
    EXPECT_FALSE(Dm->SetAuftragSubModId(A, 3)) << "a failed step is told";
    EXPECT_EQ(Anzahl("SELECT SubModId FROM ScanDat WHERE AuftrNr = :A", {{"A", A}}), 3);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    ResetReplStation();
}

// Adds prices, destinations and a sub-database to the order tables, so that the second leg can be
// priced, routed and moved.
class AustauschAuftragTest : public VorgangLoeschenTest {
protected:
    void SetUp() override
    {
        VorgangLoeschenTest::SetUp();
        KurierQov = 1;
        EigeneStatNr = 42;
        // The 4.0 in T5 is the amount expected as TerminDM of the second leg.
        Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "D"}, {"Z2", 8.00}, {"G1kg", 1}, {"G1", 0.50}, {"T5", 4.0}, {"RabattArt", 0}});
        // Both postcodes belong to station 42, so the leg back to the sender finds a delivery
        // station as well.
        Zeile("PLZStat", {{"PLZ", 12345}, {"Land", "D"}, {"Ort", "Berlin"}, {"Zone", 2}, {"Station", 42},
                          {"Tour", 3}, {"Laufzeit", 1}});
        Zeile("PLZStat", {{"PLZ", 50667}, {"Land", "D"}, {"Ort", "Köln"}, {"Zone", 2}, {"Station", 42},
                          {"Tour", 4}, {"Laufzeit", 1}});
        // the customer belongs to sub-database 6
        Dm->HatSubDBs = true;
        // Customer 4711 falls into 4000 to 4999, which is why the second leg must end up in
        // sub-database 6.
        Zeile("SubDB", {{"StationsId", 42}, {"SubId", 6}, {"SortId", 1}, {"KdNrVon", 4000}, {"KdNrBis", 4999}});
    }
    // The outward order, from Köln to Berlin. The second leg swaps the sides, so the pick-up
    // postcode 50667 set here must return as its delivery postcode.
    TVorgang Hinweg()
    {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = "004200000777";
        V.AuftrStation = 42;
        V.FaNr = 4711;
        V.SendArtNr = 0;
        V.KurierId = V.AbholKurier = 1;
        V.AuftrDat = V.LiefDatAv = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
        V.LiefName = "Empfänger";
        V.LiefLand = "D";
        V.LiefPlz = "12345";
        V.LiefOrt = "Berlin";
        V.AbholName = "Absender";
        V.Land = "D";
        V.PLZ = "50667";
        V.Ort = "Köln";
        V.Anzahl = 2;
        V.Gewicht = 3;
        V.HandPreis = V.FestPreis = V.VersicherungsKosten = -1;
        return V;
    }
};

TEST_P(AustauschAuftragTest, TheSecondLegIsNumberedPricedGivenTheParcelsAndMoved)
{
    const TVorgang V = Hinweg();
    ASSERT_TRUE(Dm->AuftragAngelegt(V, false, true));
    // The parcels must exist before the second leg is made, since it copies them. Their lengths
    // differ, 10 and 20, so that the copy of parcel 2 can be told from that of parcel 1.
    for (int p = 1; p <= 2; ++p)
        Zeile("PaketInfo", {{"AuftrNr", V.AuftrNr}, {"PaketNr", p}, {"Gewicht", 1.0 + p}, {"LaengeCM", 10 * p}});
    ASSERT_TRUE(Dm->MakeAustauschAuftrag(V, TAdresse(), 1234));
    // Station 42 in four digits followed by the given 1234 in eight: 0042 and 00001234.
    const QString W = "004200001234";
    TVorgang L;
    ASSERT_TRUE(Dm->LoadTVorgang(W, L));
    EXPECT_EQ(L.LiefPlz, "50667") << "delivered to the sender";
    EXPECT_EQ(L.LiefStation, 42);
    // priced as an exchange leg: no basic price of its own, the deadline surcharge of 12 o'clock
    EXPECT_DOUBLE_EQ(L.GrundDM, 0.0);
    EXPECT_DOUBLE_EQ(L.TerminDM, 4.0);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM PaketInfo WHERE AuftrNr = :A", {{"A", W}}), 2);
    EXPECT_EQ(Anzahl("SELECT LaengeCM FROM PaketInfo WHERE AuftrNr = :A AND PaketNr = 2", {{"A", W}}), 20);
    EXPECT_EQ(Anzahl("SELECT SubModId FROM Vorgang WHERE AuftrNr = :A", {{"A", W}}), 6);

    // a leg that cannot be stored whole leaves nothing of it
    Exec("DROP TABLE ScanDat"); // the move of its scans fails
    // Unlike a deletion, the move does not pass over a missing table. Its failure takes back the
    // order, the parcels and the pick-up address of the new leg together.
    EXPECT_FALSE(Dm->MakeAustauschAuftrag(V, TAdresse(), 1235));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = '004200001235'"), 0);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM PaketInfo WHERE AuftrNr = '004200001235'"), 0);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM AbholAdr WHERE VScheinNr = '004200001235'"), 0);
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(VorgangLoeschenTest);
INSTANTIATE_DB_TEST_SUITE(AustauschAuftragTest);
