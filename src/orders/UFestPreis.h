#pragma once
// The fixed-price window "Festpreis": an order's fixed price with its own
// insurance costs.

#include <QDialog>

class QCheckBox;
class QPushButton;
class TNumField;
class TEntryController;

class TFFestpreis : public QDialog {
    Q_OBJECT
public:
    explicit TFFestpreis(QWidget *Owner = nullptr);

    QCheckBox *CBoxFestpreis;
    TNumField *EdFestPreis, *EdVersicherung;
    QPushButton *BtnSpeichern, *BtnAbbruch;
    TEntryController *Controller;

    void CBoxFestpreisClick();
    void PruefeSpeichern();
};

// Fixed: the order has a fixed price. Opens at the screen position Left, Top;
// true after "&Speichern" with the three values set (no fixed price: both
// amounts -1), false after "&Abbruch" with nothing changed.
bool EditFestpreis(bool &Fixed, double &FestPreis, double &VersicherungsKosten, int Left, int Top);
