#pragma once
// "Sonderleistungen eingeben": the station's internal special services of a
// delivery with an extra amount. Services the order itself carries show
// greyed with red text and cannot be changed here.

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class TNumField;
class TEntryController;

class TFSonderIntern : public QDialog {
    Q_OBJECT
public:
    explicit TFSonderIntern(QWidget *Owner = nullptr);

    QCheckBox *CheckAnfahrt2, *CheckWartezeit, *CheckDayDirekt, *CheckMesse, *CheckNachnahme, *CheckPersoenlich;
    QLabel *LabelBetrag, *LabelHinweis;
    TNumField *EditBetrag;
    QPushButton *BitBtnOK, *BitBtnAbbrechen;
    TEntryController *Controller;

    struct TBox {
        QCheckBox *Box;
        int Bit;
    };
    QList<TBox> Boxen;
    int AuftragBits = 0;

    void Init(int Intern, int Auftrag, double Betrag);
    void BoxClick(QCheckBox *Box);
    void ZeigeBetrag();
    // The ticked boxes' bits without the order's.
    int Ergebnis() const;
    double Betrag() const;
    int ShowModal();
};

// The internal services of a delivery; on OK true with the new bits and amount.
bool EditSonderIntern(int &Intern, int Auftrag, double &Betrag, int AuftrStation, const QString &AuftrNr);
