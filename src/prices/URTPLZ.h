#pragma once
// The postcode ranges of the regional tariff: the window "Preise" with the
// title "PLZ-Bereiche für Regionaltarif" (TFRtPLZ). It edits
// RegionalTarifListe and writes section [Regionaltarif] of the station
// settings file, so the running program uses the ranges at once.

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;
class TEntryController;

// "40000-40999"; one postcode "40000-40000".
QString FmtPlzBereich(int Von, int Bis);
// Splits at the first "-"; a part that is no whole number gives 0 for both.
void ParsePlzBereich(const QString &Text, int &Von, int &Bis);

class TFRtPLZ : public QDialog {
    Q_OBJECT
public:
    explicit TFRtPLZ(QWidget *Owner = nullptr);

    QListWidget *PLZListe;
    QLineEdit *PLZVon, *PLZBis;
    QPushButton *PLZNeuBtn, *PLZEditBtn, *PLZKillBtn, *BitBtn8, *BitBtn7;
    TEntryController *Controller;

    bool Geaendert = false;
    bool Gesperrt = false; // editing barred at the RG station while data transfer is on

    void FormShow();
    void LadeBereiche();
    void UebernehmeBereich(bool Neu);
    bool SpeichereBereiche();
    void SetzeButtons();
    void PLZListeClick();
    void PLZNeuBtnClick() { UebernehmeBereich(true); }
    void PLZEditBtnClick() { UebernehmeBereich(false); }
    void PLZKillBtnClick();
    void BitBtn8Click(); // "Beenden"
    void BitBtn7Click(); // "Abbrechen"
    void reject() override { BitBtn7Click(); }
};

// Shows the window modally; true when it was left with "Beenden".
bool ShowRtPLZ();
