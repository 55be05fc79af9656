/*
 * Prints a check report of consignments under coloured status headings. A fixed table maps status
 * numbers to text and severity, and StatusText and StatusFarbe look them up for the group heading.
 * Plain columns are bound to Query directly, while values that must be composed or chosen per row
 * are written by the BeforePrint handlers. Those handlers leave the print flag they receive
 * untouched, so they suppress no band.
 */
#include "shipping/RepPBericht.h"

#include "data/ReportKopf.h"
#include "data/TDM.h"

namespace {

// Rot selects the heading colour: red for entries that report an error, green for the others.
struct TStatusZeile {
    int Status;
    const char *Text;
    bool Rot;
};

// The numbers need not be contiguous, since the lookup compares Status and does not index; 3 has
// no entry.
const TStatusZeile StatusTabelle[] = {
    {0, "Fehler in der Auftrag Erfassung / Bearbeitung!!!", true},
    {1, "Scan Eingang Abholer fehlt!!!", true},
    {2, "Scan Ausgang Pendel fehlt!!!", true},
    {4, "Sendungen für das eigene Gebiet", false},
    {5, "Abholungen", false},
    {6, "Abholungen im Austausch", false},
    {7, "Internationale Abholungen", false},
    {8, "Internationale Sendungen", false},
    {9, "Weiterleitungen", false},
    {10, "Internationale Weiterleitungen", false},
    {11, "Day/Direkt", false},
    {12, "gültige Overnights", false},
    {13, "Adresse für 'Der Kurier' darf nicht länger als 50 Stellen sein !!!", true},
    {14, "Dieses Paket kann keine Wertsendung sein !", true},
};

// Returns a pointer into the static table, or null for an unlisted number, which both callers must
// handle.
const TStatusZeile *SucheStatus(int Status)
{
    for (const TStatusZeile &z : StatusTabelle)
        if (z.Status == Status)
            return &z;
    return nullptr;
}

TQRLabel *Beschriftung(TQRBand *Band, const QString &Name, const QString &Text, double Links, double Oben)
{
    auto *L = Band->Add<TQRLabel>(Name, Links, Oben, 100, 16);
    L->Caption = Text;
    L->Font.Bold = true;
    L->Font.Size = 9;
    return L;
}

// The column name serves both as the control's name and as the bound field, so no handler has to
// fill it.
TQRDBText *Feld(TQRBand *Band, TDataSet *Daten, const QString &Spalte, double Links, double Oben, double Breite)
{
    auto *F = Band->Add<TQRDBText>(Spalte, Links, Oben, Breite, 16);
    F->DataSet = Daten;
    F->DataField = Spalte;
    F->AutoSize = false;
    F->Font.Size = 9;
    return F;
}

} // namespace

// An unlisted status shows as its bare number, so 3 prints "3". The table texts contain umlauts
// and are therefore decoded as UTF-8.
QString TReportPBericht::StatusText(int Status)
{
    const TStatusZeile *z = SucheStatus(Status);
    return z ? QString::fromUtf8(z->Text) : QString::number(Status);
}

// Black sets an unlisted status apart from both the red and the green entries.
QColor TReportPBericht::StatusFarbe(int Status)
{
    const TStatusZeile *z = SucheStatus(Status);
    if (!z)
        return Qt::black;
    return z->Rot ? QColor(255, 0, 0) : QColor(0, 128, 0);
}

TReportPBericht::TReportPBericht()
{
    QuickRep1.DataSet = &Query;
    QuickRep1.ReportTitle = QStringLiteral("Sendungs-Prüfbericht");
    QuickRep1.BeforePrint = [this](bool &d) { QuickRep1BeforePrint(d); };

    GruppeStatus = QuickRep1.CreateGroup(QStringLiteral("GruppeStatus"), 30);
    // Rows of equal Status have to arrive together if each status is to get a single heading.
    GruppeStatus->ExpressionField = QStringLiteral("Status");
    GruppeStatus->ReprintOnNewPage = true;
    laStatus = GruppeStatus->Add<TQRLabel>(QStringLiteral("laStatus"), 0, 8, 600, 20);
    laStatus->Font.Size = 12;
    laStatus->Font.Bold = true;
    GruppeStatus->BeforePrint = [this](bool &d) { GruppeStatusBeforePrint(d); };

    DetailBand = QuickRep1.CreateBand(rbDetail, QStringLiteral("DetailBand"), 78);
    DetailBand->Frame.DrawBottom = true;
    DetailBand->Frame.Color = Qt::lightGray;
    TQRBand *D = DetailBand;
    Beschriftung(D, "laKdNr", "Kd-Nr.:", 0, 4);
    Feld(D, &Query, "FaNr", 90, 4, 80);
    Beschriftung(D, "laKdName", "Kundenname:", 180, 4);
    Feld(D, &Query, "FaName", 270, 4, 200);
    Beschriftung(D, "laVersandNr", "Versand Nr.:", 480, 4);
    Feld(D, &Query, "AuftrNr", 560, 4, 150);
    laAdressArt = Beschriftung(D, "laAdressArt", "Auslieferdaten:", 0, 22);
    Feld(D, &Query, "LiefName", 90, 22, 200);
    Feld(D, &Query, "LiefAdr", 295, 22, 180);
    // A plain label instead of a bound field, because its text is joined from three columns.
    laOrt = D->Add<TQRLabel>(QStringLiteral("laOrt"), 480, 22, 230, 16);
    laOrt->AutoSize = false;
    laOrt->Font.Size = 9;
    Beschriftung(D, "laPaketanzahl", "Paketanzahl:", 0, 40);
    Feld(D, &Query, "Anzahl", 90, 40, 60);
    laStationArt = Beschriftung(D, "laStationArt", "Auslieferstation", 180, 40);
    Beschriftung(D, "laDatum", "/ Datum:", 290, 40);
    laStation = D->Add<TQRLabel>(QStringLiteral("laStation"), 360, 40, 350, 16);
    laStation->AutoSize = false;
    laStation->Font.Size = 9;
    DetailBand->BeforePrint = [this](bool &d) { DetailBandBeforePrint(d); };
}

// Bereichsname is read when printing starts, so it can still be set after construction.
void TReportPBericht::QuickRep1BeforePrint(bool &)
{
    SetReportKopf(&QuickRep1, QStringLiteral("Sendungs-Prüfbericht"), Bereichsname);
}

// Text and colour are set together, because the same label serves all groups and would keep the
// last colour.
void TReportPBericht::GruppeStatusBeforePrint(bool &)
{
    const int Status = Query.FieldByName("Status").AsInteger();
    laStatus->Caption = StatusText(Status);
    laStatus->Font.Color = StatusFarbe(Status);
}

void TReportPBericht::DetailBandBeforePrint(bool &)
{
    // each row says whether its address is the delivery or the pick-up address
    const bool Abhol = Query.FieldByName("MitAbholAdr").AsBoolean();
    // Both captions are assigned in either case; a delivery row after a pick-up row would
    // otherwise keep the pick-up wording.
    laAdressArt->Caption = Abhol ? QStringLiteral("Abholdaten:") : QStringLiteral("Auslieferdaten:");
    laStationArt->Caption = Abhol ? QStringLiteral("Abholstation") : QStringLiteral("Auslieferstation");
    // Gives the form "D-50667 Köln".
    laOrt->Caption = Query.FieldByName("LiefLand").AsString() + "-" + Query.FieldByName("LiefPlz").AsString() + " " +
                     Query.FieldByName("LiefOrt").AsString();
    const int Station = Query.FieldByName("LiefStation").AsInteger();
    // The placeholder stays when there is no data module or the station number is unknown; the
    // name is fetched only after the existence check.
    QString Name = QStringLiteral("???");
    if (DM && DM->ExistQOVStation(Station))
        DM->GetStatName(Station, Name);
    const QDateTime Datum = Query.FieldByName("LiefDatAv").AsDateTime();
    laStation->Caption = Name + " / " + (Datum.isValid() ? Datum.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}
