#pragma once
// Mail over libcurl: a log-on to a POP3 mailbox and sending one message with
// attachments by SMTP. Plain functions with a struct of values each; the
// window or the export that sends shows what they give back.
//
// TLS: StartTls asks the SMTP or POP3 server to secure the connection and
// fails when it cannot; Implizit speaks TLS from the start (smtps, pop3s).
// Either way certificate and host name are checked and TLS 1.2 is the least.
// Without TLS no SMTP authentication is sent (the mailbox log-on before the
// mail is the authentication of such servers).
// Texts for the user are German and never hold a password; the dialogue
// handed to Protokoll shows the log-on lines as "****".

#include "platform/net/Curl.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Net {

enum class TMailTls {
    Keine,     // plain connection
    StartTls,  // plain, then secured by STARTTLS / STLS (required)
    Implizit,  // TLS from the first byte
};

struct TMailServer {
    QString Host;
    int Port = 0;               // 0: 25 / 465 (SMTP), 110 / 995 (POP3)
    TMailTls Tls = TMailTls::Keine;
    QString User;
    QString Passwort;           // never logged
    QString CaDatei;            // the trusted certificates (PEM) in place of the system's; empty: the system's
    int TimeoutMs = 10000;      // the wait for the connection and for each answer
    // Bytes sent so far of the message and its size; false stops the transfer.
    TFortschritt Fortschritt;
    // Each command sent (log-on lines as "****") and each reply line.
    std::function<void(const QString &Zeile)> Protokoll;
};

struct TMailNachricht {
    QString VonName;
    QString VonAdresse;
    QString An;                 // one address, or several separated by commas
    QString Cc;                 // further recipients in the header, comma-separated; may be empty
    QString Bcc;                // recipients only in the envelope, comma-separated; may be empty
    QString Betreff;
    QString Text;               // the body
    QString Datum;              // the Date header as given; empty: now, RFC 5322
    QStringList Anhaenge;       // files, attached in this order under their names
};

// "host" or "host:port": a port that is missing or no number leaves Standard.
void TeileServerAngabe(const QString &Angabe, int Standard, QString &Host, int &Port);

// Whether an address can stand in a mail header and an SMTP command: no
// blanks, line breaks, angle brackets or quotes, one "@" with text on both sides.
bool MailAdresseGueltig(const QString &Adresse);

// Logs on to the mailbox (USER/PASS or the server's SASL) and off again.
TErgebnis Pop3Anmelden(const TMailServer &Server);

// The addresses of a comma-separated list, trimmed, empty ones left out.
QStringList MailAdressen(const QString &Liste);

// Sends the message to Nachricht.An, Cc and Bcc. A file that cannot be read fails before
// anything is sent.
TErgebnis SmtpSenden(const TMailServer &Server, const TMailNachricht &Nachricht);

// The message as it is sent (headers, the text as UTF-8 quoted-printable,
// attachments as base64 parts);
// false with Fehler when an attachment cannot be read or an address is invalid.
bool BaueMailText(const TMailNachricht &Nachricht, QByteArray &Text, QString &Fehler);

} // namespace Net
