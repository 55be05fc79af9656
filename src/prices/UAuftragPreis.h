#pragma once
// Which carrier and which of its products can carry an order, at what
// purchase price: the price alternatives of an order, the carrier choice and
// the window "Preisübersicht" (TFAuftragPreis).

#include "records/PreisInfo.h"
#include "records/VorgangRec.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class TNumField;
class QTableWidget;
class QWidget;
class QColor;

// The postcode and place choice of a carrier with its routing check (the
// master data's SelectPlzOrtKurier), handed over at start by the shell. True
// when the user took a postcode, with the chosen postcode and place. Unset, it
// counts as cancelled.
using TPlzOrtKurierWahl = std::function<bool(int Kurier, const QColor &Farbe, const QString &Land,
                                             const QString &Plz, QString &NeuPlz, QString &NeuOrt)>;
extern TPlzOrtKurierWahl PlzOrtKurierWahl;

// The delivery country as the price overview reads it: trimmed, upper case, blank is Germany.
QString PreisUebersichtLand(const TVorgang &V);

// The price alternatives of the order: the fitting products of the carriers in
// AbfrageMaske with their price-table prices; rows of carriers in AuswahlMaske
// may be chosen. Returns the number of carriers with a usable row. A foreign
// consignment gets two head rows in front and is not sorted.
int ErmittlePreisInfos(PreisInfoArray &Liste, int &BesterKurier, int &BestesProdukt, double &Gewicht,
                       int AbfrageMaske, int AuswahlMaske, const TVorgang &Vorgang, bool NachPreisSortieren);
// Priced rows ascending behind the unpriced ones; the own network's 2Days rows last.
void SortiereNachPreis(PreisInfoArray &Liste);
void Sortiere2DaysNachHinten(PreisInfoArray &Liste);
// The carriers of a destination that also have routing there; with Fragen the
// user corrects the postcode for every carrier without routing.
bool PruefeKurierMaske(int &Maske, QString &Plz, QString &Ort, const QString &Land, bool Fragen);
// The carrier of an order without any dialog (a carrier bit, a mask, or 0).
int FindVorgangKurier(const TVorgang &Vorgang);
// Settles the carrier of the order, with the window unless the choice is obvious.
bool ChooseKurierPreis(TVorgang &Vorgang, int Maske, bool AlleKuriere, bool AutoWahl);
// Why a domestic order gets no carrier from the carriers of Maske when it is
// saved (no priced product fits): one line per carrier naming the product or
// the delivery-day type that failed. Empty when a carrier has a priced product.
QString KeinKurierGrund(const TVorgang &Vorgang, int Maske);

class TFAuftragPreis : public QDialog {
    Q_OBJECT
public:
    explicit TFAuftragPreis(QWidget *Owner = nullptr);

    // Grid columns.
    enum { SpMarke, SpKurier, SpProdukt, SpPreis, SpTermin, SpZone, SpAnzahl };

    QWidget *PanelTitel = nullptr;
    QLabel *laTitel = nullptr;
    QLabel *laAuftrag = nullptr, *laDestination = nullptr, *laProdukt = nullptr, *laAnzahl = nullptr,
           *laGewichtText = nullptr, *laGewicht = nullptr, *laTermin = nullptr, *laKurier = nullptr;
    QTableWidget *Grid = nullptr;
    TNumField *EdEKPreis = nullptr;
    QWidget *PanelButtons = nullptr;
    QPushButton *BtnAlleKuriere = nullptr, *BtnOK = nullptr, *BtnAbbrechen = nullptr;

    void ZeigePreise(const PreisInfoArray &Liste, const TVorgang &Vorgang, int Maske, bool AlleKuriere,
                     double Gewicht);
    void HoleAuswahl(int &KurierId, int &HubProduktID, bool &Station335, double &EKPreis);

    // The list as shown, row r of the grid being Liste()[r].
    const PreisInfoArray &Liste() const { return FListe; }
    bool IstAusland() const { return FAusland; }
    // Makes the row current as a click does (0-based).
    void WaehleZeile(int Zeile);

    void BtnAlleKuriereClick();
    void BtnOKClick();
    void GridDblClick(int Zeile);
    void GridSelectCell(int Zeile);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Objekt, QEvent *Event) override;

private:
    void FuelleGrid();
    void SetzeGroesse();
    PreisInfoArray FListe;
    TVorgang FVorgang;
    int FMaske = 0;
    bool FAlleKuriere = false;
    bool FAusland = false;
    bool FErsteAktivierung = true;
    bool FFuelle = false;
};
