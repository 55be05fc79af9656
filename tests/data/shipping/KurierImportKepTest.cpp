// The KEP partner's dBase tables on SQLite and MariaDB: the rows of the
// hand-written route.dbf and station.dbf, a failing record skipped with
// "Ignorieren" or the old rows kept with "Abbrechen", and a table whose
// header the importer cannot read, which it leaves as it was.

#include "KurierImportFixture.h"

#include "base/Msgdlg.h"

using namespace KurierImport;

TEST_P(KurierImportTest, KepRoutingReplacesAllRoutes)
{
    Zeile("KepPLZ", {{"Land", "X"}, {"PLZVon", "1"}, {"PLZBis", "2"}});
    // Stored in capitals to show that the name is found whatever its case; Datei must then give
    // the name as it is on disk.
    const QString Pfad = Lege("route.dbf", "ROUTE.DBF");
    // Read before the import, because a successful run deletes the table.
    const QByteArray Vorher = LiesTestDatei(Pfad);
    QString Datei;
    ASSERT_TRUE(KepRouting(Ordner, true, Datei)) << Meldungen().join("\n").toStdString();
    EXPECT_EQ(Datei, Pfad);
    // Empty dBase fields come back as empty texts: route K03 has neither HolZeit nor Lieferzeit.
    EXPECT_EQ(Zeilen("SELECT Land, PLZVon, PLZBis, Station, Preis, Linie, HolZeit, Lieferzeit, Normal, ReplId FROM "
                     "KepPLZ ORDER BY Land, PLZVon"),
              QStringList({"A|1010|1999|K03|25.75|3|||J|0", "D|01067|01099|K01|12.5|7|17:00|10:00|J|0",
                           "D|50667|50999|K02|8|12|16:30|12:00|N|0"}));
    EXPECT_FALSE(QFile::exists(Pfad));
    EXPECT_FALSE(Vorher.isEmpty());
}

TEST_P(KurierImportTest, KepStationsAskOnAFailingRecord)
{
    // DateiBleibt stands for failure as a whole: the function returns false and the file is kept.
    // An ignored record still counts as success, though the closing message reports one error.
    struct Fall {
        const char *Name;
        int Antwort;
        QStringList Stationen;
        QStringList Meldungen;
        bool DateiBleibt;
    } Faelle[] = {
        {"Ignorieren skips the record", mrIgnore,
         {"K01|K01|KEP Köln", "K02|K02|KEP Düsseldorf", "K03|K03|KEP Straße"},
         {"Fehler beim Einspielen der KEP-Stationen:\n", "1 beim Import aufgetreten !"}, false},
        {"Abbrechen keeps the old rows", mrCancel, {"K99|K99|KEP alt"},
         {"Fehler beim Einspielen der KEP-Stationen:\n", "Fehler beim Einspielen der KEP-Stationen:\nImport abgebrochen !",
          "1 beim Import aufgetreten !"},
         true},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        // Clears what the previous case left, so that each case starts with K99 as the only KEP
        // station.
        Exec("DELETE FROM StationExt");
        Zeile("StationExt", {{"KurierId", 16}, {"StatNr", "K99"}, {"StatKennung", "K99"}, {"StatName", "KEP alt"}});
        Station(8, "051", "NCL bleibt");
        const QString Pfad = Lege("station.dbf");
        DialogSeam::ClearShown();
        // The first answer is for the question about the failing record, the mrOk for a message
        // after it.
        DialogSeam::AnswerWith({F.Antwort, mrOk});
        QString Datei;
        EXPECT_EQ(KepStationen(Ordner, true, Datei), !F.DateiBleibt);
        EXPECT_EQ(Zeilen("SELECT StatNr, StatKennung, StatName FROM StationExt WHERE KurierId = 16 ORDER BY StatNr"),
                  F.Stationen);
        EXPECT_EQ(Zeilen("SELECT StatName FROM StationExt WHERE KurierId = 8"), QStringList({"NCL bleibt"}));
        QStringList M = Meldungen();
        // Must stop here on a wrong count, since first() needs a list that is not empty.
        ASSERT_EQ(M.size(), F.Meldungen.size()) << M.join("\n|").toStdString();
        // The middle of the question holds the error's own text, so only its start and end are
        // compared. The later messages are fixed and compared in full.
        EXPECT_TRUE(M.first().startsWith(F.Meldungen.first()));
        EXPECT_TRUE(M.first().endsWith("Möchten Sie den Fehler ignorieren und fortfahren oder abbrechen ?"));
        EXPECT_EQ(M.mid(1), F.Meldungen.mid(1));
        EXPECT_EQ(QFile::exists(Pfad), F.DateiBleibt);
    }
}

TEST_P(KurierImportTest, AKepTableWithAnUnknownHeaderIsLeftAsItWas)
{
    Zeile("KepPLZ", {{"Land", "X"}, {"PLZVon", "1"}, {"PLZBis", "2"}});
    const QString Pfad = Lege("route.dbf");
    QByteArray Inhalt = LiesTestDatei(Pfad);
    // One changed header byte is enough for a refusal; the records themselves stay intact.
    Inhalt[28] = 5;
    SchreibeTestDatei(Pfad, Inhalt);
    QString Datei;
    EXPECT_FALSE(KepRouting(Ordner, true, Datei));
    EXPECT_EQ(Meldungen(), QStringList({"Fehler beim Einspielen der KEP-PLZ:\nDie Datei " + Pfad +
                                        " kann nicht gelesen werden."}));
    // Compared with the changed bytes, not with the partner's file, as those are what the importer
    // found.
    EXPECT_EQ(LiesTestDatei(Pfad), Inhalt) << "the table is never written";
    EXPECT_EQ(Zeilen("SELECT Land FROM KepPLZ"), QStringList({"X"}));
}
