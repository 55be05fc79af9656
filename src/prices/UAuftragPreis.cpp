/*
 * Finds the carrier products that fit an order, prices them and settles which carrier takes it,
 * either automatically or through a price window. ErmittlePreisInfos builds the list that the
 * automatic choice, the window and its reload button all use. ChooseKurierPreis hands that list to
 * ZeigePreise, runs the dialog and, once it is accepted, reads the result back with HoleAuswahl.
 * Inside the window FListe and the grid run in parallel, row for row, so both must change
 * together. Carriers are bits, which lets one int mask hold a set of them.
 */
#include "prices/UAuftragPreis.h"

#include "base/UMsgForm.h"
#include "data/Globals.h"
#include "data/LieferTage.h"
#include "data/SettingsTabelle.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

TPlzOrtKurierWahl PlzOrtKurierWahl;

namespace {

// A price counts as found when it is strictly above this value, so 0 and 0.01 both mean "no
// price".
constexpr double PreisGefunden = 0.01;
// Start value of the searches for the cheapest row; a price has to lie below it to be picked.
constexpr double StartMinimum = 9999999.0;
const QColor clMaroon(128, 0, 0);

// Rows for which this holds get their own colour, go to the end of the list and are passed over by
// the preselection.
bool IstEigenes2Days(const PreisInfoRec &r) { return r.KuNr == KurierQov && Ist2DaysProdukt(r.ProduktId); }

// The carrier colour of the list: blue-green-red byte order.
QColor KurierFarbe(const KurierRec &k)
{
    // The lowest byte is red: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(int(k.Farbe & 0xFF), int((k.Farbe >> 8) & 0xFF), int((k.Farbe >> 16) & 0xFF));
}

// German notation with grouping and two decimals: 1234.5 becomes "1.234,50".
QString FmtPreis(double Preis) { return QLocale(QLocale::German).toString(Preis, 'f', 2); }

// Draws the rows of the price grid in the carrier's colours.
class TPreisDelegate : public QStyledItemDelegate {
public:
    // The window is also the QObject parent, so it deletes the delegate and FFenster stays valid
    // for the delegate's whole life.
    TPreisDelegate(TFAuftragPreis *Fenster) : QStyledItemDelegate(Fenster), FFenster(Fenster) {}

    // Paints the whole cell itself without calling the base class. Colours come from the
    // PreisInfoRec with the same row number, the text and the lock mark from the grid items.
    void paint(QPainter *P, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        const int Zeile = Index.row(), Spalte = Index.column();
        // The grid can briefly have more rows than the list, for instance after a shorter list was
        // assigned and before the grid is refilled.
        if (Zeile < 0 || Zeile >= FFenster->Liste().size())
            return;
        const PreisInfoRec &r = FFenster->Liste().at(Zeile);
        // The current row counts as selected too, so all of its cells turn bold and not just the
        // one with the focus.
        const bool Gewaehlt = Option.state & (QStyle::State_Selected | QStyle::State_HasFocus) ||
                              FFenster->Grid->currentRow() == Zeile;
        // The marker text is the lock flag of the row; FuelleGrid writes "X" where Waehlbar is 0.
        const bool Gesperrt = Index.sibling(Zeile, TFAuftragPreis::SpMarke).data().toString() == "X";
        QFont Schrift = Option.font;
        if (Gewaehlt) {
            Schrift.setBold(true);
            Schrift.setPointSizeF(Schrift.pointSizeF() + 1);
        }
        // Pen, brush and font are changed below, so each way out from here on needs its restore()
        // before the next cell is painted.
        P->save();
        P->setFont(Schrift);
        const QRect R = Option.rect;
        if (Spalte == TFAuftragPreis::SpMarke) {
            // the fixed marker column with a raised frame; the "X" itself is not drawn
            P->fillRect(R, Option.palette.button());
            P->setPen(Qt::white);
            P->drawLine(R.topLeft(), R.topRight());
            P->setPen(QColor(192, 192, 192));
            P->drawLine(R.topLeft(), R.bottomLeft());
            P->setPen(Qt::black);
            P->drawLine(R.bottomLeft(), R.bottomRight());
            P->drawLine(R.topRight(), R.bottomRight());
            if (Gewaehlt) {
                const QPoint m = R.center();
                P->setBrush(Qt::black);
                // A small triangle pointing right marks the current row.
                P->drawPolygon(QPolygon({QPoint(m.x() - 3, m.y() - 4), QPoint(m.x() + 3, m.y()), QPoint(m.x() - 3, m.y() + 4)}));
            }
            P->restore();
            return;
        }
        // Head rows (carrier 0) and carriers not found in KurierListe keep these default colours.
        QColor Hinten = clMaroon, Vorne = Qt::black;
        const int Index_ = GetKurierIndex(r.KuNr);
        // Tested before the carrier colour, since these rows also belong to a listed carrier and
        // would otherwise look like its other products.
        if (IstEigenes2Days(r)) {
            Hinten = Qt::yellow;
        } else if (Index_ >= 0 && r.KuNr > 0) {
            const KurierRec &k = KurierListe.at(Index_);
            Hinten = KurierFarbe(k);
            Vorne = k.SchriftWeiss ? Qt::white : Qt::black;
        }
        // Only the carrier column shows the state of the row: grey when locked, inverted when
        // selected. Locked is tested first, so a selected locked row stays grey there.
        if (Spalte == TFAuftragPreis::SpKurier) {
            if (Gesperrt) {
                Hinten = QColor(192, 192, 192);
                Vorne = Qt::gray;
            } else if (Gewaehlt) {
                std::swap(Hinten, Vorne);
            }
        }
        P->fillRect(R, Hinten);
        P->setPen(Vorne);
        Qt::Alignment Ausrichtung = Qt::AlignLeft;
        if (Spalte == TFAuftragPreis::SpZone)
            Ausrichtung = Qt::AlignHCenter;
        else if (Spalte == TFAuftragPreis::SpPreis || Spalte == TFAuftragPreis::SpTermin)
            Ausrichtung = Qt::AlignRight;
        P->drawText(R.adjusted(3, 0, -3, 0), int(Ausrichtung | Qt::AlignVCenter), Index.data().toString());
        P->restore();
    }

private:
    TFAuftragPreis *FFenster;
};

} // namespace

// " d " and an empty country both give "D". Every domestic/foreign decision here compares this
// result with "D".
QString PreisUebersichtLand(const TVorgang &V)
{
    const QString L = V.LiefLand.trimmed().toUpper();
    return L.isEmpty() ? QStringLiteral("D") : L;
}

// Bubble sort that moves a row back only if it has a price. Prices 5, 0, 3 become 0, 5, 3 and then
// 0, 3, 5, so unpriced rows collect in front in their old order. The strict comparison leaves
// equal prices alone, which also lets the loop end.
void SortiereNachPreis(PreisInfoArray &Liste)
{
    bool Getauscht = true;
    while (Getauscht) {
        Getauscht = false;
        for (int i = 0; i + 1 < Liste.size(); ++i)
            if (Liste[i].Preis > PreisGefunden && Liste[i].Preis > Liste[i + 1].Preis) {
                std::swap(Liste[i], Liste[i + 1]);
                Getauscht = true;
            }
    }
}

// Only neighbours of different kinds are swapped, so the price order inside both groups survives.
// It has to run after SortiereNachPreis, which would mix the groups again.
void Sortiere2DaysNachHinten(PreisInfoArray &Liste)
{
    bool Getauscht = true;
    while (Getauscht) {
        Getauscht = false;
        for (int i = 0; i + 1 < Liste.size(); ++i)
            if (IstEigenes2Days(Liste[i]) && !IstEigenes2Days(Liste[i + 1])) {
                std::swap(Liste[i], Liste[i + 1]);
                Getauscht = true;
            }
    }
}

// Works in a fixed order: collect the products carrier by carrier, price and count them, then find
// the cheapest, and sort last. BesterKurier and BestesProdukt stay 0 abroad or when no row has a
// price.
int ErmittlePreisInfos(PreisInfoArray &Liste, int &BesterKurier, int &BestesProdukt, double &Gewicht,
                       int AbfrageMaske, int AuswahlMaske, const TVorgang &Vorgang, bool NachPreisSortieren)
{
    // Held by the unique_ptr, so the message closes on every return path.
    std::unique_ptr<TMsgForm> Meldung(
        ShowMsgForm("Preisermittlung", {("Die Preise für Auftrag " + Vorgang.AuftrNr).left(43), "werden ermittelt..."},
                    0, 0));
    const bool Ausland = PreisUebersichtLand(Vorgang) != QLatin1String("D");
    Liste.clear();
    // The heavier of billing weight and entered weight sets the price: 12.5 against 10 gives 12.5.
    // The caller gets it back for the window.
    Gewicht = std::max(DM->GetAbrechnungsGewicht(Vorgang.AuftrNr, Vorgang.LiefLand, Vorgang.Anzahl), Vorgang.Gewicht);
    for (const KurierRec &k : KurierListe)
        if (k.KuNr & AbfrageMaske)
            DM->SucheProdukt(Vorgang, Liste, k.KuNr);

    // Counts changes of carrier and not rows: usable rows of carriers 1, 1, 2 give 2. This needs
    // the rows of a carrier to stand together, so it must happen before the sorting.
    int Anzahl = 0;
    bool HatVorigen = false;
    int VorigerKurier = 0;
    for (PreisInfoRec &r : Liste) {
        // For such a shipment the own network can be chosen even if AuswahlMaske leaves it out;
        // the count below still goes by the mask.
        if (r.KuNr == KurierQov && IsProduktWert(Vorgang.SendArtNr))
            r.Waehlbar = 1;
        else
            r.Waehlbar = (r.KuNr & AuswahlMaske) ? 1 : 0;
        // Abroad the price table is asked for these two carriers only; the other rows keep the
        // price they came with from the product search.
        if (!Ausland || r.KuNr == KurierQov || r.KuNr == KurierDeKu)
            r.Preis = DM->GetPreisTabPreis(r.KuNr, Vorgang, r.Zone, r.ProduktId, Gewicht, r.Termin);
        // Abroad a row counts without a price, at home it needs one.
        const bool Zaehlt = Ausland ? (r.KuNr == 0 || (r.KuNr & AuswahlMaske))
                                    : ((r.KuNr & AuswahlMaske) && r.Preis > PreisGefunden);
        if (Zaehlt) {
            if (!HatVorigen || r.KuNr != VorigerKurier)
                ++Anzahl;
            HatVorigen = true;
            VorigerKurier = r.KuNr;
        }
    }

    BesterKurier = 0;
    BestesProdukt = 0;
    if (Ausland) {
        // Both head rows carry carrier 0 and differ only by position: the first is the plain
        // international shipment, the second the station. They are added after the count, so they
        // are not part of Anzahl.
        PreisInfoRec Kopf;
        Kopf.KuNr = 0;
        Kopf.Waehlbar = 1;
        Kopf.ProduktId = 0;
        Kopf.Termin = Vorgang.LiefZeitBis;
        Kopf.Preis = 0;
        Liste.prepend(Kopf);
        Liste.prepend(Kopf);
        return Anzahl;
    }
    double Minimum = StartMinimum;
    // Looks at the whole list before 2Days rows move back, so the cheapest carrier found here need
    // not be that of the first priced row afterwards.
    for (const PreisInfoRec &r : Liste)
        if (r.Preis > PreisGefunden && r.Preis < Minimum) {
            Minimum = r.Preis;
            BesterKurier = r.KuNr;
            BestesProdukt = r.ProduktId;
        }
    if (NachPreisSortieren)
        SortiereNachPreis(Liste);
    Sortiere2DaysNachHinten(Liste);
    return Anzahl;
}

// Maske comes back as the carriers serving the postcode. Without Fragen a gap in routing ends the
// check with false and Maske still holds the unrouted carriers; with Fragen the loop runs until
// both masks agree and the result is true.
bool PruefeKurierMaske(int &Maske, QString &Plz, QString &Ort, const QString &Land, bool Fragen)
{
    Maske = DM->GetKuriereFuerPlz(Land, Plz) & KurierMaske;
    int Routing = DM->GetKurierMaske(Maske, Land, Plz) & KurierMaske;
    if (Maske == Routing)
        return true;
    if (!Fragen)
        return false;
    // With Maske 7 and Routing 5 the carrier with bit 2 is asked about. If the user cancels, Maske
    // drops to 5 and the masks can meet; if a new postcode is taken, Routing is determined again
    // for it.
    while (Maske != Routing) {
        const QString PlzVorher = Plz;
        const int MaskeVorher = Maske;
        for (const KurierRec &k : KurierListe) {
            // The user is asked about carriers that are in Maske but lack routing; the own network
            // is left out of the questions.
            if (k.KuNr == KurierQov || !(k.KuNr & Maske) || (k.KuNr & Routing))
                continue;
            QString NeuPlz = Plz, NeuOrt = Ort;
            // Plz already holds the answer given for an earlier carrier, so each question starts
            // from the latest postcode. An unset callback drops the carrier just as a cancel does.
            if (PlzOrtKurierWahl && PlzOrtKurierWahl(k.KuNr, KurierFarbe(k), Land, Plz, NeuPlz, NeuOrt)) {
                Plz = NeuPlz;
                Ort = NeuOrt;
            } else {
                Maske &= ~k.KuNr;
            }
        }
        Routing = DM->GetKurierMaske(Maske, Land, Plz) & KurierMaske;
        // the same postcode confirmed again routes no better: those carriers go
        if (Maske != Routing && Plz == PlzVorher && Maske == MaskeVorher)
            Maske = Routing;
    }
    return true;
}

// Leaves the order untouched: a failed routing check, or no usable carrier, simply gives 0.
int FindVorgangKurier(const TVorgang &Vorgang)
{
    int Maske = 0;
    // Local copies, because PruefeKurierMaske takes them by reference and the order is const.
    QString Plz = Vorgang.LiefPlz, Ort = Vorgang.LiefOrt;
    if (!PruefeKurierMaske(Maske, Plz, Ort, Vorgang.LiefLand, false))
        return 0;
    if (GetKurierAnzahl(Maske) == 11)
        return Maske;
    PreisInfoArray Liste;
    int Bester = 0, Produkt = 0;
    double Gewicht = 0;
    if (ErmittlePreisInfos(Liste, Bester, Produkt, Gewicht, Maske, Maske, Vorgang, true) < 1 || Liste.isEmpty())
        return 0;
    // abroad the list starts with the head row "Internationale Sendung": no carrier
    if (PreisUebersichtLand(Vorgang) != QLatin1String("D"))
        return Liste.first().KuNr;
    // the first priced row of the sorted list: unpriced rows stand in front
    for (const PreisInfoRec &r : Liste)
        if (r.Preis > PreisGefunden)
            return r.KuNr;
    return Liste.first().KuNr;
}

// Repeats the product and price search per carrier and stops with an empty text at the first
// priced product, which also discards reasons already gathered for other carriers.
QString KeinKurierGrund(const TVorgang &Vorgang, int Maske)
{
    if (PreisUebersichtLand(Vorgang) != QLatin1String("D") || Maske <= 0)
        return QString();
    const double Gewicht =
        std::max(DM->GetAbrechnungsGewicht(Vorgang.AuftrNr, Vorgang.LiefLand, Vorgang.Anzahl), Vorgang.Gewicht);
    QString SendeArt;
    GetPrSaText(Vorgang.Art2, SendeArt);
    const QString Produkt = GetSendArtName(Vorgang.SendArtNr);
    QStringList Gruende;
    for (const KurierRec &k : KurierListe) {
        if (!(k.KuNr & Maske))
            continue;
        // as the price overview takes them: fitting products with a price
        PreisInfoArray Liste;
        if (!DM->SucheProdukt(Vorgang, Liste, k.KuNr))
            return QString(); // the look-up has told its error
        for (const PreisInfoRec &r : Liste)
            if (DM->GetPreisTabPreis(k.KuNr, Vorgang, r.Zone, r.ProduktId, Gewicht, r.Termin) > PreisGefunden)
                return QString();
        const QString Name = GetKurierName(k.KuNr, false);
        if (!Liste.isEmpty()) {
            Gruende << Name + ": kein Preis für das Produkt \"" + DM->GetProduktName(k.KuNr, Liste.first().ProduktId) +
                           "\" in der Preistabelle";
            continue;
        }
        // A second search without the delivery-day type tells the two causes apart. If it finds
        // products, Art2 was what ruled them out; if not, the carrier either has no products at
        // all or none that fit.
        TVorgang Standard = Vorgang;
        Standard.Art2 = 0;
        PreisInfoArray OhneTag;
        if (Vorgang.Art2 != 0 && DM->SucheProdukt(Standard, OhneTag, k.KuNr) && !OhneTag.isEmpty())
            Gruende << Name + ": kein Produkt für die Sendeart \"" + SendeArt + "\"";
        else if (DM->ZaehleProdukte(k.KuNr) == 0)
            Gruende << Name + ": keine Produkte angelegt";
        else
            Gruende << Name + ": kein Produkt passt zum Produkt \"" + Produkt + "\" mit der Sendeart \"" + SendeArt +
                           "\"";
    }
    if (Gruende.isEmpty())
        return QString();
    return "Für diese Sendung findet sich kein Kurier, sie erhält keine Lieferstation:\r\n" + Gruende.join("\r\n");
}

// True means the order may go on, false that the user cancelled or that a shipment for which
// IsProduktWert holds found no carrier. The order is changed in place.
bool ChooseKurierPreis(TVorgang &Vorgang, int Maske, bool AlleKuriere, bool AutoWahl)
{
    int Geprueft = 0;
    // The user's corrected postcode and place go straight into the order, so the price search
    // below already uses them. They stay there even if the price window is cancelled later.
    PruefeKurierMaske(Geprueft, Vorgang.LiefPlz, Vorgang.LiefOrt, Vorgang.LiefLand, true);
    PreisInfoArray Liste;
    int Bester = 0, Produkt = 0;
    double Gewicht = 0;
    const int n = ErmittlePreisInfos(Liste, Bester, Produkt, Gewicht, Maske, Maske, Vorgang, true);
    // One carrier with several rows still leaves a choice of product for these two, so the window
    // opens in spite of AutoWahl.
    if (n == 1 && Liste.size() > 1 && (Liste.first().KuNr == KurierQov || Liste.first().KuNr == KurierDeKu))
        AutoWahl = false;
    const bool Inland = PreisUebersichtLand(Vorgang) == QLatin1String("D");
    // Foreign orders go to the window even with one carrier, because the head rows are a choice of
    // their own.
    if (AutoWahl && n <= 1 && Inland) {
        if (n == 1) {
            Vorgang.KurierId = Bester;
            // The last row is the fallback, which is why the loop stops one short of it. Prices 0,
            // 4.50, 6.00 give 4.50.
            double Preis = Liste.isEmpty() ? 0 : Liste.last().Preis;
            for (int i = 0; i + 1 < Liste.size(); ++i)
                if (Liste[i].Preis > 0) {
                    Preis = Liste[i].Preis;
                    break;
                }
            Vorgang.EKPreis = Preis;
        }
        // Finding no carrier is accepted here for other shipments: the order passes on with its
        // carrier unchanged.
        return !(n == 0 && IsProduktWert(Vorgang.SendArtNr));
    }
    TFAuftragPreis Fenster(nullptr);
    Fenster.ZeigePreise(Liste, Vorgang, Maske, AlleKuriere, Gewicht);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFAuftragPreis");
    Rec.caption = Fenster.windowTitle();
    if (DialogSeam::Exec(&Fenster, Rec) != QDialog::Accepted)
        return false;
    bool Station335 = false;
    // Written directly into the order, which is why this comes after the cancel check.
    Fenster.HoleAuswahl(Vorgang.KurierId, Vorgang.HubProduktID, Station335, Vorgang.EKPreis);
    if (Station335) {
        Vorgang.KurierId = 0;
        Vorgang.LiefStation = 335;
    } else if (!Inland && Vorgang.KurierId == 0 && Vorgang.LiefStation == 335) {
        // The plain international row was chosen, so a station 335 left from an earlier choice is
        // taken back. Other stations are kept.
        Vorgang.LiefStation = -1;
    }
    return true;
}

// ---- the window ----

TFAuftragPreis::TFAuftragPreis(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FAuftragPreis"));
    setWindowTitle(QStringLiteral("Preisübersicht"));
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->setSpacing(0);

    PanelTitel = new QWidget(this);
    PanelTitel->setObjectName(QStringLiteral("PanelTitel"));
    PanelTitel->setAutoFillBackground(true);
    QPalette Rot = PanelTitel->palette();
    Rot.setColor(QPalette::Window, clMaroon);
    Rot.setColor(QPalette::WindowText, Qt::white);
    PanelTitel->setPalette(Rot);
    auto *Kopf = new QGridLayout(PanelTitel);
    laTitel = new QLabel(QStringLiteral("Preisübersicht"), PanelTitel);
    QFont Fett = laTitel->font();
    Fett.setBold(true);
    Fett.setPointSizeF(Fett.pointSizeF() + 2);
    laTitel->setFont(Fett);
    Kopf->addWidget(laTitel, 0, 0, 1, 4);
    // Adds a bold caption with its value label to the right. The caption is returned because the
    // weight caption changes its text later.
    auto Zeile = [&](int r, int c, const QString &Text, QLabel *&Wert) {
        auto *l = new QLabel(Text, PanelTitel);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        Kopf->addWidget(l, r, c);
        Wert = new QLabel(PanelTitel);
        Kopf->addWidget(Wert, r, c + 1);
        return l;
    };
    Zeile(1, 0, QStringLiteral("Auftrag"), laAuftrag);
    Zeile(2, 0, QStringLiteral("Destination"), laDestination);
    Zeile(3, 0, QStringLiteral("Produkt"), laProdukt);
    Zeile(4, 0, QStringLiteral("Kurier"), laKurier);
    Zeile(1, 2, QStringLiteral("Anzahl"), laAnzahl);
    laGewichtText = Zeile(2, 2, QStringLiteral("Gewicht"), laGewicht);
    Zeile(3, 2, QStringLiteral("Termin"), laTermin);
    Kopf->setColumnStretch(1, 1);
    Kopf->setColumnStretch(3, 1);
    Haupt->addWidget(PanelTitel);

    Grid = new QTableWidget(0, SpAnzahl, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Kurier"), QStringLiteral("Produkt"),
                                     QStringLiteral("Preis"), QStringLiteral("Termin"), QStringLiteral("Zone")});
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setItemDelegate(new TPreisDelegate(this));
    // The filter lets Enter move the focus on from the grid, as it does from the price field.
    Grid->installEventFilter(this);
    Haupt->addWidget(Grid, 1);

    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->setAutoFillBackground(true);
    PanelButtons->setPalette(Rot);
    auto *Knoepfe = new QHBoxLayout(PanelButtons);
    auto *laEK = new QLabel(QStringLiteral("EK"), PanelButtons);
    Knoepfe->addWidget(laEK);
    EdEKPreis = new TNumField(QStringLiteral("##,###.##"), PanelButtons);
    EdEKPreis->setObjectName(QStringLiteral("EdEKPreis"));
    EdEKPreis->SetBereich(0, 1000000);
    EdEKPreis->installEventFilter(this);
    Knoepfe->addWidget(EdEKPreis);
    Knoepfe->addStretch(1);
    BtnAlleKuriere = new QPushButton(QStringLiteral("Alle &Kuriere"), PanelButtons);
    BtnAlleKuriere->setObjectName(QStringLiteral("BtnAlleKuriere"));
    // Qt toggles the button before it emits clicked, so the handler reads the new state with
    // isChecked().
    BtnAlleKuriere->setCheckable(true);
    BtnOK = new QPushButton(QStringLiteral("&OK"), PanelButtons);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), PanelButtons);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    for (QPushButton *b : {BtnAlleKuriere, BtnOK, BtnAbbrechen}) {
        // Otherwise QDialog would let Enter press one of these buttons.
        b->setAutoDefault(false);
        Knoepfe->addWidget(b);
    }
    Haupt->addWidget(PanelButtons);

    connect(BtnAlleKuriere, &QPushButton::clicked, this, &TFAuftragPreis::BtnAlleKuriereClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFAuftragPreis::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { GridDblClick(r); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int r, int, int rAlt, int) {
        // Moving between columns of the same row must not overwrite a price typed by the user, and
        // while FFuelle is set the cells may have no items yet.
        if (!FFuelle && r != rAlt)
            GridSelectCell(r);
    });
}

// Rebuilds the grid from FListe, which must be set before. FFuelle holds back GridSelectCell
// meanwhile, so the jump to row 0 at the end does not touch the price field.
void TFAuftragPreis::FuelleGrid()
{
    FFuelle = true;
    Grid->clearContents();
    Grid->setRowCount(FListe.size());
    bool ErsteKopfzeile = true;
    for (int i = 0; i < FListe.size(); ++i) {
        const PreisInfoRec &r = FListe.at(i);
        QString Kurier, Produkt;
        if (r.KuNr == 0) {
            // The first row with carrier 0 is the international shipment, any later one the
            // station, matching the order in which ErmittlePreisInfos prepends them.
            if (ErsteKopfzeile) {
                Kurier = QStringLiteral("(INT)");
                Produkt = QStringLiteral("Internationale Sendung");
            } else {
                Kurier = IntStationKennung;
                Produkt = IntStationName;
            }
            ErsteKopfzeile = false;
        } else {
            Kurier = GetKurierName(r.KuNr, false);
            Produkt = DM->GetProduktName(r.KuNr, r.ProduktId);
        }
        const QStringList Texte{r.Waehlbar ? QString() : QStringLiteral("X"), Kurier, Produkt, FmtPreis(r.Preis),
                                QString::number(r.Termin), r.Zone};
        for (int c = 0; c < SpAnzahl; ++c)
            Grid->setItem(i, c, new QTableWidgetItem(Texte.at(c)));
    }
    if (!FListe.isEmpty())
        Grid->setCurrentCell(0, SpKurier);
    FFuelle = false;
}

// Takes over list and order, fills the grid, preselects a row and then sets the price.
// BtnAlleKuriereClick passes FVorgang itself, so FVorgang must not be cleared before Vorgang has
// been read.
void TFAuftragPreis::ZeigePreise(const PreisInfoArray &Liste, const TVorgang &Vorgang, int Maske, bool AlleKuriere,
                                 double Gewicht)
{
    FListe = Liste;
    FVorgang = Vorgang;
    FMaske = Maske;
    FAlleKuriere = AlleKuriere;
    FAusland = PreisUebersichtLand(Vorgang) != QLatin1String("D");
    QLocale De(QLocale::German);
    De.setNumberOptions(QLocale::OmitGroupSeparator);
    laAuftrag->setText(Vorgang.AuftrNr);
    laDestination->setText(Vorgang.LiefLand + "-" + Vorgang.LiefPlz + " " + Vorgang.LiefOrt);
    laProdukt->setText(GetSendArtName(Vorgang.SendArtNr));
    laAnzahl->setText(QString::number(Vorgang.Anzahl));
    // Gewicht is at least the entered weight, so a larger value means that the billing weight
    // decided and the caption says so.
    const bool Volumen = Gewicht > Vorgang.Gewicht;
    laGewichtText->setText(Volumen ? QStringLiteral("Vol-Gew.") : QStringLiteral("Gewicht"));
    laGewicht->setText(De.toString(Volumen ? Gewicht : Vorgang.Gewicht, 'f', 2) + " kg");
    laTermin->setText(QString::number(Vorgang.LiefZeitBis) + " h");
    QString Kurier = GetKurierName(Vorgang.KurierId, true);
    // If another carrier picks the shipment up, both are shown as "pickup => delivery".
    if (IstFremdAuftrag(Vorgang.SendArtNr, Vorgang.FaNr) && Vorgang.AbholKurier != Vorgang.KurierId)
        Kurier = GetKurierName(Vorgang.AbholKurier, true) + " => " + Kurier;
    laKurier->setText(Kurier);

    FuelleGrid();
    // preselection: the cheapest usable row that is no own-network 2Days row,
    // else the first own-network row, else the first row
    int Wahl = -1;
    double Minimum = StartMinimum;
    // With a 2Days row at 4.00 and others at 6.00 and 5.50 the row at 5.50 is preselected. Among
    // equal prices the first one wins.
    for (int i = 0; i < FListe.size(); ++i)
        if (FListe[i].Preis > PreisGefunden && !IstEigenes2Days(FListe[i]) && FListe[i].Preis < Minimum) {
            Minimum = FListe[i].Preis;
            Wahl = i;
        }
    if (Wahl < 0)
        for (int i = 0; i < FListe.size() && Wahl < 0; ++i)
            if (FListe[i].KuNr == KurierQov)
                Wahl = i;
    if (Wahl < 0)
        Wahl = 0;
    // An empty list gives Wahl 0 as well and is stopped by the size check.
    if (Wahl < FListe.size() && Wahl != Grid->currentRow())
        Grid->setCurrentCell(Wahl, SpKurier);
    // after the preselection, which puts the row's price there
    if (IsProduktWert(Vorgang.SendArtNr)) {
        double Preis = 0;
        // Runs through to the end, so the last matching row supplies the price; without a match it
        // is 0.
        for (const PreisInfoRec &r : FListe)
            if (r.KuNr == KurierQov && IsProduktWert(r.ProduktId))
                Preis = r.Preis;
        EdEKPreis->SetAsFloat(Preis);
    } else {
        // The price stored in the order wins over that of the preselected row. If it is 0,
        // BtnOKClick fills in the row's price.
        EdEKPreis->SetAsFloat(Vorgang.EKPreis);
    }
    SetzeGroesse();
}

// Makes the window tall enough for all rows but no taller than the screen, and at least 560 wide.
// It needs the filled grid, as it adds up the real row heights.
void TFAuftragPreis::SetzeGroesse()
{
    const QScreen *Bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect Flaeche = Bildschirm ? Bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
    Grid->setColumnWidth(SpMarke, 20);
    for (int c : {SpKurier, SpPreis, SpTermin, SpZone})
        Grid->setColumnWidth(c, 80);
    // the product column takes what the others leave
    Grid->horizontalHeader()->setSectionResizeMode(SpProdukt, QHeaderView::Stretch);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int Breite = std::max(width(), 560);
    int Zeilen = 0;
    for (int r = 0; r < Grid->rowCount(); ++r)
        Zeilen += Grid->rowHeight(r);
    const int Hoehe = PanelTitel->sizeHint().height() + PanelButtons->sizeHint().height() +
                      Grid->horizontalHeader()->sizeHint().height() + Zeilen + Grid->frameWidth() * 2 + 2;
    resize(Breite, std::min(Hoehe, Flaeche.height()));
    // Centres vertically and keeps the horizontal position: a window 600 high on an area of 1000
    // starts 200 below its top.
    move(x(), Flaeche.top() + (Flaeche.height() - height()) / 2);
}

// The change of row runs through currentCellChanged into GridSelectCell; a row that is already
// current triggers nothing.
void TFAuftragPreis::WaehleZeile(int Zeile)
{
    if (Zeile >= 0 && Zeile < Grid->rowCount())
        Grid->setCurrentCell(Zeile, SpKurier);
}

void TFAuftragPreis::GridSelectCell(int Zeile)
{
    if (Zeile < 0 || Zeile >= FListe.size())
        return;
    // A locked row disables OK and leaves the price field as it was.
    const bool Frei = Grid->item(Zeile, SpMarke)->text() != QLatin1String("X");
    BtnOK->setEnabled(Frei);
    if (Frei)
        EdEKPreis->SetAsFloat(FListe[Zeile].Preis);
    const QString Kuerzel = Grid->item(Zeile, SpKurier)->text();
    laDestination->setText(Kuerzel + " " + QString::number(FListe[Zeile].KuNr) + " " +
                           QString::number(GetKurierIndex(FListe[Zeile].KuNr)));
}

void TFAuftragPreis::GridDblClick(int Zeile)
{
    if (Zeile >= 0 && Zeile < Grid->rowCount() && Grid->item(Zeile, SpMarke)->text() != QLatin1String("X"))
        BtnOKClick();
}

void TFAuftragPreis::BtnOKClick()
{
    const int Zeile = Grid->currentRow();
    // A price of 0 counts as not entered and is replaced by that of the current row, so 0 cannot
    // be confirmed for a priced row.
    if (EdEKPreis->AsFloat() == 0 && Zeile >= 0 && Zeile < FListe.size())
        EdEKPreis->SetAsFloat(FListe[Zeile].Preis);
    accept();
}

void TFAuftragPreis::BtnAlleKuriereClick()
{
    // At most one old row stays visible while the prices are being looked up.
    Grid->setRowCount(std::min(Grid->rowCount(), 1));
    PreisInfoArray Liste;
    int Bester = 0, Produkt = 0;
    double Gewicht = 0;
    // The pressed button widens the search but not the choice: with FMaske 3 a carrier with bit 4
    // is listed and locked, since 4 & 3 is 0.
    ErmittlePreisInfos(Liste, Bester, Produkt, Gewicht, BtnAlleKuriere->isChecked() ? KurierMaske : FMaske, FMaske,
                       FVorgang, true);
    ZeigePreise(Liste, FVorgang, FMaske, FAlleKuriere, Gewicht);
}

// Meant to be called after the dialog is accepted. Without a current row only Station335 is set,
// and the other values stay as the caller passed them.
void TFAuftragPreis::HoleAuswahl(int &KurierId, int &HubProduktID, bool &Station335, double &EKPreis)
{
    const int Zeile = Grid->currentRow();
    Station335 = false;
    if (Zeile < 0 || Zeile >= FListe.size())
        return;
    const QString Kuerzel = Grid->item(Zeile, SpKurier)->text();
    const QString Produkt = Grid->item(Zeile, SpProdukt)->text();
    // The carrier number is found again through the short name in the grid; head rows give 0
    // without a look-up.
    KurierId = FListe[Zeile].KuNr == 0 ? 0 : GetKurierID(Kuerzel, false);
    // The product number is taken from the name shown, through a different look-up for each of the
    // two carriers. Other carriers get 0, and so does a negative result for the own network.
    if (KurierId != 0 && KurierId == KurierQov)
        HubProduktID = std::max(0, GetProduktNrByName(Produkt));
    else if (KurierId != 0 && KurierId == KurierDeKu)
        HubProduktID = DM->GetProduktIdByName(KurierDeKu, Produkt);
    else
        HubProduktID = 0;
    EKPreis = EdEKPreis->AsFloat();
    // Abroad row 1 is the second head row, the station. At home the same row is an ordinary
    // product, hence the second condition.
    Station335 = (Zeile == 1) && FAusland;
}

void TFAuftragPreis::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (FErsteAktivierung) {
        FErsteAktivierung = false;
        // setChecked() does not emit clicked, so the handler is called directly. FErsteAktivierung
        // keeps a later show from repeating the search.
        if (FAlleKuriere) {
            BtnAlleKuriere->setChecked(true);
            BtnAlleKuriereClick();
        }
    }
}

bool TFAuftragPreis::eventFilter(QObject *Objekt, QEvent *Event)
{
    // Enter moves on to the next control
    if (Event->type() == QEvent::KeyPress) {
        const auto *Taste = static_cast<QKeyEvent *>(Event);
        // With a modifier such as Ctrl the key goes on to the control; returning true keeps it
        // from the grid, the price field and the dialog.
        if ((Taste->key() == Qt::Key_Return || Taste->key() == Qt::Key_Enter) && Taste->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(Objekt, Event);
}
