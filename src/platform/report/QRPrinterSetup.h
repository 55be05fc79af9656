#pragma once
// The printer set-up of a report: which printer and how many copies. Runs
// through the dialog seam (kind "QRPrinterSetup"); a test script may answer
// with the printer's name in the record's reply.

#include <QDialog>
#include <QIcon>

class QComboBox;
class QSpinBox;
class TQRPrinter;

class TQRPrinterSetup : public QDialog {
    Q_OBJECT
public:
    explicit TQRPrinterSetup(QWidget *Parent = nullptr);
    QComboBox *CBDrucker;
    QSpinBox *EdKopien;
};

// Shows the set-up for the pages' printer settings; true after OK, with
// PrinterIndex and Copies changed.
bool QRPrinterSetup(TQRPrinter &Printer, QWidget *Parent = nullptr);

// Prints the pages after the system's print dialog, preset with the pages'
// printer (the default printer when there is one): on OK to the chosen
// printer with the chosen copies, or into the PDF file the dialog names, so a
// station without a default printer can print too. Runs through the dialog
// seam (kind "QPrintDialog"; a test script may answer with a printer's name in
// the record's reply). False when cancelled (Fehler empty) or when printing
// failed (Fehler says why).
bool QRPrintMitDialog(TQRPrinter &Printer, QWidget *Parent, QString &Fehler);

// The picture of the previews' print buttons (the desktop's when it has one).
QIcon DruckerSymbol();
