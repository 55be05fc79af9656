// The HTTP window and the plain GET against the hub stand-in and an HTTP proxy.

#include "KanalHilfen.h"

#include <QJsonArray>
#include <QLabel>
#include <QTcpServer>
#include <gtest/gtest.h>

// Fetches pages through the HTTP window and through the plain GET and checks the text each hands
// back. HttpGetText takes its proxy as arguments, while HttpGetProxy reads it from the global
// settings. Both put the page or an error text into the same variable, so only the return value
// tells them apart.
class HttpFenster : public KanalTest {};

TEST_F(HttpFenster, FetchesTheScriptAndReportsAFailureWithTheStatusLine)
{
    QString Antwort;
    // without "://" the address gets http:// in front; a proxy host alone is no proxy
    EXPECT_TRUE(HttpGetText(HubHost + "/" + HubOrdner + "/abholer.php?pfad=x&abholer=y", "Titel", Antwort, false,
                            "u", "p", "nirgendwo.invalid", 3128));
    EXPECT_EQ(Antwort, "Datei nicht gefunden");
    ASSERT_EQ(Hub->Anfragen("/transfer.echt/abholer.php").size(), 1);
    EXPECT_EQ(Hub->Anfragen("/transfer.echt/abholer.php")[0]["accept"].toString(), "text/html, */*");

    EXPECT_FALSE(HttpGetText("http://" + HubHost + "/gibt/es/nicht.txt", "Titel", Antwort, false, "", "", "", 0));
    EXPECT_EQ(Antwort, "Fehler: HTTP/1.1 404 Not Found");

    // nobody listens: a failure with the client's text, no exception
    QTcpServer Frei;
    // Port 0 lets the system pick a free port; once the socket is closed again, a connection to
    // that port is refused.
    ASSERT_TRUE(Frei.listen(QHostAddress::LocalHost, 0));
    const int Port = Frei.serverPort();
    Frei.close();
    EXPECT_FALSE(HttpGetText("http://127.0.0.1:" + QString::number(Port) + "/x", "Titel", Antwort, false, "", "", "", 0));
    EXPECT_TRUE(Antwort.startsWith("Fehler: Keine Verbindung zum Server.")) << Antwort.toStdString();

    // One window for each of the three calls, the failed ones included.
    ASSERT_EQ(DialogSeam::Shown().size(), 3);
    EXPECT_EQ(DialogSeam::Shown()[0].caption, "http");
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Titel");
}

TEST_F(HttpFenster, GoesThroughTheProxyOnlyWithItsAuthentication)
{
    TTinyProxy Proxy("proxyuser", "Geheim42");
    ASSERT_TRUE(Proxy.Laeuft()) << Proxy.Fehler().toStdString();
    ProxyIP = "127.0.0.1";
    ProxyHTTPPort = QString::number(Proxy.Port());
    ProxyUser = "proxyuser";
    ProxyPasswort = "Geheim42";
    const QString Url = "http://" + HubHost + "/" + HubOrdner + "/abholer.php?pfad=a&abholer=b";
    QString Antwort;
    // Address and port of the proxy are already set, yet without authentication the request must
    // go direct. This has to be checked first, because the proxy's log keeps later requests.
    ProxyAuthentifizierung = false;
    EXPECT_TRUE(HttpGetProxy(Url, "Titel", Antwort));
    EXPECT_FALSE(Proxy.Log().contains("abholer.php"));
    ProxyAuthentifizierung = true;
    EXPECT_TRUE(HttpGetProxy(Url, "Titel", Antwort));
    EXPECT_TRUE(Proxy.Log().contains("abholer.php"));
    ProxyPasswort = "falsch";
    // The hub could be reached directly, so this failure also shows that there is no fallback past
    // the proxy.
    EXPECT_FALSE(HttpGetProxy(Url, "Titel", Antwort));
    EXPECT_TRUE(Antwort.startsWith("Fehler: ")) << Antwort.toStdString();

    EXPECT_EQ(ProxyHttpPortZahl("8080"), 8080);
    // Text that is not a number, or no text, gives port 80.
    EXPECT_EQ(ProxyHttpPortZahl("acht"), 80);
    EXPECT_EQ(ProxyHttpPortZahl(""), 80);
}

TEST_F(HttpFenster, AStatusTextIsShownOnceAcrossWindows)
{
    TFIndyHttpForm A, B;
    A.IndyHttpStatus("Verbunden mit dem Hub");
    EXPECT_EQ(A.laStatus->text(), "Verbunden mit dem Hub");
    // B stays empty because A has already shown this text: the last status is shared by the
    // windows, and only a different one appears.
    B.IndyHttpStatus("Verbunden mit dem Hub");
    EXPECT_EQ(B.laStatus->text(), "");
    B.IndyHttpStatus("Getrennt");
    EXPECT_EQ(B.laStatus->text(), "Getrennt");
    A.Setup("hub.example/x", "T", false, nullptr, false, "", "", "", 0);
    EXPECT_EQ(A.Url(), "http://hub.example/x");
    // An address that already contains "://" stays as it is, even with a second one further on.
    A.Setup("ftp://a/b://c", "T", false, nullptr, false, "", "", "", 0);
    EXPECT_EQ(A.Url(), "ftp://a/b://c");
}

TEST_F(HttpFenster, PlainGetWithoutWindow)
{
    QString Body;
    EXPECT_TRUE(HttpGetPlain(HubHost + "/" + HubOrdner + "/abholer.php?pfad=a&abholer=b", Body));
    EXPECT_EQ(Body, "Datei nicht gefunden");
    EXPECT_FALSE(HttpGetPlain("http://" + HubHost + "/fehlt.txt", Body));
    // On failure the text of the previous call is cleared, and unlike with the window no error
    // text takes its place.
    EXPECT_TRUE(Body.isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}
