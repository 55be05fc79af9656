#pragma once
// "Adresse": one extra address of a customer (a row of table Adressen), a
// pick-up address or the invoice address. One instance FAdress, created on
// first use and kept. A new address is prefilled from the customer's own
// data; one that adds nothing to them is not kept.

#include "platform/db/Dataset.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSet;
class TEntryController;
class TPanel;

class TFAdress : public QDialog {
    Q_OBJECT
public:
    explicit TFAdress(QWidget *Owner = nullptr);

    TPanel *PanelTitel;
    QLineEdit *EditName, *EditKontakt, *EditStrasse, *EditPLZ, *EditOrt, *EditTel, *EditFax;
    QComboBox *ComboLand;
    QPushButton *BtnOK, *BtnAbbrechen, *BtnLoeschen;
    TEntryController *Controller;
    TQuery Adresse{"AdresseFenster"};

    // AdrNr 0: a new address. Kunde is the customer window's row of FaNr;
    // KontaktAusKontakten: the contact line of a new address is the
    // customer's contact person (pick-up addresses), else FaName2.
    void Init(int AdrNr, const QString &Caption, bool RechAdresse, int FaNr, TDataSet *Kunde,
              bool KontaktAusKontakten);
    // After OK: the address number, 0 when the address was removed.
    int AdrNr = 0;
    bool NeuAngelegt() const { return FNeu; }
    // No number could be given: only "Abbrechen" remains.
    bool OhneNummer() const { return FOhneNummer; }

    // False when a new address got no number from a used-up range (said so):
    // then no window opens.
    bool FormShow();
    void FormClose();
    bool Geaendert() const;
    // Whether every line equals the customer's own data (ignoring case).
    bool WieKunde() const;
    void EditPLZExit();
    void BtnOKClick();
    void BtnAbbrechenClick();
    void BtnLoeschenClick();
    int ShowModal();
    // Escape and the close button cancel like "Abbrechen".
    void reject() override;

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    bool LegeAn();
    bool FBereichVoll = false; // no number left in the range
    bool LeseZeile();
    void ZeigeZeile();
    void FuelleAusKunde();
    QString KundenKontakt() const;
    void LoescheZeile();
    bool FRech = false, FKontaktAusKontakten = false, FNeu = false, FOhneNummer = false;
    bool FPlzBetreten = false, FPlzGeaendert = false;
    int FFaNr = 0, FSubId = 0;
    TDataSet *FKunde = nullptr;
    QString FKonName;
};

extern TFAdress *FAdress;

// Shows the kept window; true after OK with the address number in AdrNr (0:
// removed); false when cancelled (AdrNr unchanged).
bool EditKundenAdresse(int &AdrNr, const QString &Caption, bool RechAdresse, int FaNr, TDataSet &Kunde,
                       bool KontaktAusKontakten);
