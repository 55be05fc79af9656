#pragma once
// The window "Grundeinstellungen": the settings shared by every workstation
// of the station (its row of table Setting, the invoice-mail settings and a
// few keys of [System] in Trambel.ini), with a test mail.

#include "data/shell/GrundEinstellungenDaten.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TEntryController;
class TNumField;

class TFGrundEinstellungen : public QDialog {
    Q_OBJECT
public:
    explicit TFGrundEinstellungen(QWidget *Owner = nullptr);

    QTabWidget *Seiten;
    QWidget *tbsGlobal, *tbsMail;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *EKuerz, *ETel, *EditKonto, *EdStNr, *EdRgKopie;
    TNumField *EMW, *EditMSInterval, *EditMs1DM, *EditMSnDM, *NumFieldDM2Euro, *NumFieldEuro2DM;
    TNumField *EmpfNrVon, *EmpfNrBis, *EdZahlZiel, *edSkonto, *edVolGewFaktor;
    QSpinBox *SpinEditMSAnzahl;
    QComboBox *CBRechArt;
    QPushButton *BtnAendernNr, *BtnAendernName;
    QLineEdit *edSMTPServer, *edUserName, *edPassword, *edPassword2, *edVonAdresse, *edVonKlartext, *edCC, *edBCC,
        *edPort, *edPDFDir;
    QCheckBox *cboxSSL, *cboxFirstMail;
    QPlainTextEdit *Memo1;
    QPushButton *BtnAbbrechen, *BtnBeenden, *BtnTestmail;
    TEntryController *Controller;

    bool EmpfaengerDa = false;  // table Empfaenger holds a row

    void FormCreate();
    void FormShow();
    void EmpfNrChange();
    void CBRechArtChange(int Index);
    bool edPassword2Exit();
    void SeitenChange(int Index);
    void BtnAendernClick();
    void acMailExecute();
    void BtnBeendenClick();

private:
    QWidget *BaueAllgemein();
    QWidget *BaueMail();
    void LeseSetting();
    TGrundSetting FeldWerte() const;
    bool SchreibeSystemSchluessel();
    bool FLaedt = false;
    int FEmpfVon = 0, FEmpfBis = 0;  // the range shown when the window opened
};

// Created, shown modally and freed by the main menu; true after "Beenden".
bool ShowGrundEinstellungen();
