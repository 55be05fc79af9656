#pragma once
// "Empfängerauswahl": a recipient among those linked to one customer (table
// EmpFa), or among all recipients, searched by the beginning of the name or
// by the number one second after the first keystroke of a burst.

#include <QColor>
#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class TPanel;

class TFEmpfWahl : public QDialog {
    Q_OBJECT
public:
    explicit TFEmpfWahl(QWidget *Owner = nullptr);

    TPanel *PanelTitel, *PanelLinks;
    QTableView *Grid;
    QStandardItemModel *Modell;
    QLineEdit *EdName, *EdNummer;
    QPushButton *BtnOK, *BtnAbbrechen, *BtnAlle;
    QTimer *TimerName, *TimerNummer;

    void SetFarbe(const QColor &Farbe);
    // 1 or more: the recipients of that customer; 0 or less: all.
    void SetKunde(int FaNr);
    int Kunde() const { return FFaNr; }
    int Gewaehlt = 0; // the chosen EmpfId, 0 until chosen

    void FormShow();
    void EdNameChange();
    void EdNummerChange();
    void SucheName();
    void SucheNummer();
    void BtnAlleClick();
    void BtnOKClick();

protected:
    void done(int Ergebnis) override;

private:
    void Suche(bool NachName);
    int FFaNr = 0;
    bool FFuellt = false;
    bool FLeeren = false; // a handler is emptying the other field
};

// The chosen recipient's EmpfId; 0 when cancelled or confirmed without one.
int SelectEmpfaenger(const QString &Name, int EmpfNr, int FaNr, const QColor &Farbe);
