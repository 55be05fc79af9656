#pragma once
// The window "Daten auslagern" / "Daten wiederherstellen": old business years
// moved into their archive tables and one year brought back
// (data/DataSave.h), with the messages of the run on a page of their own.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TQuery;

class TFDataSave : public QDialog {
    Q_OBJECT
public:
    explicit TFDataSave(QWidget *Owner = nullptr);

    QTabWidget *PageControl1;
    QWidget *SaveSheet, *RestoreSheet, *MeldSheet;
    QLabel *laStatus, *laRStat;
    QSpinBox *EdJahr; // the year with its up-down (JahrUpDown)
    QCheckBox *CheckVorschau;
    QComboBox *DBKKonto; // Kategorie shown, Nr as the item's data
    QProgressBar *PBar, *PBar2;
    QPushButton *BtnStart, *BtnEnde, *BtnStart2, *BtnEnde2;
    QComboBox *CBJahre;
    QListWidget *ListBox1;

    void SetModus(bool Archiv);
    void FormCreate();
    void BtnStartClick();
    void BtnEndeClick();
    void BtnStart2Click();
    void CBJahreEnter();
    bool Laeuft() const { return FLaeuft; }

protected:
    void closeEvent(QCloseEvent *Ev) override;
    void reject() override;

private:
    QWidget *AuslagernSeite();
    QWidget *WiederherstellenSeite();
    void Status(const QString &T);
    void Meldung(const QString &T);
    void Laufen(bool An);
    bool FormCloseQuery();
    bool FArchiv = true;
    bool FLaeuft = false;
    bool FAbbruch = false;
};

// The open-items list "Offene Posten" of the finance subsystem, handed over at
// start; it previews the open query. Unset, the list is not shown.
using TOffenePostenListe = void (*)(TQuery &Q);
extern TOffenePostenListe OffenePostenListe;

// Creates the window in the mode, shows it modally and frees it.
void ShowDataSave(bool Archiv);
