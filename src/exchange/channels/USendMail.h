#pragma once
// Sending one mail with attachments after a log-on to the sender's POP3
// mailbox (POP before SMTP), over a dial-up connection when an entry is
// given. The run is a plain function over a struct of values and a struct of
// callbacks (status line, messages, running mark, the dial-up component), so
// that the mail window and the tests drive the same steps.
//
// Transport: platform/net/Mail.h. The SMTP server's port 587 is secured by
// STARTTLS, an asked-for SSL connection speaks TLS from the start; the
// password goes to the mailbox log-on (and to SMTP only over TLS) and is
// never logged or shown. The mailbox waits 10 s for each answer, SMTP 6 s.

#include "platform/net/Mail.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TRasKomponente;

struct TMailAuftrag {
    QString User;           // of both servers
    QString Password;       // of the mailbox (and of SMTP over TLS)
    QString SmtpServer;     // host, optionally ":port" (default 25)
    QString PopServer;      // host, optionally ":port" (default 110)
    QString FromAddress, FromName;
    QString ToAddress;
    QString RecipientText;  // shown as the recipient
    QString RasEntry;       // empty: no dial-up
    bool Ssl = false;       // TLS from the start (ports 465 and 995 by default)
    QString Body, Subject;
    QString Attachment;     // attached first when not empty
    QStringList Attachments;
    QString CaDatei;        // further trusted certificates (tests, own servers)
};

enum class TMailErgebnis {
    Gesendet,          // the server took the mail
    ZuWenigParameter,  // "Nicht genügend Parameter!"; nothing was tried
    RasFehler,         // "RAS-Verbindung fehlerhaft !"
    AnmeldungFehler,   // no POP3 log-on in four tries ("Kann keine Verbindung aufbauen")
    SendeFehler,       // the SMTP step failed ("Übertragungsfehler!")
    Abgebrochen,       // the running mark was cleared
};

struct TMailLaufDienste {
    std::function<void(const QString &)> Status;   // the status line
    std::function<void(const QString &)> Meldung;  // a message for the user
    std::function<bool()> Laeuft;                  // cleared by cancelling; unset: always running
    TRasKomponente *Ras = nullptr;                 // unset: the system's dial-up component
    // Bytes of the message sent and its size.
    std::function<void(qint64, qint64)> Fortschritt;
    // Each line of the server dialogue (log-on lines as "****").
    std::function<void(const QString &)> Protokoll;
    // The running mark: set while logging on and while sending, cleared after
    // the log-on (the mail window blinks its messages only while it is set).
    std::function<void(bool)> Laufmarke;
};

// Whether the values suffice to try: SMTP server, sender and recipient (each
// an address a server can take), and every attachment readable; otherwise
// false with the message.
bool MailParameterVollstaendig(const TMailAuftrag &Auftrag, QString &Meldung);

// The POP3 log-on (four tries), then the mail by SMTP.
TMailErgebnis VersendeMail(const TMailAuftrag &Auftrag, TMailLaufDienste &Dienste);

// The server values of the two steps (tests read them).
Net::TMailServer SmtpZugang(const TMailAuftrag &Auftrag);
Net::TMailServer Pop3Zugang(const TMailAuftrag &Auftrag);

// The Date header (RFC 5322) with the zone of that moment,
// "Thu, 1 Mar 2007 09:05:03 +0100".
QString MailDatum(const QDateTime &Zeit);

// The mail through the window "Versende Mail" (exchange/channels/UMail.h),
// its messages in boxes or blinking in its status line; true when it was sent
// and not cancelled.
bool SendMail(const QString &User, const QString &Password, const QString &SmtpServer, const QString &PopServer,
              const QString &FromAddress, const QString &FromName, const QString &ToAddress,
              const QString &RecipientText, const QString &RasEntry, bool MessageBoxes, const QString &Body,
              const QString &Subject, const QString &Attachment, const QStringList &Attachments);
