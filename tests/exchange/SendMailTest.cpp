// Sending a mail: the POP3 log-on before SMTP against a POP3 stand-in and
// Debian's aiosmtpd on 127.0.0.1, the attachment as it arrives, the four
// tries, cancelling, the dial-up, the server values and STARTTLS with
// certificate checks.

#include "ServerFixtures.h"
#include "TestHilfen.h"
#include "exchange/channels/USendMail.h"
#include "platform/ras/Ras.h"

#include "platform/dialogs/DialogSeam.h"

#include <QDir>
#include <QJsonArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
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

TEST_F(SendMailTest, MailArrivesAfterTheMailboxLogOnWithItsAttachment)
{
    TMailLaufDienste D = Dienste();
    EXPECT_EQ(VersendeMail(Auftrag(), D), TMailErgebnis::Gesendet) << Meldungen.join(" | ").toStdString();
    EXPECT_EQ(Pop.Anmeldungen(), QStringList{"ANMELDUNG station7 ok"});
    const QList<QByteArray> Mails = Smtp.Mails();
    ASSERT_EQ(Mails.size(), 1);
    const QByteArray &M = Mails[0];
    EXPECT_EQ(Smtp.Umschlag(0)["from"].toString(), "export@station7.example");
    EXPECT_EQ(Smtp.Umschlag(0)["to"].toArray().first().toString(), "daten@hestrup.example");
    EXPECT_TRUE(M.contains("From: \"Station Sieben\" <export@station7.example>\r\n")) << M.left(400).toStdString();
    // the line break of the subject cannot start a header of its own
    EXPECT_TRUE(M.contains("Subject: Sendungen vom 05.03.\r\n"));
    EXPECT_TRUE(M.contains("filename=\"20150305.txt\""));
    // the attachment comes back byte for byte
    const int Start = M.indexOf("filename=\"20150305.txt\"");
    const int Rumpf = M.indexOf("\r\n\r\n", Start) + 4;
    const QByteArray B64 = M.mid(Rumpf, M.indexOf("--", Rumpf) - Rumpf);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray(B64).replace("\r\n", "")), Inhalt);
    EXPECT_TRUE(Status.contains("Anmelden... (1.Versuch)"));
    EXPECT_EQ(Status.last(), "Erfolgreich");
    // the password is in no line of the dialogue
    for (const QString &Z : std::as_const(Protokoll))
        EXPECT_FALSE(Z.contains("geheim")) << Z.toStdString();
    EXPECT_TRUE(Protokoll.contains("PASS ****"));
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
    DialogSeam::AnswerWith({1});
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
             [this](TMailAuftrag &A) { A.Attachment = Ordner.filePath("fehlt.txt"); }}) {
        TMailAuftrag A = Auftrag();
        Aendere(A);
        TMailLaufDienste D = Dienste();
        EXPECT_EQ(VersendeMail(A, D), TMailErgebnis::ZuWenigParameter);
    }
    EXPECT_TRUE(Pop.Anmeldungen().isEmpty());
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
    EXPECT_EQ(MailDatum(QDateTime(QDate(2007, 3, 1), QTime(9, 5, 3), Qt::OffsetFromUTC, 7200)),
              "1 Mar 07 9:5:3 +0200");
    EXPECT_EQ(MailDatum(QDateTime(QDate(2015, 12, 24), QTime(18, 30, 0), Qt::OffsetFromUTC, 3600)),
              "24 Dec 15 18:30:0 +0100");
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
