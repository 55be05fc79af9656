#pragma once
// "Empfängerverwaltung": the recipients of one customer (customer 0: all
// recipients). Recipients (table Empfaenger) are shared between customers
// through the links of table EmpFa. The window is not data-bound: it copies
// the current row into its fields and writes changes with statements.

#include "platform/db/Dataset.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TEntryController;
class TPanel;

class TFEmpfaenger : public QDialog {
    Q_OBJECT
public:
    explicit TFEmpfaenger(QWidget *Owner = nullptr);

    TPanel *PanelTitel;
    QLabel *LabelNummer, *LabelErstellt, *LabelBank, *LabelDebKonto, *LabelZaehler;
    QLineEdit *EditName1, *EditName2, *EditAnsprech, *EditAdresse, *EditPLZ, *EditOrt, *EditTel, *EditFax,
        *EditEMail, *EditKontoNr, *EditBLZ;
    QComboBox *ComboLand, *ComboBranche;
    QPushButton *BtnSpeichern, *BtnAbbrechen, *BtnBeenden, *BtnSuchen, *BtnNeu, *BtnLetzteLieferung,
        *BtnLetzteRechnung, *BtnDebitorenkonto, *BtnLoeschen;
    QToolButton *BtnErster, *BtnVoriger, *BtnNaechster, *BtnLetzter;
    TEntryController *Controller;
    TQuery Liste{"EmpfaengerFenster"};

    // 1 or more: the recipients of that customer; 0: all.
    void SetKunde(int FaNr);
    int Kunde() const { return FFaNr; }
    bool NeuerEmpfaenger() const { return FNeu; }
    int Position() const { return FPosition; }
    int DebKonto() const { return FDebKonto; }

    void FormShow();
    // The list in name order, on recipient EmpfId (the first when it is missing).
    void LadeListe(int EmpfId);
    void ZeigeZeile();
    bool Geaendert() const;
    // Asks about unsaved changes; false when the action is to stop.
    bool PruefeAenderungen();
    // Saves the fields; false when nothing was stored.
    bool Speichere();

    void BtnSpeichernClick();
    void BtnAbbrechenClick();
    void BtnBeendenClick();
    void BtnSuchenClick();
    void BtnNeuClick();
    void BtnLoeschenClick();
    void BtnLetzteLieferungClick();
    void BtnLetzteRechnungClick();
    void BtnDebitorenkontoClick();
    void Bewege(int Wohin); // -2 first, -1 previous, 1 next, 2 last
    void EditPLZExit();
    bool EditEMailExit();
    bool EditBLZExit();
    int ShowModal();

    // The next number of the recipient range without sub-databases; 0 when
    // the range is used up (after the message).
    static int NaechsteBereichsNr();
    // "Kein Eintrag" for an empty date or one before 01.01.1950.
    static QString DatumText(const QVariant &Datum);

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
    void reject() override;

private:
    bool HatZeile() const;
    int AktuelleNr() const;
    int ZaehleLinks(int EmpfId);
    int LegeAn(int SubId); // the new number, 0 when nothing was stored
    bool Aktualisiere(int EmpfId);
    void LoescheLink(int EmpfId, int FaNr, int SubId);
    QVariantMap Werte() const;
    void ZeigeZaehler();
    int FFaNr = 0;
    bool FNeu = false;
    int FPosition = 1;
    int FDebKonto = 0;
    bool FPlzBetreten = false, FPlzGeaendert = false;
};

// Shows the recipients of customer FaNr (0: all) modally.
void ShowEmpfaenger(int FaNr);
