/*
 * Turns dataset rows into ready-made texts and paints them as three-line entries. Setze reads the
 * whole dataset through Lese into Zeilen, with formats and lookups settled at that point, so
 * painting touches no database. The delegate reads Zeilen directly by row index instead of going
 * through data(), and asks the model's Schrift for the text colour. A changed record therefore
 * shows up only after Setze has run again or Zeilen has been changed.
 */
#include "shipping/UMaLiefernListe.h"

#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/report/QuickRep.h"
#include "data/prices/UProduktDaten.h"
#include "records/UProdukt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// Delivery dates up to and including this day count as not set and leave the column blank.
const QDate NullDatum(1990, 1, 1);

QString Zwei(double Wert) { return FormatFloat("#,##0.00", Wert); }
} // namespace

TLiefernModell::TLiefernModell(bool IstWarteschlange, QObject *Parent)
    : QAbstractListModel(Parent), Warteschlange(IstWarteschlange)
{
}

// A flat list must report no children for a valid parent.
int TLiefernModell::rowCount(const QModelIndex &Parent) const { return Parent.isValid() ? 0 : Zeilen.size(); }

// Serves text and accessibility queries and hands out the record's Nr as UserRole; the visible
// entry is drawn by the delegate.
QVariant TLiefernModell::data(const QModelIndex &Index, int Role) const
{
    if (!Index.isValid() || Index.row() >= Zeilen.size())
        return {};
    const TLiefernZeile &Z = Zeilen[Index.row()];
    if (Role == Qt::DisplayRole || Role == Qt::AccessibleTextRole)
        return Z.FaName + " " + Z.AuftrNr;
    if (Role == Qt::UserRole)
        return Z.Nr;
    return {};
}

// Finds a record again by its key, for example after a reset has made the old indexes invalid.
// Returns -1 when it is not in the list.
int TLiefernModell::ZeileVonNr(int Nr) const
{
    for (int i = 0; i < Zeilen.size(); ++i)
        if (Zeilen[i].Nr == Nr)
            return i;
    return -1;
}

// Replaces the list inside a model reset, so views drop their indexes and selection. The dataset
// is walked to its end and then put back on its first record; its former position is lost.
void TLiefernModell::Setze(TQuery &Q, const TLiefernNachschlag &N)
{
    beginResetModel();
    Zeilen.clear();
    Zeilen.reserve(Q.RecordCount());
    for (Q.First(); !Q.Eof(); Q.Next())
        Zeilen << Lese(Q, N);
    Q.First();
    endResetModel();
}

// Builds the service text from the bits of Sonder. Exactly 0x1000 or 0x2000 gives the full name.
// Otherwise the first match of 0x800, 8 and 1 names the service, so 0x809 shows just "Nachnahme"
// with the price. A 0x1000 or 0x2000 bit besides puts its short name and "+" in front.
QString TLiefernModell::ServiceText(int Sonder, double NNPreis)
{
    QString Text;
    if (Sonder == 0x1000 || Sonder == 0x2000) {
        Text = GetSonderLstgNameFR(Sonder);
    } else {
        if (Sonder & 0x800)
            Text = "Nachnahme " + Zwei(NNPreis) + " EUR";
        else if (Sonder & 8)
            Text = "Persönliche Übergabe";
        else if (Sonder & 1)
            Text = "Messe Service";
        for (int Bit : {0x1000, 0x2000})
            if (Sonder & Bit)
                Text = GetSonderLstgKurz(Bit) + "+" + Text;
    }
    return Text;
}

TLiefernZeile TLiefernModell::Lese(TQuery &Q, const TLiefernNachschlag &N)
{
    auto S = [&Q](const char *F) { return Q.FieldByName(F).AsString(); };
    auto I = [&Q](const char *F) { return Q.FieldByName(F).AsInteger(); };
    TLiefernZeile Z;
    Z.Nr = I("Nr");
    Z.AuftrNr = S("AuftrNr");
    Z.PaketNr = I("PaketNr");
    Z.PaketAnzahl = I("PaketAnzahl");
    Z.FahrerNr = I("FahrerNr");
    Z.FahrerReiheNr = I("FahrerReiheNr");
    Z.Erledigt = Q.FieldByName("Erledigt").AsBoolean();
    // NULL stays an empty QVariant, so that a missing status can be told from status 0.
    Z.AuftrStatus1 = Q.FieldByName("AuftrStatus1").IsNull() ? QVariant() : QVariant(I("AuftrStatus1"));
    Z.Flag = I("Flag");
    Z.AuftragStatus = I("AuftragStatus");
    Z.FaName = S("FaName");
    Z.FaAdr = S("FaAdr");
    Z.FaPLZ = S("FaPLZ");
    Z.FaOrt = S("FaOrt");
    Z.FaAnsprech = S("FaAnsprech");
    const QString Land = S("FaLand");
    // line 1
    Z.Zeitfenster = FmtZeitfensterStr(S("LieferZeitVon"), S("AuftrLieferZeit"), false);
    const QDate Lief = Q.FieldByName("AuftrLieferDat").AsDate();
    if (Lief.isValid() && Lief > NullDatum)
        Z.LieferDat = Lief.toString("dd.MM.yy");
    const int Von = I("AuftrStationVon");
    if (OptBinInUrlaub)
        Z.StationText = QString("%1").arg(Von, 4, 10, QLatin1Char('0'));
    else
        Z.StationText = N.StationsKennung.value(Von, QStringLiteral("???"));
    // line 2
    Z.PaketText = TDM::GetPaketAnzahl(Z.PaketNr, Z.PaketAnzahl);
    const double Gewicht = Q.FieldByName("PaketGewicht").AsFloat();
    if (Gewicht > 0)
        Z.Gewicht = Zwei(Gewicht) + " Kg";
    // Without a country the postcode is left out too and the town stands alone.
    Z.LandPlzOrt = Land.isEmpty() ? Z.FaOrt : Land + "-" + Z.FaPLZ + " " + Z.FaOrt;
    // One hint fits the column: Flag 100 goes before status 100, and both push out phone and
    // remark.
    if (Z.Flag == 100) {
        Z.Hinweis = "City Letter";
        Z.HinweisCityLetter = true;
    } else if (Z.Status1() == 100) {
        Z.Hinweis = "Verlustsendung!!!";
    } else {
        const QString Tel = S("FaTel");
        Z.Hinweis = (Tel.isEmpty() ? QString() : Tel + " ") + S("AuftrBemerkung");
    }
    // line 3
    double Vol = 0;
    // Without a data module the divisor falls back to 6000.
    const int Divisor = DM ? DM->GetVolumenDivisor(Z.AuftrNr, Land, 0) : 6000;
    if (OptBinInUrlaub) {
        if (I("LaengeCM") > 0)
            Vol = BerechneVolumenGewicht(I("LaengeCM"), I("BreiteCM"), I("HoeheCM"), Divisor);
    } else {
        // The key is number and parcel, such as "123/2". Six values are two sets of measures; the
        // second set wins if its first value is above 0. A parcel without an entry leaves the
        // weight at 0 and the text blank.
        const auto M = N.PaketMasse.value(Z.AuftrNr + "/" + QString::number(Z.PaketNr));
        if (M.size() == 6)
            Vol = M[3] > 0 ? BerechneVolumenGewicht(M[3], M[4], M[5], Divisor)
                           : BerechneVolumenGewicht(M[0], M[1], M[2], Divisor);
    }
    if (Vol > 0)
        Z.VolGewicht = Zwei(Vol) + " Kg Vol";
    const int SendArt = I("SendArtNr");
    Z.Produkt = GetSendArtName(SendArt);
    Z.DayProdukt = IstDayProdukt(SendArt);
    const int Art2 = I("Art2");
    if (Art2 > 0)
        Z.Art2Text = GetSendeArtText(Art2, true);
    Z.EName = S("EName");
    Z.Service = ServiceText(I("AuftrSonderlstg"), Q.FieldByName("AuftrNNPreis").AsFloat());
    return Z;
}

// A done row is green whatever its status. The two lists read the other codes differently: 2 is
// red in the normal list but grey in the queue, 99 and 100 are green and red in the queue but
// black in the normal list. Unlisted codes are grey in the queue and black otherwise.
QColor TLiefernModell::Schrift(const TLiefernZeile &Z) const
{
    const QColor Grau(128, 128, 128), Rot(255, 0, 0), Gruen(0, 128, 0), Teal(0, 128, 128);
    if (Z.Erledigt)
        return Gruen;
    const int S = Z.Status1();
    if (Warteschlange) {
        switch (S) {
        case 101: return Teal;
        case 99: return Gruen;
        case 100: return Rot;
        case 1: return Qt::black;
        default: return Grau;
        }
    }
    switch (S) {
    case 0:
    case -1: return Grau;
    case 1: return Qt::black;
    case 2: return Rot;
    case 101: return Teal;
    default: return Qt::black;
    }
}

TLiefernDelegate::TLiefernDelegate(TLiefernModell *Modell, const TZeilenMass &M, QObject *Parent)
    : QStyledItemDelegate(Parent), Mass(M), FModell(Modell)
{
}

QSize TLiefernDelegate::sizeHint(const QStyleOptionViewItem &Opt, const QModelIndex &) const
{
    return QSize(Opt.rect.width(), Mass.Hoehe);
}

// The place of the arrow, 170 from the left and 26 below the top, down to the lower edge. An entry
// 60 high gives 34; the minimum of 1 keeps the rectangle valid in very low rows. Clicks on the
// arrow should be tested against this same rectangle.
QRect TLiefernDelegate::PfeilBereich(const QRect &Zelle)
{
    return QRect(Zelle.left() + 170, Zelle.top() + 26, 11, std::max(1, Zelle.height() - 26));
}

// Left edges of the six columns, widened by one common factor if the date or the bold number would
// not fit. A date 60 wide needs 66 of its 55, so the factor is 1.2 and the edges become 1, 240,
// 480, 576, 642 and 768, as long as the number is at most 120 wide. The factor does not fall below
// 1.
QVector<int> TLiefernDelegate::Spalten(const QFont &Zeile1)
{
    static const QVector<int> Vorgabe{1, 200, 400, 480, 535, 640};
    QFont Fett = Zeile1;
    Fett.setBold(true);
    const QFontMetrics Normal(Zeile1), Breit(Fett);
    constexpr int Abstand = 6;
    // the widest texts of the narrow columns: the date and the consignment number
    const double Faktor =
        std::max({1.0, double(Normal.horizontalAdvance(QStringLiteral("28.12.26")) + Abstand) / (535 - 480),
                  double(Breit.horizontalAdvance(QStringLiteral("000000000000")) + Abstand) / (640 - 535)});
    QVector<int> X;
    for (int x : Vorgabe)
        X << int(std::lround(x * Faktor));
    return X;
}

void TLiefernDelegate::paint(QPainter *P, const QStyleOptionViewItem &Opt, const QModelIndex &Index) const
{
    // The rows are read past the model's own checks, so the bound has to be tested here.
    if (Index.row() >= FModell->Zeilen.size())
        return;
    const TLiefernZeile &Z = FModell->Zeilen[Index.row()];
    const bool Gewaehlt = Opt.state & QStyle::State_Selected;
    // Either of the two lowest bits marks the row: yellow, or magenta when selected. This goes
    // before the normal selection colour.
    const bool Markiert = (Z.AuftragStatus & 3) != 0;
    QColor Hinter = Qt::white;
    if (Markiert)
        Hinter = Gewaehlt ? QColor(255, 0, 255) : QColor(255, 255, 0);
    else if (Gewaehlt)
        Hinter = Highlight.isValid() ? Highlight : Opt.palette.color(QPalette::Highlight);
    P->save();
    P->fillRect(Opt.rect, Hinter);
    const QColor Schrift = FModell->Schrift(Z);
    const QRect R = Opt.rect;
    QFont Gross = Opt.font, Klein = Opt.font;
    Gross.setPointSize(Mass.Schrift1);
    Klein.setPointSize(Mass.Schrift23);
    // the columns, each text cut where the next column begins
    const QVector<int> X = Spalten(Gross);
    // Draws one text cut off 2 pixels before the next column; the last column runs to the edge of
    // the entry. Font and pen are set for each text, so the order of the calls does not matter.
    auto Text = [&](int Spalte, int Oben, const QFont &F, const QString &T, const QColor &Farbe, bool Fett = false,
                    int Versatz = 0) {
        if (T.isEmpty())
            return;
        QFont G = F;
        G.setBold(Fett);
        P->setFont(G);
        P->setPen(Farbe);
        const QFontMetrics FM(G);
        const int Links = R.left() + X[Spalte] + Versatz;
        const int Rechts = Spalte + 1 < X.size() ? R.left() + X[Spalte + 1] - 2 : R.right();
        P->save();
        // With a negative Versatz the text begins left of its column, and the clip has to start
        // there too. Intersecting keeps the clip already set by the view.
        P->setClipRect(QRect(QPoint(std::min(Links, R.left() + X[Spalte]), R.top()), QPoint(Rechts, R.bottom())),
                       Qt::IntersectClip);
        // drawText takes the baseline, so the ascent is added to the top offset.
        P->drawText(Links, R.top() + Oben + FM.ascent(), T);
        P->restore();
    };
    // line 1
    Text(0, Mass.Zeile1, Gross, Z.FaName, Schrift);
    Text(1, Mass.Zeile1, Gross, Z.FaAdr, Schrift);
    Text(2, Mass.Zeile1, Gross, Z.Zeitfenster, Schrift);
    Text(3, Mass.Zeile1, Gross, Z.LieferDat, Schrift);
    Text(4, Mass.Zeile1, Gross, Z.AuftrNr, Schrift, true);
    Text(5, Mass.Zeile1, Gross, Z.StationText, Schrift);
    // line 2
    Text(3, Mass.Zeile2, Klein, Z.PaketText, Schrift);
    Text(2, Mass.Zeile2, Klein, Z.Gewicht, Schrift);
    Text(0, Mass.Zeile2, Klein, Z.FaAnsprech, Schrift);
    Text(1, Mass.Zeile2, Klein, Z.LandPlzOrt, Schrift);
    if (Z.HinweisCityLetter)
        Text(4, Mass.Zeile2, Klein, Z.Hinweis, QColor(0, 0, 255), true);
    else
        Text(4, Mass.Zeile2, Klein, Z.Hinweis, Schrift);
    // line 3
    Text(2, Mass.Zeile3, Klein, Z.VolGewicht, Schrift);
    Text(0, Mass.Zeile3, Klein, Z.Produkt, Z.DayProdukt ? QColor(255, 0, 255) : Schrift);
    if (!Z.Art2Text.isEmpty()) {
        const QFontMetrics FM(Klein);
        const int Breite = FM.horizontalAdvance("19.12.99");
        // Centres the text in the width of a date: with 50 for the date and 20 for the text it
        // moves 15 to the right. A text wider than the date gets a negative offset.
        Text(3, Mass.Zeile3, Klein, Z.Art2Text, Schrift, false, (Breite - FM.horizontalAdvance(Z.Art2Text)) / 2);
    }
    Text(1, Mass.Zeile3, Klein, Z.EName, Schrift);
    Text(4, Mass.Zeile3, Klein, Z.Service, Schrift);
    // the arrow that opens the result choice
    if (!Z.Erledigt) {
        const QRect A = PfeilBereich(R);
        QPainterPath Pfeil;
        Pfeil.moveTo(A.left(), A.top());
        Pfeil.lineTo(A.right(), A.top());
        Pfeil.lineTo(A.center().x(), A.bottom());
        Pfeil.closeSubpath();
        P->fillPath(Pfeil, QColor(0, 0, 128));
    }
    // The dividing line is drawn last, over background and texts.
    P->setPen(QColor(192, 192, 192));
    P->drawLine(R.bottomLeft(), R.bottomRight());
    P->restore();
}
