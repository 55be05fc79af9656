#pragma once
// "Grundeinstellungen Replikation": the replication partners of table SubDB,
// one row at a time, chosen in the list above the pages. At a branch or
// sub-franchisee only the name, address and telephones may be changed. Saving
// needs rights level 5. Passwords are never shown: their fields stay empty,
// and a password changes only when one is typed.

#include "data/exchange/replication/SubDBDaten.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TNumField;

class TFEditSubDB : public QDialog {
    Q_OBJECT
public:
    explicit TFEditSubDB(QWidget *Owner = nullptr);

    QComboBox *CBSubDB = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabAllgemein = nullptr, *TabTransfer = nullptr;
    TNumField *EdSortId = nullptr, *EdStationsId = nullptr, *EdSubId = nullptr;
    QComboBox *CBStatTyp = nullptr, *CBLand = nullptr;
    QLineEdit *EdName1 = nullptr, *EdName2 = nullptr, *EdAdr = nullptr, *EdPLZ = nullptr, *EdOrt = nullptr,
              *EdTel = nullptr, *EdFax = nullptr, *EdNotTel1 = nullptr, *EdNotTel2 = nullptr;
    TNumField *EdKdNrVon = nullptr, *EdKdNrBis = nullptr, *EdEmpfNrVon = nullptr, *EdEmpfNrBis = nullptr;
    QLineEdit *EdPLZIndex = nullptr;
    QCheckBox *CbDatev = nullptr, *CbExport = nullptr, *CbImport = nullptr;
    QLineEdit *EdExportPfad = nullptr, *EdImportPfad = nullptr;
    QPushButton *BtnExportPfad = nullptr, *BtnImportPfad = nullptr;
    QGroupBox *PanelRasFtp = nullptr;
    QLabel *laKeineRas = nullptr;
    QLineEdit *EdRasEintrag = nullptr, *EdRasBenutzerName = nullptr, *EdRasPasswort = nullptr, *EdRasDomain = nullptr;
    QLineEdit *EdFtpComputername = nullptr, *EdFtpBenutzerName = nullptr, *EdFtpPasswort = nullptr,
              *EdFtpServerPfad = nullptr;
    QPushButton *BtnNeu = nullptr, *BtnSpeichern = nullptr, *BtnBeenden = nullptr;

    bool NeuerSatz() const { return FNeu; }

    void FormShow();
    // Loads the first row with SubId; without one the fields are cleared.
    void LadeSubDB(int SubId);
    bool SpeichereSubDB();
    bool IstGeaendert() const;
    // True when the caller may go on (asks whether to save changes first).
    bool FrageSpeichern();
    int NaechsteSortId();
    void ClearFelder();

    // Events of the controls.
    void CBSubDBEnter();
    void CBSubDBChange(int Index);
    void BtnNeuClick();
    void BtnSpeichernClick();
    void BtnBeendenClick();
    void CBStatTypChange();
    void BtnExportPfadClick();
    void BtnImportPfadClick();
    void EdSubIdExit();
    void EdPLZExit();
    void EdPLZIndexExit();
    // Leaving one of the four number-range fields checks its range.
    void NummernkreisExit(QLineEdit *Feld);

    // The row as the fields show it (passwords: the typed one, else the loaded one).
    TSubDBSatz FeldSatz() const;

protected:
    void showEvent(QShowEvent *E) override;
    void closeEvent(QCloseEvent *E) override;
    void keyPressEvent(QKeyEvent *E) override;
    bool eventFilter(QObject *Obj, QEvent *E) override;

private:
    void ZeigeSatz(const TSubDBSatz &S);
    void FuelleListe();
    void SetzeNurLesen();
    void ErsterFeldFokus();
    bool FNeu = false;
    bool FGeladen = false;
    bool FGezeigt = false;
    TSubDBSatz FSatz;     // the loaded row
    TSubDBSatz FAnzeige;  // the fields as they showed it after loading
};

// Creates the window, shows it modally and frees it.
void ShowEditSubDB();
