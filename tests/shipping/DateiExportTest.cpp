// The LeoTransfer XML of DeKu and trans-o-flex's TOF.DFU against golden
// files written by hand from the element and record tables: DeKu's fallback
// hub for a destination without routing, ASCII with character references, a
// taken file name; TOF.DFU with a single order (trailer 000007 / 000001) and
// with three (an order of another station picked up in France, a delivery to
// Austria of 0.125 kg), sent with ENDE.DAT to the tests' FTP server; a
// refused first upload sends no ENDE.DAT.

#include "PartnerFixture.h"

#include "ServerFixtures.h"
#include "base/NV_Dateien.h"
#include "data/TDM.h"
#include "exchange/channels/UNVFtpTransfer.h"
#include "shipping/UDeKuXMLExport.h"
#include "shipping/UTofExport.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

class DateiExportTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        AltDepot = DeKuDepotNr;
        AltUpload = DeKuUploadOrdner;
    }
    void TearDown() override
    {
        DeKuDepotNr = AltDepot;
        DeKuUploadOrdner = AltUpload;
        DeKuHubPlz.clear();
        DeKuHubOrt.clear();
        DeKuHubDepot.clear();
        PartnerTest::TearDown();
    }
    void DeKu()
    {
        DeKuDepotNr = 42;
        DeKuUploadOrdner = Ordner + "DEKU/";
        DeKuHubPlz = "36251";
        DeKuHubOrt = "Bad Hersfeld";
        DeKuHubDepot = "800";
        Auftraege(KurierDeKu);
        Zeile("DeKuRouting", {{"Land", "D"}, {"PLZ", "10115"}, {"Depot", "105"}, {"Tour", "7"}});
        Zeile("DeKuAuftrag", {{"AuftrNr", Eigen}, {"PaketNr", 2}, {"PaketRef", "04200000099"}});
        Zeile("DeKuAuftrag", {{"AuftrNr", Eigen}, {"PaketNr", 3}, {"PaketRef", "04200000098"}});
    }
    // A third order, to Austria: one parcel of 0.125 kg, delivered the day after tomorrow.
    void Oesterreich(int Kurier)
    {
        Auftrag("000700000023", {{"KurierId", Kurier}, {"Gewicht", 0.125}, {"LiefLand", "A"}, {"LiefPlz", "1010"},
                                 {"LiefOrt", "Wien"}, {"LiefName", "Kaffeehaus"}, {"LiefAdr", "Graben 1"},
                                 {"LiefDatAv", Tag(7)}, {"LiefZeitBis", 8}, {"Art2", 6}});
    }
    void Tof(const QString &Host)
    {
        Einstellungen(KurierTrans, {"315", "", "", "", Host, "/tof", "station7", "geheim", "", "4711"});
        for (int i = 1; i <= 3; ++i)
            Zeile("TransTalon", {{"AuftrNr", Eigen}, {"PaketNr", i}, {"PackStueck", QString("12345-678-00000%1").arg(i)},
                                 {"Gewicht", i == 2 ? 2.5 : 3.25}});
    }
    int AltDepot = 0;
    QString AltUpload;
};

TEST_P(DateiExportTest, LeoTransferFile)
{
    DeKu();
    OptLieferzeitVon = false;
    TPartnerLauf L = Lauf();
    ASSERT_TRUE(ExportLeoTransfer(L, *Kategorie(KurierDeKu))) << Meldungen().join(" | ").toStdString();
    EXPECT_EQ(L.Sendungen, 2);
    EXPECT_EQ(L.Pakete, 4);
    ASSERT_EQ(Dateien("DEKU"), QStringList{"DE004220150305200000.XML"});
    EXPECT_EQ(Ausgabe("LeoTransfer.XML", Inhalt(Ordner + "DEKU/DE004220150305200000.XML")), Golden("LeoTransfer.XML"));
    // the same second again: the next second's name
    ASSERT_TRUE(ExportLeoTransfer(L, *Kategorie(KurierDeKu)));
    EXPECT_EQ(Dateien("DEKU"), (QStringList{"DE004220150305200000.XML", "DE004220150305200001.XML"}));
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
}

TEST_P(DateiExportTest, LeoTransferWithoutHubOrFolder)
{
    DeKu();
    DeKuHubPlz.clear();
    TPartnerLauf L = Lauf();
    EXPECT_FALSE(ExportLeoTransfer(L, *Kategorie(KurierDeKu)));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].contains("Ersatz-Hub ist nicht eingestellt")) << Meldungen()[0].toStdString();
    DeKuHubPlz = "36251";
    DeKuUploadOrdner = Ordner + "fehlt/";
    DialogSeam::ClearShown();
    EXPECT_FALSE(ExportLeoTransfer(L, *Kategorie(KurierDeKu)));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Der Upload-Ordner für LeoTransfer"));
    EXPECT_TRUE(Dateien("DEKU").isEmpty());
}

TEST_P(DateiExportTest, TofFileOfOneOrder)
{
    Auftraege(KurierTrans);
    Exec("DELETE FROM Vorgang WHERE AuftrNr = :A", {{"A", Fremd}});
    Tof("127.0.0.1:1");
    TPartnerLauf L = Lauf();
    ASSERT_TRUE(ExportTof(L, *Kategorie(KurierTrans), false)) << Meldungen().join(" | ").toStdString();
    EXPECT_EQ(Ausgabe("TOF_eins.DFU", Inhalt(ToServerTrans + "TOF.DFU")), Golden("TOF_eins.DFU"));
    EXPECT_EQ(L.Sendungen, 1);
    EXPECT_EQ(L.Pakete, 3);
}

TEST_P(DateiExportTest, TofFileSentWithItsEndMarker)
{
    QTemporaryDir Root;
    QDir().mkpath(Root.path() + "/tof");
    TFtpTestServer Ftp(Root.path(), "station7", "geheim", {"gesperrt"});
    ASSERT_TRUE(Ftp.Laeuft()) << Ftp.Fehler().toStdString();
    PartnerDienste.FtpUpload = [](const QString &Datei, bool Loeschen, const QString &Titel, const QString &Name,
                                  const QString &Host, const QString &Verzeichnis, const QString &Zielname,
                                  const QString &Benutzer, const QString &Passwort, bool Passiv, bool Details,
                                  bool Ras, const QString &RasEintrag, const QString &RasPasswort) {
        return FtpUploadDatei(Datei, Loeschen, Titel, Name, Host, Verzeichnis, Zielname, Benutzer, Passwort, Passiv,
                              Details, Ras, RasEintrag, QString(), RasPasswort, false, QString(), QString(), QString(),
                              0);
    };
    QStringList Fenster;
    DialogSeam::SetScript([&Fenster](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        if (Rec.kind != "TFNVFtpTransfer")
            return 1;
        auto *F = static_cast<TFNVFtpTransfer *>(Dlg);
        Fenster << Rec.text;
        F->Timer1Timer();
        (!F->BtnEnde->isHidden() ? F->BtnEnde : F->BtnClose)->click();
        return F->result();
    });
    Auftraege(KurierTrans);
    Oesterreich(KurierTrans);
    Tof(Ftp.Host());
    TPartnerLauf L = Lauf();
    ASSERT_TRUE(ExportTof(L, *Kategorie(KurierTrans))) << Meldungen().join(" | ").toStdString();
    EXPECT_EQ(Ausgabe("TOF.DFU", Inhalt(Root.path() + "/tof/TOF.DFU")), Golden("TOF.DFU"));
    EXPECT_EQ(Inhalt(Root.path() + "/tof/ENDE.DAT"), QByteArray("\f"));
    EXPECT_EQ(Fenster, QStringList(2, "Sendungen werden nach trans-o-flex exportiert"));
    EXPECT_TRUE(Dateien("TOF").isEmpty()); // sent, so deleted
    EXPECT_FALSE(QFile::exists(QDir(GetTempPfad()).filePath("ENDE.DAT")));

    // a refused first upload: no ENDE.DAT, TOF.DFU stays
    Exec("UPDATE SettingExt SET FeldWert06 = :O WHERE KurierID = :K", {{"O", "/gesperrt"}, {"K", KurierTrans}});
    Fenster.clear();
    TPartnerLauf L2 = Lauf();
    EXPECT_FALSE(ExportTof(L2, *Kategorie(KurierTrans)));
    EXPECT_EQ(Fenster.size(), 1);
    EXPECT_FALSE(QFile::exists(Root.path() + "/gesperrt/ENDE.DAT"));
    EXPECT_EQ(Dateien("TOF"), QStringList{"TOF.DFU"});
    EXPECT_FALSE(QFile::exists(QDir(GetTempPfad()).filePath("ENDE.DAT")));
    DialogSeam::SetScript(nullptr);
}

TEST_P(DateiExportTest, TofRefusesALongCustomerNumberAndKeepsTheFolderOnAFailedWrite)
{
    Auftraege(KurierTrans);
    Einstellungen(KurierTrans, {"1234567890"});
    TPartnerLauf L = Lauf();
    EXPECT_FALSE(ExportTof(L, *Kategorie(KurierTrans), false));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].contains("hat mehr als 9 Zeichen")) << Meldungen()[0].toStdString();
    EXPECT_TRUE(Dateien("TOF").isEmpty());

    Exec("DELETE FROM SettingExt");
    Tof("127.0.0.1:1");
    TPartnerLauf L2 = Lauf();
    L2.ZeilenPruefung = [](int n) { return n < 5; };
    EXPECT_FALSE(ExportTof(L2, *Kategorie(KurierTrans), false));
    EXPECT_TRUE(Dateien("TOF").isEmpty());
    EXPECT_EQ(TofC(0.125, 7), "0000012");
    EXPECT_EQ(TofC(0.375, 7), "0000038");
    EXPECT_EQ(TofC(100000, 7), "1000000");
    EXPECT_EQ(TofKundenNr("315"), "315000000");
}

INSTANTIATE_DB_TEST_SUITE(DateiExportTest);
