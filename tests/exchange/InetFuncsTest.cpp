// The HEAD request and the chunked download with progress against the hub
// stand-in; URL parts and the progress texts.

#include "ServerFixtures.h"
#include "TestHilfen.h"
#include "exchange/channels/InetFuncs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Inhalt()
{
    QByteArray B;
    for (int i = 0; i < 5000; ++i)
        B.append(char('A' + i % 26));
    return B;
}

class Download : public ::testing::Test {
protected:
    void SetUp() override
    {
        SchreibeTestDatei(Root.filePath("transfer.echt/updates/Station.txt"), Inhalt());
        ASSERT_TRUE(Hub.Laeuft()) << Hub.Fehler().toStdString();
    }
    QString Url() const { return Hub.Host() + "/transfer.echt/updates/Station.txt"; }
    QTemporaryDir Root, Lokal;
    THubStandIn Hub{Root.path(), "u", "k", "0123"};
};

} // namespace

TEST(InetFuncs, UrlTeile)
{
    EXPECT_EQ(UrlHostPart("http://hub.example"), "hub.example");
    EXPECT_EQ(UrlHostPart("hub.example/transfer/x.php"), "hub.example");
    EXPECT_EQ(UrlHostPart("HTTP://hub.example:8080/a"), "hub.example:8080");
    EXPECT_EQ(UrlPathPart("HTTP://hub.example/transfer/x.php"), "/transfer/x.php");
    EXPECT_EQ(UrlPathPart("http://hub.example"), "");
}

TEST(InetFuncs, Fortschrittstexte)
{
    const struct {
        qint64 Ms;
        const char *Text;
    } Zeiten[] = {
        {0, "0 Sek."},
        {59999, "59 Sek."},
        {60000, "1 Min. 00 Sek."},
        {90000, "1 Min. 30 Sek."},
        {3600000, "1 St. 00 Min. 00 Sek."},
        {3661000, "1 St. 01 Min. 01 Sek."},
        {86400000, "1 Tag 0 St. 00 Min. 00 Sek."},
        {90061000, "1 Tag 1 St. 01 Min. 01 Sek."},
        {172800000 + 3 * 3600000 + 4 * 60000 + 5000, "2 Tage 3 St. 04 Min. 05 Sek."},
    };
    for (const auto &Z : Zeiten)
        EXPECT_EQ(RestzeitText(Z.Ms), Z.Text) << Z.Ms;
    EXPECT_EQ(GeschwindigkeitText(0), "0 KB/s");
    EXPECT_EQ(GeschwindigkeitText(1536), "2 KB/s");
    EXPECT_EQ(GeschwindigkeitText(2048 * 1024), "2.048 KB/s");
    EXPECT_EQ(ProzentText(1234, 10000), "12,34 %");
    EXPECT_EQ(ProzentText(5000, 5000), "100,00 %");
}

TEST(InetFuncs, Namensaufloesung)
{
    EXPECT_EQ(HostNameToIp("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(HostNameToIp("gibt-es-nicht.invalid"), "");
}

TEST_F(Download, GroesseUndGanzeDateiMitAnzeige)
{
    EXPECT_EQ(HttpHeadContentLength(Url()), 5000);
    EXPECT_EQ(HttpHeadContentLength(Hub.Host() + "/transfer.echt/updates/fehlt.txt"), 0);

    QProgressBar Balken;
    QLabel Prozent, Tempo, Zeit, Bytes;
    ASSERT_TRUE(InetDownloadDatei("http://" + Url(), Lokal.filePath("Station.txt"), &Balken, &Prozent, &Tempo, &Zeit,
                                  &Bytes, false));
    EXPECT_EQ(LiesTestDatei(Lokal.filePath("Station.txt")), Inhalt());
    EXPECT_EQ(Balken.maximum(), 5000);
    EXPECT_EQ(Balken.value(), 5000);
    EXPECT_EQ(Bytes.text(), "5000 von 5000");
    EXPECT_EQ(Prozent.text(), "100,00 %");
    EXPECT_TRUE(Tempo.text().endsWith(" KB/s"));
    // without controls as well
    EXPECT_TRUE(InetDownloadDatei(Url(), Lokal.filePath("ohne.txt"), nullptr, nullptr, nullptr, nullptr, nullptr, false));
}

TEST_F(Download, AbgebrochenFehlerstatusUndUnbekanntSindFehlschlaege)
{
    Hub.SetzeKonfiguration({{"abbrechen", QJsonObject{{"Station.txt", 1200}}}});
    EXPECT_FALSE(InetDownloadDatei(Url(), Lokal.filePath("a.txt"), nullptr, nullptr, nullptr, nullptr, nullptr, false));
    Hub.SetzeKonfiguration({{"status", QJsonObject{{"Station.txt", 500}}}});
    EXPECT_FALSE(InetDownloadDatei(Url(), Lokal.filePath("b.txt"), nullptr, nullptr, nullptr, nullptr, nullptr, false));
    EXPECT_FALSE(InetDownloadDatei(Hub.Host() + "/fehlt.txt", Lokal.filePath("c.txt"), nullptr, nullptr, nullptr,
                                   nullptr, nullptr, false));
    EXPECT_FALSE(QFile::exists(Lokal.filePath("c.txt"))); // no size, no file
}

TEST_F(Download, FortsetzenAbTausendByte)
{
    SchreibeTestDatei(Lokal.filePath("Station.txt"), Inhalt().left(1000));
    QProgressBar Balken;
    QList<int> Werte;
    QObject::connect(&Balken, &QProgressBar::valueChanged, [&](int W) { Werte << W; });
    ASSERT_TRUE(InetDownloadDatei(Url(), Lokal.filePath("Station.txt"), &Balken, nullptr, nullptr, nullptr, nullptr,
                                  true));
    EXPECT_EQ(LiesTestDatei(Lokal.filePath("Station.txt")), Inhalt());
    Werte.removeAll(0);
    ASSERT_FALSE(Werte.isEmpty());
    EXPECT_EQ(Werte.first(), 1000); // the progress starts at the partial file
    const QList<QJsonObject> Get = Hub.Anfragen("/transfer.echt/updates/Station.txt");
    ASSERT_FALSE(Get.isEmpty());
    EXPECT_EQ(Get.last()["range"].toString(), "bytes=1000-");

    // a server that answers the resume with the whole file: failed, the part stays as it was
    SchreibeTestDatei(Lokal.filePath("Teil.txt"), Inhalt().left(1000));
    Hub.SetzeKonfiguration({{"kein_206", true}});
    EXPECT_FALSE(InetDownloadDatei(Url(), Lokal.filePath("Teil.txt"), nullptr, nullptr, nullptr, nullptr, nullptr, true));
    EXPECT_EQ(LiesTestDatei(Lokal.filePath("Teil.txt")), Inhalt().left(1000));
}

TEST(InetFuncsHttps, HttpsAdresseBehaeltIhrSchemaUndPrueftDasZertifikat)
{
    QTemporaryDir Root, Lokal;
    SchreibeTestDatei(Root.filePath("transfer.echt/updates/Station.txt"), Inhalt());
    THubStandIn Sicher(Root.path(), "u", "k", "0123", true);
    ASSERT_TRUE(Sicher.Laeuft()) << Sicher.Fehler().toStdString();
    const QString Url = "https://" + Sicher.Host() + "/transfer.echt/updates/Station.txt";
    EXPECT_EQ(HttpHeadContentLength(Url), 0); // nobody vouches for its certificate
    Net::THttpOptionen Opt;
    Opt.CaDatei = Sicher.Zertifikat();
    EXPECT_EQ(HttpHeadContentLength(Url, Opt), 5000);
    ASSERT_TRUE(InetDownloadDatei(Url, Lokal.filePath("Station.txt"), nullptr, nullptr, nullptr, nullptr, nullptr,
                                  false, Opt));
    EXPECT_EQ(LiesTestDatei(Lokal.filePath("Station.txt")), Inhalt());
}
