#pragma once
// The DATEV accounts of a customer ("DATEV-Konten"): the collective account
// (a row of the account frame Rahmen) and the customer's own debtor account.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TEntryController;
class TNumField;

class TFDatevKonten : public QDialog {
    Q_OBJECT
public:
    explicit TFDatevKonten(QWidget *Owner = nullptr);

    QLabel *LabelTitel;
    QComboBox *ComboSammelkonto;
    TNumField *EditDebitorenkonto;
    QPushButton *BtnOK, *BtnAbbrechen;
    TEntryController *Controller;

    // The rows of Rahmen into the list, the one of SteuerKtoNr chosen (an
    // unknown number stays as an entry of its own, so nothing is lost).
    void LadeSammelkonten(int SteuerKtoNr);
    int Sammelkonto() const;
};

// Opens the dialog on the collective account SammelKonto and the debtor
// account DebitorKonto with Caption (the customer's name) in its title
// strip; true when confirmed, with both numbers as edited.
bool EditDatevKonten(int &SammelKonto, int &DebitorKonto, const QString &Caption);
