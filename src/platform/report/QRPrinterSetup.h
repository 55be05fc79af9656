#pragma once
// The printer set-up of a report: which printer and how many copies. Runs
// through the dialog seam (kind "QRPrinterSetup"); a test script may answer
// with the printer's name in the record's reply.

#include <QDialog>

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
