// The pick-up label of DeKu consignments: sender, ordering customer and
// pick-up driver, the recipient, the delivery date and window, weight and
// parcel count, and two barcodes of the parcel.

#include "data/QovDivTexte.h"
#include "shipping/ULabelObject.h"
#include "shipping/UZebraLabel.h"

namespace {

// The texts that both label writers print in the same form. AbholTexte fills them once per label,
// so the drawn and the ZPL label can't differ in wording or padding.
struct TAbholTexte {
    QString Zeitfenster, Paketcode, PaketzahlText, Land, PartnerDepot, PaketVon;
};

// Reads an hour from text and returns Sonst when the trimmed text is no whole number: "08" gives
// 8, while an empty text or "8:30" gives Sonst. The range is not checked here.
int Stunde(const QString &T, int Sonst)
{
    bool Zahl = false;
    const int Wert = T.trimmed().toInt(&Zahl);
    return Zahl ? Wert : Sonst;
}

TAbholTexte AbholTexte(const TGenericLabel &L)
{
    TAbholTexte T;
    // An order without times still gets a window: a missing start counts as hour 0 and a missing
    // end as hour 17.
    T.Zeitfenster = FmtStundeVoll(Stunde(L.LiefZeitVon, 0)) + QStringLiteral(" - ") +
                    FmtStundeVollEx(Stunde(L.LiefZeitBis, 17));
    T.Paketcode = FmtPaketBarcode(L.PaketNr, L.PaketAnzahl, L.AuftrNr);
    // Continues the printed words "Sendung besteht aus", hence the plural "Paketen": 1 gives "1
    // Paket", 3 gives "3 Paketen".
    T.PaketzahlText = L.PaketAnzahl == 1 ? QStringLiteral("1 Paket")
                                         : QString::number(L.PaketAnzahl) + QStringLiteral(" Paketen");
    T.Land = FmtLandISO(L.LiefLand);
    // Pads to at least three digits and cuts nothing: station 7 prints as "007", station 1234
    // stays "1234".
    T.PartnerDepot = QString::number(L.PartnerStation).rightJustified(3, QLatin1Char('0'));
    T.PaketVon = QString::number(L.PaketNr) + QStringLiteral(" von ") + QString::number(L.PaketAnzahl);
    return T;
}

} // namespace

// Draws the label through the page callback of ZeichneSeite. Each SetzeSchrift call sets the font
// for the texts that follow it, so a DrawText moved past one of them changes its look.
void TGenericLabel::PrintAbholLabel()
{
    const TAbholTexte T = AbholTexte(*this);
    // the margins as configured: every label of a run stands at the same place
    ZeichneSeite(-RandRechtsDotsKonfig, RandObenDotsKonfig, 0, 0, [&] {
        SetzeSchrift(false, false);
        // The check digit is appended here, because the bars are drawn by this program.
        // Interleaved 2 of 5 encodes digits in pairs, so number and check digit together must have
        // an even length.
        DrawI2of5(PaketBarcode + FmtPruefziffer(PaketBarcode), 130, -40, 6, 45);
        DrawCode128(T.Paketcode, 130, -1225, 5, 30);

        SetzeSchrift(true, false);
        DrawText(340, 210, 30, PaketBarcode);
        DrawText(340, 310, 90, T.PartnerDepot);
        DrawText(340, 370, 50, QStringLiteral("0000"));
        DrawText(260, 460, 50, T.Land);
        DrawText(400, 460, 50, LiefPlz);
        DrawText(340, 515, 30, T.PaketVon);
        SetzeSchrift(true, false, true);
        DrawText(40, 560, 30, QStringLiteral("Absender:"));
        SetzeSchrift(false, false);
        DrawText(260, 560, 30, QStringLiteral("Auftraggeber:"));
        DrawText(570, 560, 30, QStringLiteral("Abholer:"));
        SetzeSchrift(true, false);
        // The same customer number stands behind "Auftraggeber:" and behind "Abholer:", so both
        // calls have to change together.
        DrawText(450, 560, 30, KurierKundenNr);
        DrawText(710, 560, 30, KurierKundenNr);
        SetzeSchrift(false, false);
        DrawText(40, 610, 30, AbsName);
        DrawText(40, 690, 30, AbsStrasse);
        DrawText(40, 720, 30, AbsPlzOrt);
        SetzeSchrift(true, false);
        DrawText(40, 800, 70, LiefDatum);
        DrawText(420, 800, 70, T.Zeitfenster);
        SetzeSchrift(true, false, true);
        DrawText(40, 840, 30, QString::fromUtf8("Empfänger:"));
        SetzeSchrift(false, false);
        DrawText(40, 875, 30, LiefName);
        DrawText(40, 910, 30, LiefAnsprech);
        DrawText(40, 945, 30, LiefAdr);
        DrawText(40, 980, 30, T.Land + QLatin1Char('-') + LiefPlz + QLatin1Char(' ') + LiefOrt);
        // Tour is tested as a bit field, not compared as a number: 4104 (4096 + 8) prints the two
        // lines as well. They stand to the right of the recipient's address, at the heights of its
        // second and third line.
        if (Tour & 4096) {
            DrawText(570, 910, 30, QStringLiteral("Keine Alternativzustellung"));
            DrawText(570, 945, 30, QStringLiteral("KA"));
        }
        DrawText(40, 1030, 30, QString::fromUtf8("Gewicht (Packstück):"));
        DrawText(420, 1030, 30, QStringLiteral("Sendung besteht aus"));
        DrawText(40, 1080, 30, Gewicht + QStringLiteral(" kg"));
        DrawText(420, 1080, 30, T.PaketzahlText);
        SetzeSchrift(true, false);
        DrawText(40, 1125, 30, QStringLiteral("Sendungsnummer:"));
        DrawText(420, 1125, 30, StatKennung);

        // three thick rules of five strokes each
        for (int i = 0; i < 5; ++i) {
            // Each pass moves the strokes one unit down, so the first rule covers 310 to 314. The
            // second one spans the label from 40 to 790, the other two only the middle part from
            // 260 to 540.
            DrawLine(260, 310 + i, 540, 310 + i);
            DrawLine(40, 515 + i, 790, 515 + i);
            DrawLine(260, 720 + i, 540, 720 + i);
        }
    });
}

// The same label for printers that understand ZPL. The whole label is collected in one byte array
// with its own set of positions and sent once at the end, so a layout change has to be made in
// both methods.
void TZebraLabel::PrintAbholLabel()
{
    const TAbholTexte T = AbholTexte(*this);
    // ^XA opens the label format and ^FWN makes unrotated fields the default. ^CI6 selects the
    // character set, on which umlauts such as the one in "Empfänger:" depend.
    QByteArray Z = "^XA^CI6^FWN";
    Z += ZplRahmen(276, 355, 4, 248);
    Z += ZplRahmen(100, 479, 4, 750);
    // the printer adds the check digit
    Z += ZplI2of5(172, 80, QStringLiteral("N"), PaketBarcode, true);
    Z += ZplCode128C(172, 1059, QStringLiteral("N"), T.Paketcode, 0);
    Z += ZplTextQuadrat(340, 251, 25, PaketBarcode);
    Z += ZplTextQuadrat(340, 275, 80, T.PartnerDepot);
    Z += ZplTextQuadrat(340, 379, 30, QStringLiteral("0000"));
    Z += ZplTextQuadrat(276, 451, 30, T.Land);
    Z += ZplTextQuadrat(388, 451, 30, LiefPlz);
    Z += ZplTextQuadrat(340, 491, 25, T.PaketVon);
    Z += ZplTextQuadrat(100, 531, 25, QStringLiteral("Absender:"));
    Z += ZplTextQuadrat(276, 531, 25, QStringLiteral("Auftraggeber:"));
    Z += ZplTextQuadrat(524, 531, 25, QStringLiteral("Abholer:"));
    Z += ZplTextQuadrat(428, 531, 25, KurierKundenNr);
    Z += ZplTextQuadrat(636, 531, 25, KurierKundenNr);
    Z += ZplTextQuadrat(100, 571, 25, AbsName);
    Z += ZplTextQuadrat(100, 635, 25, AbsStrasse);
    Z += ZplTextQuadrat(100, 659, 25, AbsPlzOrt);
    Z += ZplTextQuadrat(100, 691, 60, LiefDatum);
    Z += ZplTextQuadrat(404, 691, 60, T.Zeitfenster);
    Z += ZplTextQuadrat(100, 755, 25, QString::fromUtf8("Empfänger:"));
    Z += ZplTextQuadrat(100, 779, 25, LiefName);
    Z += ZplTextQuadrat(100, 811, 25, LiefAnsprech);
    Z += ZplTextQuadrat(100, 835, 25, LiefAdr);
    Z += ZplTextQuadrat(100, 867, 25, T.Land + QLatin1Char('-') + LiefPlz + QLatin1Char(' ') + LiefOrt);
    Z += ZplTextQuadrat(100, 907, 25, QString::fromUtf8("Gewicht (Packstück):"));
    Z += ZplTextQuadrat(404, 907, 25, QStringLiteral("Sendung besteht aus"));
    Z += ZplTextQuadrat(100, 947, 25, Gewicht + QStringLiteral(" kg"));
    Z += ZplTextQuadrat(404, 947, 25, T.PaketzahlText);
    Z += ZplTextQuadrat(100, 979, 25, QStringLiteral("Sendungsnummer:"));
    Z += ZplTextQuadrat(404, 979, 25, StatKennung);
    // ^XZ ends the format begun with ^XA; the printer prints the label only when it has received
    // this.
    Z += "^XZ";
    SendZpl(Z);
}
