// The settings pages of the transfer window: dial-up, proxy, options and the
// automatic import; writing back what changed, the dial-up of a run, the
// proxy of the HTTP requests, the database-script maintenance and saving the
// log.

#include "exchange/hub/uDatentransfer.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "exchange/hub/TransferServer.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ras/Ras.h"
#include "platform/text/Codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds an input field for whole numbers of up to Stellen digits. With Stellen = 3 the loop gives
// Max = 1000, so the validator takes 0 to 999 and the field is at most 60 pixels wide.
QLineEdit *Zahlenfeld(QWidget *Owner, int Stellen)
{
    auto *E = new QLineEdit(Owner);
    E->setMaxLength(Stellen);
    int Max = 1;
    // Max is an int, so Stellen must stay at 9 or below; the tenth multiplication would overflow
    // 32 bits.
    for (int i = 0; i < Stellen; ++i)
        Max *= 10;
    // The validator is a child of the field and is freed together with it.
    E->setValidator(new QIntValidator(0, Max - 1, E));
    E->setMaximumWidth(12 * (Stellen + 2));
    return E;
}

// An empty or unreadable field yields 0, because toInt returns 0 on failure. Callers can't tell
// that from a typed 0.
int Zahl(const QLineEdit *E)
{
    return E->text().trimmed().toInt();
}

// The log file is kept for the program run.
QString &ProtokollDatei()
{
    // The default path is put together on the first call, so DatenVerzeichnis must be set by then;
    // later changes to it have no effect here. The returned reference lets SpeichereProtokoll
    // replace the path for the next save.
    static QString Datei = DatenVerzeichnis + QStringLiteral("Datentransfer_log.txt");
    return Datei;
}

// "Kennwort bestätigen": asks for the password once more; false when cancelled.
bool KennwortWiederholen(QWidget *Owner, QString &Antwort)
{
    // The dialog lives on the stack and owns its widgets, so the typed text has to be copied out
    // before the function returns.
    QDialog Dlg(Owner);
    Dlg.setWindowTitle(QStringLiteral("Kennwort bestätigen"));
    auto *L = new QVBoxLayout(&Dlg);
    L->addWidget(new QLabel(QStringLiteral("Bitte wiederholen Sie die Eingabe des Kennwortes"), &Dlg));
    auto *Feld = new QLineEdit(&Dlg);
    Feld->setEchoMode(QLineEdit::Password);
    L->addWidget(Feld);
    auto *Knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dlg);
    QObject::connect(Knoepfe, &QDialogButtonBox::accepted, &Dlg, &QDialog::accept);
    QObject::connect(Knoepfe, &QDialogButtonBox::rejected, &Dlg, &QDialog::reject);
    L->addWidget(Knoepfe);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("InputBox");
    Rec.caption = Dlg.windowTitle();
    Rec.text = QStringLiteral("Bitte wiederholen Sie die Eingabe des Kennwortes");
    QString Reply;
    if (DialogSeam::ExecWithReply(&Dlg, Rec, Reply) != QDialog::Accepted)
        return false;
    // Under a script nobody types into the field, so the answer is taken from the reply. Antwort
    // stays untouched after a cancel, and comparing it with the first entry is left to the caller.
    Antwort = DialogSeam::HasScript() ? Reply : Feld->text();
    return true;
}

} // namespace

// Creates the four pages with their widgets and signal connections, but loads no settings.
// FuelleEinstellungen and LadeAutoImportSeite put the values in later and rely on these widgets
// existing. Each widget has a Qt parent that frees it.
void TFDatentransfer::BaueEinstellungsSeiten()
{
    // ---- RAS-Verbindung ----
    tsRAS = new QWidget(PageControl);
    {
        auto *G = new QGridLayout(tsRAS);
        cbRasVerbindung = new QCheckBox(QStringLiteral("RAS-Verbindung"), tsRAS);
        cbRasEintrag = new QComboBox(tsRAS);
        G->addWidget(cbRasVerbindung, 0, 0);
        G->addWidget(cbRasEintrag, 1, 0);
        auto *Zugang = new QGroupBox(QStringLiteral("Zugang zum HUB"), tsRAS);
        auto *Z = new QGridLayout(Zugang);
        edHubBenutzer = new QLineEdit(Zugang);
        edHubBenutzer->setObjectName(QStringLiteral("edHubBenutzer"));
        edHubKennwort = new QLineEdit(Zugang);
        edHubKennwort->setObjectName(QStringLiteral("edHubKennwort"));
        edHubKennwort->setEchoMode(QLineEdit::Password);
        btnHubZugang = new QPushButton(QStringLiteral("Zugang &speichern"), Zugang);
        btnHubZugang->setObjectName(QStringLiteral("btnHubZugang"));
        Z->addWidget(new QLabel(QStringLiteral("Benutzername"), Zugang), 0, 0);
        Z->addWidget(edHubBenutzer, 0, 1);
        Z->addWidget(new QLabel(QStringLiteral("Kennwort"), Zugang), 1, 0);
        Z->addWidget(edHubKennwort, 1, 1);
        Z->addWidget(btnHubZugang, 2, 1, Qt::AlignRight);
        Z->setColumnStretch(1, 1);
        G->addWidget(Zugang, 2, 0);
        G->setRowStretch(3, 1);
        // toggled also fires when code changes the tick, so the list follows the check box in both
        // cases.
        connect(cbRasVerbindung, &QCheckBox::toggled, cbRasEintrag, &QWidget::setEnabled);
        connect(btnHubZugang, &QPushButton::clicked, this, &TFDatentransfer::btnHubZugangClick);
    }
    PageControl->addTab(tsRAS, QStringLiteral("RAS-Verbindung"));

    // ---- Proxy ----
    tsProxy = new QWidget(PageControl);
    {
        auto *G = new QGridLayout(tsProxy);
        cbProxy = new QCheckBox(QStringLiteral("Proxy-Server wird verwendet"), tsProxy);
        cbFtpPassiv = new QCheckBox(QStringLiteral("FTP Passiv"), tsProxy);
        edProxyIP = new QLineEdit(tsProxy);
        edFtpPort = new QLineEdit(QStringLiteral("21"), tsProxy);
        edHttpPort = new QLineEdit(QStringLiteral("21"), tsProxy);
        cbFtpPortAktiv = new QCheckBox(tsProxy);
        cbUploadHttp = new QCheckBox(QStringLiteral("Upload mit HTTP"), tsProxy);
        cbAuthentifizierung = new QCheckBox(QStringLiteral("Mit Authentifizierung"), tsProxy);
        edProxyUser = new QLineEdit(tsProxy);
        edProxyKennwort = new QLineEdit(tsProxy);
        edProxyKennwort->setEchoMode(QLineEdit::Password);
        edTimeoutHttp = Zahlenfeld(tsProxy, 3);
        edTimeoutFtp = Zahlenfeld(tsProxy, 3);
        // The FTP timeout is hidden but still in use: FuelleEinstellungen loads the stored value
        // into it and SpeichereEinstellungen reads it back. Without the field being filled, the
        // stored value would be saved as 0.
        edTimeoutFtp->setVisible(false);
        G->addWidget(cbProxy, 0, 0, 1, 3);
        G->addWidget(cbFtpPassiv, 0, 3);
        G->addWidget(new QLabel(QStringLiteral("IP-Adresse"), tsProxy), 1, 0);
        G->addWidget(edProxyIP, 1, 1, 1, 3);
        G->addWidget(new QLabel(QStringLiteral("HTTP:"), tsProxy), 2, 0);
        G->addWidget(edHttpPort, 2, 1);
        G->addWidget(new QLabel(QStringLiteral("FTP:"), tsProxy), 3, 0);
        G->addWidget(edFtpPort, 3, 1);
        G->addWidget(cbFtpPortAktiv, 3, 2);
        G->addWidget(cbUploadHttp, 4, 0, 1, 3);
        G->addWidget(cbAuthentifizierung, 5, 0, 1, 3);
        G->addWidget(new QLabel(QStringLiteral("Benutzername"), tsProxy), 6, 0);
        G->addWidget(edProxyUser, 6, 1, 1, 3);
        G->addWidget(new QLabel(QStringLiteral("Kennwort"), tsProxy), 7, 0);
        G->addWidget(edProxyKennwort, 7, 1, 1, 3);
        G->addWidget(new QLabel(QStringLiteral("Timout in Sekunden (HTTP)"), tsProxy), 8, 0, 1, 2);
        G->addWidget(edTimeoutHttp, 8, 2);
        G->addWidget(edTimeoutFtp, 9, 2);
        G->setRowStretch(10, 1);
        // clicked fires for the user's clicks but not for setChecked, so filling the page doesn't
        // run these handlers. Code that sets the boxes itself has to call ProxyFelderFreigeben
        // afterwards.
        connect(cbProxy, &QCheckBox::clicked, this, &TFDatentransfer::cbProxyClick);
        connect(cbAuthentifizierung, &QCheckBox::clicked, this, &TFDatentransfer::cbAuthentifizierungClick);
        connect(cbFtpPortAktiv, &QCheckBox::clicked, this, &TFDatentransfer::cbFtpPortAktivClick);
        // textEdited reports typing only, not clear or setText. That is why emptying the field in
        // FuelleEinstellungen doesn't mark the password as changed.
        connect(edProxyKennwort, &QLineEdit::textEdited, this, [this] { FKennwortGeaendert = true; });
        connect(edProxyKennwort, &QLineEdit::editingFinished, this, &TFDatentransfer::edProxyKennwortExit);
    }
    PageControl->addTab(tsProxy, QStringLiteral("Proxy"));

    // ---- Optionen ----
    tsOptionen = new QWidget(PageControl);
    {
        auto *G = new QGridLayout(tsOptionen);
        G->addWidget(new QLabel(QStringLiteral("Markieren Sie diejenigen Updates, die nach einem fehlerhaften"), tsOptionen),
                     0, 0, 1, 3);
        G->addWidget(new QLabel(QStringLiteral("Transfer erneut geladen und verarbeitet werden sollen."), tsOptionen), 1,
                     0, 1, 3);
        cbProgrammUpdates = new QCheckBox(QStringLiteral("Programm-Updates"), tsOptionen);
        cbRoutings = new QCheckBox(QStringLiteral("Routings"), tsOptionen);
        cbPartner = new QCheckBox(QStringLiteral("Partner"), tsOptionen);
        cbProdukte = new QCheckBox(QStringLiteral("Produkte"), tsOptionen);
        cbClearings = new QCheckBox(QStringLiteral("Clearings"), tsOptionen);
        cbAlternativerDownload = new QCheckBox(QStringLiteral("Alternativer Download"), tsOptionen);
        cbErweitertesProtokoll = new QCheckBox(QStringLiteral("Erweitertes Protokoll "), tsOptionen);
        cbDatenbankUpdates = new QCheckBox(QStringLiteral("Datenbank-Updates"), tsOptionen);
        laScriptNr = new QLabel(QStringLiteral("Scriptnummer:"), tsOptionen);
        edScriptNr = Zahlenfeld(tsOptionen, 3);
        cbPaketInfo = new QCheckBox(QStringLiteral("Paketinformationen mit HUB abgleichen"), tsOptionen);
        cbAlternativerServer = new QCheckBox(QStringLiteral("Alternativer Server"), tsOptionen);
        G->addWidget(cbProgrammUpdates, 2, 0);
        G->addWidget(cbRoutings, 3, 0);
        G->addWidget(cbPartner, 4, 0);
        G->addWidget(cbProdukte, 5, 0);
        G->addWidget(cbClearings, 6, 0);
        // "Alternativer Download" takes the place of "Clearings" when that is hidden
        G->addWidget(cbAlternativerDownload, 7, 0);
        G->addWidget(cbErweitertesProtokoll, 8, 0);
        G->addWidget(cbDatenbankUpdates, 9, 0);
        G->addWidget(laScriptNr, 9, 1);
        G->addWidget(edScriptNr, 9, 2);
        G->addWidget(cbPaketInfo, 10, 0, 1, 3);
        G->addWidget(cbAlternativerServer, 11, 0, 1, 3);
        G->setRowStretch(12, 1);
        // The box starts unticked and toggled fires only on a change, so the initial hidden state
        // has to be set by hand.
        laScriptNr->setVisible(false);
        edScriptNr->setVisible(false);
        connect(cbDatenbankUpdates, &QCheckBox::toggled, this, [this](bool An) {
            laScriptNr->setVisible(An);
            edScriptNr->setVisible(An);
        });
        connect(cbPaketInfo, &QCheckBox::clicked, this, &TFDatentransfer::cbPaketInfoClick);
    }
    PageControl->addTab(tsOptionen, QStringLiteral("Optionen"));

    // ---- Automatischer Import ----
    tsAutoImport = new QWidget(PageControl);
    {
        auto *G = new QGridLayout(tsAutoImport);
        G->addWidget(new QLabel(QStringLiteral("Import starten alle "), tsAutoImport), 0, 0);
        edIntervall = Zahlenfeld(tsAutoImport, 4);
        G->addWidget(edIntervall, 0, 1);
        G->addWidget(new QLabel(QStringLiteral("Minuten"), tsAutoImport), 0, 2);
        G->addWidget(new QLabel(QStringLiteral("Der automatische Import darf nur auf diesem PC laufen: (Name oder "
                                               "IP-Adresse) "),
                                tsAutoImport),
                     1, 0, 1, 3);
        edAutoImportPC = new QLineEdit(tsAutoImport);
        G->addWidget(edAutoImportPC, 2, 0);
        btnPCName = new QPushButton(tsAutoImport);
        btnPCIP = new QPushButton(tsAutoImport);
        G->addWidget(btnPCName, 2, 1);
        G->addWidget(btnPCIP, 2, 2);
        auto *Kopf = new QLabel(QStringLiteral("Module"), tsAutoImport);
        QFont F = Kopf->font();
        F.setBold(true);
        Kopf->setFont(F);
        G->addWidget(Kopf, 3, 0, 1, 3);
        // the rows stand level with the rows of the page "Transfer"
        const std::pair<const char *, int> Module[] = {
            {"Programm Updates", 0}, {"Datenbank Updates", 0}, {"Auslieferdaten", 1}, {"Empfängerdaten", 2},
            {"Kundenmodul Import", 0}, {"Pick-Ups", 0},      {"Routings", 0},       {"Partner", 4},
            {"Produkte", 8},           {"Fremdkuriere", 0},  {"Nachrichten", 0},    {"Clearings", 16},
            {"Export automatisch", 0x200}};
        // Rows 0 to 3 hold the interval, the PC and the heading.
        int Reihe = 4;
        for (const auto &[Titel, Bit] : Module) {
            TModulZeile M;
            M.Titel = QString::fromUtf8(Titel);
            M.Bit = Bit;
            M.Knopf = new QPushButton(tsAutoImport);
            // Bit 0 marks a module that can't be switched on. Its button is disabled, gets no
            // click handler and is skipped when the flags are loaded or saved.
            if (Bit == 0) {
                M.Knopf->setText(QStringLiteral("noch nicht verfügbar"));
                M.Knopf->setEnabled(false);
            } else {
                M.Knopf->setCheckable(true);
                M.Knopf->setText(QStringLiteral("deaktiviert"));
            }
            G->addWidget(new QLabel(M.Titel, tsAutoImport), Reihe, 0);
            G->addWidget(M.Knopf, Reihe, 1, 1, 2);
            // This is the position the row is about to get in ModulZeilen. The click handler
            // captures it by value, so entries must not be reordered or removed afterwards.
            const int Index = int(ModulZeilen.size());
            if (Bit != 0)
                connect(M.Knopf, &QPushButton::clicked, this, [this, Index] { ModulKnopfClick(Index); });
            ModulZeilen.append(M);
            ++Reihe;
            // The extra row below bit 1 makes grid row and index drift apart: "Auslieferdaten" has
            // index 2 and row 6, "Tourenplanung" takes row 7, and "Empfängerdaten" has index 3 but
            // row 8. An index can therefore not be worked out from the grid row.
            if (Bit == 1) {
                laTourenplanung = new QLabel(QStringLiteral("Tourenplanung"), tsAutoImport);
                btnTourenplanung = new QPushButton(QStringLiteral("nein"), tsAutoImport);
                btnTourenplanung->setCheckable(true);
                G->addWidget(laTourenplanung, Reihe, 0);
                G->addWidget(btnTourenplanung, Reihe, 1, 1, 2);
                connect(btnTourenplanung, &QPushButton::toggled, this,
                        [this](bool An) { btnTourenplanung->setText(An ? QStringLiteral("JA !") : QStringLiteral("nein")); });
                ++Reihe;
            }
        }
        G->setRowStretch(Reihe, 1);
        connect(edIntervall, &QLineEdit::editingFinished, this, &TFDatentransfer::edIntervallExit);
        connect(btnPCName, &QPushButton::clicked, this, [this] { edAutoImportPC->setText(PCName); });
        connect(btnPCIP, &QPushButton::clicked, this, [this] { edAutoImportPC->setText(PCAdresse); });
    }
    PageControl->addTab(tsAutoImport, QStringLiteral("Automatischer Import"));
}

// Copies the stored settings into the widgets and notes the starting state that
// SpeichereEinstellungen later compares against. It has to run after BaueEinstellungsSeiten, and
// running it again discards entries that were not saved.
void TFDatentransfer::FuelleEinstellungen()
{
    // The tab is only hidden, so the widgets of the page still exist and can be filled and read as
    // usual.
    PageControl->setTabVisible(PageControl->indexOf(tsAutoImport), ExistsAutoImportProgramm());
    btnPCName->setText(PCName + QStringLiteral(" &übernehmen"));
    // The ampersand marks the shortcut letter, so the button reads "IP" followed by the address.
    btnPCIP->setText(QStringLiteral("I&P ") + PCAdresse + QStringLiteral(" übernehmen"));

    // dial-up
    cbRasEintrag->clear();
    // Without a dial-up component the list simply stays empty.
    cbRasEintrag->addItems(FRas ? FRas->Telefonbuch() : QStringList());
    if (cbRasEintrag->count() > 0)
        cbRasEintrag->setCurrentIndex(0);
    // A stored name that is missing from the phone book leaves the first entry selected; RASName
    // itself is not altered.
    if (!RASName.isEmpty()) {
        const int I = cbRasEintrag->findText(RASName);
        if (I >= 0)
            cbRasEintrag->setCurrentIndex(I);
    }
    cbRasVerbindung->setChecked(RASAktiv);
    // Set explicitly because toggled stays silent when the tick doesn't change: with RASAktiv
    // false the box was already unticked and the list would remain enabled.
    cbRasEintrag->setEnabled(RASAktiv);
    // Remembers what is shown, not what is stored. With RASName "B" and a phone book of "A" and
    // "C", the page shows "A"; since "A" is also the starting entry, saving keeps "B" unless the
    // user picks another one.
    FRasEintragAnfang = cbRasEintrag->currentText();

    // proxy; the password field shows nothing
    cbProxy->setChecked(ProxyAktiv);
    cbFtpPassiv->setChecked(ProxyPassiv);
    edProxyIP->setText(ProxyIP);
    edFtpPort->setText(ProxyFTPPort);
    edHttpPort->setText(ProxyHTTPPort);
    cbFtpPortAktiv->setChecked(ProxyFTPPortAktiv);
    cbUploadHttp->setChecked(ProxyUploadHttp);
    cbAuthentifizierung->setChecked(ProxyAuthentifizierung);
    edProxyUser->setText(ProxyUser);
    edProxyKennwort->clear();
    // Flag and confirmed password are reset together with the field, so the next typed password is
    // asked for again.
    FKennwortGeaendert = false;
    FKennwortBestaetigt.clear();
    edTimeoutHttp->setText(QString::number(ProxyTimeoutHTTP));
    edTimeoutFtp->setText(QString::number(ProxyTimeoutFTP));
    // The setChecked calls above don't emit clicked, so the enabled states have to be brought into
    // line here.
    ProxyFelderFreigeben();

    // options
    cbAlternativerDownload->setChecked(AlternativerDownload);
    cbClearings->setVisible(IstClearingErlaubt());
    cbAlternativerServer->setVisible(EigeneStatNr == 631);
}

// Stations outside the group tested by IstStation403OderTest may always use clearings. Those
// inside it need bit 0x10 in SynchFlags: 0x30 contains it and allows them, 0x0F does not.
bool TFDatentransfer::IstClearingErlaubt() const
{
    return !IstStation403OderTest(EigeneStatNr) || (SynchFlags & 0x10) != 0;
}

// Derives every enabled state on the page from the three check boxes, so callers must set the
// boxes first. The dependencies are nested: the FTP port needs the proxy and its own port box, and
// user and password need the proxy and authentication.
void TFDatentransfer::ProxyFelderFreigeben()
{
    const bool An = cbProxy->isChecked();
    edProxyIP->setEnabled(An);
    edHttpPort->setEnabled(An);
    cbFtpPortAktiv->setEnabled(An);
    edFtpPort->setEnabled(An && cbFtpPortAktiv->isChecked());
    cbUploadHttp->setEnabled(An);
    cbAuthentifizierung->setEnabled(An);
    const bool Anmeldung = An && cbAuthentifizierung->isChecked();
    edProxyUser->setEnabled(Anmeldung);
    edProxyKennwort->setEnabled(Anmeldung);
}

void TFDatentransfer::cbProxyClick()
{
    // Switching the proxy off also drops authentication, which then stays off when the proxy is
    // switched on again. setChecked doesn't trigger cbAuthentifizierungClick, hence the call
    // below.
    if (!cbProxy->isChecked())
        cbAuthentifizierung->setChecked(false);
    ProxyFelderFreigeben();
}

void TFDatentransfer::cbAuthentifizierungClick()
{
    ProxyFelderFreigeben();
}

void TFDatentransfer::cbFtpPortAktivClick()
{
    // Without a port of its own FTP takes over the HTTP port. The text is copied at the moment of
    // the click; the field is then disabled but still gets saved.
    if (!cbFtpPortAktiv->isChecked())
        edFtpPort->setText(edHttpPort->text());
    ProxyFelderFreigeben();
}

void TFDatentransfer::edProxyKennwortExit()
{
    const QString Kennwort = edProxyKennwort->text();
    // Leaving the field asks for the repetition only when there is something new to confirm.
    // Comparing with the confirmed password keeps the question from coming back each time the user
    // passes through the field.
    if (!FKennwortGeaendert || Kennwort.isEmpty() || Kennwort == FKennwortBestaetigt)
        return;
    QString Wiederholung;
    // A cancelled repetition is treated like a wrong one: the message appears and the focus
    // returns to the field.
    if (KennwortWiederholen(this, Wiederholung) && Wiederholung == Kennwort) {
        FKennwortBestaetigt = Kennwort;
        return;
    }
    ShowMessageBox(QStringLiteral("Die Eingaben weichen voneinander ab.\r\nBitte geben Sie das Kennwort erneut ein !"),
                   mtError, mbRetry);
    edProxyKennwort->setFocus();
}

// Compares the pages with the stored settings in three groups, dial-up, proxy and download
// variant, and writes a group only if something in it differs. The settings of the automatic
// import are saved separately by SpeichereAutoImportSeite.
void TFDatentransfer::SpeichereEinstellungen()
{
    // dial-up
    const bool RasAn = cbRasVerbindung->isChecked();
    // the entry counts as changed only when another one was chosen
    const QString Eintrag = cbRasEintrag->currentText() != FRasEintragAnfang ? cbRasEintrag->currentText() : RASName;
    if (RasAn != RASAktiv || Eintrag != RASName) {
        RASAktiv = RasAn;
        RASName = Eintrag;
        WriteRasSettings();
    }
    // proxy; a password counts as changed only when it was typed anew
    const bool NeuesKennwort = FKennwortGeaendert && edProxyKennwort->text() != ProxyPasswort;
    const int TimeoutHttp = Zahl(edTimeoutHttp);
    const int TimeoutFtp = Zahl(edTimeoutFtp);
    if (cbProxy->isChecked() != ProxyAktiv || cbFtpPassiv->isChecked() != ProxyPassiv || edProxyIP->text() != ProxyIP
        || edFtpPort->text() != ProxyFTPPort || edHttpPort->text() != ProxyHTTPPort
        || cbFtpPortAktiv->isChecked() != ProxyFTPPortAktiv || cbUploadHttp->isChecked() != ProxyUploadHttp
        || cbAuthentifizierung->isChecked() != ProxyAuthentifizierung || edProxyUser->text() != ProxyUser
        || NeuesKennwort || TimeoutHttp != ProxyTimeoutHTTP || TimeoutFtp != ProxyTimeoutFTP) {
        ProxyAktiv = cbProxy->isChecked();
        ProxyPassiv = cbFtpPassiv->isChecked();
        ProxyIP = edProxyIP->text();
        ProxyFTPPort = edFtpPort->text();
        ProxyHTTPPort = edHttpPort->text();
        ProxyFTPPortAktiv = cbFtpPortAktiv->isChecked();
        ProxyUploadHttp = cbUploadHttp->isChecked();
        ProxyAuthentifizierung = cbAuthentifizierung->isChecked();
        ProxyUser = edProxyUser->text();
        // The field is empty after loading even if a password is stored, so copying it
        // unconditionally would wipe the password whenever another proxy setting changes.
        if (NeuesKennwort)
            ProxyPasswort = edProxyKennwort->text();
        ProxyTimeoutHTTP = TimeoutHttp;
        ProxyTimeoutFTP = TimeoutFtp;
        WriteProxySettings();
    }
    // From here on SetzeProxy uses ProxyPasswort, which by now holds any newly typed password.
    FKennwortGeaendert = false;
    // download variant
    if (cbAlternativerDownload->isChecked() != AlternativerDownload) {
        AlternativerDownload = cbAlternativerDownload->isChecked();
        WriteDTOptionen();
    }
}

// Takes the proxy data from the page rather than from the stored settings, so entries that were
// not saved yet apply as well. HttpOptionen passes the result on to the requests.
void TFDatentransfer::SetzeProxy()
{
    bool Ok = false;
    // Text that is empty or not a number leads to port 80, while "8080 " with a trailing blank is
    // read as 8080.
    int Port = edHttpPort->text().trimmed().toInt(&Ok);
    if (!Ok)
        Port = 80;
    FIndyProxy.Aktiv = true;
    FIndyProxy.Host = edProxyIP->text().trimmed();
    FIndyProxy.Port = Port;
    FIndyProxy.User = edProxyUser->text();
    // The field never displays the stored password, so its text counts only after the user has
    // typed in it.
    FIndyProxy.Passwort = FKennwortGeaendert ? edProxyKennwort->text() : ProxyPasswort;
}

// Assembles the options of an HTTP request from the current state of the window. When ProxyInUse
// is set, SetzeProxy must have filled FIndyProxy beforehand.
Net::THttpOptionen TFDatentransfer::HttpOptionen() const
{
    Net::THttpOptionen O;
    O.TimeoutMs = HttpTimeoutMs;
    O.CaDatei = HubZertifikate;
    if (ProxyInUse) {
        O.Proxy = FIndyProxy;
        O.Proxy.Aktiv = true;
        // The log-on data goes along only with UseIndy and a user name that isn't blank. It is
        // cleared in the copy, so FIndyProxy keeps it for later requests.
        if (!UseIndy || FIndyProxy.User.trimmed().isEmpty()) {
            O.Proxy.User.clear();
            O.Proxy.Passwort.clear();
        }
    }
    // The callback holds a plain pointer to the window, so the options must not be used after the
    // window is gone.
    O.Fortschritt = [this](qint64 Bytes, qint64 Gesamt) { return FortschrittMelden(Bytes, Gesamt); };
    return O;
}

// Moves the bar only during a download and once it has a maximum. With ByteTotal 3000, Bytes 500
// and a maximum of 10000 it shows 3500. The sum is capped in 64 bits before the cast, so large
// files can't overflow the int. The size of the single file is not needed.
bool TFDatentransfer::FortschrittMelden(qint64 Bytes, qint64) const
{
    // the bar counts the bytes of the files already loaded and of this one
    if (DownloadLaeuft && pbStatus->maximum() > 0)
        pbStatus->setValue(int(qMin<qint64>(ByteTotal + Bytes, pbStatus->maximum())));
    return true;
}

// Takes ownership of the new component, frees the previous one and reloads the phone book from it.
void TFDatentransfer::SetRasKomponente(std::unique_ptr<TRasKomponente> Ras)
{
    FRas = std::move(Ras);
    // Reads the check box instead of RASAktiv, so a tick that isn't saved yet is respected.
    const bool An = cbRasVerbindung->isChecked();
    cbRasEintrag->clear();
    cbRasEintrag->addItems(FRas ? FRas->Telefonbuch() : QStringList());
    const int I = cbRasEintrag->findText(RASName);
    // Prefers the stored entry, then the first one, and -1 for no selection when the phone book is
    // empty.
    cbRasEintrag->setCurrentIndex(I >= 0 ? I : (cbRasEintrag->count() > 0 ? 0 : -1));
    cbRasEintrag->setEnabled(An);
    // The starting entry must follow the new list; otherwise SpeichereEinstellungen would take the
    // reloaded selection for a choice of the user.
    FRasEintragAnfang = cbRasEintrag->currentText();
}

// Returns true when the run may go on, which includes the case that no dial-up is wanted at all.
// False means that the component is missing or dialling failed.
bool TFDatentransfer::RasVerbinden()
{
    if (!cbRasVerbindung->isChecked())
        return true;
    if (!FRas)
        return false;
    if ((!Automatisch || FRas->Verbunden())
        && ShowMessageBox(QStringLiteral("Bestehende Verbindung beenden?"), mtConfirmation, mbYes | mbNo) == mrYes)
        FRas->Auflegen();
    // A connection that was not ended above is used for this run without dialling again.
    if (FRas->Verbunden())
        return true;
    // The entry must be set before dialling. It comes from the page, whether it has been saved or
    // not.
    FRas->SetEintrag(cbRasEintrag->currentText());
    try {
        FRas->Waehlen();
    } catch (const ERasFehler &E) {
        StandardMessageDlg(QStringLiteral("Fehler beim Wählen:\r\n") + E.Text(), mtCustom, mbOK);
        return false;
    }
    // Dialling without an exception is not taken as success; the connection state decides.
    if (!FRas->Verbunden()) {
        StandardMessageDlg(QStringLiteral("Fehler beim Verbinden"), mtCustom, mbOK);
        return false;
    }
    return true;
}

// Runs the database maintenance chosen on the options page. Numbers 101 and 103 have steps of
// their own here; any number whose box is still ticked at the end goes to AddToIdListe.
void TFDatentransfer::ScriptWartung()
{
    if (!cbDatenbankUpdates->isChecked())
        return;
    // the database is changed only by the highest rights level
    if (AktMaStatus < 5) {
        Protokoll(QStringLiteral("Datenbank-Updates dürfen nur mit der Berechtigungsstufe 5 eingespielt werden."));
        return;
    }
    const int Nr = Zahl(edScriptNr);
    if (DM && Nr == 101) {
        // The && chain stops at the first column that can't be created. "Optionen" is both the
        // column tested and the last one created, so its presence shows that the chain got
        // through; after a failure halfway the next run starts the chain again.
        if (!DM->SpalteExistiert(QStringLiteral("Produkte"), QStringLiteral("Optionen"))
            && DM->SpalteAnlegen(QStringLiteral("Produkte"), QStringLiteral("MinTermin"), true, QStringLiteral("INTEGER"))
            && DM->SpalteAnlegen(QStringLiteral("Produkte"), QStringLiteral("Zeitfenster"), true, QStringLiteral("INTEGER"))
            && DM->SpalteAnlegen(QStringLiteral("Produkte"), QStringLiteral("Optionen"), true, QStringLiteral("INTEGER"))) {
            // Unticking the box also keeps 101 from being passed to AddToIdListe below. If
            // "Optionen" already existed, the box stays ticked and the number is passed on.
            cbDatenbankUpdates->setChecked(false);
            DM->SetScriptNr(101);
        }
    } else if (DM && Nr == 103) {
        DM->ErneuereDeKuRouting(SQLUsername);
    }
    // An empty number field arrives here as 0.
    if (cbDatenbankUpdates->isChecked())
        AddToIdListe(Nr);
}

// Shows the stored settings of the automatic import; SpeichereAutoImportSeite is its counterpart.
void TFDatentransfer::LadeAutoImportSeite()
{
    edIntervall->setText(QString::number(AutoImportStationIntervall));
    for (TModulZeile &M : ModulZeilen) {
        if (M.Bit == 0)
            continue;
        // Each module owns one bit: AutoImportFlags = 5 is 1 + 4 and switches on "Auslieferdaten"
        // and "Partner".
        const bool An = (AutoImportFlags & M.Bit) != 0;
        // setChecked doesn't emit clicked, so ModulKnopfClick isn't run and the caption and the
        // "Tourenplanung" row are updated here.
        M.Knopf->setChecked(An);
        M.Knopf->setText(An ? QStringLiteral("Aktiv !") : QStringLiteral("deaktiviert"));
        if (M.Bit == 1) {
            laTourenplanung->setVisible(An);
            btnTourenplanung->setVisible(An);
        }
    }
    btnTourenplanung->setChecked(AutoImportTourenplanung);
    btnTourenplanung->setText(AutoImportTourenplanung ? QStringLiteral("JA !") : QStringLiteral("nein"));
    edAutoImportPC->setText(AutoImportPC);
}

// Zeile is the index in ModulZeilen, not the grid row. The button has already switched when
// clicked arrives, so isChecked returns the new state. Only the display changes; the flags are
// collected on saving.
void TFDatentransfer::ModulKnopfClick(int Zeile)
{
    TModulZeile &M = ModulZeilen[Zeile];
    const bool An = M.Knopf->isChecked();
    M.Knopf->setText(An ? QStringLiteral("Aktiv !") : QStringLiteral("deaktiviert"));
    if (M.Bit == 1) {
        laTourenplanung->setVisible(An);
        btnTourenplanung->setVisible(An);
    }
}

// Brings the interval into the range of 5 to 1440 minutes and tells the user: 3 becomes 5 and 9999
// becomes 1440. A 0 or an empty field passes unchanged and is saved as 0.
void TFDatentransfer::edIntervallExit()
{
    const int Minuten = Zahl(edIntervall);
    if (Minuten >= 1 && Minuten <= 4) {
        ShowMessageBox(QStringLiteral("Das kleinstmögliche Intervall beträgt ") + QStringLiteral("5")
                           + QStringLiteral(" Minuten !"),
                       mtInformation, mbOK);
        edIntervall->setText(QStringLiteral("5"));
    } else if (Minuten > 1440) {
        ShowMessageBox(QStringLiteral("Das größtmögliche Intervall beträgt ") + QStringLiteral("1440")
                           + QStringLiteral(" Minuten !"),
                       mtInformation, mbOK);
        edIntervall->setText(QStringLiteral("1440"));
    }
}

void TFDatentransfer::SpeichereAutoImportSeite()
{
    // Checks the interval once more before it is read, as the field may not have reported the end
    // of editing yet.
    edIntervallExit();
    AutoImportStationIntervall = Zahl(edIntervall);
    // The flags are rebuilt from zero, so only bits with a row in ModulZeilen can be set after
    // saving. "Auslieferdaten", "Produkte" and "Export automatisch" give 1 + 8 + 0x200 = 0x209.
    int Flags = 0;
    for (const TModulZeile &M : ModulZeilen)
        if (M.Bit != 0 && M.Knopf->isChecked())
            Flags |= M.Bit;
    AutoImportFlags = Flags;
    // Read even when the button is hidden, so switching "Auslieferdaten" off doesn't lose the
    // choice.
    AutoImportTourenplanung = btnTourenplanung->isChecked();
    AutoImportPC = edAutoImportPC->text();
    WriteAutoImportSettings();
}

void TFDatentransfer::SpeichereProtokoll()
{
    // Works on a copy, so a cancelled dialog leaves the remembered path alone.
    QString Datei = ProtokollDatei();
    if (!OpenSaveFileDlg(this, QStringLiteral("txt"), QStringLiteral("Protokolle|*.txt|Alle Dateien|*.*"),
                         QFileInfo(Datei).absolutePath(), QStringLiteral("Protokoll des Datentransfers"), Datei, false,
                         false, true, true, true, false))
        return;
    // Remembered before writing, so after a failed attempt the dialog offers the same file again.
    ProtokollDatei() = Datei;
    // QSaveFile writes to a temporary file and replaces the target only in commit. A failed save
    // leaves an existing log intact.
    QSaveFile F(Datei);
    if (!F.open(QIODevice::WriteOnly)) {
        ShowMessageBox(QStringLiteral("Das Protokoll kann nicht gespeichert werden:\r\n") + Datei, mtError, mbOK);
        return;
    }
    QString Text = meStatus->toPlainText();
    // toPlainText separates lines with a bare line feed. The file is opened without text
    // translation, so the Windows line ends have to be made here.
    Text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    F.write(ToCp1252(Text + QStringLiteral("\r\n")));
    // commit also fails if an earlier write did, so the result of write needs no check of its own.
    if (!F.commit()) {
        ShowMessageBox(QStringLiteral("Das Protokoll kann nicht gespeichert werden:\r\n") + Datei, mtError, mbOK);
        return;
    }
    ShowMessageBox(QStringLiteral("Protokoll wurde gespeichert !"), mtInformation, mbOK);
}

// Brings the window into line with the log-on data in Host. It hides the transfer button when the
// user name is missing but never shows it; btnHubZugangClick does that, since it also has to
// consider a run in progress.
void TFDatentransfer::ZeigeHubZugang()
{
    const bool Ohne = Host.Usr.isEmpty();
    laKeinZugang->setVisible(Ohne);
    if (Ohne)
        btntransfer->setVisible(false);
    edHubBenutzer->setText(Host.Usr);
    edHubKennwort->clear(); // a stored password is never shown
    // The placeholder tells the user that a password exists, so leaving the field empty keeps it.
    edHubKennwort->setPlaceholderText(Host.Ken.isEmpty() ? QString() : QStringLiteral("(gespeichert)"));
}

// Checks the entries, has a new password repeated, writes to the database and only then updates
// Host and the display. Each early return leaves the stored log-on as it was.
void TFDatentransfer::btnHubZugangClick()
{
    const QString User = edHubBenutzer->text().trimmed();
    QString Kennwort = edHubKennwort->text();
    if (User.isEmpty()) {
        ShowMessageBox(QStringLiteral("Bitte geben Sie den Benutzernamen für den HUB ein !"), mtInformation, mbOK);
        edHubBenutzer->setFocus();
        return;
    }
    // An empty password field is accepted only if there is a stored password to keep, for instance
    // when just the user name changes.
    if (Kennwort.isEmpty() && Host.Ken.isEmpty()) {
        ShowMessageBox(QStringLiteral("Bitte geben Sie das Kennwort für den HUB ein !"), mtInformation, mbOK);
        edHubKennwort->setFocus();
        return;
    }
    if (Kennwort.isEmpty()) {
        Kennwort = Host.Ken; // unchanged
    } else {
        QString Wiederholt;
        // A cancelled repetition ends the saving without a message and keeps the typed password in
        // the field; a wrong one clears it.
        if (!KennwortWiederholen(this, Wiederholt))
            return;
        if (Wiederholt != Kennwort) {
            ShowMessageBox(QStringLiteral("Die Eingaben weichen voneinander ab.\r\nBitte geben Sie das Kennwort erneut ein !"),
                           mtError, mbRetry);
            edHubKennwort->clear();
            edHubKennwort->setFocus();
            return;
        }
    }
    // The database comes first: if writing fails, Host still holds the previous log-on and the
    // window goes on working with it.
    try {
        DM->SchreibeHubZugang(1, User, Kennwort);
    } catch (const EDatabaseError &e) {
        ShowMessageBox(QStringLiteral("Fehler beim Speichern des Zugangs zum HUB:\r\n") + e.Message(), mtError, mbOK);
        return;
    }
    // Must be read before Host.Usr is overwritten. User can't be empty at this point, so
    // afterwards the test would always be false and the transfer button would stay hidden.
    const bool WarOhne = Host.Usr.isEmpty();
    Host.Usr = User;
    Host.Ken = Kennwort;
    ZeigeHubZugang();
    // the button that was missing for want of a log-on (one run per window stays)
    if (WarOhne && !Laeuft)
        btntransfer->setVisible(true);
    Protokoll(QStringLiteral("Der Zugang zum HUB wurde gespeichert."));
    ShowMessageBox(QStringLiteral("Der Zugang zum HUB wurde gespeichert."), mtInformation, mbOK);
}
