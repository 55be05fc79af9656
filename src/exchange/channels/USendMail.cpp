#include "exchange/channels/USendMail.h"

#include "base/NV_Datum.h"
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

void Markiere(TMailLaufDienste &D, bool Gesetzt)
{
    if (D.Laufmarke)
        D.Laufmarke(Gesetzt);
}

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
    S.TimeoutMs = 6000;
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
    static const char *Tage[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *Monate[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!Zeit.isValid())
        return QString();
    const QDate d = Zeit.date();
    const QTime t = Zeit.time();
    const int Versatz = Zeit.offsetFromUtc() / 60;
    const QString Zone = QStringLiteral("%1%2%3")
                             .arg(Versatz < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(Versatz) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(Versatz) % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1, %2 %3 %4 %5 %6")
        .arg(QLatin1String(Tage[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QLatin1String(Monate[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.toString(QStringLiteral("HH:mm:ss")))
        .arg(Zone);
}

bool MailParameterVollstaendig(const TMailAuftrag &A, QString &Meldung)
{
    QString Host;
    int Port = 0;
    Net::TeileServerAngabe(A.SmtpServer, 0, Host, Port);
    if (Host.isEmpty() || A.FromAddress.trimmed().isEmpty() || A.ToAddress.trimmed().isEmpty()) {
        Meldung = QStringLiteral("Nicht genügend Parameter!");
        return false;
    }
    // an address the server cannot take is said before anything is tried
    for (const QString &Adresse : {A.FromAddress, A.ToAddress})
        if (!Net::MailAdresseGueltig(Adresse)) {
            Meldung = QStringLiteral("Nicht genügend Parameter!\r\nDie Mail-Adresse \"") + Adresse.trimmed() +
                      QStringLiteral("\" ist ungültig.");
            return false;
        }
    for (const QString &Datei : Anhaenge(A))
        if (!QFileInfo(Datei).isReadable()) {
            Meldung = QStringLiteral("Nicht genügend Parameter!\r\nDer Anhang ") + QFileInfo(Datei).fileName() +
                      QStringLiteral(" ist nicht vorhanden.");
            return false;
        }
    return true;
}

TMailErgebnis VersendeMail(const TMailAuftrag &A, TMailLaufDienste &D)
{
    // what must be there before anything is tried
    QString Fehlt;
    if (!MailParameterVollstaendig(A, Fehlt)) {
        Meldung(D, Fehlt);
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
    // without both values the mailbox cannot be asked
    const bool OhneAnmeldung = !Pop.Host.trimmed().isEmpty() && (Pop.User.isEmpty() || Pop.Passwort.isEmpty());
    Markiere(D, true);
    for (int n = 1; n <= Pop3Versuche && Laeuft(D); ++n) {
        Status(D, QStringLiteral("Anmelden... (") + QString::number(n) + QStringLiteral(".Versuch)"));
        if (OhneAnmeldung) {
            if (n == 1)
                Meldung(D, QStringLiteral("Es werden Benutzername und Passwort benötigt!"));
            continue;
        }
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
    if (!Angemeldet && Laeuft(D))
        Status(D, QStringLiteral("Fehler bei Anmeldung"));
    Markiere(D, false);
    if (!Laeuft(D)) {
        Auflegen();
        return TMailErgebnis::Abgebrochen;
    }
    if (!Angemeldet) {
        Status(D, QStringLiteral("Kann keine Verbindung aufbauen"));
        Auflegen();
        return TMailErgebnis::AnmeldungFehler;
    }

    // the mail
    Markiere(D, true);
    Net::TMailServer Smtp = SmtpZugang(A);
    bool Begruesst = false;
    Smtp.Protokoll = [&D, &Begruesst](const QString &Zeile) {
        if (D.Protokoll)
            D.Protokoll(Zeile);
        if (!Begruesst && Zeile.startsWith(QLatin1String("220"))) {
            Begruesst = true;
            Status(D, QStringLiteral("Verbunden"));
        } else if (Zeile.compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0) {
            Status(D, QStringLiteral("Starte Transfer"));
        }
    };
    Smtp.Fortschritt = [&D](qint64 Bytes, qint64 Gesamt) {
        if (Gesamt > 0) {
            Status(D, QStringLiteral("Nachricht wird gesendet"));
            if (D.Fortschritt)
                D.Fortschritt(Bytes, Gesamt);
        }
        return Laeuft(D);
    };
    Net::TMailNachricht M;
    M.VonName = A.FromName;
    M.VonAdresse = A.FromAddress;
    M.An = A.ToAddress;
    M.Betreff = A.Subject;
    M.Text = A.Body;
    M.Datum = MailDatum(Jetzt());
    M.Anhaenge = Anhaenge(A);
    Status(D, QStringLiteral("SMTP.Connect"));
    Status(D, QStringLiteral("SendMail"));
    const Net::TErgebnis E = Net::SmtpSenden(Smtp, M);
    Auflegen();
    if (E.Abgebrochen || !Laeuft(D))
        return TMailErgebnis::Abgebrochen;
    if (!E.Ok) {
        // the server answered with a refusal (a recipient, the sender, the
        // message): the failure of the transfer; otherwise the line is gone
        if (E.Status >= 400)
            Meldung(D, QStringLiteral("Fehler bei der Datenübertragung!"));
        else
            Meldung(D, QStringLiteral("Verbindung zur Gegenstelle verloren !\r\nFehler: ") + E.Fehler);
        Status(D, QStringLiteral("Übertragungsfehler!"));
        return TMailErgebnis::SendeFehler;
    }
    Status(D, QStringLiteral("Erfolgreich"));
    Status(D, QStringLiteral("Clear Params"));
    Status(D, QStringLiteral("SMTP.Disconnect"));
    return TMailErgebnis::Gesendet;
}
