#pragma once
// The insurance tariff: the window "Versicherung" with the title "Tarife für
// Versicherung" (TFVsIntervall): the free limit of the declared value and up
// to five intervals with a fixed charge or a rate. It edits
// VersicherungFreiBisEuro and VersicherungIntervalle and writes section
// [Versicherung] of the station settings file.

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TEntryController;
class TNumField;

class TFVsIntervall : public QDialog {
    Q_OBJECT
public:
    explicit TFVsIntervall(QWidget *Owner = nullptr);

    QFrame *Panel1; // all fields; disabled at a branch
    TNumField *NumFieldFreiBis;
    QLineEdit *Edit1; // "Kostenfrei", read-only
    TNumField *VsIntVall[5];
    TNumField *VSBetrag[5];
    QComboBox *VSArt[5];
    QWidget *laAb[5], *laEUR[5];
    QPushButton *BitBtn8, *BitBtn7;
    TEntryController *Controller;

    bool Geaendert = false;

    void FormShow();
    void LadeIntervalle();
    bool SpeichereIntervalle();
    void ZeigeZeilen();
    void ZeigeVsZeile(int n);
    void PruefeIntervall(TNumField *Feld, double Vorher, double Wert);
    void VsIntVallEnter(int n);
    void VsIntVallExit(int n);
    void VSArtEnter(int n);
    void BitBtn8Click(); // "Beenden"
    void BitBtn7Click(); // "Abbrechen"
    void reject() override { BitBtn7Click(); }

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    bool FWarLeer = false;
    bool FLaden = false;
};

// Shows the window modally; true when it closed after saving.
bool ShowVsIntervall();
