#pragma once
// The consignment-number input "TFZweiteVsNr": one number typed by the user
// for a new pick-up order, the second leg of an exchange order, an order copy
// or the order to look for, checked for its form and, for new numbers, that
// no order has it yet.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TPanel;
class TEntryController;

class TFZweiteVsNr : public QDialog {
    Q_OBJECT
public:
    // Modus 0 pick-up order, 1 exchange order, 2 order copy, 4 order search.
    explicit TFZweiteVsNr(int Modus, QWidget *Owner = nullptr);

    TPanel *Panel1, *PanelSeite;
    QLabel *Label1, *Label2;
    QLineEdit *EditVsNr; // upper case
    QPushButton *BtnOK, *BtnAbbrechen;
    TEntryController *Controller;

    int Modus() const { return FModus; }
    static constexpr int VsNrLaenge = 12; // an ordinary consignment number

    // The checks of the typed number; closes with OK when they hold, else the
    // error message, the focus back in EditVsNr and the dialog stays open.
    void BtnOKClick();
    // The failure message for a number, empty when it is accepted.
    QString Pruefe(const QString &Nr) const;

private:
    int FModus;
};

// The number entered after OK, empty after Cancel. A preset is put into the
// field and selected.
QString InputVsNr(int Modus, const QString &Vorgabe);
