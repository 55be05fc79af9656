// Lines of the price tables, carriers, their settings, price steps and
// products, and the special services: round trips, hand-written lines, the
// blocks that depend on German Letter and the time-slot columns, on SQLite
// and MariaDB.

#include "ReplRundreise.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/replication/ReplFelder.h"
#include "records/UProdukt.h"

#include <QRegularExpression>

namespace {
const QStringList KurierTabellen = {"Kuriere", "SettingExt", "PreisTab", "Produkte", "SonderLstg"};
}

class ReplPreisZeilenTest : public ReplZeilenTest {
protected:
    void SetUp() override
    {
        ReplZeilenTest::SetUp();
        Tabellen(KurierTabellen);
        EigeneStatNr = 7;
        FGermanLetter = GermanLetterModus;
        GermanLetterModus = 1;
    }
    void TearDown() override
    {
        GermanLetterModus = FGermanLetter;
        ReplZeilenTest::TearDown();
    }
    // Preise and Rabatte, without the columns whose names match Ohne.
    void PreisTabellen(const QString &Ohne = QString())
    {
        for (QString s : SchemaStatements({"Preise", "Rabatte"})) {
            if (!Ohne.isEmpty()) {
                QStringList Zeilen = s.split('\n');
                Zeilen.removeIf([&](const QString &z) { return z.contains(QRegularExpression(Ohne)); });
                s = Zeilen.join('\n');
            }
            Exec(s);
        }
    }
    // The values of a line and the value at a position (1: the first after the head).
    static QString Wert(const QString &Zeile, int Position) { return Zeile.section(';', Position, Position); }
    int32_t FGermanLetter = 0;
};

TEST_P(ReplPreisZeilenTest, EveryTableTravelsWithEveryColumn)
{
    PreisTabellen();
    struct Fall {
        const char *Tabelle;
        const char *Kopf;
        QVariantMap Werte;
        QStringList Bleiben;
        int Werteanzahl;
        const char *Bez;
        const char *Text;
        const char *Spalte; // changed here, then set again by the line
    };
    const QList<Fall> Faelle = {
        {"Preise", "Preise", {{"Land", "D"}}, {}, 192, "Land", "D", "TZ_58"},
        {"Rabatte", "Rabatte", {{"FaNr", 12}, {"Land", "D\""}}, {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8"}, 247,
         "FaNr, Land", "12, D\"", "TZ_14"},
        {"Kuriere", "Kuriere", {{"KuNr", 3}}, {}, 13, "KuNr", "3", "Mail"},
        {"SettingExt", "SettingExt", {{"KurierID", 3}}, {"KdModId", "FeldName13", "FeldWert13"}, 28, "KurierID", "3",
         "FeldWert12"},
        {"PreisTab", "PreisTab",
         {{"KurierId", 1}, {"Land", "D"}, {"Produkt", 5}, {"Zone", "A"}, {"VonKg", 0.5}, {"BisKg", 2.5}},
         {"Termin3", "TerminPreis3", "Termin4", "TerminPreis4", "Termin5", "TerminPreis5"}, 20,
         "Kurier/Land/Prod/WZ/Gewicht", "1D5A0,5-2,5", "TerminPreis2"},
        {"Produkte", "Produkte", {{"KurierId", 1}, {"ProduktId", 5}, {"Zonen", "123"}},
         {"Optionen", "MinTermin", "ZeitFenster"}, 20, "Kurier/Zonen/Prod", "1/123/5", "Locks"},
        {"SonderLstg", "Sonderlstg", {{"SonderID", 3}}, {}, 5, "SonderId", "3", "KurzText"},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Tabelle);
        const QVariantMap Werte = ReplVolleGestempelteZeile(F.Tabelle, F.Werte);
        const QString L = Rundreise(F.Tabelle, Werte, {}, F.Bleiben);
        EXPECT_TRUE(L.startsWith(QString(F.Kopf) + ";")) << L.toStdString();
        EXPECT_EQ(L.count(';'), F.Werteanzahl) << L.toStdString();
        EXPECT_EQ(FSubModId, Werte.contains("SubModId") ? Werte.value("SubModId").toInt() : 0);
        // read again: the same row is updated
        Exec(QString("UPDATE ") + F.Tabelle + " SET " + F.Spalte + " = NULL");
        EXPECT_TRUE(Lies(L));
        EXPECT_EQ(Scalar(QString("SELECT COUNT(*) FROM ") + F.Tabelle).toInt(), 1);
        EXPECT_EQ(Scalar(QString("SELECT ") + F.Spalte + " FROM " + F.Tabelle).toString(), Werte.value(F.Spalte).toString())
            << F.Spalte;
        // changed here: kept and listed
        Exec(QString("UPDATE ") + F.Tabelle + " SET ReplId = 1");
        ClearReplFehler();
        EXPECT_TRUE(Lies(L));
        ASSERT_EQ(ReplFehlerListe().size(), 1);
        EXPECT_EQ(ReplFehlerListe()[0].Art, 1);
        EXPECT_EQ(ReplFehlerListe()[0].Tabelle, F.Tabelle);
        EXPECT_EQ(ReplFehlerListe()[0].SchluesselBez, F.Bez);
        EXPECT_EQ(ReplFehlerListe()[0].SchluesselWert, F.Text);
    }
}

// Lines written by hand from the column lists; empty columns travel as the
// empty text, an empty date as the zero date, an empty station as our own.
TEST_P(ReplPreisZeilenTest, LinesAsWrittenByHand)
{
    PreisTabellen();
    const auto Leer = [](int n) { return QString(";").repeated(n); };
    struct Fall {
        const char *Tabelle;
        QVariantMap Werte;
        QString Zeile;
    };
    const QList<Fall> Faelle = {
        {"Preise",
         {{"Land", "D"}, {"Z1", 12.5}, {"T8", -3}, {"S32", 1}, {"S15Bez", "Ü;x"}, {"Pr5", 2}, {"ReplId", 1},
          {"SubModId", 4}, {"CityLetter", 0.75}, {"Username", "Mö"}, {"GLNameZ1", "GL"}, {"GLPreisZX", 1.5},
          {"Sox31", 7}, {"GLAlleSonderLstg", 1}, {"TZ_58", 9.25}},
         "Preise;D;12,5" + Leer(54) + ";-3" + Leer(31) + ";1" + Leer(5) + ";Ü,x" + Leer(4) + ";2"
             + ";1;4;;0,75;7;Mö;30.12.1899" + ";GL" + Leer(8) + ";1,5" + Leer(30) + ";7" + Leer(3) + ";1" + Leer(39)
             + ";9,25"},
        {"Rabatte",
         {{"FaNr", 12}, {"Land", "D"}, {"Z1", 1.5}, {"TZ_11", 2}, {"TZ_12", 12}, {"TZ_14", 3}, {"T1", 99}, {"S1", 4},
          {"RabattArt", 2}, {"W82", 5}, {"PLZ1V", "01000"}, {"Plz16Betrag", 6.5}, {"Pr5", 7}, {"ReplId", 1},
          {"SubModId", 4}, {"StationsNr", 0}, {"GLNameZ1", "GL"}, {"Sox1", 8}, {"GLAlleSonderLstg", 1},
          {"TZ_15", 9}, {"TZ_22", 11}, {"TZ_58", 10}},
         "Rabatte;12;D;1,5" + Leer(47) + ";2" + Leer(4) + ";12" + Leer(1) + ";3;4" + Leer(37) + ";2" + Leer(15)
             + ";5;01000" + Leer(46) + ";6,5" + Leer(4) + ";7;1;4;;7;GL" + Leer(9) + ";8" + Leer(33) + ";1;9" + Leer(3)
             + ";11" + Leer(26) + ";10"},
        {"Kuriere",
         {{"KuNr", 3}, {"Kuerzel", "QOV"}, {"Name", "Kurier; Süd"}, {"Adr", "Weg 1"}, {"Land", "D"}, {"PLZ", "04109"},
          {"Ort", "Leipzig"}, {"Mail", "a@b.de"}, {"ReplId", 1}, {"SubModId", 4}},
         "Kuriere;3;QOV;Kurier, Süd;;Weg 1;D;04109;Leipzig;;;a@b.de;1;4"},
        {"SettingExt",
         {{"KurierID", 5}, {"AnzahlFelder", 2}, {"FeldName01", "Kunde"}, {"FeldWert01", "4711"},
          {"FeldName12", "Ende"}, {"FeldWert12", "x"}, {"FeldName13", "nie"}, {"ReplId", 1}, {"SubModId", 4}},
         "SettingExt;5;2;Kunde;4711" + Leer(20) + ";Ende;x;1;4"},
        {"PreisTab",
         {{"KurierId", 1}, {"Land", "D"}, {"Produkt", 5}, {"Zone", "A"}, {"VonKg", 0.5}, {"BisKg", 2.5},
          {"PreisKg", 1.25}, {"Pauschale", -2}, {"Linie", "L1"}, {"Ausliefern", "J"}, {"Samstag", 3}, {"Feiertag", 0},
          {"Termin1", 10}, {"TerminPreis1", 4.5}, {"Termin3", 8}, {"ReplId", 1}, {"SubModId", 4}},
         "PreisTab;1;D;5;A;0,5;2,5;1,25;-2;L1;;J;3;;0;10;4,5;;;1;4"},
        {"Produkte",
         {{"KurierId", 1}, {"ProduktId", 5}, {"Zonen", "123"}, {"ProduktName", "Über Nacht"}, {"MaxAnzahl", 9},
          {"MaxGewicht", 31.5}, {"TerminVorgabe", 2}, {"SonderLstg", 1}, {"Inland", 0}, {"LaengeCM1", 120},
          {"Locks", 0}, {"ReplId", 1}, {"SubModId", 4}},
         "Produkte;1;5;123;Über Nacht;9;31,5;;2;;1;False;120;;;;;;0;1;4"},
        {"SonderLstg", {{"SonderID", 12}, {"Aktiv", 1}, {"Bezeichnung", "Samstag"}, {"KurzText", "Sa"}, {"ReplId", 1}},
         "Sonderlstg;12;1;Samstag;Sa;1"},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Tabelle);
        Zeile(F.Tabelle, F.Werte);
        EXPECT_EQ(Schreibe(F.Tabelle, QString("SELECT * FROM ") + F.Tabelle), F.Zeile);
    }
    // the empty date arrives as the zero date, the empty station as the writer's
    Exec("DELETE FROM Preise");
    ASSERT_TRUE(Lies(Faelle[0].Zeile));
    EXPECT_EQ(Scalar("SELECT UserTime FROM Preise").toString(), "30.12.1899 00:00:00");
    EXPECT_EQ(Scalar("SELECT StationsNr FROM Preise").toInt(), 7);
    EXPECT_DOUBLE_EQ(Scalar("SELECT TZ_58 FROM Preise").toDouble(), 9.25);
    // the eight surcharges at 51-58 go back into the time-slot columns
    Exec("DELETE FROM Rabatte");
    ASSERT_TRUE(Lies(Faelle[1].Zeile));
    EXPECT_DOUBLE_EQ(Scalar("SELECT TZ_14 FROM Rabatte").toDouble(), 3.0);
    EXPECT_TRUE(Scalar("SELECT T1 FROM Rabatte").isNull());
}

// A station without German Letter and without the time-slot columns writes
// the short lines: Rabatte carries T1..T8 at 51-58.
TEST_P(ReplPreisZeilenTest, ShortLinesWithoutGermanLetterAndTimeSlots)
{
    GermanLetterModus = 0;
    PreisTabellen("^\\s*TZ_");
    EXPECT_FALSE(Dm->TZSpaltenVorhanden());
    for (const char *Tabelle : {"Preise", "Rabatte"}) {
        SCOPED_TRACE(Tabelle);
        QVariantMap Ueber = {{"Land", "A"}, {"ReplId", 1}, {"StationsNr", -5}};
        if (QString(Tabelle) == "Rabatte")
            Ueber.insert("FaNr", 12);
        QVariantMap Werte = ReplVolleZeile(Tabelle, Ueber);
        Werte.removeIf([](const auto &W) { return W.key().startsWith("TZ_"); });
        // German Letter off: its columns do not travel
        const QString L = Rundreise(Tabelle, Werte, {{"StationsNr", 7}},
                                    {"GLNameZ1", "GLNameZX", "GLTerminZ1", "GLTerminZX", "GLAnzahlZ1", "GLAnzahlZX",
                                     "GLGewichtZ1", "GLGewichtZX", "GLPreisZ1", "GLPreisZX"});
        EXPECT_EQ(L.count(';'), QString(Tabelle) == "Preise" ? 142 : 205) << L.toStdString();
        if (QString(Tabelle) == "Rabatte") {
            EXPECT_EQ(Wert(L, 58), ReplZahlText(Werte.value("T8").toDouble()));
        }
        EXPECT_EQ(Wert(L, QString(Tabelle) == "Preise" ? 105 : 170), "7");
    }
}

// Lines that would read out of step here (German Letter switched otherwise
// at the writer, a count no writer makes) are listed and change nothing;
// lines of a partner without the optional columns, or with time-slot columns
// this station lacks, are taken.
TEST_P(ReplPreisZeilenTest, LinesThatWouldReadOutOfStepAreRefused)
{
    GermanLetterModus = 0;
    PreisTabellen("^\\s*TZ_");
    Zeile("Preise", {{"Land", "D"}, {"Z1", 1.0}, {"Sox1", 5.0}, {"ReplId", 0}});
    Zeile("Rabatte", {{"FaNr", 12}, {"Land", "D"}, {"Z1", 1.0}, {"ReplId", 0}});
    const auto Preise = [](int n) { return "Preise;D;2" + QString(";3").repeated(n - 2); };
    const auto Rabatte = [](int n) { return "Rabatte;12;D;2" + QString(";3").repeated(n - 3); };
    struct Fall {
        QString Zeile;
        const char *Gelistet; // nullptr: applied
        int GermanLetter = 0; // this station's switch
    };
    const Fall Faelle[] = {
        {Preise(192), "D: 192 Werte passen nicht zu dieser Station"},       // German Letter and time slots
        {Preise(182), nullptr},                                             // time slots: dropped here
        {Preise(152), "D: 152 Werte passen nicht zu dieser Station"},       // with German Letter
        {Preise(143), "D: 143 Werte passen nicht zu dieser Station"},
        {Rabatte(237), nullptr},
        {Rabatte(247), "12, D: 247 Werte passen nicht zu dieser Station"},
        {Rabatte(215), "12, D: 215 Werte passen nicht zu dieser Station"},
        {Rabatte(170), nullptr},
        {Preise(152), nullptr, 1},
        {Preise(142), "D: 142 Werte passen nicht zu dieser Station", 1},
        {Rabatte(205), "12, D: 205 Werte passen nicht zu dieser Station", 1},
        {Preise(142), nullptr},
        {Preise(107), nullptr},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Zeile.count(';'));
        GermanLetterModus = F.GermanLetter;
        Exec("UPDATE Preise SET Z1 = 1");
        Exec("UPDATE Rabatte SET Z1 = 1");
        ClearReplFehler();
        EXPECT_TRUE(Lies(F.Zeile));
        const QString Tabelle = F.Zeile.section(';', 0, 0);
        if (F.Gelistet) {
            ASSERT_EQ(ReplFehlerListe().size(), 1);
            EXPECT_EQ(ReplFehlerListe()[0].Tabelle, Tabelle);
            EXPECT_EQ(ReplFehlerListe()[0].SchluesselWert, F.Gelistet);
            EXPECT_DOUBLE_EQ(Scalar("SELECT Z1 FROM " + Tabelle).toDouble(), 1.0);
        } else {
            EXPECT_EQ(ReplFehlerListe().size(), 0);
            EXPECT_DOUBLE_EQ(Scalar("SELECT Z1 FROM " + Tabelle).toDouble(), 2.0);
        }
    }
    // a line of a partner without the extra block sets the extra columns to 0
    EXPECT_DOUBLE_EQ(Scalar("SELECT Sox1 FROM Preise").toDouble(), 0.0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Preise").toInt(), 1);
}

// A database without the extra columns writes the line up to UserTime and
// takes a full line with the columns it has.
TEST_P(ReplPreisZeilenTest, ExtraBlockMissingHere)
{
    GermanLetterModus = 0;
    PreisTabellen("^\\s*(TZ_|Sox|glFreiKg|glKgPreis|glUnfrei|glAlleSonderLstg)");
    Zeile("Preise", {{"Land", "D"}, {"Z1", 1.5}, {"UserTime", "24.12.2004 13:05:07"}, {"ReplId", 1}});
    const QString L = Schreibe("Preise", "SELECT * FROM Preise");
    EXPECT_EQ(L.count(';'), 107);
    EXPECT_TRUE(L.endsWith(";24.12.2004 13:05:07")) << L.toStdString();

    // a full partner's line, with and without its time slots
    for (const int Werte : {142, 182}) {
        Exec("DELETE FROM Preise");
        EXPECT_TRUE(Lies("Preise;D;2,5" + QString(";1").repeated(Werte - 2)));
        EXPECT_EQ(ReplFehlerListe().size(), 0);
        EXPECT_DOUBLE_EQ(Scalar("SELECT Z1 FROM Preise").toDouble(), 2.5) << Werte;
        EXPECT_EQ(Scalar("SELECT Username FROM Preise").toString(), "1") << Werte;
    }
}

TEST_P(ReplPreisZeilenTest, CarrierTablesReaderRules)
{
    PreisTabellen();
    // Rabatte with the time-slot columns leaves T1..T8 of an edited row alone
    Zeile("Rabatte", {{"FaNr", 12}, {"Land", "D"}, {"T1", 5.0}, {"ReplId", 0}});
    EXPECT_TRUE(Lies("Rabatte;12;D" + QString(";1").repeated(245)));
    EXPECT_DOUBLE_EQ(Scalar("SELECT T1 FROM Rabatte").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(Scalar("SELECT TZ_11 FROM Rabatte").toDouble(), 1.0);

    // price steps by weight band: 0,5-2,5 found again, 2,5-5 beside it
    const QString Stufe = ";1,25;0;L;C;J;0;0;0;0;0;0;0;0;0";
    EXPECT_TRUE(Lies("PreisTab;1;D;5;A;0,5;2,5" + Stufe));
    EXPECT_TRUE(Lies("PreisTab;1;D;5;A;0,5;2,5;9" + Stufe.mid(5)));
    EXPECT_TRUE(Lies("PreisTab;1;D;5;A;2,5;5" + Stufe));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PreisTab").toInt(), 2);
    EXPECT_DOUBLE_EQ(Scalar("SELECT PreisKg FROM PreisTab WHERE VonKg < 1").toDouble(), 9.0);

    // Inland: only "TRUE" in any case is true
    const std::pair<const char *, int> InlandFaelle[] = {{"true", 1}, {"TRUE", 1}, {"WAHR", 0}, {"1", 0}};
    for (const auto &[Token, Inland] : InlandFaelle) {
        EXPECT_TRUE(Lies(QString("Produkte;1;5;123;P;0;0;0;0;0;0;") + Token + ";0;0;0;0;0;0;0;0;0"));
        EXPECT_EQ(Scalar("SELECT Inland FROM Produkte").toInt(), Inland) << Token;
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Produkte").toInt(), 1);

    // a new carrier is added; the head of the services in any case
    EXPECT_TRUE(Lies("Kuriere;512;UPS;United;;;;;;;;;0;0"));
    EXPECT_EQ(Scalar("SELECT Kuerzel FROM Kuriere WHERE KuNr = 512").toString(), "UPS");
    FSubModId = 9;
    TQuery Q;
    Q.SetDatabaseName(Dm->DatabaseTWName);
    EXPECT_TRUE(ReadReplZeile(FSubModId, Q, nullptr, nullptr, "SONDERLSTG;4;1;Nachnahme;NN;0"));
    EXPECT_EQ(FSubModId, 0);
    EXPECT_EQ(Scalar("SELECT Bezeichnung FROM SonderLstg WHERE SonderID = 4").toString(), "Nachnahme");
}

INSTANTIATE_DB_TEST_SUITE(ReplPreisZeilenTest);
