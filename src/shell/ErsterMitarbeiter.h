#pragma once
// A new station has no employee: the first one (rights level 5) is asked for
// once, so that somebody can log on.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFErsterMitarbeiter : public QDialog {
    Q_OBJECT
public:
    explicit TFErsterMitarbeiter(QWidget *Owner = nullptr);

    QLineEdit *EditAnmeld;
    QLineEdit *EditName;
    QLineEdit *EditPasswort;
    QLineEdit *EditPasswort2;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnCancel;

    // Checks the input; a German message and false when it is not usable.
    bool EingabePruefen();
    void BitBtnOKClick();
};

// When table Mitarbei is empty: asks for the first employee and stores him with
// level 5 (TDM::LegeMitarbeiterAn). Asks at most once per run
// (ErsterMitarbeiterGefragt). True when an employee was stored.
extern bool ErsterMitarbeiterGefragt;
bool PruefeErstenMitarbeiter();
