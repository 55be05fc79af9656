// The main window's ways into the stations, tours and the routing lookup,
// after a log-on: the station list of the own network, the tours and the logo.

#include "ShellTestSupport.h"
#include "TestDb.h"

#include "platform/sys/Folders.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace ShellTest;

namespace {
class StammEintraege : public DbTest {
protected:
    std::unique_ptr<MainWindowFixture> W;
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Mitarbei", "Station", "Touren"}))
            Exec(S);
        Exec("INSERT INTO Mitarbei (MaNr, MaName, MAAnmeld, MAPasswort, MAStatus) VALUES (1, \"Anna\", \"anna\", "
             "\"geheim\", 3)");
        AltDaten = Folders::DataFolder();
        Folders::SetDataFolder(Db->TempPath() + "/");
        W = std::make_unique<MainWindowFixture>();
        Answers({LogOn("anna", "geheim")});
        W->Main->Anmelden1Click();
        DialogSeam::ClearShown();
    }
    void TearDown() override
    {
        W.reset();
        Folders::SetDataFolder(AltDaten);
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
    QStringList Arten() const
    {
        QStringList A;
        for (const auto &R : DialogSeam::Shown())
            A << R.kind;
        return A;
    }
    QString AltDaten;
};
} // namespace

TEST_P(StammEintraege, TheStationListAndTheToursOpenModally)
{
    Answers({Result(1), Result(1)});
    W->Main->Item("Stationsliste1")->trigger();
    W->Main->Item("Touren1")->trigger();
    EXPECT_EQ(Arten(), (QStringList{"TFStationsliste", "TFTouren"}));
    EXPECT_EQ(DialogSeam::Shown().value(1).caption, "Tourenverwaltung");
}

TEST_P(StammEintraege, TheLogoOpensTheRoutingLookupOnlyWithItsPicture)
{
    Answers({Result(1)});
    QTest::mouseClick(W->Main->ImageLogo, Qt::LeftButton);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    QImage Bild(40, 20, QImage::Format_RGB32);
    Bild.fill(Qt::white);
    ASSERT_TRUE(Bild.save(Db->TempPath() + "/PLZ_West_Hub.jpg"));
    QTest::mouseClick(W->Main->ImageLogo, Qt::LeftButton);
    EXPECT_EQ(Arten(), QStringList{"TFPlzWestHubBild"});
}

INSTANTIATE_DB_TEST_SUITE(StammEintraege);
