// The Hestrup export: the file against a golden file written by hand from
// the record's 41 fields (MUELLER & SOEHNE, ";" to ",", the talon weight
// 2.5 kg as 0000250, an order of another station), mailed with it as the
// attachment to an SMTP server after a POP3 stand-in's log-on, then deleted;
// a refused log-on keeps the file; a missing settings row.

#include "PartnerFixture.h"

#include "ServerFixtures.h"
#include "data/TDM.h"
#include "exchange/channels/UMail.h"
#include "platform/dialogs/DialogSeam.h"
#include "shipping/UHspExport.h"

class HspExportTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        ASSERT_TRUE(Smtp.Laeuft()) << Smtp.Fehler().toStdString();
        ASSERT_TRUE(Pop.Laeuft()) << Pop.Fehler().toStdString();
        PartnerDienste.SendMail = SendMail;
        Auftraege(KurierHsp);
        Zeile("HspTalon", {{"AuftrNr", Eigen}, {"PaketNr", 1}, {"TalonNr", "12345678901234"}, {"Gewicht", 3.5}});
        Zeile("HspTalon", {{"AuftrNr", Eigen}, {"PaketNr", 2}, {"TalonNr", "22222222222"}, {"Gewicht", 2.5}});
        Zeile("HspTalon", {{"AuftrNr", Eigen}, {"PaketNr", 3}, {"TalonNr", "333"}, {"Gewicht", 3.0}});
    }
    void Einstellungen(const QString &Passwort, const QString &Erweiterung = "txt")
    {
        PartnerTest::Einstellungen(KurierHsp, {"", "4711", "daten@hestrup.example", "export@station7.example",
                                               "Station Sieben", "Sendungen\r\nStation 7", "station7", Passwort,
                                               Smtp.Host(), Pop.Host(), "", Erweiterung, ""});
    }
    // Every box answered with OK, the mail window run as it is shown.
    static void MailFensterLaeuft()
    {
        DialogSeam::ClearShown();
        DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            return R.kind == "TFMail" ? static_cast<TFMail *>(Dlg)->Timer1Timer() : 1;
        });
    }
    // The attachment of the mail that arrived.
    QByteArray Anhang(int n = 0)
    {
        const QByteArray M = Smtp.Mails().value(n);
        const int Start = M.indexOf("filename=");
        const int Rumpf = M.indexOf("\r\n\r\n", Start) + 4;
        return QByteArray::fromBase64(M.mid(Rumpf, M.indexOf("--", Rumpf) - Rumpf).replace("\r\n", ""));
    }
    TSmtpTestServer Smtp;
    TPop3TestServer Pop{"station7", "geheim"};
};

TEST_P(HspExportTest, TheFileIsMailedAndThenDeleted)
{
    Einstellungen("geheim");
    TPartnerLauf L = Lauf();
    MailFensterLaeuft();
    ASSERT_TRUE(ExportHsp(L, *Kategorie(KurierHsp))) << Meldungen().join(" | ").toStdString();
    EXPECT_EQ(L.Sendungen, 2);
    EXPECT_EQ(L.Pakete, 4);
    ASSERT_EQ(Smtp.Mails().size(), 1);
    EXPECT_EQ(Ausgabe("20150305.txt", Anhang()), Golden("20150305.txt"));
    EXPECT_TRUE(Smtp.Mails()[0].contains("filename=\"20150305.txt\""));
    EXPECT_TRUE(Smtp.Mails()[0].contains("Subject: Sendungen Station 7\r\n"));
    EXPECT_EQ(Smtp.Umschlag(0)["from"].toString(), "export@station7.example");
    EXPECT_EQ(Pop.Anmeldungen(), QStringList{"ANMELDUNG station7 ok"});
    EXPECT_TRUE(Dateien("HSP").isEmpty());
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
}

TEST_P(HspExportTest, ARefusedLogOnKeepsTheFile)
{
    // an extension of letters and digits only: "t.x/t" gives "txt"
    Einstellungen("falsch", "t.x/t");
    TPartnerLauf L = Lauf();
    MailFensterLaeuft();
    EXPECT_FALSE(ExportHsp(L, *Kategorie(KurierHsp)));
    EXPECT_TRUE(Smtp.Mails().isEmpty());
    EXPECT_EQ(Pop.Anmeldungen().size(), 4);
    EXPECT_EQ(Dateien("HSP"), QStringList{"20150305.txt"});
    EXPECT_EQ(Inhalt(ToServerHestrup + "20150305.txt"), Golden("20150305.txt"));
    EXPECT_TRUE(Meldungen().contains("Die eMail konnte nicht gesendet werden !\nBitte prüfen Sie die Konfiguration !!"))
        << Meldungen().join(" | ").toStdString();
}

TEST_P(HspExportTest, WithoutSettingsRowTheMailFails)
{
    TPartnerLauf L = Lauf();
    MailFensterLaeuft();
    EXPECT_FALSE(ExportHsp(L, *Kategorie(KurierHsp)));
    EXPECT_TRUE(Meldungen().contains("Fehler beim Versenden der eMail an Hestrup:\nKein passender Eintrag in SettingExt !"))
        << Meldungen().join(" | ").toStdString();
    // no extension: a name without dot, kept
    EXPECT_EQ(Dateien("HSP"), QStringList{"20150305"});
    EXPECT_TRUE(Smtp.Mails().isEmpty());
}

TEST_P(HspExportTest, AFailedWriteLeavesTheFolderAsItWas)
{
    Einstellungen("geheim");
    TPartnerLauf L = Lauf();
    L.ZeilenPruefung = [](int n) { return n < 3; };
    MailFensterLaeuft();
    EXPECT_FALSE(ExportHsp(L, *Kategorie(KurierHsp)));
    EXPECT_TRUE(Dateien("HSP").isEmpty());
    EXPECT_TRUE(Smtp.Mails().isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(HspExportTest);
