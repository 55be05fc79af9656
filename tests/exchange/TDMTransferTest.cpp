// The hub transfer's statements on SQLite and MariaDB: dial-up entries and the
// hub log-on of RasDB, the renewal of the DeKu routing table and the product
// files of an update.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/TDM.h"
#include "exchange/hub/TransferDienste.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TDMTransferTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"RasDB", "DeKuRouting"}))
            Exec(S);
        // the administrator connection of the table scripts logs on as the test user
        Dm->DefaultUser = Dm->LoginUser = Db->Params().User;
        Dm->DefaultPassword = Dm->LoginPassword = Db->Params().Password;
        Db->SetzeProgrammVerbindung();
    }
};

TEST_P(TDMTransferTest, EintraegeUndHubZugangAusRasDB)
{
    Zeile("RasDB", {{"Richtung", 1}, {"Prozedur", 0}, {"RasEintrag", "Zentrale"}, {"FtpBenutzername", "stat0123"},
                    {"FtpPasswort", "ge\"heim'"}});
    Zeile("RasDB", {{"Richtung", 2}, {"Prozedur", 0}, {"RasEintrag", "Zentrale"}, {"FtpBenutzername", "senden"}});
    Zeile("RasDB", {{"Richtung", 1}, {"Prozedur", 1}, {"RasEintrag", "Partner"}});
    QStringList E;
    ASSERT_TRUE(Dm->GetRasEintraege(E));
    EXPECT_EQ(E, QStringList({"Partner", "Zentrale"}));

    QString User, Pw;
    Dm->LeseHubZugang(1, User, Pw);
    EXPECT_EQ(User, "stat0123");
    EXPECT_EQ(Pw, "ge\"heim'");
    Dm->LeseHubZugang(4, User, Pw);
    EXPECT_TRUE(User.isEmpty() && Pw.isEmpty());
    EXPECT_FALSE(Dm->TmpQuery.Active());
}

TEST_P(TDMTransferTest, DeKuRoutingWirdErneuertUndBleibtBeiUngueltigemBenutzer)
{
    Zeile("DeKuRouting", {{"Land", "D"}, {"PLZ", "10115"}, {"Depot", "123"}});
    DialogSeam::ClearShown();
    EXPECT_FALSE(Dm->ErneuereDeKuRouting("trambel; DROP TABLE RasDB"));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.contains("kein gültiger Name"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DeKuRouting").toInt(), 1); // the old table stands
    EXPECT_TRUE(Dm->TabelleExistiert("RasDB"));

    EXPECT_TRUE(Dm->ErneuereDeKuRouting("trambel"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DeKuRouting").toInt(), 0);
    EXPECT_FALSE(Dm->TabelleExistiert("DeKuRouting_Alt"));
    EXPECT_TRUE(Dm->SpalteExistiert("DeKuRouting", "Zone"));
    // the unique index stands on the new table
    Exec("INSERT INTO DeKuRouting (Land, PLZ) VALUES (\"D\", \"10115\")");
    EXPECT_FALSE(Dm->ExecSQL("INSERT INTO DeKuRouting (Land, PLZ) VALUES (\"D\", \"10115\")", ""));

    // without a table it is created
    Exec("DROP TABLE DeKuRouting");
    EXPECT_TRUE(Dm->ErneuereDeKuRouting("trambel"));
    EXPECT_TRUE(Dm->TabelleExistiert("DeKuRouting"));
}

TEST_P(TDMTransferTest, ProduktDateiEinesUpdatesGehtInDieProdukte)
{
    for (const QString &S : SchemaStatements({"Produkte"}))
        Exec(S);
    QTemporaryDir Ordner;
    const QString Datei = Ordner.filePath("ProdPreisInfo.txt");
    QFile F(Datei);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(ToCp1252("Kopf\r\n1,5,\"1\",\"Brief Übernacht\",1,2.5,0,12,1,2147483647,1,10,20,30,0,0,0,0,0,0,0,0,9,2,1\r\n"));
    F.close();
    EXPECT_TRUE(RufeProdukteImport(Datei));
    EXPECT_EQ(Scalar("SELECT ProduktName FROM Produkte WHERE KurierId = 1 AND ProduktId = 5").toString(),
              "Brief Übernacht");
    EXPECT_FALSE(RufeProdukteImport(Ordner.filePath("fehlt.txt")));
}

INSTANTIATE_DB_TEST_SUITE(TDMTransferTest);
