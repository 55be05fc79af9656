// The HTTP and FTP client against the test servers on 127.0.0.1: complete,
// cut short, resumed, refused, through the proxies and over https.

#include "ServerFixtures.h"
#include "TestHilfen.h"
#include "platform/net/Curl.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives 4096 bytes in which every byte value from 0 to 255 occurs 16 times. Zero bytes, CR and LF
// are among them, so a transfer that treats the data as text or stops at a zero does not compare
// equal.
QByteArray AlleBytes()
{
    QByteArray B;
    for (int i = 0; i < 4096; ++i)
        B.append(char(i % 256));
    return B;
}

class Http : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Root and Hub are members and exist before SetUp() runs, so the file is put into the
        // folder of a server that was already constructed.
        SchreibeTestDatei(Root.filePath("transfer.echt/frserver/datei.EXP"), AlleBytes());
        ASSERT_TRUE(Hub.Laeuft()) << Hub.Fehler().toStdString();
    }
    QString Url(const QString &Pfad) const { return "http://" + Hub.Host() + Pfad; }
    // Root has to be declared before Hub: Hub's initializer reads Root.path(), and members are
    // destroyed in reverse order, so the server goes before its folder is deleted. Each TEST_F
    // gets a pair of its own, so settings and counted requests do not carry over.
    QTemporaryDir Root;
    THubStandIn Hub{Root.path(), "u", "k", "0123"};
};

} // namespace

TEST_F(Http, GetGanzAbgebrochenUndFortgesetzt)
{
    QByteArray Body;
    Net::TErgebnis E = Net::HttpGet(Url("/transfer.echt/frserver/datei.EXP"), Body);
    EXPECT_TRUE(E.Ok);
    EXPECT_EQ(E.Status, 200);
    EXPECT_EQ(Body, AlleBytes());

    // An HTTP error status does not make the call fail: Ok speaks of the transfer, Status of the
    // server's answer. Callers have to look at both.
    E = Net::HttpGet(Url("/transfer.echt/frserver/fehlt.EXP"), Body);
    EXPECT_TRUE(E.Ok); // the transfer ran; the caller judges the status
    EXPECT_EQ(E.Status, 404);

    // cut short: not done
    Hub.SetzeKonfiguration({{"abbrechen", QJsonObject{{"datei.EXP", 1000}}}});
    QBuffer Ziel;
    Ziel.open(QIODevice::WriteOnly);
    E = Net::HttpGetDatei(Url("/transfer.echt/frserver/datei.EXP"), Ziel);
    EXPECT_FALSE(E.Ok);
    EXPECT_FALSE(E.Fehler.isEmpty());

    // resumed from 1000: 206 and the rest appended
    Hub.SetzeKonfiguration({});
    QBuffer Teil;
    // QBuffer takes setData() only while it is closed, so the first 1000 bytes go in before
    // open(). Append then puts what arrives behind them.
    Teil.setData(AlleBytes().left(1000));
    Teil.open(QIODevice::Append);
    Net::THttpOptionen Opt;
    // The offset has to equal the number of bytes already held. Here 1000 are present and the
    // server adds the remaining 3096, which makes the full 4096.
    Opt.FortsetzenAb = 1000;
    E = Net::HttpGetDatei(Url("/transfer.echt/frserver/datei.EXP"), Teil, Opt);
    EXPECT_TRUE(E.Ok) << E.Fehler.toStdString();
    EXPECT_EQ(E.Status, 206);
    EXPECT_EQ(Teil.data(), AlleBytes());

    // a resume answered with 200 is refused and writes nothing
    Hub.SetzeKonfiguration({{"kein_206", true}});
    // A fresh buffer with the same 1000 bytes. With a 200 the server sends the file from its
    // start, and appending that would give 5096 bytes with the beginning twice.
    QBuffer Teil2;
    Teil2.setData(AlleBytes().left(1000));
    Teil2.open(QIODevice::Append);
    E = Net::HttpGetDatei(Url("/transfer.echt/frserver/datei.EXP"), Teil2, Opt);
    EXPECT_FALSE(E.Ok);
    EXPECT_EQ(Teil2.data().size(), 1000);

    // HEAD brings no body, so Laenge has to come from the headers of the answer. It is the size of
    // the whole file.
    E = Net::HttpHead(Url("/transfer.echt/frserver/datei.EXP"));
    EXPECT_EQ(E.Status, 200);
    EXPECT_EQ(E.Laenge, 4096);
}

TEST_F(Http, FortschrittKannAbbrechenUndKeinServerIstEinFehler)
{
    QByteArray Body;
    Net::THttpOptionen Opt;
    // Returning false from the progress callback stops the transfer. Abgebrochen lets the caller
    // tell this wish from a real failure, as Ok is false in both cases.
    Opt.Fortschritt = [](qint64, qint64) { return false; };
    Net::TErgebnis E = Net::HttpGet(Url("/transfer.echt/frserver/datei.EXP"), Body, Opt);
    EXPECT_FALSE(E.Ok);
    EXPECT_TRUE(E.Abgebrochen);

    // The port is read while the server still runs. After Stoppe() the request goes to an address
    // that was valid a moment before, which gives a refused connection.
    const int Port = Hub.Port();
    Hub.Stoppe();
    E = Net::HttpGet("http://127.0.0.1:" + QString::number(Port) + "/x", Body);
    EXPECT_FALSE(E.Ok);
    EXPECT_TRUE(E.Fehler.startsWith("Keine Verbindung zum Server."));
}

// An answer kept in memory has a limit (a script's answer: 4 MB); a 1 GiB
// answer, announced or not, fails at once with a German text and leaves
// nothing. A download into a file takes what it is given, up to a limit of
// its own when one is set.
TEST_F(Http, EineZuGrosseAntwortWirdAbgelehntUndNichtBehalten)
{
    const qint64 GiB = qint64(1024) * 1024 * 1024;
    struct TFall {
        const char *Name;
        qint64 Bytes;
        bool Laenge;
        bool Ok;
    };
    // The cases lie on both sides of the limit: exactly MaxAntwortImSpeicher passes, one byte more
    // does not. Without an announced length the client can notice the excess only by counting what
    // arrives.
    const TFall Faelle[] = {
        {"1 GiB announced", GiB, true, false},
        {"1 GiB without a length", GiB, false, false},
        {"one byte over the limit, without a length", Net::MaxAntwortImSpeicher + 1, false, false},
        {"just the limit", Net::MaxAntwortImSpeicher, true, true},
    };
    for (const TFall &f : Faelle) {
        SCOPED_TRACE(f.Name);
        Hub.SetzeKonfiguration({{"riesig", QJsonObject{{"listdir.php", QJsonObject{{"bytes", f.Bytes}, {"laenge", f.Laenge}}}}}});
        // The buffer starts with old content, so an empty Body after a refusal shows that it was
        // cleared and not merely left untouched.
        QByteArray Body("alt");
        const Net::TErgebnis E = Net::HttpGet(Url("/transfer.echt/listdir.php?folder=x/"), Body);
        EXPECT_EQ(E.Ok, f.Ok) << E.Fehler.toStdString();
        if (f.Ok) {
            EXPECT_EQ(Body.size(), f.Bytes);
        } else {
            EXPECT_EQ(E.Fehler, QString::fromUtf8("Die Antwort des Servers ist zu groß."));
            EXPECT_TRUE(Body.isEmpty());
            // Less than twice the limit received means that the transfer was broken off early.
            // Reading the whole 1 GiB and dropping it afterwards would fail here.
            EXPECT_LT(E.Bytes, 2 * Net::MaxAntwortImSpeicher);
        }
    }

    // into a file: more than the memory limit, and a limit of the call's own
    Hub.SetzeKonfiguration({{"riesig", QJsonObject{{"gross.EXP", QJsonObject{{"bytes", 6 * 1024 * 1024}, {"laenge", false}}}}}});
    QBuffer Datei;
    Datei.open(QIODevice::WriteOnly);
    Net::TErgebnis E = Net::HttpGetDatei(Url("/transfer.echt/frserver/gross.EXP"), Datei);
    EXPECT_TRUE(E.Ok) << E.Fehler.toStdString();
    EXPECT_EQ(Datei.data().size(), 6 * 1024 * 1024);
    Net::THttpOptionen Opt;
    // The call's own limit of 1 MiB stands against an answer of 6 MiB whose length is not
    // announced, so it has to take effect while the data is running in.
    Opt.MaxBytes = 1024 * 1024;
    QBuffer Begrenzt;
    Begrenzt.open(QIODevice::WriteOnly);
    E = Net::HttpGetDatei(Url("/transfer.echt/frserver/gross.EXP"), Begrenzt, Opt);
    EXPECT_FALSE(E.Ok);
    EXPECT_EQ(E.Fehler, QString::fromUtf8("Die Antwort des Servers ist zu groß."));
}

// What a server echoes of a request never brings back the secrets of its
// query: the status line comes blacked out, and so does any text passed on.
TEST_F(Http, GeheimnisseDerAnfrageWerdenGeschwaerzt)
{
    // %FC is "ü" in Latin-1 but no valid UTF-8 on its own, so the decoded password depends on the
    // character set that a server assumes.
    const QString Anfrage = Url("/transfer.echt/listdir.php?folder=x/&usr=u&ken=Ge%20heim%FC&unr=0123");
    // The secret is listed in each form in which it may come back: as sent, decoded as UTF-8 with
    // U+FFFD for the bad byte, and decoded as Latin-1. A form missing from the list would pass the
    // blacking out by value.
    EXPECT_EQ(Net::UrlGeheimnisse(Anfrage), QStringList({"Ge%20heim%FC", QString::fromUtf8("Ge heim\uFFFD"),
                                                          QString::fromUtf8("Ge heimü")}));
    // With an empty list the values are found by their key alone, in capitals too. A value ends at
    // "&" or ";", and usr and unr stay readable.
    EXPECT_EQ(Net::Geschwaerzt("Seite /x.php?usr=u&ken=ab&unr=1 und KENNWORT=xy;", {}),
              "Seite /x.php?usr=u&ken=****&unr=1 und KENNWORT=****;");
    EXPECT_EQ(Net::Geschwaerzt(QString::fromUtf8("Ihr Schlüssel Ge heimü ist falsch"), Net::UrlGeheimnisse(Anfrage)),
              QString::fromUtf8("Ihr Schlüssel **** ist falsch"));
    EXPECT_EQ(Net::Geschwaerzt("abc abc", {"abc"}), "abc abc"); // too short to find safely

    Hub.SetzeKonfiguration({{"echo_status", true}});
    QByteArray Body;
    const Net::TErgebnis E = Net::HttpGet(Anfrage, Body);
    EXPECT_EQ(E.Status, 500);
    EXPECT_TRUE(E.StatusZeile.contains("ken=****")) << E.StatusZeile.toStdString();
    // "heim" is part of all three forms of the secret, so this one check covers the encoded and
    // both decoded spellings.
    EXPECT_FALSE(E.StatusZeile.contains("heim")) << E.StatusZeile.toStdString();
}

TEST_F(Http, DurchDenProxyMitAnmeldung)
{
    TTinyProxy Proxy("proxyuser", "pr0xyGeheim9");
    ASSERT_TRUE(Proxy.Laeuft()) << Proxy.Fehler().toStdString();
    Net::THttpOptionen Opt;
    Opt.Proxy = {true, "127.0.0.1", Proxy.Port(), "proxyuser", "pr0xyGeheim9"};
    QByteArray Body;
    Net::TErgebnis E = Net::HttpGet(Url("/transfer.echt/frserver/datei.EXP"), Body, Opt);
    EXPECT_EQ(E.Status, 200);
    EXPECT_EQ(Body, AlleBytes());
    // The server's own record shows that the request reached it, and that it came exactly once.
    EXPECT_EQ(Hub.Anfragen("/transfer.echt/frserver/datei.EXP").size(), 1);

    Opt.Proxy.Passwort = "falsch";
    E = Net::HttpGet(Url("/transfer.echt/frserver/datei.EXP"), Body, Opt);
    EXPECT_GE(E.Status, 400); // refused by the proxy
    // Error texts may end up in front of the user or in a log, so the password that was tried must
    // not be quoted in them.
    EXPECT_FALSE(E.Fehler.contains("falsch"));
}

TEST(Https, ZertifikatUndHostWerdenGeprueft)
{
    QTemporaryDir Root;
    SchreibeTestDatei(Root.filePath("x.txt"), "sicher");
    THubStandIn Hub(Root.path(), "u", "k", "0123", true);
    ASSERT_TRUE(Hub.Laeuft()) << Hub.Fehler().toStdString();
    QByteArray Body;
    Net::TErgebnis E = Net::HttpGet("https://" + Hub.Host() + "/x.txt", Body);
    EXPECT_FALSE(E.Ok); // a certificate nobody vouches for
    EXPECT_TRUE(Body.isEmpty());

    Net::THttpOptionen Opt;
    // The server's own certificate is named as the CA file. Nothing else differs from the first
    // request, so the refusal there was a matter of trust and not of the connection.
    Opt.CaDatei = Hub.Zertifikat();
    E = Net::HttpGet("https://" + Hub.Host() + "/x.txt", Body, Opt);
    EXPECT_TRUE(E.Ok) << E.Fehler.toStdString();
    EXPECT_EQ(Body, "sicher");

    // the certificate names 127.0.0.1, not localhost
    E = Net::HttpGet("https://localhost:" + QString::number(Hub.Port()) + "/x.txt", Body, Opt);
    EXPECT_FALSE(E.Ok);
}

// One session serves all the direct steps, and they build on each other: the upload creates the
// file that is then extended, listed, fetched and deleted. Uploads are checked on the server's
// disk through Root and not through the client, so an error made alike in both directions would
// still show.
TEST(Ftp, PutAnhaengenListeHolenLoeschenDirektUndUeberProxy)
{
    QTemporaryDir Root;
    QDir().mkpath(Root.filePath("ftp/incoming.echt"));
    // The password contains ":" and "@", the separators of user, password and host in a URL. Put
    // into an FTP address without encoding, it would be split in the wrong place.
    TFtpTestServer Server(Root.path(), "stat0123", "ge:heim@");
    ASSERT_TRUE(Server.Laeuft()) << Server.Fehler().toStdString();
    QTemporaryDir Lokal;
    SchreibeTestDatei(Lokal.filePath("01230001.EXP"), AlleBytes());

    Net::TFtpZugang Z;
    Z.Host = Server.Host();
    Z.User = "stat0123";
    Z.Passwort = "ge:heim@";
    Net::TFtpSitzung S(Z);
    Net::TErgebnis E = S.Verbinden("/ftp/incoming.echt/");
    ASSERT_TRUE(E.Ok) << E.Fehler.toStdString();
    E = S.Put(Lokal.filePath("01230001.EXP"), "/ftp/incoming.echt/", "01230001.EXP");
    EXPECT_TRUE(E.Ok) << E.Fehler.toStdString();
    // 226 is the FTP reply that closes a completed data transfer.
    EXPECT_EQ(E.Status, 226);
    EXPECT_EQ(LiesTestDatei(Root.filePath("ftp/incoming.echt/01230001.EXP")), AlleBytes()); // byte-exact
    // The last argument asks for appending instead of replacing. The file grows from 4096 to 4100
    // bytes, the size that the listing has to report.
    E = S.PutDaten("dazu", "/ftp/incoming.echt/", "01230001.EXP", true);
    EXPECT_TRUE(E.Ok);
    EXPECT_EQ(LiesTestDatei(Root.filePath("ftp/incoming.echt/01230001.EXP")), AlleBytes() + "dazu");

    QList<Net::TFtpEintrag> Liste;
    ASSERT_TRUE(S.Liste("/ftp/incoming.echt/", Liste).Ok);
    ASSERT_EQ(Liste.size(), 1);
    EXPECT_EQ(Liste[0].Name, "01230001.EXP");
    EXPECT_EQ(Liste[0].Groesse, 4100);

    E = S.Get("/ftp/incoming.echt/", "01230001.EXP", Lokal.filePath("zurueck.EXP"));
    EXPECT_TRUE(E.Ok);
    EXPECT_EQ(LiesTestDatei(Lokal.filePath("zurueck.EXP")), AlleBytes() + "dazu");
    // A failed download must not leave an empty local file, which could later be taken for a
    // received one.
    E = S.Get("/ftp/incoming.echt/", "fehlt.EXP", Lokal.filePath("fehlt.EXP"));
    EXPECT_FALSE(E.Ok);
    EXPECT_FALSE(QFile::exists(Lokal.filePath("fehlt.EXP")));

    EXPECT_TRUE(S.Loeschen("/ftp/incoming.echt/", "01230001.EXP").Ok);
    EXPECT_FALSE(QFile::exists(Root.filePath("ftp/incoming.echt/01230001.EXP")));
    // The second deletion finds no file any more, so the refusal of the server has to reach the
    // caller.
    EXPECT_FALSE(S.Loeschen("/ftp/incoming.echt/", "01230001.EXP").Ok);

    // active mode, and a wrong password
    Z.Passiv = false;
    Net::TFtpSitzung Aktiv(Z);
    // No Verbinden() comes before this Put(), so the session has to connect by itself. The folder
    // is given without outer slashes and has to lead to the same place.
    EXPECT_TRUE(Aktiv.Put(Lokal.filePath("01230001.EXP"), "ftp/incoming.echt", "aktiv.EXP").Ok);
    EXPECT_EQ(LiesTestDatei(Root.filePath("ftp/incoming.echt/aktiv.EXP")), AlleBytes());
    Z.Passwort = "falsch";
    Net::TFtpSitzung Falsch(Z);
    E = Falsch.Verbinden("/ftp/");
    EXPECT_FALSE(E.Ok);
    // 530 is the FTP reply for a refused log-on. It is passed on as the status so that a wrong
    // password can be told from an unreachable server.
    EXPECT_EQ(E.Status, 530);
    EXPECT_FALSE(Falsch.Verbunden());

    // through the FTP proxy: the log-on names the server as user@host:port
    TFtpProxy Proxy;
    ASSERT_TRUE(Proxy.Laeuft()) << Proxy.Fehler().toStdString();
    // Z was changed for the two sessions before, so the right password and passive mode are set
    // again. Otherwise this part would fail for reasons that have nothing to do with the proxy.
    Z.Passwort = "ge:heim@";
    Z.Passiv = true;
    Z.ProxyHost = "127.0.0.1";
    Z.ProxyPort = Proxy.Port();
    Net::TFtpSitzung UeberProxy(Z);
    E = UeberProxy.Put(Lokal.filePath("01230001.EXP"), "/ftp/incoming.echt/", "proxy.EXP");
    EXPECT_TRUE(E.Ok) << E.Fehler.toStdString() << Proxy.Log().toStdString();
    EXPECT_EQ(LiesTestDatei(Root.filePath("ftp/incoming.echt/proxy.EXP")), AlleBytes());
    EXPECT_TRUE(Proxy.Log().contains("stat0123"));
}

TEST(Url, WerteUndPfadeWerdenKodiert)
{
    // UrlWert() encodes "/" as well, because a value must not contain any separator. UrlPfad()
    // keeps "/" between folders but encodes "#", which would otherwise start a fragment and cut
    // the file name off.
    EXPECT_EQ(Net::UrlWert("a b&c=d#e/f"), "a%20b%26c%3Dd%23e%2Ff");
    EXPECT_EQ(Net::UrlPfad("ordner/datei #1.EXP"), "ordner/datei%20%231.EXP");
}
