// The window "Grundeinstellungen": the station's Setting row, the [System]
// keys of Trambel.ini by rights level, the recipient range, the test mail,
// and the customers' invoice-kind change.

#include "ShellTestSupport.h"
#include "TestDb.h"
#include "ServerFixtures.h"

#include "base/Msgdlg.h"
#include "base/NV_EMail.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "platform/controls/NumField.h"
#include "platform/ini/IniFile.h"
#include "platform/sys/Folders.h"
#include "shell/UGrundEinstellungen.h"
#include "shell/URgArtChange.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

using namespace ShellTest;

namespace {
class GrundEinstellungen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Setting", "Empfaenger", "Firmen", "Mitarbei"}))
            Exec(S);
        Zeile("Setting", {{"S_Nr", 100}, {"S_Name", "Station Nord"}, {"S_Adr", "Hafenstr. 1"}, {"S_PLZ", "20457"},
                          {"S_Ort", "Hamburg"}, {"S_K", "HHN"}, {"MWST", 19.0}, {"MSAnzahl", 3}, {"MSInterval", 14},
                          {"MS1DM", 2.5}, {"MSnDM", 5.0}, {"DM2EU", 0.51129}, {"EU2DM", 1.95583}, {"Art1", 14},
                          {"ServerSmtp", "mail.example"}, {"MailPassword", "alt"}, {"MailSmtpPort", 25},
                          {"MailOptions", 0}, {"PDFMailBody", "Anbei"}});
        AltIni = IniDateiName;
        IniDateiName = Db->TempPath() + "/Trambel.ini";
        AltScript = AktScriptNr;
        AktScriptNr = 108;
        AltStufe = AktMaStatus;
        HatSpalteSteuerNr = true;
        EigeneStatNr = 100;
        StandardSkonto = 2;
        StandardRechnungsart = 2;
        RechnungskopieText = "Zweitschrift";
        VolumenFaktor = 250;
        EmpfVon = 0;
        EmpfBis = -1;
        EMailFehlerAnzeigeMs = 0;
        DialogSeam::ClearShown();
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        IniDateiName = AltIni;
        AktScriptNr = AltScript;
        AktMaStatus = AltStufe;
        EMailFehlerAnzeigeMs = 3000;
        EMailCaDatei.clear();
        ResetReplStation();
        DbTest::TearDown();
    }
    std::unique_ptr<TFGrundEinstellungen> Fenster(int Stufe)
    {
        AktMaStatus = Stufe;
        return std::make_unique<TFGrundEinstellungen>();
    }
    QString Ini(const QString &Key) { return TIniFile(IniDateiName).ReadString("System", Key, "(fehlt)"); }
    QStringList Texte() const
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            L << R.text;
        return L;
    }
    QString AltIni;
    int AltScript = 0, AltStufe = 0;
};
} // namespace

TEST_P(GrundEinstellungen, QuotesAndUmlautsAreStoredExactly)
{
    auto F = Fenster(5);
    BildschirmFoto(F.get());
    F->Seiten->setCurrentWidget(F->tbsMail);
    BildschirmFoto(F.get(), "Mail");
    F->Seiten->setCurrentWidget(F->tbsGlobal);
    EXPECT_EQ(F->Edit2->text(), "Station Nord");
    EXPECT_FALSE(F->Edit1->isEnabled());
    // the stored password in both fields, shown as "*"
    EXPECT_EQ(F->edPassword->text(), "alt");
    EXPECT_EQ(F->edPassword2->text(), "alt");
    EXPECT_EQ(F->edPassword->echoMode(), QLineEdit::Password);
    const QString Adresse = QString::fromUtf8("Am \"Großen\" Kai 'Süd'; 1");
    F->Edit3->setText(Adresse);
    F->Edit5->setText(QString::fromUtf8("Lübeck"));
    F->EKuerz->setText("L\"'");
    F->EdStNr->setText("12/345\"6");
    F->edVonKlartext->setText(QString::fromUtf8("Jörg \"Kurier\" O'Neil"));
    F->cboxFirstMail->setChecked(true);
    F->Memo1->setPlainText(QString::fromUtf8("Grüße,\n\"Ihre\" Station"));
    F->EMW->SetAsFloat(7);
    DialogSeam::AnswerWith({mrNo});
    F->BtnBeenden->click();
    EXPECT_EQ(F->result(), QDialog::Accepted);
    EXPECT_EQ(Scalar("SELECT S_Adr FROM Setting").toString(), Adresse);
    EXPECT_EQ(Scalar("SELECT S_Ort FROM Setting").toString(), QString::fromUtf8("Lübeck"));
    EXPECT_EQ(Scalar("SELECT S_K FROM Setting").toString(), "L\"'");
    EXPECT_EQ(Scalar("SELECT SteuerNr FROM Setting").toString(), "12/345\"6");
    EXPECT_EQ(Scalar("SELECT MailFromRealName FROM Setting").toString(), QString::fromUtf8("Jörg \"Kurier\" O'Neil"));
    EXPECT_EQ(Scalar("SELECT PDFMailBody FROM Setting").toString(), QString::fromUtf8("Grüße,\n\"Ihre\" Station"));
    // SSL off, the first mail fails: 2; the password left alone stays as stored
    EXPECT_EQ(Scalar("SELECT MailOptions FROM Setting").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT MailPassword FROM Setting").toString(), "alt");
    EXPECT_DOUBLE_EQ(Scalar("SELECT MWST FROM Setting").toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(Scalar("SELECT EU2DM FROM Setting").toDouble(), 1.95583);
    EXPECT_EQ(SettingSteuerNr, "12/345\"6");
    EXPECT_EQ(SettingKuerzel, "L\"'"); // reloaded
}

TEST_P(GrundEinstellungen, TheSystemKeysByRightsLevel)
{
    struct {
        const char *Name;
        int Stufe;
        bool VorherEmpfBis;  // the key is in the file before
        int Bis;
        QString Erwartet;    // [System] EmpfBis afterwards
        QString Skonto;
    } Faelle[] = {
        {"level 3 writes no key", 3, false, 500, "(fehlt)", "(fehlt)"},
        {"level 5 writes the range", 5, false, 500, "500", "3"},
        {"0 is not written without the key", 5, false, 0, "(fehlt)", "3"},
        {"0 becomes -1 where the key exists", 5, true, 0, "-1", "3"},
    };
    for (const auto &C : Faelle) {
        SCOPED_TRACE(C.Name);
        QFile::remove(IniDateiName);
        if (C.VorherEmpfBis)
            TIniFile(IniDateiName).WriteInteger("System", "EmpfBis", 800);
        EmpfBis = -1;
        StandardSkonto = 2;
        Exec("DELETE FROM Firmen");
        Zeile("Firmen", {{"FaNr", 1}, {"Skonto", 2.0}});
        auto F = Fenster(C.Stufe);
        EXPECT_EQ(F->EmpfNrBis->isReadOnly(), C.Stufe < 5);
        F->EmpfNrBis->SetAsInteger(C.Bis);
        F->edSkonto->SetAsFloat(3);
        F->Edit3->setText("Neue Str. 2");
        DialogSeam::AnswerWith({mrYes});
        F->BtnBeenden->click();
        EXPECT_EQ(F->result(), QDialog::Accepted);
        EXPECT_EQ(Scalar("SELECT S_Adr FROM Setting").toString(), "Neue Str. 2");
        EXPECT_EQ(Ini("EmpfBis"), C.Erwartet);
        EXPECT_EQ(Ini("Skonto"), C.Skonto);
        // the customers' discount only on Yes at level 5
        EXPECT_DOUBLE_EQ(Scalar("SELECT Skonto FROM Firmen").toDouble(), C.Stufe >= 5 ? 3.0 : 2.0);
        EXPECT_EQ(Texte().contains("Wollen Sie das Skonto für Ihren Kundenstamm aktualisieren?"), C.Stufe >= 5);
    }
}

TEST_P(GrundEinstellungen, TheRecipientRange)
{
    {
        auto F = Fenster(5);
        DialogSeam::AnswerWith({mrOk});
        F->EmpfNrBis->SetAsInteger(120000);
        EXPECT_EQ(F->EmpfNrBis->AsInteger(), 99000);
        EXPECT_EQ(Texte(), QStringList{"Der Nummernkreis darf nur bis höchstens 99.000 gehen !"});
    }
    // with recipients any change is undone
    Zeile("Empfaenger", {{"EmpfId", 1}});
    EmpfVon = 10;
    EmpfBis = 900;
    DialogSeam::ClearShown();
    auto F = Fenster(5);
    F->EmpfNrVon->SetAsInteger(20);
    EXPECT_EQ(F->EmpfNrVon->AsInteger(), 10);
    EXPECT_EQ(F->EmpfNrBis->AsInteger(), 900);
    EXPECT_EQ(Texte(), QStringList{"Sie haben bereits einen oder mehrere Empfänger erfaßt.\n"
                                   "Daher kann der Nummernkreis nicht mehr verändert werden !"});
}

TEST_P(GrundEinstellungen, ADatabaseErrorKeepsTheWindowOpenAndTheFileUnchanged)
{
    auto F = Fenster(5);
    F->edSkonto->SetAsFloat(4);
    F->Edit3->setText("Neu");
    Exec("DROP TABLE Setting");
    DialogSeam::AnswerWith({mrCancel});
    F->BtnBeenden->click();
    EXPECT_NE(F->result(), QDialog::Accepted);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler beim Speichern der Grundeinstellungen:"));
    EXPECT_FALSE(QFile::exists(IniDateiName));
    EXPECT_DOUBLE_EQ(StandardSkonto, 2.0);
}

TEST_P(GrundEinstellungen, DifferentPasswordsSaveNothing)
{
    auto F = Fenster(5);
    F->edPassword->setText("neu1");
    F->edPassword2->setText("neu2");
    DialogSeam::AnswerWith({mrOk});
    F->BtnBeenden->click();
    EXPECT_NE(F->result(), QDialog::Accepted);
    EXPECT_EQ(Texte(), QStringList{"Das Password ist nicht korrekt eingegeben !"});
    EXPECT_EQ(Scalar("SELECT MailPassword FROM Setting").toString(), "alt");
    F->edPassword2->setText("neu1");
    F->BtnBeenden->click();
    EXPECT_EQ(F->result(), QDialog::Accepted);
    EXPECT_EQ(Scalar("SELECT MailPassword FROM Setting").toString(), "neu1");
    // both fields emptied: no password is stored any more
    auto G = Fenster(3);
    EXPECT_EQ(G->edPassword2->text(), "neu1");
    G->edPassword->clear();
    G->edPassword2->clear();
    G->BtnBeenden->click();
    EXPECT_EQ(G->result(), QDialog::Accepted);
    EXPECT_EQ(Scalar("SELECT MailPassword FROM Setting").toString(), "");
}

TEST_P(GrundEinstellungen, BeforeScript107TheMailPageOnlyTests)
{
    AktScriptNr = 106;
    auto F = Fenster(3);
    EXPECT_TRUE(F->edSMTPServer->text().isEmpty());
    DialogSeam::AnswerWith({mrOk});
    F->Seiten->setCurrentWidget(F->tbsMail);
    EXPECT_EQ(Texte(), QStringList{"Dieser Dialog dient nur dem Test der E-Mailfunktion.\n"
                                   "Ihre Eingaben können noch nicht dauerhaft gespeichert werden."});
    F->edSMTPServer->setText("neu.example");
    F->Memo1->setPlainText("neu");
    F->BtnBeenden->click();
    EXPECT_EQ(F->result(), QDialog::Accepted);
    EXPECT_EQ(Scalar("SELECT ServerSmtp FROM Setting").toString(), "mail.example");
    EXPECT_EQ(Scalar("SELECT PDFMailBody FROM Setting").toString(), "Anbei");
}

TEST_P(GrundEinstellungen, ABranchReadsOnlyAndStillWritesTheRowBack)
{
    ReplSubId = 3;
    auto F = Fenster(5);
    for (QWidget *W : {static_cast<QWidget *>(F->Edit3), static_cast<QWidget *>(F->EMW),
                       static_cast<QWidget *>(F->SpinEditMSAnzahl), static_cast<QWidget *>(F->CBRechArt),
                       static_cast<QWidget *>(F->edSMTPServer), static_cast<QWidget *>(F->cboxSSL),
                       static_cast<QWidget *>(F->BtnAendernNr)})
        EXPECT_FALSE(W->isEnabled()) << W->metaObject()->className();
    Exec("UPDATE Setting SET S_Adr = \"anders\"");
    DialogSeam::AnswerWith({mrNo});
    F->BtnBeenden->click();
    EXPECT_EQ(F->result(), QDialog::Accepted);
    EXPECT_EQ(Scalar("SELECT S_Adr FROM Setting").toString(), "Hafenstr. 1");
    EXPECT_DOUBLE_EQ(Scalar("SELECT DM2EU FROM Setting").toDouble(), 0.51129);
}

TEST_P(GrundEinstellungen, TheTestMailGoesToTheSenderItself)
{
    TSmtpTestServer Smtp(true, "station7", "geheim");
    ASSERT_TRUE(Smtp.Laeuft()) << Smtp.Fehler().toStdString();
    EMailCaDatei = Smtp.Zertifikat();
    auto F = Fenster(3);
    F->Seiten->setCurrentWidget(F->tbsMail);
    EXPECT_TRUE(F->BtnTestmail->isVisibleTo(F.get()));
    F->edSMTPServer->setText(Smtp.Host());
    F->edPort->setText("587");
    F->cboxSSL->setChecked(true);
    F->edUserName->setText("station7");
    F->edPassword->setText("geheim");
    F->edVonAdresse->setText("station@qov.example");
    F->edBCC->setText("chef@qov.example");
    F->Memo1->setPlainText(QString::fromUtf8("Prüfung"));
    DialogSeam::ClearShown();
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &R) {
        return R.kind == "TFNV_EMail" ? Dlg->exec() : int(mrOk);
    });
    F->BtnTestmail->click();
    EXPECT_EQ(Texte().value(1), "E-Mail wurde erfolgreich versandt!");
    ASSERT_EQ(Smtp.Mails().size(), 1);
    EXPECT_TRUE(Smtp.Mails()[0].contains("Subject: Testmail Rechnung"));
    EXPECT_TRUE(Smtp.Mails()[0].contains("To: <station@qov.example>"));
    QStringList An;
    for (const auto &V : Smtp.Umschlag(0)["to"].toArray())
        An << V.toString();
    EXPECT_EQ(An, (QStringList{"station@qov.example", "chef@qov.example"}));
    // a wrong password: the failure message; nothing of the test is saved
    F->edPassword->setText("falsch");
    DialogSeam::ClearShown();
    F->BtnTestmail->click();
    EXPECT_EQ(Texte().value(1), "Die E-Mail konnte nicht versendet werden!");
    EXPECT_EQ(Scalar("SELECT ServerSmtp FROM Setting").toString(), "mail.example");
}

TEST_P(GrundEinstellungen, TheInvoiceKindChangeMovesTheTickedKinds)
{
    for (int i = 1; i <= 5; ++i)
        Zeile("Firmen", {{"FaNr", i}, {"RechArtNr", i}, {"ReplId", 0}});
    TFRgArtChange F(2);
    BildschirmFoto(&F);
    EXPECT_EQ(F.Label1->text(), "Sie haben gerade die Rechnungsart Monat als neuen Standard ausgewählt.");
    EXPECT_TRUE(F.Boxen[1]->isHidden());
    EXPECT_EQ(F.Boxen[0]->text(), "Dekadenrechnung auf Monat ändern");
    EXPECT_EQ(F.Boxen[3]->text(), QString::fromUtf8("14-tägig auf Monat ändern"));
    EXPECT_EQ(F.Boxen[4]->y() - F.Boxen[3]->y(), 30);
    F.Boxen[0]->setChecked(true);
    F.Boxen[4]->setChecked(true);
    F.BtnAendernClick();
    EXPECT_EQ(F.Boxen[0]->text(), QString::fromUtf8("Änderung erfolgt !"));
    EXPECT_EQ(F.Boxen[2]->text(), "Einzelrechnung auf Monat ändern");
    EXPECT_TRUE(F.BtnAendern->isHidden());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Firmen WHERE RechArtNr = 2").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT RechArtNr FROM Firmen WHERE FaNr = 3").toInt(), 3);
    // a failure stops the loop with its message
    Exec("DROP TABLE Firmen");
    TFRgArtChange G(1);
    G.Boxen[1]->setChecked(true);
    G.Boxen[2]->setChecked(true);
    DialogSeam::AnswerWith({mrCancel});
    G.BtnAendernClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler beim Update der Kundenstammdaten:\n"));
    EXPECT_EQ(G.Boxen[2]->text(), "Einzelrechnung auf Dekade ändern");
    EXPECT_FALSE(ShowRgArtChange(0));
}

TEST_P(GrundEinstellungen, TheMenuOpensTheWindowAndTheKindChangeFromLevel4)
{
    Exec("INSERT INTO Mitarbei (MaNr, MaName, MAAnmeld, MAPasswort, MAStatus) VALUES (1, \"Anna\", \"anna\", "
         "\"geheim\", 4)");
    QString AltDaten = Folders::DataFolder();
    Folders::SetDataFolder(Db->TempPath() + "/");
    {
        MainWindowFixture W;
        Answers({LogOn("anna", "geheim")});
        W.Main->Anmelden1Click();
        DialogSeam::ClearShown();
        QStringList Arten;
        DialogSeam::SetScript([&Arten](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            Arten << R.kind;
            if (auto *G = qobject_cast<TFGrundEinstellungen *>(Dlg)) {
                EXPECT_EQ(G->windowTitle(), "Grundeinstellungen");
                EXPECT_EQ(G->CBRechArt->currentText(), "Monat");
                G->CBRechArt->setCurrentIndex(4);
                emit G->CBRechArt->activated(4);
            }
            return 0;
        });
        W.Main->Item("meGlobaleEinstellungen")->trigger();
        EXPECT_EQ(Arten, (QStringList{"TFGrundEinstellungen", "TFRgArtChange"}));
    }
    Folders::SetDataFolder(AltDaten);
}

INSTANTIATE_DB_TEST_SUITE(GrundEinstellungen);
