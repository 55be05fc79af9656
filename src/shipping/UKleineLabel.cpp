// The small labels of the own network, drawn only: the small routing label
// (labels of at most 70 x 70 mm) and the depot label of the line-label mode.

#include "shipping/ULabelObject.h"

#include <QColor>

#include <cmath>

namespace {

// Order station, consignment number (at least 8 digits) and parcel, joined by Trenner.
QString Kopf(const TGenericLabel &L, const QString &Trenner)
{
    return Fmt0000(L.AuftrStation) + Trenner + QString::number(L.AuftrNr).rightJustified(8, QLatin1Char('0')) +
           Trenner + FmtPaketNrAnzahl(L.PaketNr, L.PaketAnzahl);
}

} // namespace

void TGenericLabel::PrintRoutingLabel2()
{
    const int W = Breite, H = Laenge;
    const int MX = RandRechts, MY = RandOben, BX = RandBarcodeRechts, BY = RandBarcodeOben;
    const QString Liniencode = FmtLinienBarcode(PaketNr, PaketAnzahl, AuftrNr, LiefStation);
    const QString Paketcode = FmtPaketBarcode(PaketNr, PaketAnzahl, AuftrNr);
    ZeichneSeite(-RandRechtsDots, RandObenDots, 160, 160, [&] {
        SetzeSchrift(false, false);
        DrawRahmen(0, 210, W, H);
        DrawCode128(Liniencode, BarcodeVersatz(MX, true) + BX + 20, -545 - BarcodeVersatz(MY, false) - BY, 0, 70);
        DrawCode128(Paketcode, BarcodeVersatz(MX, true) + BX + 20, -50 - BarcodeVersatz(MY, false) - BY, 4, 50);

        DrawTextScaled(100, 550, 20, QStringLiteral("DoriziLinienScan"));
        DrawTextScaled(100, H - 30, 20, FmtGruppen19(Liniencode));
        DrawTextScaled(20, 50, 20, QStringLiteral("WendrelDepotScan"));
        DrawTextScaled(20, 190, 20, FmtGruppen16(Paketcode) + QStringLiteral("    ") + PaketBarcode);
        DrawTextScaled(560, 50, 20, QStringLiteral("ML-Routing"));
        SetzeSchrift(true, false);
        DrawTextScaled(540, 180, 90, FmtDepotNr(LiefStation));
        SetzeSchrift(false, false);
        DrawTextScaled(20, 240, 20, QStringLiteral("Zustellung am:"));
        // dd.mm.yy; the label keeps the short date for its later layouts
        if (LiefDatum.size() == 10)
            LiefDatum.remove(6, 2);
        DrawTextScaled(20, 280, 40, LiefDatum);
        DrawTextScaled(220, 240, 20, QStringLiteral("Termin:"));
        DrawTextScaled(220, 280, 40, FmtTermin(LiefZeitVon, LiefZeitBis, QString(), false, true));
        DrawTextScaled(20, 330, 40, LiefName);
        DrawTextScaled(20, 370, 40, LiefAnsprech.isEmpty() ? LiefName3 : LiefAnsprech);
        DrawTextScaled(20, 410, 40, LiefAdr);
        DrawTextScaled(20, 450, 40, LiefTel);
        SetzeSchrift(true, false);
        DrawTextScaled(20, 505, 40, LiefLand + QStringLiteral("-") + LiefPlz + QStringLiteral(" ") + LiefOrt);
        DrawTextScaled(490, 450, 40, LiefTagText);
        DrawTextFarbig(388, 366, 140, Linie, Qt::black, Qt::white);
        DrawTextScaled(340, 550, 40, QStringLiteral("Zustelldepot: ") + Fmt0000(LiefStation));

        DrawLine(0, 0, W, 0);
        DrawLine(0, 210, W, 210);
        DrawLine(0, H, W, H);
        DrawLine(0, 0, 0, H);
        DrawLine(W, 0, W, H);
    });
}

void TGenericLabel::PrintDepotLabel()
{
    const int W = Breite, H = Laenge;
    const int DX = RandRechtsDots, DY = RandObenDots;
    ZeichneSeite(-DX, DY, 0, 0, [&] {
        SetzeSchrift(false, false);
        DrawRahmen(0, 250, W, H);
        DrawCode128(Kopf(*this, QString()), 15 - int(std::lround(DX / 2.22)),
                    -80 - int(std::lround(-2 * DY / 0.9)), 5, 60);
        SetzeSchrift(true, false);
        DrawTextScaled(60, 60, 50, Kopf(*this, QStringLiteral(" ")));
        DrawTextScaled(330, 460, 30, QStringLiteral("Depot"));
        DrawTextScaled(350, 560, 90, Fmt0000(LiefStation));
        DrawLine(0, 250, W, 250);
        DrawLine(300, 420, W, 420);
        DrawLine(300, 250, 300, W);
    });
}
