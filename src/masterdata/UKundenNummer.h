#pragma once
// The number of a new customer: "Kundennummer eingeben" (TFPartnerKdNr) and,
// at station 500, "Neue Kundennummer" (TFKundenNummer).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFPartnerKdNr : public QDialog {
    Q_OBJECT
public:
    explicit TFPartnerKdNr(QWidget *Owner = nullptr);
    QLineEdit *EditKdNr;
    QPushButton *BtnOK, *BtnAbbruch;
    int Nummer = 0; // after "&OK"
    void EditKdNrChange();
    void BtnOKClick();
};

// The typed number, 0 after "&Abbruch".
int InputPartnerKdNr(int Vorschlag);

class TFKundenNummer : public QDialog {
    Q_OBJECT
public:
    explicit TFKundenNummer(QWidget *Owner = nullptr);
    QLabel *LabelText;
    QLineEdit *EditNummer;
    QPushButton *BtnOK, *BtnAbbruch;
    int Nummer = 0; // after "&OK"
    void BtnOKClick();
};

// True with a number that no customer has; false when cancelled.
bool InputKundenNummer(int &Nummer);
