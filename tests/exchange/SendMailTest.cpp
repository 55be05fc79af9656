// Sending a mail: the POP3 log-on before SMTP against a POP3 stand-in and
// Debian's aiosmtpd on 127.0.0.1, the attachment as it arrives, the four
// tries, cancelling, the dial-up, the server values and STARTTLS with
// certificate checks.

#include "ServerFixtures.h"
#include "TestHilfen.h"
#include "exchange/channels/UMail.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "platform/ras/Ras.h"

#include "platform/dialogs/DialogSeam.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class TFakeRas : public TRasKomponente {
public:
    int Versuche = 0;
    bool Geht = true;
    bool FVerbunden = false;
    int Aufgelegt = 0;
    QStringList Telefonbuch() const override { return {"MAIL"}; }
    void Waehlen() override
    {
        ++Versuche;
        if (!Geht)
            throw ERasFehler("Der RAS-Eintrag MAIL wurde nicht gefunden !");
        FVerbunden = true;
    }
    bool Verbunden() const override { return FVerbunden; }
    void Auflegen() override
    {
        ++Aufgelegt;
        FVerbunden = false;
    }
};

// The message as Python's mail parser reads it: from, to, subject, date, the
// text with its transfer encoding, the attachments (name, base64 of the bytes).
QJsonObject ZerlegeMail(const QByteArray &Mail)
{
    static const char *Skript = R"(
import base64, email, email.policy, json, sys
m = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
body = m.get_body(("plain",))
out = {"from": str(m["From"]), "to": str(m["To"]), "subject": str(m["Subject"]), "date": str(m["Date"]),
       "body": body.get_content(), "body_cte": body["Content-Transfer-Encoding"],
       "attachments": [{"name": a.get_filename(), "data": base64.b64encode(a.get_payload(decode=True)).decode()}
                       for a in m.iter_attachments()]}
print(json.dumps(out))
)";
    QProcess P;
    P.start("/usr/bin/python3", {"-c", Skript});
    P.write(Mail);
    P.closeWriteChannel();
    P.waitForFinished(20000);
    return QJsonDocument::fromJson(P.readAllStandardOutput()).object();
}

class SendMailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Smtp.Laeuft()) << Smtp.Fehler().toStdString();
        ASSERT_TRUE(Pop.Laeuft()) << Pop.Fehler().toStdString();
        Anhang = Ordner.filePath("20150305.txt");
        QFile F(Anhang);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Inhalt);
    }
    TMailAuftrag Auftrag(const QString &Passwort = "geheim") const
    {
        TMailAuftrag A;
        A.User = "station7";
        A.Password = Passwort;
        A.SmtpServer = Smtp.Host();
        A.PopServer = Pop.Host();
        A.FromAddress = "export@station7.example";
        A.FromName = "Station Sieben";
        A.ToAddress = "daten@hestrup.example";
        A.RecipientText = "Hestrup";
        A.Subject = "Sendungen\r\nvom 05.03.";
        A.Attachment = Anhang;
        return A;
    }
    TMailLaufDienste Dienste()
    {
        TMailLaufDienste D;
        D.Status = [this](const QString &T) { Status << T; };
        D.Meldung = [this](const QString &T) { Meldungen << T; };
        D.Protokoll = [this](const QString &T) { Protokoll << T; };
        return D;
    }

    TSmtpTestServer Smtp;
    TPop3TestServer Pop{"station7", "geheim"};
    QTemporaryDir Ordner;
    QString Anhang;
    const QByteArray Inhalt = QByteArray("00000000001;MUELLER & SOEHNE;\r\n") + QByteArray(3000, 'x') + "\r\n";
    QStringList Status, Meldungen, Protokoll;
};

TEST_F(SendMailTest, MailArrivesAfterTheMailboxLogOnWithItsAttachments)
{
    const QString Zweiter = Ordner.filePath(QString::fromUtf8("Übersicht.bin"));
    QByteArray Binaer;
    for (int i = 0; i < 700; ++i)
        Binaer += char(i % 256);
    {
        QFile F(Zweiter);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Binaer);
    }
    TMailAuftrag A = Auftrag();
    A.Body = QString::fromUtf8("Grüße aus der Station\r\n\r\nanbei die Sendungen = 3 Dateien.\r\n") +
             QString(90, QLatin1Char('x')) + QStringLiteral(" \r\n. eine Zeile mit Punkt");
    A.Subject = QString::fromUtf8("Sendungen für Hestrup\r\nvom 05.03.");
    A.Attachments = {Zweiter};
    TMailLaufDienste D = Dienste();
    // the Date header is the program's clock
    struct TUhr {
        TUhr() { SetzeUhr(QDateTime(QDate(2007, 3, 1), QTime(9, 5, 3))); }
        ~TUhr() { SetzeUhr(QDateTime()); }
    } Uhr;
    EXPECT_EQ(VersendeMail(A, D), TMailErgebnis::Gesendet) << Meldungen.join(" | ").toStdString();
    EXPECT_EQ(Pop.Anmeldungen(), QStringList{"ANMELDUNG station7 ok"});
    const QList<QByteArray> Mails = Smtp.Mails();
    ASSERT_EQ(Mails.size(), 1);
    EXPECT_EQ(Smtp.Umschlag(0)["from"].toString(), "export@station7.example");
    EXPECT_EQ(Smtp.Umschlag(0)["to"].toArray().first().toString(), "daten@hestrup.example");
    // read back by Python's mail parser: headers, text and attachments as sent
    const QJsonObject M = ZerlegeMail(Mails[0]);
    EXPECT_EQ(M["from"].toString(), "Station Sieben <export@station7.example>");
    EXPECT_EQ(M["to"].toString(), "daten@hestrup.example");
    // the line break of the subject cannot start a header of its own
    EXPECT_EQ(M["subject"].toString(), QString::fromUtf8("Sendungen für Hestrup vom 05.03."));
    EXPECT_EQ(M["body"].toString(), A.Body);
    EXPECT_EQ(M["body_cte"].toString(), "quoted-printable");
    const QJsonArray Teile = M["attachments"].toArray();
    ASSERT_EQ(Teile.size(), 2);
    EXPECT_EQ(Teile[0].toObject()["name"].toString(), "20150305.txt");
    EXPECT_EQ(QByteArray::fromBase64(Teile[0].toObject()["data"].toString().toLatin1()), Inhalt);
    EXPECT_EQ(Teile[1].toObject()["name"].toString(), QString::fromUtf8("Übersicht.bin"));
    EXPECT_EQ(QByteArray::fromBase64(Teile[1].toObject()["data"].toString().toLatin1()), Binaer);
    // the Date header in RFC 5322 form
    EXPECT_TRUE(QDateTime::fromString(M["date"].toString(), Qt::RFC2822Date).isValid()) << M["date"].toString().toStdString();
    EXPECT_TRUE(Mails[0].startsWith("Date: Thu, 1 Mar 2007 09:05:03 ")) << Mails[0].left(60).toStdString();
    for (const char *T : {"Anmelden... (1.Versuch)", "SMTP.Connect", "Verbunden", "SendMail", "Starte Transfer",
                          "Nachricht wird gesendet", "Erfolgreich"})
        EXPECT_TRUE(Status.contains(T)) << T;
    EXPECT_EQ(Status.last(), "SMTP.Disconnect");
    // the password is in no line of the dialogue, the mailbox log-on comes first
    for (const QString &Z : std::as_const(Protokoll))
        EXPECT_FALSE(Z.contains("geheim")) << Z.toStdString();
    const qsizetype Pass = Protokoll.indexOf("PASS ****");
    ASSERT_GE(Pass, 0);
    const auto Mail = std::find_if(Protokoll.cbegin(), Protokoll.cend(),
                                   [](const QString &Z) { return Z.startsWith("MAIL FROM"); });
    ASSERT_NE(Mail, Protokoll.cend());
    EXPECT_LT(Pass, Mail - Protokoll.cbegin());
}

TEST_F(SendMailTest, RefusedRecipientIsAFailedTransfer)
{
    Smtp.WeiseAb("daten@hestrup.example");
    TMailLaufDienste D = Dienste();
    EXPECT_EQ(VersendeMail(Auftrag(), D), TMailErgebnis::SendeFehler);
    EXPECT_EQ(Meldungen, QStringList{QString::fromUtf8("Fehler bei der Datenübertragung!")});
    EXPECT_EQ(Status.last(), QString::fromUtf8("Übertragungsfehler!"));
    EXPECT_TRUE(Smtp.Mails().isEmpty());
    // a server that is not there: the line is lost
    TMailAuftrag A = Auftrag();
    A.SmtpServer = "127.0.0.1:1";
    Meldungen.clear();
    EXPECT_EQ(VersendeMail(A, D), TMailErgebnis::SendeFehler);
    ASSERT_EQ(Meldungen.size(), 1);
    EXPECT_TRUE(Meldungen[0].startsWith("Verbindung zur Gegenstelle verloren !\r\nFehler: ")) << Meldungen[0].toStdString();
}

TEST_F(SendMailTest, RefusedLogOnTriesFourTimesAndSendsNothing)
{
    TMailLaufDienste D = Dienste();
    EXPECT_EQ(VersendeMail(Auftrag("falsch"), D), TMailErgebnis::AnmeldungFehler);
    EXPECT_EQ(Pop.Anmeldungen().size(), 4);
    EXPECT_TRUE(Smtp.Mails().isEmpty());
    EXPECT_TRUE(Status.contains("Anmelden... (4.Versuch)"));
    EXPECT_TRUE(Status.contains("Kann keine Verbindung aufbauen"));
    EXPECT_EQ(Meldungen, QStringList{"Die Verbindung schlug fehl!"});
    // and through SendMail, as the Hestrup export calls it
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &R) {
        return R.kind == "TFMail" ? static_cast<TFMail *>(Dlg)->Timer1Timer() : 1;
    });
    EXPECT_FALSE(SendMail("station7", "falsch", Smtp.Host(), Pop.Host(), "a@b.example", "A", "c@d.example", "C", "",
                          true, "", "Betreff", Anhang, {}));
    DialogSeam::SetScript(nullptr);
}

TEST_F(SendMailTest, WithoutAPop3ServerNoMailIsSent)
{
    TMailAuftrag A = Auftrag();
    A.PopServer.clear();
    TMailLaufDienste D = Dienste();
    EXPECT_EQ(VersendeMail(A, D), TMailErgebnis::AnmeldungFehler);
    EXPECT_TRUE(Status.contains("Anmelden... (4.Versuch)"));
    EXPECT_TRUE(Smtp.Mails().isEmpty());
    // a mailbox without a password is not asked
    Status.clear();
    EXPECT_EQ(VersendeMail(Auftrag(""), D), TMailErgebnis::AnmeldungFehler);
    EXPECT_EQ(Meldungen, QStringList{QString::fromUtf8("Es werden Benutzername und Passwort benötigt!")});
    EXPECT_TRUE(Status.contains("Anmelden... (4.Versuch)"));
    EXPECT_TRUE(Pop.Anmeldungen().isEmpty());
    EXPECT_TRUE(Smtp.Mails().isEmpty());
}

TEST_F(SendMailTest, CancellingDuringTheLogOnStopsTheTries)
{
    TMailLaufDienste D = Dienste();
    bool Laeuft = true;
    D.Laeuft = [&Laeuft] { return Laeuft; };
    D.Status = [&](const QString &T) {
        Status << T;
        if (T.startsWith("Anmelden..."))
            Laeuft = false;
    };
    EXPECT_EQ(VersendeMail(Auftrag("falsch"), D), TMailErgebnis::Abgebrochen);
    EXPECT_EQ(Pop.Anmeldungen().size(), 1);
    EXPECT_TRUE(Smtp.Mails().isEmpty());
}

TEST_F(SendMailTest, DialUpBeforeTheMailAndHangUpAfterIt)
{
    TFakeRas Ras;
    TMailAuftrag A = Auftrag();
    A.RasEntry = "MAIL";
    TMailLaufDienste D = Dienste();
    D.Ras = &Ras;
    EXPECT_EQ(VersendeMail(A, D), TMailErgebnis::Gesendet);
    EXPECT_EQ(Ras.Versuche, 1);
    EXPECT_EQ(Ras.Aufgelegt, 1);

    TFakeRas Kaputt;
    Kaputt.Geht = false;
    D.Ras = &Kaputt;
    Meldungen.clear();
    EXPECT_EQ(VersendeMail(A, D), TMailErgebnis::RasFehler);
    EXPECT_EQ(Kaputt.Versuche, 1); // a dial that raises ends the dialling
    EXPECT_EQ(Meldungen, QStringList{"RAS-Verbindung fehlerhaft !"});
    EXPECT_EQ(Smtp.Mails().size(), 1);
}

TEST_F(SendMailTest, MissingValuesTryNothing)
{
    for (auto Aendere : std::initializer_list<std::function<void(TMailAuftrag &)>>{
             [](TMailAuftrag &A) { A.SmtpServer.clear(); },
             [](TMailAuftrag &A) { A.ToAddress.clear(); },
             [](TMailAuftrag &A) { A.ToAddress = "daten hestrup.example"; },
             [](TMailAuftrag &A) { A.FromAddress = "export@station7.example\r\nBcc: x@y.example"; },
             [this](TMailAuftrag &A) { A.Attachment = Ordner.filePath("fehlt.txt"); }}) {
        TMailAuftrag A = Auftrag();
        Aendere(A);
        TMailLaufDienste D = Dienste();
        EXPECT_EQ(VersendeMail(A, D), TMailErgebnis::ZuWenigParameter);
    }
    EXPECT_TRUE(Pop.Anmeldungen().isEmpty());
    EXPECT_EQ(Meldungen.value(2), QString::fromUtf8("Nicht genügend Parameter!\r\nDie Mail-Adresse "
                                                    "\"daten hestrup.example\" ist ungültig."));
}

TEST(SendMailWerte, ServerPortsTlsAndTheDateHeader)
{
    struct {
        const char *Angabe;
        bool Ssl;
        int Port;
        Net::TMailTls Tls;
    } Faelle[] = {
        {"mail.example:587", false, 587, Net::TMailTls::StartTls},
        {"mail.example:587", true, 587, Net::TMailTls::StartTls},
        {"mail.example:abc", false, 0, Net::TMailTls::Keine}, // the component's port 25 stays
        {"mail.example", false, 0, Net::TMailTls::Keine},
        {"mail.example", true, 0, Net::TMailTls::Implizit},
        {"mail.example:2525", true, 2525, Net::TMailTls::Implizit},
    };
    for (const auto &F : Faelle) {
        TMailAuftrag A;
        A.SmtpServer = F.Angabe;
        A.Ssl = F.Ssl;
        const Net::TMailServer S = SmtpZugang(A);
        EXPECT_EQ(S.Host, "mail.example") << F.Angabe;
        EXPECT_EQ(S.Port, F.Port) << F.Angabe;
        EXPECT_EQ(S.Tls, F.Tls) << F.Angabe;
    }
    // the RFC 5322 form with the zone of that moment
    EXPECT_EQ(MailDatum(QDateTime(QDate(2007, 3, 1), QTime(9, 5, 3), Qt::OffsetFromUTC, 3600)),
              "Thu, 1 Mar 2007 09:05:03 +0100");
    EXPECT_EQ(MailDatum(QDateTime(QDate(2015, 7, 24), QTime(18, 30, 0), Qt::OffsetFromUTC, 7200)),
              "Fri, 24 Jul 2015 18:30:00 +0200");
    EXPECT_EQ(MailDatum(QDateTime(QDate(2015, 7, 24), QTime(8, 0, 0), Qt::OffsetFromUTC, -16200)),
              "Fri, 24 Jul 2015 08:00:00 -0430");
    // the mailbox waits 10 s for each answer, SMTP 6 s
    TMailAuftrag A;
    A.SmtpServer = "mail.example";
    A.PopServer = "pop.example:abc";
    EXPECT_EQ(SmtpZugang(A).TimeoutMs, 6000);
    EXPECT_EQ(Pop3Zugang(A).TimeoutMs, 10000);
    EXPECT_EQ(Pop3Zugang(A).Port, 0); // the component's 110
}

TEST(SendMailTls, StartTlsChecksTheCertificate)
{
    TSmtpTestServer Smtp(true, "station7", "geheim");
    ASSERT_TRUE(Smtp.Laeuft()) << Smtp.Fehler().toStdString();
    Net::TMailServer S;
    Net::TeileServerAngabe(Smtp.Host(), 25, S.Host, S.Port);
    S.Tls = Net::TMailTls::StartTls;
    S.User = "station7";
    S.Passwort = "geheim";
    Net::TMailNachricht M;
    M.VonAdresse = "a@b.example";
    M.An = "c@d.example";
    M.Betreff = QString::fromUtf8("Grüße");
    M.Text = QString::fromUtf8("Überweisung erhalten");
    // the test certificate is unknown to the system: refused
    Net::TErgebnis E = Net::SmtpSenden(S, M);
    EXPECT_FALSE(E.Ok);
    EXPECT_TRUE(E.Fehler.contains("Zertifikat")) << E.Fehler.toStdString();
    // with it, the mail goes and authenticates
    S.CaDatei = Smtp.Zertifikat();
    E = Net::SmtpSenden(S, M);
    EXPECT_TRUE(E.Ok) << E.Fehler.toStdString();
    ASSERT_EQ(Smtp.Mails().size(), 1);
    EXPECT_TRUE(Smtp.Mails()[0].contains("Subject: =?UTF-8?B?" + QString::fromUtf8("Grüße").toUtf8().toBase64()));
    // without TLS the server that wants it takes nothing, and no password goes in the clear
    S.Tls = Net::TMailTls::Keine;
    EXPECT_FALSE(Net::SmtpSenden(S, M).Ok);
    EXPECT_EQ(Smtp.Mails().size(), 1);
}

TEST(SendMailTls, ImplicitTlsChecksTheCertificate)
{
    TSmtpTestServer Smtp(true, "station7", "geheim", true);
    ASSERT_TRUE(Smtp.Laeuft()) << Smtp.Fehler().toStdString();
    Net::TMailServer S;
    Net::TeileServerAngabe(Smtp.Host(), 465, S.Host, S.Port);
    S.User = "station7";
    S.Passwort = "geheim";
    Net::TMailNachricht M;
    M.VonAdresse = "a@b.example";
    M.An = "c@d.example";
    M.Betreff = "Test";
    // a plain dialogue with a TLS server gets nowhere
    S.TimeoutMs = 3000;
    EXPECT_FALSE(Net::SmtpSenden(S, M).Ok);
    S.TimeoutMs = 10000;
    S.Tls = Net::TMailTls::Implizit;
    Net::TErgebnis E = Net::SmtpSenden(S, M);
    EXPECT_FALSE(E.Ok);
    EXPECT_TRUE(E.Fehler.contains("Zertifikat")) << E.Fehler.toStdString();
    S.CaDatei = Smtp.Zertifikat();
    E = Net::SmtpSenden(S, M);
    EXPECT_TRUE(E.Ok) << E.Fehler.toStdString();
    EXPECT_EQ(Smtp.Mails().size(), 1);
}

} // namespace

// ---- the window "Versende Mail"

namespace {

class MailFensterTest : public SendMailTest {
protected:
    void SetUp() override
    {
        SendMailTest::SetUp();
        DialogSeam::ClearShown();
        DialogSeam::SetScript([this](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            if (R.kind == "TFMail") {
                Fenster << R.caption + " | " + R.text;
                return static_cast<TFMail *>(Dlg)->Timer1Timer();
            }
            return Antwort;
        });
    }
    void TearDown() override { DialogSeam::SetScript(nullptr); }
    static QStringList Boxen()
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            if (R.kind != "TFMail")
                L << R.text;
        return L;
    }
    bool Sende(const TMailAuftrag &A)
    {
        return SendMail(A.User, A.Password, A.SmtpServer, A.PopServer, A.FromAddress, A.FromName, A.ToAddress,
                        A.RecipientText, A.RasEntry, true, A.Body, A.Subject, A.Attachment, A.Attachments);
    }
    int Antwort = mrOk;
    QStringList Fenster;
};

TEST_F(MailFensterTest, SendMailShowsTheWindowAndTellsWhatHappened)
{
    EXPECT_TRUE(Sende(Auftrag()));
    EXPECT_EQ(Fenster, QStringList{"Versende Mail | Hestrup"});
    EXPECT_TRUE(Boxen().isEmpty());
    EXPECT_EQ(Smtp.Mails().size(), 1);

    // a refused recipient: the box of the failure, false
    Smtp.WeiseAb("daten@hestrup.example");
    DialogSeam::ClearShown();
    EXPECT_FALSE(Sende(Auftrag()));
    EXPECT_EQ(Boxen(), QStringList{QString::fromUtf8("Fehler bei der Datenübertragung!")});
    EXPECT_EQ(Smtp.Mails().size(), 1);

    // without a recipient nothing is tried and no window shown
    TMailAuftrag A = Auftrag();
    A.ToAddress.clear();
    DialogSeam::ClearShown();
    Fenster.clear();
    EXPECT_FALSE(Sende(A));
    EXPECT_EQ(Boxen(), QStringList{QString::fromUtf8("Nicht genügend Parameter!")});
    EXPECT_TRUE(Fenster.isEmpty());
    EXPECT_EQ(Pop.Anmeldungen().size(), 2);
}

TEST_F(MailFensterTest, MessagesBlinkInTheStatusLineWhileItRuns)
{
    TFMail F;
    ASSERT_TRUE(F.Setup(Auftrag("falsch"), false));
    QStringList Gezeigt;
    int Gewartet = 0;
    F.Warte = [&](int Ms) {
        Gewartet += Ms;
        Gezeigt << F.Label1->text();
    };
    EXPECT_EQ(F.Timer1Timer(), QDialog::Rejected);
    // six times 800 ms the message, 200 ms nothing
    EXPECT_EQ(Gewartet, 6000);
    ASSERT_EQ(Gezeigt.size(), 12);
    EXPECT_EQ(Gezeigt[0], "Die Verbindung schlug fehl!");
    EXPECT_EQ(Gezeigt[1], "");
    EXPECT_EQ(F.Label1->text(), "Kann keine Verbindung aufbauen");
    EXPECT_TRUE(Boxen().isEmpty());
    EXPECT_EQ(Pop.Anmeldungen().size(), 4);
}

TEST_F(MailFensterTest, AFailedDialBeforeTheRunIsQuiet)
{
    TFakeRas Ras;
    Ras.Geht = false;
    TMailAuftrag A = Auftrag();
    A.RasEntry = "MAIL";
    TFMail F;
    ASSERT_TRUE(F.Setup(A, false));
    F.SetRasKomponente(&Ras);
    int Gewartet = 0;
    F.Warte = [&](int Ms) { Gewartet += Ms; };
    EXPECT_EQ(F.Timer1Timer(), QDialog::Rejected);
    EXPECT_EQ(Gewartet, 0);
    EXPECT_TRUE(Boxen().isEmpty());
    EXPECT_TRUE(Pop.Anmeldungen().isEmpty());
    // in box mode it is said
    TFMail G;
    ASSERT_TRUE(G.Setup(A, true));
    G.SetRasKomponente(&Ras);
    EXPECT_EQ(G.Timer1Timer(), QDialog::Rejected);
    EXPECT_EQ(Boxen(), QStringList{"RAS-Verbindung fehlerhaft !"});
}

TEST_F(MailFensterTest, CancellingDuringTheLogOnStopsTheTriesAndSendsNothing)
{
    // "Abbrechen" on the question: the run goes on
    {
        TFMail F;
        ASSERT_TRUE(F.Setup(Auftrag(), true));
        Antwort = mrCancel;
        QTimer::singleShot(0, &F, [&F] { F.btAbbruchClick(); });
        EXPECT_EQ(F.Timer1Timer(), QDialog::Accepted);
        EXPECT_TRUE(F.btAbbruch->isEnabled());
        EXPECT_EQ(Smtp.Mails().size(), 1);
    }
    TFMail F;
    ASSERT_TRUE(F.Setup(Auftrag("falsch"), true));
    Antwort = mrOk;
    DialogSeam::ClearShown();
    QTimer::singleShot(0, &F, [&F] { F.btAbbruchClick(); });
    EXPECT_EQ(F.Timer1Timer(), QDialog::Rejected);
    EXPECT_EQ(Boxen().first(), "Wollen Sie wirklich abbrechen?");
    EXPECT_FALSE(F.btAbbruch->isEnabled());
    EXPECT_EQ(F.Label1->text(), "Abbruch durch Benutzer");
    // the try under way ends, no further one follows
    EXPECT_EQ(Pop.Anmeldungen().size(), 2);
    EXPECT_EQ(Smtp.Mails().size(), 1);
}

} // namespace
