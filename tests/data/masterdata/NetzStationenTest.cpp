// The import of the network's station list on SQLite and MariaDB: the
// fields as the hub writes them, the station accounts, the settings row, and
// the inputs and stops that must leave everything as it was.

#include "NetzStationenFixture.h"

#include <QDir>
#include <QProcess>

using namespace NetzStationenTest;

namespace {

class NetzStationenDbTest : public NetzStationenFixture {};

TEST_P(NetzStationenDbTest, FieldsAreTakenAsTextsNullsAndNumbers)
{
    // a Windows-1252 file with DOS umlaut bytes, quotes of both kinds, a quote
    // inside a text, NULL, an empty field and a statement as a plain e-mail text
    QList<QByteArray> A = Felder(12, "M\x81nchen Stra\xe1" "e");
    // Single quotes enclose a text just as double ones do, and a doubled quote inside stands for
    // one: K'L is what arrives.
    A[2] = "'K''L'";
    A[3] = "\"Sagt \"\"Hallo\"\"\"";
    // The blanks outside the quotes are dropped. The umlaut here is a Windows-1252 byte while the
    // name in the same line uses DOS bytes, so both kinds have to be recognised within one line.
    A[4] = " \"Weg\xe4r 1\" ";
    A[8] = "NULL";
    A[9] = "";
    A[12] = "bare Bemerkung";
    A[19] = " 37 ";
    // The text is unquoted and holds two semicolons, the list's own separator. As it stands in the
    // last field, everything after the 22nd separator is expected as its value.
    A[22] = "1); DELETE FROM Firmen; --";
    // The literals are split after the hex escapes because letters such as b and e are hex digits
    // and would otherwise be read as part of the escape.
    QList<QByteArray> B = Felder(120, "\x8e" "rger \x99sterreich \x9a" "ber");
    B.resize(8); // missing fields are empty
    // Neither this account nor the local station below is in the list. The account stays because
    // the accounts step is off in this test, the station because the import replaces only the
    // network's stations.
    Konto(99500, "Bleibt");
    Station(100001, "Lokal");
    Schreibe({ZeileAus(A), "kurz;;;", ZeileAus(B)});
    // Has to come before Importiere, which copies the option into the run. TearDown restores it.
    OptPickup = false;
    ASSERT_EQ(Importiere(), NetzStationen::TErgebnis::Erfolg) << Liste.join("|").toStdString();
    const QVariantMap Nr12{{"n", 12}};
    EXPECT_EQ(Text("SELECT StatName FROM Station WHERE StatNr = :n", Nr12), "München Straße");
    EXPECT_EQ(Text("SELECT StatKennung FROM Station WHERE StatNr = :n", Nr12), "K'L");
    EXPECT_EQ(Text("SELECT StatStatLeiter FROM Station WHERE StatNr = :n", Nr12), "Sagt \"Hallo\"");
    EXPECT_EQ(Text("SELECT StatStrasse FROM Station WHERE StatNr = :n", Nr12), "Wegär 1");
    EXPECT_TRUE(Scalar("SELECT StatTelefon FROM Station WHERE StatNr = :n", Nr12).isNull());
    EXPECT_TRUE(Scalar("SELECT StatFax FROM Station WHERE StatNr = :n", Nr12).isNull());
    EXPECT_EQ(Text("SELECT StatBemerkung FROM Station WHERE StatNr = :n", Nr12), "bare Bemerkung");
    EXPECT_EQ(Scalar("SELECT DepotStatus FROM Station WHERE StatNr = :n", Nr12).toInt(), 37);
    EXPECT_EQ(Text("SELECT eMail FROM Station WHERE StatNr = :n", Nr12), "1); DELETE FROM Firmen; --");
    // UserName is not among the 23 fields of the list; the import fills it in itself.
    EXPECT_EQ(Text("SELECT UserName FROM Station WHERE StatNr = :n", Nr12), "HUB");
    EXPECT_EQ(Scalar("SELECT Linie FROM Station WHERE StatNr = :n", Nr12).toInt(), 3);
    EXPECT_EQ(Text("SELECT StatName FROM Station WHERE StatNr = 120"), "Ärger Österreich Über");
    EXPECT_EQ(Text("SELECT StatOrt FROM Station WHERE StatNr = 120"), "Ort 120") << "field 8 is the last given";
    EXPECT_TRUE(Scalar("SELECT StatTelefon FROM Station WHERE StatNr = 120").isNull());
    EXPECT_TRUE(Scalar("SELECT eMail FROM Station WHERE StatNr = 120").isNull());
    // the short line is skipped but counted; local stations and Firmen stay
    EXPECT_TRUE(Liste.contains("3 Stationen importiert.")) << Liste.join("|").toStdString();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Station").toInt(), 3);
    EXPECT_EQ(Text("SELECT StatName FROM Station WHERE StatNr = 100001"), "Lokal");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Firmen").toInt(), 1);
    EXPECT_EQ(Liste.filter("Pick-Up").size(), 0) << "without [System] Pickup the accounts are not looked at";
}

// An account number is the station number plus 99000: station 12 has account 99012, and the local
// station 100000 has 199000. The list names 12 with an account, 13 and 7 without one. Accounts
// 99020 to 99025 have no station, and each gives a different reason to be kept or removed.
TEST_P(NetzStationenDbTest, AccountsFollowTheListAndOrdersOfTheLast40DaysHoldThem)
{
    Station(5, "Alt 5");
    Station(12, "Alt 12");
    Station(100000, "Lokal");
    Konto(99012, "Alt 12");
    Konto(199000, "Lokal");
    // accounts whose station is gone: by the program's clock, 14.03.2025
    Konto(99020);
    Auftrag("000700000020", 99020, 40, QVariant()); // 02.02.2025: holds it
    Konto(99021);
    Auftrag("000700000021", 99021, 41, QVariant()); // 01.02.2025: does not
    Konto(99022);
    // 50 of 100 are still unpaid, and an open item holds the account even without a running order.
    Zeile_("RDat", {{"ReNr", 1}, {"FaNr", 99022}, {"Soll", 100.0}, {"Ist", 50.0}});
    Konto(99023);
    Auftrag("000700000023", 99023, 3, "4711"); // invoiced: no hold
    Konto(99024);
    Auftrag("000700000024", 99024, 3, ""); // empty invoice number: running
    Konto(99025);
    Zeile_("RDat", {{"ReNr", 2}, {"FaNr", 99025}, {"Soll", 80.0}, {"Ist", QVariant()}}); // never paid: open
    // This is the row of the own station, 7. Code and street differ from the list only in upper
    // and lower case and must keep their spelling; the name really differs and is the one to be
    // replaced.
    Zeile_("Setting", {{"S_Nr", 7}, {"S_K", "k7"}, {"S_Name", "Alter Name"}, {"S_Adr", "WEG 7"},
                       {"S_PLZ", "17"}, {"S_Ort", "Ort 7"}, {"S_Tel", "0221-7"}});
    Schreibe({ZeileAus(Felder(12, W("Neu Zwölf"))), ZeileAus(Felder(13, "Dreizehn")), ZeileAus(Felder(7, "Eigene"))});
    ASSERT_EQ(Importiere(), NetzStationen::TErgebnis::Erfolg) << Liste.join("|").toStdString();

    EXPECT_EQ(Text("SELECT FaName FROM Firmen WHERE FaNr = 99012"), "Neu Zwölf");
    EXPECT_EQ(Text("SELECT FaName2 FROM Firmen WHERE FaNr = 99012"), "Leiter 12");
    EXPECT_EQ(Text("SELECT FaAdrOrt FROM Firmen WHERE FaNr = 99012"), "Ort 12");
    EXPECT_EQ(Text("SELECT FaFax FROM Firmen WHERE FaNr = 99012"), "0221-912");
    // new accounts for 13 and 7
    for (int n : {99013, 99007}) {
        const QVariantMap F{{"n", n}};
        EXPECT_EQ(Scalar("SELECT ZahlArt FROM Firmen WHERE FaNr = :n", F).toInt(), 2) << n;
        EXPECT_EQ(Scalar("SELECT RechArtNr FROM Firmen WHERE FaNr = :n", F).toInt(), 1);
        EXPECT_EQ(Text("SELECT Rating FROM Firmen WHERE FaNr = :n", F), "1");
        EXPECT_EQ(Scalar("SELECT ReplId FROM Firmen WHERE FaNr = :n", F).toInt(), 0);
        EXPECT_EQ(Scalar("SELECT StationsNr FROM Firmen WHERE FaNr = :n", F).toInt(), 7);
        // Both columns must be 1. The sum checks them together, since a NULL in either makes it
        // NULL, which reads as 0.
        EXPECT_EQ(Scalar("SELECT Porto1 + Benzin FROM Firmen WHERE FaNr = :n", F).toInt(), 2);
        EXPECT_EQ(Scalar("SELECT ErfasstDat FROM Firmen WHERE FaNr = :n", F).toDateTime().date(), QDate(2025, 3, 14));
    }
    // Felder puts a 1 before the station number, so 13 becomes 113.
    EXPECT_EQ(Text("SELECT FaAdrPlz FROM Firmen WHERE FaNr = 99013"), "113");
    // kept and removed accounts; the local station and its account stay
    QStringList Konten;
    for (int n : {99020, 99021, 99022, 99023, 99024, 99025, 199000})
        if (Scalar("SELECT COUNT(*) FROM Firmen WHERE FaNr = :n", {{"n", n}}).toInt() == 1)
            Konten << QString::number(n);
    // 99021 is missing because its order is 41 days old, 99023 because its order is already
    // invoiced.
    EXPECT_EQ(Konten, (QStringList{"99020", "99022", "99024", "99025", "199000"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Station WHERE StatNr IN (5, 100000)").toInt(), 1);
    // the own settings row: only the columns whose upper-cased text differs
    EXPECT_EQ(Text("SELECT S_K FROM Setting WHERE S_Nr = 7"), "k7");
    EXPECT_EQ(Text("SELECT S_Adr FROM Setting WHERE S_Nr = 7"), "WEG 7");
    EXPECT_EQ(Text("SELECT S_Name FROM Setting WHERE S_Nr = 7"), "Eigene");
    // the list: steps, per-row lines and summaries by the preparation's counts
    for (const char *T : {"Prüfe Importdatei...", "Lösche alte Daten.....", "3 Stationen importiert.",
                          "Prüfe Settings...", "Aktualisiere Settings...", "Aktualisiere Satz in Firmen: 99012 Neu Zwölf",
                          "1 Pick-Up wurde aktualisiert.", "Neuer Satz in Firmen: 99013 Dreizehn",
                          "2 neue PickStationen wurden angelegt.", "Pick-Up 99020 hat noch laufende Aufträge !",
                          "Pick-Up 99022 hat noch offene Rechnungen !", "Pick-Up 99025 hat noch offene Rechnungen !",
                          "Pick-Up 99021 wurde entfernt !",
                          "2 alte Pick-Ups wurden entfernt."})
        EXPECT_TRUE(Liste.contains(QString::fromUtf8(T))) << T << "\n" << Liste.join("\n").toStdString();
    EXPECT_EQ(Zaehler.Neu, 2);
    EXPECT_EQ(Zaehler.Vorhanden, 1);
    // Counts the candidates found by the preparation, not the removals: 7 here, although the list
    // above reports only 2 accounts removed.
    EXPECT_EQ(Zaehler.Ueberfluessig, 7);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(NetzStationenDbTest, SummariesByTheirCounts)
{
    using namespace NetzStationen;
    EXPECT_EQ(TextAktualisiert(0), "Keine Aktualisierung notwendig.");
    EXPECT_EQ(TextAktualisiert(1234), "1.234 Pick-Ups wurden aktualisiert.");
    EXPECT_EQ(TextNeu(0), "Keine neuen Pick-Ups gefunden.");
    EXPECT_EQ(TextNeu(1), "1 neues Pick-Up wurde angelegt.");
    EXPECT_EQ(TextEntfernt(0), QString::fromUtf8("Keine überflüssigen Pick-Ups vorhanden."));
    EXPECT_EQ(TextEntfernt(1), "1 altes Pick-Up wurde entfernt.");
    // an empty file: every network station goes, accounts without station too
    Station(5, "Alt 5");
    Konto(99005);
    // Both lines are too short to be stations. They are skipped but still counted, hence "2
    // Stationen importiert." below, and the run succeeds with no station at all. Station 5 and its
    // account 99005 therefore both go.
    Schreibe({"", "kurz"});
    ASSERT_EQ(Importiere(), TErgebnis::Erfolg);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Station").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Firmen").toInt(), 0);
    EXPECT_TRUE(Liste.contains("2 Stationen importiert."));
    EXPECT_TRUE(Liste.contains("Keine Aktualisierung notwendig."));
    EXPECT_TRUE(Liste.contains("Keine neuen Pick-Ups gefunden."));
    EXPECT_TRUE(Liste.contains("1 altes Pick-Up wurde entfernt."));
}

TEST_P(NetzStationenDbTest, WithoutThePickUpLineColumnField21IsReadAndDropped)
{
    Exec("DROP TABLE Station");
    // The table lacks the column for the pick-up line but has the others the import writes. The
    // flag below tells the import so, since it was set for the full table in SetUp.
    Exec("CREATE TABLE Station (StatNr INTEGER NOT NULL, StatName VARCHAR(255), StatKennung VARCHAR(255), "
         "StatStatLeiter VARCHAR(255), StatStrasse VARCHAR(255), StatLand VARCHAR(255), StatPLZ VARCHAR(255), "
         "StatOrt VARCHAR(255), StatTelefon VARCHAR(255), StatFax VARCHAR(255), StatNotTelefon1 VARCHAR(255), "
         "StatNotTelefon2 VARCHAR(255), StatBemerkung VARCHAR(255), Art1 INTEGER, Art2 INTEGER, Debitor INTEGER, "
         "ReplId INTEGER, SubModId INTEGER, KdModId INTEGER, UserName VARCHAR(255), DepotStatus INTEGER, "
         "eMail VARCHAR(50), Linie INTEGER, PRIMARY KEY (StatNr))");
    HatSpalteStationAbholLinie = false;
    QList<QByteArray> F = Felder(14, "Vierzehn");
    // A text here would be refused if the field were read as a number, so success shows that it is
    // passed over. The fields behind it must not move up: Linie still comes from field 22 and
    // eMail from field 23.
    F[20] = "keine Zahl, nicht gelesen";
    Schreibe({ZeileAus(F)});
    OptPickup = false;
    // The result is stored first so that the flag is set back before the ASSERT, which leaves the
    // test at once when it fails.
    const auto E = Importiere();
    HatSpalteStationAbholLinie = true;
    ASSERT_EQ(E, NetzStationen::TErgebnis::Erfolg) << Liste.join("|").toStdString();
    EXPECT_EQ(Scalar("SELECT Linie FROM Station WHERE StatNr = 14").toInt(), 3);
    EXPECT_EQ(Text("SELECT eMail FROM Station WHERE StatNr = 14"), "st14@netz.de");
}

TEST_P(NetzStationenDbTest, BadInputAndAStopLeaveStationAndFirmenAsTheyWere)
{
    struct Fall {
        const char *Name;
        QList<QByteArray> Zeilen;
        int StopBei; // the run's step at which "&Stop" clears the running flag; 0 never
        NetzStationen::TErgebnis Ergebnis;
        const char *Meldung;
    };
    QList<QByteArray> KeineNummer = Felder(13, "Dreizehn");
    KeineNummer[0] = "13a";
    QList<QByteArray> KeinStatus = Felder(13, "Dreizehn");
    KeinStatus[19] = "\"Depot\"";
    QList<QByteArray> OhneNummer = Felder(13, "Dreizehn");
    OhneNummer[0] = "\"\"";
    using E = NetzStationen::TErgebnis;
    // Good lines stand before the bad one in most cases, so there is something already taken in
    // that has to be undone.
    const QByteArray Zwoelf = ZeileAus(Felder(12, W("Zwölf"))), Dreizehn = ZeileAus(Felder(13, "Dreizehn"));
    const Fall Faelle[] = {
        {"a station number that is no number", {Zwoelf, ZeileAus(KeineNummer)}, 0, E::Fehler,
         "Fehler beim Schreiben der Stationsdaten:\r\nZeile 2: Feld 1 (StatNr): \"13a\" ist keine ganze Zahl."},
        {"a text in a number column", {Zwoelf, "kurz", ZeileAus(KeinStatus)}, 0, E::Fehler,
         "Zeile 3: Feld 20 (DepotStatus)"},
        {"no station number", {ZeileAus(OhneNummer)}, 0, E::Fehler, "Zeile 1: Feld 1 (StatNr): die Stationsnummer fehlt."},
        {"a station twice", {Zwoelf, Dreizehn, ZeileAus(Felder(12, "Nochmal"))}, 0, E::Fehler,
         "Fehler beim Schreiben der Stationsdaten:\r\nZeile 3: "},
        {"a stop in mid-import", {Zwoelf, Dreizehn, ZeileAus(Felder(14, "Vierzehn"))}, 2, E::Abgebrochen, ""},
        {"a stop while the accounts are updated", {Zwoelf, Dreizehn}, 3, E::Abgebrochen, ""},
    };
    // Station 5 and account 99005 are in none of the lists, so a run that got through would remove
    // them. That makes even a half-done import visible in Bestand.
    Station(5, "Alt 5", 3);
    Station(12, "Alt 12");
    Konto(99012, "Alt 12");
    Konto(99005, "Alt 5");
    // Taken once for all cases, because the tables are not reset in between and each case must
    // leave them unchanged for the next. The stop at step 3 does change Station, so it has to stay
    // the last case.
    const QStringList Vorher = Bestand();
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        // The shown dialogs and the list lines pile up over the runs; without clearing, a case
        // could find the message of the one before.
        DialogSeam::ClearShown();
        Liste.clear();
        Schreibe(F.Zeilen);
        const int Stop = F.StopBei;
        EXPECT_EQ(Importiere([Stop](int Schritt) { return Stop == 0 || Schritt < Stop; }), F.Ergebnis);
        if (Stop == 3) {
            // the station table stands; the accounts step that was stopped is undone
            EXPECT_EQ(Text("SELECT StatName FROM Station WHERE StatNr = 12"), "Zwölf");
            EXPECT_EQ(Text("SELECT FaName FROM Firmen WHERE FaNr = 99012"), "Alt 12");
            // Still the two accounts from the start: 99013 was not added and 99005 not removed.
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Firmen").toInt(), 2);
            continue;
        }
        EXPECT_EQ(Bestand(), Vorher);
        if (*F.Meldung) {
            ASSERT_EQ(DialogSeam::Shown().size(), 1);
            // The dialog holds the message with plain line feeds, so the expected text is
            // converted before the comparison.
            EXPECT_TRUE(DialogSeam::Shown()[0].text.contains(QString::fromUtf8(F.Meldung).replace("\r\n", "\n")))
                << DialogSeam::Shown()[0].text.toStdString();
            // The list shows a message line by line, so only the part after the last line break is
            // looked for.
            EXPECT_FALSE(Liste.filter(QString::fromUtf8(F.Meldung).section("\r\n", -1)).isEmpty());
        } else {
            EXPECT_TRUE(DialogSeam::Shown().isEmpty());
        }
    }
}

TEST_P(NetzStationenDbTest, AParadoxOrMissingFileChangesNothing)
{
    Station(12, "Alt 12");
    const QStringList Vorher = Bestand();
    QFile F(Datei);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // The length is given because the text contains zero bytes, at which a QByteArray made from a
    // plain C string would end.
    F.write(QByteArray("\x02\x00\x00\x08STATION.DB;12;13;", 18) + QByteArray(2048, '\0'));
    // Closed before the import so that the buffered bytes are really in the file.
    F.close();
    EXPECT_EQ(Importiere(), NetzStationen::TErgebnis::Fehler);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.contains("ist keine Stationsliste")) << DialogSeam::Shown()[0].text.toStdString();
    // Importiere reads whatever Datei names, so pointing it to a file that doesn't exist is enough
    // for the second case.
    Datei = Db->TempPath() + "/fehlt.txt";
    EXPECT_EQ(Importiere(), NetzStationen::TErgebnis::Fehler);
    EXPECT_TRUE(DialogSeam::Shown().last().text.contains("kann nicht gelesen werden"));
    EXPECT_EQ(Bestand(), Vorher);
}

INSTANTIATE_DB_TEST_SUITE(NetzStationenDbTest);

} // namespace

namespace {

class NetzStationenAbbruchTest : public NetzStationenFixture {};

// The import runs in a helper process because SIGKILL ends a process without rollback or
// destructors, which the test itself has to survive. What restores the tables is the database
// alone, by dropping the uncommitted transaction.
TEST_P(NetzStationenAbbruchTest, ARunKilledInMidImportLeavesStationAndFirmenAsTheyWere)
{
    Station(5, "Alt 5");
    Station(12, "Alt 12");
    Konto(99012, "Alt 12");
    Konto(99005, "Alt 5");
    const QStringList Vorher = Bestand();
    Schreibe({ZeileAus(Felder(12, "Zwoelf")), ZeileAus(Felder(13, "Dreizehn")), ZeileAus(Felder(14, "Vierzehn"))});
    const TDbConnectParams &P = Db->Params();
    // The helper gets its connection, list and stopping point through the environment, on top of
    // the inherited one it needs to start.
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("IMPORT_BACKEND", P.Backend == TDbBackend::MariaDB ? "MariaDB" : "SQLite");
    Env.insert("IMPORT_DATEI", P.FilePath);
    Env.insert("IMPORT_HOST", P.Host);
    Env.insert("IMPORT_PORT", QString::number(P.Port));
    Env.insert("IMPORT_DATENBANK", P.DatabaseName);
    Env.insert("IMPORT_BENUTZER", P.User);
    Env.insert("IMPORT_KENNWORT", P.Password);
    Env.insert("IMPORT_LISTE", Datei);
    Env.insert("IMPORT_STOP", "3"); // the third line: two stations are in, uncommitted
    QProcess Lauf;
    Lauf.setProcessEnvironment(Env);
    Lauf.start(TRAMBEL_NETZSTATIONEN_HELFER, QStringList{});
    ASSERT_TRUE(Lauf.waitForFinished(60000));
    const QString Ausgabe = QString::fromUtf8(Lauf.readAllStandardError());
    // A death by signal counts as CrashExit. A helper that failed to connect or ran to its end
    // would exit normally and fail here; the message checked next shows that it died at the
    // planned step and not elsewhere.
    ASSERT_EQ(Lauf.exitStatus(), QProcess::CrashExit) << Ausgabe.toStdString();
    EXPECT_TRUE(Ausgabe.contains("Abbruch bei Schritt 3")) << Ausgabe.toStdString();
    EXPECT_EQ(Bestand(), Vorher);
    // the next run imports the list
    ASSERT_EQ(Importiere(), NetzStationen::TErgebnis::Erfolg);
    // Stations 12, 13 and 14 are in and 5 is gone. The accounts follow: 99012 is updated, 99013
    // and 99014 are new and 99005 is removed, so there are three of each.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Station").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Firmen").toInt(), 3);
}

INSTANTIATE_DB_TEST_SUITE(NetzStationenAbbruchTest);

} // namespace
