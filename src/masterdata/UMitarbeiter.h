#pragma once
// "Mitarbeiterverwaltung": the employees of table Mitarbei one at a time, with
// their log-on, rights level, position, address and bank account. One
// instance FMitarbeiter, created on first use and kept.

#include "masterdata/UNeu.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TEntryController;

class TFMitarbeiter : public QDialog {
    Q_OBJECT
public:
    explicit TFMitarbeiter(QWidget *Owner = nullptr);

    QLabel *LabelZaehler;
    QLineEdit *EditNummer, *EditName, *EditAdresse, *EditPLZ, *EditOrt, *EditTel1, *EditTel2;
    QComboBox *ComboLand, *ComboPosition, *ComboStatus;
    QPushButton *BtnOrtAendern, *BtnPositionNeu, *BtnPositionAendern, *BtnKonto;
    QGroupBox *GroupRechte, *GroupOptional;
    QLineEdit *EditBenutzer, *EditPasswort;
    QLineEdit *EditSozialVNr, *EditKrankenk, *EditKrankenKNr;
    QToolButton *BtnErster, *BtnVoriger, *BtnNaechster, *BtnLetzter;
    QPushButton *BtnBeenden, *BtnAbbrechen, *BtnSpeichern, *BtnNeu, *BtnLoeschen, *BtnSuchen;
    TEntryController *Controller;

    int Position = 1, Anzahl = 0;
    bool PlzBetreten = false, PlzGeaendert = false;
    bool ErsteAktivierung = true;

    void FormShow();
    void FormActivate();
    void FormClose();
    // The employees in number order, on row Zeile (1-based; beyond the end: the last).
    void OeffneListe(int Zeile);
    void OeffnePositionen();
    int Zaehle();
    void ZeigeZaehler();
    // The fields from the current row and whether they differ from it.
    void ZeigeZeile();
    bool Geaendert() const;
    // The changed fields into the current row (left in edit).
    void SchreibeFelder();
    void Speichere();
    // Asks for unsaved changes: stored on Yes, discarded otherwise.
    void PruefeAenderungen();
    bool PruefeNummer();

    void BtnNeuClick();
    void BtnSpeichernClick();
    void BtnAbbrechenClick();
    void BtnLoeschenClick();
    void BtnErsterClick();
    void BtnVorigerClick();
    void BtnNaechsterClick();
    void BtnLetzterClick();
    void BtnSuchenClick();
    void BtnBeendenClick();
    void EditPLZExit();
    void BtnOrtAendernClick();
    void BtnKontoClick();
    void BtnPositionNeuClick();
    void BtnPositionAendernClick();
    int ShowModal();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
    void resizeEvent(QResizeEvent *Ev) override;

private:
    void NachNavigation();
};

extern TFMitarbeiter *FMitarbeiter;

// The main window's opener: the kept window, modal.
void ShowMitarbeiter();
