#pragma once
// HTTP and FTP over libcurl: the one network client of the program.
//
// Every call runs on the calling (window) thread and lets pending window
// messages run while it waits, so windows stay live; a progress function may
// stop the transfer. Texts for the user are German and never hold a password.
//
// HTTP: GET into memory or a file (optionally resuming with a Range request),
// HEAD, through an HTTP proxy with basic authentication, with a time-out.
// "https://" addresses keep certificate and host checks on.
// FTP: a session (TFtpSitzung) that keeps its connection between calls: put
// (store or append), get, list, delete, directly or through an FTP proxy that
// takes the log-on as user@host:port.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;

namespace Net {

// An HTTP proxy; basic authentication when User is not empty.
struct TProxy {
    bool Aktiv = false;
    QString Host;
    int Port = 80;
    QString User;
    QString Passwort;
};

// Called while a transfer runs: bytes so far and the expected total (0 when
// unknown). Returning false stops the transfer.
using TFortschritt = std::function<bool(qint64 Bytes, qint64 Gesamt)>;

struct THttpOptionen {
    int TimeoutMs = 60000;     // whole request; 0 none
    int ConnectTimeoutMs = 0;  // 0: the whole time-out
    TProxy Proxy;
    int MaxRedirects = 10;
    QString UserAgent = QStringLiteral("Trambel");
    QString Accept;            // the Accept header; empty: libcurl's own
    QString CaDatei;           // further trusted certificates (PEM); empty: the system's
    qint64 FortsetzenAb = -1;  // >= 0: ask for the bytes from there on (206 expected)
    // The most bytes of an answer: -1 the call's own limit (HttpGet
    // MaxAntwortImSpeicher, a file none), 0 none. Beyond it the call fails with
    // "Die Antwort des Servers ist zu groß." and keeps nothing.
    qint64 MaxBytes = -1;
    TFortschritt Fortschritt;
};

// The limit of an answer kept in memory (a script's answer).
constexpr qint64 MaxAntwortImSpeicher = qint64(4) * 1024 * 1024;

struct TErgebnis {
    bool Ok = false;           // the transfer ran to its end
    int Status = 0;            // HTTP status or last FTP reply code
    int CurlCode = 0;
    QString Fehler;            // German, empty when Ok
    qint64 Bytes = 0;          // body bytes moved
    qint64 Laenge = -1;        // announced length (Content-Length / FTP size), -1 unknown
    bool Abgebrochen = false;  // stopped by the progress function
    QString StatusZeile;       // HTTP: the status line of the last answer ("HTTP/1.1 404 Not Found")
};

// GET into Body. Ok also for statuses >= 300 (the body is the error page);
// callers judge Status. An answer over the limit leaves Body empty.
TErgebnis HttpGet(const QString &Url, QByteArray &Body, const THttpOptionen &Opt = {});
// GET appended to Ziel (open for writing). With FortsetzenAb >= 0 a reply
// other than 206 is a failure and nothing is written. Beyond MaxBytes the
// call fails; the caller discards what Ziel received.
TErgebnis HttpGetDatei(const QString &Url, QIODevice &Ziel, const THttpOptionen &Opt = {});
// HEAD: Status and Laenge.
TErgebnis HttpHead(const QString &Url, const THttpOptionen &Opt = {});

// Percent-encodes a value (its UTF-8 bytes) for a query or a path segment
// (RFC 3986 unreserved kept).
QString UrlWert(const QString &Wert);
// The path with each segment percent-encoded ("/" kept).
QString UrlPfad(const QString &Pfad);

struct TFtpZugang {
    QString Host;              // server; may carry ":port"
    int Port = 21;
    QString User;
    QString Passwort;
    bool Passiv = true;
    bool Binaer = true;
    int TimeoutMs = 15000;     // each command and transfer
    // FTP proxy (log-on user@host:port at the proxy) when ProxyHost is set.
    QString ProxyHost;
    int ProxyPort = 21;
    TFortschritt Fortschritt;
    // Each command sent and each reply line received, as the server log of a
    // window; the password goes as "PASS ****".
    std::function<void(const QString &Zeile)> Protokoll;
};

// One entry of a folder listing.
struct TFtpEintrag {
    QString Name;
    qint64 Groesse = -1;
    bool IstOrdner = false;
};

class TFtpSitzung {
public:
    explicit TFtpSitzung(TFtpZugang Zugang);
    ~TFtpSitzung();
    TFtpSitzung(const TFtpSitzung &) = delete;
    TFtpSitzung &operator=(const TFtpSitzung &) = delete;

    const TFtpZugang &Zugang() const { return FZugang; }
    void SetZugang(const TFtpZugang &Zugang);

    // Logs on and changes into Ordner (when given); the connection stays.
    TErgebnis Verbinden(const QString &Ordner = QString());
    bool Verbunden() const { return FVerbunden; }
    void Trennen();

    // Stores the local file as Ordner/Name; Anhaengen appends to a server file.
    TErgebnis Put(const QString &LokaleDatei, const QString &Ordner, const QString &Name, bool Anhaengen = false);
    TErgebnis PutDaten(const QByteArray &Daten, const QString &Ordner, const QString &Name, bool Anhaengen = false);
    // Fetches Ordner/Name into the local file (replaced when complete).
    TErgebnis Get(const QString &Ordner, const QString &Name, const QString &LokaleDatei);
    TErgebnis Liste(const QString &Ordner, QList<TFtpEintrag> &Eintraege);
    TErgebnis Loeschen(const QString &Ordner, const QString &Name);
    TErgebnis OrdnerAnlegen(const QString &Ordner);

    // The URL of Ordner/Name on the server (or the proxy); no log-on in it.
    QString Url(const QString &Ordner, const QString &Name = QString()) const;

private:
    struct TSitzung;
    // Runs one request on the kept connection; Vorbereiten sets its options.
    TErgebnis Lauf(const QString &Url, const std::function<void(void *Curl, void *Lauf)> &Vorbereiten);

    TFtpZugang FZugang;
    std::unique_ptr<TSitzung> FS;
    bool FVerbunden = false;
};

// Text with the secrets of requests blacked out, for a log or a message: each
// of Geheimnisse that has at least four characters, and whatever its length
// the value after "ken=", "kennwort=", "passwort=", "pwd=" or "pw=", become
// "****". A hub's key travels in the query (the scripts read it there), so
// what a server echoes of a request passes this before it is shown.
QString Geschwaerzt(const QString &Text, const QStringList &Geheimnisse = {});
// The values of those secret keys in Url's query: as they stand, and decoded
// from UTF-8 and from Windows-1252.
QStringList UrlGeheimnisse(const QString &Url);

// German text of a libcurl result (no address, no password).
QString CurlFehlerText(int CurlCode, int Status = 0);

} // namespace Net
