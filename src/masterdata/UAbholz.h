#pragma once
// "Kundenverwaltung - Abholzeiten": the customer's regular daily pick-up
// ("Tägliche Anfahrt"): on which weekdays from Monday to Saturday the driver
// calls, between which times and at which of the customer's addresses. One
// instance FAbholz, created on first use and kept; it works on AktKundenNr.

#include "records/AbholRec.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TEntryController;
class TPanel;

class TFAbholz : public QDialog {
    Q_OBJECT
public:
    explicit TFAbholz(QWidget *Owner = nullptr);

    static constexpr int Wochentage = 6; // Monday to Saturday
    TPanel *PanelTitel;
    QCheckBox *CheckTag[Wochentage];
    QComboBox *ComboVon[Wochentage], *ComboBis[Wochentage];
    QLineEdit *EditAdresse[Wochentage];
    QPushButton *BtnOK, *BtnAbbrechen;
    TEntryController *Controller;

    // The customer's row, created when he has none; false when it cannot be read.
    bool FormShow();
    // Shows a stored time: the entry of the list, or the time itself when it is none of them.
    static void ZeigeZeit(QComboBox *Box, const QTime &Zeit);
    void CheckTagClick(int Tag);
    // The address number of a day left: 1 to 3, else the message and back to it.
    bool EditAdresseExit(int Tag);
    void BtnOKClick();
    void BtnAbbrechenClick();
    int ShowModal();

    TAbholZeiten Zeiten;
    bool NeuAngelegt = false; // the row was created on this showing

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    bool FPruefend = false;
    bool FBeendet = false; // closed by OK or "Abbrechen"
};

extern TFAbholz *FAbholz;

// "Tägliche Anfahrt" of the customer window: the kept window on AktKundenNr.
void ShowAbholzeiten();
