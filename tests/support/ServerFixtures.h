#pragma once
// Servers for tests, on 127.0.0.1 only, each on a free port and with a folder
// of its own; the destructor stops each by its own process id, so test runs
// side by side never meet.
//
//   THubStandIn    the hub's web server and scripts (fixtures/hub_server.py;
//                  its header lists the scripts and the fault switches)
//   TFtpTestServer an FTP server (Debian's python3-pyftpdlib, fixtures/ftp_server.py)
//   TTinyProxy     an HTTP proxy with basic authentication (tinyproxy; its
//                  user and password: letters and digits only)
//   TFtpProxy      an FTP proxy that takes the log-on user@host:port (ftp-proxy)
//
// A hub stand-in and an FTP server may share one root folder: files put by FTP
// into Root/ftp/incoming.echt then show in the hub's inbox listing.
//
//   TFtpTestServer Ftp(Root, "stat0123", "geheim");
//   THubStandIn Hub(Root, "stat0123", "geheim", "0123");
//   ASSERT_TRUE(Hub.Laeuft() && Ftp.Laeuft()) << Hub.Fehler() << Ftp.Fehler();
//   ... HubHost = Hub.Host();  // "127.0.0.1:<port>"
//   Hub.SetzeKonfiguration({{"ok_ab_versuch", 3}});
//   for (const QJsonObject &A : Hub.Anfragen()) ... A["query"].toObject()["datei"] ...

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TTestServer {
public:
    virtual ~TTestServer();
    TTestServer(const TTestServer &) = delete;
    TTestServer &operator=(const TTestServer &) = delete;

    bool Laeuft() const { return FPort > 0 && FProzess.state() == QProcess::Running; }
    int Port() const { return FPort; }
    QString Host() const { return QStringLiteral("127.0.0.1:") + QString::number(FPort); }
    // Why the start failed, with the server's own output.
    const QString &Fehler() const { return FFehler; }
    // The server's folder (its configuration, logs and output).
    QString Ordner() const { return FOrdner.path(); }
    QString Datei(const QString &Name) const { return FOrdner.filePath(Name); }
    // The server's output (stdout and stderr).
    QString Ausgabe() const;
    void Stoppe();

protected:
    TTestServer() = default;
    // Starts Programm; the port comes from PortDatei (written by the server)
    // or, when Port > 0, is that port once it accepts connections.
    bool Starte(const QString &Programm, const QStringList &Argumente, const QString &PortDatei, int Port = 0);
    // A port that is free at the moment (the server may still lose it).
    static int FreierPort();

    QTemporaryDir FOrdner;
    QProcess FProzess;
    int FPort = 0;
    QString FFehler;
};

class THubStandIn : public TTestServer {
public:
    // Root: the web root; Usr/Ken/Unr: the log-on the scripts accept.
    // Tls: https with a certificate for 127.0.0.1 (Zertifikat()).
    THubStandIn(const QString &Root, const QString &Usr, const QString &Ken, const QString &Unr, bool Tls = false);
    // The fault switches (see fixtures/hub_server.py); read on every request.
    void SetzeKonfiguration(const QJsonObject &Konfiguration);
    // Every request so far: method, path, query (decoded), raw, status.
    QList<QJsonObject> Anfragen() const;
    // The requests of one script or file path ("/transfer.echt/upload_teil.php").
    QList<QJsonObject> Anfragen(const QString &Pfad) const;
    void LeereAnfragen();
    // The server certificate (PEM) of a Tls stand-in.
    QString Zertifikat() const { return Datei(QStringLiteral("hub.crt")); }
};

class TFtpTestServer : public TTestServer {
public:
    // NurLesen: folders below Root where a put is refused with 550.
    TFtpTestServer(const QString &Root, const QString &User, const QString &Passwort,
                   const QStringList &NurLesen = {});
    // The server's log of commands (LIST, STOR, DELE, ...).
    QString Log() const;
};

class TTinyProxy : public TTestServer {
public:
    TTinyProxy(const QString &User, const QString &Passwort);
    QString Log() const;
};

class TFtpProxy : public TTestServer {
public:
    TFtpProxy();
    QString Log() const;
};

// An SMTP server (Debian's python3-aiosmtpd, fixtures/smtp_server.py) that
// keeps every message; with Tls STARTTLS is offered and required (its
// certificate for 127.0.0.1: Zertifikat()), with User also that log-on.
class TSmtpTestServer : public TTestServer {
public:
    // Implizit: TLS from the first byte instead of STARTTLS (with Tls).
    explicit TSmtpTestServer(bool Tls = false, const QString &User = QString(), const QString &Passwort = QString(),
                             bool Implizit = false);
    // The messages as they arrived, oldest first.
    QList<QByteArray> Mails() const;
    // Envelope sender and recipients of message n (from 0).
    QJsonObject Umschlag(int n) const;
    // From now on RCPT TO this address is refused with 550.
    void WeiseAb(const QString &Adresse);
    QString Zertifikat() const { return Datei(QStringLiteral("smtp.crt")); }
};

// A POP3 stand-in (fixtures/pop3_server.py) that knows one log-on and logs
// each try ("ANMELDUNG <user> ok" / "abgewiesen").
class TPop3TestServer : public TTestServer {
public:
    TPop3TestServer(const QString &User, const QString &Passwort);
    QStringList Anmeldungen() const;
};

// A self-signed certificate for 127.0.0.1 into Zertifikat and Schluessel;
// false with openssl's output in Fehler.
bool ErzeugeTestZertifikat(const QString &Zertifikat, const QString &Schluessel, QString &Fehler);

// The fixture scripts' folder (tests/fixtures).
QString FixturesOrdner();
