#pragma once
// The window "Versandschein-Druck (neu)": the consignment-number ranges of the
// station (VersandB) and of its customers (VersandS) listed, entered and
// deleted, consignment notes printed with sender and recipient, and the new
// station ranges faxed to the network when the window closes.

#include "orders/RepVScheinZuweisung.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QSpinBox;
class QWidget;
class TNumField;
class TPanel;
class TEntryController;

// ---- the range input ----

// "Versandscheine erfassen": first and last number of a range.
class TFVScheineNeu : public QDialog {
    Q_OBJECT
public:
    explicit TFVScheineNeu(QWidget *Owner = nullptr);
    TPanel *Panel1;
    TNumField *NumFieldVon, *NumFieldBis; // whole numbers up to 10 digits
    QLabel *LFirma;
    QPushButton *BtnSpeichern, *BtnAbbrechen;
    TEntryController *Controller;

protected:
    void showEvent(QShowEvent *Ev) override;
};

// Runs the range input with the caption (also its panel) and the firm line;
// true after "Speichern" with both numbers.
bool FrageVersandscheine(const QString &Caption, const QString &Firma, qint64 &Von, qint64 &Bis);

// ---- list lines ----

// The sub-database mark of a row: empty for none, no number or the own
// sub-database, " (FC)" for 0, else " (Sub n)".
QString SubDBMarke(const QVariant &SubModId);
// The first part of a list line: Von padded to 9, " - ", Bis, padded to 21.
QString BereichsText(qint64 Von, qint64 Bis);
// The two numbers of a list line (characters 1-8 and 13-20 without blanks).
bool BereichAusZeile(const QString &Zeile, int &Von, int &Bis);

// ---- the window ----

class TFVersandscheineNeu : public QDialog {
    Q_OBJECT
public:
    explicit TFVersandscheineNeu(QWidget *Owner = nullptr);
    ~TFVersandscheineNeu() override;

    // ---- window state ----
    int FirmaNr = 0;  // the customer whose ranges are listed and to whom ranges go
    int VonFaNr = 0;  // the customer whose data fill the sender block
    bool Vorgabe = false; // load VonFaNr as sender when the window shows
    VSIntervallListe VSListe; // station ranges made here, for the fax
    QStringList EmpfNamen, EmpfIds;
    bool VonPlzBetreten = false, VonPlzGeaendert = false, NachPlzBetreten = false, NachPlzGeaendert = false;

    // ---- side panel ----
    QSpinBox *NumFieldAnzahl;
    QPushButton *BitBtnPrint2, *BitBtn1, *bbtnDruckScans, *BitBtnClose;
    // ---- the ranges ----
    QGroupBox *GroupBox1;
    QListWidget *LB;
    QGroupBox *RadioGroupFirma;
    QRadioButton *RadioEigeneStation, *RadioGewaehlteFirma;
    QButtonGroup *FirmaWahl;
    QLineEdit *EditFirma;
    QPushButton *BitBtnFirma;
    QPushButton *BitBtnNeuStation, *BitBtnLoeschenStation, *BitBtnZuweisen, *BitBtnLoeschenKunde, *BitBtnPrint1;
    // ---- VON ----
    QLineEdit *EditAdrVon1, *EditAdrVon2, *EAdr, *EPLZ, *EOrt, *ETel;
    QComboBox *DBComboVonLand, *CBKontakt;
    QLabel *LabelKontakt, *LabelTel;
    QPushButton *BitBtnAdrVon;
    QGroupBox *RadioGroupAbholAdr;
    QRadioButton *RadioStamm, *RadioAbhol1, *RadioAbhol2;
    QButtonGroup *AbholWahl;
    QLabel *LabelKdNr;
    // ---- NACH ----
    QComboBox *EANa1; // the sender's recipients
    QWidget *BlindBtn; // covers EANa1's drop-down button while there are none
    QLineEdit *EANa2, *EAStr, *EAPLZ, *EAOrt, *EAA, *EATel;
    QComboBox *DBComboNachLand;
    QComboBox *ComboBoxTermin;
    TNumField *NumFieldPakAnz, *NumFieldGewicht;
    QLineEdit *EditProjekt, *EditBemerkung, *EdLiefAnweisung;
    QGroupBox *GroupBoxBarcode;
    TEntryController *Controller;

    // ---- the Part's methods ----
    void FormShow();
    void FormClose();
    // True when every note was printed.
    bool DruckeScheine(int Anzahl);
    void UpDateGrid();
    void SetVonDaten(int FaNr);
    bool CheckValue(qint64 Erste, qint64 Letzte);
    void LeereEmpfaenger();
    int WaehleKunde();

    // ---- handlers ----
    void RadioGroupFirmaClick();
    void LBClick();
    void BitBtnNeuStationClick();
    void BitBtnLoeschenStationClick();
    void BitBtnFirmaClick();
    void BitBtnZuweisenClick();
    void BitBtnLoeschenKundeClick();
    void BitBtnPrint1Click();
    void BitBtnPrint2Click();
    void BitBtn1Click();
    void bbtnDruckScansClick();
    void BitBtnCloseClick();
    void BitBtnAdrVonClick();
    void EANa1Change(int Index);
    void RadioGroupAbholAdrClick();
    void PlzExit(bool Von);

protected:
    void showEvent(QShowEvent *Ev) override;
    void closeEvent(QCloseEvent *Ev) override;
    void resizeEvent(QResizeEvent *Ev) override;
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    QWidget *BaueSeite();
    QWidget *BaueBereiche();
    QWidget *BaueVon();
    QWidget *BaueNach();
    QWidget *BaueSendung();
    void SetzeBlindBtn();
    bool AusgewaehlteZeile(int &Von, int &Bis) const;
    void FuelleStammAdresse(bool MitName2);
    // the rows behind the lines of LB: printed (customer ranges)
    QVector<bool> FGedruckt;
};

// Opens the window modally (VonFaNr > 0: that customer as preset sender) and
// frees it; true when it closed with "Beenden".
bool ShowVersandscheineNeu(int VonFaNr = 0);
