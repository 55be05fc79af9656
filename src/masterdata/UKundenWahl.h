#pragma once
// The customer choice "Kundenauswahl": a list of the customers (Firmen.FaNr
// below 99000) or of the station accounts (99000 and above, 99000 + station
// number), searched by name, number or search word one second after the first
// keystroke of a burst.

#include <QColor>
#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class TPanel;

// The customer last chosen or shown.
extern int AktKundenNr;

class TFKundenWahl : public QDialog {
    Q_OBJECT
public:
    explicit TFKundenWahl(QWidget *Owner = nullptr);

    TPanel *PanelTitel, *PanelLinks;
    QPushButton *BtnKomfort, *BtnStation, *BtnAbbrechen, *BtnOK;
    QTableView *Grid;
    QStandardItemModel *Modell;
    QLineEdit *EdName, *EdNummer, *EdSuchwort;
    QTimer *TimerName, *TimerNummer, *TimerSuchwort;

    // The caller's colour and the starting range (Vorgabe 99000 or more: station accounts).
    void Init(int Vorgabe, const QColor &Farbe);
    // The range: station accounts (true) or customers.
    void SetzeStationsModus(bool An);
    bool StationsModus() const { return FStationsModus; }
    // 0 none, 1 by name, 2 by number, 3 by search word.
    void SetSuchModus(int Modus);
    int SuchModus() const { return FSuchModus; }
    // The SQL text and values of the last search (for the tests of the search).
    QString LetzteAbfrage;

    int Gewaehlt = -1; // the confirmed number, -1 without one

    void FormShow();
    void FormActivate();
    void BtnStationClick();
    void BtnKomfortClick();
    void EdNameChange();
    void EdNummerChange();
    void EdSuchwortChange();
    void TimerNameTimer();
    void TimerNummerTimer();
    void TimerSuchwortTimer();
    void BtnOKClick();
    void BtnAbbrechenClick();

protected:
    void showEvent(QShowEvent *Ev) override;
    void done(int Ergebnis) override;

private:
    void Suche(int Modus);
    void LeereAndere(QLineEdit *Ausser);
    QColor FFarbe;
    QString FBereich;
    QString FPraefix;
    bool FStationsModus = false;
    int FSuchModus = 0;
    bool FAenderungenErlaubt = true; // off while the window fills itself
    bool FLeerenErlaubt = true;      // off while a handler empties the other fields
    bool FAktiviert = false;
};

// The chosen FaNr; -1 when cancelled or confirmed without a row. Vorgabe only
// decides the starting range; Farbe is the caller's title colour.
int SelectKunde(int Vorgabe, const QColor &Farbe);
