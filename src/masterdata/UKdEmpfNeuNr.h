#pragma once
// The numbers of new customers and recipients: the question for which
// sub-station or which customer number range a new row is meant
// ("Neuer Kunde/Empfänger"), and the number from that range.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class TPanel;

class TFKdEmpfNeuNr : public QDialog {
    Q_OBJECT
public:
    explicit TFKdEmpfNeuNr(QWidget *Owner = nullptr);
    TPanel *PanelTitel;
    QLabel *LabelText;
    QComboBox *CBox;
    QPushButton *BtnOK, *BtnAbbruch;

    // Station mode: the sub-databases; range mode: "Standard" and the second customer range.
    void InitStationsModus(const QString &Art);
    void InitNummernkreisModus();
    bool NummernkreisModus() const { return FNummernkreis; }

    // After OK: the chosen entry's sub-database id, or the start of the chosen range (0: standard).
    int SubId = 0;
    int Ab = 0;

    void BtnOKClick();
    void BtnAbbruchClick();

private:
    bool FNummernkreis = false;
};

// The number of a new customer (Kunde) or recipient; SubId comes in as the
// caller's sub-database and goes out as the one the new row belongs to. 0 when
// cancelled or when no number can be given.
int GetNeueKdEmpfNr(bool Kunde, int &SubId);

// The sub-database chosen for something new (0 for the own station's entry),
// -1 when cancelled; without a choice to make, the own sub-database id.
int SelectSubStation(const QString &Titel, const QString &Text);
