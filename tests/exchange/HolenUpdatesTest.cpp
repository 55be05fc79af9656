// Fetching update packages, routings and price infos from the hub stand-in,
// on SQLite and MariaDB: which files are wanted, what table Updates records,
// and that a failed download is neither recorded nor deleted.

#include "ServerFixtures.h"
#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/hub/uDatentransfer.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class HolenUpdatesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Updates", "Scripte"}))
            Exec(S);
        Hub = std::make_unique<THubStandIn>(Root.path(), "stat0123", "kennwort", "0123");
        ASSERT_TRUE(Hub->Laeuft()) << Hub->Fehler().toStdString();
        // Has to run before Host is filled below, because HubOrdner becomes part of the base
        // address. The tests place their files under transfer.echt to match.
        SetHubOrdnerEcht();
        HubHost = Hub->Host();
        AbholHost = Hub->Host();
        FromServerDir = Ein.path() + "/";
        EigeneStatNr = 123;
        EigenerDepotStatus = 0;
        // The threshold for scripts: number 105 is above it and wanted, number 100 is below it and
        // left out.
        AktScriptNr = 104;
        IdListe.clear();
        Fenster = std::make_unique<TFDatentransfer>();
        Fenster->Host = {HubHost + "/" + HubOrdner, "stat0123", "kennwort", "0123"};
    }
    void TearDown() override
    {
        // The window goes while the database still stands. IdListe is global and is emptied so
        // that no script number reaches the next test.
        Fenster.reset();
        IdListe.clear();
        DbTest::TearDown();
    }
    void Datei(const QString &Rel, const QByteArray &Inhalt = "inhalt")
    {
        // The target folders may not exist yet, and opening a file for writing does not create
        // them.
        QDir().mkpath(QFileInfo(Root.filePath(Rel)).absolutePath());
        QFile F(Root.filePath(Rel));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Inhalt);
    }
    bool Geladen(const QString &Name) const { return QFile::exists(Ein.filePath(Name)); }
    void Leere() const
    {
        // Removes the local copies only and leaves table Updates alone, so a file that is not
        // loaded afterwards was held back by its record.
        for (const QString &N : QDir(Ein.path()).entryList(QDir::Files))
            QFile::remove(Ein.filePath(N));
    }
    int Eintraege(const QString &Name) { return Scalar("SELECT COUNT(*) FROM Updates WHERE Dateiname = :N", {{"N", Name}}).toInt(); }
    QTemporaryDir Root, Ein;
    std::unique_ptr<THubStandIn> Hub;
    std::unique_ptr<TFDatentransfer> Fenster;
};

TEST_P(HolenUpdatesTest, GewuenschteUpdatesWerdenGeladenUndVermerkt)
{
    Datei("transfer.echt/updates/Stationen.txt");
    Datei("transfer.echt/updates/kmvs_0123.txt");
    Datei("transfer.echt/updates/105 #neu.sql");
    Datei("transfer.echt/updates/100 #alt.sql");
    Datei("transfer.echt/updates/106 #MYSQL_neu.sql");
    Datei("transfer.echt/updates/routings/route.csv");
    Datei("transfer.echt/updates/preise/PreisInfo      2026.txt");
    Datei("transfer.echt/updates/preise/Zonen.txt");
    // Of the five files directly in updates only Stationen.txt and script 105 count. Script 106 is
    // also above 104, but its MYSQL_ name keeps it out on both databases, and kmvs_0123.txt is
    // left out although it carries the station's own number.
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates", haUpdates), 2);
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates/routings", haRoutings), 1);
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates/preise", haPreise), 1);
    EXPECT_TRUE(Geladen("Stationen.txt"));
    EXPECT_TRUE(Geladen("105 #neu.sql"));
    EXPECT_TRUE(Geladen("route.csv"));
    EXPECT_TRUE(Geladen("PreisInfo      2026.txt"));
    EXPECT_FALSE(Geladen("kmvs_0123.txt"));
    EXPECT_FALSE(Geladen("100 #alt.sql"));
    EXPECT_FALSE(Geladen("106 #MYSQL_neu.sql"));
    EXPECT_FALSE(Geladen("Zonen.txt"));
    EXPECT_EQ(Eintraege("Stationen.txt"), 1);
    EXPECT_EQ(Eintraege("route.csv"), 1);
    EXPECT_TRUE(QFile::exists(Root.filePath("transfer.echt/updates/Stationen.txt"))); // updates stay on the hub
    // Prices are listed by a script of their own, preise.php, rather than by listdir.php.
    EXPECT_EQ(Hub->Anfragen("/transfer.echt/preise.php").first()["query"].toObject()["isco"].toString(), "0");

    // recorded: not loaded again, unless its box is ticked
    Leere();
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates", haUpdates), 0); // the script counts as applied now
    EXPECT_FALSE(Geladen("Stationen.txt"));
    // A ticked box overrides the record in Updates, here for Stationen.txt and further down for
    // the routings.
    Fenster->cbPartner->setChecked(true);
    Fenster->HoleDateien(Fenster->Host, "updates", haUpdates);
    EXPECT_TRUE(Geladen("Stationen.txt"));
    Leere();
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates/routings", haRoutings), 0);
    EXPECT_TRUE(Fenster->meStatus->toPlainText().contains("Keine Dateien für Sie vorhanden."));
    Fenster->cbRoutings->setChecked(true);
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates/routings", haRoutings), 1);
}

TEST_P(HolenUpdatesTest, AlteScripteNurUeberDieIdListe)
{
    Datei("transfer.echt/updates/100 #alt.sql");
    // Script 100 is below 104 and needs two things: its number in IdListe and the ticked box. The
    // three calls add one condition at a time and give 0, 0 and 1.
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates", haUpdates), 0);
    AddToIdListe(100);
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates", haUpdates), 0); // the box is not ticked
    Fenster->cbDatenbankUpdates->setChecked(true);
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates", haUpdates), 1);
    EXPECT_TRUE(Geladen("100 #alt.sql"));
}

TEST_P(HolenUpdatesTest, FehlgeschlagenerDownloadWirdNichtVermerkt)
{
    Datei("transfer.echt/updates/Depots.xml", QByteArray(4000, 'd'));
    Datei("transfer.echt/updates/PLZStat.txt", QByteArray(4000, 'p'));
    // One download breaks off early and the other is answered with a redirect status, so both
    // kinds of failure meet in a single run.
    Hub->SetzeKonfiguration({{"abbrechen", QJsonObject{{"Depots.xml", 100}}}, {"status", QJsonObject{{"PLZStat.txt", 302}}}});
    // The result counts the files that were wanted, not those that arrived: it is 2 although
    // neither download succeeds.
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates", haUpdates), 2);
    EXPECT_FALSE(Geladen("Depots.xml"));
    EXPECT_FALSE(Geladen("PLZStat.txt"));
    // A row here would make the next run skip a file that never arrived.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Updates").toInt(), 0);
    // the next run lists and loads them again
    Hub->SetzeKonfiguration({});
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "updates", haUpdates), 2);
    EXPECT_TRUE(Geladen("Depots.xml"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Updates").toInt(), 2);
}

// The TEST_P bodies above run only because they are instantiated here with the databases.
INSTANTIATE_DB_TEST_SUITE(HolenUpdatesTest);
