// Station, employee, country and sub-database lookups; zones and delivering stations.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SettingsTabelle.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <gtest/gtest.h>

// Base for the lookup tests, with two stations: 42, the own one with its fields filled, and 335,
// the international one with little more than a name. Number 7 has no row and stands for an
// unknown station in the tests below.
class Lookups : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        InitKurierGlobals();
        // The expectations build on these two globals: 42 heads the list of sub-station ids, and
        // SettingName is the first entry of SubDBListe.
        EigeneStatNr = 42;
        SettingName = "Kurier Köln";
        Exec("CREATE TABLE Station (StatNr INTEGER NOT NULL PRIMARY KEY, StatName VARCHAR(40), StatKennung VARCHAR(5), "
             "StatStrasse VARCHAR(40), StatLand VARCHAR(3), StatPLZ VARCHAR(10), StatOrt VARCHAR(40), "
             "StatTelefon VARCHAR(30), StatFax VARCHAR(30), DepotStatus INTEGER NULL)");
        Exec("INSERT INTO Station (StatNr, StatName, StatKennung, StatStrasse, StatLand, StatPLZ, StatOrt, StatTelefon, "
             "StatFax, DepotStatus) VALUES (42, 'Köln \"Mitte\"', 'CGN', 'Weg 1', 'D', '50667', 'Köln', '0221/1', "
             "'0221/2', 16)");
        // The address columns are left out and DepotStatus is NULL, so that a row with empty
        // fields is covered as well as a missing row.
        Exec("INSERT INTO Station (StatNr, StatName, StatKennung, DepotStatus) VALUES (335, 'Int. Station', 'INT', NULL)");
        DialogSeam::ClearShown();
    }
    void TearDown() override
    {
        // Loading the sub-databases changes the global replication identity (ReplSubId,
        // ReplStatTyp, ReplImportPfad); it is reset here so that the next test does not inherit
        // it.
        ResetReplStation();
        DbTest::TearDown();
    }
};

TEST_P(Lookups, Stationen)
{
    // The preset "alt" shows that a lookup without a match overwrites its output instead of
    // leaving the old text.
    QString n = "alt", k = "alt", f = "alt", t = "alt";
    DM->GetStatName(7, n);
    DM->GetStatKennung(7, k);
    DM->GetStatFax(7, f);
    DM->GetStatTelefon(7, t);
    EXPECT_EQ(n, "International");
    EXPECT_EQ(k, "???");
    EXPECT_EQ(f, "");
    EXPECT_EQ(t, "");
    DM->GetStatName(42, n);
    DM->GetStatKennung(42, k);
    DM->GetStatFax(42, f);
    EXPECT_EQ(n, "Köln \"Mitte\"");
    EXPECT_EQ(k, "CGN");
    EXPECT_EQ(f, "0221/2");
    // the name is bound, quotes and all
    EXPECT_EQ(DM->GetStatNr("Köln \"Mitte\""), 42);
    // Pasted into the SQL text, this name would close the quotes and make the condition true for
    // every row. Bound as a value it is just a name that no station has, hence 0.
    EXPECT_EQ(DM->GetStatNr("x\" OR \"1\" = \"1"), 0);
    EXPECT_EQ(DM->GetStatDepotStatus(42), 16);
    EXPECT_EQ(DM->GetStatDepotStatus(335), 0); // NULL
    EXPECT_EQ(DM->GetStatDepotStatus(7), 0);
    EXPECT_TRUE(DM->ExistQOVStation(42));
    EXPECT_FALSE(DM->ExistQOVStation(7));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    // Fills the IntStation globals from row 335, the same number GetLiefStation falls back to for
    // foreign addresses.
    DM->LadeIntStation();
    EXPECT_EQ(IntStationName, "Int. Station");
    EXPECT_EQ(IntStationKennung, "INT");
    DM->LadeEigenenDepotStatus();
    EXPECT_EQ(EigenerDepotStatus, 16);
}

TEST_P(Lookups, StationsDatenMitErsatzStation0)
{
    QString Name = "x", Str = "x", Land = "x", Plz = "x", Ort = "x", Tel = "x", Fax = "x";
    DM->GetStatDaten(7, Name, Str, Land, Plz, Ort, Tel, Fax);
    // Joining the seven outputs tests them in one go: a single "x" left over would make the result
    // non-empty.
    EXPECT_EQ(Name + Str + Land + Plz + Ort + Tel + Fax, ""); // neither 7 nor 0
    Exec("INSERT INTO Station (StatNr, StatName, StatStrasse, StatOrt) VALUES (0, 'Zentrale', 'Hauptweg', 'Kassel')");
    // The same unknown number now yields the data of station 0, while 42 below still gets its own
    // row, so the replacement applies only when the number is not found.
    DM->GetStatDaten(7, Name, Str, Land, Plz, Ort, Tel, Fax);
    EXPECT_EQ(Name, "Zentrale");
    EXPECT_EQ(Ort, "Kassel");
    DM->GetStatDaten(42, Name, Str, Land, Plz, Ort, Tel, Fax);
    EXPECT_EQ(Str, "Weg 1");
    EXPECT_EQ(Plz, "50667");
    EXPECT_EQ(Tel, "0221/1");
}

TEST_P(Lookups, FehlendeTabelleMeldetSich)
{
    Exec("DROP TABLE Station");
    // False is also the answer for a station that does not exist; only the dialog tells a failed
    // query from a missing row.
    EXPECT_FALSE(DM->ExistQOVStation(42));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler beim Lesen der Stationen:\n"));
    EXPECT_EQ(DM->GetStatDepotStatus(42), 0); // silent
    EXPECT_EQ(DialogSeam::Shown().size(), 1);
}

TEST_P(Lookups, PersonenUndLaender)
{
    Exec("CREATE TABLE Mitarbei (MaNr INTEGER NOT NULL PRIMARY KEY, MaName VARCHAR(20))");
    Exec("INSERT INTO Mitarbei (MaNr, MaName) VALUES (3, 'Anna')");
    Exec("CREATE TABLE Kontakt (KontPersNr INTEGER NOT NULL PRIMARY KEY, FaNr INTEGER, KonName VARCHAR(30))");
    Exec("INSERT INTO Kontakt (KontPersNr, FaNr, KonName) VALUES (1, 100, 'Herr Meier')");
    Exec("CREATE TABLE LandKenn (LandKuerz VARCHAR(3) NOT NULL PRIMARY KEY, PLZTab VARCHAR(20), EU INTEGER)");
    Exec("INSERT INTO LandKenn VALUES ('A', '', 1)");
    Exec("INSERT INTO LandKenn VALUES ('CH', 'PLZSchweiz', 0)");
    // A table name cannot be bound like a value, so an entry that is no plain name must not reach
    // the SQL text; PLZStatA is expected in its place.
    Exec("INSERT INTO LandKenn VALUES ('X', 'PLZ;DROP Station', 0)");
    QString s = "alt";
    DM->GetMaName(3, s);
    EXPECT_EQ(s, "Anna");
    DM->GetMaName(4, s);
    EXPECT_EQ(s, "");
    // The argument is compared with FaNr, not with the key KontPersNr: 100 finds the contact whose
    // own number is 1.
    DM->GetKonName(100, s);
    EXPECT_EQ(s, "Herr Meier");
    DM->GetKonName(101, s);
    EXPECT_EQ(s, "");

    struct Fall { const char *Land, *Tabelle; };
    // The country is trimmed and compared without regard to case. "a" finds row A, whose PLZTab is
    // empty, and F has no row; both end at PLZStatA. A blank country gives an empty table name,
    // which replaces the preset "alt".
    for (const Fall &f : {Fall{" D ", "PLZStat"}, Fall{"a", "PLZStatA"}, Fall{"CH", "PLZSchweiz"},
                          Fall{"X", "PLZStatA"}, Fall{"F", "PLZStatA"}, Fall{"  ", ""}}) {
        QString t = "alt";
        DM->GetPlzTabelle(f.Land, t);
        EXPECT_EQ(t, f.Tabelle) << f.Land;
    }
    EXPECT_TRUE(DM->IstEULand("a"));
    EXPECT_FALSE(DM->IstEULand("CH"));
    // CH has a row with EU = 0 and ZZ has no row; both count as not in the EU.
    EXPECT_FALSE(DM->IstEULand("ZZ"));
    DM->LadeLandKennListe();
    EXPECT_EQ(DM->LandKennListe, QStringList({"A", "CH", "X"}));

    // Number and carrier must both fit: 42 fails with another carrier, and 41 fails with the own
    // one.
    EXPECT_TRUE(DM->IstEigeneNetzStation(42, KurierQov));
    EXPECT_FALSE(DM->IstEigeneNetzStation(42, KurierETL));
    EXPECT_FALSE(DM->IstEigeneNetzStation(41, KurierQov));
}

TEST_P(Lookups, TelefonUndFaxVonKurierStationen)
{
    // StatNr is text here, as it holds padded numbers such as '007' as well as letter codes such
    // as 'HAM'.
    Exec("CREATE TABLE StationExt (KurierId INTEGER NOT NULL, StatNr VARCHAR(10) NOT NULL, StatTelefon VARCHAR(30), "
         "StatFax VARCHAR(30))");
    Exec("INSERT INTO StationExt VALUES (2, '007', '02/7', '02/8')");
    Exec("INSERT INTO StationExt VALUES (4, 'HAM', '040/1', '040/2')");
    QString Nr = "alt";
    // For the own network the number comes from Station; StationExt has no row for 42.
    DM->GetKurierStatTel(KurierQov, 42, "", Nr);
    EXPECT_EQ(Nr, "0221/1");
    DM->GetKurierStatFax(KurierHsp, 7, "", Nr); // three digits for partners
    EXPECT_EQ(Nr, "02/8");
    // The station number 0 plays no part here: leading blanks are skipped and "HAM" is cut out of
    // the text as the key.
    DM->GetKurierStatTel(KurierETL, 0, "  HAM Hamburg", Nr); // ETL: the text up to its first blank
    EXPECT_EQ(Nr, "040/1");
    DM->GetKurierStatTel(KurierETL, 0, "BER", Nr);
    EXPECT_EQ(Nr, "");
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    Exec("DROP TABLE StationExt");
    DM->GetKurierStatFax(KurierHsp, 7, "", Nr);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler beim Auslesen der Tel-/Faxnummer(StatFax):\n"));
}

// Adds the SubDB table to the stations of Lookups. It starts empty, so that a test can check the
// case without sub-databases or add rows with Zeile.
class SubDBs : public Lookups {
protected:
    void SetUp() override
    {
        Lookups::SetUp();
        Exec("CREATE TABLE SubDB (StationsId INTEGER, SubId INTEGER, Name1 VARCHAR(40), PLZIndex INTEGER, "
             "ImportPfad VARCHAR(100), ExportPfad VARCHAR(100), StatTyp VARCHAR(1), SortId INTEGER, SubModId INTEGER, "
             "KdNrVon INTEGER, KdNrBis INTEGER, EmpfNrVon INTEGER, EmpfNrBis INTEGER)");
    }
    // Inserts one sub-database row. Paths, SubModId and the recipient range 5 to 9 are fixed; the
    // customer range stays 0 to 0 unless given.
    void Zeile(int StationsId, int SubId, const QString &Name, int PLZIndex, const QString &Typ, int Sort,
               int KdVon = 0, int KdBis = 0)
    {
        Exec("INSERT INTO SubDB (StationsId, SubId, Name1, PLZIndex, ImportPfad, ExportPfad, StatTyp, SortId, SubModId, "
             "KdNrVon, KdNrBis, EmpfNrVon, EmpfNrBis) VALUES (:s, :i, :n, :p, '/imp', '/exp', :t, :o, 0, :kv, :kb, 5, 9)",
             {{"s", StationsId}, {"i", SubId}, {"n", Name}, {"p", PLZIndex}, {"t", Typ}, {"o", Sort},
              {"kv", KdVon}, {"kb", KdBis}});
    }
};

TEST_P(SubDBs, OhneZeilenNurDerEigeneEintrag)
{
    DM->LoadSubDBListe();
    EXPECT_EQ(DM->SubDBListe, QStringList({"Kurier Köln"}));
    EXPECT_FALSE(DM->HatSubDBs);
    EXPECT_EQ(ReplAuftragStation, 42);
    EXPECT_EQ(DM->GetSubIdFromItemIndex(0), 0);
    // An index past the end gives -1, since 0 already means the own entry.
    EXPECT_EQ(DM->GetSubIdFromItemIndex(1), -1);
    EXPECT_EQ(DM->GetSubIdFuerKunde(100, "004212345678"), 0);
    // A missing table must lead to the same list as an empty one: the own entry alone.
    Exec("DROP TABLE SubDB");
    DM->LoadSubDBListe();
    EXPECT_EQ(DM->SubDBListe, QStringList({"Kurier Köln"}));
    EXPECT_FALSE(DM->HatSubDBs);
}

TEST_P(SubDBs, ListeIdentitaetUndUnterstationen)
{
    // SubId 0 is the own station. It appears in the list under SettingName, not under the
    // "Zentrale" stored here, and without a "(Sub n)" suffix.
    Zeile(42, 0, "Zentrale", 0, "R", 1, 10000, 19999);
    Zeile(42, 7, "Filiale Bonn", 53, "Z", 2, 20000, 29999);
    Zeile(42, 13, "Filiale Aachen", 0, "Z", 3);
    DM->LoadSubDBListe();
    EXPECT_TRUE(DM->HatSubDBs);
    EXPECT_EQ(DM->SubDBListe, QStringList({"Kurier Köln", "Filiale Bonn (Sub 7)", "Filiale Aachen (Sub 13)"}));
    EXPECT_EQ(ReplSubId, -1); // first row: the RG station
    EXPECT_EQ(ReplStatTyp, QChar('R'));
    EXPECT_EQ(ReplImportPfad, "/imp");

    QVector<qint32> Ids;
    DM->GetSubIdListe(Ids);
    // The stored SubId 0 is returned as the own station number 42. Even so, neither 42 nor 0
    // counts as a sub-station below.
    EXPECT_EQ(Ids, QVector<qint32>({42, 7, 13}));
    EXPECT_TRUE(DM->IstSubStation(13));
    EXPECT_FALSE(DM->IstSubStation(42));
    EXPECT_FALSE(DM->IstSubStation(0));
    EXPECT_TRUE(DM->IstEigeneOderSubStation(42));
    EXPECT_EQ(DM->GetSubIdFromItemIndex(0), 0);
    EXPECT_EQ(DM->GetSubIdFromItemIndex(2), 13);
    EXPECT_EQ(DM->GetSubIdFromItemIndex(3), -1);

    DM->LoadSubStationListe();
    EXPECT_EQ(DM->SubStationListe, QVector<qint32>({53})); // PLZIndex of the others; 0 is dropped
    EXPECT_TRUE(SubPlzIndexGueltig);

    // order numbers of a sub-station belong to it; otherwise the customer range decides
    EXPECT_EQ(DM->GetSubIdFuerKunde(25000, "001312345678"), 13);
    // The first four digits name a station. 0042 is the own one and settles nothing, so the
    // customer range decides: 25000 lies between 20000 and 29999, which belongs to sub-station 7.
    EXPECT_EQ(DM->GetSubIdFuerKunde(25000, "004212345678"), 7);
    // No order number and no matching range: the current SubModId is the last resort.
    EXPECT_EQ(DM->GetSubIdFuerKunde(50000, "kein Auftrag"), GetSubModId());
    EXPECT_EQ(DM->GetSubIdFuerKunde(25000, "000712345678"), 7);
    EigeneStatNr = 7;
    // With 7 as the own station number, the same customer and order number give 0, the id of the
    // own station, instead of 7.
    EXPECT_EQ(DM->GetSubIdFuerKunde(25000, "000712345678"), 0);
    // Put back because GetAuftragStationVon(0) at the end must return 42.
    EigeneStatNr = 42;

    int Von = -5, Bis = -5;
    // 15000 lies inside the stored range 10000 to 19999, so only the lower bound moves.
    KundenNrVon = 15000;
    EXPECT_TRUE(DM->GetSubDBNummernkreis(Von, Bis, true, 0));
    EXPECT_EQ(Von, 15000); // raised to [System] KundenNrVon
    EXPECT_EQ(Bis, 19999);
    // With false the recipient range is returned; the minimum of 15000 for customer numbers leaves
    // its 5 untouched.
    EXPECT_TRUE(DM->GetSubDBNummernkreis(Von, Bis, false, 7));
    EXPECT_EQ(Von, 5);
    EXPECT_EQ(Bis, 9);
    // An unknown sub-station gives false, yet both outputs are written: Von gets the minimum and
    // Bis becomes 0. The result has to be checked before the range is used.
    EXPECT_FALSE(DM->GetSubDBNummernkreis(Von, Bis, true, 99));
    EXPECT_EQ(Von, 15000);
    EXPECT_EQ(Bis, 0);
    KundenNrVon = 0;
    EXPECT_EQ(DM->GetAuftragStationVon(0), 42);
}

// German post codes are numbers in PLZStat, foreign ones text in PLZStatA. LandKenn stays empty,
// so foreign countries fall back to PLZStatA.
class Zonen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec("CREATE TABLE PLZStat (PLZ INTEGER, Land VARCHAR(3), Station INTEGER NULL, Tour INTEGER NULL, "
             "Zone INTEGER NULL, QOVZone INTEGER NULL, Kuriere INTEGER NULL)");
        Exec("CREATE TABLE PLZStatA (PLZ VARCHAR(10), Land VARCHAR(3), Station INTEGER NULL, Tour INTEGER NULL, "
             "Zone INTEGER NULL, QOVZone INTEGER NULL, Kuriere INTEGER NULL)");
        Exec("CREATE TABLE LandKenn (LandKuerz VARCHAR(3) NOT NULL PRIMARY KEY, PLZTab VARCHAR(20), EU INTEGER)");
        Exec("INSERT INTO PLZStat VALUES (50667, 'D', 42, 3, 2, 1, 5)");
        Exec("INSERT INTO PLZStat VALUES (1067, 'D', NULL, NULL, 9, NULL, 0)");
        Exec("INSERT INTO PLZStatA VALUES ('1010', 'A', 0, 4, 5, NULL, 2)");
        Exec("INSERT INTO PLZStatA VALUES ('8001 \"x', 'CH', 77, 1, 3, 4, 8)");
        DialogSeam::ClearShown();
    }
};

TEST_P(Zonen, ZoneLieferstationUndKuriere)
{
    EXPECT_EQ(DM->Get_Zone("d", "50667"), 2);
    // The column is numeric, so "01067" does find the row 1067; it is the zone 9 stored there that
    // is turned into -1.
    EXPECT_EQ(DM->Get_Zone("D", "01067"), -1); // zone above 8
    EXPECT_EQ(DM->Get_Zone("D", "50667 OR 1=1"), -1); // no number, no row
    EXPECT_EQ(DM->Get_Zone("A", "1010"), 5);
    EXPECT_EQ(DM->Get_Zone("CH", "8001 \"x"), 3);
    EXPECT_EQ(DM->Get_Zone("", "1010"), -1);

    int Tour = 0;
    EXPECT_EQ(DM->GetLiefStation("D", "50667", Tour), 42);
    EXPECT_EQ(Tour, 3);
    EXPECT_EQ(DM->GetLiefStation("D", "1067", Tour), -1); // empty station and tour
    EXPECT_EQ(Tour, -1);
    EXPECT_EQ(DM->GetLiefStation("D", "99999", Tour), -1);
    EXPECT_EQ(Tour, -1);
    // The row's tour 4 is not passed on: once the international station steps in, the tour is 0.
    // CH, with a station of its own, keeps its tour 1.
    EXPECT_EQ(DM->GetLiefStation("A", "1010", Tour), 335); // station 0: the international station
    EXPECT_EQ(Tour, 0);
    EXPECT_EQ(DM->GetLiefStation("CH", "8001 \"x", Tour), 77);
    EXPECT_EQ(Tour, 1);
    EXPECT_EQ(DM->GetLiefStation("F", "75001", Tour), 335);
    EXPECT_EQ(DM->GetLiefStation("D", "", Tour), -1);

    EXPECT_EQ(DM->GetQOVZone("D", "50667"), 1);
    EXPECT_EQ(DM->GetQOVZone("a ", "1010"), 5); // no network zone: its zone
    // Without a row the result depends on the country: 2 for Germany, 0 abroad.
    EXPECT_EQ(DM->GetQOVZone("D", "99999"), 2);
    EXPECT_EQ(DM->GetQOVZone("F", "75001"), 0);
    EXPECT_EQ(DM->GetQOVZone(" ", "75001"), 0);

    EXPECT_EQ(DM->GetKuriereFuerPlz("D", "50667"), 5);
    // abroad the own network is always one of them
    EXPECT_EQ(DM->GetKuriereFuerPlz("CH", "8001 \"x"), 8 | 1);
    EXPECT_EQ(DM->GetKuriereFuerPlz("F", "75001"), 1);
    // Checked before the last call so that the one message below can only stem from the German row
    // with Kuriere = 0.
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DM->GetKuriereFuerPlz("D", "1067"), 0);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Bitte tragen Sie einen gültigen Kurier für\nLand D, PLZ 1067 ein !");
}

TEST_P(Zonen, CarrierSettingsUndDeKuRouting)
{
    EXPECT_FALSE(DM->ExistsDeKuRouting()); // no table: silent
    Exec("CREATE TABLE DeKuRouting (Land VARCHAR(3), PLZ VARCHAR(10))");
    EXPECT_FALSE(DM->ExistsDeKuRouting());
    Exec("INSERT INTO DeKuRouting VALUES ('D', '50667')");
    EXPECT_TRUE(DM->ExistsDeKuRouting());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    EXPECT_EQ(DM->GetSettingExtWert(4, 1), ""); // no table: message, empty
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler beim Stöbern in SettingExt:\n"));
    Exec("CREATE TABLE SettingExt (KurierID INTEGER NOT NULL PRIMARY KEY, FeldWert01 VARCHAR(100), "
         "FeldWert09 VARCHAR(100))");
    Exec("INSERT INTO SettingExt VALUES (32, 'a', 'Kd 4711')");
    // The field number picks the column by its two-digit suffix: 9 reads FeldWert09.
    EXPECT_EQ(DM->GetSettingExtWert(32, 9), "Kd 4711");
    EXPECT_EQ(DM->GetSettingExtWert(64, 9), "");
}

// A TEST_P body runs only for an instantiated suite, so a new fixture needs its own line here.
// Deriving SubDBs from Lookups does not make it repeat the tests of Lookups.
INSTANTIATE_DB_TEST_SUITE(Lookups);
INSTANTIATE_DB_TEST_SUITE(SubDBs);
INSTANTIATE_DB_TEST_SUITE(Zonen);
