/*
 * Builds the postcode list report in code and feeds it row by row from a TPlzModell. The
 * constructor lays out a title band and a detail band from the table Spalten, then hooks the two
 * report events. At print time QuickRep1BeforePrint rewinds the row counter FZeile, and
 * QuickRep1NeedData asks ZeilenTexte for the next row's texts and puts them into the labels.
 * Spalten, Titel, Feld and the list from ZeilenTexte share one column order, so a column has to be
 * added or moved in all of them together. Modell must be set before the preview starts, or the
 * report has no rows.
 */
#include "masterdata/ReportPLZDruck.h"

#include "base/DL_RPT.h"
#include "data/QovDivTexte.h"
#include "data/ReportKopf.h"
#include "masterdata/UPLZV.h"
#include "platform/report/QuickRep.h"

#include <QDateTime>

namespace {

double Mm(double X) { return TQRPrinter::Mm(X); }

// One column of the list: Feld only names the detail label, the values themselves are fetched in
// ZeilenTexte. Titel1 and Titel2 are the two title lines, Rechts aligns title and value to the
// right.
struct TSpalte {
    const char *Feld;
    const char *Titel1, *Titel2;
    double Breite; // mm
    bool Rechts;
};

// The sixteen columns across the 277 mm of a landscape page within its margins.
const TSpalte Spalten[TRepPLZDruck::SpaltenAnzahl] = {
    {"Land", "Land", "", 8, false},
    {"PLZ", "PLZ", "", 13, false},
    {"Ort", "Ort", "", 45, false},
    {"Station", "Station", "", 12, true},
    {"Zone", "Zone", "", 9, true},
    {"LiefernAb", "Zustellung", "ab", 14, false},
    {"KostenFrueh", "Sonder-", "anlieferung", 16, true},
    {"SoKoQOVIntern", " intern", "", 14, true},
    {"MaxAnfahrtZeit", "Anfahrtzeit", "max.", 14, true},
    {"SoKoEinzelAbhol", "Sonder-", "abholung", 16, true},
    {"SoKoQOVAbhol", " intern", "", 14, true},
    {"AbholZeitMin1", "Abholen", "vormittags", 22, false},
    {"AbholZeitMin2", "Abholen", "nachmittags", 22, false},
    {"Laufzeit", "Laufzeit", "min", 10, true},
    {"LaufzeitMax", "max", "", 10, true},
    {"Bemerkung", "Bemerkung", "", 38, false},
};

// Only null prints as nothing; a stored 0 still prints as an amount with two decimals.
QString Geld(const QVariant &W) { return W.isNull() ? QString() : FormatFloat(QStringLiteral("#,##0.00"), W.toDouble()); }

// "hh:mm", empty when hours and minutes are 0.
QString Uhrzeit(const QVariant &W)
{
    const QDateTime D = W.toDateTime();
    // Midnight counts as no time given. Seconds are not looked at, so 00:00:30 prints empty as
    // well.
    if (W.isNull() || !D.isValid() || (D.time().hour() == 0 && D.time().minute() == 0))
        return QString();
    return D.time().toString(QStringLiteral("hh:mm"));
}

// Minimum " - " maximum; the minimum alone when the maximum is 0; empty when the minimum is 0.
QString Abholzeit(const QVariant &Min, const QVariant &Max)
{
    // toInt turns null into 0, so empty columns take the same branches as a stored 0.
    const int Von = Min.toInt(), Bis = Max.toInt();
    if (Von == 0)
        return QString();
    if (Bis == 0)
        return FmtUhrzeit(Von, true);
    return FmtUhrzeit(Von, true) + QStringLiteral(" - ") + FmtUhrzeit(Bis, true);
}

// Compares the text, not the number: null and exactly "0" become empty, everything else prints as
// it stands.
QString LeerBeiNull(const QVariant &W)
{
    const QString T = W.isNull() ? QString() : W.toString();
    return T == QLatin1String("0") ? QString() : T;
}

} // namespace

TRepPLZDruck::TRepPLZDruck() : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("QuickRep1")))
{
    QuickRep1->ReportTitle = QStringLiteral("PLZ-Liste");
    // Height and width are swapped to get the landscape page.
    QuickRep1->Page.Paper = QSizeF(TQRPrinter::A4Hoehe, TQRPrinter::A4Breite);
    QuickRep1->Page.LeftMargin = QuickRep1->Page.RightMargin = Mm(10);
    QuickRep1->Page.TopMargin = QuickRep1->Page.BottomMargin = Mm(10);
    QuickRep1->Font.Name = QStringLiteral("Arial");
    QuickRep1->Font.Size = 7; // height -9

    ColumnHeaderBand1 = QuickRep1->CreateBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), Mm(8));
    ColumnHeaderBand1->Frame.DrawBottom = true;
    DetailBand1 = QuickRep1->CreateBand(rbDetail, QStringLiteral("DetailBand1"), Mm(4));
    // x is the left edge of the current column in mm, the sum of the widths before it: "Ort"
    // starts at 8 + 13 = 21, "Station" at 21 + 45 = 66. Labels are 0.5 mm narrower than their
    // column to keep neighbours apart.
    double x = 0;
    for (int i = 0; i < SpaltenAnzahl; ++i) {
        const TSpalte &S = Spalten[i];
        for (int z = 0; z < 2; ++z) {
            auto *L = ColumnHeaderBand1->Add<TQRLabel>(QStringLiteral("QRLabelTitel%1_%2").arg(i + 1).arg(z + 1), Mm(x),
                                                       Mm(0.5 + z * 3.5), Mm(S.Breite - 0.5), Mm(3.5));
            L->Caption = QString::fromUtf8(z == 0 ? S.Titel1 : S.Titel2);
            L->Font = QuickRep1->Font;
            L->Font.Bold = true;
            L->AutoSize = false;
            L->Alignment = S.Rechts ? taRightJustify : taLeftJustify;
            Titel[i][z] = L;
        }
        auto *F = DetailBand1->Add<TQRLabel>(QStringLiteral("QRDBText%1").arg(QString::fromLatin1(S.Feld)), Mm(x),
                                             Mm(0.3), Mm(S.Breite - 0.5), Mm(3.5));
        F->Font = QuickRep1->Font;
        F->AutoSize = false;
        F->Alignment = S.Rechts ? taRightJustify : taLeftJustify;
        Feld[i] = F;
        x += S.Breite;
    }
    // the column titles of the internal prices
    Titel[7][0]->Caption = QStringLiteral(" intern");
    Titel[10][0]->Caption = QStringLiteral(" intern");
    // the standard head as a page header, so that it prints on every page
    const bool Vorher = KopfAlsSeitenkopf;
    // The flag is shared by the reports, so it is switched on just for this head and then put back
    // to its former value.
    KopfAlsSeitenkopf = true;
    SetReportKopf(QuickRep1.get(), QStringLiteral("PLZ-Liste"), QString());
    KopfAlsSeitenkopf = Vorher;
    QuickRep1->BeforePrint = [this](bool &P) { QuickRep1BeforePrint(P); };
    QuickRep1->OnNeedData = [this](bool &M) { QuickRep1NeedData(M); };
    SetzeRptView(*QuickRep1);
}

// Defined here because the header only declares TQuickRep, and unique_ptr needs the complete type
// to delete it.
TRepPLZDruck::~TRepPLZDruck() = default;

// Without the rewind a second run of the same report would start behind the last row and print
// nothing.
void TRepPLZDruck::QuickRep1BeforePrint(bool &) { FZeile = 0; }

// Also sets Land and IstDeutschland for the row. Modell is used unchecked, so a caller tests it
// first as QuickRep1NeedData does.
QStringList TRepPLZDruck::ZeilenTexte(int r)
{
    const auto W = [&](const char *F) { return Modell->Wert(r, QString::fromLatin1(F)); };
    Land = W("Land").toString();
    IstDeutschland = Land.trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    const QVariant Plz = W("PLZ");
    QString PlzText = Plz.isNull() ? QString() : Plz.toString();
    // German postcodes are padded to five digits, so 1067 prints as 01067. Blank ones stay blank,
    // and those of other countries print as stored.
    if (IstDeutschland && !PlzText.trimmed().isEmpty())
        PlzText = QStringLiteral("%1").arg(PlzText.trimmed().toLongLong(), 5, 10, QLatin1Char('0'));
    const auto T = [&](const char *F) {
        const QVariant V = W(F);
        return V.isNull() ? QString() : V.toString();
    };
    return {Land,
            PlzText,
            T("Ort"),
            T("Station"),
            T("Zone"),
            Uhrzeit(W("LiefernAb")),
            Geld(W("KostenFrueh")),
            Geld(W("SoKoQOVIntern")),
            T("MaxAnfahrtZeit"),
            Geld(W("SoKoEinzelAbhol")),
            Geld(W("SoKoQOVAbhol")),
            Abholzeit(W("AbholZeitMin1"), W("AbholZeitMax1")),
            Abholzeit(W("AbholZeitMin2"), W("AbholZeitMax2")),
            LeerBeiNull(W("Laufzeit")),
            LeerBeiNull(W("LaufzeitMax")),
            T("Bemerkung")};
}

void TRepPLZDruck::QuickRep1NeedData(bool &MoreData)
{
    // Answers whether there is another row to print; false ends the detail lines.
    MoreData = Modell && FZeile < Modell->rowCount();
    if (!MoreData)
        return;
    const QStringList Texte = ZeilenTexte(FZeile++);
    for (int i = 0; i < SpaltenAnzahl; ++i)
        Feld[i]->Caption = Texte.at(i);
}

void PrintPlzListe(const TPlzModell &Modell)
{
    TRepPLZDruck Rep;
    // The report only borrows the model, which has to live until Preview returns.
    Rep.Modell = &Modell;
    Rep.QuickRep1->Preview();
}
