// The delivery label of the own network: sender, delivery date and window,
// the delivering station's line in a black box and its code, the recipient,
// product, weight, count and measures, and one barcode of the parcel.

#include "data/Globals.h"
#include "records/UProdukt.h"
#include "shipping/ULabelObject.h"
#include "shipping/UZebraLabel.h"

#include <QColor>

namespace {

// The product name on two lines: an exchange says so on the second, a long
// name is split at its first blank.
void ProduktZeilen(int32_t Produkt, int32_t Status, QString &Zeile1, QString &Zeile2)
{
    // Bit 0x8000 is removed before the lookup, so 0x8013 is looked up as 19.
    Zeile1 = GetSendArtName(Produkt & ~0x8000);
    Zeile2.clear();
    // Either of the two low bits is enough. The product name then stays whole on the first line,
    // however long it is.
    if (Status & 3) {
        Zeile2 = QStringLiteral("Austausch");
        return;
    }
    const int Blank = int(Zeile1.indexOf(QLatin1Char(' ')));
    // Names of up to 15 characters or without a blank stay on one line. "Express Zustellung" has
    // 18 characters and its blank at 7, giving "Express" and "Zustellung".
    if (Zeile1.size() > 15 && Blank >= 0) {
        // The second line must be taken first, because the next statement cuts the name it comes
        // from.
        Zeile2 = Zeile1.mid(Blank + 1);
        Zeile1 = Zeile1.left(Blank);
    }
}

// The texts that the drawn and the ZPL label share; both take them from ZustellTexte, so a change
// to their content reaches both forms.
struct TZustellTexte {
    QString Paketcode, Termin, Volumen, Zeile1, Zeile2, Kennung3, Absender20;
    bool MitGewicht = true; // no product mark: weight, count and measures
};

TZustellTexte ZustellTexte(const TGenericLabel &L)
{
    TZustellTexte T;
    T.Paketcode = FmtPaketBarcode(L.PaketNr, L.PaketAnzahl, L.AuftrNr);
    T.Termin = FmtTermin(L.LiefZeitVon, L.LiefZeitBis, QStringLiteral("h"), true, true);
    T.Volumen = FmtVolumen(L.PaketInfo);
    // Drops the last two characters of the formatted volume; an empty text stays empty.
    T.Volumen.chop(2);
    ProduktZeilen(L.HubProduktID, L.AuftragStatus, T.Zeile1, T.Zeile2);
    T.Kennung3 = L.StatKennung.left(3);
    T.Absender20 = L.AbsName.left(20);
    // Products 19, 20 and 21 carry a large mark instead of weight, count and measures.
    T.MitGewicht = !(L.HubProduktID >= 19 && L.HubProduktID <= 21);
    return T;
}

QString Zaehler(const TGenericLabel &L, const QString &Trenner)
{
    // Pads to at least two digits and never cuts: parcel 2 of 10 gives "02/10", while 100 keeps
    // its three digits.
    return QString::number(L.PaketNr).rightJustified(2, QLatin1Char('0')) + Trenner +
           QString::number(L.PaketAnzahl).rightJustified(2, QLatin1Char('0'));
}

// Both layouts ask for this only when MitGewicht is false, so "48h" stands for products 19 and 20.
QString Produktzeichen(int32_t HubProduktID) { return HubProduktID == 21 ? QStringLiteral("VS") : QStringLiteral("48h"); }

} // namespace

// Draws the label through the Draw helpers, while the ZPL form further down sets the same content
// with its own coordinates. A change of layout therefore has to be made in both.
void TGenericLabel::PrintZustellLabel()
{
    const TZustellTexte T = ZustellTexte(*this);
    const int W = Breite, H = Laenge;
    // The drawing code captures T, W and H by reference, so it may run only while this method is
    // still active.
    ZeichneSeite(-RandRechtsDots, RandObenDots, 0, 0, [&] {
        SetzeSchrift(false, false);
        DrawRahmen(0, 0, W, H);
        DrawCode128(T.Paketcode, LabelRandRechts + 40, -240 - LabelRandOben, 4, 60);

        DrawText(40, 450, 30, PaketBarcode);
        // The font setting holds for the texts that follow, so moving a DrawText across a
        // SetzeSchrift changes its look.
        SetzeSchrift(true, false);
        DrawText(40, 130, 50, T.Absender20);
        DrawText(40, 190, 40, AbsTel);
        SetzeSchrift(false, false);
        DrawText(600, 50, 30, QStringLiteral("Liefer-"));
        DrawText(600, 80, 30, QStringLiteral("Datum:"));
        DrawText(600, 170, 30, QStringLiteral("Liefer-"));
        DrawText(600, 200, 30, QStringLiteral("Termin:"));
        SetzeSchrift(true, false);
        // The black area has to come before the line text, which is white on a transparent ground
        // and would vanish without it.
        DrawSchwarz(1040, 0, W, 220);
        DrawTextFarbig(1070, 216, Station760 ? 140 : 190, Linie, Qt::transparent, Qt::white);
        DrawText(720, 80, 50, LiefDatum);
        DrawText(720, 140, 50, LiefTagText);
        DrawText(720, 200, 50, T.Termin);
        DrawText(1230, 250, 30, QStringLiteral("Station:"));
        // Codes of four or more characters get the smaller type to fit the narrow column right of
        // x 1220.
        DrawText(1265, 400, StationsCode.size() < 4 ? 120 : 100, StationsCode);
        DrawText(40, 620, 45, QStringLiteral("Kunden-Nr.: ") + KdNr);
        DrawText(300, 680, 40, QStringLiteral("Scandatum:"));
        DrawText(300, 740, 40, Druckdatum);

        if (!T.MitGewicht) {
            SetzeSchrift(true, true);
            DrawText(40, 974, 190, Produktzeichen(HubProduktID));
        } else {
            SetzeSchrift(false, false);
            DrawText(40, 790, 30, QStringLiteral("Gewicht:"));
            DrawText(340, 790, 30, QStringLiteral("Anzahl"));
            SetzeSchrift(true, false);
            DrawText(40, 850, 40, Gewicht + QStringLiteral(" kg"));
            DrawText(340, 910, 90, Zaehler(*this, QStringLiteral("/")));
            SetzeSchrift(false, false);
            DrawText(40, 910, 30, QStringLiteral("Volumen: (cm)"));
            // The uncut volume is tested because T.Volumen has already lost its last two
            // characters.
            if (!FmtVolumen(PaketInfo).isEmpty())
                DrawText(40, 970, 30, T.Volumen);
        }

        SetzeSchrift(true, false);
        DrawText(600, 790, 30, QStringLiteral("Ausgeliefert durch:"));
        DrawText(600, 890, 70, ZielStatName);
        DrawText(900, 950, 50, ZielStatTel);
        DrawTextRechts(550, 510, 30, QStringLiteral("Exportstation:"));
        DrawTextRechts(550, 540, 30, KurierKundenNr);
        DrawText(40, 680, 30, T.Zeile1);
        if (!T.Zeile2.isEmpty())
            DrawText(40, 740, 30, T.Zeile2);
        DrawText(40, 530, 40, QStringLiteral("Wendrel"));
        DrawText(600, 600, 90, LiefLand + QStringLiteral(" -") + LiefPlz);
        // W is handed over as the right limit, so a long town or instruction is clipped there.
        DrawTextClipped(600, 670, 70, W, LiefOrt);
        DrawTextClipped(600, 730, 50, W, LiefAnweisung);
        DrawText(630, 270, 40, LiefName);
        DrawText(630, 315, 40, LiefName3);
        DrawText(630, 360, 40, LiefAnsprech);
        DrawText(630, 405, 40, LiefAdr);
        DrawText(630, 450, 40, LiefTel);
        DrawText(1270, 560, 90, T.Kennung3);

        for (int Y : {220, 465, 750})
            DrawLine(0, Y, W, Y);
        DrawLine(1220, 465, W, 465);
        DrawLine(570, 0, 570, 220);
        DrawLine(570, 465, 570, H);
        DrawLine(1220, 220, 1220, 465);
        DrawLine(1220, 465, 1220, 580);
        DrawLine(1220, 580, W, 580);
        // The divider at x 270 runs down to the label's end only when it separates weight and
        // count. With a product mark it stops at 750 and leaves the lower left field undivided.
        if (!T.MitGewicht) {
            DrawLine(270, 750, 270, 620);
        } else {
            DrawLine(0, 870, 270, 870);
            DrawLine(270, H, 270, 620);
        }
        DrawLine(0, 620, 570, 620);
        DrawLine(270, 465, 270, 550);
        DrawLine(0, 550, 570, 550);
    });
}

// With ^FWR the fields are turned by 90 degrees: Y runs along the text and X across it, so a
// smaller X lies further down the label. The recipient's lines therefore step from X 544 down to
// 416.
void TZebraLabel::PrintZustellLabel()
{
    const TZustellTexte T = ZustellTexte(*this);
    // Turns tenths of a millimetre into dots, less one millimetre: a Laenge of 1500 gives (150 -
    // 1) * 8 = 1192. The division drops any rest, so 1505 gives the same.
    const int L = (Laenge / 10 - 1) * 8;
    QByteArray Z = "^XA^CI6^FWR";
    // In these calls one side is 0, so each is a single line: the third argument gives its length
    // along the text, the fourth its length across.
    Z += ZplRahmen(584, 8, L - 1, 0);
    Z += ZplRahmen(392, 968, L - 1, 0);
    Z += ZplRahmen(192, 8, L - 1, 0);
    // Starts at 968 and is shortened by 969, so before margins it ends at L - 1.
    Z += ZplRahmen(304, 968, L - 969, 0);
    Z += ZplRahmen(392, 968, 0, 192);
    Z += ZplRahmen(304, 968, 0, 104);
    Z += ZplRahmen(8, 448, 0, 400);
    Z += ZplRahmen(584, 448, 0, 192);
    Z += ZplRahmen(288, 8, 440, 0);
    Z += ZplRahmen(344, 8, 440, 0);
    Z += ZplRahmen(344, 224, 0, 64);
    // These two lines divide weight, count and volume; a product mark needs the field undivided.
    if (T.MitGewicht) {
        Z += ZplRahmen(8, 224, 0, 280);
        Z += ZplRahmen(104, 8, 216, 0);
    }
    // The bars carry T.Paketcode, repeated as text below them; PaketBarcode is printed only as
    // text.
    Z += ZplCode128(456, 30, QStringLiteral("R"), T.Paketcode);
    Z += ZplTextQuadrat(396, 30, 25, PaketBarcode);
    Z += ZplText(416, 110, 35, 45, T.Paketcode);
    Z += ZplTextQuadrat(720, 480, 25, QStringLiteral("Liefer-"));
    Z += ZplTextQuadrat(696, 480, 25, QStringLiteral("Datum:"));
    Z += ZplTextQuadrat(628, 480, 25, QStringLiteral("Liefer-"));
    Z += ZplTextQuadrat(604, 480, 25, QStringLiteral("Termin:"));
    // Must precede the inverted text, which turns white only over black that is already there.
    Z += ZplBoxSchwarz(600, 840, 170, 340, 340);
    Z += ZplTextInvers(600, 880, 150, 150, Linie);
    Z += ZplTextQuadrat(688, 592, 45, LiefDatum);
    Z += ZplTextQuadrat(640, 592, 45, LiefTagText);
    Z += ZplTextQuadrat(600, 592, 45, T.Termin);
    Z += ZplTextQuadrat(200, 480, 45, LiefAnweisung);
    Z += ZplTextQuadrat(552, 984, 25, QStringLiteral("Station:"));
    // Three characters or fewer get the large type, the same limit as on the drawn label.
    Z += ZplTextQuadrat(392, 1008, StationsCode.size() <= 3 ? 130 : 90, StationsCode);
    Z += ZplText(320, 1000, 60, 60, T.Kennung3);
    if (!T.MitGewicht) {
        Z += ZplText(40, 30, 150, 150, Produktzeichen(HubProduktID));
    } else {
        Z += ZplText(160, 30, 25, 25, QStringLiteral("Gewicht kg"));
        Z += ZplText(128, 262, 25, 25, QStringLiteral("Anzahl"));
        Z += ZplTextQuadrat(120, 30, 35, Gewicht);
        Z += ZplTextQuadrat(24, 262, 65, Zaehler(*this, QStringLiteral(" / ")));
        Z += ZplText(72, 30, 25, 25, QStringLiteral("Volumen: (cm)"));
        // No test for an empty volume is needed here, since an empty field prints nothing.
        Z += ZplTextQuadrat(24, 30, 25, T.Volumen);
    }
    Z += ZplText(544, 544, 30, 30, LiefName);
    Z += ZplText(512, 544, 30, 30, LiefName3);
    Z += ZplText(480, 544, 30, 30, LiefAnsprech);
    Z += ZplText(448, 544, 30, 30, LiefAdr);
    Z += ZplText(416, 544, 30, 30, LiefTel);
    Z += ZplTextQuadrat(304, 480, 80, LiefLand + QStringLiteral(" -") + LiefPlz);
    Z += ZplTextQuadrat(248, 480, 60, LiefOrt);
    Z += ZplTextQuadrat(144, 480, 25, QStringLiteral("Ausgeliefert durch:"));
    Z += ZplText(80, 480, 60, 60, ZielStatName);
    Z += ZplTextQuadrat(640, 30, 45, T.Absender20);
    Z += ZplTextQuadrat(600, 90, 30, AbsTel);
    Z += ZplTextQuadrat(288, 30, 40, QStringLiteral("Kunden-Nr.: ") + KdNr);
    Z += ZplTextQuadrat(248, 240, 30, QStringLiteral("Scandatum:"));
    Z += ZplTextInvers(200, 240, 30, 30, Druckdatum);
    Z += ZplText(24, 640, 40, 40, ZielStatTel);
    Z += ZplTextQuadrat(368, 240, 25, QStringLiteral("Exportstation:"));
    Z += ZplText(344, 240, 25, 25, KurierKundenNr);
    Z += ZplBoxSchwarz(352, 20, 45, 170, 45);
    Z += ZplTextInvers(352, 30, 40, 40, QStringLiteral("Wendrel"));
    Z += ZplText(248, 30, 30, 30, T.Zeile1);
    if (!T.Zeile2.isEmpty())
        Z += ZplText(200, 30, 30, 30, T.Zeile2);
    // The printer starts the label only at ^XZ, so it must stay the last command.
    Z += "^XZ";
    SendZpl(Z);
}
