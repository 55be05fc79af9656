// The settings pages of the transfer window: what is written back, the proxy
// page's rules and password confirmation, the interval limits, the automatic
// import page, the dial-up of a run and saving the log.

#include "TransferFensterHilfen.h"
#include "base/Msgdlg.h"
#include "data/StartAbbruch.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QStringList Grundeinstellungen{
    "[RAS]", "RASAktiv=0", "RASName=Zentrale", "RasFremd=bleibt",
    "[Proxy]", "Aktiv=1", "IP=10.0.0.1", "HTTP-Port=8080", "FTP-Port=2121", "Authentifizierung=1", "User=proxy",
    "ProxyFremd=bleibt",
    "[DT-Optionen]", "Alternativer-Download=0", "DTFremd=bleibt",
    "[AutoImport]", "Flags=1025", "Intervall=30", "PC=PC7"};

} // namespace

TEST_F(TransferFensterTest, NurGeaenderteGruppenWerdenGeschrieben)
{
    Starte(Grundeinstellungen);
    const QByteArray Vorher = lies(ini());
    Fenster->SpeichereEinstellungen();
    EXPECT_EQ(lies(ini()), Vorher); // nothing changed, nothing written

    Fenster->edProxyIP->setText("10.0.0.2");
    Fenster->SpeichereEinstellungen();
    TIniFile Datei(ini());
    EXPECT_EQ(Datei.ReadString("Proxy", "IP", ""), "10.0.0.2");
    EXPECT_EQ(Datei.ReadString("Proxy", "ProxyFremd", ""), ""); // the proxy section was written anew
    EXPECT_EQ(Datei.ReadString("RAS", "RasFremd", ""), "bleibt");
    EXPECT_EQ(Datei.ReadString("DT-Optionen", "DTFremd", ""), "bleibt");

    Fenster->cbRasVerbindung->setChecked(true);
    Fenster->cbAlternativerDownload->setChecked(true);
    Fenster->close(); // closing saves as well
    TIniFile Danach(ini());
    EXPECT_TRUE(Danach.ReadBool("RAS", "RASAktiv", false));
    EXPECT_EQ(Danach.ReadString("RAS", "RASName", ""), "Zentrale");
    EXPECT_TRUE(Danach.ReadBool("DT-Optionen", "Alternativer-Download", false));

    // closing because the program ends after an update saves too
    Starte(Grundeinstellungen);
    Fenster->edProxyIP->setText("10.0.0.4");
    ApplicationTerminate();
    DialogSeam::AnswerWith({mrOk});
    Fenster->btnProgrammUpdatesClick();
    ResetApplicationTerminated();
    EXPECT_EQ(TIniFile(ini()).ReadString("Proxy", "IP", ""), "10.0.0.4");
}

TEST_F(TransferFensterTest, ProxySeiteUndKennwortBestaetigung)
{
    Starte(Grundeinstellungen);
    ProxyPasswort = "alt";
    EXPECT_TRUE(Fenster->edProxyKennwort->text().isEmpty()); // the field shows nothing
    EXPECT_TRUE(Fenster->edProxyUser->isEnabled());
    EXPECT_FALSE(Fenster->edFtpPort->isEnabled()); // its check box is not ticked

    Fenster->cbFtpPortAktiv->click();
    EXPECT_TRUE(Fenster->edFtpPort->isEnabled());
    Fenster->cbFtpPortAktiv->click();
    EXPECT_EQ(Fenster->edFtpPort->text(), "8080"); // unticking copies the HTTP port

    // a new password is asked for again; a different answer is refused
    DialogSeam::ClearShown();
    QString Antwort = "anders";
    DialogSeam::SetScript([&Antwort](QDialog *, DialogSeam::DialogRecord &R) {
        R.reply = Antwort;
        return R.kind == "InputBox" ? int(QDialog::Accepted) : int(mrRetry);
    });
    Fenster->edProxyKennwort->setText("neu!");
    emit Fenster->edProxyKennwort->textEdited("neu!");
    Fenster->edProxyKennwortExit();
    ASSERT_EQ(Meldungen().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[0].caption, "Kennwort bestätigen");
    EXPECT_EQ(Meldungen()[1], "Die Eingaben weichen voneinander ab.\nBitte geben Sie das Kennwort erneut ein !");
    // the same answer is taken
    Antwort = "neu!";
    Fenster->edProxyKennwortExit();
    EXPECT_EQ(Meldungen().size(), 3);
    Fenster->SpeichereEinstellungen();
    EXPECT_EQ(ProxyPasswort, "neu!");
    EXPECT_FALSE(liesText(ini()).contains("neu!")); // stored scrambled only

    // emptied: no question
    DialogSeam::ClearShown();
    Fenster->edProxyKennwort->clear();
    emit Fenster->edProxyKennwort->textEdited("");
    Fenster->edProxyKennwortExit();
    EXPECT_TRUE(Meldungen().isEmpty());

    // unticking the proxy disables its fields and unticks the authentication
    Fenster->cbProxy->click();
    EXPECT_FALSE(Fenster->cbProxy->isChecked());
    EXPECT_FALSE(Fenster->cbAuthentifizierung->isChecked());
    EXPECT_FALSE(Fenster->edProxyIP->isEnabled());
    EXPECT_FALSE(Fenster->cbUploadHttp->isEnabled());
    EXPECT_FALSE(Fenster->edProxyUser->isEnabled());
    EXPECT_FALSE(Fenster->edProxyKennwort->isEnabled());
}

TEST_F(TransferFensterTest, IntervallGrenzenUndAutoImportSeite)
{
    Starte(Grundeinstellungen);
    Fenster->LadeAutoImportSeite();
    EXPECT_EQ(Fenster->edIntervall->text(), "30");
    const struct {
        const char *Eingabe;
        const char *Danach;
        const char *Meldung;
    } Faelle[] = {
        {"0", "0", nullptr},
        {"1", "5", "Das kleinstmögliche Intervall beträgt 5 Minuten !"},
        {"4", "5", "Das kleinstmögliche Intervall beträgt 5 Minuten !"},
        {"5", "5", nullptr},
        {"1440", "1440", nullptr},
        {"1441", "1440", "Das größtmögliche Intervall beträgt 1440 Minuten !"},
        {"9999", "1440", "Das größtmögliche Intervall beträgt 1440 Minuten !"},
    };
    for (const auto &F : Faelle) {
        DialogSeam::ClearShown();
        Fenster->edIntervall->setText(F.Eingabe);
        Fenster->edIntervallExit();
        EXPECT_EQ(Fenster->edIntervall->text(), F.Danach) << F.Eingabe;
        EXPECT_EQ(Meldungen(), F.Meldung ? QStringList{F.Meldung} : QStringList()) << F.Eingabe;
    }

    // the buttons show the flags of the file (1025 = 1 + 0x400); saving keeps only the buttons' bits
    QPushButton *Auslieferdaten = nullptr, *Clearings = nullptr;
    for (const auto &M : Fenster->ModulZeilen) {
        if (M.Titel == "Auslieferdaten")
            Auslieferdaten = M.Knopf;
        if (M.Titel == "Clearings")
            Clearings = M.Knopf;
        if (M.Bit == 0) {
            EXPECT_EQ(M.Knopf->text(), "noch nicht verfügbar");
        }
    }
    ASSERT_TRUE(Auslieferdaten && Clearings);
    EXPECT_EQ(Auslieferdaten->text(), "Aktiv !");
    EXPECT_EQ(Clearings->text(), "deaktiviert");
    Clearings->click();
    EXPECT_EQ(Clearings->text(), "Aktiv !");
    Auslieferdaten->click();
    EXPECT_TRUE(Fenster->btnTourenplanung->isHidden()); // only with "Auslieferdaten" active
    Fenster->edIntervall->setText("3");
    Fenster->edAutoImportPC->setText("");
    Fenster->btnPCName->click();
    EXPECT_EQ(Fenster->edAutoImportPC->text(), Fenster->PCName);
    Fenster->SpeichereAutoImportSeite();
    TIniFile Datei(ini());
    EXPECT_EQ(Datei.ReadInteger("AutoImport", "Flags", -1), 16);
    EXPECT_EQ(Datei.ReadInteger("AutoImport", "Intervall", -1), 5);
    EXPECT_EQ(Datei.ReadString("AutoImport", "PC", ""), Fenster->PCName);
}

TEST_F(TransferFensterTest, WaehlenVorDemLauf)
{
    Starte(Grundeinstellungen);
    DialogSeam::AnswerWith({mrNo});
    EXPECT_TRUE(Fenster->RasVerbinden()); // without "RAS-Verbindung": nothing to dial
    EXPECT_EQ(Ras->Waehlversuche, 0);

    Fenster->cbRasVerbindung->setChecked(true);
    EXPECT_TRUE(Fenster->RasVerbinden());
    EXPECT_EQ(Ras->Waehlversuche, 1);
    EXPECT_EQ(Meldungen(), QStringList({"Bestehende Verbindung beenden?"}));
    // a connection that is up is used; Yes hangs it up and dials anew
    EXPECT_TRUE(Fenster->RasVerbinden());
    EXPECT_EQ(Ras->Waehlversuche, 1);
    DialogSeam::AnswerWith({mrYes});
    EXPECT_TRUE(Fenster->RasVerbinden());
    EXPECT_EQ(Ras->Waehlversuche, 2);

    DialogSeam::ClearShown();
    Ras->Auflegen();
    Ras->Erreichbar = false;
    DialogSeam::AnswerWith({mrNo, mrOk});
    EXPECT_FALSE(Fenster->RasVerbinden());
    EXPECT_EQ(Meldungen().last(), "Fehler beim Verbinden");
    Ras->Wahlfehler = "besetzt";
    DialogSeam::ClearShown();
    EXPECT_FALSE(Fenster->RasVerbinden());
    EXPECT_EQ(Meldungen().last(), "Fehler beim Wählen:\r\nbesetzt");
}

TEST_F(TransferFensterTest, ProtokollSpeichern)
{
    Starte(Grundeinstellungen);
    Fenster->Protokoll("Suche nach Auftragsdaten...");
    Fenster->Protokoll("Größe geprüft");
    const QString Ziel = pfad("protokoll.txt");
    DialogSeam::ClearShown();
    DialogSeam::SetScript([&](QDialog *, DialogSeam::DialogRecord &R) {
        if (R.kind == "OpenSaveFileDlg")
            R.reply = Ziel;
        return int(QDialog::Accepted);
    });
    Fenster->PageControl->setCurrentWidget(Fenster->tsMeldungen);
    ASSERT_TRUE(Fenster->bbtnSave->isVisibleTo(Fenster.get()));
    Fenster->bbtnSave->click();
    EXPECT_EQ(DialogSeam::Shown()[0].caption, "Protokoll des Datentransfers");
    EXPECT_EQ(liesText(Ziel), "Suche nach Auftragsdaten...\r\nGröße geprüft\r\n");
    EXPECT_EQ(Meldungen().last(), "Protokoll wurde gespeichert !");
}

TEST_F(TransferFensterTest, EinEintragAusserhalbDesTelefonbuchsBleibtStehen)
{
    QStringList Zeilen = Grundeinstellungen;
    Zeilen.replace(Zeilen.indexOf("RASName=Zentrale"), "RASName=Altes Modem");
    Starte(Zeilen);
    EXPECT_EQ(Fenster->cbRasEintrag->currentText(), "Zentrale"); // the first entry is selected
    const QByteArray Vorher = lies(ini());
    Fenster->SpeichereEinstellungen();
    EXPECT_EQ(lies(ini()), Vorher); // shown, not chosen: nothing written
}
