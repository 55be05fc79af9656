// The window "E-Mails" against the SMTP test server: plain, STARTTLS, TLS
// from the first byte, the log-on, attachments, Cc and Bcc.

#include "base/NV_EMail.h"
#include "platform/dialogs/DialogSeam.h"
#include "ServerFixtures.h"

#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EMail : public ::testing::Test {
protected:
    void SetUp() override
    {
        EMailFehlerAnzeigeMs = 0;
        // the window runs for real: it sends once shown and closes itself
        DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &) {
            // a look at the window: TRAMBEL_BILDSCHIRMFOTOS names a folder (run under Xvfb)
            const QString Fotos = qEnvironmentVariable("TRAMBEL_BILDSCHIRMFOTOS");
            if (Dlg && !Fotos.isEmpty())
                Dlg->grab().save(Fotos + "/" + Dlg->metaObject()->className() + ".png");
            return Dlg ? Dlg->exec() : 0;
        });
        DialogSeam::ClearShown();
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        EMailCaDatei.clear();
        EMailFehlerAnzeigeMs = 3000;
    }
};

QStringList Empfaenger(const TSmtpTestServer &S, int n)
{
    QStringList L;
    for (const auto &V : S.Umschlag(n)["to"].toArray())
        L << V.toString();
    return L;
}

TEST_F(EMail, PlainMailWithCcBccAndAttachments)
{
    TSmtpTestServer Smtp;
    ASSERT_TRUE(Smtp.Laeuft()) << Smtp.Fehler().toStdString();
    QTemporaryDir Temp;
    const QString Datei = Temp.filePath("Rechnung 4711.pdf");
    QFile F(Datei);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("%PDF-1.4 Inhalt");
    F.close();
    QString Meldung;
    EXPECT_TRUE(ShowEMail(Smtp.Host(), "", "", "station@qov.example", QString::fromUtf8("Station Müller"),
                          "kunde@firma.example", "kopie@qov.example", "blind@qov.example",
                          QString::fromUtf8("Grüße aus Köln\nZweite Zeile"), QString::fromUtf8("Rechnung Nr. 4711 für Sie"),
                          Temp.filePath("fehlt.pdf"), {Datei}, 25, false, &Meldung))
        << Meldung.toStdString();
    EXPECT_TRUE(Meldung.isEmpty());
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "TFNV_EMail");
    EXPECT_EQ(DialogSeam::Shown()[0].caption, "E-Mails");
    ASSERT_EQ(Smtp.Mails().size(), 1);
    const QByteArray M = Smtp.Mails()[0];
    EXPECT_EQ(Smtp.Umschlag(0)["from"].toString(), "station@qov.example");
    // Bcc only in the envelope
    EXPECT_EQ(Empfaenger(Smtp, 0), (QStringList{"kunde@firma.example", "kopie@qov.example", "blind@qov.example"}));
    EXPECT_FALSE(M.contains("blind@qov.example"));
    EXPECT_TRUE(M.contains("Cc: <kopie@qov.example>"));
    // the sender's name goes into From, umlauts as encoded words and UTF-8
    EXPECT_TRUE(M.contains("From: =?UTF-8?B?" + QString::fromUtf8("Station Müller").toUtf8().toBase64()
                           + "?= <station@qov.example>"));
    EXPECT_TRUE(M.contains("Subject: =?UTF-8?B?" + QString::fromUtf8("Rechnung Nr. 4711 für Sie").toUtf8().toBase64()));
    EXPECT_TRUE(M.contains("Gr=C3=BC=C3=9Fe aus K=C3=B6ln"));
    // the missing file is left out, the other one attached
    EXPECT_TRUE(M.contains("filename=\"Rechnung 4711.pdf\""));
    EXPECT_FALSE(M.contains("fehlt.pdf"));
    EXPECT_TRUE(M.contains(QByteArray("%PDF-1.4 Inhalt").toBase64()));
}

struct TTlsFall {
    const char *Name;
    bool Implizit;
    int Port;  // the configured port that decides the TLS kind
    bool Ok;
};

class EMailTls : public EMail, public ::testing::WithParamInterface<TTlsFall> {};

TEST_P(EMailTls, TheConfiguredPortDecidesTheKindOfTls)
{
    const TTlsFall &C = GetParam();
    TSmtpTestServer Smtp(true, "station7", "geheim", C.Implizit);
    ASSERT_TRUE(Smtp.Laeuft()) << Smtp.Fehler().toStdString();
    EMailCaDatei = Smtp.Zertifikat();
    EMailFehlerAnzeigeMs = 0;
    QString Meldung;
    const bool Ok = ShowEMail(Smtp.Host(), "station7", "geheim", "a@b.example", "", "c@d.example", "", "",
                              "Text", "Test", "", {}, C.Port, true, &Meldung);
    EXPECT_EQ(Ok, C.Ok) << Meldung.toStdString();
    EXPECT_EQ(Smtp.Mails().size(), C.Ok ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, EMailTls,
    ::testing::Values(TTlsFall{"port587_is_starttls", false, 587, true},
                      TTlsFall{"port465_is_implicit", true, 465, true},
                      TTlsFall{"another_port_is_implicit_too", true, 2525, true},
                      TTlsFall{"port587_against_an_implicit_server_fails", true, 587, false}),
    [](const auto &Info) { return std::string(Info.param.Name); });

TEST_F(EMail, AWrongPasswordFailsWithTheServersAnswer)
{
    TSmtpTestServer Smtp(true, "station7", "geheim");
    ASSERT_TRUE(Smtp.Laeuft()) << Smtp.Fehler().toStdString();
    EMailCaDatei = Smtp.Zertifikat();
    QString Meldung;
    EXPECT_FALSE(ShowEMail(Smtp.Host(), "station7", "falsch", "a@b.example", "", "c@d.example", "", "", "Text",
                           "Test", "", {}, 587, true, &Meldung));
    EXPECT_TRUE(Meldung.contains("535")) << Meldung.toStdString();
    EXPECT_FALSE(Meldung.contains("falsch"));
    EXPECT_TRUE(Smtp.Mails().isEmpty());
}

TEST_F(EMail, ABadAddressSendsNothing)
{
    TSmtpTestServer Smtp;
    ASSERT_TRUE(Smtp.Laeuft()) << Smtp.Fehler().toStdString();
    const struct {
        const char *An, *Cc, *Bcc, *Erwartet;
    } Faelle[] = {
        {"kunde@firma.example", "kopie", "", "Ungültige E-Mail-Adresse: kopie"},
        {"kunde@firma.example", "", "x@y.example\r\nRCPT TO:<z@w.example>", "Ungültige E-Mail-Adresse: x@y.example"},
        {"", "", "", "Ungültige E-Mail-Adresse: "},
    };
    for (const auto &C : Faelle) {
        QString Meldung;
        EXPECT_FALSE(ShowEMail(Smtp.Host(), "", "", "a@b.example", "", C.An, C.Cc, C.Bcc, "Text", "Test", "", {}, 25,
                               false, &Meldung));
        EXPECT_TRUE(Meldung.startsWith(QString::fromUtf8(C.Erwartet))) << Meldung.toStdString();
    }
    EXPECT_TRUE(Smtp.Mails().isEmpty());
}

} // namespace
