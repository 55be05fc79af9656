#pragma once
// The further services of an order (window "Weitere Sonderleistungen",
// TFWeitereSL): up to ten rows, each a standard service of the station's list
// (priced from the customer's or country's price row) or a service of this
// order with its own description and amount. Chosen standard services become
// the bits of the order's SonderExt; amounts off the list price and the
// order's own services are stored in VSonder.

#include "records/VorgangRec.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class TEntryController;
class TNumField;

// One candidate service of the window.
struct SLEintrag {
    int Art = 0;        // 2 standard service, 3 service of the order
    int SonderID = 0;   // its bit
    bool Gewaehlt = false;
    QString Bezeichnung;
    double Betrag = 0;  // the amount to show
    double ListenPreis = 0;
};

class TFWeitereSL : public QDialog {
    Q_OBJECT
public:
    explicit TFWeitereSL(QWidget *Owner = nullptr);

    static constexpr int Zeilen = 10;
    QComboBox *CBox[Zeilen];
    TNumField *edBetrag[Zeilen];
    QPushButton *PngSpeedButton[Zeilen];
    QLabel *laLegende;
    QPushButton *BtnSpeichern, *BtnAbbruch;
    TEntryController *Controller;

    TVorgang Vorgang;
    bool NurLesen = false;
    QList<SLEintrag> Eintraege; // at most 20

    void Laden();
    void ZeileChange(int Zeile);
    void ZeileLoeschen(int Zeile);
    bool Speichern();
    void BtnSpeichernClick();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void Faerbe(int Zeile, bool Standard);
    const SLEintrag *Finde(const QString &Name) const;
    bool FLaden = false;
};

// The list price of service bit SonderID in the ten amounts of a price row:
// amount n with n = 1 + the position of the highest set bit; 0 above the ten.
double ListenPreisDerSonderleistung(const double (&SoX)[10], int SonderID);

// Opens the window for a copy of the order; true after a successful
// "&speichern" with Vorgang's SonderExt renewed, else false with Vorgang as it was.
bool WeitereSonderleistungen(TVorgang &Vorgang, bool NurLesen);
