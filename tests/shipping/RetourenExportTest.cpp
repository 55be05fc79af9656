// The returns file ".RET": the golden lines, the marks, appending on the same
// day, "Alle", and a failed write that marks nothing.

#include "../data/shipping/MeldungFixture.h"

#include "data/TDM.h"
#include "shipping/MeldungExport.h"

class RetourenExportTest : public MeldungTest {
protected:
    void SetUp() override
    {
        MeldungTest::SetUp();
        Fixture();
        Retouren();
    }
    bool Exportiere(const QDate &Von, bool Alle, TMeldungExport &E)
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Dm->SetzeMeldungRetourenSql(Q, Von, QDate(2015, 3, 5), Alle);
        Q.Open();
        E.BisDatum = QDate(2015, 3, 5);
        return E.ExportRetouren(0, Q);
    }
    bool Exportiere(const QDate &Von = QDate(2015, 3, 4), bool Alle = false)
    {
        TMeldungExport E;
        return Exportiere(Von, Alle, E);
    }
    // The returns whose first scan is marked exported.
    QStringList Markiert()
    {
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add("SELECT AuftrNr FROM Retouren WHERE ScanArtNr = 1 AND ScanReady = 2 ORDER BY AuftrNr");
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << q.Fields(0).AsString();
        return r;
    }
    QString Datei() const { return ToServerDir + "0503150007.RET"; }
    static QByteArray Zeilen(const QByteArray &Text, int Von, int Anzahl)
    {
        QList<QByteArray> z = Text.split('\n');
        QByteArray r;
        for (int i = Von; i < Von + Anzahl; ++i)
            r += z[i] + '\n';
        return r;
    }
};

TEST_P(RetourenExportTest, LinesMatchTheGoldenFileAndTheReturnsAreMarked)
{
    TMeldungExport E;
    ASSERT_TRUE(Exportiere(QDate(2015, 3, 4), false, E));
    EXPECT_EQ(Ausgang(), QStringList{"0503150007.RET"});
    EXPECT_EQ(Inhalt(Datei()), Golden("0503150007.RET"));
    EXPECT_EQ(E.ExportierteSendungen, 2);
    EXPECT_EQ(E.ExportiertePakete, 2);
    // the return without its second scan is neither written nor marked
    EXPECT_EQ(Markiert(), (QStringList{"R00700000011", "R00700000013", "R00700000014"}));
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
}

TEST_P(RetourenExportTest, WithoutNetworkColumnsEachLineHas38Fields)
{
    Dm->NetzSpaltenAktiv = false;
    ASSERT_TRUE(Exportiere());
    EXPECT_EQ(Inhalt(Datei()), Golden("0503150007_47.RET"));
}

TEST_P(RetourenExportTest, SecondExportAppendsOnlyWhatIsNotMarkedAndAlleWritesTheRangeAgain)
{
    ASSERT_TRUE(Exportiere());
    const QByteArray Erste = Golden("0503150007.RET");
    ASSERT_TRUE(Exportiere());
    EXPECT_EQ(Inhalt(Datei()), Erste);

    // its second scan arrived: the waiting return goes out with the next export
    Retoure("R00700000012", 1, 2, Tag(5, 17, 0), {{"RefVS", "000700000001"}});
    ASSERT_TRUE(Exportiere());
    const QByteArray Zweite = Inhalt(Datei());
    ASSERT_TRUE(Zweite.startsWith(Erste));
    const QList<QByteArray> Neu = Zweite.mid(Erste.size()).split('\n');
    ASSERT_EQ(Neu.size(), 3);
    EXPECT_TRUE(Neu[0].startsWith("1;05.03.2015 10:30:00;05.03.2015;R00700000012;1;"));
    EXPECT_TRUE(Neu[1].startsWith("2;05.03.2015 17:00:00;05.03.2015;R00700000012;1;"));

    // "Alle" writes every return of the range again, those exported before too
    ASSERT_TRUE(Exportiere(QDate(2015, 3, 5), true));
    const QByteArray Dritte = Inhalt(Datei()).mid(Zweite.size());
    EXPECT_EQ(Dritte, Zeilen(Erste, 0, 2) + Zeilen(Zweite.mid(Erste.size()), 0, 2) + Golden("RetoureAlle.RET"));
}

TEST_P(RetourenExportTest, FailedWriteMarksNothingAndLeavesTheFile)
{
    QFile f(Datei());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("von vorhin\r\n");
    f.close();
    TMeldungExport E;
    E.ZeilenPruefung = [](int Zeile) { return Zeile < 3; };
    EXPECT_FALSE(Exportiere(QDate(2015, 3, 4), false, E));
    EXPECT_EQ(Inhalt(Datei()), "von vorhin\r\n");
    EXPECT_EQ(Ausgang(), QStringList{"0503150007.RET"});
    EXPECT_EQ(Markiert(), QStringList{"R00700000014"});
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen().first(), "Fehler beim Schreiben in die Exportdatei !\nFehlercode: 101\n"
                                   "Dateiname: 0503150007.RET\nVerzeichnis: " + ToServerDir);

    // a folder that is not there: nothing written, nothing marked
    ToServerDir = Db->TempPath() + "/fehlt/";
    DialogSeam::ClearShown();
    EXPECT_FALSE(Exportiere());
    EXPECT_EQ(Markiert(), QStringList{"R00700000014"});
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen().first().startsWith("Fehler beim Erstellen der Exportdatei !"));
}

// A mark that fails writes nothing: the returns go out once, with the next run.
TEST_P(RetourenExportTest, FailedMarkLeavesEveryReturnOfTheRunForTheNextOne)
{
    // the mark of the second return fails: the first one is not marked either
    TQuery q;
    q.SetDatabaseName(Dm->DatabaseTWName);
    q.SQL().Add(Backend() == TDbBackend::SQLite
                    ? "CREATE TRIGGER Gesperrt BEFORE UPDATE ON Retouren WHEN NEW.AuftrNr = 'R00700000013' "
                      "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                    : "CREATE TRIGGER Gesperrt BEFORE UPDATE ON Retouren FOR EACH ROW IF NEW.AuftrNr = "
                      "'R00700000013' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF");
    q.ExecSQL();
    EXPECT_FALSE(Exportiere());
    EXPECT_TRUE(Ausgang().isEmpty()) << Ausgang().join(", ").toStdString();
    EXPECT_EQ(Markiert(), QStringList{"R00700000014"});
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen().first().startsWith("Problem beim Update der Retouren")) << Meldungen().first().toStdString();

    // the next run writes and marks them
    q.SQL().SetText("DROP TRIGGER Gesperrt");
    q.ExecSQL();
    ASSERT_TRUE(Exportiere());
    EXPECT_EQ(Inhalt(Datei()), Golden("0503150007.RET"));
    EXPECT_EQ(Markiert(), (QStringList{"R00700000011", "R00700000013", "R00700000014"}));
}

// A run cut off at any step of writing, with the file sent to the hub before
// the next run or not: the next run finishes or repeats it so that every
// return reaches the hub exactly once, and nothing of the cut-off run is left.
TEST_P(RetourenExportTest, ARunCutOffAtAnyStepSendsEachReturnOnce)
{
    struct EAbbruch {};
    const QString Gesendet = Db->TempPath() + "/gesendet/";
    QDir().mkpath(Gesendet);
    int Nr = 0;
    for (const char *Stelle : {"geschrieben", "gemerkt", "umbenannt"})
        for (const bool Vorher : {false, true})
            for (const bool Senden : {false, true}) {
                SCOPED_TRACE(std::string(Stelle) + (Vorher ? ", an earlier file" : "") +
                             (Senden ? ", the file sent in between" : ""));
                Exec("UPDATE Retouren SET ScanReady = 1 WHERE AuftrNr <> :R14", {{"R14", "R00700000014"}});
                for (const QString &f : QDir(ToServerDir).entryList(QDir::Files))
                    QFile::remove(ToServerDir + f);
                QByteArray Erwartet;
                if (Vorher) {
                    QFile f(Datei());
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write("von vorhin\r\n");
                    Erwartet = "von vorhin\r\n";
                }
                Erwartet += Golden("0503150007.RET");
                TMeldungExport E;
                E.Stelle = [Stelle](const char *s) {
                    if (QByteArray(s) == Stelle)
                        throw EAbbruch{};
                };
                EXPECT_THROW(Exportiere(QDate(2015, 3, 4), false, E), EAbbruch);
                QByteArray Hub;
                if (Senden && QFile::exists(Datei())) {
                    Hub = Inhalt(Datei());
                    ASSERT_TRUE(QFile::rename(Datei(), Gesendet + QString::number(++Nr) + ".RET"));
                }
                ASSERT_TRUE(Exportiere());
                EXPECT_EQ(Hub + Inhalt(Datei()), Erwartet);
                // the file with what is still to be sent, nothing beside it
                EXPECT_EQ(Ausgang(), Hub.size() < Erwartet.size() ? QStringList{"0503150007.RET"} : QStringList{});
                EXPECT_EQ(Markiert(), (QStringList{"R00700000011", "R00700000013", "R00700000014"}));
                EXPECT_EQ(Scalar("SELECT COUNT(*) FROM RetourenLauf").toInt(), 0);
                EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
            }

    // what an earlier version left, an empty file and its temporary file, goes
    for (const QString &f : QDir(ToServerDir).entryList(QDir::Files))
        QFile::remove(ToServerDir + f);
    for (const char *Name : {"0403150007.RET", "0403150007.RET.Ab12Cd", "0503150007.RET.x7.neu", "0503150007.RET.x7.neu.2"})
        QFile(ToServerDir + Name).open(QIODevice::WriteOnly);
    ASSERT_TRUE(Exportiere());
    EXPECT_EQ(Ausgang(), QStringList{});
}

INSTANTIATE_DB_TEST_SUITE(RetourenExportTest);
