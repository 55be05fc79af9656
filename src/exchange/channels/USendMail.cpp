#include "exchange/channels/USendMail.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "exchange/channels/RasDial.h"
#include "platform/ras/Ras.h"

#include <QFileInfo>
#include <memory>

namespace {

const int Pop3Versuche = 4;
const int RasVersuche = 3;

void Status(TMailLaufDienste &D, const QString &Text)
{
    if (D.Status)
        D.Status(Text);
}

void Meldung(TMailLaufDienste &D, const QString &Text)
{
    if (D.Meldung)
        D.Meldung(Text);
}

bool Laeuft(const TMailLaufDienste &D) { return !D.Laeuft || D.Laeuft(); }

QStringList Anhaenge(const TMailAuftrag &A)
{
    QStringList r;
    if (!A.Attachment.trimmed().isEmpty())
        r << A.Attachment;
    r << A.Attachments;
    return r;
}

} // namespace

Net::TMailServer SmtpZugang(const TMailAuftrag &A)
{
    Net::TMailServer S;
    Net::TeileServerAngabe(A.SmtpServer, 0, S.Host, S.Port);
    // the submission port is secured by STARTTLS, also when SSL is asked
    if (S.Port == 587)
        S.Tls = Net::TMailTls::StartTls;
    else if (A.Ssl)
        S.Tls = Net::TMailTls::Implizit;
    S.User = A.User.trimmed();
    S.Passwort = A.Password;
    S.CaDatei = A.CaDatei;
    S.TimeoutMs = 60000;
    return S;
}

Net::TMailServer Pop3Zugang(const TMailAuftrag &A)
{
    Net::TMailServer S;
    Net::TeileServerAngabe(A.PopServer, 0, S.Host, S.Port);
    if (A.Ssl)
        S.Tls = Net::TMailTls::Implizit;
    S.User = A.User.trimmed();
    S.Passwort = A.Password;
    S.CaDatei = A.CaDatei;
    S.TimeoutMs = 10000;
    return S;
}

QString MailDatum(const QDateTime &Zeit)
{
    static const char *Monate[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = Zeit.date();
    const QTime t = Zeit.time();
    const int Versatz = Zeit.offsetFromUtc() / 60;
    const QString Zone = QStringLiteral("%1%2%3")
                             .arg(Versatz < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(Versatz) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(Versatz) % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 %2 %3 %4:%5:%6 %7")
        .arg(d.day())
        .arg(QLatin1String(Monate[d.month() - 1]))
        .arg(d.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second())
        .arg(Zone);
}

TMailErgebnis VersendeMail(const TMailAuftrag &A, TMailLaufDienste &D)
{
    // what must be there before anything is tried
    QString Host;
    int Port = 0;
    Net::TeileServerAngabe(A.SmtpServer, 0, Host, Port);
    if (Host.isEmpty() || A.FromAddress.trimmed().isEmpty() || A.ToAddress.trimmed().isEmpty()) {
        Meldung(D, QStringLiteral("Nicht genügend Parameter!"));
        return TMailErgebnis::ZuWenigParameter;
    }
    for (const QString &Datei : Anhaenge(A))
        if (!QFileInfo(Datei).isReadable()) {
            Meldung(D, QStringLiteral("Nicht genügend Parameter!\r\nDer Anhang ") + QFileInfo(Datei).fileName() +
                           QStringLiteral(" ist nicht vorhanden."));
            return TMailErgebnis::ZuWenigParameter;
        }

    // the dial-up, when an entry is given
    std::unique_ptr<TRasKomponente> EigenesRas;
    TRasKomponente *Ras = nullptr;
    if (!A.RasEntry.trimmed().isEmpty()) {
        Ras = D.Ras;
        if (!Ras) {
            EigenesRas = std::make_unique<TSystemRas>(RASVerbindungVorhanden, SystemTelefonbuch());
            Ras = EigenesRas.get();
        }
        Ras->SetEintrag(A.RasEntry.trimmed());
        Ras->SetPasswort(QString());
        for (int i = 1; i <= RasVersuche && !Ras->Verbunden(); ++i) {
            try {
                Ras->Waehlen();
            } catch (const ERasFehler &e) {
                Status(D, e.Text());
                break;
            }
        }
        if (!Ras->Verbunden()) {
            Meldung(D, QStringLiteral("RAS-Verbindung fehlerhaft !"));
            return TMailErgebnis::RasFehler;
        }
    }
    const auto Auflegen = [Ras] {
        if (Ras && Ras->Verbunden())
            Ras->Auflegen();
    };

    // POP before SMTP: four tries at the mailbox
    bool Angemeldet = false, Abgewiesen = false;
    const Net::TMailServer Pop = [&] {
        Net::TMailServer S = Pop3Zugang(A);
        S.Protokoll = D.Protokoll;
        return S;
    }();
    for (int n = 1; n <= Pop3Versuche && Laeuft(D); ++n) {
        Status(D, QStringLiteral("Anmelden... (") + QString::number(n) + QStringLiteral(".Versuch)"));
        const Net::TErgebnis E = Net::Pop3Anmelden(Pop);
        if (E.Ok) {
            Angemeldet = true;
            break;
        }
        // a refused log-on is said once, not after every try
        if (E.CurlCode == 67 /* CURLE_LOGIN_DENIED */ && !Abgewiesen) {
            Abgewiesen = true;
            Meldung(D, QStringLiteral("Die Verbindung schlug fehl!"));
        }
    }
    if (!Laeuft(D)) {
        Auflegen();
        return TMailErgebnis::Abgebrochen;
    }
    if (!Angemeldet) {
        Status(D, QStringLiteral("Fehler bei Anmeldung"));
        Status(D, QStringLiteral("Kann keine Verbindung aufbauen"));
        Auflegen();
        return TMailErgebnis::AnmeldungFehler;
    }

    // the mail
    Net::TMailServer Smtp = SmtpZugang(A);
    Smtp.Protokoll = D.Protokoll;
    Smtp.Fortschritt = [&D](qint64 Bytes, qint64 Gesamt) {
        Status(D, QStringLiteral("Nachricht wird gesendet"));
        if (D.Fortschritt)
            D.Fortschritt(Bytes, Gesamt);
        return Laeuft(D);
    };
    Net::TMailNachricht M;
    M.VonName = A.FromName;
    M.VonAdresse = A.FromAddress;
    M.An = A.ToAddress;
    M.Betreff = A.Subject;
    M.Text = A.Body;
    M.Datum = MailDatum(QDateTime::currentDateTime());
    M.Anhaenge = Anhaenge(A);
    Status(D, QStringLiteral("SMTP.Connect"));
    Status(D, QStringLiteral("SendMail"));
    const Net::TErgebnis E = Net::SmtpSenden(Smtp, M);
    Auflegen();
    if (E.Abgebrochen || !Laeuft(D))
        return TMailErgebnis::Abgebrochen;
    if (!E.Ok) {
        Meldung(D, QStringLiteral("Verbindung zur Gegenstelle verloren !\r\nFehler: ") + E.Fehler);
        Status(D, QStringLiteral("Übertragungsfehler!"));
        return TMailErgebnis::SendeFehler;
    }
    Status(D, QStringLiteral("Erfolgreich"));
    return TMailErgebnis::Gesendet;
}

bool SendMail(const QString &User, const QString &Password, const QString &SmtpServer, const QString &PopServer,
              const QString &FromAddress, const QString &FromName, const QString &ToAddress,
              const QString &RecipientText, const QString &RasEntry, bool MessageBoxes, const QString &Body,
              const QString &Subject, const QString &Attachment, const QStringList &Attachments)
{
    TMailAuftrag A;
    A.User = User;
    A.Password = Password;
    A.SmtpServer = SmtpServer;
    A.PopServer = PopServer;
    A.FromAddress = FromAddress;
    A.FromName = FromName;
    A.ToAddress = ToAddress;
    A.RecipientText = RecipientText;
    A.RasEntry = RasEntry;
    A.Body = Body;
    A.Subject = Subject;
    A.Attachment = Attachment;
    A.Attachments = Attachments;
    TMailLaufDienste D;
    if (MessageBoxes)
        D.Meldung = [](const QString &Text) { ShowMessageBox(Text, mtInformation, mbOK); };
    return VersendeMail(A, D) == TMailErgebnis::Gesendet;
}
