#pragma once
// The special services of an order (window "Sonderleistungen", TFSonder): the
// service boxes with their amounts that the order window fills from the
// order and reads back after OK, and "&Mehr..." for the further services.
// The order window keeps one instance (FSonder) for the program's life.

#include "records/VorgangRec.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class TEntryController;
class TNumField;

class TFSonder : public QDialog {
    Q_OBJECT
public:
    explicit TFSonder(QWidget *Owner = nullptr);

    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox8, *CheckBox9,
        *CheckBox10, *CheckBox11, *CheckBoxSpaetDM, *CheckBoxVSummeDM, *CBWarteZeit, *CheckBoxTier,
        *CheckBoxHandel, *cbBestschick, *cbKeineAZustellung, *cbBriefkastenOK;
    TNumField *NumFieldNN, *NumFieldSpaetDM, *NumFieldVSummeDM, *NumFieldWarteDM, *EditHandel, *EdBestschick;
    QPushButton *BtnMehr, *BtnOK, *BtnAbbrechen;
    TEntryController *Controller;

    TVorgang Vorgang; // the window's copy of the order
    int SonderExt = 0;
    bool RechGedruckt = false;
    bool NurLesen = false;

    // Every box with its bit in Sonderleistung (0 for the boxes without one).
    struct TBox {
        QCheckBox *Box;
        int Bit;
    };
    QList<TBox> Boxen() const;
    // The amount field and "EUR" label of a box, or nulls.
    TNumField *Betrag(QCheckBox *Box) const;

    void SetReadOnly(bool ReadOnly);
    void FormShow();
    void BoxClick(QCheckBox *Box);
    void BtnMehrClick();
    void BtnOKClick();
    int ShowModal(); // through the dialog seam

private:
    QLabel *Euro(TNumField *Feld) const;
    QList<std::pair<QCheckBox *, TNumField *>> FBetraege;
    QList<std::pair<TNumField *, QLabel *>> FEuro;
};

extern TFSonder *FSonder;

// Writes the KEP best-price amount into KepFeld when Bestschick is set and the
// order goes with the KEP carrier; else removes a best-price text there.
void SetzeKepBestWert(TVorgang &V, bool Bestschick, double Betrag);
