// The files of Hestrup, ETL and ILO on SQLite and MariaDB: the rows each
// hand-written file gives, the fields' edge cases and umlauts, a file that
// fails at its last line, and the carriers' rows kept apart.

#include "KurierImportFixture.h"

#include "platform/text/Codepage.h"

using namespace KurierImport;

namespace {

// A bare time is stored as a date-time on 1 January 2000, and Zeilen prints the date with it, so
// "10:00" is expected as "2000-01-01 10:00".
QString Heute2000(const char *Zeit) { return QStringLiteral("2000-01-01 ") + Zeit; }

} // namespace

TEST(KurierImportFelder, EtlAndCsvFieldsFollowTheirRules)
{
    // A pair of quotes around a whole field is removed. The split at ';' comes first, so in the
    // next case the pieces are "a and b", each with one unpaired quote, which turns into a blank.
    EXPECT_EQ(EtlFelder("\"HH1\";DE;;1,5"), QStringList({"HH1", "DE", "", "1,5"}));
    EXPECT_EQ(EtlFelder("\"a;b\";c"), QStringList({" a", "b ", "c"})) << "a ';' ends the field also inside quotes";
    EXPECT_EQ(EtlFelder("O'Hare*;`x`"), QStringList({"O Hare ", " x "})) << "quoting characters become blanks";
    EXPECT_EQ(EtlFelder("\""), QStringList({" "})) << "a lone quote is no pair";
    // Unlike EtlFelder, CsvFelder keeps a quoted field together. Unquoted fields are trimmed, as
    // the third CSV case shows.
    EXPECT_EQ(CsvFelder("1;\"Köln, Süd\";x"), QStringList({"1", "Köln, Süd", "x"}));
    EXPECT_EQ(CsvFelder("\"offen"), QStringList({"offen"})) << "without its closing quote the rest";
    EXPECT_EQ(CsvFelder(" a ;b"), QStringList({"a", "b"}));
    // Both positions count from 1 and are inclusive: 2 to 4 of "abcdef" is "bcd". An end beyond
    // the text is cut to its length.
    EXPECT_EQ(Teil("abcdef", 2, 4), "bcd");
    EXPECT_EQ(Teil("abc", 2, 9), "bc");
}

TEST_P(KurierImportTest, FilesAreFoundIgnoringCaseAndMissingOnesAreNoFailure)
{
    QString Datei;
    // A missing file returns true with an empty Datei, so a caller must look at Datei, not at the
    // result, to know whether there was anything to import.
    EXPECT_TRUE(EtlRouting(Ordner, true, Datei));
    EXPECT_TRUE(Datei.isEmpty());
    const QString Pfad = Lege("Routing.ETL", "routing.txt");
    // With false as the second argument the function only looks: it reports the path and leaves
    // both file and table alone.
    EXPECT_TRUE(EtlRouting(Ordner, false, Datei));
    EXPECT_EQ(Datei, Pfad) << "the second name, found ignoring case";
    EXPECT_TRUE(QFile::exists(Pfad)) << "looking imports nothing";
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM EtlPLZ"), 0);
}

TEST_P(KurierImportTest, HestrupRoutingWithLfOnlyGoesInWithoutBeingRewritten)
{
    // An old row that must be gone afterwards, because a routing import replaces the whole table
    // instead of adding to it.
    Zeile("HspPLZ", {{"Land", "X"}, {"PLZVon", "1"}, {"PLZBis", "2"}});
    const QString Pfad = Lege("900NLTNR.DAT");
    QString Datei;
    ASSERT_TRUE(HestrupRouting(Ordner, true, Datei)) << Meldungen().join("\n").toStdString();
    EXPECT_EQ(Zeilen("SELECT Land, PLZVon, PLZBis, HspStation, ZielKurier, ZonenSektor, ReplId, SubModId FROM HspPLZ "
                     "ORDER BY HspStation"),
              QStringList({"D|01067|01099|7|2|A1|0|0", "A|1010|1230|12|4|B|0|0", "CH|8000|8099|45|2|C3|0|0"}))
        << "the comment and the short line are skipped; texts lose trailing blanks";
    EXPECT_FALSE(QFile::exists(Pfad));
    // Neither the imported file nor a "#" copy of it may be left in the folder.
    EXPECT_FALSE(QFile::exists(Ordner + "#900NLTNR.DAT"));
    const auto Fenster = DialogSeam::ShownWindows();
    ASSERT_FALSE(Fenster.isEmpty());
    EXPECT_EQ(Fenster.last().text, "Import\nDie Routing-Daten von\nHestrup\nwerden importiert...");
}

TEST_P(KurierImportTest, HestrupRoutingLineEndsThatCannotBeRead)
{
    // This row marks an untouched table. The failing cases expect to find exactly it, so it has to
    // be there before each of them.
    Zeile("HspPLZ", {{"Land", "X"}, {"PLZVon", "1"}, {"PLZBis", "2"}});
    const QByteArray Gut = LiesTestDatei(QStringLiteral(TRAMBEL_PARTNER_DIR "/900NLTNR.DAT"));
    struct Fall {
        const char *Name;
        QByteArray Inhalt;
        bool Ok;
    } Faelle[] = {
        {"CR LF line ends", QByteArray(Gut).replace("\n", "\r\n"), true},
        {"an LF as the very first byte", "\n" + Gut, false},
        {"no LF in the first 32767 bytes", QByteArray(32767, '#') + Gut, false},
        {"no LF at all", QByteArray(Gut).replace('\n', ' '), false},
    };
    // The good case runs first and replaces the table, so its branch deletes the imported rows and
    // puts the X row back for the cases after it.
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        DialogSeam::ClearShown();
        // Written anew in each pass, because a successful import removes the file and the next
        // case needs its own content.
        SchreibeTestDatei(Ordner + "900NLTNR.DAT", F.Inhalt);
        QString Datei;
        EXPECT_EQ(HestrupRouting(Ordner, true, Datei), F.Ok);
        // The file goes only after success; a refused file stays in the folder.
        EXPECT_EQ(QFile::exists(Ordner + "900NLTNR.DAT"), !F.Ok);
        if (F.Ok) {
            // Only the Austrian row of the partner file has the sector B, so one hit shows that
            // the CR LF version was read like the LF one.
            EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM HspPLZ WHERE ZonenSektor = :Z", {{"Z", "B"}}), 1);
            Exec("DELETE FROM HspPLZ");
            Zeile("HspPLZ", {{"Land", "X"}, {"PLZVon", "1"}, {"PLZBis", "2"}});
        } else {
            EXPECT_EQ(Meldungen(),
                      QStringList({"Fehler beim Einspielen der Hestrup-PLZ:\nKann die Importdatei nicht korrigieren !"}));
            EXPECT_EQ(Zeilen("SELECT Land FROM HspPLZ"), QStringList({"X"})) << "the old rows stay";
        }
    }
}

TEST_P(KurierImportTest, HestrupStationsReplaceOnlyHestrupsRows)
{
    // Both rows share the table StationExt. The import may delete by KurierId 2 only, so this one
    // goes and the ETL row with KurierId 4 stays.
    Station(2, "999", "Alte Hestrup-Station");
    Station(4, "101", "ETL bleibt");
    Lege("DHList.csv");
    QString Datei;
    ASSERT_TRUE(HestrupStationen(Ordner, true, Datei)) << Meldungen().join("\n").toStdString();
    // The apostrophe in D'Angelo and the comma in "Köln, Süd" must reach the database unchanged,
    // although one is special in SQL and the other in many CSV files.
    EXPECT_EQ(Zeilen("SELECT StatNr, StatKennung, StatName, StatStatLeiter, StatStrasse, StatLand, StatPLZ, StatOrt, "
                     "StatTelefon, StatFax, StatBemerkung, StatNotTelefon1 FROM StationExt WHERE KurierId = 2 "
                     "ORDER BY StatNr"),
              QStringList({"007|HSP|Hestrup Köln, Süd|D'Angelo, Hans|Weg 1|D|50667|Köln|0221 1|0221 2|eMail: "
                           "koeln@hestrup.de|0171 1",
                           "HB1|HSP|Hestrup Bremen||Am Deich 4|D|28195|Bremen|0421 1|||"}))
        << "station 7 as 007, its second line skipped; quotes and umlauts as typed";
    EXPECT_EQ(Zeilen("SELECT KurierId, StatNr, StatName FROM StationExt WHERE KurierId <> 2"),
              QStringList({"4|101|ETL bleibt"}));
}

TEST_P(KurierImportTest, EtlRoutingTakesActiveLinesWithTheirNumbersAndTimes)
{
    const QString Pfad = Lege("Routing.ETL");
    QString Datei;
    ASSERT_TRUE(EtlRouting(Ordner, true, Datei)) << Meldungen().join("\n").toStdString();
    // The apostrophe of O'Hare arrives as a blank, as EtlFelder does it. Zeilen prints
    // floating-point columns through QString::number, so 1.5 reads the same on either database.
    EXPECT_EQ(Zeilen("SELECT Routing, Land, PLZVon, PLZBis, Preis, BisKg, ProKg, PreisKg, LiefZeitBis1, LiefPreis1, "
                     "LiefZeitBis2, LiefPreis2, Wochenende FROM EtlPLZ ORDER BY PLZVon"),
              QStringList({"O Hare Airport Cargo|NL|1000|1099|0|0|0|0|" + Heute2000("00:00") + "|0|" + Heute2000("00:00") + "|0|0",
                           "HH1|D|20095|20999|1.5|10|0.25|0|" + Heute2000("10:00") + "|5|" + Heute2000("12:00") + "|3|0",
                           "Köln|D|50667|50999|3.75|20|0.3|2|" + Heute2000("08:00") + "|6|" + Heute2000("17:00") + "|0|1"}))
        << "\"on\" and an empty flag are not inserted";
    // ETL and ILO routes have a table each, and an ETL import must not touch the other one.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM IloPLZ"), 0);
    EXPECT_FALSE(QFile::exists(Pfad));
}

TEST_P(KurierImportTest, AFileFailingAtItsLastLineLeavesTheRowsAndTheFile)
{
    Zeile("EtlPLZ", {{"Routing", "ALT"}, {"Land", "D"}, {"PLZVon", "1"}, {"PLZBis", "2"}});
    // Each line has 14 fields. The first 13 follow the column order of the query in the routing
    // test above, so "25:99" is the ninth, LiefZeitBis1, and "zwei" the thirteenth, Wochenende.
    // The ON at the end is needed, since a line that is not active would not be inserted. The
    // empty LiefZeitBis2 raises no message.
    struct Fall {
        const char *Name;
        const char *Zeile;
        const char *Meldung;
    } Faelle[] = {
        {"a time that is none", "XYZ;DE;1;2;1;1;1;1;25:99;1;;1;1;ON", "Zeile 7\n\"25:99\" im Feld LiefZeitBis1 ist keine Uhrzeit."},
        {"a number that is none", "XYZ;DE;1;2;1;1;1;1;10:00;1;;1;zwei;ON", "Zeile 7\n\"zwei\" im Feld Wochenende ist keine Zahl."},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        DialogSeam::ClearShown();
        // Lege removes the earlier copy and takes a fresh one, so the bad line of the first case
        // is gone before the second is appended. It also makes the copy writable, which the append
        // needs.
        const QString Pfad = Lege("Routing.ETL");
        QFile Datei(Pfad);
        ASSERT_TRUE(Datei.open(QIODevice::Append));
        Datei.write(QByteArray(F.Zeile) + "\r\n");
        // Closing writes the buffered line to disk; the import opens the file on its own and would
        // otherwise miss it.
        Datei.close();
        QString Gefunden;
        EXPECT_FALSE(EtlRouting(Ordner, true, Gefunden));
        // The lines before the bad one are valid, so finding ALT alone means that both the
        // deletion of the old rows and the inserts were undone.
        EXPECT_EQ(Zeilen("SELECT Routing FROM EtlPLZ"), QStringList({"ALT"}));
        EXPECT_TRUE(QFile::exists(Pfad)) << "the file stays for the next run";
        EXPECT_EQ(Meldungen(), QStringList({QString("Fehler beim Einspielen der ETL-PLZ:\n") + F.Meldung}));
    }
}

TEST_P(KurierImportTest, EtlAndIloStationsAreReplacedPerCarrier)
{
    // The number 900 is used by two carriers on purpose: replacing the ETL stations must leave the
    // ILO station of the same number.
    Station(4, "900", "ETL alt");
    Station(128, "900", "ILO bleibt");
    Station(8, "051", "NCL bleibt");
    Lege("Partner.TXT");
    QString Datei;
    ASSERT_TRUE(EtlStationen(Ordner, true, Datei)) << Meldungen().join("\n").toStdString();
    EXPECT_EQ(Zeilen("SELECT StatNr, StatKennung, StatName, StatStrasse, StatLand, StatPLZ, StatOrt, StatTelefon, "
                     "StatFax, StatNotTelefon1, ReplId FROM StationExt WHERE KurierId = 4 ORDER BY StatNr"),
              QStringList({"101|101|ETL Hamburg Neu|Kai 3|D|20097|Hamburg|040 3|||0",
                           "102|102|ETL Köln|Domplatz 2|D|50667|Köln|0221 5|||0"}))
        << "a second line of a station replaces the first";
    Lege("ILOPartner.TXT");
    ASSERT_TRUE(IloStationen(Ordner, true, Datei));
    // The second import has now replaced ILO's 900 by 201 and 202, while the NCL row has come
    // through both imports.
    EXPECT_EQ(Zeilen("SELECT KurierId, StatNr, StatName FROM StationExt WHERE KurierId <> 4 ORDER BY KurierId, StatNr"),
              QStringList({"8|051|NCL bleibt", "128|201|Ilonexs Kiel", "128|202|Ilonexs München"}));
}

TEST_P(KurierImportTest, IloRoutingFillsItsOwnTable)
{
    // ILO and ETL routes have the same column names, so this row shows that the ILO import neither
    // clears nor fills the ETL table.
    Zeile("EtlPLZ", {{"Routing", "ETL"}, {"Land", "D"}, {"PLZVon", "1"}, {"PLZBis", "2"}});
    Lege("Routing.ILO", "ILORouting.TXT");
    QString Datei;
    ASSERT_TRUE(IloRouting(Ordner, true, Datei));
    EXPECT_EQ(Zeilen("SELECT Routing, Land, PLZVon, Preis, LiefZeitBis1 FROM IloPLZ ORDER BY PLZVon"),
              QStringList({"ILO-Nord|D|24000|1.25|" + Heute2000("10:30"), "ILO-Süd|D|80000|2|" + Heute2000("11:00")}));
    EXPECT_EQ(Zeilen("SELECT Routing FROM EtlPLZ"), QStringList({"ETL"}));
}

TEST_P(KurierImportTest, ConfirmationsBecomeScansOfTheMatchingOrder)
{
    // Creates an order with only the columns this test depends on. Sub is the SubModId that a
    // newly created scan has to take over.
    auto Auftrag = [&](const QString &Nr, int Kurier, int Sub) {
        Zeile("Vorgang", {{"AuftrNr", Nr}, {"KurierID", Kurier}, {"SubModId", Sub}, {"FaNr", 1}});
    };
    Auftrag("712345678", 4, 3);  // ABC-12345678: any one character, then the number
    Auftrag("187654321", 4, 0);  // XY-87654321 matches two orders: skipped
    Auftrag("287654321", 4, 0);
    Auftrag("912345", 4, 0);     // Q-12_45: the "_" of the number is no wildcard
    Auftrag("755555555", 4, 0);  // its confirmation has no valid date
    Auftrag("0008133334444", 128, 5); // ILO: the station's four digits, anything, the number
    // Parcel 1 already has a scan of this order and kind, with Status7 still 0. The import has to
    // update this row instead of adding a second one.
    Zeile("ScanDat", {{"ScanDatId", 40}, {"AuftrNr", "712345678"}, {"ScanArtNr", 7}, {"Paket_Nr", 1},
                      {"EName", "alt"}, {"Status7", 0}});
    // The ILO order number begins with the own station in four digits, so station 8 is needed to
    // match 0008133334444. TearDown puts the former station back.
    EigeneStatNr = 8;
    Lege("ETLScan7.TXT");
    QString Datei;
    ASSERT_TRUE(EtlScan7(Ordner, true, Datei)) << Meldungen().join("\n").toStdString();
    // The updated row keeps its ScanDatId 40 and its empty SubModId, while EName and Status7
    // change. The new row gets the next id, 41, and SubModId 3 from the order. The query has no
    // filter, so it also proves that the ambiguous, wildcard and undated confirmations left no
    // scan.
    EXPECT_EQ(Zeilen("SELECT ScanDatId, AuftrNr, ScanArtNr, Paket_Nr, Paket_ZustandNr, ScanDatumZeit, ScanDatum, "
                     "EName, Status, Status7, SubModId FROM ScanDat ORDER BY Paket_Nr"),
              QStringList({"40|712345678|7|1|1|2025-03-05 14:35|2025-03-05 14:35|Zugestellt via ETL Müller|0|1|",
                           "41|712345678|7|2|1|2025-03-05 14:35|2025-03-05 14:35|Zugestellt via ETL Müller|0|1|3"}))
        << "parcel 1 updated, parcel 2 created with the order's SubModId";
    // An undated confirmation is only counted and reported once at the end. It does not make the
    // import fail, and the file is still removed.
    EXPECT_EQ(Meldungen(), QStringList({"1 Empfangsbestätigung(en) ohne gültiges Datum wurden übergangen."}));
    EXPECT_FALSE(QFile::exists(Ordner + "ETLScan7.TXT"));

    Lege("ILOScan7.TXT");
    ASSERT_TRUE(IloScan7(Ordner, true, Datei));
    EXPECT_EQ(Zeilen("SELECT AuftrNr, EName, SubModId FROM ScanDat WHERE AuftrNr = :Nr", {{"Nr", "0008133334444"}}),
              QStringList({"0008133334444|Zugestellt(Schmidt)|5"})) << "ILO: the text, then the trimmed name";
}

// Googletest instantiates a suite for the whole program, so this one line also runs the
// KurierImportTest cases of the KEP and the NCL, trans-o-flex and DeKu tests. A second
// instantiation there would run them twice or clash.
INSTANTIATE_DB_TEST_SUITE(KurierImportTest);
