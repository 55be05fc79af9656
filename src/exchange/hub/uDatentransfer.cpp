#include "exchange/hub/uDatentransfer.h"

#include "base/Msgdlg.h"
#include "base/NV_Windows.h"
#include "data/Globals.h"
#include "exchange/channels/RasDial.h"
#include "platform/ras/Ras.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
    meStatus->appendPlainText(Text);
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
    }
}

void TFDatentransfer::closeEvent(QCloseEvent *Event)
{
    SpeichereEinstellungen();
    QDialog::closeEvent(Event);
}

void TFDatentransfer::reject()
{
    SpeichereEinstellungen();
    QDialog::reject();
}

void TFDatentransfer::btnTransferClick() {}
void TFDatentransfer::btnCloseClick()
{
    AbbruchGewuenscht = true;
    SpeichereEinstellungen();
    accept();
}
void TFDatentransfer::tiAutoImportTimer() {}
