// The dBase exports read back with Debian's python3-dbfread against golden
// texts of fields and rows: ETL and ILO into the partner's "toptrans" (its
// field list kept; ETL's weight rule 10.3 kg to 9.9 against ILO's 10.3; own
// and other stations' senders; towns cut), NCL's "Sendung" and "Paket" with
// their own field lists (a missing table is created; parcel weights); a run
// that fails leaves the tables empty, a complete one replaces them.

#include "PartnerFixture.h"

#include "data/TDM.h"
#include "platform/dbf/Dbf.h"
#include "shipping/UEtlIloExport.h"
#include "shipping/UNclExport.h"

class DbfExportTest : public PartnerTest {
protected:
    // The partner's empty table "toptrans" in the network's folder.
    void Toptrans(const QString &Ordner)
    {
        const auto C = [](const char *n, int b) { return TDbfFeld{n, 'C', b, 0}; };
        const auto N = [](const char *n, int b, int d = 0) { return TDbfFeld{n, 'N', b, d}; };
        const auto D = [](const char *n) { return TDbfFeld{n, 'D', 8, 0}; };
        TDbfTabelle T;
        ASSERT_TRUE(T.Erstelle(Ordner + "toptrans.dbf",
                               {N("K_RefNr", 10),   N("K_TransSt", 5),  N("V_Abhol", 3),    C("V_Kuerzel", 10),
                                N("V_Preis", 10, 2), C("V_Name", 30),   C("V_Zusatz", 30),  C("V_Strasse", 30),
                                C("V_HausNr", 10),  C("V_Land", 3),     C("V_PLZ", 8),      C("V_Ort", 30),
                                C("V_Telefon", 20), D("V_Datum"),       C("V_Von", 5),      C("V_Bis", 5),
                                N("N_Liefer", 3),   C("N_Kuerzel", 10), N("N_Preis", 10, 2), C("N_Name", 30),
                                C("N_Zusatz", 30),  C("N_Strasse", 30), C("N_HausNr", 10),  C("N_Land", 3),
                                C("N_PLZ", 8),      C("N_Ort", 30),     C("N_Telefon", 20), D("N_Datum"),
                                N("K_SendTyp", 5),  C("N_Von", 5),      C("N_Bis", 5),      C("BelegLand", 3),
                                C("BelegStat", 3),  C("BelegNr", 12),   N("Gewicht", 10, 2), N("Collies", 5),
                                N("Laenge", 5),     N("Breite", 5),     N("Hoehe", 5),      N("Austausch", 3),
                                C("Memo", 60),      C("JobNr", 10),     N("Dokumente", 3),  N("NN_Betrag", 10, 2),
                                N("V_Wert", 10, 2)}))
            << T.Fehler().toStdString();
    }
    // A third order: one parcel of 10.3 kg with a volume weight of 9 kg to Switzerland.
    void Schwer(int Kurier)
    {
        Auftrag("000700000023", {{"KurierId", Kurier}, {"Gewicht", 10.3}, {"VolGew", 9.0}, {"LiefLand", "CH"},
                                 {"LiefPlz", "8001"}, {"LiefOrt", QString::fromUtf8("Zürich")},
                                 {"LiefAdr", "Bahnhofstrasse"}, {"LaengeCM", 50}, {"BreiteCM", 40}, {"HoeheCM", 30},
                                 {"LiefZeitVon", 9}, {"CLZeit", "??:??"}});
        for (const char *T : {"EtlPLZ", "IloPLZ"})
            for (const auto &[Land, Von, Bis] : {std::tuple{"D", "10000", "19999"}, std::tuple{"CH", "1000", "9999"}})
                Zeile(T, {{"Land", Land}, {"PLZVon", Von}, {"PLZBis", Bis}, {"Preis", 1.0}});
    }
};

TEST_P(DbfExportTest, EtlAndIloTables)
{
    Einstellungen(KurierETL, {"ETX"});
    Einstellungen(KurierILO, {"ILX"});
    OptLieferzeitVon = true;
    for (int Kurier : {KurierETL, KurierILO}) {
        const QString Netz = Kurier == KurierETL ? "ETL" : "ILO";
        Exec("DELETE FROM Vorgang");
        Exec("DELETE FROM AbholAdr");
        Exec("DELETE FROM PaketInfo");
        Exec("DELETE FROM EtlPLZ");
        Exec("DELETE FROM IloPLZ");
        Auftraege(Kurier);
        Schwer(Kurier);
        Toptrans(Ordner + Netz + "/");
        TPartnerLauf L = Lauf();
        ASSERT_TRUE(ExportEtlIlo(L, *Kategorie(Kurier), Kurier)) << Meldungen().join(" | ").toStdString();
        EXPECT_EQ(L.Sendungen, 3) << Netz.toStdString();
        EXPECT_EQ(L.Pakete, 5) << Netz.toStdString();
        const QString Ist = DbfText(TDbfTabelle::DateiIn(Ordner + Netz, "toptrans"));
        Ausgabe("toptrans_" + Netz + ".txt", Ist.toUtf8());
        EXPECT_EQ(Ist, GoldenText("toptrans_" + Netz + ".txt")) << Netz.toStdString();
        // the folder holds the partner's table and nothing else
        EXPECT_EQ(Dateien(Netz), QStringList{"toptrans.dbf"});
    }
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
}

TEST_P(DbfExportTest, EtlWithoutThePartnersTableOrWithAFailedRow)
{
    Einstellungen(KurierETL, {"ETX"});
    Auftraege(KurierETL);
    TPartnerLauf L = Lauf();
    EXPECT_FALSE(ExportEtlIlo(L, *Kategorie(KurierETL), KurierETL));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Probleme mit der Schnittstellendatei für ETL:\n"));
    EXPECT_EQ(L.Sendungen, 0);

    // a cash amount too wide for the partner's field: that row fails, the table is left empty
    Toptrans(Ordner + "ETL/");
    TDbfTabelle Alt;
    ASSERT_TRUE(Alt.Oeffne(Ordner + "ETL/toptrans.dbf", true));
    for (int i = 0; i < 2; ++i)
        Alt.Setze(Alt.Anhaengen(), "V_Name", "alt");
    Alt.Schliesse();
    Exec("UPDATE Vorgang SET NNPreis = 99999999 WHERE AuftrNr = :A", {{"A", Fremd}});
    DialogSeam::ClearShown();
    TPartnerLauf L2 = Lauf();
    EXPECT_FALSE(ExportEtlIlo(L2, *Kategorie(KurierETL), KurierETL));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Probleme beim Schreiben der Schnittstellendatei für ETL:\n"))
        << Meldungen()[0].toStdString();
    TDbfTabelle T;
    ASSERT_TRUE(T.Oeffne(Ordner + "ETL/toptrans.dbf", false));
    EXPECT_EQ(T.Anzahl(), 0);
    EXPECT_EQ(T.Felder().size(), 45); // the partner's fields kept
}

TEST_P(DbfExportTest, NclTables)
{
    Einstellungen(KurierNCL, {"3101", "4711"});
    Auftraege(KurierNCL);
    Exec("UPDATE Vorgang SET CLZeit = :Z WHERE AuftrNr = :A", {{"Z", "12345"}, {"A", Eigen}});
    Exec("UPDATE Vorgang SET CLZeit = :Z WHERE AuftrNr = :A", {{"Z", "67890"}, {"A", Fremd}});
    Zeile("NCLPLZ", {{"Land", "D"}, {"PLZVon", "10000"}, {"PLZBis", "19999"}, {"Zone", 2}, {"NCLZone", "C"}});
    TPartnerLauf L = Lauf();
    // the tables do not exist yet: both are created
    ASSERT_TRUE(ExportNcl(L, *Kategorie(KurierNCL))) << Meldungen().join(" | ").toStdString();
    EXPECT_EQ(L.Sendungen, 2);
    EXPECT_EQ(L.Pakete, 4);
    const QString Ist = DbfText(TDbfTabelle::DateiIn(Ordner + "NCL", "Sendung")) + "----\n" +
                        DbfText(TDbfTabelle::DateiIn(Ordner + "NCL", "Paket"));
    Ausgabe("ncl.txt", Ist.toUtf8());
    EXPECT_EQ(Ist, GoldenText("ncl.txt"));
    EXPECT_EQ(Dateien("NCL"), (QStringList{"Paket.dbf", "Sendung.dbf"}));
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();

    // an order without number and no partner database: the export stops, the tables are empty
    Schwer(KurierNCL);
    TPartnerLauf L2 = Lauf();
    EXPECT_FALSE(ExportNcl(L2, *Kategorie(KurierNCL)));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Für Auftrag 000700000023 gibt es keine NCL-Sendungsnummer."));
    for (const char *Tabelle : {"Sendung", "Paket"}) {
        TDbfTabelle T;
        ASSERT_TRUE(T.Oeffne(TDbfTabelle::DateiIn(Ordner + "NCL", Tabelle), false));
        EXPECT_EQ(T.Anzahl(), 0) << Tabelle;
    }
}

TEST_P(DbfExportTest, NclParcelWeightsFromTheVolumeWeights)
{
    Einstellungen(KurierNCL, {"3101", "4711"});
    const int AltFaktor = VolumenFaktor;
    VolumenFaktor = 5000;
    struct {
        const char *Fall;
        int L, B, H;
        const char *Gew;
    } Faelle[] = {
        {"a volume sum of 16.5 kg above the 10 kg", 50, 50, 33, "5.5"},
        {"a volume sum of 6 kg below them", 30, 20, 50, "3.3"},
    };
    for (const auto &F : Faelle) {
        Exec("DELETE FROM Vorgang");
        Exec("DELETE FROM PaketInfo");
        Auftrag(Eigen, {{"KurierId", KurierNCL}, {"Anzahl", 3}, {"Gewicht", 10.0}, {"CLZeit", "1"}});
        Zeile("PaketInfo", {{"AuftrNr", Eigen}, {"PaketNr", 1}, {"LaengeCM", F.L}, {"BreiteCM", F.B}, {"HoeheCM", F.H},
                            {"Gewicht", 0.0}});
        TPartnerLauf L = Lauf();
        ASSERT_TRUE(ExportNcl(L, *Kategorie(KurierNCL))) << F.Fall;
        const QStringList Zeilen = DbfText(TDbfTabelle::DateiIn(Ordner + "NCL", "Paket")).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(Zeilen.size(), 6 + 3) << F.Fall;
        for (int i = 6; i < 9; ++i)
            EXPECT_EQ(Zeilen[i].split('|').value(4), F.Gew) << F.Fall;
    }
    VolumenFaktor = AltFaktor;
}

INSTANTIATE_DB_TEST_SUITE(DbfExportTest);
