// Lines of orders, pick-up addresses, scans and delivery lists: round trips,
// value counts and the readers' rules, on SQLite and MariaDB.

#include "ReplRundreise.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/replication/ReplLaufDaten.h"
#include "data/exchange/replication/ReplSpalten.h"

class ReplAuftragZeilenTest : public ReplZeilenTest {
protected:
    void SetUp() override
    {
        ReplZeilenTest::SetUp();
        Tabellen({"Vorgang", "AbholAdr", "ScanDat", "Liefern", "Auslief"});
        EigeneStatNr = 7;
    }
};

TEST_P(ReplAuftragZeilenTest, VorgangTravelsWithEveryColumn)
{
    const QVariantMap Zeile = ReplVolleZeile("Vorgang", {{"AuftrNr", "A\"1"}, {"ReplId", 1}, {"SubModId", 4}});
    const QString L = Rundreise("Vorgang", Zeile, {},
                                {"AbholHausNr", "AbholName3", "FestPreis", "KepFeld", "LiefHausNr", "LiefName3",
                                 "LiefZeitVon", "Status", "TrackingInfo", "VersicherungsKosten", "VersionsInfo",
                                 "WARTEZEIT"});
    EXPECT_TRUE(L.startsWith("Vorgang;A\"1;")) << L.toStdString();
    EXPECT_EQ(L.count(';'), 83);
    EXPECT_EQ(FSubModId, 4);

    // a database without the optional block writes 67 values
    TQuery Q;
    Q.SetDatabaseName(Dm->DatabaseTWName);
    Q.SQL().Add("SELECT AuftrNr, RechNr, FaNr, FaName, AuftrDat FROM Vorgang");
    Q.Open();
    bool Ohne = false;
    EXPECT_THROW(WriteReplZeile("Vorgang", Q, &Ohne), EDatabaseError);
}

TEST_P(ReplAuftragZeilenTest, VorgangReaderRules)
{
    Zeile("Vorgang", ReplVolleZeile("Vorgang", {{"AuftrNr", "B1"}, {"Bemerkung", " ab "}, {"LiefAnweisung", " ab "},
                                                {"ReplId", 0}, {"TxLiefStation", "TX"}, {"km", 77}}));
    Zeile("ScanDat", {{"ScanDatId", 1}, {"AuftrNr", "B1"}, {"SubModId", 0}});
    QString L = Schreibe("Vorgang", "SELECT * FROM Vorgang");
    const QStringList Werte = L.split(';');
    ASSERT_EQ(Werte.size(), 84);
    EXPECT_EQ(Werte[40], " ab ");

    // 67 values onto an existing row: the block stays
    const QString Kurz = QStringList(Werte.mid(0, 68)).join(';');
    ASSERT_TRUE(Lies(Kurz));
    EXPECT_EQ(Scalar("SELECT TxLiefStation FROM Vorgang").toString(), "TX");
    EXPECT_EQ(Scalar("SELECT km FROM Vorgang").toInt(), 77);
    EXPECT_EQ(Scalar("SELECT Bemerkung FROM Vorgang").toString(), " ab ");
    EXPECT_EQ(Scalar("SELECT LiefAnweisung FROM Vorgang").toString(), "ab");
    // an existing order leaves its scans alone
    EXPECT_EQ(Scalar("SELECT SubModId FROM ScanDat").toInt(), 0);

    // a new order: the block empty, the scans get the line's SubModId
    Exec("DELETE FROM Vorgang");
    ASSERT_TRUE(Lies(Kurz));
    EXPECT_EQ(Scalar("SELECT km FROM Vorgang").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT SubModId FROM ScanDat").toInt(), Werte[50].toInt());

    // value 5 not a date: not applied
    QStringList Falsch = Werte;
    Falsch[5] = "x";
    Falsch[4] = "Neu";
    EXPECT_FALSE(Lies(Falsch.join(';').replace("Vorgang;B1;", "Vorgang;C1;")));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = 'C1'").toInt(), 0);
    // the zero date is a date; a text that merely begins with it is not
    for (const char *Datum : {"30.12.1899 xx", "30.12.18990"}) {
        Falsch[5] = Datum;
        EXPECT_FALSE(Lies(Falsch.join(';').replace("Vorgang;B1;", "Vorgang;C1;"))) << Datum;
    }
    Falsch[5] = "30.12.1899";
    EXPECT_TRUE(Lies(Falsch.join(';').replace("Vorgang;B1;", "Vorgang;C1;")));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = 'C1'").toInt(), 1);

    // changed here: listed, nothing changed
    Exec("UPDATE Vorgang SET ReplId = 1, FaName = 'lokal'");
    EXPECT_TRUE(Lies(L));
    EXPECT_EQ(Scalar("SELECT FaName FROM Vorgang").toString(), "lokal");
    ASSERT_EQ(ReplFehlerListe().size(), 1);
    EXPECT_EQ(ReplFehlerListe()[0].SchluesselBez, "Auftrag");
    EXPECT_EQ(ReplFehlerListe()[0].SchluesselWert, "B1");
}

// New rows are written without a dataset: a long text is cut to its column as
// an edited row's is, alone and within a file, and a broken line of a file
// leaves no row while the next one arrives.
TEST_P(ReplAuftragZeilenTest, NewRowsCutTextsAndLeaveNothingOfABrokenLine)
{
    const QString Lang = QString(60, QLatin1Char('x')) + QStringLiteral("ä");
    Zeile("Vorgang", ReplVolleZeile("Vorgang", {{"AuftrNr", "L1"}, {"ReplId", 0}}));
    QStringList Werte = Schreibe("Vorgang", "SELECT * FROM Vorgang").split(';');
    Werte[10] = Lang; // LiefName, 50 wide
    Exec("DELETE FROM Vorgang");
    ASSERT_TRUE(Lies(Werte.join(';')));
    EXPECT_EQ(Scalar("SELECT LiefName FROM Vorgang").toString(), Lang.left(50));
    Werte[10] = Lang.right(55);
    ASSERT_TRUE(Lies(Werte.join(';'))); // the row exists: edited
    EXPECT_EQ(Scalar("SELECT LiefName FROM Vorgang").toString(), Lang.right(55).left(50));

    Exec("DELETE FROM Vorgang");
    QStringList Falsch = Werte;
    Falsch[1] = "L2";
    Falsch[5] = "kein Datum";
    QStringList Zweite = Werte;
    Zweite[1] = "L3";
    Zeile("AbholAdr", ReplVolleZeile("AbholAdr", {{"VScheinNr", "L1"}, {"ReplId", 0}}));
    QStringList Abhol = Schreibe("AbholAdr", "SELECT * FROM AbholAdr").split(';');
    Exec("DELETE FROM AbholAdr");
    Abhol[3] = Lang;
    TReplImportZaehler Zaehler;
    ASSERT_TRUE(ApplyReplDatei({Werte.join(';'), Falsch.join(';'), Abhol.join(';'), Zweite.join(';')}, {}, Zaehler));
    EXPECT_EQ(Zaehler.Importiert, 3);
    EXPECT_EQ(Zaehler.Datenfehler, 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = 'L2'").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT LiefName FROM Vorgang WHERE AuftrNr = 'L3'").toString(), Lang.right(55).left(50));
    EXPECT_EQ(Scalar("SELECT Name FROM AbholAdr WHERE VScheinNr = 'L1'").toString(), Lang.left(50));
}

TEST_P(ReplAuftragZeilenTest, AbholAdrGoldenAndRoundTrip)
{
    Zeile("AbholAdr", {{"VScheinNr", "V1"}, {"AdressArt", 1}, {"Name", "Müller; Söhne"}, {"Land", "D"},
                       {"PLZ", "04109"}, {"DatumAv", QDateTime(QDate(2004, 12, 24), QTime(13, 5))}, {"ZeitVon", 800},
                       {"QOVStation", -3}, {"SubModId", 2}, {"ReplId", 1}, {"AbholKurier", 5}});
    EXPECT_EQ(Schreibe("AbholAdr", "SELECT * FROM AbholAdr"),
              "AbholAdr;V1;True;Müller, Söhne;;;D;04109;;24.12.2004 13:05:00;800;;-3;;;2;;1;;;;30.12.1899;5");
    Rundreise("AbholAdr", ReplVolleZeile("AbholAdr", {{"VScheinNr", "V\"2"}, {"AdressArt", 1}, {"ReplId", 1}}), {},
              {"HausNr", "Name3"});

    Exec("UPDATE AbholAdr SET ReplId = 2");
    EXPECT_TRUE(Lies("AbholAdr;V\"2;False;Neu"));
    EXPECT_EQ(Scalar("SELECT AdressArt FROM AbholAdr").toInt(), 1);
    ASSERT_EQ(ReplFehlerListe().size(), 1);
    EXPECT_EQ(ReplFehlerListe()[0].SchluesselBez, "Auftrag");
}

TEST_P(ReplAuftragZeilenTest, ScanDatTakesLocalNumbers)
{
    Rundreise("ScanDat", ReplVolleZeile("ScanDat", {{"ScanDatId", 99}, {"AuftrNr", "A1"}, {"StationsNr", 27}}),
              {{"ScanDatId", 1}});
    // a new scan: highest local ScanDatId + 1; the same key again updates
    Exec("UPDATE ScanDat SET ScanDatId = 40");
    const QString L = "ScanDat;5;A1;2;10;3;7;8;9;24.12.2004 13:05:00;24.12.2004;1;0;0;Ö;0;1;3;0;0;R;0";
    ASSERT_TRUE(Lies(L));
    EXPECT_EQ(Scalar("SELECT ScanDatId FROM ScanDat WHERE Paket_Nr = 2").toInt(), 41);
    EXPECT_EQ(Scalar("SELECT StationsNr FROM ScanDat WHERE Paket_Nr = 2").toInt(), 0);
    ASSERT_TRUE(Lies(QString(L).replace(";Ö;", ";Ü;")));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT EName FROM ScanDat WHERE Paket_Nr = 2").toString(), "Ü");
    // the station number text of an empty station
    Exec("UPDATE ScanDat SET StationsNr = 0");
    EXPECT_TRUE(Schreibe("ScanDat", "SELECT * FROM ScanDat WHERE Paket_Nr = 2").endsWith(";R;7"));

    Exec("UPDATE ScanDat SET ReplId = 1");
    EXPECT_TRUE(Lies(L));
    ASSERT_EQ(ReplFehlerListe().size(), 1);
    EXPECT_EQ(ReplFehlerListe()[0].SchluesselBez, "Auftrag / Scan / Paket");
    EXPECT_EQ(ReplFehlerListe()[0].SchluesselWert, "A1 / 10 / 2");
}

TEST_P(ReplAuftragZeilenTest, LiefernLinesEndInAuslief)
{
    const bool Netz = Dm->NetzSpaltenAktiv;
    Zeile("Liefern", ReplVolleZeile("Liefern", {{"Nr", 50}, {"AuftrNr", "L1"}, {"ReplId", 1}}));
    Zeile("Auslief", {{"Nr", 60}, {"AuftrNr", "X"}, {"ReplId", 0}});
    const QString L = Schreibe("Liefern", "SELECT * FROM Liefern");
    EXPECT_EQ(L.count(';'), 51);
    EXPECT_TRUE(L.endsWith(";0;0;0"));
    ASSERT_TRUE(Lies(L));
    // the local Liefern stays, a new Auslief row with a fresh number
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Liefern").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT Nr FROM Auslief WHERE AuftrNr = 'L1'").toInt(), 61);
    QVariantMap e = ReplVolleZeile("Liefern", {{"Nr", 61}, {"AuftrNr", "L1"}, {"ReplId", 0}, {"StationsNr", 7}});
    for (const char *Bleibt : {"AbholAnsprech", "AbholDatum", "AbholHausNr", "AbholLand", "AbholName", "AbholName3",
                               "AbholOrt", "AbholPLZ", "AbholStrasse", "AbholZeitBis", "AbholZeitVon", "AbholZone",
                               "AuftragStatus", "AustauschVsNr", "Bemerkung", "BreiteCM", "HoeheCM", "LaengeCM",
                               "LieferHausNr", "LieferName3", "LieferZeitVon", "RefAuftragNr", "RefPaketNr",
                               "VersionsInfo"})
        e.insert(Bleibt, QVariant());
    ReplVergleicheZeile(Dm->DatabaseTWName, "Auslief", "SELECT * FROM Auslief WHERE AuftrNr = 'L1'", e);

    // an Auslief line for the same order updates that row
    Exec("UPDATE Auslief SET FaName = 'neu' WHERE AuftrNr = 'L1'");
    const QString A = Schreibe("Auslief", "SELECT * FROM Auslief WHERE AuftrNr = 'L1'");
    EXPECT_TRUE(A.startsWith("Auslief;61;L1;neu;"));
    Exec("UPDATE Auslief SET FaName = 'alt' WHERE AuftrNr = 'L1'");
    ASSERT_TRUE(Lies(A));
    EXPECT_EQ(Scalar("SELECT FaName FROM Auslief WHERE AuftrNr = 'L1'").toString(), "neu");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Auslief").toInt(), 2);

    // without the network columns: 42 values
    Dm->NetzSpaltenAktiv = false;
    EXPECT_EQ(Schreibe("Liefern", "SELECT * FROM Liefern").count(';'), 42);
    Dm->NetzSpaltenAktiv = Netz;

    Exec("UPDATE Auslief SET ReplId = 1");
    EXPECT_TRUE(Lies(L));
    ASSERT_EQ(ReplFehlerListe().size(), 1);
    EXPECT_EQ(ReplFehlerListe()[0].Tabelle, "Auslief");
}

TEST_P(ReplAuftragZeilenTest, NewLocalNumbersTryTheNextOneWhenTakenMeanwhile)
{
    Tabellen({"Abholen", "VersandB"});
    const QDateTime Tag(QDate(2004, 12, 1), QTime(0, 0));
    Zeile("VersandB", {{"Nr", 4}, {"Nr_Von", 1}, {"Nr_Bis", 999}, {"ReplId", 0}});
    Zeile("ScanDat", {{"ScanDatId", 4}, {"AuftrNr", "X"}, {"Paket_Nr", 1}, {"ScanArtNr", 1}, {"ReplId", 0}});
    Zeile("Abholen", {{"Nr", 4}, {"Dat", Tag}, {"FaNr", 1}, {"AuftrNr", "X"}, {"ReplId", 0}});
    // between MAX and INSERT a competing row takes the number: every time, or only the first time
    bool Immer = false;
    QStringList Genommen;
    struct Haken {
        ~Haken() { ReplNeueNrGenommen = nullptr; }
    } Weg;
    ReplNeueNrGenommen = [&](const QString &Tabelle, int Nr) {
        Genommen << Tabelle + "/" + QString::number(Nr);
        if (!Immer && Genommen.size() % 2 == 0)
            return;
        if (Tabelle == "ScanDat")
            Exec("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr, ReplId) VALUES (:n, 'K', 1, 1, 0)",
                 {{"n", Nr}});
        else if (Tabelle == "Auslief")
            Exec("INSERT INTO Auslief (Nr, AuftrNr, ReplId) VALUES (:n, 'K', 0)", {{"n", Nr}});
        else if (Tabelle == "VersandB")
            Exec("INSERT INTO VersandB (Nr, Nr_Von, Nr_Bis, ReplId) VALUES (:n, :v, :v, 0)", {{"n", Nr}, {"v", 5000 + Nr}});
        else
            Exec("INSERT INTO Abholen (Nr, Dat, FaNr, AuftrNr, ReplId) VALUES (:n, :d, 2, 'K', 0)",
                 {{"n", Nr}, {"d", Tag}});
    };
    ASSERT_TRUE(Lies("ScanDat;99;A1;2;10;3;7;8;9;24.12.2004 13:05:00;24.12.2004;1;0;0;Ö;0;1;3;0;0;R;0"));
    ASSERT_TRUE(Lies("Abholen;99;01.12.2004;3;Fürst"));
    ASSERT_TRUE(Lies("VersandB;99;1000;1999;24.12.2004;0;0;0"));
    Zeile("Auslief", {{"Nr", 4}, {"AuftrNr", "X"}, {"ReplId", 0}});
    ASSERT_TRUE(Lies("Liefern;99;L1;Größe"));
    EXPECT_EQ(Genommen, QStringList({"ScanDat/5", "ScanDat/6", "Abholen/5", "Abholen/6", "VersandB/5", "VersandB/6",
                                     "Auslief/5", "Auslief/6"}));
    EXPECT_EQ(Scalar("SELECT Nr FROM Auslief WHERE AuftrNr = 'L1'").toInt(), 6);
    EXPECT_EQ(Scalar("SELECT Nr FROM VersandB WHERE Nr_Von = 1000").toInt(), 6);
    EXPECT_TRUE(ReplFehlerListe().isEmpty());
    EXPECT_EQ(Scalar("SELECT ScanDatId FROM ScanDat WHERE AuftrNr = 'A1'").toInt(), 6);
    EXPECT_EQ(Scalar("SELECT ScanDatId FROM ScanDat WHERE AuftrNr = 'K'").toInt(), 5);
    EXPECT_EQ(Scalar("SELECT Nr FROM Abholen WHERE FaNr = 3").toInt(), 6);
    EXPECT_EQ(Scalar("SELECT FaName FROM Abholen WHERE FaNr = 3").toString(), "Fürst");

    // taken again and again: after three tries the error shows, nothing is stored
    Immer = true;
    Genommen.clear();
    DialogSeam::ClearShown();
    EXPECT_FALSE(Lies("ScanDat;99;A2;2;10"));
    EXPECT_EQ(Genommen.size(), 3);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = 'A2'").toInt(), 0);
    EXPECT_EQ(DialogSeam::Shown().size(), 1);
}

INSTANTIATE_DB_TEST_SUITE(ReplAuftragZeilenTest);
