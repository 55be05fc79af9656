#pragma once
// The small settings windows of the workstation and the station: presets
// "Voreinstellungen", the printer choice "Druckereinstellung", the Windows
// version and the hand-scanner export. Each runs modally through the dialog
// seam under its class name.

#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

class TFVoreinstellungen : public QDialog {
    Q_OBJECT
public:
    explicit TFVoreinstellungen(bool NurLesen, QWidget *Owner = nullptr);

    QCheckBox *CbxVollbild = nullptr;
    QCheckBox *cbxMenuAnimieren = nullptr;
    QPushButton *PanManifestHigh = nullptr;
    QPushButton *BtnSpeichern = nullptr, *BtnAbbrechen = nullptr;

    QColor Farbe() const { return FFarbe; }
    void SetzeFarbe(const QColor &Farbe);
    // The colour dialog with the panel's colour (kind "QColorDialog").
    void PanManifestHighClick();
    // Stores the values that changed; writes the file once when one did.
    void BtnSpeichernClick();

private:
    bool FNurLesen = false;
    QColor FFarbe;
};

// True when closed with OK.
bool ShowVoreinstellungen(bool NurLesen);

class TFDrucker : public QDialog {
    Q_OBJECT
public:
    explicit TFDrucker(bool Standard, QWidget *Owner = nullptr);

    QLabel *laTitel = nullptr;
    QComboBox *ComboBoxStandard = nullptr;
    QPushButton *BtnSpeichern = nullptr, *BtnAbbrechen = nullptr;

    void BtnSpeichernClick();

private:
    bool FStandard = true;
};

// Standard: the standard printer, else the PDF printer. True when closed with OK.
bool ShowDruckerWahl(bool Standard);

class TFWinVersion : public QDialog {
    Q_OBJECT
public:
    explicit TFWinVersion(QWidget *Owner = nullptr);
    QLabel *laVersion = nullptr;
    QLabel *laAppData = nullptr;
    QPushButton *BtnOK = nullptr;
};

// The version text of the system as laVersion shows it.
QString WinVersionText();
void ShowWinVersion();

class TFHandScannerKfg : public QDialog {
    Q_OBJECT
public:
    explicit TFHandScannerKfg(QWidget *Owner = nullptr);

    QLineEdit *EditPfad = nullptr;
    QTreeView *DirListe = nullptr;
    QCheckBox *CBAktiv = nullptr;
    QPushButton *BtnOK = nullptr, *BtnAbbrechen = nullptr;

    // Moves the folder list to the typed folder (a missing one is ignored).
    void EditPfadExit();
    // Creates a missing folder; keeps the window open when that fails.
    void BtnOKClick();

private:
    QFileSystemModel *FModell = nullptr;
};

bool ShowHandScannerKfg();
