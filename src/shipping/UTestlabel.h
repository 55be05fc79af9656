#pragma once
// Test labels: one label with fixed sample data through the label printing of
// an order, on the workstation's label printer. ShowTestlabel asks for a
// carrier; the own network gets the window "Testlabel" with its three
// products, every other carrier its test label at once.

#include <QDialog>

class QPushButton;
class TEntryController;

class TFTestlabel : public QDialog {
    Q_OBJECT
public:
    explicit TFTestlabel(QWidget *Owner = nullptr);

    QPushButton *BtnStandard, *BtnWert, *Btn2Day, *BtnDrucker, *BtnEnde;
    TEntryController *Controller;

    void BtnStandardClick();
    void BtnWertClick();
    void Btn2DayClick();
    void BtnDruckerClick();
};

// Prints one test label of the carrier with the product Produkt (the hub's
// product number) on PrinterName; true when it went to the printer.
bool PrintTestLabel(const QString &PrinterName, int Kurier, int Produkt);

// Asks for a carrier of the station and prints its test label; always true.
bool ShowTestlabel();
