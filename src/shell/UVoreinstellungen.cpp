#include "shell/UVoreinstellungen.h"

#include "base/Msgdlg.h"
#include "base/NV_Windows.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/LokaleIni.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/print/Spooler.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Colours of the settings are stored as Delphi TColor values: $00BBGGRR.
QColor AusTColor(int Wert)
{
    return QColor(Wert & 0xFF, (Wert >> 8) & 0xFF, (Wert >> 16) & 0xFF);
}

int NachTColor(const QColor &C) { return C.red() | (C.green() << 8) | (C.blue() << 16); }

QLabel *Hinweis(const QString &Text, QWidget *Eltern)
{
    auto *L = new QLabel(Text, Eltern);
    L->setWordWrap(true);
    return L;
}

QHBoxLayout *Knoepfe(QPushButton *Ok, QPushButton *Abbruch)
{
    auto *K = new QHBoxLayout;
    K->addStretch();
    K->addWidget(Ok);
    if (Abbruch)
        K->addWidget(Abbruch);
    return K;
}

int Zeige(QDialog *F, const QString &Art)
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = Art;
    Rec.caption = F->windowTitle();
    return DialogSeam::Exec(F, Rec);
}

QString Nativ(const QString &Pfad) { return QDir::toNativeSeparators(Pfad); }

} // namespace

// ---- Voreinstellungen ----

TFVoreinstellungen::TFVoreinstellungen(bool NurLesen, QWidget *Owner) : QDialog(Owner), FNurLesen(NurLesen)
{
    setObjectName(QStringLiteral("FVoreinstellungen"));
    setWindowTitle(QStringLiteral("Voreinstellungen"));
    auto *L = new QVBoxLayout(this);
    CbxVollbild = new QCheckBox(QStringLiteral("&Vollbildmodus"), this);
    CbxVollbild->setObjectName(QStringLiteral("CbxVollbild"));
    L->addWidget(CbxVollbild);
    L->addWidget(Hinweis(QString::fromUtf8("Programmfenster werden auf Bildschrimgröße gebracht"), this));
    cbxMenuAnimieren = new QCheckBox(QString::fromUtf8("Animierte &Menüs"), this);
    cbxMenuAnimieren->setObjectName(QStringLiteral("cbxMenuAnimieren"));
    L->addSpacing(8);
    L->addWidget(cbxMenuAnimieren);
    L->addWidget(Hinweis(QString::fromUtf8("Untermenüs erscheinen automatisch, wenn die Maus über dem Schalter ist"),
                         this));
    L->addSpacing(8);
    L->addWidget(Hinweis(QString::fromUtf8("Farbe für selektierte Einträge im Manifest"), this));
    auto *FarbZeile = new QHBoxLayout;
    PanManifestHigh = new QPushButton(QString::fromUtf8("&ändern"), this);
    PanManifestHigh->setObjectName(QStringLiteral("PanManifestHigh"));
    PanManifestHigh->setMinimumWidth(120);
    FarbZeile->addWidget(PanManifestHigh);
    FarbZeile->addWidget(Hinweis(QString::fromUtf8("Falls Sie im Manifest den markierten Eintrag nicht gut lesen "
                                                   "können,\nkann hier eine andere Farbe definiert werden."),
                                 this),
                         1);
    L->addLayout(FarbZeile);
    L->addStretch();
    BtnSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    BtnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    L->addLayout(Knoepfe(BtnSpeichern, BtnAbbrechen));
    resize(600, 300);

    CbxVollbild->setChecked(OptSkalieren);
    cbxMenuAnimieren->setChecked(OptMenueAnimieren);
    SetzeFarbe(AusTColor(ManifestHighlight));
    if (FNurLesen) {
        CbxVollbild->setEnabled(false);
        cbxMenuAnimieren->setEnabled(false);
        PanManifestHigh->setEnabled(false);
    }
    auto *Tasten = new TEntryController(this);
    Tasten->SetAbbrechenButton(BtnAbbrechen);
    connect(PanManifestHigh, &QPushButton::clicked, this, &TFVoreinstellungen::PanManifestHighClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFVoreinstellungen::BtnSpeichernClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFVoreinstellungen::SetzeFarbe(const QColor &Farbe)
{
    FFarbe = Farbe;
    PanManifestHigh->setStyleSheet(QStringLiteral("background-color: %1;").arg(Farbe.name()));
}

void TFVoreinstellungen::PanManifestHighClick()
{
    if (FNurLesen)
        return;
    QColorDialog D(FFarbe, this);
    D.setWindowTitle(QStringLiteral("Farbe"));
    if (Zeige(&D, QStringLiteral("QColorDialog")) == QDialog::Accepted && D.currentColor().isValid())
        SetzeFarbe(D.currentColor());
}

void TFVoreinstellungen::BtnSpeichernClick()
{
    if (!FNurLesen) {
        bool Geaendert = false;
        if (CbxVollbild->isChecked() != OptSkalieren) {
            OptSkalieren = CbxVollbild->isChecked();
            Geaendert = true;
        }
        if (cbxMenuAnimieren->isChecked() != OptMenueAnimieren) {
            OptMenueAnimieren = cbxMenuAnimieren->isChecked();
            Geaendert = true;
        }
        if (NachTColor(FFarbe) != ManifestHighlight) {
            ManifestHighlight = NachTColor(FFarbe);
            Geaendert = true;
        }
        if (Geaendert && !WriteKonfiguration())
            ShowMessageBox(QString::fromUtf8("Kann die Änderung nicht speichern !"), mtError, mbCancel, 0);
    }
    accept();
}

bool ShowVoreinstellungen(bool NurLesen)
{
    TFVoreinstellungen F(NurLesen);
    return Zeige(&F, QStringLiteral("TFVoreinstellungen")) == QDialog::Accepted;
}

// ---- Druckereinstellung ----

TFDrucker::TFDrucker(bool Standard, QWidget *Owner) : QDialog(Owner), FStandard(Standard)
{
    setObjectName(QStringLiteral("FDrucker"));
    setWindowTitle(QStringLiteral("Druckereinstellung"));
    auto *L = new QVBoxLayout(this);
    laTitel = new QLabel(Standard ? QStringLiteral("Standard-Drucker") : QStringLiteral("PDF-Drucker"), this);
    laTitel->setObjectName(QStringLiteral("laTitel"));
    QFont Fett = laTitel->font();
    Fett.setBold(true);
    Fett.setPointSizeF(Fett.pointSizeF() * 1.3);
    laTitel->setFont(Fett);
    laTitel->setFrameShape(QFrame::Panel);
    laTitel->setFrameShadow(QFrame::Raised);
    laTitel->setMargin(6);
    L->addWidget(laTitel);
    L->addWidget(Hinweis(QString::fromUtf8("Lokale Einstellung (gilt nur für diesen Rechner)"), this));
    L->addWidget(new QLabel(QStringLiteral("Drucker"), this));
    ComboBoxStandard = new QComboBox(this);
    ComboBoxStandard->setObjectName(QStringLiteral("ComboBoxStandard"));
    ComboBoxStandard->addItems(Spooler::Drucker());
    const int Nr = Standard ? StandardDruckerNr : PDFDruckerNr;
    ComboBoxStandard->setCurrentIndex(Nr >= 0 && Nr < ComboBoxStandard->count() ? Nr : -1);
    L->addWidget(ComboBoxStandard);
    L->addStretch();
    BtnSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    L->addLayout(Knoepfe(BtnSpeichern, BtnAbbrechen));
    resize(380, 200);
    ScaleFormToScreen(this);
    auto *Tasten = new TEntryController(this);
    Tasten->SetAbbrechenButton(BtnAbbrechen);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFDrucker::BtnSpeichernClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFDrucker::BtnSpeichernClick()
{
    const int Nr = ComboBoxStandard->currentIndex();
    if (Nr >= 0) {
        bool Ok;
        if (FStandard) {
            StandardDruckerNr = Nr;
            Ok = WriteStandardDrucker(Nr);
        } else {
            PDFDruckerNr = Nr;
            Ok = WritePDFDrucker(Nr);
        }
        if (!Ok)
            ShowMessageBox(QString::fromUtf8("Kann die Änderung nicht speichern !"), mtError, mbCancel, 0);
    }
    accept();
}

bool ShowDruckerWahl(bool Standard)
{
    TFDrucker F(Standard);
    return Zeige(&F, QStringLiteral("TFDrucker")) == QDialog::Accepted;
}

// ---- Windows-Version ----

QString WinVersionText()
{
    const TWindowsVersion &V = WindowsVersion();
    return V.Name + " " + V.ServicePack + " (Build" + QString::number(V.Build) + ") [V" + QString::number(V.Major)
           + "." + QString::number(V.Minor) + "]";
}

TFWinVersion::TFWinVersion(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FWinVersion"));
    setWindowTitle(QStringLiteral("Windows-Version"));
    auto *G = new QGridLayout(this);
    G->addWidget(new QLabel(QStringLiteral("Version:"), this), 0, 0);
    laVersion = new QLabel(WinVersionText(), this);
    laVersion->setObjectName(QStringLiteral("laVersion"));
    laVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    G->addWidget(laVersion, 0, 1);
    G->addWidget(new QLabel(QStringLiteral("Ordner für Programmdaten"), this), 1, 0);
    laAppData = new QLabel(Nativ(DatenVerzeichnis), this);
    laAppData->setObjectName(QStringLiteral("laAppData"));
    laAppData->setTextInteractionFlags(Qt::TextSelectableByMouse);
    G->addWidget(laAppData, 1, 1);
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    G->addLayout(Knoepfe(BtnOK, nullptr), 2, 0, 1, 2);
    G->setColumnStretch(1, 1);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowWinVersion()
{
    TFWinVersion F;
    Zeige(&F, QStringLiteral("TFWinVersion"));
}

// ---- Handscanner ----

TFHandScannerKfg::TFHandScannerKfg(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FHandScannerKfg"));
    setWindowTitle(QStringLiteral("Handscanner konfigurieren"));
    auto *L = new QVBoxLayout(this);
    auto *Beschriftung = new QLabel(QString::fromUtf8("&Verzeichnis für Exportdateien:"), this);
    L->addWidget(Beschriftung);
    EditPfad = new QLineEdit(this);
    EditPfad->setObjectName(QStringLiteral("EditPfad"));
    Beschriftung->setBuddy(EditPfad);
    L->addWidget(EditPfad);
    FModell = new QFileSystemModel(this);
    FModell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FModell->setRootPath(QDir::rootPath());
    DirListe = new QTreeView(this);
    DirListe->setObjectName(QStringLiteral("DirListe"));
    DirListe->setModel(FModell);
    for (int i = 1; i < FModell->columnCount(); ++i)
        DirListe->hideColumn(i);
    DirListe->header()->hide();
    L->addWidget(DirListe, 1);
    CBAktiv = new QCheckBox(QStringLiteral("Export aktivieren"), this);
    CBAktiv->setObjectName(QStringLiteral("CBAktiv"));
    L->addWidget(CBAktiv);
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    L->addLayout(Knoepfe(BtnOK, BtnAbbrechen));
    resize(420, 440);

    EditPfad->setText(Nativ(HandscannerVerzeichnis));
    EditPfadExit();
    CBAktiv->setChecked(HandscannerAktiv);
    auto *Tasten = new TEntryController(this);
    Tasten->SetAbbrechenButton(BtnAbbrechen);
    connect(EditPfad, &QLineEdit::editingFinished, this, &TFHandScannerKfg::EditPfadExit);
    connect(DirListe, &QTreeView::clicked, this,
            [this](const QModelIndex &I) { EditPfad->setText(Nativ(FModell->filePath(I))); });
    connect(BtnOK, &QPushButton::clicked, this, &TFHandScannerKfg::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFHandScannerKfg::EditPfadExit()
{
    const QString Pfad = QDir::fromNativeSeparators(EditPfad->text().trimmed());
    if (Pfad.isEmpty() || !QFileInfo(Pfad).isDir())
        return;
    const QModelIndex I = FModell->index(QDir(Pfad).absolutePath());
    if (I.isValid()) {
        DirListe->setCurrentIndex(I);
        DirListe->scrollTo(I);
    }
}

void TFHandScannerKfg::BtnOKClick()
{
    const QString Pfad = QDir::fromNativeSeparators(EditPfad->text().trimmed());
    if (Pfad.isEmpty() || (!QFileInfo(Pfad).isDir() && !QDir().mkpath(Pfad))) {
        ShowMessageBox(QString::fromUtf8("Das angegebene Verzeichnis ist ungültig !"), mtError, mbCancel, 0);
        return;
    }
    const bool AltAktiv = HandscannerAktiv;
    const QString AltPfad = HandscannerVerzeichnis;
    HandscannerAktiv = CBAktiv->isChecked();
    HandscannerVerzeichnis = Pfad;
    if (!WriteHandscannerSettings()) {
        HandscannerAktiv = AltAktiv;
        HandscannerVerzeichnis = AltPfad;
        ShowMessageBox(QString::fromUtf8("Kann die Änderung nicht speichern !"), mtError, mbCancel, 0);
        return;
    }
    accept();
}

bool ShowHandScannerKfg()
{
    TFHandScannerKfg F;
    return Zeige(&F, QStringLiteral("TFHandScannerKfg")) == QDialog::Accepted;
}
