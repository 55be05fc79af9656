#include "exchange/hub/uDatentransfer.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/NV_Windows.h"
#include "base/UMsgForm.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/StartAbbruch.h"
#include "data/TDM.h"
#include "exchange/ExportDateien.h"
#include "exchange/hub/UExportStammDaten.h"
#include "exchange/hub/UImportUpdates.h"
#include "exchange/pickup/UPickupTransfer.h"
#include "exchange/hub/UImportZentrale.h"
#include "exchange/channels/RasDial.h"
#include "exchange/channels/UClearingAnzeiger.h"
#include "exchange/channels/UNewsAnzeiger.h"
#include "exchange/hub/TransferDienste.h"
#include "exchange/hub/TransferServer.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/net/Curl.h"
#include "platform/text/Codepage.h"
#include "platform/ras/Ras.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *Quadrat(QWidget *Owner)
{
    auto *Q = new QLabel(Owner);
    Q->setFixedSize(14, 14);
    Q->setFrameShape(QFrame::Box);
    Q->setAutoFillBackground(true);
    return Q;
}

} // namespace

TFDatentransfer::TFDatentransfer(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FDatentransfer"));
    setWindowTitle(QStringLiteral("Datentransfer"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *Haupt = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setDocumentMode(true); // flat buttons
    Haupt->addWidget(PageControl);

    BaueTransferSeite();

    tsMeldungen = new QWidget(PageControl);
    auto *Meld = new QVBoxLayout(tsMeldungen);
    meStatus = new QPlainTextEdit(tsMeldungen);
    meStatus->setObjectName(QStringLiteral("meStatus"));
    meStatus->setReadOnly(true);
    meStatus->setLineWrapMode(QPlainTextEdit::NoWrap);
    meStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meStatus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Meld->addWidget(meStatus);
    PageControl->addTab(tsMeldungen, QStringLiteral("Meldungen"));

    BaueEinstellungsSeiten();

    // bottom panel
    auto *Unten = new QGridLayout();
    laAktDownload = new QLabel(this);
    laAktDownload->setObjectName(QStringLiteral("laAktDownload"));
    pbArchiv = new QProgressBar(this);
    pbArchiv->setObjectName(QStringLiteral("pbArchiv"));
    pbArchiv->setVisible(false);
    pbStatus = new QProgressBar(this);
    pbStatus->setObjectName(QStringLiteral("pbStatus"));
    pbStatus->setRange(0, 100);
    pbStatus->setValue(0);
    btntransfer = new QPushButton(QStringLiteral("&Transfer"), this);
    btntransfer->setObjectName(QStringLiteral("btntransfer"));
    bbtnSave = new QPushButton(QStringLiteral("&speichern"), this);
    bbtnSave->setObjectName(QStringLiteral("bbtnSave"));
    btnClose = new QPushButton(QStringLiteral("&Ende"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    cbDetails = new QCheckBox(QStringLiteral("Details"), this);
    cbDetails->setObjectName(QStringLiteral("cbDetails"));
    Unten->addWidget(laAktDownload, 0, 0, 1, 5);
    Unten->addWidget(pbArchiv, 1, 0, 1, 5);
    Unten->addWidget(pbStatus, 2, 0, 1, 5);
    Unten->addWidget(cbDetails, 3, 0);
    Unten->setColumnStretch(1, 1);
    Unten->addWidget(btntransfer, 3, 2);
    Unten->addWidget(bbtnSave, 3, 3);
    Unten->addWidget(btnClose, 3, 4);
    Haupt->addLayout(Unten);

    tiAutoImport = new QTimer(this);
    tiAutoImport->setObjectName(QStringLiteral("tiAutoImport"));
    tiAutoImport->setInterval(100);
    tiAutoImport->setSingleShot(false);

    connect(PageControl, &QTabWidget::currentChanged, this, &TFDatentransfer::SeiteGewechselt);
    connect(btntransfer, &QPushButton::clicked, this, &TFDatentransfer::btnTransferClick);
    connect(btnClose, &QPushButton::clicked, this, &TFDatentransfer::btnCloseClick);
    connect(bbtnSave, &QPushButton::clicked, this, [this] {
        if (PageControl->currentWidget() == tsAutoImport)
            SpeichereAutoImportSeite();
        else
            SpeichereProtokoll();
    });
    connect(tiAutoImport, &QTimer::timeout, this, &TFDatentransfer::tiAutoImportTimer);
    const std::pair<QPushButton *, void (TFDatentransfer::*)()> Knoepfe[] = {
        {btnProgrammUpdates, &TFDatentransfer::btnProgrammUpdatesClick},
        {btnDatenbankUpdates, &TFDatentransfer::btnDatenbankUpdatesClick},
        {btnAuslieferdaten, &TFDatentransfer::btnAuslieferdatenClick},
        {btnEmpfaengerdaten, &TFDatentransfer::btnEmpfaengerdatenClick},
        {btnKundenmodul, &TFDatentransfer::btnKundenmodulClick},
        {btnPickUps, &TFDatentransfer::btnPickUpsClick},
        {btnRoutings, &TFDatentransfer::btnRoutingsClick},
        {btnPartner, &TFDatentransfer::btnPartnerClick},
        {btnProdukte, &TFDatentransfer::btnProdukteClick},
        {btnFremdkuriere, &TFDatentransfer::btnFremdkuriereClick},
        {btnNachrichten, &TFDatentransfer::btnNachrichtenClick},
        {btnClearings, &TFDatentransfer::btnClearingsClick},
    };
    for (const auto &[Knopf, Handler] : Knoepfe)
        connect(Knopf, &QPushButton::clicked, this, Handler);

    // this computer, for the automatic import
    QString Name, Adresse;
    if (GetLocalHostIP(Name, Adresse)) {
        PCName = Name.toUpper();
        PCAdresse = Adresse;
    }
    FRas = std::make_unique<TSystemRas>(RASVerbindungVorhanden, SystemTelefonbuch());
    FuelleEinstellungen();
    SeiteGewechselt(PageControl->currentIndex());
}

TFDatentransfer::~TFDatentransfer() = default;

void TFDatentransfer::BaueTransferSeite()
{
    tsTransfer = new QWidget(PageControl);
    auto *G = new QGridLayout(tsTransfer);
    struct Z {
        const char *Titel;
        int Maske;
        int AutoBit;
        const char *Knopf;
        QPushButton *TFDatentransfer::*Feld;
    };
    const Z Zeilen[] = {
        {"Programm Updates", 4, 0, "Installieren", &TFDatentransfer::btnProgrammUpdates},
        {"Datenbank Updates", 0x30, 0, "Installieren", &TFDatentransfer::btnDatenbankUpdates},
        {"Auslieferdaten", 0x80, 1, "Importieren", &TFDatentransfer::btnAuslieferdaten},
        {"Empfängerdaten", 0x100, 2, "Importieren", &TFDatentransfer::btnEmpfaengerdaten},
        {"Kundenmodul Import", 0x800, 0, "Importieren", &TFDatentransfer::btnKundenmodul},
        {"Pick-Ups", 0x81000, 0, "Importieren", &TFDatentransfer::btnPickUps},
        {"Routings", 0x130003, 0, "Importieren", &TFDatentransfer::btnRoutings},
        {"Partner", 8, 4, "Importieren", &TFDatentransfer::btnPartner},
        {"Produkte", 0x4C000, 8, "Importieren", &TFDatentransfer::btnProdukte},
        {"Fremdkuriere", 0x200, 0, "Importieren", &TFDatentransfer::btnFremdkuriere},
        {"Nachrichten", 0x40, 0, "Anzeigen", &TFDatentransfer::btnNachrichten},
        {"Clearings", 0x400, 16, "Anzeigen", &TFDatentransfer::btnClearings},
    };
    int Reihe = 0;
    for (const Z &Zeile : Zeilen) {
        TStatusZeile S;
        S.Titel = QString::fromUtf8(Zeile.Titel);
        S.Maske = Zeile.Maske;
        S.AutoBit = Zeile.AutoBit;
        S.Quadrat = Quadrat(tsTransfer);
        S.Text = new QLabel(S.Titel, tsTransfer);
        S.Knopf = new QPushButton(QString::fromUtf8(Zeile.Knopf), tsTransfer);
        S.Knopf->setEnabled(false);
        this->*Zeile.Feld = S.Knopf;
        G->addWidget(S.Quadrat, Reihe, 0);
        G->addWidget(S.Text, Reihe, 1);
        G->addWidget(S.Knopf, Reihe, 2);
        StatusZeilen.append(S);
        ++Reihe;
    }
    auto *Export = new QLabel(QStringLiteral("Datenexport"), tsTransfer);
    QFont F = Export->font();
    F.setBold(true);
    Export->setFont(F);
    G->addWidget(Export, Reihe++, 0, 1, 3);
    const std::pair<const char *, int> Exporte[] = {
        {"Auftragsdaten", 1}, {"Empfängerdaten", 4}, {"Retouren", 16}, {"Kundenmodul Export", 64}};
    for (const auto &[Titel, Art] : Exporte) {
        TExportZeile E;
        E.Titel = QString::fromUtf8(Titel);
        E.Art = Art;
        E.Quadrat = Quadrat(tsTransfer);
        E.Text = new QLabel(E.Titel, tsTransfer);
        G->addWidget(E.Quadrat, Reihe, 0);
        G->addWidget(E.Text, Reihe, 1);
        ExportZeilen.append(E);
        ++Reihe;
    }
    laKeinZugang = new QLabel(QStringLiteral("Ohne Zugang zum HUB ist kein Transfer möglich: Benutzername und "
                                             "Kennwort fehlen.\nSie werden auf der Seite \"RAS-Verbindung\" unter "
                                             "\"Zugang zum HUB\" eingetragen."),
                              tsTransfer);
    laKeinZugang->setObjectName(QStringLiteral("laKeinZugang"));
    laKeinZugang->setWordWrap(true);
    laKeinZugang->setStyleSheet(QStringLiteral("color: red"));
    laKeinZugang->setVisible(false);
    G->addWidget(laKeinZugang, Reihe++, 0, 1, 3);
    G->setColumnStretch(1, 1);
    G->setRowStretch(Reihe, 1);
    PageControl->addTab(tsTransfer, QStringLiteral("Transfer"));
}

void TFDatentransfer::SeiteGewechselt(int)
{
    QWidget *Seite = PageControl->currentWidget();
    bbtnSave->setVisible(Seite == tsMeldungen || Seite == tsAutoImport);
    cbDetails->setVisible(Seite == tsMeldungen);
}

void TFDatentransfer::Protokoll(const QString &Text, bool AnHauptfenster)
{
    Q_UNUSED(AnHauptfenster); // the lines of the transfer itself; all go to the log
    // what a server echoes of a request carries the hub key of its query
    const QString Ken = Host.Ken;
    meStatus->appendPlainText(Net::Geschwaerzt(
        Text, {Ken, Net::UrlWert(Ken), QString::fromLatin1(ToCp1252(Ken).toPercentEncoding()), FtpKennwort,
               ProxyPasswort}));
    meStatus->verticalScrollBar()->setValue(meStatus->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
}

void TFDatentransfer::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (FErsterShow) {
        FErsterShow = false;
        LadeAutoImportSeite();
        PageControl->setCurrentWidget(tsMeldungen);
        QCoreApplication::processEvents();
        PageControl->setCurrentWidget(tsTransfer);
        if (JobPlan & 0x100)
            tiAutoImport->start();
    }
}

void TFDatentransfer::closeEvent(QCloseEvent *Event)
{
    if (!btntransfer->isEnabled() && Laeuft) {
        // the close box during a run
        if (ShowMessageBox(QStringLiteral("Wollen Sie wirklich beenden und alle Transfers abbrechen?"), mtConfirmation,
                           mbYes | mbNo)
            != mrYes) {
            Event->ignore();
            return;
        }
        AbbruchGewuenscht = true;
        FSchliessenNachLauf = QDialog::Rejected;
        Event->ignore(); // the window closes when the current step has ended
        return;
    }
    SpeichereEinstellungen();
    QDialog::closeEvent(Event);
}

void TFDatentransfer::reject()
{
    if (!btntransfer->isEnabled() && Laeuft) {
        close();
        return;
    }
    QDialog::reject();
}

void TFDatentransfer::done(int Ergebnis)
{
    SpeichereEinstellungen();
    QDialog::done(Ergebnis);
}

void TFDatentransfer::btnCloseClick()
{
    if (!Automatisch && DM && DM->StationDatabaseOpen() && DM->GetVorgDiffAnzahl() > 0)
        ShowMessageBox(QStringLiteral("Es ist mindestens ein Auftrag mit abweichenden Daten importiert worden.\r\n\r\n"
                                      "Bitte prüfen Sie den Import im Menü:\r\nDatenimport | Aufträge abgleichen."),
                       mtInformation, mbOK);
    AbbruchGewuenscht = true;
    if (Laeuft) {
        FSchliessenNachLauf = QDialog::Accepted;
        return;
    }
    accept();
}

// ---------------------------------------------------------------- job plan and status rows

void TFDatentransfer::Vorbereiten(const QString &User, const QString &Kennwort, int Wartend, int Job, int Station,
                                  bool Auto)
{
    meStatus->clear();
    pbStatus->setValue(0);
    ClearingsGefunden = false;
    // the unattended mode first: the rows show only its modules
    Automatisch = Auto;
    SetWartendeImporte(Wartend);
    if (User.isEmpty()) {
        btntransfer->setVisible(false);
        JobPlan = 0;
    }
    if (Automatisch) {
        JobPlan = 0x105;
        AutoSenden = (AutoImportFlags & 0x200) && (GetExportDateiArten() & (1 | 4));
        JobPlan |= 2;
        setWindowState(windowState() | Qt::WindowMinimized);
    } else if (Job == 1 || Job == 2) {
        JobPlan = 7;
    } else if (Job == 4) {
        JobPlan = 4;
    }
    Host = {HubHost + QStringLiteral("/") + HubOrdner, User, Kennwort, FmtZahl4(Station)};
    ZeigeHubZugang();
    Protokoll(QStringLiteral("Jobplan:"));
    if (JobPlan & 0x100)
        Protokoll(QStringLiteral("- Automatischer Import -"));
    if (JobPlan & 2)
        Protokoll(QStringLiteral("- Senden von Auftragsdaten"));
    if (JobPlan & 1)
        Protokoll(QStringLiteral("- Abholen von Auftragsdaten"));
    if (JobPlan & 4) {
        Protokoll(QStringLiteral("- Suche nach Updates"));
        Protokoll(QStringLiteral("- Suche nach Clearings"));
    }
    if (!(JobPlan & 0x100))
        tiAutoImport->stop();
}

void TFDatentransfer::SetWartendeImporte(int Wartend)
{
    WartendeImporte = Wartend;
    for (TStatusZeile &Z : StatusZeilen) {
        bool An = (Wartend & Z.Maske) > 0;
        if (Automatisch)
            An = An && Z.AutoBit != 0 && (AutoImportFlags & Z.AutoBit) != 0;
        Z.Quadrat->setStyleSheet(An ? QStringLiteral("background-color: #00FF00") : QStringLiteral("background-color: #FF0000"));
        Z.Knopf->setEnabled(An);
    }
    const int Exporte = GetExportDateiArten();
    for (TExportZeile &E : ExportZeilen)
        E.Quadrat->setStyleSheet((Exporte & E.Art) ? QStringLiteral("background-color: #00FF00")
                                                   : QStringLiteral("background-color: #FF0000"));
    if (Exporte == 0)
        JobPlan &= ~2;
}

bool TFDatentransfer::ReihenfolgeOk(int Maske)
{
    if (!Automatisch && (Maske & WartendeImporte) != 0) {
        ShowMessageBox(QStringLiteral("Bitte installieren bzw. importieren Sie die Datenimporte\r\nin der Reihenfolge von oben nach unten !"),
                       mtInformation, mbOK);
        return false;
    }
    return true;
}

void TFDatentransfer::NachImport(int Maske)
{
    SetWartendeImporte(WartendeImporte & ~Maske);
}

// ---------------------------------------------------------------- the run

void TFDatentransfer::btnTransferClick()
{
    if (Laeuft)
        return;
    SpeichereEinstellungen();
    ScriptWartung();
    ProxyInUse = cbProxy->isChecked();
    UseIndy = ProxyInUse && cbAuthentifizierung->isChecked();
    AbgelehnteUploads = 0;
    const int Timeout = edTimeoutHttp->text().trimmed().toInt();
    if (Timeout > 0) {
        Protokoll(QStringLiteral("Ändere HTTP-Timeout auf ") + QString::number(Timeout) + QStringLiteral(" Sekunden "));
        HttpTimeoutMs = Timeout * 1000;
    }
    if (ProxyInUse)
        SetzeProxy();

    bool Verbunden = true;
    if (cbRasVerbindung->isChecked())
        Verbunden = RasVerbinden();
    if (Verbunden) {
        Abgelehnt = false;
        Laeuft = true;
        btntransfer->setEnabled(false);
        btnClose->setText(QStringLiteral("Abbruch"));
        btnClose->setEnabled(false);

        if (JobPlan & 2) {
            SendeExportDateien(Host);
            if (Automatisch)
                AutoSenden = false;
        }
        if ((JobPlan & 1) && !Abgelehnt)
            HoleAuftragsdaten();
        if ((JobPlan & 4) && !Abgelehnt) {
            HoleDateien(Host, QStringLiteral("updates"), haUpdates);
            HoleDateien(Host, QStringLiteral("updates/routings"), haRoutings);
            HoleDateien(Host, QStringLiteral("updates/preise"), haPreise);
            if (IstClearingErlaubt() && !AbbruchGewuenscht && !Abgelehnt)
                HoleClearings(Host.Usr, Host.Ken, Host.Unr, QStringLiteral("clearing"));
        }
        if (!AbbruchGewuenscht && !Abgelehnt && cbClearings->isChecked() && IstClearingErlaubt())
            HoleClearings(Host.Usr, Host.Ken, Host.Unr, QStringLiteral("clearing/archiv"));

        // one run per window
        btntransfer->setEnabled(true);
        btntransfer->setVisible(false);
        btnClose->setEnabled(true);
        btnClose->setText(QStringLiteral("Ende"));
        SetWartendeImporte(GetWartendeImporte() | (ClearingsGefunden ? 0x400 : 0));
        if (cbRasVerbindung->isChecked() && FRas && FRas->Verbunden() && !Automatisch
            && ShowMessageBox(QStringLiteral("Ras-Verbindung schließen?"), mtConfirmation, mbYes | mbNo) == mrYes)
            FRas->Auflegen();
        Laeuft = false;
    }

    if (AbgelehnteUploads > 0 && !Automatisch) {
        ShowMessageBox(QStringLiteral("Es konnten nicht alle Dateien zum Server gesendet werden !\r\nBitte probieren Sie es in 5 Minuten erneut."),
                       mtInformation, mbOK);
    } else if (!Automatisch && !QDir(ToServerDir).entryList(QDir::Files).isEmpty()) {
        ShowMessageBox(QStringLiteral("Es sind noch Daten vorhanden, die zum HUB geschickt werden sollten !"),
                       mtInformation, mbOK);
    }
    PageControl->setCurrentWidget(tsTransfer);
    if (FSchliessenNachLauf >= 0) {
        const int Ergebnis = FSchliessenNachLauf;
        FSchliessenNachLauf = -1;
        done(Ergebnis);
    }
}

void TFDatentransfer::tiAutoImportTimer()
{
    tiAutoImport->stop();
    setWindowState(windowState() | Qt::WindowMinimized);
    QCoreApplication::processEvents();
    if (!btntransfer->isHidden()) {
        btnTransferClick();
        tiAutoImport->start();
        return;
    }
    for (QPushButton *B : {btnAuslieferdaten, btnEmpfaengerdaten, btnPartner, btnProdukte, btnClearings}) {
        if (B->isEnabled()) {
            B->click();
            tiAutoImport->start();
            return;
        }
    }
    accept();
}

// ---------------------------------------------------------------- the import buttons

void TFDatentransfer::btnProgrammUpdatesClick()
{
    InstalliereProgrammUpdate();
    NachImport(4);
    if (ApplicationTerminated())
        accept();
}

void TFDatentransfer::btnDatenbankUpdatesClick()
{
    if (!ReihenfolgeOk(4))
        return;
    ShowMessageBox(QStringLiteral("Bevor Sie Änderungen in der Datenbank machen, beenden Sie bitte\r\nTW2000 und das Halvix "
                                  "auf allen anderen Arbeitsplätzen !"),
                   mtInformation, mbOK);
    ShowImportUpdates(0x30);
    NachImport(0x30);
    if (ApplicationTerminated())
        accept();
}

void TFDatentransfer::btnAuslieferdatenClick()
{
    if (Automatisch)
        Protokoll(QStringLiteral("Auslieferdaten werden importiert..."));
    ShowImportZentrale(1, QStringLiteral("Sendungen aus der Zentrale"), Automatisch);
    NachImport(0x80);
}

void TFDatentransfer::btnEmpfaengerdatenClick()
{
    if (Automatisch)
        Protokoll(QStringLiteral("Empfängerdaten werden importiert..."));
    ShowImportZentrale(2, QStringLiteral("Scan-Daten aus der Zentrale"), Automatisch);
    // the customer module's scans come in under the same button
    ShowImportZentrale(16, QStringLiteral("Scan-Daten aus dem Kundenmodul"), Automatisch);
    if (OptVorgangDiff && !Automatisch
        && (ImportDateienVorhanden(32) || (DM && DM->StationDatabaseOpen() && DM->GetVorgDiffAnzahl() > 0))
        && ShowMessageBox(QStringLiteral("Möchten Sie jetzt den Datenabgleich starten ?"), mtConfirmation,
                          mbYes | mbNo | mbCancel, 0, mrNo)
               == mrYes) {
        ShowImportZentrale(32, QStringLiteral("Scan-Daten zum Abgleich"), false);
        RufeDatenabgleich(true);
    }
    NachImport(0x2100); // the hub's and the customer module's scans
}

void TFDatentransfer::btnKundenmodulClick()
{
    ShowImportZentrale(4, QStringLiteral("Import aus Kundenmodul"), false);
    NachImport(0x800);
}

void TFDatentransfer::btnPickUpsClick()
{
    if (WartendeImporte & 0x1000)
        ShowImportZentrale(8, QStringLiteral("Pickup-Aufträge"), false);
    if (WartendeImporte & 0x80000)
        ImportPickupXml(FromServerDir + QStringLiteral("*.xml"));
    NachImport(0x81000);
}

void TFDatentransfer::btnRoutingsClick()
{
    ShowImportUpdates(0x130003);
    NachImport(0x130003);
}

void TFDatentransfer::btnPartnerClick()
{
    if (Automatisch)
        Protokoll(QStringLiteral("Partner werden importiert..."));
    if (!ReihenfolgeOk(0x34))
        return;
    const QString Update = FromServerDir + QStringLiteral("Update/");
    for (const QFileInfo &F : QDir(Update).entryInfoList({QStringLiteral("Station.*")}, QDir::Files)) {
        if (ClassifyUpdateFile(F.fileName()) != 8)
            continue;
        if (RufeNetzStationenImport(F.filePath(), true, Automatisch) && DepotAutoExport)
            ShowExportStammDaten(4);
        QFile::remove(F.filePath());
    }
    NachImport(8);
}

void TFDatentransfer::btnProdukteClick()
{
    if (!ReihenfolgeOk(0x34))
        return;
    if (Automatisch)
        Protokoll(QStringLiteral("Produkte werden importiert..."));
    ShowImportUpdates(0x40000);
    ProdukteUndPreise();
    NachImport(0x4C000);
}

void TFDatentransfer::ProdukteUndPreise()
{
    const QString Update = FromServerDir + QStringLiteral("Update/");
    TMsgForm *Form = ShowMsgForm(QStringLiteral("Produkte / Preise"),
                                 {QStringLiteral("Die aktuellen Produkte und Preise"), QStringLiteral("werden nun eingespielt...")},
                                 0, 0);
    for (const QFileInfo &F : QDir(Update).entryInfoList({QStringLiteral("ProdPreisInfo.*")}, QDir::Files)) {
        if (ClassifyUpdateFile(F.fileName()) != 0x4000)
            continue;
        Form->SetStatus(QStringLiteral("Vorbereitung"));
        if (!RufeProdukteImport(F.filePath()))
            ShowMessageBox(QStringLiteral("Fehler beim Einspielen der Produkte:\r\n") + QStringLiteral("Die Datei ")
                               + F.fileName() + QStringLiteral(" wurde nicht eingespielt.") + QStringLiteral("\r\n")
                               + QStringLiteral("Bitte fordern Sie das Update erneut an") + QStringLiteral("\r\n")
                               + QStringLiteral("und starten den Import nochmals."),
                           mtInformation, mbOK);
        QFile::remove(F.filePath());
    }
    delete Form;
    for (const QFileInfo &F : QDir(Update).entryInfoList({QStringLiteral("PreisInfo      *.txt")}, QDir::Files))
        if (ClassifyUpdateFile(F.fileName()) == 0x8000)
            RufePreisTabImport(F.filePath());
    RufeProduktListeLaden();
    WartendeImporte &= ~0xC000;
}

void TFDatentransfer::btnFremdkuriereClick()
{
    RufeKurierImport();
    NachImport(0x200);
}

void TFDatentransfer::btnNachrichtenClick()
{
    Nachrichten();
    NachImport(0x40);
}

void TFDatentransfer::Nachrichten()
{
    // the question about old news is asked once per program run
    static bool Gefragt = false;
    bool AlteZeigen = false;
    const QString Update = FromServerDir + QStringLiteral("Update/");
    const QString Ziel = NeuigkeitenVerzeichnis();
    QDir().mkpath(Ziel);
    for (const QFileInfo &F : QDir(Update).entryInfoList(QDir::Files, QDir::Name)) {
        if (F.suffix().compare(QLatin1String("RTF"), Qt::CaseInsensitive) != 0 || !IstNewsDatei(F.fileName().toUpper()))
            continue;
        const bool Alt = F.lastModified().date().daysTo(Heute()) > 20;
        if (Alt && !Gefragt) {
            Gefragt = true;
            AlteZeigen = ShowMessageBox(QStringLiteral("Möchten Sie auch die Nachrichten sehen, die älter als ")
                                            + QStringLiteral("20") + QStringLiteral(" Tage sind ?"),
                                        mtConfirmation, mbYes | mbNo)
                         == mrYes;
        }
        if (!Alt || AlteZeigen)
            ShowNewsDatei(F.filePath());
        QFile::remove(Ziel + F.fileName());
        QFile::rename(F.filePath(), Ziel + F.fileName());
    }
}

void TFDatentransfer::btnClearingsClick()
{
    if (Automatisch)
        Protokoll(QStringLiteral("Clearings werden gespeichert..."));
    else
        ShowClearingAnzeiger(DruckerIstTabu, EigeneStatNr, ClearingVerzeichnis());
    NachImport(0x400);
}

// ---------------------------------------------------------------- opening the window

bool RunDatentransfer(bool NurWennImporte, bool NurUpdates, bool Automatisch)
{
    const int Wartend = GetWartendeImporte();
    if (NurWennImporte && Wartend <= 0)
        return true;
    const int Job = NurUpdates ? 4 : 1;
    QString User, Kennwort;
    try {
        if (!DM)
            throw EDatabaseError(QStringLiteral("Keine Verbindung zur Datenbank."));
        DM->LeseHubZugang(Job == 2 ? 2 : 1, User, Kennwort);
    } catch (const EDatabaseError &E) {
        ShowMessageBox(QStringLiteral("Fehler beim Aufruf der RASDB:\r\n") + E.Message(), mtError, mbCancel);
        return false;
    }
    // a station without hub access
    if (User == QLatin1String("XXXXXXXXXXXXX"))
        return false;
    TFDatentransfer F(qApp->activeWindow());
    F.Vorbereiten(User, Kennwort, Wartend, Job, EigeneStatNr, Automatisch);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFDatentransfer");
    Rec.caption = F.windowTitle();
    return DialogSeam::Exec(&F, Rec) == QDialog::Accepted;
}
