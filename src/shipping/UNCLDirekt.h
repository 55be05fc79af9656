#pragma once
// The NCL direct interface: the window "NCL Direkt" copies NCL's depot list
// into StationExt and NCL's routing into NCLPLZ from the NCL partner
// database (each import one transaction: "&Abbruch" rolls it back), and the
// lookups the labels and the NCL export use.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;
class TEntryController;

class TFNCLDirekt : public QDialog {
    Q_OBJECT
public:
    explicit TFNCLDirekt(QWidget *Owner = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabImport, *TabExport, *TabMeldungen;
    QCheckBox *CBStationen, *CBRouting;
    QProgressBar *PBStationen, *PBRouting;
    QPlainTextEdit *Memo1;
    QPushButton *BtnStart, *BtnAbbruch, *BtnSpeichern, *BtnEnde;

    bool TransferLaeuft = false;
    int Verarbeitet = 0, Hinzugefuegt = 0, Aktualisiert = 0;

    void SetzeModus(bool ImportModus);
    void BtnStartClick();
    void BtnAbbruchClick();
    void BtnSpeichernClick();
    void ImportiereDepots();
    void ImportiereRouting();
    void Log(const QString &Text);
    void SeiteGewechselt();
    int ShowModal();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *E) override;

private:
    bool FrageAbbruch();
    void ZeigeKnoepfe(bool Laeuft, bool Fertig);
    TEntryController *FTasten = nullptr;
    bool FFertig = false;
};

// The zone number of NCL's zone letter: A 1, B to E 2, H 3, anything else 2.
int NclZoneNummer(const QString &Zone);

// Connects and opens the window in import (or export) mode; false without a
// connection; true when it closed with "&Ende".
bool ShowNCLDirekt(bool ImportModus);

// The NCL line of a postcode (the labels); 0 without a connection or result.
int GetNCLLinie(const QString &Plz);
