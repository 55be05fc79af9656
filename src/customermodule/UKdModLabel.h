#pragma once
// Label printing for the orders of a customer-module import: the options
// window ("Label für Importe") with the bits of [Auftrag] ImportFlag as check
// boxes, then the labels of the orders imported from the given date on.

#include <QDate>
#include <QDialog>

class QCheckBox;
class QPushButton;

class TFLabelKdImport : public QDialog {
    Q_OBJECT
public:
    explicit TFLabelKdImport(QWidget *Owner = nullptr);
    QCheckBox *CBLabel, *CBScan1, *CBScan2;
    QPushButton *BtnOK, *BtnAbbruch;
    // The flags of the check boxes: 1 labels, 2 scans of kind 1, 4 of kind 2.
    int Flags() const;
    void SetFlags(int Flags);
};

// Shows the options; on OK stores the flags in the station settings and
// prints the labels of the orders imported from Datum on.
void StartLabelKdImport(const QDate &Datum);
