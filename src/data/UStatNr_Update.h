#pragma once
// The window "Stationsnummern-Update": the station number of the depot
// changed in the station database (data/StatNrUpdate.h), step by step in a
// memo, with a cancel button while it runs.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFStatNr_Update : public QDialog {
    Q_OBJECT
public:
    explicit TFStatNr_Update(QWidget *Owner = nullptr);

    QComboBox *cbStatnr;   // the new number, chosen from the stations
    QLineEdit *edAltNr;    // the old number, digits only
    QPushButton *btnStart, *btnEnde, *btnAbbruch;
    QPlainTextEdit *meStatus;

    void FormCreate();
    void BitBtn2Click();   // "Start"
    void btnAbbruchClick();
    void btnCloseClick();
    bool Laeuft() const { return FLaeuft; }

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
    void closeEvent(QCloseEvent *Ev) override;
    void reject() override;

private:
    void Zeile(const QString &Text, bool Rollen);
    void Knoepfe(bool Laeuft);
    int FAltNr = 0, FNeuNr = 0;
    QString FAltText, FNeuText;
    bool FAbbruch = false;
    bool FLaeuft = false;
};

// Creates the window, shows it modally and frees it; true.
bool ShowStatNrUpdate();
