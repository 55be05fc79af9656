#pragma once
// The prices of the active further special services in one price row (a
// country's list price in Preise or a customer's row in Rabatte): the window
// "Sonderleistungen" (TFPreisSonder), and for a country row the copy of these
// prices to the discount customers of that country.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TDataSet;
class TEntryController;
class TNumField;

class TFPreisSonder : public QDialog {
    Q_OBJECT
public:
    explicit TFPreisSonder(QWidget *Owner = nullptr);

    struct TZeile {
        int Nr;         // the service's place in SonderLstg, 1, 2, ...
        QLabel *Titel;
        TNumField *Feld; // its price, column "Sox" + Nr
    };

    QFrame *PanelTitel;
    QScrollArea *ScrollBox;
    QPushButton *BtnSpeichern, *BtnRabatte, *BtnBeenden, *BtnAbbrechen;
    TEntryController *Controller;
    QList<TZeile> Zeilen;
    bool Geaendert = false;

    void SetDaten(TDataSet *Query, int FaNr, const QString &Land, const QColor &Farbe);
    void LadeSonderLstg();
    void AddZeile(int Nr, const QString &Titel);
    double GetSoxPreis(const QString &Spalte);
    bool SpeicherePreise();
    bool FrageSpeichern();
    void BtnRabatteClick();
    void BtnBeendenClick();
    void BtnAbbrechenClick();
    void reject() override;

private:
    TDataSet *FQuery = nullptr;
    QString FLand;
    QWidget *FZeilenFlaeche;
    QVBoxLayout *FZeilenLayout;
};

// Edits the prices of the price row Query holds (opened when closed); FaNr 0
// for a country's list price. True when the window closed with "Beenden".
bool EditPreisSonder(TDataSet &Query, int FaNr, const QString &Land, const QColor &Farbe);
