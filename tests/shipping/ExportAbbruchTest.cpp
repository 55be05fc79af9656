// The daily close killed (SIGKILL) at the steps of writing the returns file and
// at random moments, while new returns and delivered rows keep arriving and the
// transfer now and then sends the outbound files away: in the end the hub has
// each return and each delivery scan exactly once, and nothing is left behind.

#include "../data/shipping/MeldungFixture.h"

#include "data/TDM.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>

class ExportAbbruchTest : public MeldungTest {
protected:
    void SetUp() override
    {
        MeldungTest::SetUp();
        for (const QString &b : SchemaStatements({"ZustellExport"}))
            Exec(b);
        QDir().mkpath(Gesendet());
        HatTabelleZustellExport = true;
    }
    void TearDown() override
    {
        HatTabelleZustellExport = false;
        MeldungTest::TearDown();
    }
    QString Gesendet() const { return Db->TempPath() + "/gesendet/"; }

    // One run of the helper; killed after Ms milliseconds unless it ended
    // before (Ms < 0: never). True when it ended by itself.
    bool Lauf(const QString &Art, int Ms, const QString &Stelle = QString())
    {
        const TDbConnectParams &P = Db->Params();
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.insert("ABBRUCH_BACKEND", P.Backend == TDbBackend::MariaDB ? "MariaDB" : "SQLite");
        Env.insert("ABBRUCH_DATEI", P.FilePath);
        Env.insert("ABBRUCH_HOST", P.Host);
        Env.insert("ABBRUCH_PORT", QString::number(P.Port));
        Env.insert("ABBRUCH_DATENBANK", P.DatabaseName);
        Env.insert("ABBRUCH_BENUTZER", P.User);
        Env.insert("ABBRUCH_KENNWORT", P.Password);
        Env.insert("ABBRUCH_ORDNER", ToServerDir);
        Env.insert("ABBRUCH_ART", Art);
        if (!Stelle.isEmpty())
            Env.insert("ABBRUCH_STELLE", Stelle);
        QProcess Helfer;
        Helfer.setProcessEnvironment(Env);
        QElapsedTimer Uhr;
        Uhr.start();
        Helfer.start(TRAMBEL_EXPORT_ABBRUCH_HELFER, QStringList{});
        if (!Helfer.waitForStarted(10000))
            return false;
        if (Ms < 0 || !Helfer.waitForFinished(Ms)) {
            if (Ms >= 0)
                Helfer.kill();
            Helfer.waitForFinished(60000);
        }
        const bool Beendet = Helfer.exitStatus() == QProcess::NormalExit;
        if (!Beendet && Ms < 0 && Stelle.isEmpty()) // a whole run that died: say how
            ADD_FAILURE() << "whole run ended by signal, error " << int(Helfer.error()) << ": "
                          << QString::fromUtf8(Helfer.readAllStandardError()).toStdString();
        if (Beendet) {
            Dauer = int(Uhr.elapsed());
            const QString Ausgabe = QString::fromUtf8(Helfer.readAllStandardError()).trimmed();
            EXPECT_EQ(Helfer.exitCode(), 0) << Ausgabe.toStdString();
            EXPECT_TRUE(Ausgabe.isEmpty()) << Ausgabe.toStdString();
        }
        return Beendet;
    }
    // The transfer: now and then every outbound file of the kind goes to the hub.
    void VielleichtSenden(const QString &Endung)
    {
        if (QRandomGenerator::global()->bounded(3) != 0)
            return;
        for (const QString &f : QDir(ToServerDir).entryList({"*" + Endung}, QDir::Files)) {
            // as the transfer does before it sends a scan file
            if (Endung == ".EX3")
                Dm->VermerkeZustellZeilen(ToServerDir + f);
            QFile::rename(ToServerDir + f, Gesendet() + QString::number(++FGesendet) + "_" + f);
        }
    }
    // Every line the hub has and the outbound folder still holds, counted by
    // scan kind, consignment and parcel.
    QHash<QString, int> Zeilen(const QString &Endung) const
    {
        QHash<QString, int> Z;
        for (const QString &Ordner : {Gesendet(), ToServerDir})
            for (const QString &f : QDir(Ordner).entryList({"*" + Endung}, QDir::Files))
                for (const QByteArray &Zeile : Inhalt(Ordner + f).split('\n')) {
                    const QList<QByteArray> F = Zeile.split(';');
                    if (F.size() > 4)
                        ++Z[QString::fromLatin1(F[0] + ";" + F[3] + ";" + F[4])];
                }
        return Z;
    }
    int Dauer = 1000; // of the last run that ended by itself
    int FGesendet = 0;
};

TEST_P(ExportAbbruchTest, KilledAtAnyMomentTheDailyCloseSendsEachReturnOnce)
{
    constexpr int Runden = 9, JeRunde = 40;
    QStringList Retouren;
    const auto NeueRetouren = [&](int Runde) {
        for (int i = 0; i < JeRunde; ++i) {
            const QString R = QString("R0070%1").arg(Runde * 1000 + i, 7, 10, QChar('0'));
            Retoure(R, 1, 1, Tag(5, 10, 0), {{"RefVS", "000700000001"}});
            Retoure(R, 1, 2, Tag(5, 16, 0), {{"RefVS", "000700000001"}, {"EName", "Frau B"}});
            Retouren << R;
        }
    };
    NeueRetouren(0);
    ASSERT_TRUE(Lauf("retouren", -1)); // one whole run first: how long one takes
    const QStringList Stellen{"geschrieben", "gemerkt", "umbenannt"};
    for (int Runde = 1; Runde <= Runden; ++Runde) {
        NeueRetouren(Runde);
        if (Runde <= Stellen.size())
            EXPECT_FALSE(Lauf("retouren", -1, Stellen[Runde - 1])) << "the helper died at " << Runde;
        else
            Lauf("retouren", int(QRandomGenerator::global()->bounded(Dauer + 1)));
        VielleichtSenden(".RET");
    }
    ASSERT_TRUE(Lauf("retouren", -1));

    const QHash<QString, int> Z = Zeilen(".RET");
    for (const QString &R : Retouren)
        for (const char *Art : {"1", "2"})
            EXPECT_EQ(Z.value(QString(Art) + ";" + R + ";1"), 1) << R.toStdString() << " scan " << Art;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Retouren WHERE ScanArtNr = 1 AND ScanReady = 2 AND AuftrNr LIKE :M",
                     {{"M", "R0070%"}})
                  .toInt(),
              Retouren.size());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM RetourenLauf").toInt(), 0);
    for (const QString &f : Ausgang())
        EXPECT_TRUE(f.endsWith(".RET")) << f.toStdString();
}

TEST_P(ExportAbbruchTest, KilledAtAnyMomentBookingLeavesEveryScanInTheScanFileOnce)
{
    constexpr int Runden = 8, JeRunde = 12;
    QStringList Pakete;
    const auto NeueZeilen = [&](int Runde) {
        for (int i = 0; i < JeRunde; ++i) {
            const int Nr = Runde * JeRunde + i + 1;
            const QString A = QString("0012%1").arg(Nr, 8, 10, QChar('0'));
            Zeile("Liefern", {{"Nr", Nr}, {"AuftrNr", A}, {"PaketNr", 1}, {"PaketAnzahl", 1}, {"Erledigt", 1},
                              {"FahrerNr", 5}, {"FahrerReiheNr", i}, {"Flag", 0}, {"EName", "Frau B"},
                              {"EZeit", "14:30"}, {"EDatum", Tag(5)}, {"AuftrStation", 12}, {"FaLand", "D"},
                              {"FaPLZ", "12345"}, {"FaName", "Empf"}, {"AuftrDat", Tag(4)}});
            Pakete << A;
        }
    };
    NeueZeilen(0);
    ASSERT_TRUE(Lauf("zustellung", -1));
    for (int Runde = 1; Runde <= Runden; ++Runde) {
        NeueZeilen(Runde);
        Lauf("zustellung", int(QRandomGenerator::global()->bounded(Dauer + 1)));
        VielleichtSenden(".EX3");
    }
    ASSERT_TRUE(Lauf("zustellung", -1));
    // booking again changes nothing
    ASSERT_TRUE(Lauf("zustellung", -1));

    const QHash<QString, int> Z = Zeilen(".EX3");
    for (const QString &A : Pakete) {
        EXPECT_EQ(Z.value("7;" + A + ";1"), 1) << A.toStdString();
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :A AND ScanArtNr = 7", {{"A", A}}).toInt(), 1)
            << A.toStdString();
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZustellExport WHERE Geschrieben = 1").toInt(), Pakete.size());
}

INSTANTIATE_DB_TEST_SUITE(ExportAbbruchTest);
