#pragma once
// A proof of delivery typed by hand: the window "Empfangsbestätigung
// erfassen" (TFEditScan7) records for one consignment, per parcel or for all
// of them, the delivery scan (kind 7) with the parcel's condition, the
// recipient and the delivery date and time. It stays open after saving.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TEntryController;

class TFEditScan7 : public QDialog {
    Q_OBJECT
public:
    explicit TFEditScan7(QWidget *Owner = nullptr);

    QLineEdit *EdAuftrag;
    QWidget *PanelEingabe;
    QComboBox *cbPaket, *cbZustand;
    QLineEdit *EdEmpfaenger, *EdUhrzeit, *EdDatum, *EdBemerkung;
    QPushButton *bbtnSave, *bbtnEnde;
    TEntryController *Controller;

    int Anzahl = 0; // parcels of the loaded order

    void PruefeAuftrag();
    void LeereEingabe();
    void LadeAuftrag();
    void bbtnSaveClick();
    // Entering the time field, two digits typed into it, leaving it.
    void EdUhrzeitEnter();
    void EdUhrzeitChange(const QString &Text);
    bool EdUhrzeitExit();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void FokusAufNummer();
};

// Opens the window for the number (empty: none yet); true.
bool EditEmpfangsbestaetigung(const QString &AuftrNr);
