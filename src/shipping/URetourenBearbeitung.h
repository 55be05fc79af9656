#pragma once
// "Retouren bearbeiten": the returns that customers send back to the station
// under a return number ("R" in place of the order number's first character):
// what came back, a remark and the parcel's condition, one row of table
// Retouren per number; one return after the other until "Beenden".

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class TEntryController;

class TFRetourenBearbeitung : public QDialog {
    Q_OBJECT
public:
    explicit TFRetourenBearbeitung(QWidget *Owner = nullptr);

    QLineEdit *EditVersandschein;
    QGroupBox *GroupArt;
    QRadioButton *RadioVertrag, *RadioHandy;
    QComboBox *ComboBemerkung, *ComboZustand;
    QPushButton *BtnOK, *BtnBeenden, *BtnLoeschen;
    QTimer *TimerPruefen;
    TEntryController *Controller;
    bool RetoureVorhanden = false;

    // The typed number: refused, or loaded and checked against its order.
    void EditVersandscheinChange();
    // The existing return row of the number into the fields.
    void LadeRetoure(const QString &RetNr);
    // Whether the number belongs to an order (or a return row): false after the message.
    bool PruefeAuftrag(const QString &RetNr);
    void Eingaben(bool Frei);
    void BtnOKClick();
    void BtnLoeschenClick();
    int ShowModal();

private:
    void Zuruecksetzen();
};

// The window on a return number typed in the order window; true when closed with OK.
bool ShowRetourenBearbeitung(const QString &RetNr);
