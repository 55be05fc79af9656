#pragma once
// The clearing reports of the hub's invoicing runs: "Clearinginformationen"
// lists the saved report files of the station in the clearing folder and
// prints the chosen one through the report preview. The Windows default
// printer is never changed: the preview prints straight to the program's
// standard printer.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class TQuickRep;

// The list text of a clearing report file of Station: "01230703A.QRP" of
// station 123 is "2007-03-A.QRP"; empty for names shorter than 10 characters
// or of another station.
QString ClearingAnzeigeName(const QString &DateiName, int Station);
// The file name back from a list text.
QString ClearingDateiName(const QString &AnzeigeName, int Station);
// The printer of the standard printer number (StandardDruckerNr) in the list
// of printers, else the default printer; empty when there is none.
QString StandardDruckerName();

class TFClearingAnzeiger : public QDialog {
    Q_OBJECT
public:
    TFClearingAnzeiger(bool DruckerIstTabu, int Station, const QString &Ordner, QWidget *Owner = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *CBClearing = nullptr;
    QLabel *lbDrucker = nullptr;
    QPushButton *BtnDruck = nullptr, *BtnEnde = nullptr;
    QLabel *laStatus = nullptr;

    void FormActivate();
    void BtnDruckClick();

protected:
    void showEvent(QShowEvent *E) override;
    void keyPressEvent(QKeyEvent *E) override;

private:
    bool FDruckerIstTabu;
    int FStation;
    QString FOrdner;
};

// Shows "Clearinginformationen" modally; always true.
bool ShowClearingAnzeiger(bool DruckerIstTabu, int Station, const QString &Ordner);

// "Reporte ausdrucken": a report with one disabled title band whose preview
// loads a saved report file.
class TFRepReports {
public:
    TFRepReports();
    ~TFRepReports();
    TQuickRep *QuickRep1 = nullptr;
};

// Opens the saved report File in the report preview "Clearing-Informationen";
// nothing when File does not exist. Always false.
bool PrintQrpDatei(const QString &Datei);
