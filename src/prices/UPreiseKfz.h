#pragma once
// Direct-trip prices by vehicle: the window "Fahrzeuge und Kosten"
// (TFPreiseKfz) keeps the list prices (customer 0) and a customer's rates of
// the vehicles (edit mode) and lets the order window choose a vehicle and
// the kilometres of a trip, priced as kilometres x km price + approach
// (choose mode). The window always works on country "D".

#include "platform/db/Dataset.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;
class TEntryController;
class TNumField;

class TFPreiseKfz : public QDialog {
    Q_OBJECT
public:
    explicit TFPreiseKfz(QWidget *Owner = nullptr);

    QLabel *laTitel1, *laTitel2, *la_Fahrzeug, *laKm, *laGesamt, *laGesamtTitel;
    QTableWidget *DBGrid1;
    TNumField *EdAnfahrt, *EdKmPreis, *EdKm;
    QPushButton *BtnSpeichern, *BtnEnde, *BtnAbbruch, *BtnKill;
    TEntryController *Controller;
    TQuery QuKfz{"QuKfz"};

    // The window's state after Oeffne.
    int KfzID = 0;       // the current vehicle
    int FaNr = 0;        // 0: list prices
    QString Land = QStringLiteral("D");
    bool Waehlen = false; // choose mode (else edit mode)
    bool Geaendert = false;
    bool KopieGemacht = false; // the customer's rates were made as a copy at opening
    double Gesamt = 0;

    // Sets vehicle, kilometres, customer and mode, the titles and, for a
    // customer, his rates (edit mode copies the list prices when he has none).
    void Oeffne(int Kfz, int Km, int Kunde, bool Waehlmodus);
    // Loads the grid and puts the focus on the first field of the mode (the openers call it).
    void FormShow();
    void LadeGrid();
    void QuKfzAfterScroll(int Zeile);
    void BerechneGesamt();
    bool Speichern();
    void BtnSpeichernClick();
    void BtnEndeClick();
    void BtnAbbruchClick();
    void BtnKillClick();
    // Asks before changed prices are dropped (edit mode).
    void done(int Ergebnis) override;
    void reject() override;

private:
    void ZeigeZeile(int Zeile);
    bool FLaden = false;
    bool FGeschlossen = false;
};

// Choose mode: the vehicle and kilometres of a trip for the customer's rates
// (the list prices when he has none). On OK the chosen vehicle, kilometres,
// km price and total, and true; otherwise false with the values unchanged.
bool ChooseKfzPreis(int &KfzID, int &Km, double &kmPreis, double &Gesamt, const QString &Land, int FaNr);
// Edit mode for the list prices (FaNr 0) or a customer's rates; true when
// closed with OK.
bool ShowPreiseKfz(const QString &Land, int FaNr);
