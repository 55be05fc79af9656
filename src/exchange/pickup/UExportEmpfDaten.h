#pragma once
// "Empfängerdaten exportieren": the scans of customer-module orders of a range
// of scan dates go into the ".EXS" files of the outbound folder
// (data/exchange/pickup/KdModScanExport.h); afterwards the window offers the
// hub transfer.

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TEntryController;

class TFExportEmpfDaten : public QDialog {
    Q_OBJECT
public:
    explicit TFExportEmpfDaten(QWidget *Owner = nullptr);

    QLabel *LaText;
    QLineEdit *EdDatumVon, *EdDatumBis;
    QToolButton *BtnVon, *BtnBis;
    QPushButton *BtnSenden, *BtnAbbruch;
    QProgressBar *Animation; // busy, hidden when idle
    TEntryController *Controller;

    // From-date three working days back, to-date today.
    void FormCreate();
    // The date picker on Feld: no date in the future; the other field corrected
    // when the range would be reversed.
    void WaehleDatum(QLineEdit *Feld);
    // Writes the files, reports, offers the transfer; closes with OK after an export.
    void BtnSendenClick();

protected:
    bool eventFilter(QObject *Obj, QEvent *E) override;
};

// Shows the window modally; true when it closed with OK (after an export).
bool ShowExportEmpfDaten();
