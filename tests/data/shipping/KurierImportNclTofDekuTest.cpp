// The files of NCL, trans-o-flex and DeKu on SQLite and MariaDB: the rows of
// the hand-written files, their edge cases and DOS umlauts, the auxiliary
// files NCL needs, and failures that leave the carrier's rows as they were.

#include "KurierImportFixture.h"

using namespace KurierImport;

TEST(KurierImportFelder, NclZoneLetters)
{
    // Only A and H have zones of their own here; the other letters, a letter with a digit and the
    // empty text all give 2.
    const std::pair<const char *, int> Faelle[] = {{"A", 1}, {"B", 2}, {"C1", 2}, {"E", 2}, {"H", 3}, {"X", 2}, {"", 2}};
    for (const auto &[Text, Zone] : Faelle)
        EXPECT_EQ(NclZonenNummer(Text), Zone) << Text;
}

TEST_P(KurierImportTest, NclRoutingCoversTheRangesFromLineToLine)
{
    // The NV of the names is the prefix the fixture puts into SettingExt. The copies are in lower
    // case, so the auxiliary files must be found ignoring case too.
    for (const char *Name : {"NVstplz.DAT", "NVzuste.DAT", "NVgebie.DAT"})
        Lege(Name, QString(Name).toLower());
    Zeile("NCLPLZ", {{"Land", "D"}, {"PLZVon", "9"}, {"PLZBis", "9"}, {"Routing", 9}});
    QString Datei;
    ASSERT_TRUE(NclRouting(Ordner, true, Datei)) << Meldungen().join("\n").toStdString();
    // A line gives only the upper end of its range; the lower end is the previous line's value,
    // and a blank for the first. So 01067 with route 1 gives " " to 01067, and the next line gives
    // 01067 to 01099. Austria and Switzerland get a single range from 0 to zzzzzzz with zone 0.
    // Zone is the NclZonenNummer of NCLZone: X and C1 give 2, H gives 3.
    EXPECT_EQ(Zeilen("SELECT Land, PLZVon, PLZBis, Routing, Zone, NCLZone FROM NCLPLZ ORDER BY Land, PLZBis"),
              QStringList({"A|0|zzzzzzz|43|0| ", "CH|0|zzzzzzz|81|0| ", "D| |01067|1|2|X", "D|01067|01099|2|2|C1",
                           "D|01109|01127|3|3|H"}))
        << "route 000 adds nothing but is the next lower bound; Polen's route is no number";
    EXPECT_FALSE(QFile::exists(Ordner + "nvstplz.dat"));
    EXPECT_TRUE(QFile::exists(Ordner + "nvzuste.dat")) << "the auxiliary files stay";
}

TEST_P(KurierImportTest, ALaterNclLineReplacesAnEqualRange)
{
    Lege("NVzuste.DAT");
    Lege("NVgebie.DAT");
    // Traced line by line: " " to 01067 gets route 1, 01067 to 01099 route 2, and 01099 to 01067
    // route 3. The fourth line meets the second range again and sets route 4, the fifth sets the
    // third range to 5, and the 000 of the last removes 01067 to 01099. A range whose upper end is
    // below its lower end is kept as it comes.
    SchreibeTestDatei(Ordner + "NVstplz.DAT", "D  01067001\r\nD  01099002\r\nD  01067003\r\nD  01099004\r\n"
                                             "D  01067005\r\nD  01099000\r\n");
    QString Datei;
    ASSERT_TRUE(NclRouting(Ordner, true, Datei)) << Meldungen().join("\n").toStdString();
    EXPECT_EQ(Zeilen("SELECT PLZVon, PLZBis, Routing FROM NCLPLZ WHERE Land = 'D' ORDER BY PLZVon, PLZBis"),
              QStringList({" |01067|1", "01099|01067|5"}))
        << "each range once with its last route; a last route 000 deletes it";
}

TEST_P(KurierImportTest, NclImportsNeedTheirAuxiliaryFiles)
{
    Zeile("NCLPLZ", {{"Land", "D"}, {"PLZVon", "9"}, {"PLZBis", "9"}, {"Routing", 9}});
    Lege("NVstplz.DAT");
    Lege("NVzuste.DAT");
    QString Datei;
    // The check for the auxiliary files comes before anything is deleted, so a missing one costs
    // neither the old rows nor the main file.
    EXPECT_FALSE(NclRouting(Ordner, true, Datei));
    EXPECT_EQ(Meldungen(), QStringList({"Für die Routing-Daten von NCL benötigen wir auch die Datei 'NVgebie.DAT' !"}));
    EXPECT_TRUE(QFile::exists(Ordner + "NVstplz.DAT"));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM NCLPLZ"), 1) << "nothing deleted";

    DialogSeam::ClearShown();
    // The station import needs NVzuste.DAT, because the station codes come from there.
    QFile::remove(Ordner + "NVzuste.DAT");
    Lege("NVdepot.DAT");
    EXPECT_FALSE(NclStationen(Ordner, true, Datei));
    EXPECT_EQ(Meldungen(), QStringList({"Für die Stations-Daten von NCL benötigen wir auch die Datei 'NVzuste.DAT' !"}));

    DialogSeam::ClearShown();
    Exec("UPDATE SettingExt SET FeldWert03 = :P WHERE KurierID = 8", {{"P", "../"}});
    // The file really exists one folder up, so the empty result below comes from the prefix being
    // refused and not from a missing file. To the caller it looks like no file at all: true and an
    // empty Datei.
    Lege("NVdepot.DAT", "../depot.DAT");
    EXPECT_TRUE(NclStationen(Ordner, true, Datei));
    EXPECT_TRUE(Datei.isEmpty()) << "a prefix that names another folder finds nothing";
}

TEST_P(KurierImportTest, NclStationsWithTheirCodesFromTheDeliveryAreas)
{
    Station(8, "999", "NCL alt");
    Station(16, "K01", "KEP bleibt");
    Lege("NVdepot.DAT");
    Lege("NVzuste.DAT");
    QString Datei;
    ASSERT_TRUE(NclStationen(Ordner, true, Datei)) << Meldungen().join("\n").toStdString();
    // StatNr comes from the depot file and StatKennung from NVzuste.DAT, joined by station: 051
    // has the code 510 and 052 the code XYZ.
    EXPECT_EQ(Zeilen("SELECT StatNr, StatKennung, StatName, StatStatLeiter, StatStrasse, StatLand, StatPLZ, StatOrt, "
                     "StatTelefon, StatFax, StatNotTelefon1, StatNotTelefon2 FROM StationExt WHERE KurierId = 8 "
                     "ORDER BY StatNr"),
              QStringList({"051|510|NCL Köln Süd|Jürgen Weiß|Hohe Straße 5|D|50667|Köln|0221 11|0221 12|0171 1|0171 2",
                           "052|XYZ|NCL Bonn|Ärger Ömer|Markt 1|D|53111|Bonn|0228 1|||"}))
        << "053 has no code (0), 054 is not active";
    EXPECT_EQ(Zeilen("SELECT StatNr, StatName FROM StationExt WHERE KurierId = 16"), QStringList({"K01|KEP bleibt"}));
    EXPECT_FALSE(QFile::exists(Ordner + "NVdepot.DAT"));
}

TEST_P(KurierImportTest, ADuplicateStationAtTheLastLineLeavesTheOldRows)
{
    Station(8, "999", "NCL alt");
    const QString Pfad = Lege("NVdepot.DAT");
    Lege("NVzuste.DAT");
    QByteArray Inhalt = LiesTestDatei(Pfad);
    const QByteArray Erste = Inhalt.left(Inhalt.indexOf("\r\n") + 2);
    SchreibeTestDatei(Pfad, Inhalt + Erste);
    QString Datei;
    // A repeated NCL station fails the whole import, whereas in the ETL file the later line
    // replaces the earlier one.
    EXPECT_FALSE(NclStationen(Ordner, true, Datei));
    EXPECT_EQ(Zeilen("SELECT StatNr, StatName FROM StationExt WHERE KurierId = 8"), QStringList({"999|NCL alt"}));
    EXPECT_TRUE(QFile::exists(Pfad));
    ASSERT_EQ(Meldungen().size(), 1);
    // Only the start is compared, as the database's own error text may follow the line number and
    // the line.
    EXPECT_TRUE(Meldungen().first().startsWith("Fehler beim Einspielen der NCL-Stationen:\nZeile 5: DEP0001051"))
        << Meldungen().first().toStdString();
}

TEST_P(KurierImportTest, TransOFlexRoutingKeepsEachGermanStationOnce)
{
    Station(32, "99", "TOF alt");
    Station(256, "007", "DeKu bleibt");
    Zeile("TransPLZ", {{"Land", "X"}, {"PLZVon", "1"}, {"PLZBis", "2"}});
    Lege("TOF.LE", "tof.le");
    QString Datei;
    ASSERT_TRUE(TofRouting(Ordner, true, Datei)) << Meldungen().join("\n").toStdString();
    // StatID numbers the routings in the order they first appear: both ranges of routing 12 share
    // 1, the Austrian 77 gets 2 and 34 gets 3.
    EXPECT_EQ(Zeilen("SELECT Land, PLZVon, PLZBis, Routing, LandNr, StatID FROM TransPLZ ORDER BY PLZVon"),
              QStringList({"D|010000|019999|12|49|1", "D|020000|029999|12|49|1", "A|100000|199999|77|43|2",
                           "D|500000|509999|34|49|3"}));
    // The same file also fills StationExt. Routing 12 covers two ranges but gives one station, and
    // the Austrian 77 gives none. The old station 99 is gone.
    EXPECT_EQ(Zeilen("SELECT KurierId, StatNr, StatName, StatKennung FROM StationExt ORDER BY KurierId, StatNr"),
              QStringList({"32|12|Dresden Süd|12", "32|34|Köln Mülheim|34", "256|007|DeKu bleibt|"}));
}

TEST_P(KurierImportTest, TransOFlexStationsHaveNoFormat)
{
    SchreibeTestDatei(Ordner + "gibbnochnich", "irgendwas\r\n");
    QString Datei;
    // The file is found and reported as a success, but nothing is read from it.
    EXPECT_TRUE(TofStationen(Ordner, true, Datei));
    EXPECT_EQ(Datei, Ordner + "gibbnochnich");
    EXPECT_TRUE(QFile::exists(Datei)) << "the file stays";
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM StationExt"), 0);
}

TEST_P(KurierImportTest, DekuDepotsWithTheirChecks)
{
    Station(256, "300", "DeKu alt");
    // Hestrup has a station 007 as well; the number need only be unique within a carrier, so
    // DeKu's depot 7 can go in beside it.
    Station(2, "007", "Hestrup bleibt");
    Lege("Depots.xml");
    QString Datei;
    ASSERT_TRUE(DekuStationen(Ordner, true, Datei));
    // Depot numbers are filled up to three digits, so 7 is stored as 007.
    EXPECT_EQ(Zeilen("SELECT StatNr, StatKennung, StatName, StatStrasse, StatLand, StatPLZ, StatOrt, StatStatLeiter, "
                     "StatTelefon, StatFax, StatNotTelefon1, EMail, ReplId FROM StationExt WHERE KurierId = 256 "
                     "ORDER BY StatNr"),
              QStringList({"007|007|DerKurier Köln|Hansaring 12|D|50670|Köln|Frau Weiß|0221 7|0221 8|0171 7|"
                           "koeln@derkurier.de|0",
                           "012|012|Depot Nord|Am Hafen 3a|D|20095|Hamburg||||||0"}))
        << "depot 0 and abc are skipped, the quotes of a value removed";
    // A depot that fails is reported and left out, while the import still returns true and removes
    // the file. This differs from the NCL stations, where one duplicate undoes everything.
    ASSERT_EQ(Meldungen().size(), 1) << "the second depot 7 cannot go in; the others stand";
    EXPECT_TRUE(Meldungen().first().startsWith("Aktualisiere DeKu-Depot\n"));
    EXPECT_EQ(Zeilen("SELECT StatName FROM StationExt WHERE KurierId = 2"), QStringList({"Hestrup bleibt"}));
    EXPECT_FALSE(QFile::exists(Ordner + "Depots.xml"));
}

TEST_P(KurierImportTest, ABrokenDepotFileChangesNothing)
{
    Station(256, "300", "DeKu alt");
    // The first depot number is complete, but Depots and DepotListe are never closed. The part
    // that could be read must not be stored either.
    SchreibeTestDatei(Ordner + "Depots.xml", "<?xml version=\"1.0\"?>\n<DepotListe><Depots><depotnr>7</depotnr>\n");
    QString Datei;
    EXPECT_FALSE(DekuStationen(Ordner, true, Datei));
    ASSERT_EQ(Meldungen().size(), 1);
    // The line number and the parser's own words follow, so the comparison ends before them.
    EXPECT_TRUE(Meldungen().first().startsWith("Fehler beim Einspielen der DeKu-Stationen:\nZeile "))
        << Meldungen().first().toStdString();
    EXPECT_EQ(Zeilen("SELECT StatNr FROM StationExt"), QStringList({"300"}));
    EXPECT_TRUE(QFile::exists(Ordner + "Depots.xml"));
}
