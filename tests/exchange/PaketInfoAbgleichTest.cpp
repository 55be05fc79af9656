// The parcel information sync with the hub, on SQLite and MariaDB: missing
// parcels of known orders are added, nothing else changes, values go in as
// numbers.

#include "ServerFixtures.h"
#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/hub/uDatentransfer.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class PaketInfoAbgleichTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"PaketInfo"}))
            Exec(S);
        Hub = std::make_unique<THubStandIn>(Root.path(), "u", "k", "0123");
        ASSERT_TRUE(Hub->Laeuft()) << Hub->Fehler().toStdString();
        SetHubOrdnerEcht();
        HubHost = PaketInfoHost = Hub->Host();
        EigeneStatNr = 123;
        Fenster = std::make_unique<TFDatentransfer>();
    }
    void TearDown() override
    {
        Fenster.reset();
        DbTest::TearDown();
    }
    void Datei(const QByteArray &Inhalt)
    {
        QDir().mkpath(Root.filePath("transfer.echt/paketinfo"));
        QFile F(Root.filePath("transfer.echt/paketinfo/paketinfo0123.sql"));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Inhalt);
    }
    void Anklicken(int Antwort)
    {
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({Antwort, mrOk});
        Fenster->cbPaketInfo->click();
    }
    QTemporaryDir Root;
    std::unique_ptr<THubStandIn> Hub;
    std::unique_ptr<TFDatentransfer> Fenster;
};

TEST_P(PaketInfoAbgleichTest, FehlendePaketeBekannterAuftraegeKommenDazu)
{
    Zeile("PaketInfo", {{"AuftrNr", "012300000001"}, {"PaketNr", 1}, {"LaengeCM", 10}, {"Gewicht", 1.0}});
    Zeile("PaketInfo", {{"AuftrNr", "012300000001"}, {"PaketNr", 3}, {"LaengeCM", 99}, {"Gewicht", 9.0}});
    Datei("012300000001;2;30;20;10;2,5\n"
          "012300000001;3;1;1;1;1,0\n"          // there already: unchanged
          "012300000002;2;30;20;10;2,5\n"       // no parcel 1: nothing
          "012300000001;;4;;5;6;7;;1,5\n"       // a run of ";" counts as one
          "012300000001;5;1;1;1;\n"             // no weight
          "1); DELETE FROM PaketInfo; --;6;1;1;1;1\n");
    Anklicken(mrYes);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaketInfo").toInt(), 4);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM PaketInfo WHERE PaketNr = 2").toDouble(), 2.5);
    EXPECT_EQ(Scalar("SELECT LaengeCM FROM PaketInfo WHERE PaketNr = 3").toInt(), 99);
    EXPECT_EQ(Scalar("SELECT LaengeCM FROM PaketInfo WHERE PaketNr = 4").toInt(), 5);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PaketInfo WHERE AuftrNr = \"012300000002\"").toInt(), 0);
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown().last().text, "Fertig !\nAktualisierte Paketinformationen: 2");
    EXPECT_FALSE(Fenster->cbPaketInfo->isChecked());
}

TEST_P(PaketInfoAbgleichTest, OhneDateiOderOhneJaGeschiehtNichts)
{
    Anklicken(mrNo);
    EXPECT_EQ(Hub->Anfragen().size(), 0);
    EXPECT_FALSE(Fenster->cbPaketInfo->isChecked());
    Anklicken(mrYes);
    EXPECT_EQ(DialogSeam::Shown().last().text, "Keine Paketinfoprmationen für Sie vorhanden !");
    EXPECT_TRUE(Fenster->cbPaketInfo->isHidden());
}

INSTANTIATE_DB_TEST_SUITE(PaketInfoAbgleichTest);
