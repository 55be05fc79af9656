#pragma once
// The save question of the order window with the choice whether the labels
// are printed ("Bestätigen Sie bitte").

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TFFrageAuftragspeichern : public QDialog {
    Q_OBJECT
public:
    explicit TFFrageAuftragspeichern(QWidget *Owner = nullptr);

    QLabel *LabelFrage;
    QCheckBox *CBSollDrucken;
    QPushButton *BtnJa, *BtnNein, *BtnAbbruch;

    void CBSollDruckenClick();

    void reject() override;
};

// 6 for "&Ja", 7 for "&Nein", 2 for "&Abbruch"; Drucken is the label box for
// "&Ja" (or OK) and false otherwise.
int AskAuftragSpeichern(bool &Drucken);
