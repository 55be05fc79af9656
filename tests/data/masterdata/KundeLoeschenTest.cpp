// Deleting a customer on SQLite and MariaDB: the checks that refuse, every
// step of a complete deletion with its deletion records, what stays because
// others use it, a failing step that leaves everything, and an unbilled
// order written meanwhile on a second connection.

#include "TestDb.h"
#include "TestVerbindung.h"

#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "data/masterdata/KundeLoeschen.h"

namespace {

// Gives each test customer 10, with rows in the tables a deletion touches, and customer 11 as the
// control that must survive. Tests alter these rows with SQL, run Loesche, then count rows or read
// the recorded messages. As inserted, customer 10 passes the checks, so a test has to break
// something itself to get a refusal.
class KundeLoeschen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Firmen", "Vorgang", "RDat", "AbholZ", "Adressen", "Rabatte",
                                                  "Kontakt", "Konten", "VersandS", "Empfaenger", "EmpFa",
                                                  "FirmenInfo", "KdModSettings", "Deleted", "Mitarbei"}))
            Exec(S);
        // Saved before the next line overwrites it, because the option is global and outlives the
        // test; TearDown puts it back.
        AltDataTransfer = OptDataTransfer;
        OptDataTransfer = true;
        ResetReplStation();
        Zeile("Firmen", {{"FaNr", 10}, {"FaName", "Meier"}, {"FaAbhol1", 501}, {"FaAbhol2", 0}, {"FaAdrRech", 502},
                         {"KontoNr", 7}});
        Zeile("Firmen", {{"FaNr", 11}, {"FaName", "Schulze"}, {"FaAbhol1", 0}, {"FaAdrRech", 0}, {"KontoNr", 8}});
        Zeile("AbholZ", {{"FaNr", 10}, {"MoTag", 1}});
        for (int Nr : {501, 502, 503})
            Zeile("Adressen", {{"AdrNr", Nr}, {"Name", "Adresse"}});
        Zeile("Rabatte", {{"FaNr", 10}, {"Land", "D"}});
        Zeile("Kontakt", {{"KontPersNr", 1}, {"FaNr", 10}, {"KonName", "Anna"}});
        Zeile("Kontakt", {{"KontPersNr", 2}, {"FaNr", 10}, {"KonName", "Bert"}});
        Zeile("Konten", {{"KtoNr", 7}, {"KtoNummer", "123"}});
        Zeile("VersandS", {{"Nr", 1}, {"FaNr", 10}});
        Zeile("Empfaenger", {{"EmpfId", 100}, {"Name1", "nur Meier"}});
        Zeile("Empfaenger", {{"EmpfId", 101}, {"Name1", "geteilt"}});
        // Recipient 100 is linked to customer 10 alone, recipient 101 to 10 and 11. Only the first
        // may go with the customer; of the second only the link to 10 goes.
        Zeile("EmpFa", {{"EmpId", 100}, {"FaNr", 10}});
        Zeile("EmpFa", {{"EmpId", 101}, {"FaNr", 10}});
        Zeile("EmpFa", {{"EmpId", 101}, {"FaNr", 11}});
        Zeile("FirmenInfo", {{"FaID", 10}, {"ID", 1}, {"Bemerkung", "Notiz"}});
        // This order is invoiced and the item below is paid in full (119 against 119), so neither
        // blocks. The unbilled order in the next line belongs to customer 11 and must not count
        // against 10.
        Zeile("Vorgang", {{"AuftrNr", "000100000001"}, {"FaNr", 10}, {"Rech_Gedruckt", 1}, {"ReplId", 0}});
        Zeile("Vorgang", {{"AuftrNr", "000100000002"}, {"FaNr", 11}, {"Rech_Gedruckt", 0}, {"ReplId", 0}});
        Zeile("RDat", {{"ReNr", 1}, {"FaNr", 10}, {"Soll", 119.0}, {"Ist", 119.0}, {"ReplId", 0}});
    }
    void TearDown() override
    {
        OptDataTransfer = AltDataTransfer;
        ResetReplStation();
        DbTest::TearDown();
    }
    // Reads the customer first, as LoescheKunde works on the data read, then deletes with
    // callbacks that record the messages. Status and log texts share one list in the order they
    // arrive, so Log.last() is the last message of the run. NachSchritt receives a table name and
    // lets a test act in the middle of the deletion.
    TKundeLoeschenErgebnis Loesche(int FaNr = 10, std::function<void(const QString &)> NachSchritt = {})
    {
        TKundeLoeschenDaten K;
        QString Fehler;
        EXPECT_TRUE(Dm->LeseKundeZumLoeschen(FaNr, K, Fehler)) << Fehler.toStdString();
        Log.clear();
        Fehlerboxen.clear();
        TKundeLoeschenRueckrufe R;
        R.Status = [this](const QString &T) { Log << T; };
        R.Log = [this](const QString &T) { Log << T; };
        R.Fehler = [this](const QString &T, const QString &M) { Fehlerboxen << T + " " + M; };
        R.NachSchritt = std::move(NachSchritt);
        return Dm->LoescheKunde(K, R);
    }
    int Anzahl(const QString &Tabelle, const QString &Bedingung = "1 = 1")
    {
        return Scalar("SELECT COUNT(*) FROM " + Tabelle + " WHERE " + Bedingung).toInt();
    }
    // Everything of customer 10 is still there.
    void AllesDa()
    {
        // The numbers are those SetUp inserts, so this holds only for tests that add or remove no
        // rows in these tables themselves.
        EXPECT_EQ(Anzahl("Firmen", "FaNr = 10"), 1);
        EXPECT_EQ(Anzahl("Kontakt", "FaNr = 10"), 2);
        EXPECT_EQ(Anzahl("Adressen"), 3);
        EXPECT_EQ(Anzahl("Empfaenger"), 2);
        EXPECT_EQ(Anzahl("EmpFa"), 3);
        EXPECT_EQ(Anzahl("FirmenInfo"), 1);
        EXPECT_EQ(Anzahl("AbholZ"), 1);
        // Detaching keeps the row and sets FaNr to 0, so the count must go by customer; a count of
        // the whole table would miss it.
        EXPECT_EQ(Anzahl("Vorgang", "FaNr = 10"), 1);
        EXPECT_EQ(Anzahl("RDat", "FaNr = 10"), 1);
        EXPECT_EQ(Anzahl("Deleted"), 0);
    }
    QStringList Log, Fehlerboxen;
    bool AltDataTransfer = false;
};

} // namespace

TEST_P(KundeLoeschen, OpenOrdersItemsAndModulesRefuseAndNothingGoes)
{
    // NULL counts against the customer in both columns: no invoice mark means unbilled, no payment
    // means open. In the last case 119.00 - 118.996 leaves 0.004, under half a cent, so the item
    // is paid and the deletion goes through.
    struct {
        const char *Fall;
        QString Sql;
        QString Meldung; // empty: the deletion goes through
    } Faelle[] = {
        {"an unbilled order", "UPDATE Vorgang SET Rech_Gedruckt = 0 WHERE AuftrNr = '000100000001'",
         "Noch nicht abgerechnete Aufträge: 1"},
        {"an order without an invoice mark", "UPDATE Vorgang SET Rech_Gedruckt = NULL WHERE AuftrNr = '000100000001'",
         "Noch nicht abgerechnete Aufträge: 1"},
        {"an open item", "UPDATE RDat SET Ist = 100 WHERE ReNr = 1", "Anzahl offener Posten: 1"},
        {"an item never paid", "UPDATE RDat SET Ist = NULL WHERE ReNr = 1", "Anzahl offener Posten: 1"},
        {"a customer-module row", "INSERT INTO KdModSettings (SubFaNr, Name1) VALUES (10, 'Meier')",
         "Noch in Kundenmodulen eingetragen: 1"},
        {"less than half a cent apart is paid", "UPDATE RDat SET Ist = 118.996 WHERE ReNr = 1", ""},
    };
    for (const auto &F : Faelle) {
        SCOPED_TRACE(F.Fall);
        // Each case needs fresh rows, since the case before has changed them. The calls stay
        // paired with the framework's own: its SetUp came before the loop, its TearDown follows
        // the last case.
        TearDown();
        SetUp();
        Exec(F.Sql);
        const TKundeLoeschenErgebnis E = Loesche();
        if (F.Meldung.isEmpty()) {
            EXPECT_EQ(E, TKundeLoeschenErgebnis::Geloescht);
            EXPECT_EQ(Anzahl("Firmen", "FaNr = 10"), 0);
            continue;
        }
        EXPECT_EQ(E, TKundeLoeschenErgebnis::Abgelehnt);
        EXPECT_TRUE(Log.contains(F.Meldung)) << Log.join("|").toStdString();
        EXPECT_TRUE(Log.contains("Das Löschen wird jetzt abgebrochen."));
        AllesDa();
    }
}

TEST_P(KundeLoeschen, EveryStepRunsAndLeavesInvoicesAndOrdersOnCustomerZero)
{
    ASSERT_EQ(Loesche(), TKundeLoeschenErgebnis::Geloescht) << Log.join("|").toStdString();
    EXPECT_EQ(Log.last(), "Kunde erfolgreich entfernt !");
    EXPECT_TRUE(Log.contains("2 Einträge gefunden"));
    EXPECT_TRUE(Log.contains("Empfängeradresse 100"));
    EXPECT_FALSE(Log.contains("Empfängeradresse 101"));
    EXPECT_FALSE(Log.contains("Abholadresse 2")) << "an address of 0 is skipped";
    EXPECT_EQ(Anzahl("Firmen"), 1);
    for (const char *T : {"AbholZ", "Rabatte", "Kontakt", "Konten", "VersandS", "FirmenInfo"})
        EXPECT_EQ(Anzahl(T), 0) << T;
    EXPECT_EQ(Anzahl("Adressen"), 1) << "only the address nobody used stays";
    EXPECT_EQ(Anzahl("Empfaenger"), 1);
    EXPECT_EQ(Anzahl("Empfaenger", "EmpfId = 101"), 1) << "a recipient shared with another customer stays";
    EXPECT_EQ(Anzahl("EmpFa"), 1);
    EXPECT_EQ(Anzahl("EmpFa", "FaNr = 11 AND EmpId = 101"), 1);
    // detached with a fresh stamp
    EXPECT_EQ(Anzahl("Vorgang", "FaNr = 0 AND AuftrNr = '000100000001'"), 1);
    EXPECT_EQ(Scalar("SELECT ReplId FROM Vorgang WHERE AuftrNr = '000100000001'").toInt(), GetReplId(0));
    EXPECT_EQ(Anzahl("Vorgang", "FaNr = 11"), 1);
    EXPECT_EQ(Anzahl("RDat", "FaNr = 0"), 1);
    // the deletion records, none for the notes
    QStringList Deleted;
    TQuery Q;
    Q.SetDatabaseName(Dm->DatabaseTWName);
    Q.SQL().Add("SELECT TabName, SQLText FROM Deleted");
    Q.Open();
    for (Q.First(); !Q.Eof(); Q.Next())
        Deleted << Q.Fields(0).AsString() + " " + Q.Fields(1).AsString();
    // The query has no ORDER BY, so the rows are sorted to match the list below.
    Deleted.sort();
    // A record holds a condition, not a row: one entry covers both contacts, another both
    // recipient links. Vorgang and RDat are missing because their rows are changed and not
    // deleted.
    EXPECT_EQ(Deleted, (QStringList{"AbholZ WHERE FaNr = 10", "Adressen WHERE AdrNr = 501", "Adressen WHERE AdrNr = 502",
                                    "EmpFa WHERE FaNr = 10", "Empfaenger WHERE EmpfId = 100", "Firmen WHERE FaNr = 10",
                                    "Kontakt WHERE FaNr = 10", "Konten WHERE KtoNr = 7", "Rabatte WHERE FaNr = 10",
                                    "VersandS WHERE FaNr = 10"}));
}

// The other users refer to the same rows through different columns: 502 is the invoice address of
// customer 10 but the second pick-up address of 11, and account 7 is held by an employee. Address
// 501 has no other user and still goes, so each address is judged by itself.
TEST_P(KundeLoeschen, AddressesAndAccountsOthersUseStay)
{
    // another customer's pick-up address and an employee's account
    Exec("UPDATE Firmen SET FaAbhol2 = 502 WHERE FaNr = 11");
    Zeile("Mitarbei", {{"MaNr", 1}, {"MaName", "Fahrer"}, {"MAKtoNr", 7}});
    ASSERT_EQ(Loesche(), TKundeLoeschenErgebnis::Geloescht);
    EXPECT_EQ(Anzahl("Adressen", "AdrNr = 502"), 1);
    EXPECT_EQ(Anzahl("Adressen", "AdrNr = 501"), 0);
    EXPECT_EQ(Anzahl("Konten", "KtoNr = 7"), 1);
    EXPECT_EQ(Anzahl("Deleted", "TabName = 'Konten'"), 0);
    EXPECT_EQ(Anzahl("Deleted", "SQLText = 'WHERE AdrNr = 502'"), 0);
}

TEST_P(KundeLoeschen, AFailingStepLeavesEverything)
{
    const bool Lite = Backend() == TDbBackend::SQLite;
    struct {
        const char *Tabelle, *Ereignis;
    } Faelle[] = {{"Kontakt", "DELETE"}, {"Empfaenger", "DELETE"}, {"FirmenInfo", "DELETE"}, {"Vorgang", "UPDATE"},
                  {"Firmen", "DELETE"}};
    for (const auto &F : Faelle) {
        SCOPED_TRACE(F.Tabelle);
        TearDown();
        SetUp();
        // A connection of its own creates the trigger, apart from the one that deletes. The
        // trigger has the same name in each case, which works only because SetUp starts without
        // the old one.
        TestVerbindung V(Db->Params(), "Trigger");
        // RAISE(ABORT) in SQLite and SIGNAL in MariaDB fail just the running statement and leave
        // earlier ones of the transaction in place. The steps already done come back only if the
        // deletion rolls back as a whole.
        V.Exec(Lite ? QString("CREATE TRIGGER Sperre BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                          .arg(F.Ereignis, F.Tabelle)
                    : QString("CREATE TRIGGER Sperre BEFORE %1 ON %2 FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                              "MESSAGE_TEXT = 'gesperrt'")
                          .arg(F.Ereignis, F.Tabelle));
        EXPECT_EQ(Loesche(), TKundeLoeschenErgebnis::Fehler);
        EXPECT_EQ(Log.last(), "Es wurde nichts gelöscht.");
        ASSERT_EQ(Fehlerboxen.size(), 1);
        AllesDa();
    }
}

TEST_P(KundeLoeschen, AFailingCheckStopsButTheOtherChecksStillRun)
{
    // Without the table the check for unbilled orders gets an SQL error instead of a count.
    // AllesDa can't be used afterwards, because it counts Vorgang as well.
    Exec("DROP TABLE Vorgang");
    EXPECT_EQ(Loesche(), TKundeLoeschenErgebnis::Fehler);
    ASSERT_EQ(Fehlerboxen.size(), 1);
    EXPECT_TRUE(Fehlerboxen.first().startsWith("Fehler beim Suchen:"));
    EXPECT_TRUE(Log.contains("Prüfe offene Posten...")) << Log.join("|").toStdString();
    EXPECT_TRUE(Log.contains("Prüfe Kundenmodule..."));
    EXPECT_EQ(Log.count("  OK !"), 2) << "the two checks that ran give their counts";
    EXPECT_EQ(Log.last(), "Es wurde nichts gelöscht.");
    EXPECT_EQ(Anzahl("Firmen", "FaNr = 10"), 1);
    EXPECT_EQ(Anzahl("Kontakt", "FaNr = 10"), 2);
}

TEST_P(KundeLoeschen, AnOrderWrittenMeanwhileIsNeverDetached)
{
    TestVerbindung Zweite(Db->Params(), "Zweite");
    // The insert below runs inside the deletion's callback, on the same thread. Waiting for a lock
    // would hold up the very deletion that has to release it, so the second connection gives up at
    // once on SQLite and after one second on MariaDB.
    Zweite.Exec(Backend() == TDbBackend::SQLite ? "PRAGMA busy_timeout = 0" : "SET SESSION innodb_lock_wait_timeout = 1");
    bool Versucht = false;
    const TKundeLoeschenErgebnis E = Loesche(10, [&](const QString &Tabelle) {
        if (Tabelle != "AbholZ")
            return;
        Versucht = true;
        try {
            Zweite.Exec("INSERT INTO Vorgang (AuftrNr, FaNr, Rech_Gedruckt) VALUES ('000100000009', 10, 0)");
        } catch (const EDatabaseError &) {
            // the deletion holds its locks: the order waits
        }
    });
    // If the callback never came, the checks below would hold without having tested anything.
    ASSERT_TRUE(Versucht);
    // Holds whether the insert was refused or went through: the new order may be absent or still
    // on customer 10, but never on 0.
    EXPECT_EQ(Anzahl("Vorgang", "AuftrNr = '000100000009' AND FaNr = 0"), 0);
    if (E == TKundeLoeschenErgebnis::Geloescht)
        EXPECT_EQ(Anzahl("Vorgang", "AuftrNr = '000100000001' AND FaNr = 0"), 1);
    else
        AllesDa();
}

INSTANTIATE_DB_TEST_SUITE(KundeLoeschen);
