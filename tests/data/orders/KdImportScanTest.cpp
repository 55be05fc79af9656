// The scans and labels after a customer-module order has been imported, and
// the second leg of an imported exchange order.

#include "OrdersFixture.h"
#include "base/NV_Datum.h"
#include "data/DMFenster.h"
#include "data/LokaleIni.h"
#include "data/orders/KdImport.h"
#include "data/SqlAdapt.h"
#include "records/Adresse.h"

class KdImportScanTest : public OrdersTest {
protected:
    void TearDown() override
    {
        AutoImportScan1 = AutoImportScan2 = AutoImportLabel = false;
        VorgangLabelsDruck = nullptr;
        SetzeUhr(QDateTime());
        OrdersTest::TearDown();
    }
};

TEST_P(KdImportScanTest, ScansAreMadeOnceAndRefreshedAndLabelsPrinted)
{
    TVorgang V;
    V.AuftrNr = "0007000123";
    V.Anzahl = 2;
    V.LiefLand = "D";
    V.LiefPlz = "50667";
    V.LiefOrt = QString::fromUtf8("Köln");
    V.Gewicht = 3.5;
    int Drucke = 0;
    QString Ort;
    VorgangLabelsDruck = [&](int, const QString &AuftrNr, int, int, const QString &, const QString &, const QString &,
                             const QString &LiefOrt, const QString &, const QString &, bool, const QDateTime &, int,
                             int, int, const QString &, int, int Anzahl, double, int, int, int, const QString &,
                             const QString &, int, int) {
        ++Drucke;
        Ort = LiefOrt + " " + AuftrNr + " " + QString::number(Anzahl);
    };

    // only scans of kind 2, no labels
    AutoImportScan2 = true;
    SetzeUhr(QDateTime(QDate(2024, 3, 4), QTime(8, 0)));
    DM->KdImportScansUndLabel(V);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = '0007000123' AND ScanArtNr = 2").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE ScanArtNr = 1").toInt(), 0);
    EXPECT_EQ(Drucke, 0);

    // again with both kinds and labels: kind 2 refreshed, not doubled
    AutoImportScan1 = AutoImportLabel = true;
    SetzeUhr(QDateTime(QDate(2024, 3, 5), QTime(9, 15)));
    DM->KdImportScansUndLabel(V);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE ScanArtNr = 2").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE ScanArtNr = 1").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE ScanArtNr = 2 AND ScanDatumZeit >= :t",
                     {{"t", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}})
                  .toInt(),
              2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE ScanFiliale = 7 AND Scan_MaNr = 3").toInt(), 4);
    EXPECT_EQ(Drucke, 1);
    EXPECT_EQ(Ort, QString::fromUtf8("Köln 0007000123 2"));
    // each scan as a fresh one of this station: intact, not ready, no status
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE Paket_ZustandNr = 1 AND Scan_BeNr = 3 AND ScanReady = 0"
                     " AND Status7 = 0 AND Status = 0 AND ScanDatum = :d",
                     {{"d", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}}),
              4);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE Paket_Nr IN (1, 2)"), 4);
}

TEST_P(KdImportScanTest, AFailingLookUpWritesNoScan)
{
    TVorgang V;
    V.AuftrNr = "0007000124";
    V.Anzahl = 1;
    AutoImportScan1 = true;
    Exec("DROP TABLE ScanDat");
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({8, 8});
    DM->KdImportScansUndLabel(V);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Suche Scans\n")) << DialogSeam::Shown()[0].text.toStdString();
    DialogSeam::SetScript(nullptr);
}

INSTANTIATE_DB_TEST_SUITE(KdImportScanTest);

TEST_P(KdImportScanTest, SecondLegOfAnExchangeOrderIsStoredOnce)
{
    TVorgang V;
    V.AuftrNr = "0007000200";
    V.AuftrStation = 7;
    V.SendArtNr = 2 | 0x8000;
    V.FaNr = 100;
    V.Anzahl = 1;
    V.Gewicht = 2;
    V.LiefLand = V.Land = "D";
    V.LiefDatAv = QDateTime(QDate(2024, 3, 4), QTime(0, 0));
    TAdresse Adr;
    int Fremd = 0;
    for (int Nr : {0, -1})
        KdImportMakeAustauschAuftrag(V, Adr, Nr, Fremd);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang").toInt(), 0);
    KdImportMakeAustauschAuftrag(V, Adr, 4711, Fremd);
    // the second time the leg is stored again with what the order now says
    V.Gewicht = 7;
    KdImportMakeAustauschAuftrag(V, Adr, 4711, Fremd);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = '00074711'").toInt(), 1);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM Vorgang WHERE AuftrNr = '00074711'").toDouble(), 7);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang").toInt(), 1);
    // each leg of another station is counted
    const bool IstFremd = IstFremdAuftrag(Scalar("SELECT SendArtNr FROM Vorgang").toInt(),
                                          Scalar("SELECT FaNr FROM Vorgang").toInt());
    EXPECT_EQ(Fremd, IstFremd ? 2 : 0);
}
