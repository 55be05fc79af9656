#pragma once
// The printer settings of this workstation for labels or for consignment notes
// ("Einstellungen für Labeldrucker"): the printer, the paper size and the
// margins, for labels also the barcode offsets, landscape and ZPL. OK writes
// section [Label-Drucker] or [Versandschein] of the workstation file.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class TEntryController;

class TFCfgLabelDrucker : public QDialog {
    Q_OBJECT
public:
    explicit TFCfgLabelDrucker(QWidget *Owner = nullptr);

    // Fills the window for the label printer (true) or the consignment-note
    // printer (false) from the settings read at start.
    void SetModus(bool ForLabel);
    bool FuerLabel() const { return FForLabel; }

    QLabel *PanelTitel;
    QComboBox *CBoxDrucker;
    QSpinBox *EdBreite, *EdLaenge, *EdRandRechts, *EdRandOben, *EdRandBarcodeRechts, *EdRandBarcodeOben;
    QLabel *LblRandBarcodeRechts, *LblRandBarcodeOben;
    QCheckBox *CBoxQuerformat, *CBoxZPL;
    QPushButton *BtnOK, *BtnAbbruch;
    TEntryController *Controller;

    // Ticking "Zebra ZPL nutzen" by hand shows the hint.
    void CBoxZPLClick();
    // Stores the values and writes the section; false (the window stays
    // open) when the file could not be written.
    bool Speichern();
    void BtnOKClick();

private:
    bool FForLabel = true;
};

// Opens the window for the label printer (ForLabel) or the consignment-note
// printer; true when it was closed with OK and the settings were written.
bool ShowCfgLabelDrucker(bool ForLabel);
