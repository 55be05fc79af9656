// The daily export window's dispatcher offscreen with the partner
// categories: a checked UPS category exports through its routine and shows
// its counts, a carrier without routine (EL) says so, and with "/NCL" every
// Export button writes the NCL tables of its category.

#include "PartnerFixture.h"

#include "data/TDM.h"
#include "platform/dbf/Dbf.h"
#include "shipping/UMelden.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Runs the whole path from check to export for partner couriers, using orders whose parcels all
// have both scans, so that the check is lime and the dispatcher goes on. SetUp adds a courier
// without an export routine and the folder settings that the exports write to. Dm->NCLAktiv is the
// switch that sends the same button to the NCL tables instead; it has to be set before the
// dispatcher runs and outlives the window.
class MeldungPartnerTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        KurierListe.append(KurierRec{64, "EL", "EL", 0, 0, false});
        KurierAnzahl = KurierListe.size();
        KurierMaske |= 64;
        // The fourth value is the output folder, which Dateien("UPS") reads in the tests.
        Einstellungen(KurierUPS, {"A12B34", "", "", Ordner + "UPS"});
        Einstellungen(KurierNCL, {"3101", "4711"});
    }
    void TearDown() override
    {
        // Dm is shared by the tests, so a mode left on would redirect the exports of the next one.
        Dm->NCLAktiv = false;
        PartnerTest::TearDown();
    }
    // The evening's orders for the carrier, every parcel with both scans.
    void Gescannt(int Kurier)
    {
        Auftraege(Kurier);
        // Raised before each use: the four parcels with two scans each take the ids 101 to 108.
        int Id = 100;
        for (const auto &[Nr, n] : {std::pair{Eigen, 3}, std::pair{Fremd, 1}})
            for (int p = 1; p <= n; ++p) {
                Scan(++Id, Nr, 1, p, Tag(5, 9));
                Scan(++Id, Nr, 2, p, Tag(5, 17));
            }
    }
};

TEST_P(MeldungPartnerTest, TheUpsButtonRunsTheUpsExport)
{
    Gescannt(KurierUPS);
    TFMeldung M;
    auto &B = M.Bereich(KurierUPS);
    M.show();
    QTest::mouseClick(M.BtnPruefen, Qt::LeftButton);
    ASSERT_EQ(B.ShapePruef->Farbe(), Lampe::Lime) << Meldungen().join(" | ").toStdString();
    ASSERT_TRUE(B.BtnExport->isEnabled());
    QTest::mouseClick(B.BtnExport, Qt::LeftButton);
    EXPECT_EQ(B.ShapeExport->Farbe(), Lampe::Lime);
    // Two orders with 3 + 1 parcels.
    EXPECT_EQ(M.laStatus->text(), "Exportiert nach UPS: 2 / 4");
    Foto(&M, "TFMeldung_UPS");
    EXPECT_EQ(Dateien("UPS"), (QStringList{"Export_000700000021.xml", "Export_001200000022.xml"}));
    // Unlike the hub export, this one asks no transfer question and ends silently.
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
    EXPECT_FALSE(M.Laeuft);
}

TEST_P(MeldungPartnerTest, ACarrierWithoutRoutineSaysSo)
{
    Gescannt(64);
    TFMeldung M;
    M.BtnPruefenClick();
    auto &B = M.Bereich(64);
    ASSERT_EQ(B.ShapePruef->Farbe(), Lampe::Lime);
    // The export button's number: courier id plus 100.
    M.ExportDispatcher(64 + 100);
    EXPECT_EQ(Meldungen(), QStringList{"Sorry, aber hier fehlt noch die ExportRoutine für:\nKurier: EL"});
    EXPECT_EQ(B.ShapeExport->Farbe(), Lampe::Rot);
}

TEST_P(MeldungPartnerTest, WithNclModeEveryButtonWritesTheNclTables)
{
    Gescannt(KurierUPS);
    Exec("UPDATE Vorgang SET CLZeit = :Z", {{"Z", "555"}});
    Dm->NCLAktiv = true;
    TFMeldung M;
    M.BtnPruefenClick();
    M.ExportDispatcher(KurierUPS + 100);
    EXPECT_EQ(M.Bereich(KurierUPS).ShapeExport->Farbe(), Lampe::Lime) << Meldungen().join(" | ").toStdString();
    // The NCL mode replaces the courier's own export; it does not run in addition to it.
    EXPECT_TRUE(Dateien("UPS").isEmpty());
    TDbfTabelle T;
    ASSERT_TRUE(T.Oeffne(TDbfTabelle::DateiIn(Ordner + "NCL", "Sendung"), false));
    // One record for each of the two orders, not one for each of the four parcels.
    EXPECT_EQ(T.Anzahl(), 2);
    EXPECT_EQ(M.laStatus->text(), "Exportiert nach UPS: 2 / 4");
}

INSTANTIATE_DB_TEST_SUITE(MeldungPartnerTest);
