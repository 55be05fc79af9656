#pragma once
// "Akquisiteur": the employee who won a customer and his commission
// (percentage, until a date), three columns of the customer window's row.
// One instance FAkquisiteur, created on first use and kept; creating it also
// creates the customer window when there is none yet.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDataSet;
class TEntryController;
class TNumField;

class TFAkquisiteur : public QDialog {
    Q_OBJECT
public:
    explicit TFAkquisiteur(QWidget *Owner = nullptr);

    QComboBox *ComboMitarbeiter;
    QLineEdit *EditBis;
    QToolButton *BtnKalender;
    TNumField *EditProzent;
    QPushButton *BtnOK, *BtnAbbrechen;
    TEntryController *Controller;

    // The customer row it works on (the customer window's table).
    void SetKunde(TDataSet *Kunde) { FKunde = Kunde; }
    // Fills the list and shows the row's agent (each activation).
    void FormActivate();
    void BtnKalenderClick();
    void BtnOKClick();
    int ShowModal();

private:
    TDataSet *FKunde = nullptr;
};

extern TFAkquisiteur *FAkquisiteur;

// Shows the kept window on the customer window's current row.
void ShowAkquisiteur();
