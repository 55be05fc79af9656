#pragma once
// "Debitorensammelkonten": the collective debtor accounts of the account
// frame (table Rahmen) in a grid. One instance FSteuerkonten, created on
// first use and kept. It works on the program-wide current account
// AktSteuerKtoNr: the caller sets it before showing the window and reads it
// after OK, which takes the chosen row. From rights level 4 accounts can be
// added, changed and deleted.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TEntryController;

// The current collective account of the window.
extern int AktSteuerKtoNr;

class TFSteuerkonten : public QDialog {
    Q_OBJECT
public:
    explicit TFSteuerkonten(QWidget *Owner = nullptr);

    QTableWidget *Grid;
    QLineEdit *EditBezeichnung, *EditKurzBez, *EditKtoNummer;
    QPushButton *BtnNeu, *BtnSpeichern, *BtnLoeschen, *BtnOK, *BtnAbbrechen;
    TEntryController *Controller;

    // The accounts by number, on the row of Nr (the first when it is missing).
    void LadeKonten(int Nr);
    // The account number of the chosen row; 0 without one.
    int GewaehltesKonto() const;
    void FormShow();
    void GridRowChange();
    void BtnNeuClick();
    void BtnSpeichernClick();
    void BtnLoeschenClick();
    void BtnOKClick();
    // Runs the kept window modally (kind "TFSteuerkonten").
    int ShowModal();
};

extern TFSteuerkonten *FSteuerkonten;

// Shows the kept window on Konto; true after OK with the chosen account in Konto.
// AktSteuerKtoNr is left as it was before.
bool WaehleSteuerkonto(int &Konto);
