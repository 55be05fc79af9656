// The UPS export against golden files written by hand from the document's
// element list: an own order to Austria (EU, parcel weights from the parcel
// rows or the even share, measures declared and measured) and another
// station's order to Switzerland (ShipFrom, no EU, 0.4 kg without Weight,
// cash on delivery); a second export replaces the file; settings missing.

#include "PartnerFixture.h"

#include "data/TDM.h"
#include "shipping/UExport2UPS.h"

class UpsExportTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        Einstellungen(KurierUPS, {"A12B34", "", "", Ordner + "UPS"});
        Auftraege(KurierUPS, "A", "1010", "CH", "8001");
    }
    QByteArray Datei(const QString &AuftrNr) { return Inhalt(Ordner + "UPS/Export_" + AuftrNr + ".xml"); }
};

TEST_P(UpsExportTest, EachOrderGetsItsFile)
{
    TPartnerLauf L = Lauf();
    auto Q = Kategorie(KurierUPS);
    ASSERT_TRUE(ExportUps(L, *Q)) << Meldungen().join(" | ").toStdString();
    EXPECT_EQ(Ausgabe("Export_000700000021.xml", Datei(Eigen)), Golden("Export_000700000021.xml"));
    EXPECT_EQ(Ausgabe("Export_001200000022.xml", Datei(Fremd)), Golden("Export_001200000022.xml"));
    EXPECT_EQ(L.Sendungen, 2);
    EXPECT_EQ(L.Pakete, 4);
    EXPECT_EQ(Schritte, 2);
    // again: the same files, no temporary one left
    ASSERT_TRUE(ExportUps(L, *Kategorie(KurierUPS)));
    EXPECT_EQ(Datei(Eigen), Golden("Export_000700000021.xml"));
    EXPECT_EQ(Dateien("UPS"), (QStringList{"Export_000700000021.xml", "Export_001200000022.xml"}));
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
}

TEST_P(UpsExportTest, OrdersWithTrackingNumbersLeaveTheCategory)
{
    Zeile("PaketUPS", {{"AuftrNr", Fremd}, {"PaketID", 1}, {"UPSTracking", "1Z999"}});
    TPartnerLauf L = Lauf();
    ASSERT_TRUE(ExportUps(L, *Kategorie(KurierUPS)));
    EXPECT_EQ(Dateien("UPS"), QStringList{"Export_000700000021.xml"});
}

TEST_P(UpsExportTest, MissingSettingsExportNothing)
{
    struct {
        const char *Fall;
        QStringList Werte;
        const char *Meldung;
    } Faelle[] = {
        {"no shipper number", {"", "", "", Ordner + "UPS"}, "Kann UPS-Export nicht durchführen:\nKeine gültige UPS-Kennung vorhanden!"},
        {"no folder", {"A12B34"}, "Kann UPS-Export nicht durchführen:\nKonfiguration für UPS ist unvollständig!"},
    };
    for (const auto &F : Faelle) {
        Exec("DELETE FROM SettingExt");
        Einstellungen(KurierUPS, F.Werte);
        DialogSeam::ClearShown();
        TPartnerLauf L = Lauf();
        EXPECT_FALSE(ExportUps(L, *Kategorie(KurierUPS))) << F.Fall;
        EXPECT_EQ(Meldungen(), QStringList{QString::fromUtf8(F.Meldung)}) << F.Fall;
        EXPECT_EQ(L.Sendungen, 0) << F.Fall;
    }
    EXPECT_TRUE(Dateien("UPS").isEmpty());
}

TEST_P(UpsExportTest, TheOrderWindowsExport)
{
    TVorgang V;
    ASSERT_TRUE(Dm->LoadTVorgang(Fremd, V));
    RunUpsExportForOrder(V);
    EXPECT_EQ(Meldungen(), QStringList{"Export nach UPS beendet."});
    EXPECT_EQ(Datei(Fremd), Golden("Export_001200000022.xml"));
}

INSTANTIATE_DB_TEST_SUITE(UpsExportTest);
