#include "platform/net/Mail.h"

#include "platform/net/CurlIntern.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace Net {

namespace {

// What libcurl reads and reports during one mail transfer.
struct TMailLauf {
    QByteArray Daten;
    qint64 Gelesen = 0;
    TFortschritt Fortschritt;
    std::function<void(const QString &)> Protokoll;
    bool Abgebrochen = false;
};

size_t MailLesen(char *Ptr, size_t Size, size_t N, void *Ud)
{
    auto *L = static_cast<TMailLauf *>(Ud);
    const qint64 Rest = L->Daten.size() - L->Gelesen;
    const qint64 Menge = qMin<qint64>(Rest, qint64(Size * N));
    memcpy(Ptr, L->Daten.constData() + L->Gelesen, size_t(Menge));
    L->Gelesen += Menge;
    return size_t(Menge);
}

size_t Verwerfen(char *, size_t Size, size_t N, void *) { return Size * N; }

int MailFortschritt(void *Ud, curl_off_t, curl_off_t, curl_off_t UlGesamt, curl_off_t UlJetzt)
{
    auto *L = static_cast<TMailLauf *>(Ud);
    if (L->Fortschritt && !L->Fortschritt(qint64(UlJetzt), qint64(UlGesamt))) {
        L->Abgebrochen = true;
        return 1;
    }
    return 0;
}

// Commands whose text may be logged whole; any other line sent (log-on
// names, passwords, SASL answers) is logged as "****".
bool ZeigbarerBefehl(const QByteArray &Zeile)
{
    static const QList<QByteArray> Befehle{"EHLO", "HELO", "MAIL", "RCPT", "DATA", "QUIT", "RSET", "NOOP",
                                           "STARTTLS", "CAPA", "STLS", "LIST", "STAT"};
    const QByteArray Wort = Zeile.split(' ').value(0).toUpper();
    return Befehle.contains(Wort);
}

int MailMitschrift(CURL *, curl_infotype Typ, char *Daten, size_t Groesse, void *Ud)
{
    auto *L = static_cast<TMailLauf *>(Ud);
    if (!L->Protokoll || (Typ != CURLINFO_HEADER_IN && Typ != CURLINFO_HEADER_OUT))
        return 0;
    for (QByteArray Zeile : QByteArray(Daten, qsizetype(Groesse)).split('\n')) {
        Zeile = Zeile.trimmed();
        if (Zeile.isEmpty())
            continue;
        if (Typ == CURLINFO_HEADER_OUT && !ZeigbarerBefehl(Zeile)) {
            const QByteArray Wort = Zeile.split(' ').value(0).toUpper();
            Zeile = (Wort == "USER" || Wort == "PASS" || Wort == "AUTH" ? Wort + " " : QByteArray()) + "****";
        }
        L->Protokoll(QString::fromLatin1(Zeile));
    }
    return 0;
}

// The texts libcurl keeps pointers to while a transfer runs.
struct TMailTexte {
    QByteArray Url, User, Passwort, Ca, Von;
    struct curl_slist *An = nullptr;
    TMailTexte() = default;
    TMailTexte(const TMailTexte &) = delete;
    TMailTexte &operator=(const TMailTexte &) = delete;
    ~TMailTexte() { curl_slist_free_all(An); }
};

void Grundeinstellung(CURL *C, const TMailServer &S, bool Smtp, TMailLauf &L, TMailTexte &T)
{
    const int Standard = Smtp ? (S.Tls == TMailTls::Implizit ? 465 : 25) : (S.Tls == TMailTls::Implizit ? 995 : 110);
    const QString Schema = Smtp ? (S.Tls == TMailTls::Implizit ? QStringLiteral("smtps") : QStringLiteral("smtp"))
                                : (S.Tls == TMailTls::Implizit ? QStringLiteral("pop3s") : QStringLiteral("pop3"));
    const int Port = S.Port > 0 ? S.Port : Standard;
    QString Host = S.Host.trimmed();
    if (Host.contains(QLatin1Char(':')) && !Host.startsWith(QLatin1Char('[')))
        Host = QLatin1Char('[') + Host + QLatin1Char(']');
    T.Url = (Schema + QStringLiteral("://") + Host + QLatin1Char(':') + QString::number(Port) + QLatin1Char('/'))
                .toUtf8();
    curl_easy_setopt(C, CURLOPT_URL, T.Url.constData());
    curl_easy_setopt(C, CURLOPT_PROTOCOLS_STR, Smtp ? "smtp,smtps" : "pop3,pop3s");
    curl_easy_setopt(C, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(C, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(C, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(C, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (S.Tls == TMailTls::StartTls)
        curl_easy_setopt(C, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!S.CaDatei.isEmpty()) {
        T.Ca = QFile::encodeName(S.CaDatei);
        curl_easy_setopt(C, CURLOPT_CAINFO, T.Ca.constData());
    }
    // SMTP authenticates only over TLS; the mailbox always needs its log-on
    if (!Smtp || S.Tls != TMailTls::Keine) {
        T.User = S.User.toUtf8();
        T.Passwort = S.Passwort.toUtf8();
        if (!T.User.isEmpty()) {
            curl_easy_setopt(C, CURLOPT_USERNAME, T.User.constData());
            curl_easy_setopt(C, CURLOPT_PASSWORD, T.Passwort.constData());
        }
    }
    if (S.TimeoutMs > 0) {
        // the wait for the connection and for each answer; a long attachment
        // may take longer as a whole as long as bytes keep moving
        const long Sekunden = long((S.TimeoutMs + 999) / 1000);
        curl_easy_setopt(C, CURLOPT_CONNECTTIMEOUT_MS, long(S.TimeoutMs));
        curl_easy_setopt(C, CURLOPT_SERVER_RESPONSE_TIMEOUT, Sekunden);
        curl_easy_setopt(C, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(C, CURLOPT_LOW_SPEED_TIME, Sekunden);
    }
    L.Protokoll = S.Protokoll;
    L.Fortschritt = S.Fortschritt;
    curl_easy_setopt(C, CURLOPT_DEBUGFUNCTION, MailMitschrift);
    curl_easy_setopt(C, CURLOPT_DEBUGDATA, &L);
    curl_easy_setopt(C, CURLOPT_VERBOSE, S.Protokoll ? 1L : 0L);
    curl_easy_setopt(C, CURLOPT_WRITEFUNCTION, Verwerfen);
}

TErgebnis Lauf(CURL *C, TMailLauf &L)
{
    CURLM *M = curl_multi_init();
    const CURLcode Code = Intern::Perform(M, C);
    curl_multi_cleanup(M);
    long Antwort = 0;
    curl_easy_getinfo(C, CURLINFO_RESPONSE_CODE, &Antwort);
    TErgebnis E;
    E.CurlCode = int(Code);
    E.Status = int(Antwort);
    E.Bytes = L.Gelesen;
    E.Abgebrochen = L.Abgebrochen;
    E.Ok = Code == CURLE_OK;
    if (!E.Ok)
        E.Fehler = L.Abgebrochen ? QStringLiteral("Übertragung abgebrochen.") : CurlFehlerText(int(Code), int(Antwort));
    return E;
}

// A header value: line breaks become blanks; other than ASCII as an encoded word.
QByteArray KopfWert(const QString &Text)
{
    QString t = Text;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    bool Ascii = true;
    for (QChar c : t)
        if (c.unicode() >= 128 || c.unicode() < 32)
            Ascii = false;
    if (Ascii)
        return t.toLatin1();
    return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
}

QByteArray Adressteil(const QString &Name, const QString &Adresse)
{
    const QByteArray A = "<" + Adresse.trimmed().toLatin1() + ">";
    if (Name.trimmed().isEmpty())
        return A;
    QByteArray N = KopfWert(Name.trimmed());
    if (!N.startsWith("=?")) {
        N.replace('\\', "\\\\");
        N.replace('"', "\\\"");
        N = "\"" + N + "\"";
    }
    return N + " " + A;
}

// Quoted-printable (RFC 2045) with CR LF line ends: lines of at most 76
// characters, "=" at the end of a line that goes on, blanks before a line
// end encoded.
QByteArray QuotedPrintable(const QString &Text)
{
    QString t = Text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    static const char Hex[] = "0123456789ABCDEF";
    QByteArray r;
    const QList<QByteArray> Zeilen = t.toUtf8().split('\n');
    for (qsizetype z = 0; z < Zeilen.size(); ++z) {
        const QByteArray &Z = Zeilen[z];
        QByteArray Zeile;
        for (qsizetype i = 0; i < Z.size(); ++i) {
            const uchar c = uchar(Z[i]);
            const bool Ende = i == Z.size() - 1;
            QByteArray Stueck;
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !Ende))
                Stueck = QByteArray(1, char(c));
            else
                Stueck = QByteArray("=") + Hex[c >> 4] + Hex[c & 15];
            if (Zeile.size() + Stueck.size() > 75) {
                r += Zeile + "=\r\n";
                Zeile.clear();
            }
            Zeile += Stueck;
        }
        r += Zeile;
        if (z < Zeilen.size() - 1)
            r += "\r\n";
    }
    return r + "\r\n";
}

QByteArray Base64Zeilen(const QByteArray &Daten)
{
    const QByteArray B = Daten.toBase64();
    QByteArray r;
    for (qsizetype i = 0; i < B.size(); i += 76)
        r += B.mid(i, 76) + "\r\n";
    return r;
}

} // namespace

void TeileServerAngabe(const QString &Angabe, int Standard, QString &Host, int &Port)
{
    const QString t = Angabe.trimmed();
    const int i = t.lastIndexOf(QLatin1Char(':'));
    Host = i < 0 ? t : t.left(i).trimmed();
    Port = Standard;
    if (i >= 0) {
        bool Zahl = false;
        const int p = t.mid(i + 1).trimmed().toInt(&Zahl);
        if (Zahl && p > 0 && p < 65536)
            Port = p;
    }
}

bool MailAdresseGueltig(const QString &Adresse)
{
    const QString a = Adresse.trimmed();
    const int At = a.indexOf(QLatin1Char('@'));
    if (At <= 0 || At != a.lastIndexOf(QLatin1Char('@')) || At == a.size() - 1)
        return false;
    for (QChar c : a)
        if (c.isSpace() || c.unicode() < 32 || c.unicode() >= 127 || QStringLiteral("<>\"(),;\\").contains(c))
            return false;
    return true;
}

QStringList MailAdressen(const QString &Liste)
{
    QStringList r;
    for (const QString &A : Liste.split(QLatin1Char(',')))
        if (!A.trimmed().isEmpty())
            r << A.trimmed();
    return r;
}

bool BaueMailText(const TMailNachricht &M, QByteArray &Text, QString &Fehler)
{
    Text.clear();
    QStringList Pruefen{M.VonAdresse};
    Pruefen << (MailAdressen(M.An).isEmpty() ? QStringList{M.An} : MailAdressen(M.An)) << MailAdressen(M.Cc)
            << MailAdressen(M.Bcc);
    for (const QString &A : Pruefen)
        if (!MailAdresseGueltig(A)) {
            Fehler = QStringLiteral("Die Mail-Adresse \"") + A.trimmed() + QStringLiteral("\" ist ungültig.");
            return false;
        }
    QList<QPair<QString, QByteArray>> Dateien;
    for (const QString &D : M.Anhaenge) {
        QFile F(D);
        if (!F.open(QIODevice::ReadOnly)) {
            Fehler = QStringLiteral("Der Anhang ") + QFileInfo(D).fileName() + QStringLiteral(" kann nicht gelesen werden.");
            return false;
        }
        Dateien.append({QFileInfo(D).fileName(), F.readAll()});
    }
    const QByteArray Grenze = "=_Trambel_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    const QByteArray Datum = M.Datum.isEmpty() ? QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()
                                               : KopfWert(M.Datum);
    QByteArray &T = Text;
    T += "Date: " + Datum + "\r\n";
    T += "From: " + Adressteil(M.VonName, M.VonAdresse) + "\r\n";
    const auto Liste = [](const QString &Adressen) {
        QByteArrayList Teile;
        for (const QString &A : MailAdressen(Adressen))
            Teile << Adressteil(QString(), A);
        return Teile.join(", ");
    };
    T += "To: " + Liste(M.An) + "\r\n";
    if (!MailAdressen(M.Cc).isEmpty())
        T += "Cc: " + Liste(M.Cc) + "\r\n";
    T += "Subject: " + KopfWert(M.Betreff) + "\r\n";
    T += "MIME-Version: 1.0\r\n";
    T += "Content-Type: multipart/mixed; boundary=\"" + Grenze + "\"\r\n\r\n";
    T += "--" + Grenze + "\r\n";
    T += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
         QuotedPrintable(M.Text);
    for (const auto &[Name, Daten] : Dateien) {
        const QByteArray N = KopfWert(Name).replace('"', "");
        T += "--" + Grenze + "\r\n";
        T += "Content-Type: application/octet-stream; name=\"" + N + "\"\r\n";
        T += "Content-Transfer-Encoding: base64\r\n";
        T += "Content-Disposition: attachment; filename=\"" + N + "\"\r\n\r\n";
        T += Base64Zeilen(Daten);
    }
    T += "--" + Grenze + "--\r\n";
    return true;
}

TErgebnis Pop3Anmelden(const TMailServer &S)
{
    Intern::Init();
    TErgebnis E;
    if (S.Host.trimmed().isEmpty()) {
        E.Fehler = QStringLiteral("Kein POP3-Server angegeben.");
        return E;
    }
    CURL *C = curl_easy_init();
    TMailLauf L;
    TMailTexte T;
    Grundeinstellung(C, S, false, L, T);
    // log on, one command without an answer body, log off
    curl_easy_setopt(C, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(C, CURLOPT_NOBODY, 1L);
    E = Lauf(C, L);
    curl_easy_cleanup(C);
    return E;
}

TErgebnis SmtpSenden(const TMailServer &S, const TMailNachricht &M)
{
    Intern::Init();
    TErgebnis E;
    if (S.Host.trimmed().isEmpty()) {
        E.Fehler = QStringLiteral("Kein SMTP-Server angegeben.");
        return E;
    }
    TMailLauf L;
    if (!BaueMailText(M, L.Daten, E.Fehler))
        return E;
    CURL *C = curl_easy_init();
    TMailTexte T;
    Grundeinstellung(C, S, true, L, T);
    T.Von = "<" + M.VonAdresse.trimmed().toLatin1() + ">";
    curl_easy_setopt(C, CURLOPT_MAIL_FROM, T.Von.constData());
    // Bcc only here, in the envelope
    for (const QString &A : MailAdressen(M.An) + MailAdressen(M.Cc) + MailAdressen(M.Bcc))
        T.An = curl_slist_append(T.An, ("<" + A.toLatin1() + ">").constData());
    curl_easy_setopt(C, CURLOPT_MAIL_RCPT, T.An);
    curl_easy_setopt(C, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(C, CURLOPT_READFUNCTION, MailLesen);
    curl_easy_setopt(C, CURLOPT_READDATA, &L);
    curl_easy_setopt(C, CURLOPT_INFILESIZE_LARGE, curl_off_t(L.Daten.size()));
    curl_easy_setopt(C, CURLOPT_XFERINFOFUNCTION, MailFortschritt);
    curl_easy_setopt(C, CURLOPT_XFERINFODATA, &L);
    curl_easy_setopt(C, CURLOPT_NOPROGRESS, 0L);
    E = Lauf(C, L);
    curl_easy_cleanup(C);
    return E;
}

} // namespace Net
