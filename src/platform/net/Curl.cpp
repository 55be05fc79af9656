#include "platform/net/Curl.h"

#include "platform/text/Codepage.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <curl/curl.h>

namespace Net {

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void Init()
{
    static CurlGlobal g;
}

// State of one transfer, handed to the callbacks.
struct TLauf {
    CURL *Curl = nullptr;
    QByteArray *Body = nullptr;
    QIODevice *Ziel = nullptr;
    QIODevice *Quelle = nullptr;
    TFortschritt Fortschritt;
    bool Abgebrochen = false;
    bool SchreibFehler = false;
    bool Erwarte206 = false;
    bool StatusFalsch = false;
    bool ZuGross = false;
    qint64 MaxBytes = 0; // 0: no limit
    qint64 Bytes = 0;
    QByteArray StatusZeile;
    std::function<void(const QString &)> Protokoll;
};

// The FTP commands and replies of a transfer for its log; never the password.
int Mitschrift(CURL *, curl_infotype Typ, char *Daten, size_t Groesse, void *Ud)
{
    auto *L = static_cast<TLauf *>(Ud);
    if (!L->Protokoll || (Typ != CURLINFO_HEADER_IN && Typ != CURLINFO_HEADER_OUT))
        return 0;
    for (QByteArray Zeile : QByteArray(Daten, qsizetype(Groesse)).split('\n')) {
        Zeile = Zeile.trimmed();
        if (Zeile.isEmpty())
            continue;
        if (Typ == CURLINFO_HEADER_OUT && Zeile.toUpper().startsWith("PASS"))
            Zeile = "PASS ****";
        L->Protokoll(QString::fromLatin1(Zeile));
    }
    return 0;
}

// Keeps the status line of each answer (the last one after redirects).
size_t Kopfzeile(char *Ptr, size_t Size, size_t N, void *Ud)
{
    auto *L = static_cast<TLauf *>(Ud);
    const QByteArray Zeile = QByteArray(Ptr, qsizetype(Size * N)).trimmed();
    if (Zeile.startsWith("HTTP/"))
        L->StatusZeile = Zeile;
    return Size * N;
}

size_t Schreiben(char *Ptr, size_t Size, size_t N, void *Ud)
{
    auto *L = static_cast<TLauf *>(Ud);
    const size_t Anzahl = Size * N;
    if (L->Erwarte206) {
        long Status = 0;
        curl_easy_getinfo(L->Curl, CURLINFO_RESPONSE_CODE, &Status);
        if (Status != 206) {
            L->StatusFalsch = true;
            return 0; // ends the transfer, nothing written
        }
    }
    if (L->MaxBytes > 0 && L->Bytes + qint64(Anzahl) > L->MaxBytes) {
        L->ZuGross = true;
        return 0; // ends the transfer
    }
    if (L->Body)
        L->Body->append(Ptr, qsizetype(Anzahl));
    else if (L->Ziel && L->Ziel->write(Ptr, qint64(Anzahl)) != qint64(Anzahl)) {
        L->SchreibFehler = true;
        return 0;
    }
    L->Bytes += qint64(Anzahl);
    return Anzahl;
}

size_t Lesen(char *Ptr, size_t Size, size_t N, void *Ud)
{
    auto *L = static_cast<TLauf *>(Ud);
    const qint64 Gelesen = L->Quelle->read(Ptr, qint64(Size * N));
    if (Gelesen < 0)
        return CURL_READFUNC_ABORT;
    L->Bytes += Gelesen;
    return size_t(Gelesen);
}

int Fortschritt(void *Ud, curl_off_t DlGesamt, curl_off_t DlJetzt, curl_off_t UlGesamt, curl_off_t UlJetzt)
{
    auto *L = static_cast<TLauf *>(Ud);
    if (!L->Fortschritt)
        return 0;
    const bool Upload = UlGesamt > 0 || UlJetzt > 0;
    const bool Weiter = Upload ? L->Fortschritt(qint64(UlJetzt), qint64(UlGesamt))
                               : L->Fortschritt(qint64(DlJetzt), qint64(DlGesamt));
    if (!Weiter) {
        L->Abgebrochen = true;
        return 1;
    }
    return 0;
}

// Drives one easy handle on a multi handle, letting window messages run.
CURLcode Perform(CURLM *Multi, CURL *Easy)
{
    curl_multi_add_handle(Multi, Easy);
    CURLcode Result = CURLE_OK;
    int Laufend = 1;
    while (Laufend) {
        if (curl_multi_perform(Multi, &Laufend) != CURLM_OK) {
            Result = CURLE_FAILED_INIT;
            break;
        }
        if (Laufend)
            curl_multi_poll(Multi, nullptr, 0, 20, nullptr);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    int Rest = 0;
    while (CURLMsg *Msg = curl_multi_info_read(Multi, &Rest))
        if (Msg->msg == CURLMSG_DONE && Msg->easy_handle == Easy)
            Result = Msg->data.result;
    curl_multi_remove_handle(Multi, Easy);
    return Result;
}

void Ergebnis(CURL *Curl, CURLcode Code, const TLauf &L, TErgebnis &E)
{
    long Status = 0;
    curl_easy_getinfo(Curl, CURLINFO_RESPONSE_CODE, &Status);
    curl_off_t Laenge = -1;
    curl_easy_getinfo(Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &Laenge);
    E.Status = int(Status);
    E.CurlCode = int(Code);
    E.Bytes = L.Bytes;
    E.Laenge = qint64(Laenge);
    E.Abgebrochen = L.Abgebrochen;
    E.StatusZeile = QString::fromLatin1(L.StatusZeile);
    E.Ok = Code == CURLE_OK && !L.SchreibFehler && !L.StatusFalsch && !L.ZuGross;
    if (E.Ok)
        return;
    if (L.ZuGross || Code == CURLE_FILESIZE_EXCEEDED)
        E.Fehler = QStringLiteral("Die Antwort des Servers ist zu groß.");
    else if (L.StatusFalsch)
        E.Fehler = QStringLiteral("Der Server setzt die Übertragung nicht fort (Antwort %1 statt 206).").arg(Status);
    else if (L.SchreibFehler)
        E.Fehler = QStringLiteral("Die Datei konnte nicht geschrieben werden.");
    else if (L.Abgebrochen)
        E.Fehler = QStringLiteral("Übertragung abgebrochen.");
    else
        E.Fehler = CurlFehlerText(int(Code), int(Status));
}

// The texts libcurl keeps pointers to while a transfer runs.
struct THttpTexte {
    QByteArray Url, Proxy, ProxyUser, ProxyPw, Agent, Ca;
    struct curl_slist *Kopfzeilen = nullptr;
    THttpTexte() = default;
    THttpTexte(const THttpTexte &) = delete;
    THttpTexte &operator=(const THttpTexte &) = delete;
    ~THttpTexte() { curl_slist_free_all(Kopfzeilen); }
};

void HttpGrundeinstellung(CURL *C, const QString &Url, const THttpOptionen &Opt, TLauf &L, THttpTexte &T)
{
    QByteArray &UrlBytes = T.Url, &ProxyBytes = T.Proxy, &ProxyUser = T.ProxyUser, &ProxyPw = T.ProxyPw,
               &Agent = T.Agent, &Ca = T.Ca;
    UrlBytes = Url.toUtf8();
    curl_easy_setopt(C, CURLOPT_URL, UrlBytes.constData());
    curl_easy_setopt(C, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(C, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(C, CURLOPT_FOLLOWLOCATION, Opt.MaxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(C, CURLOPT_MAXREDIRS, long(Opt.MaxRedirects));
    curl_easy_setopt(C, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(C, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(C, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!Opt.CaDatei.isEmpty()) {
        Ca = QFile::encodeName(Opt.CaDatei);
        curl_easy_setopt(C, CURLOPT_CAINFO, Ca.constData());
    }
    Agent = Opt.UserAgent.toUtf8();
    curl_easy_setopt(C, CURLOPT_USERAGENT, Agent.constData());
    if (!Opt.Accept.isEmpty()) {
        T.Kopfzeilen = curl_slist_append(T.Kopfzeilen, ("Accept: " + Opt.Accept.toLatin1()).constData());
        curl_easy_setopt(C, CURLOPT_HTTPHEADER, T.Kopfzeilen);
    }
    if (Opt.TimeoutMs > 0)
        curl_easy_setopt(C, CURLOPT_TIMEOUT_MS, long(Opt.TimeoutMs));
    curl_easy_setopt(C, CURLOPT_CONNECTTIMEOUT_MS,
                     long(Opt.ConnectTimeoutMs > 0 ? Opt.ConnectTimeoutMs : (Opt.TimeoutMs > 0 ? Opt.TimeoutMs : 0)));
    if (Opt.Proxy.Aktiv && !Opt.Proxy.Host.trimmed().isEmpty()) {
        ProxyBytes = (QStringLiteral("http://") + Opt.Proxy.Host.trimmed() + ":" + QString::number(Opt.Proxy.Port)).toUtf8();
        curl_easy_setopt(C, CURLOPT_PROXY, ProxyBytes.constData());
        if (!Opt.Proxy.User.trimmed().isEmpty()) {
            ProxyUser = Opt.Proxy.User.toUtf8();
            ProxyPw = Opt.Proxy.Passwort.toUtf8();
            curl_easy_setopt(C, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
            curl_easy_setopt(C, CURLOPT_PROXYUSERNAME, ProxyUser.constData());
            curl_easy_setopt(C, CURLOPT_PROXYPASSWORD, ProxyPw.constData());
        }
    } else {
        curl_easy_setopt(C, CURLOPT_PROXY, ""); // no proxy, not even from the environment
    }
    L.Curl = C;
    L.Fortschritt = Opt.Fortschritt;
    curl_easy_setopt(C, CURLOPT_WRITEFUNCTION, Schreiben);
    curl_easy_setopt(C, CURLOPT_WRITEDATA, &L);
    curl_easy_setopt(C, CURLOPT_HEADERFUNCTION, Kopfzeile);
    curl_easy_setopt(C, CURLOPT_HEADERDATA, &L);
    curl_easy_setopt(C, CURLOPT_XFERINFOFUNCTION, Fortschritt);
    curl_easy_setopt(C, CURLOPT_XFERINFODATA, &L);
    curl_easy_setopt(C, CURLOPT_NOPROGRESS, 0L);
}

TErgebnis HttpLauf(const QString &Url, QByteArray *Body, QIODevice *Ziel, const THttpOptionen &Opt, bool Kopf)
{
    Init();
    TErgebnis E;
    CURL *C = curl_easy_init();
    CURLM *M = curl_multi_init();
    if (!C || !M) {
        E.Fehler = QStringLiteral("Die Netzwerkbibliothek konnte nicht gestartet werden.");
        if (C) curl_easy_cleanup(C);
        if (M) curl_multi_cleanup(M);
        return E;
    }
    TLauf L;
    L.Body = Body;
    L.Ziel = Ziel;
    L.MaxBytes = Opt.MaxBytes >= 0 ? Opt.MaxBytes : (Body ? MaxAntwortImSpeicher : 0);
    THttpTexte Texte;
    HttpGrundeinstellung(C, Url, Opt, L, Texte);
    // an announced length over the limit ends the request before the body
    if (L.MaxBytes > 0)
        curl_easy_setopt(C, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(L.MaxBytes));
    if (Kopf)
        curl_easy_setopt(C, CURLOPT_NOBODY, 1L);
    if (Opt.FortsetzenAb >= 0) {
        curl_easy_setopt(C, CURLOPT_RESUME_FROM_LARGE, curl_off_t(Opt.FortsetzenAb));
        L.Erwarte206 = Opt.FortsetzenAb > 0;
    }
    const CURLcode Code = Perform(M, C);
    Ergebnis(C, Code, L, E);
    // the status line is the server's: it may echo the request
    const QStringList Geheim = UrlGeheimnisse(Url);
    E.StatusZeile = Geschwaerzt(E.StatusZeile, Geheim);
    E.Fehler = Geschwaerzt(E.Fehler, Geheim);
    // A resume that the server answered without any body still has to be 206.
    if (E.Ok && L.Erwarte206 && E.Status != 206) {
        E.Ok = false;
        E.Fehler = QStringLiteral("Der Server setzt die Übertragung nicht fort (Antwort %1 statt 206).").arg(E.Status);
    }
    curl_easy_cleanup(C);
    curl_multi_cleanup(M);
    return E;
}

} // namespace

TErgebnis HttpGet(const QString &Url, QByteArray &Body, const THttpOptionen &Opt)
{
    Body.clear();
    TErgebnis E = HttpLauf(Url, &Body, nullptr, Opt, false);
    if (!E.Ok)
        Body.clear(); // a refused or broken answer is not kept
    return E;
}

TErgebnis HttpGetDatei(const QString &Url, QIODevice &Ziel, const THttpOptionen &Opt)
{
    return HttpLauf(Url, nullptr, &Ziel, Opt, false);
}

TErgebnis HttpHead(const QString &Url, const THttpOptionen &Opt)
{
    return HttpLauf(Url, nullptr, nullptr, Opt, true);
}

QString UrlWert(const QString &Wert)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(Wert));
}

QString UrlPfad(const QString &Pfad)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(Pfad, "/"));
}

namespace {
const QRegularExpression &GeheimerSchluessel()
{
    static const QRegularExpression R(QStringLiteral("\\b(ken|kennwort|passwort|pwd|pw)=([^&\\s\"'<>;]*)"),
                                      QRegularExpression::CaseInsensitiveOption);
    return R;
}
} // namespace

QString Geschwaerzt(const QString &Text, const QStringList &Geheimnisse)
{
    QString T = Text;
    QStringList G = Geheimnisse;
    // the longer first, so that a part of one is not left of another
    std::sort(G.begin(), G.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &g : G)
        if (g.size() >= 4)
            T.replace(g, QStringLiteral("****"));
    T.replace(GeheimerSchluessel(), QStringLiteral("\\1=****"));
    return T;
}

QStringList UrlGeheimnisse(const QString &Url)
{
    QStringList G;
    const qsizetype Frage = Url.indexOf(QLatin1Char('?'));
    if (Frage < 0)
        return G;
    for (const QString &Teil : Url.mid(Frage + 1).split(QLatin1Char('&'))) {
        const qsizetype Gleich = Teil.indexOf(QLatin1Char('='));
        if (Gleich < 0)
            continue;
        const QString Name = Teil.left(Gleich).toLower();
        if (Name != QLatin1String("ken") && Name != QLatin1String("kennwort") && Name != QLatin1String("passwort")
            && Name != QLatin1String("pwd") && Name != QLatin1String("pw"))
            continue;
        const QString Roh = Teil.mid(Gleich + 1);
        const QByteArray Bytes = QByteArray::fromPercentEncoding(Roh.toLatin1().replace('+', ' '));
        G << Roh << QString::fromUtf8(Bytes) << FromCp1252(Bytes);
    }
    G.removeDuplicates();
    return G;
}

QString CurlFehlerText(int CurlCode, int Status)
{
    QString T;
    switch (CurlCode) {
    case CURLE_OK:
        return QString();
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        T = QStringLiteral("Die Adresse ist ungültig.");
        break;
    case CURLE_COULDNT_RESOLVE_PROXY:
        T = QStringLiteral("Der Proxy-Server ist unbekannt.");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        T = QStringLiteral("Der Server ist unbekannt.");
        break;
    case CURLE_COULDNT_CONNECT:
        T = QStringLiteral("Keine Verbindung zum Server.");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        T = QStringLiteral("Zeitüberschreitung.");
        break;
    case CURLE_PARTIAL_FILE:
        T = QStringLiteral("Die Übertragung ist unvollständig.");
        break;
    case CURLE_LOGIN_DENIED:
        T = QStringLiteral("Die Anmeldung wurde abgelehnt.");
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
        T = QStringLiteral("Der Zugriff auf dem Server wurde verweigert.");
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        T = QStringLiteral("Die Datei ist auf dem Server nicht vorhanden.");
        break;
    case CURLE_UPLOAD_FAILED:
        T = QStringLiteral("Der Server hat die Datei nicht angenommen.");
        break;
    case CURLE_READ_ERROR:
        T = QStringLiteral("Die Datei konnte nicht gelesen werden.");
        break;
    case CURLE_WRITE_ERROR:
        T = QStringLiteral("Die Datei konnte nicht geschrieben werden.");
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        T = QStringLiteral("Übertragung abgebrochen.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        T = QStringLiteral("Das Zertifikat des Servers ist ungültig.");
        break;
    case CURLE_SSL_CONNECT_ERROR:
        T = QStringLiteral("Die gesicherte Verbindung kam nicht zustande.");
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        T = QStringLiteral("Die Verbindung wurde unterbrochen.");
        break;
    case CURLE_QUOTE_ERROR:
        T = QStringLiteral("Der Server hat den Befehl abgelehnt.");
        break;
    case CURLE_FTP_WEIRD_SERVER_REPLY:
        T = QStringLiteral("Unerwartete Antwort des Servers.");
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        T = QStringLiteral("Zu viele Weiterleitungen.");
        break;
    default:
        T = QStringLiteral("Fehler bei der Übertragung.");
        break;
    }
    T += QStringLiteral(" (curl %1").arg(CurlCode);
    if (Status > 0)
        T += QStringLiteral(", Antwort %1").arg(Status);
    return T + QLatin1Char(')');
}

// ---- FTP ----

struct TFtpSitzung::TSitzung {
    CURL *Curl = nullptr;
    CURLM *Multi = nullptr;
    TSitzung()
    {
        Init();
        Curl = curl_easy_init();
        Multi = curl_multi_init();
    }
    ~TSitzung()
    {
        if (Curl)
            curl_easy_cleanup(Curl);
        if (Multi)
            curl_multi_cleanup(Multi);
    }
};

TFtpSitzung::TFtpSitzung(TFtpZugang Zugang) : FZugang(std::move(Zugang)) {}

TFtpSitzung::~TFtpSitzung() = default;

void TFtpSitzung::SetZugang(const TFtpZugang &Zugang)
{
    Trennen();
    FZugang = Zugang;
}

void TFtpSitzung::Trennen()
{
    FS.reset();
    FVerbunden = false;
}

QString TFtpSitzung::Url(const QString &Ordner, const QString &Name) const
{
    const bool UeberProxy = !FZugang.ProxyHost.trimmed().isEmpty();
    QString Host = UeberProxy ? FZugang.ProxyHost.trimmed() : FZugang.Host.trimmed();
    const int Port = UeberProxy ? FZugang.ProxyPort : FZugang.Port;
    if (!Host.contains(QLatin1Char(':')))
        Host += ":" + QString::number(Port > 0 ? Port : 21);
    QString O = Ordner;
    O.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString Pfad;
    if (O.startsWith(QLatin1Char('/')))
        Pfad = QStringLiteral("/%2F") + UrlPfad(O.mid(1)); // absolute on the server
    else
        Pfad = QStringLiteral("/") + UrlPfad(O);
    if (!Pfad.endsWith(QLatin1Char('/')))
        Pfad += QLatin1Char('/');
    return QStringLiteral("ftp://") + Host + Pfad + UrlWert(Name);
}

TErgebnis TFtpSitzung::Lauf(const QString &Url, const std::function<void(void *, void *)> &Vorbereiten)
{
    TErgebnis E;
    if (!FS)
        FS = std::make_unique<TSitzung>();
    if (!FS->Curl || !FS->Multi) {
        E.Fehler = QStringLiteral("Die Netzwerkbibliothek konnte nicht gestartet werden.");
        return E;
    }
    CURL *C = FS->Curl;
    curl_easy_reset(C);
    const QByteArray UrlBytes = Url.toUtf8();
    curl_easy_setopt(C, CURLOPT_URL, UrlBytes.constData());
    curl_easy_setopt(C, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(C, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(C, CURLOPT_PROXY, "");
    QString User = FZugang.User;
    if (!FZugang.ProxyHost.trimmed().isEmpty()) {
        // The FTP proxy takes the real server in the log-on: user@host:port.
        QString Host = FZugang.Host.trimmed();
        if (!Host.contains(QLatin1Char(':')))
            Host += ":" + QString::number(FZugang.Port > 0 ? FZugang.Port : 21);
        User += "@" + Host;
    }
    const QByteArray UserBytes = User.toUtf8();
    const QByteArray PwBytes = FZugang.Passwort.toUtf8();
    curl_easy_setopt(C, CURLOPT_USERNAME, UserBytes.constData());
    curl_easy_setopt(C, CURLOPT_PASSWORD, PwBytes.constData());
    if (!FZugang.Passiv)
        curl_easy_setopt(C, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(C, CURLOPT_TRANSFERTEXT, FZugang.Binaer ? 0L : 1L);
    if (FZugang.TimeoutMs > 0) {
        const long Sek = long((FZugang.TimeoutMs + 999) / 1000);
        curl_easy_setopt(C, CURLOPT_CONNECTTIMEOUT_MS, long(FZugang.TimeoutMs));
        curl_easy_setopt(C, CURLOPT_SERVER_RESPONSE_TIMEOUT, Sek);
        curl_easy_setopt(C, CURLOPT_ACCEPTTIMEOUT_MS, long(FZugang.TimeoutMs));
        // a stalled data connection ends after the time-out as well
        curl_easy_setopt(C, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(C, CURLOPT_LOW_SPEED_TIME, Sek);
    }
    TLauf L;
    L.Curl = C;
    L.Fortschritt = FZugang.Fortschritt;
    if (FZugang.Protokoll) {
        L.Protokoll = FZugang.Protokoll;
        curl_easy_setopt(C, CURLOPT_DEBUGFUNCTION, Mitschrift);
        curl_easy_setopt(C, CURLOPT_DEBUGDATA, &L);
        curl_easy_setopt(C, CURLOPT_VERBOSE, 1L);
    }
    curl_easy_setopt(C, CURLOPT_WRITEFUNCTION, Schreiben);
    curl_easy_setopt(C, CURLOPT_WRITEDATA, &L);
    curl_easy_setopt(C, CURLOPT_XFERINFOFUNCTION, Fortschritt);
    curl_easy_setopt(C, CURLOPT_XFERINFODATA, &L);
    curl_easy_setopt(C, CURLOPT_NOPROGRESS, 0L);
    if (Vorbereiten)
        Vorbereiten(C, &L);
    const CURLcode Code = Perform(FS->Multi, C);
    Ergebnis(C, Code, L, E);
    FVerbunden = E.Ok || (E.Status >= 200 && E.Status < 600 && Code != CURLE_LOGIN_DENIED
                          && Code != CURLE_COULDNT_CONNECT);
    return E;
}

TErgebnis TFtpSitzung::Verbinden(const QString &Ordner)
{
    TErgebnis E = Lauf(Url(Ordner), [](void *C, void *) { curl_easy_setopt(C, CURLOPT_NOBODY, 1L); });
    FVerbunden = E.Ok;
    return E;
}

namespace {

// A read-only device over a byte array (the upload of data held in memory).
class TDatenQuelle : public QIODevice {
public:
    explicit TDatenQuelle(const QByteArray &D) : FD(D) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return FD.size(); }
protected:
    qint64 readData(char *Data, qint64 Max) override
    {
        const qint64 N = qMin(Max, qint64(FD.size()) - FPos);
        if (N > 0)
            memcpy(Data, FD.constData() + FPos, size_t(N));
        FPos += qMax<qint64>(N, 0);
        return qMax<qint64>(N, 0);
    }
    qint64 writeData(const char *, qint64) override { return -1; }
private:
    QByteArray FD;
    qint64 FPos = 0;
};

} // namespace

TErgebnis TFtpSitzung::PutDaten(const QByteArray &Daten, const QString &Ordner, const QString &Name, bool Anhaengen)
{
    TDatenQuelle Quelle(Daten);
    return Lauf(Url(Ordner, Name), [&](void *C, void *Lv) {
        auto *L = static_cast<TLauf *>(Lv);
        L->Quelle = &Quelle;
        curl_easy_setopt(C, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(C, CURLOPT_READFUNCTION, Lesen);
        curl_easy_setopt(C, CURLOPT_READDATA, L);
        curl_easy_setopt(C, CURLOPT_INFILESIZE_LARGE, curl_off_t(Daten.size()));
        if (Anhaengen)
            curl_easy_setopt(C, CURLOPT_APPEND, 1L);
    });
}

TErgebnis TFtpSitzung::Put(const QString &LokaleDatei, const QString &Ordner, const QString &Name, bool Anhaengen)
{
    QFile F(LokaleDatei);
    if (!F.open(QIODevice::ReadOnly)) {
        TErgebnis E;
        E.Fehler = QStringLiteral("Die Datei konnte nicht gelesen werden.");
        return E;
    }
    const qint64 Groesse = F.size();
    return Lauf(Url(Ordner, Name), [&](void *C, void *Lv) {
        auto *L = static_cast<TLauf *>(Lv);
        L->Quelle = &F;
        curl_easy_setopt(C, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(C, CURLOPT_READFUNCTION, Lesen);
        curl_easy_setopt(C, CURLOPT_READDATA, L);
        curl_easy_setopt(C, CURLOPT_INFILESIZE_LARGE, curl_off_t(Groesse));
        if (Anhaengen)
            curl_easy_setopt(C, CURLOPT_APPEND, 1L);
    });
}

TErgebnis TFtpSitzung::Get(const QString &Ordner, const QString &Name, const QString &LokaleDatei)
{
    QSaveFile F(LokaleDatei);
    if (!F.open(QIODevice::WriteOnly)) {
        TErgebnis E;
        E.Fehler = QStringLiteral("Die Datei konnte nicht geschrieben werden.");
        return E;
    }
    TErgebnis E = Lauf(Url(Ordner, Name), [&](void *, void *Lv) { static_cast<TLauf *>(Lv)->Ziel = &F; });
    if (E.Ok && !F.commit()) {
        E.Ok = false;
        E.Fehler = QStringLiteral("Die Datei konnte nicht geschrieben werden.");
    }
    if (!E.Ok)
        F.cancelWriting();
    return E;
}

TErgebnis TFtpSitzung::Liste(const QString &Ordner, QList<TFtpEintrag> &Eintraege)
{
    Eintraege.clear();
    QByteArray Text;
    TErgebnis E = Lauf(Url(Ordner), [&](void *, void *Lv) {
        static_cast<TLauf *>(Lv)->Body = &Text;
        static_cast<TLauf *>(Lv)->MaxBytes = MaxAntwortImSpeicher;
    });
    if (!E.Ok)
        return E;
    // Unix form: rights, links, owner, group, size, month, day, time or year, name
    for (const QByteArray &Roh : Text.split('\n')) {
        const QString Zeile = QString::fromUtf8(Roh).trimmed();
        if (Zeile.isEmpty() || Zeile.startsWith(QLatin1String("total")))
            continue;
        TFtpEintrag Eintrag;
        const QStringList T = Zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QChar Art = Zeile.at(0);
        if (T.size() >= 9 && (Art == QLatin1Char('-') || Art == QLatin1Char('d') || Art == QLatin1Char('l'))) {
            Eintrag.IstOrdner = Art == QLatin1Char('d');
            bool Ok = false;
            Eintrag.Groesse = T[4].toLongLong(&Ok);
            if (!Ok)
                Eintrag.Groesse = -1;
            qsizetype Pos = 0;
            for (int i = 0; i < 8; ++i)
                Pos = Zeile.indexOf(T[i], Pos) + T[i].size();
            Eintrag.Name = Zeile.mid(Pos).trimmed();
        } else {
            Eintrag.Name = Zeile;
        }
        if (Eintrag.Name != QLatin1String(".") && Eintrag.Name != QLatin1String(".."))
            Eintraege.append(Eintrag);
    }
    return E;
}

TErgebnis TFtpSitzung::Loeschen(const QString &Ordner, const QString &Name)
{
    struct curl_slist *Befehle = nullptr;
    const QByteArray Befehl = ("DELE " + Name).toUtf8();
    Befehle = curl_slist_append(Befehle, Befehl.constData());
    TErgebnis E = Lauf(Url(Ordner), [&](void *C, void *) {
        curl_easy_setopt(C, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(C, CURLOPT_POSTQUOTE, Befehle);
    });
    curl_slist_free_all(Befehle);
    return E;
}

TErgebnis TFtpSitzung::OrdnerAnlegen(const QString &Ordner)
{
    return Lauf(Url(Ordner), [](void *C, void *) {
        curl_easy_setopt(C, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(C, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR));
    });
}

} // namespace Net
