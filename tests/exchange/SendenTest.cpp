// Sending the export files to the test servers by each way: HTTP in pieces,
// the three FTP ways, the FTP proxy; files leave the outbound folder only
// after they arrived.

#include "TransferLaufHilfen.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

QList<QJsonObject> Stuecke(const THubStandIn &Hub)
{
    return Hub.Anfragen("/transfer.echt/upload_teil.php");
}

} // namespace

class Senden : public TransferLaufTest {};

TEST_F(Senden, HttpInStueckenVonZwanzigZeichen)
{
    ProxyUploadHttp = true;
    const QByteArray Lang = "0123456789 ;\tABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"; // 45 characters
    ASSERT_EQ(Lang.size(), 45);
    Datei(Aus() + "01230001.EXP", Lang + "\r\nabc\r\n\r\nEuro \x80 und \xe4!\r\nx\r\n");
    Datei(Aus() + "notiz.txt", "bleibt hier");
    Fenster->SendeExportDateien(Fenster->Host);

    const QList<QJsonObject> S = Stuecke(*Hub);
    ASSERT_EQ(S.size(), 4);
    const auto Daten = [&](int i) { return S[i]["query"].toObject()["data"].toString(); };
    const auto Roh = [&](int i) { return S[i]["raw"].toString(); };
    EXPECT_EQ(Daten(0), "0123456789 ;\tABCDEFG");
    EXPECT_EQ(Daten(1), "HIJKLMNOPQRSTUVWXYZa");
    EXPECT_EQ(Daten(2), "bcdef");
    EXPECT_TRUE(Roh(0).endsWith("data=0123456789%20%3B%09ABCDEFG")); // always two hex digits
    EXPECT_FALSE(Roh(0).contains("crlf"));
    EXPECT_FALSE(Roh(1).contains("crlf"));
    EXPECT_TRUE(Roh(2).endsWith("&crlf=1"));
    EXPECT_TRUE(Roh(3).contains("data=Euro%20%80%20und%20%E4%21&crlf=1"));
    EXPECT_EQ(S[0]["query"].toObject()["ken"].toString(), Ken);
    EXPECT_EQ(S[0]["query"].toObject()["pfad"].toString(), "/ftp/incoming.echt");
    EXPECT_EQ(S[0]["query"].toObject()["datei"].toString(), "01230001.EXP");

    // lines of up to 3 characters and empty lines never reach the hub
    EXPECT_EQ(SettingsTest::lies(Hubdatei("ftp/incoming.echt/01230001.EXP")), Lang + "\r\nEuro \x80 und \xe4!\r\n");
    EXPECT_FALSE(QFile::exists(Aus() + "01230001.EXP"));
    EXPECT_TRUE(QFile::exists(Aus() + "notiz.txt"));
    EXPECT_TRUE(Log().contains("Erfolgreich beim Hochladen von: 01230001.EXP"));
    EXPECT_TRUE(Log().contains("Verbindung getrennt!"));
}

TEST_F(Senden, EinStueckDasErstBeimSechstenVersuchDurchgehtZaehlt)
{
    ProxyUploadHttp = true;
    Datei(Aus() + "01230002.EX3", "erste Zeile\r\n");
    Hub->SetzeKonfiguration({{"ok_ab_versuch", 6}});
    Fenster->SendeExportDateien(Fenster->Host);
    EXPECT_EQ(Stuecke(*Hub).size(), 6);
    EXPECT_EQ(SettingsTest::lies(Hubdatei("ftp/incoming.echt/01230002.EX3")), "erste Zeile\r\n");
    EXPECT_FALSE(QFile::exists(Aus() + "01230002.EX3"));
}

TEST_F(Senden, EinStueckOhneErfolgBeendetDieDateiUndSieBleibt)
{
    ProxyUploadHttp = true;
    Datei(Aus() + "01230003.RET", "erste Zeile\r\nzweite Zeile\r\n");
    Hub->SetzeKonfiguration({{"ok_ab_versuch", 7}});
    Fenster->SendeExportDateien(Fenster->Host);
    EXPECT_EQ(Stuecke(*Hub).size(), 6); // six tries of the first piece, then nothing more
    EXPECT_TRUE(QFile::exists(Aus() + "01230003.RET"));
    EXPECT_TRUE(Log().contains("Fehler beim Hochladen von: 01230003.RET"));
    EXPECT_TRUE(Log().contains("Es wurden Probleme beim Datentransfer entdeckt !"));
}

TEST_F(Senden, FtpBytegenauSitzungBleibtOffen)
{
    QByteArray Alle;
    for (int i = 0; i < 3000; ++i)
        Alle.append(char(i % 256));
    Datei(Aus() + "01230001.EXP", Alle);
    Datei(Aus() + "01230001.EXW", "Begleitdatei\r\n");
    Datei(Aus() + "01230001.EXS", "Kundenmodul\r\n");
    Fenster->SendeExportDateien(Fenster->Host);
    EXPECT_EQ(SettingsTest::lies(Hubdatei("ftp/incoming.echt/01230001.EXP")), Alle);
    EXPECT_EQ(SettingsTest::lies(Hubdatei("ftp/incoming.echt/01230001.EXW")), "Begleitdatei\r\n");
    EXPECT_TRUE(QFile::exists(Hubdatei("ftp/incoming.echt/01230001.EXS")));
    EXPECT_TRUE(QDir(Aus()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Log().count("Initialisiere FTP-Verbindung ..."), 1); // one session for all files
    EXPECT_EQ(Ftp->Log().count("USER 'stat0123' logged in"), 1);
    EXPECT_FALSE(Log().contains("ftp-Geheim9"));
}

TEST_F(Senden, GleichnamigeDateiImEingangWirdNichtGesendet)
{
    Datei(Hubdatei("ftp/incoming.echt/01230004.exp"), "wartet noch");
    Datei(Aus() + "01230004.EXP", "neu");
    Fenster->SendeExportDateien(Fenster->Host);
    EXPECT_EQ(Fenster->AbgelehnteUploads, 1);
    EXPECT_TRUE(QFile::exists(Aus() + "01230004.EXP"));
    EXPECT_EQ(SettingsTest::lies(Hubdatei("ftp/incoming.echt/01230004.exp")), "wartet noch");
    EXPECT_TRUE(Log().contains("Eine gleichnamige Datei steht noch im Eingangsordner!"));
}

TEST_F(Senden, IndyWegKleinUndProxyWegUeberDenFtpProxy)
{
    Datei(Aus() + "01230005.EXP", "indy");
    Fenster->UseIndy = true;
    Fenster->ProxyInUse = true;
    Fenster->SendeExportDateien(Fenster->Host);
    EXPECT_EQ(SettingsTest::lies(Hubdatei("ftp/incoming.echt/01230005.exp")), "indy"); // lower case
    EXPECT_FALSE(QFile::exists(Aus() + "01230005.EXP"));

    TFtpProxy Proxy;
    ASSERT_TRUE(Proxy.Laeuft()) << Proxy.Fehler().toStdString();
    Datei(Aus() + "01230006.EXP", "proxy");
    Fenster->UseIndy = false;
    Fenster->edProxyIP->setText("127.0.0.1");
    Fenster->edFtpPort->setText(QString::number(Proxy.Port()));
    Fenster->SendeExportDateien(Fenster->Host);
    EXPECT_EQ(SettingsTest::lies(Hubdatei("ftp/incoming.echt/01230006.EXP")), "proxy") << Log().toStdString();
    EXPECT_FALSE(QFile::exists(Aus() + "01230006.EXP"));
    EXPECT_TRUE(Proxy.Log().contains("dest 127.0.0.1:" + QString::number(Ftp->Port()))) << Proxy.Log().toStdString();
}

TEST_F(Senden, FtpAnmeldungAbgelehntDateiBleibt)
{
    FtpKennwort = "falsch";
    Datei(Aus() + "01230007.EX3", "scan");
    Fenster->SendeExportDateien(Fenster->Host);
    EXPECT_TRUE(QFile::exists(Aus() + "01230007.EX3"));
    EXPECT_TRUE(Log().contains("FTP: Kein Connect"));
    EXPECT_TRUE(Log().contains("FTP-Verbindungsaufbau ist fehlgeschlagen!"));
}

TEST_F(Senden, LeererAusgangsordner)
{
    Fenster->SendeExportDateien(Fenster->Host);
    EXPECT_TRUE(Log().contains("Keine Exportdateien vorhanden."));
    Fenster->meStatus->clear();
    Fenster->Automatisch = true;
    Fenster->AutoSenden = true;
    Fenster->SendeExportDateien(Fenster->Host);
    EXPECT_EQ(Log(), "Aufträge werden exportiert..."); // nothing about the empty folder
}
