#pragma once
// The price enquiry "Preisinformation" (TFPreisinfo): what a consignment would
// cost for a customer (or none), from a pick-up to a delivery postcode, with
// product, delivery-day type, time window, weight, parcels and special
// services. It prices a throw-away order record and stores nothing.

#include "records/VorgangRec.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QButtonGroup;
class QColor;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class TEntryController;
class TNumField;
class TKundenListe;

// The master data's postcode and place choice (SelectPlzOrt), handed over at
// start by the shell. True when the user took a postcode, with it and its
// place. Unset, it counts as cancelled.
using TPlzOrtWahl = std::function<bool(const QColor &Farbe, const QString &Land, const QString &Plz, QString &NeuPlz,
                                       QString &NeuOrt)>;
extern TPlzOrtWahl PreisinfoPlzOrtWahl;

class TFPreisinfo : public QDialog {
    Q_OBJECT
public:
    explicit TFPreisinfo(QWidget *Owner = nullptr);
    ~TFPreisinfo() override;

    QFrame *PanelTitel = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLineEdit *EditKundenName = nullptr, *EditKundenNr = nullptr;
    QLabel *laRabattiert = nullptr;
    QGroupBox *GroupBetraege = nullptr;
    QLabel *laNetto = nullptr, *laBenzin = nullptr, *laGesamt = nullptr, *laBrutto = nullptr;
    QLabel *EdNetto = nullptr, *EdBenzin = nullptr, *EdGesamt = nullptr, *EdBrutto = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabAbholung = nullptr, *TabLieferung = nullptr;
    QComboBox *CBAbholLand = nullptr, *CBLiefLand = nullptr;
    QLineEdit *EditAbholPlz = nullptr, *EditAbholOrt = nullptr, *EditLiefPlz = nullptr, *EditLiefOrt = nullptr;
    QLabel *laAbholStation = nullptr, *laLiefStation = nullptr;
    QGroupBox *RGProdukt = nullptr, *RGSendeart = nullptr;
    QVector<QRadioButton *> ProduktButtons, SendeartButtons;
    QComboBox *CBTerminVon = nullptr, *CBTerminBis = nullptr;
    TNumField *EditGewicht = nullptr, *EditAnzahl = nullptr;
    QPushButton *BtnVolumen = nullptr;
    QPushButton *BtnBerechnen = nullptr, *BtnEnde = nullptr, *BtnSonderleistungen = nullptr, *BtnEKPreise = nullptr;

    // The window's state beside its controls.
    int KundenNr = 0;
    bool KundeZahltBenzin = false;
    int LiefKurier = 0;
    int LiefStation = 0, AbholStation = 0;
    int32_t SonderBits = 0;

    void FormShow();
    // Whether the customer has a discount row; sets the fuel rows' visibility.
    bool PruefeKunde();
    // The postcode check of one tab.
    void PruefePlz(QComboBox *Land, QLineEdit *Plz, QLineEdit *Ort, QLabel *StationText, int &Station);
    // Fills the record for pricing; false after an input error (message shown).
    bool BaueVorgang(TVorgang &V);
    // Corrects the chosen product for the destination.
    void PruefeProdukt();

    // The products in the order of the radio group (texts without doubled "&").
    const QStringList &Produkte() const { return FProdukte; }
    int GewaehltesProdukt() const;
    void WaehleProdukt(int32_t Nr);
    QString GewaehlteSendeart() const;

    // Handlers.
    void EditKundenNameChange();
    void EditKundenNrChange();
    void DBGrid1CellClick(int Zeile);
    void EditLiefPlzExit() { PruefePlz(CBLiefLand, EditLiefPlz, EditLiefOrt, laLiefStation, LiefStation); }
    void EditAbholPlzExit() { PruefePlz(CBAbholLand, EditAbholPlz, EditAbholOrt, laAbholStation, AbholStation); }
    void RGProduktClick();
    void CBLiefLandChange();
    void CBLiefLandExit();
    void BtnBerechnenClick();
    void BtnSonderleistungenClick();
    void BtnEKPreiseClick();
    void BtnVolumenClick();

    // The customer row the grid shows as current (-1: none).
    int AktuelleZeile() const;

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    QFrame *BaueKunden();
    QFrame *BaueBetraege();
    QTabWidget *BaueAdressen();
    QGroupBox *BaueProdukt();
    QGroupBox *BaueSendeart();
    QGroupBox *BaueTerminGewicht();
    QFrame *BaueKnoepfe();
    void SetzeTermin(int Von, int Bis);
    void SetzeBetraege(double Netto, double Benzin, double Gesamt, double Brutto);
    bool FuelZeilenSichtbar() const;
    void GeheZuZeile(int Zeile);

    TKundenListe *FKunden = nullptr;
    TEntryController *FController = nullptr;
    QStringList FProdukte;
    bool FBusy = false;
    bool FVolumenOffen = false;
};

// Shows the price information modally; always true.
bool ShowPreisinfo();
