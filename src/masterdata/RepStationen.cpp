#include "masterdata/RepStationen.h"

#include "base/DL_RPT.h"
#include "data/ReportKopf.h"
#include "platform/db/Dataset.h"
#include "platform/report/QuickRep.h"

namespace {

double Mm(double X) { return TQRPrinter::Mm(X); }

// Column positions and widths in millimetres.
constexpr double Spalte[] = {0, 18, 86, 138};
constexpr double Breite[] = {17, 67, 51, 52};
constexpr double Zeile = 4.2;

QString Text(const TDataSet *D, const char *Feld)
{
    const TField *F = D ? D->FindField(QString::fromLatin1(Feld)) : nullptr;
    return F ? F->AsString() : QString();
}

} // namespace

QString DepotStatusDruck(const QString &Wert)
{
    bool Ok = false;
    const int n = Wert.trimmed().toInt(&Ok);
    if (!Ok)
        return QStringLiteral("???");
    if (n == 1)
        return QStringLiteral("Depot");
    if (n == 2)
        return QStringLiteral("Co-Loader");
    return QString::number(n);
}

TReportStationen::TReportStationen() : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("QuickRep1")))
{
    QuickRep1->ReportTitle = QStringLiteral("Stationsliste");
    QuickRep1->Page.LeftMargin = QuickRep1->Page.RightMargin = Mm(10);
    QuickRep1->Page.TopMargin = QuickRep1->Page.BottomMargin = Mm(10);
    QuickRep1->Font.Name = QStringLiteral("Arial");
    QuickRep1->Font.Size = 8;

    ColumnHeaderBand1 = QuickRep1->CreateBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), Mm(4 * Zeile + 2));
    ColumnHeaderBand1->Frame.DrawBottom = true;
    const char *Koepfe[4][4] = {{"Stat.-Nr.", "", "", ""},
                                {"Stationsname", "Stationsleiter", "Straße", "Ort"},
                                {"Telefon", "Fax", "Bemerkung", ""},
                                {"Not Telefon 1", "Not Telefon 2", "eMail", "Status"}};
    for (int s = 0; s < 4; ++s) {
        for (int z = 0; z < 4; ++z) {
            if (!*Koepfe[s][z])
                continue;
            auto *L = ColumnHeaderBand1->Add<TQRLabel>(QStringLiteral("QRLabelKopf%1%2").arg(s + 1).arg(z + 1),
                                                       Mm(Spalte[s]), Mm(1 + z * Zeile), Mm(Breite[s]), Mm(Zeile));
            L->Caption = QString::fromUtf8(Koepfe[s][z]);
            L->Font = QuickRep1->Font;
            L->Font.Bold = true;
        }
    }
    DetailBand1 = QuickRep1->CreateBand(rbDetail, QStringLiteral("DetailBand1"), Mm(4 * Zeile + 2));
    DetailBand1->Frame.DrawBottom = true;
    DetailBand1->Frame.Color = Qt::lightGray;
    for (int s = 0; s < 4; ++s) {
        for (int z = 0; z < 4; ++z) {
            auto *L = DetailBand1->Add<TQRLabel>(QStringLiteral("QRFeld%1%2").arg(s + 1).arg(z + 1), Mm(Spalte[s]),
                                                 Mm(1 + z * Zeile), Mm(Breite[s]), Mm(Zeile));
            L->Font = QuickRep1->Font;
            L->AutoSize = false;
            Feld[s][z] = L;
        }
    }
    DetailBand1->BeforePrint = [this](bool &P) { DetailBand1BeforePrint(P); };
    SetReportKopf(QuickRep1.get(), QStringLiteral("Stationsliste"), QString());
    SetzeRptView(*QuickRep1);
}

TReportStationen::~TReportStationen() = default;

void TReportStationen::DetailBand1BeforePrint(bool &)
{
    const TDataSet *D = QuickRep1->DataSet;
    const QString Nr = Text(D, "StatNr");
    bool Zahl = false;
    const int n = Nr.toInt(&Zahl);
    Feld[0][0]->Caption = Zahl ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : Nr;
    Feld[0][1]->Caption = Text(D, "StatKennung");
    Feld[1][0]->Caption = Text(D, "StatName");
    Feld[1][1]->Caption = Text(D, "StatStatLeiter");
    Feld[1][2]->Caption = Text(D, "StatStrasse");
    Feld[1][3]->Caption = Text(D, "StatLand") + QStringLiteral("-") + Text(D, "StatPLZ") + QLatin1Char(' ')
        + Text(D, "StatOrt");
    Feld[2][0]->Caption = Text(D, "StatTelefon");
    Feld[2][1]->Caption = Text(D, "StatFax");
    Feld[2][2]->Caption = Text(D, "StatBemerkung");
    Feld[3][0]->Caption = Text(D, "StatNotTelefon1");
    Feld[3][1]->Caption = Text(D, "StatNotTelefon2");
    Feld[3][2]->Caption = Text(D, "eMail");
    Feld[3][3]->Caption = DepotStatusDruck(Text(D, "DepotStatus"));
}
