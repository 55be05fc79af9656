// Lines of master data, cash book, pick-up stops and number ranges: one
// round trip per table and the readers' own rules, on SQLite and MariaDB.

#include "ReplRundreise.h"
#include "data/Globals.h"

namespace {
const QStringList StammTabellen = {"Firmen",  "Empfaenger", "EmpFa",    "Adressen", "Kontakt",  "Branchen", "BLZ",
                                   "RDat",    "Rahmen",     "Station",  "PLZStat",  "PLZStatA", "LandKenn", "Mitarbei",
                                   "MAStell", "Gefahren",   "AbholZ",   "KBeweg",   "KKonten",  "EAKonten", "Abholen",
                                   "VersandB", "VersandS",  "CLVersB",  "CLVersS",  "PaketInfo", "VSonder", "HspTalon"};
}

class ReplStammZeilenTest : public ReplZeilenTest {
protected:
    void SetUp() override
    {
        ReplZeilenTest::SetUp();
        Tabellen(StammTabellen);
        EigeneStatNr = 7;
    }
};

TEST_P(ReplStammZeilenTest, EveryTableTravelsWithEveryColumn)
{
    struct Fall {
        const char *Tabelle;
        const char *Kopf;
        QVariantMap Werte;     // beside the full row
        QVariantMap Erwartet;  // what arrives differently
        QStringList Bleiben;   // columns that do not travel
        int Werteanzahl;
    };
    const QList<Fall> Faelle = {
        {"Firmen", "Firmen", {{"FaNr", 12}, {"RabattZeit", "24.12.2004 13:05:07"}}, QVariantMap{{"RabattZeit", QString("2004-12-24 13:05:07")}}, {"PDFMail", "BenzinFaktor", "RgZusatz"}, 39},
        {"Empfaenger", "Empfaenger", {{"EmpfId", 3}}, {}, {}, 22},
        {"EmpFa", "EmpFa", {{"EmpId", 3}}, {}, {}, 5},
        {"Adressen", "Adressen", {{"AdrNr", 3}}, {}, {}, 16},
        {"Kontakt", "Kontakt", {{"KontPersNr", 3}}, {}, {}, 15},
        {"Branchen", "Branchen", {{"BrancheNr", 3}}, {}, {}, 5},
        {"BLZ", "BLZ", {{"BLZ", 3}}, {}, {}, 5},
        {"RDat", "RDat", {{"ReNr", 3}}, {}, {"RgZusatz"}, 31},
        {"Rahmen", "Rahmen", {{"SteuerKtoNr", 3}}, {}, {}, 7},
        {"Station", "Station", {{"StatNr", 3}}, {}, {"DepotStatus", "eMail", "AbholLinie", "Linie"}, 21},
        {"PLZStat", "PLZStat", {{"PLZ", 4109}}, {}, {"AbholZeitMin1", "AbholZeitMax1", "AbholZeitMin2", "AbholZeitMax2"}, 24},
        {"PLZStatA", "PLZStatA", {{"PLZ", "04109"}}, {}, {"AbholZeitMin1", "AbholZeitMax1", "AbholZeitMin2", "AbholZeitMax2"}, 25},
        {"LandKenn", "LandKenn", {{"LandKuerz", "A\""}}, {}, {"EU", "ISO2", "ISO3"}, 9},
        {"Mitarbei", "MitArbei", {{"MaNr", 3}}, {}, {}, 24},
        {"MAStell", "MAStell", {{"MAStellung", 3}}, {}, {}, 8},
        {"Gefahren", "Gefahren", {{"GefId", 3}}, {}, {}, 24},
        {"AbholZ", "AbholZ", {{"FaNr", 3}}, {}, {}, 39},
        {"KBeweg", "KBeweg", {}, {}, {}, 11},
        {"KKonten", "KKonten", {{"Nr", "5"}}, {}, {}, 5},
        {"EAKonten", "EAKonten", {{"KategorieNr", "5"}}, {}, {}, 5},
        {"Abholen", "Abholen", {{"Nr", 40}}, {{"Nr", 1}}, {}, 31},
        {"VersandB", "VersandB", {{"Nr", 40}, {"Nr_Von", 1000}, {"Nr_Bis", 1999}}, {{"Nr", 1}}, {}, 7},
        {"VersandS", "VersandS", {{"Nr", 40}, {"AuftrNr_Von", 1000}, {"AuftrNr_Bis", 1999}}, {{"Nr", 1}}, {}, 20},
        {"CLVersB", "CLVersB", {{"Nr", 40}, {"Nr_Von", 1000}, {"Nr_Bis", 1999}}, {{"Nr", 1}}, {}, 7},
        {"CLVersS", "CLVersS", {{"Nr", 40}, {"AuftrNr_Von", 1000}, {"AuftrNr_Bis", 1999}}, {{"Nr", 1}}, {}, 8},
        {"PaketInfo", "PaketInfo", {{"AuftrNr", "1/123"}}, {}, {}, 12},
        {"VSonder", "VSonder", {{"AuftrNr", "A1"}}, {}, {"Bezeichnung"}, 6},
        {"HspTalon", "HspTalon", {{"AuftrNr", "A1"}}, {}, {}, 6},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Tabelle);
        const QVariantMap Werte = ReplVolleGestempelteZeile(F.Tabelle, F.Werte);
        const QString L = Rundreise(F.Tabelle, Werte, F.Erwartet, F.Bleiben);
        EXPECT_TRUE(L.startsWith(QString(F.Kopf) + ";")) << L.toStdString();
        EXPECT_EQ(L.count(';'), F.Werteanzahl) << L.toStdString();
        // read again: the same row is updated
        EXPECT_TRUE(Lies(L));
        EXPECT_EQ(Scalar(QString("SELECT COUNT(*) FROM ") + F.Tabelle).toInt(), 1);
        // changed here: kept and listed
        Exec(QString("UPDATE ") + F.Tabelle + " SET ReplId = 1");
        ClearReplFehler();
        EXPECT_TRUE(Lies(L));
        EXPECT_EQ(ReplFehlerListe().size(), 1);
    }
}

TEST_P(ReplStammZeilenTest, ReaderRules)
{
    // KBeweg found by its day, whatever the time
    EXPECT_TRUE(Lies("KBeweg;24.12.2004 13:05:00;K;B;1;1;2;3;4;5;6;7"));
    EXPECT_TRUE(Lies("KBeweg;24.12.2004;K;B;1;1;2;3;4;5;6;7"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KBeweg").toInt(), 1);
    // Kontakt key "x" is 0
    EXPECT_TRUE(Lies("Kontakt;x;5"));
    EXPECT_EQ(Scalar("SELECT KontPersNr FROM Kontakt").toInt(), 0);
    // stops of different orders of one customer on one day stay apart
    EXPECT_TRUE(Lies("Abholen;9;24.12.2004;5;" + QString(";").repeated(22) + "A1"));
    EXPECT_TRUE(Lies("Abholen;9;24.12.2004;5;" + QString(";").repeated(22) + "A2"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Abholen").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT MAX(Nr) FROM Abholen").toInt(), 2);
    // a second customer of a recipient adds a row
    EXPECT_TRUE(Lies("EmpFa;3;10;0;0;0"));
    EXPECT_TRUE(Lies("EmpFa;3;11;0;0;0"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM EmpFa").toInt(), 2);
    // the postcode of PLZStat is a number (no number: 0), that of PLZStatA a text
    EXPECT_TRUE(Lies("PLZStat;x;D;Leipzig;4"));
    EXPECT_TRUE(Lies("PLZStat;04109;D;Leipzig;5"));
    EXPECT_TRUE(Lies("PLZStat;4109;D;Leipzig;6"));
    EXPECT_EQ(Scalar("SELECT Station FROM PLZStat WHERE PLZ = 0").toInt(), 4);
    EXPECT_EQ(Scalar("SELECT Station FROM PLZStat WHERE PLZ = 4109").toInt(), 6);
    EXPECT_TRUE(Lies("PLZStatA;04109;D;Leipzig;5"));
    EXPECT_TRUE(Lies("PLZStatA;4109;D;Leipzig;6"));
    EXPECT_EQ(Scalar("SELECT Station FROM PLZStatA WHERE PLZ = '04109'").toInt(), 5);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PLZStatA").toInt(), 2);
}

TEST_P(ReplStammZeilenTest, NumberRanges)
{
    struct Fall {
        const char *Zeile;
        int Zeilen;
        int Gelistet;
    };
    const Fall Faelle[] = {
        {"VersandB;9;1000;1999;24.12.2004;0;0;0", 1, 0}, // again: the same row
        {"VersandB;9;1500;2500;24.12.2004;0;0;0", 1, 1}, // overlapping: listed
        {"VersandB;9;500;2500;24.12.2004;0;0;0", 1, 1},  // enclosing: listed
        {"VersandB;9;2000;2999;24.12.2004;0;0;0", 2, 0},
    };
    ASSERT_TRUE(Lies("VersandB;9;1000;1999;24.12.2004;0;0;0"));
    EXPECT_EQ(Scalar("SELECT Nr FROM VersandB").toInt(), 1);
    for (const Fall &F : Faelle) {
        ClearReplFehler();
        EXPECT_TRUE(Lies(F.Zeile)) << F.Zeile;
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VersandB").toInt(), F.Zeilen) << F.Zeile;
        EXPECT_EQ(ReplFehlerListe().size(), F.Gelistet) << F.Zeile;
    }
    EXPECT_EQ(Scalar("SELECT MAX(Nr) FROM VersandB").toInt(), 2);
}

TEST_P(ReplStammZeilenTest, ParcelKeysInTheList)
{
    struct Fall {
        const char *Tabelle;
        const char *Zeile;
        const char *Bez;
        const char *Text;
    };
    const Fall Faelle[] = {
        {"PaketInfo", "PaketInfo;A1;5;1;2;3;4;5;6;0;0;;x", "Auftrag/Paket", "A1/5"},
        {"VSonder", "VSonder;A1;1;12;2,5;0;0", "Auftrag/Intern/SonderId", "A1/112"},
        {"HspTalon", "HspTalon;A1;3;T;1;0;0", "Auftrag / Paket", "A13"},
    };
    for (const Fall &F : Faelle) {
        ASSERT_TRUE(Lies(F.Zeile)) << F.Zeile;
        Exec(QString("UPDATE ") + F.Tabelle + " SET ReplId = 1");
        ClearReplFehler();
        EXPECT_TRUE(Lies(F.Zeile));
        ASSERT_EQ(ReplFehlerListe().size(), 1) << F.Zeile;
        EXPECT_EQ(ReplFehlerListe()[0].SchluesselBez, F.Bez);
        EXPECT_EQ(ReplFehlerListe()[0].SchluesselWert, F.Text);
    }
    // an empty weight arrives as 0
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM PaketInfo").toDouble(), 0.0);
}

INSTANTIATE_DB_TEST_SUITE(ReplStammZeilenTest);
