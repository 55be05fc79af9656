// The routing label: the standard parcel label of the own network on a large
// label, drawn and as ZPL, with the depot scan and the line scan.

#include "base/NORV_Printer.h"
#include "data/Globals.h"
#include "platform/print/Canvas.h"
#include "shipping/ULabelObject.h"
#include "shipping/UZebraLabel.h"

#include <QColor>

#include <exception>

namespace {

// What both forms print beside the label fields.
struct TRoutingTexte {
    // Produktzeichen stays empty for products without a mark, and the drawn form takes that as the
    // sign to print the package counter instead.
    QString Paketcode, Liniencode, Depot, Termin, Volumen, Produktzeichen;
};

// Prepares the texts once for both forms, so that the drawn label and the ZPL label carry the same
// codes.
TRoutingTexte RoutingTexte(const TGenericLabel &L)
{
    TRoutingTexte T;
    T.Paketcode = FmtPaketBarcode(L.PaketNr, L.PaketAnzahl, L.AuftrNr);
    T.Liniencode = FmtLinienBarcode(L.PaketNr, L.PaketAnzahl, L.AuftrNr, L.LiefStation);
    T.Depot = FmtDepotNr(L.LiefStation);
    T.Termin = FmtTermin(L.LiefZeitVon, L.LiefZeitBis, QStringLiteral("h"), true, true);
    // without the "cm": it ends in a blank
    T.Volumen = FmtVolumen(L.PaketInfo);
    // An empty volume stays empty: chop on a string shorter than the count just leaves nothing.
    T.Volumen.chop(2);
    if (L.HubProduktID == 21)
        T.Produktzeichen = QStringLiteral("VS");
    else if (L.HubProduktID == 19 || L.HubProduktID == 20)
        T.Produktzeichen = QStringLiteral("48h");
    return T;
}

// Pads both numbers to two digits: package 3 of 12 with "/" gives "03/12". Longer numbers are not
// cut, so 100 stays "100".
QString Zaehler(const TGenericLabel &L, const QString &Trenner)
{
    return QString::number(L.PaketNr).rightJustified(2, QLatin1Char('0')) + Trenner +
           QString::number(L.PaketAnzahl).rightJustified(2, QLatin1Char('0'));
}

} // namespace

// Draws the label in coordinates that run from 0 to Breite and from 0 to Laenge. Once BeginneSeite
// has succeeded, the page is closed by BeendeSeite, or by BrichSeiteAb when one of the caught
// exceptions interrupts the drawing; a new early return in between would leave it open.
void TGenericLabel::PrintRoutingLabel()
{
    const TRoutingTexte T = RoutingTexte(*this);
    const int W = Breite, H = Laenge;
    // MX and MY shift the page as a whole, while BX and BY move just the two bar codes. The bar
    // codes take their vertical position as a negative number, unlike the texts.
    const int MX = RandRechts, MY = RandOben, BX = RandBarcodeRechts, BY = RandBarcodeOben;
    if (!BeginneSeite(-MX, MY, 60, 60))
        return;
    try {
        // the depot scan
        DrawCode128(T.Paketcode, BarcodeVersatz(MX, true) + BX + 50, -48 - BarcodeVersatz(MY, false) - BY, 4, 50);

        SetzeSchrift(false, false);
        DrawText(50, 50, 30, QStringLiteral("WendrelDepotScan"));
        DrawText(50, 190, 30, FmtGruppen16(T.Paketcode) + QStringLiteral("     ") + PaketBarcode);
        SetzeSchrift(true, false);
        DrawText(680, 60, 40, QStringLiteral("ML-Routing"));
        // Up to three characters fit at size 120; a longer depot number is drawn smaller to stay
        // clear of the line box beside it.
        DrawText(680, 190, T.Depot.size() < 4 ? 120 : 100, T.Depot);
        // Printed white on black. Station760 gets a smaller size and starts further left.
        if (Station760)
            DrawTextFarbig(1050, 200, 140, Linie, Qt::black, Qt::white);
        else
            DrawTextFarbig(1095, 200, 180, Linie, Qt::black, Qt::white);
        DrawText(50, 270, 40, LiefName);
        DrawText(50, 320, 40, LiefName3);
        DrawText(50, 370, 40, LiefAnsprech);
        DrawText(50, 420, 40, LiefTel);
        DrawTextClipped(680, 270, 40, W, LiefAdr);
        DrawText(680, 370, 90, LiefLand + QStringLiteral(" -") + LiefPlz);
        DrawTextClipped(680, 450, 70, W, LiefOrt);
        DrawText(50, 500, 40, QStringLiteral("Versenderdepot: ") + Fmt0000(QOVStation));
        DrawText(50, 545, 40, AbsTel);
        DrawText(50, 590, 30, QStringLiteral("Gewicht:"));
        DrawText(220, 590, 30, Gewicht + QStringLiteral(" kg"));
        DrawText(50, 660, 30, QStringLiteral("Volumen:"));
        if (!FmtVolumen(PaketInfo).isEmpty())
            DrawText(220, 660, 30, T.Volumen);
        DrawText(50, 775, 70, ZielStatName);
        DrawText(50, 860, 40, QStringLiteral("Zustelldepot: ") + Fmt0000(LiefStation));
        DrawText(50, H - 50, 40, ZielStatTel);
        // The product mark takes the place of the package counter. The font is set back afterwards
        // because the delivery texts that follow rely on it.
        if (!T.Produktzeichen.isEmpty()) {
            SetzeSchrift(true, true);
            DrawText(490, 680, 140, T.Produktzeichen);
            SetzeSchrift(true, false);
        } else {
            DrawText(490, 590, 30, QString::fromUtf8("Packstück:"));
            DrawText(540, 660, 50, Zaehler(*this, QStringLiteral("/")));
        }
        DrawText(780, 500, 40, QStringLiteral("Lieferdatum:"));
        DrawText(1060, 500, 40, LiefDatum);
        DrawText(780, 560, 40, QStringLiteral("Liefertermin:"));
        DrawText(1060, 560, 40, T.Termin);
        DrawText(1060, 620, 40, LiefTagText);
        DrawTextClipped(780, 680, 40, W, LiefAnweisung);

        // the line scan, its text on white
        DrawCode128(T.Liniencode, BarcodeVersatz(MX, true) + BX + 470, -800 - BarcodeVersatz(MY, false) - BY, 3, 80);
        SetzeSchrift(false, false);
        DrawTextFarbig(820, 810, 30, QStringLiteral("DoriziLinienScan ") + FmtGruppen19(T.Liniencode), Qt::white,
                       Qt::black);

        // the frame
        for (int Y : {0, 200, 450, 690, H})
            DrawLineScaled(0, Y, W, Y);
        DrawLineScaled(0, 0, 0, H);
        DrawLineScaled(W, 0, W, H);
        DrawLineScaled(770, 450, 770, 690);
    } catch (const EPrinter &E) {
        BrichSeiteAb(E.Message());
        return;
    } catch (const std::exception &E) {
        BrichSeiteAb(QString::fromUtf8(E.what()));
        return;
    }
    BeendeSeite();
}

// Builds the same label as one ZPL string and sends it at the end in a single call. Later fields
// print over earlier ones, so the order of boxes and texts matters.
void TZebraLabel::PrintRoutingLabel()
{
    const TRoutingTexte T = RoutingTexte(*this);
    // Length of the horizontal rules in dots. The division drops the last digit: a Laenge of 1500
    // gives (150 - 1) * 8 - 1 = 1191, and 1509 gives the same.
    const int L = (Laenge / 10 - 1) * 8 - 1;
    // ^FWR turns the fields by 90 degrees, so the first coordinate falls from the top of the label
    // to its foot: 768 for the heading, 40 for the last station line.
    QByteArray Z = "^XA^CI6^FWR";
    Z += ZplRahmen(640, 8, L, 0);
    Z += ZplRahmen(440, 8, L, 0);
    Z += ZplRahmen(240, 8, L, 0);
    Z += ZplRahmen(240, 566, 0, 200);
    Z += ZplTextQuadrat(768, 56, 25, QStringLiteral("WendrelDepotScan"));
    Z += ZplCode128C(680, 56, QStringLiteral("R"), T.Paketcode, 90);
    Z += ZplTextQuadrat(648, 56, 25, FmtGruppen16(T.Paketcode) + QStringLiteral("    ") + PaketBarcode);
    Z += ZplTextQuadrat(768, 576, 35, QStringLiteral("ML-Routing"));
    Z += ZplTextQuadrat(624, 576, T.Depot.size() <= 3 ? 130 : 90, T.Depot);
    // The black box goes first, and the inverse text then stands out white on it.
    Z += ZplBoxSchwarz(640, 880, 100, 336, 160);
    Z += ZplTextInvers(624, 904, 150, 150, Linie);
    Z += ZplTextQuadrat(592, 32, 35, LiefName);
    Z += ZplTextQuadrat(544, 32, 35, LiefName3);
    Z += ZplTextQuadrat(496, 32, 35, LiefAnsprech);
    Z += ZplTextQuadrat(448, 32, 35, LiefTel);
    // blanks whatever of the four lines runs into the address column
    Z += ZplBoxWeiss(448, 484, 190, 700, 160);
    // The address has to follow the white box, which covers this same area and would blank it.
    Z += ZplTextQuadrat(592, 504, 35, LiefAdr);
    Z += ZplTextQuadrat(512, 504, 80, LiefLand + QStringLiteral(" -") + LiefPlz);
    Z += ZplTextQuadrat(448, 504, 60, LiefOrt);
    Z += ZplTextQuadrat(384, 32, 35, QStringLiteral("Versenderdepot: ") + Fmt0000(QOVStation));
    Z += ZplTextQuadrat(352, 32, 35, AbsTel);
    Z += ZplTextQuadrat(384, 576, 35, QStringLiteral("Lieferdatum:"));
    Z += ZplTextQuadrat(384, 792, 35, LiefDatum);
    Z += ZplTextQuadrat(344, 576, 35, QStringLiteral("Liefertermin:"));
    Z += ZplTextQuadrat(344, 792, 35, T.Termin);
    Z += ZplTextQuadrat(320, 32, 25, QStringLiteral("Gewicht:"));
    Z += ZplTextQuadrat(320, 144, 25, Gewicht + QStringLiteral(" kg"));
    Z += ZplTextQuadrat(304, 792, 35, LiefTagText);
    Z += ZplTextQuadrat(264, 32, 25, QStringLiteral("Volumen:"));
    Z += ZplTextQuadrat(264, 144, 25, T.Volumen);
    Z += ZplTextQuadrat(264, 576, 35, LiefAnweisung);
    // The product is tested here again instead of using Produktzeichen, so a new product mark has
    // to be added both here and in RoutingTexte. "48h" is wider than "VS" and starts 16 dots
    // earlier.
    if (HubProduktID == 21) {
        Z += ZplText(224, 352, 150, 150, QStringLiteral("VS"));
    } else if (HubProduktID == 19 || HubProduktID == 20) {
        Z += ZplText(224, 336, 150, 150, QStringLiteral("48h"));
    } else {
        Z += ZplText(320, 352, 25, 25, QString::fromUtf8("Packstück:"));
        Z += ZplTextQuadrat(256, 392, 45, Zaehler(*this, QStringLiteral(" / ")));
    }
    Z += ZplTextQuadrat(168, 32, 55, ZielStatName);
    Z += ZplTextQuadrat(96, 32, 45, QStringLiteral("Zustelldepot: ") + Fmt0000(LiefStation));
    Z += ZplTextQuadrat(40, 32, 35, ZielStatTel);
    // Clears the ends of long station lines. It must come after them and before the line scan,
    // whose bar code it could otherwise wipe in part.
    Z += ZplBoxWeiss(40, 656, 100, 400, 200);
    Z += ZplTextQuadrat(192, 680, 25, QStringLiteral("DoriziLinienScan ") + FmtGruppen19(T.Liniencode));
    Z += ZplCode128A(24, 416, QStringLiteral("R"), T.Liniencode, 130, QStringLiteral("3, 2.5"));
    Z += "^XZ";
    SendZpl(Z);
}
