#pragma once
// "Vorgänge": one pick-up trip of the pick-up board: its customer, which of
// the customer's addresses is picked up, the address, contact, vehicle kind,
// remark and time window. For a station account (99000 and up) the address
// is typed freely, and "Auftrag !" creates and opens the order of the trip.
// The window only collects the values; the board writes table Abholen.

#include "platform/db/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TEntryController;
class TPanel;

// What the board hands in and gets back.
struct TAbholVorgang {
    int FaNr = 0;
    int AbholAdrNr = 0; // 0 main address, 1 and 2 the pick-up addresses
    bool Neu = false;
    QString AuftrNr;    // the consignment number, text; empty without order
    QDate Datum;
    QString Name, Strasse, Land, Plz, Ort, Telefon, Fax, Bemerkung, Kontakt;
    int ZuArtId = 0;
    QDateTime ZeitVon, ZeitBis;
};

class TFVorgang : public QDialog {
    Q_OBJECT
public:
    explicit TFVorgang(QWidget *Owner = nullptr);

    TPanel *PanelTitel;
    QLabel *LabelKunde, *LabelKundenZeile, *LabelAuftrag;
    QGroupBox *RadioGroupAdresse;
    QButtonGroup *AdressKnoepfe;
    QLabel *LabelName, *LabelStrasse, *LabelLandPlz, *LabelOrt, *LabelTelefon, *LabelFax, *LabelFaxText;
    QLineEdit *EditName, *EditStrasse, *EditPlz, *EditOrt, *EditTelefon, *EditFax;
    QComboBox *ComboLand, *ComboKontakt, *ComboTransportart, *ComboVon, *ComboBis;
    QLineEdit *EditBemerkung;
    QCheckBox *CheckCityLetter;
    QPushButton *BtnOK, *BtnAbbrechen, *BtnKundenstamm, *BtnAuftrag, *BtnKundeAendern;
    TEntryController *Controller;
    TQuery QueryFirmen{"QueryFirmenVorgang"};

    // window state
    int FaNr = 0;
    int AdressWahl = 0;
    bool FreieAdresse = false;
    bool NeueFahrt = false;
    QDate Datum;
    QString AuftrNr;

    void FormCreate();
    void InitVorgang(const TAbholVorgang &V);
    void GetVorgangDaten(TAbholVorgang &V) const;
    // The captions of the address choice now offered ("Stamm", "Abhol 1", "Abhol 2").
    QStringList AdressWahlen() const;
    void WaehleAdresse(const QString &Caption);
    void LadeKunde(int Nr);
    void SetzeAdresse(const QString &Name, const QString &Strasse, const QString &Land, const QString &Plz,
                      const QString &Ort, const QString &Telefon, const QString &Fax);
    void SetzeModus();
    void EditPlzExit();
    // A typed time as the list writes it ("845" becomes "08:45").
    static QString NormiereZeit(const QString &Text);
    void ZeitExit(QComboBox *Box);
    void BtnOKClick();
    void BtnAbbrechenClick();
    void BtnKundeAendernClick();
    void BtnKundenstammClick();
    void BtnAuftragClick();
    // The order of a station account's trip under Nr; false when it could not be stored.
    bool MakeVorgang(const QString &Nr);
    int ShowModal();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void BaueAdresse(class QFormLayout *Form);
    void BaueDaten(class QFormLayout *Form);
    void BaueKnoepfe(class QHBoxLayout *Zeile);
    void LeseAdresseAusFeldern();
    QString FName, FStrasse, FLand, FPlz, FOrt, FTelefon, FFax;
    bool FSetzt = false;
};

// Opens the trip window on V; true on OK with V read back.
bool EditAbholVorgang(TAbholVorgang &V);
