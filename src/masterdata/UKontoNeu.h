#pragma once
// Bank connections of customers and employees: "Konto bearbeiten" on the
// account number and bank code columns of a row (TFKontoNeu), and the account
// window of the old account table Konten (TFKonto) with its bank choice.

#include "platform/db/Dataset.h"

#include <QColor>
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TEntryController;

class TFKontoNeu : public QDialog {
    Q_OBJECT
public:
    explicit TFKontoNeu(QWidget *Owner = nullptr);

    QFrame *PanelTitel;
    QLineEdit *EditKonto, *EditBLZ;
    QComboBox *ComboBank;
    QPushButton *BtnOK, *BtnAbbrechen, *BtnLoeschen;
    TEntryController *Controller;

    // Selects the bank of the code in the field, nothing when unknown.
    void EditBLZExit();
    void ComboBankChange(int Index);
    void BtnOKClick();
    void BtnLoeschenClick();
    int ShowModal();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
};

// Edits the bank code column BLZFeld and the account column KontoFeld of the
// current row of Daten; true when confirmed and stored.
bool EditBankverbindung(TDataSet &Daten, const QString &BLZFeld, const QString &KontoFeld, const QColor &Farbe);

class TFKtoAuswahl : public QDialog {
    Q_OBJECT
public:
    explicit TFKtoAuswahl(QWidget *Owner = nullptr);
    QListWidget *ListeBank;
    QPushButton *BtnOK, *BtnAbbruch;
    void BtnOKClick();
    int ShowModal();
};

// The kept bank choice.
extern TFKtoAuswahl *FKtoAuswahl;

class TFKonto : public QDialog {
    Q_OBJECT
public:
    explicit TFKonto(QWidget *Owner = nullptr);

    QFrame *PanelTitel, *PanelKnoepfe;
    QLineEdit *EditKtoNummer, *EditKtoBLZ, *EditKtoBank;
    QPushButton *BtnOK, *BtnAbbrechen, *BtnLoeschen;
    TEntryController *Controller;
    TQuery Konto{"KontoFenster"};

    int KtoNr = 0;
    bool NeuAngelegt = false;

    void Init(int Nummer, const QColor &Farbe);
    void FormShow();
    bool Geaendert() const;
    void EditKtoBLZExit();
    void BtnOKClick();
    void BtnAbbrechenClick();
    void BtnLoeschenClick();
    // The modal result; KtoNr holds the account, 0 after "Löschen".
    int ShowModal();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void NeuesKonto();
    void LoescheKonto();
};
