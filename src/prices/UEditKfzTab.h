#pragma once
// The vehicles of direct trips: the window "Verwaltung Fahrzeuge"
// (TFEditKfzTab) shows one vehicle of table KfzTab at a time, chosen by its
// name, and stores, adds and deletes vehicles.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEntryController;

class TFEditKfzTab : public QDialog {
    Q_OBJECT
public:
    explicit TFEditKfzTab(QWidget *Owner = nullptr);

    QComboBox *CBFahrzeuge;
    QLabel *laID;
    QLineEdit *EdKurztext, *EdBezeichnung;
    QPushButton *BtnSave, *BtnKill, *BtnNeu, *BitBtnBeenden;
    TEntryController *Controller;

    int KfzID = 0;        // the vehicle shown; 0 none or a new one
    bool Neu = false;     // a new vehicle is being typed
    bool Geaendert = false;

    void FuelleCombo();
    void CBFahrzeugeChange();
    void BtnNeuClick();
    bool BtnSaveClick();
    void BtnKillClick();
    void BitBtnBeendenClick();
    // With a mark set: "Möchten Sie die Änderungen jetzt speichern ?"; true
    // when the action may go on.
    bool FrageSpeichern();
    void reject() override; // the window's close button asks like "&Beenden"

private:
    void LeereFelder();
    bool FLaden = false;
};

// Shows the window modally; true when it was closed with "&Beenden".
bool ShowEditKfzTab();
