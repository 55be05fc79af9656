#pragma once
// The data comparison "Datenabgleich": the differences between orders and
// imported data, the value stored now beside the imported one, each accepted
// ("JA") or discarded ("--") and then applied or removed.

#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;
class TEntryController;

class TFDatenabgleich : public QDialog {
    Q_OBJECT
public:
    explicit TFDatenabgleich(QWidget *Owner = nullptr);

    QTableWidget *MyGrid;
    QPushButton *BtnAlle, *BtnKeiner, *BtnInvers, *BtnDetails, *BtnDruck, *BtnUebernehmen, *BtnEnde;
    TEntryController *Controller;

    bool LadeDifferenzen();
    // the decision of a data row (1-based as in the grid, row 0 the titles)
    QString Entscheidung(int Zeile) const;
    void SetzeEntscheidung(int Zeile, const QString &Wert);
    void MyGridDblClick(int Zeile);
    void BtnAlleClick();
    void BtnKeinerClick();
    void BtnInversClick();
    // false when a difference could not be applied (the run stopped there)
    bool BtnUebernehmenClick();
    // The current row's order in two order windows, stored and imported
    // values; "Übernehmen" there applies every difference of the order.
    void BtnDetailsClick();
    void BtnDruckClick();
};

// The comparison for rights level 3 and above; true when left with "&Ende".
// Without differences false, with the information when MitMeldung.
bool ShowDatenabgleich(bool MitMeldung);
