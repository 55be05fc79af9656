#include "ServerFixtures.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace {

QString LiesDatei(const QString &Pfad)
{
    QFile F(Pfad);
    return F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QString();
}

bool SchreibeDatei(const QString &Pfad, const QByteArray &Inhalt)
{
    QFile F(Pfad);
    if (!F.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return F.write(Inhalt) == Inhalt.size();
}

bool NimmtVerbindungAn(int Port)
{
    QTcpSocket S;
    S.connectToHost(QStringLiteral("127.0.0.1"), quint16(Port));
    const bool Ok = S.waitForConnected(200);
    S.abort();
    return Ok;
}

} // namespace

QString FixturesOrdner()
{
    return QStringLiteral(TRAMBEL_FIXTURES_DIR);
}

TTestServer::~TTestServer()
{
    Stoppe();
}

void TTestServer::Stoppe()
{
    if (FProzess.state() != QProcess::NotRunning) {
        const qint64 Pid = FProzess.processId();
        if (Pid > 0)
            ::kill(pid_t(Pid), SIGTERM);
        if (!FProzess.waitForFinished(5000)) {
            FProzess.kill();
            FProzess.waitForFinished(2000);
        }
    }
    FPort = 0;
}

QString TTestServer::Ausgabe() const
{
    return LiesDatei(FOrdner.filePath(QStringLiteral("ausgabe.txt")));
}

int TTestServer::FreierPort()
{
    QTcpServer S;
    if (!S.listen(QHostAddress::LocalHost, 0))
        return 0;
    const int P = S.serverPort();
    S.close();
    return P;
}

bool TTestServer::Starte(const QString &Programm, const QStringList &Argumente, const QString &PortDatei, int Port)
{
    FFehler.clear();
    if (!FOrdner.isValid()) {
        FFehler = QStringLiteral("kein Ordner für den Server");
        return false;
    }
    FProzess.setProcessChannelMode(QProcess::MergedChannels);
    FProzess.setStandardOutputFile(FOrdner.filePath(QStringLiteral("ausgabe.txt")), QIODevice::Append);
    FProzess.setStandardInputFile(QProcess::nullDevice());
    FProzess.setWorkingDirectory(FOrdner.path());
    FProzess.start(Programm, Argumente);
    if (!FProzess.waitForStarted(5000)) {
        FFehler = Programm + QStringLiteral(" startet nicht: ") + FProzess.errorString();
        return false;
    }
    QDeadlineTimer Frist(15000);
    while (!Frist.hasExpired()) {
        if (FProzess.state() != QProcess::Running || FProzess.waitForFinished(0)) {
            FFehler = Programm + QStringLiteral(" hat sich beendet: ") + Ausgabe();
            return false;
        }
        int P = Port;
        if (P <= 0 && !PortDatei.isEmpty())
            P = LiesDatei(PortDatei).trimmed().toInt();
        if (P > 0 && NimmtVerbindungAn(P)) {
            FPort = P;
            return true;
        }
        QThread::msleep(30);
    }
    FFehler = Programm + QStringLiteral(" meldet keinen Port: ") + Ausgabe();
    Stoppe();
    return false;
}

// ---- hub ----

THubStandIn::THubStandIn(const QString &Root, const QString &Usr, const QString &Ken, const QString &Unr, bool Tls)
{
    QStringList Args{FixturesOrdner() + QStringLiteral("/hub_server.py"), QStringLiteral("--root"), Root,
                     QStringLiteral("--port-file"), Datei(QStringLiteral("port")), QStringLiteral("--usr"), Usr,
                     QStringLiteral("--ken"), Ken, QStringLiteral("--unr"), Unr, QStringLiteral("--config"),
                     Datei(QStringLiteral("konfiguration.json")), QStringLiteral("--log"),
                     Datei(QStringLiteral("anfragen.jsonl"))};
    if (Tls) {
        QProcess O;
        O.setProcessChannelMode(QProcess::MergedChannels);
        O.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                 QStringLiteral("-keyout"), Datei(QStringLiteral("hub.key")), QStringLiteral("-out"), Zertifikat()});
        if (!O.waitForFinished(30000) || O.exitCode() != 0) {
            FFehler = QStringLiteral("openssl: ") + QString::fromUtf8(O.readAll());
            return;
        }
        Args << QStringLiteral("--cert") << Zertifikat() << QStringLiteral("--key") << Datei(QStringLiteral("hub.key"));
    }
    Starte(QStringLiteral("/usr/bin/python3"), Args, Datei(QStringLiteral("port")));
}

void THubStandIn::SetzeKonfiguration(const QJsonObject &Konfiguration)
{
    // written whole and renamed, so a request never reads half a file
    const QString Ziel = Datei(QStringLiteral("konfiguration.json"));
    SchreibeDatei(Ziel + QStringLiteral(".neu"), QJsonDocument(Konfiguration).toJson());
    QFile::remove(Ziel);
    QFile::rename(Ziel + QStringLiteral(".neu"), Ziel);
}

QList<QJsonObject> THubStandIn::Anfragen() const
{
    QList<QJsonObject> L;
    for (const QString &Zeile : LiesDatei(Datei(QStringLiteral("anfragen.jsonl"))).split(QLatin1Char('\n'))) {
        const QJsonDocument D = QJsonDocument::fromJson(Zeile.toUtf8());
        if (D.isObject())
            L.append(D.object());
    }
    return L;
}

QList<QJsonObject> THubStandIn::Anfragen(const QString &Pfad) const
{
    QList<QJsonObject> L;
    for (const QJsonObject &A : Anfragen())
        if (A.value(QStringLiteral("path")).toString() == Pfad)
            L.append(A);
    return L;
}

void THubStandIn::LeereAnfragen()
{
    QFile::remove(Datei(QStringLiteral("anfragen.jsonl")));
}

// ---- FTP ----

TFtpTestServer::TFtpTestServer(const QString &Root, const QString &User, const QString &Passwort,
                               const QStringList &NurLesen)
{
    QStringList Args{FixturesOrdner() + QStringLiteral("/ftp_server.py"), QStringLiteral("--root"), Root,
                     QStringLiteral("--port-file"), Datei(QStringLiteral("port")), QStringLiteral("--user"), User,
                     QStringLiteral("--password"), Passwort, QStringLiteral("--log"), Datei(QStringLiteral("ftp.log"))};
    for (const QString &Ordner : NurLesen)
        Args << QStringLiteral("--nur-lesen") << Ordner;
    Starte(QStringLiteral("/usr/bin/python3"), Args, Datei(QStringLiteral("port")));
}

QString TFtpTestServer::Log() const
{
    return LiesDatei(Datei(QStringLiteral("ftp.log")));
}

// ---- proxies ----

TTinyProxy::TTinyProxy(const QString &User, const QString &Passwort)
{
    for (int Versuch = 0; Versuch < 5 && !Laeuft(); ++Versuch) {
        const int P = FreierPort();
        const QString Conf = QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 60\nLogFile \"%2\"\nLogLevel Info\n"
                                            "MaxClients 20\nBasicAuth %3 %4\n")
                                 .arg(P)
                                 .arg(Datei(QStringLiteral("tinyproxy.log")), User, Passwort);
        SchreibeDatei(Datei(QStringLiteral("tinyproxy.conf")), Conf.toUtf8());
        Starte(QStringLiteral("tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"), Datei(QStringLiteral("tinyproxy.conf"))},
               QString(), P);
    }
}

QString TTinyProxy::Log() const
{
    return LiesDatei(Datei(QStringLiteral("tinyproxy.log")));
}

TFtpProxy::TFtpProxy()
{
    for (int Versuch = 0; Versuch < 5 && !Laeuft(); ++Versuch) {
        const int P = FreierPort();
        const QString Conf = QStringLiteral("[-Global-]\nServerType standalone\nListen 127.0.0.1\nPort %1\n"
                                            "AllowMagicUser yes\nDestinationAddress 127.0.0.1\n"
                                            "PidFile %2\nLogDestination %3\nLogLevel INF\n")
                                 .arg(P)
                                 .arg(Datei(QStringLiteral("ftp-proxy.pid")), Datei(QStringLiteral("ftp-proxy.log")));
        SchreibeDatei(Datei(QStringLiteral("ftp-proxy.conf")), Conf.toUtf8());
        Starte(QStringLiteral("/usr/sbin/ftp-proxy"),
               {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("-f"), Datei(QStringLiteral("ftp-proxy.conf"))},
               QString(), P);
    }
}

QString TFtpProxy::Log() const
{
    return LiesDatei(Datei(QStringLiteral("ftp-proxy.log")));
}

// ---- mail ----

bool ErzeugeTestZertifikat(const QString &Zertifikat, const QString &Schluessel, QString &Fehler)
{
    QProcess O;
    O.setProcessChannelMode(QProcess::MergedChannels);
    O.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
             QStringLiteral("-keyout"), Schluessel, QStringLiteral("-out"), Zertifikat});
    if (!O.waitForFinished(30000) || O.exitCode() != 0) {
        Fehler = QStringLiteral("openssl: ") + QString::fromUtf8(O.readAll());
        return false;
    }
    return true;
}

TSmtpTestServer::TSmtpTestServer(bool Tls, const QString &User, const QString &Passwort, bool Implizit)
{
    QStringList Args{FixturesOrdner() + QStringLiteral("/smtp_server.py"), QStringLiteral("--dir"),
                     Datei(QStringLiteral("mails")), QStringLiteral("--port-file"), Datei(QStringLiteral("port")),
                     QStringLiteral("--refuse-file"), Datei(QStringLiteral("abweisen"))};
    if (Tls) {
        if (!ErzeugeTestZertifikat(Zertifikat(), Datei(QStringLiteral("smtp.key")), FFehler))
            return;
        Args << QStringLiteral("--cert") << Zertifikat() << QStringLiteral("--key") << Datei(QStringLiteral("smtp.key"));
        if (Implizit)
            Args << QStringLiteral("--implicit");
    }
    if (!User.isEmpty())
        Args << QStringLiteral("--user") << User << QStringLiteral("--password") << Passwort;
    Starte(QStringLiteral("/usr/bin/python3"), Args, Datei(QStringLiteral("port")));
}

void TSmtpTestServer::WeiseAb(const QString &Adresse)
{
    QFile F(Datei(QStringLiteral("abweisen")));
    if (F.open(QIODevice::Append))
        F.write(Adresse.toUtf8() + "\n");
}

QList<QByteArray> TSmtpTestServer::Mails() const
{
    QList<QByteArray> L;
    for (int n = 1;; ++n) {
        QFile F(Datei(QStringLiteral("mails/mail-%1.eml").arg(n)));
        if (!F.open(QIODevice::ReadOnly))
            break;
        L.append(F.readAll());
    }
    return L;
}

QJsonObject TSmtpTestServer::Umschlag(int n) const
{
    return QJsonDocument::fromJson(LiesDatei(Datei(QStringLiteral("mails/mail-%1.json").arg(n + 1))).toUtf8()).object();
}

TPop3TestServer::TPop3TestServer(const QString &User, const QString &Passwort)
{
    Starte(QStringLiteral("/usr/bin/python3"),
           {FixturesOrdner() + QStringLiteral("/pop3_server.py"), QStringLiteral("--port-file"),
            Datei(QStringLiteral("port")), QStringLiteral("--user"), User, QStringLiteral("--password"), Passwort,
            QStringLiteral("--log"), Datei(QStringLiteral("pop3.log"))},
           Datei(QStringLiteral("port")));
}

QStringList TPop3TestServer::Anmeldungen() const
{
    return LiesDatei(Datei(QStringLiteral("pop3.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
