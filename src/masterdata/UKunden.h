#pragma once
// "Kundenverwaltung": the customers of table Firmen one at a time, in key
// order, in fields bound to the row. From here customers are created,
// saved and deleted, and their satellites opened: contacts, pick-up and
// invoice addresses, bank and debtor accounts, discounts, sales agent,
// recipients, notes and the document folder; the master sheet and the price
// conditions print from here. One instance FKunden, created on first use and
// kept. Callers set AktKundenNr to the customer to show (or 0); on closing
// it holds the customer shown.

#include "platform/db/Dataset.h"

#include <QColor>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TEntryController;
class TNumField;
class TPanel;

// Station accounts begin here (99000 + station number).
inline constexpr int KundenStationsKonten = 99000;

class TFKunden : public QDialog {
    Q_OBJECT
public:
    explicit TFKunden(QWidget *Owner = nullptr);

    // ---- title, counter, mode colour
    TPanel *PanelTitel, *PanelKnoepfe, *PanelZaehler;
    // ---- the customer's fields
    QLabel *LabelFaNr, *LabelErfasst;
    QLineEdit *EditFaName, *EditFaName2, *EditStrasse, *EditPLZ, *EditOrt, *EditTelefon, *EditFax, *EditRating,
        *EditEMail, *EditPDFMail, *EditRgZusatz, *EditSuchwort;
    QComboBox *ComboBranche, *ComboLand, *ComboBenzin;
    QPushButton *BtnBrancheNeu, *BtnBrancheAendern, *BtnOrtAendern;
    QToolButton *BtnEMail;
    QPlainTextEdit *MemoBemerkung;
    QGroupBox *GroupZahlart, *GroupRechArt;
    QButtonGroup *Zahlart, *RechArt;
    TNumField *EditSkonto, *EditBenzinFaktor;
    QCheckBox *CheckPorto, *CheckBenzin;
    QLabel *LabelBenzin, *LabelBenzinFaktor, *LabelBenzinHinweis, *LabelPDFMail, *LabelRgZusatz, *LabelRgHinweis;
    // ---- buttons
    QPushButton *BtnSpeichern, *BtnAbbrechen, *BtnBeenden, *BtnSuchen, *BtnNeu, *BtnLetzterAuftrag, *BtnPreise,
        *BtnStammblatt, *BtnLoeschen, *BtnInfo;
    QToolButton *BtnErster, *BtnVoriger, *BtnNaechster, *BtnLetzter;
    QGroupBox *GroupOptional;
    QPushButton *BtnRabatte, *BtnDebitorenkonto, *BtnKontodaten, *BtnAnfahrt, *BtnAbhol1, *BtnAbhol2, *BtnRgAdresse,
        *BtnKontakte, *BtnAkquisiteur, *BtnEmpfaenger, *BtnDokumente;
    TEntryController *Controller;

    // The bound customer table ("Firmen" behind the table prefix).
    TTable Tabelle{"KundenTabelle"};

    // ---- state
    int Position() const { return FPosition; }
    bool NeuerKunde() const { return FNeu; }
    QColor ModusFarbe() const { return FFarbe; }
    int AktuelleNr() const;

    // ---- showing and rows
    void FormShow();
    void FormClose();
    // Goes to AktKundenNr (the first row without it; the last when missing).
    void Positioniere();
    void ZeigeZeile();
    void SetzeModus();
    // Whether fields or the row hold unsaved changes.
    bool Geaendert() const;
    // The changed fields into the row (put into edit).
    void SchreibeFelder();
    // Saves the row with its stamps; false when nothing was saved.
    bool PostFirmen();
    // The question before moving: false when the move is to stop.
    bool VerlasseZeile();
    void Verwerfe();
    void CheckKundenModul();

    // ---- buttons of the row
    void BtnSpeichernClick();
    void BtnAbbrechenClick();
    void BtnBeendenClick();
    void BtnSuchenClick();
    void BtnNeuClick();
    void BtnLetzterAuftragClick();
    void BtnLoeschenClick();
    void BtnInfoClick();
    void Bewege(int Wohin); // -2 first, -1 previous, 1 next, 2 last
    void EditPLZExit();
    void BtnOrtAendernClick();
    void ComboBenzinChange(int Index);
    void BtnBrancheNeuClick();
    void BtnBrancheAendernClick();
    void LadeBranchen();
    // ---- satellites (UKundenKnoepfe.cpp)
    void BtnKontodatenClick();
    void BtnDebitorenkontoClick();
    void BtnAdresseClick(int Welche); // 1, 2: pick-up addresses, 3: invoice address
    void BtnKontakteClick();
    void BtnAnfahrtClick();
    void BtnRabatteClick();
    void BtnAkquisiteurClick();
    void BtnEmpfaengerClick();
    void BtnDokumenteClick();
    void BtnStammblattClick();
    void BtnPreiseClick();
    // Saves pending changes when the name is filled (before a print).
    void SpeichereVorDruck();

    int ShowModal();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
    void resizeEvent(QResizeEvent *Ev) override;
    void reject() override;

private:
    void BaueDaten();
    void BaueOptional();
    void BaueKnoepfe();
    void Verbinde();
    void ZeigeZaehler();
    bool HatZeile() const;
    bool BenzinJePosition() const;
    void FaktorSichtbar();
    int FPosition = 1;
    bool FNeu = false;
    bool FFuellt = false;
    bool FPlzBetreten = false, FPlzGeaendert = false;
    QColor FFarbe;
};

extern TFKunden *FKunden;

// Shows the kept window modally on AktKundenNr.
void ShowKunden();
// The order window's "K&undenstamm": the kept window on the customer AktFaNr.
void ShowKundenStamm();
