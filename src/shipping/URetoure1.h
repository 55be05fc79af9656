#pragma once
// "Retoure": the new consignment number, the ordering station and the
// address to which a parcel of the delivery queue goes on as a return.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TEntryController;
class TNumField;

// What the dialog gives back on OK.
struct TRetoureDaten {
    QString VsNr;         // the new consignment number
    int AuftrStation = 0; // the ordering station
    QString StationName;
    QString Name, Adresse, Land, Plz, Ort, Tel, Fax, Anweisung;
    int Termin = 12;      // the hour
};

class TFormRetoure1 : public QDialog {
    Q_OBJECT
public:
    explicit TFormRetoure1(QWidget *Owner = nullptr);

    QGroupBox *GroupDaten, *GroupAdresse;
    QLineEdit *EditVersandschein, *EditStation;
    QComboBox *ComboStation;
    QLineEdit *EditName, *EditAdresse, *EditPlz, *EditOrt, *EditTel, *EditFax, *EditAnweisung;
    QComboBox *ComboLand, *ComboTermin;
    QPushButton *BtnOK, *BtnAbbrechen;
    TEntryController *Controller;

    void FormCreate();
    // Leaving the number: a number that is none is refused.
    bool EditVersandscheinExit();
    void EditPlzExit();
    void EditStationExit();
    void ComboStationChange(int Index);
    void BtnOKClick();
    TRetoureDaten Daten() const;
    int ShowModal();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    bool FPlzGeaendert = false;
    bool FSetzt = false;
};

// The dialog; true on OK with its values.
bool EditRetoure(TRetoureDaten &D);
