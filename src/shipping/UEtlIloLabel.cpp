// The ETL and ILO label: the partner's parcel number as a Code 128 barcode and
// in dashed groups, the partner's delivering station in large type, sender
// and recipient, dates, window and instruction, the carrier's short name and
// the own parcel code as a second barcode.

#include "records/Kuriere.h"
#include "shipping/ULabelObject.h"
#include "shipping/UZebraLabel.h"

namespace {

struct TEtlIloTexte {
    QString Partnernummer, PartnerGruppen, Paketcode, Zaehler, Zielzeile, Kurzname;
};

TEtlIloTexte EtlIloTexte(const TGenericLabel &L)
{
    TEtlIloTexte T;
    T.Partnernummer = L.PaketBarcode;
    T.PartnerGruppen = FmtPartnerNr(L.Kurier, T.Partnernummer);
    T.Paketcode = FmtPaketBarcode(L.PaketNr, L.PaketAnzahl, L.AuftrNr);
    T.Zaehler = QString::number(L.PaketNr).rightJustified(2, QLatin1Char('0')) + QStringLiteral(" von ") +
                QString::number(L.PaketAnzahl).rightJustified(2, QLatin1Char('0'));
    T.Zielzeile = L.LiefLand + QLatin1Char('-') + L.LiefPlz + QLatin1Char(' ') + L.LiefOrt;
    T.Kurzname = GetKurierName(L.Kurier, false);
    return T;
}

} // namespace

void TGenericLabel::PrintEtlIloLabel()
{
    const TEtlIloTexte T = EtlIloTexte(*this);
    const int W = Breite, H = Laenge;
    const int DX = RandRechtsDots, DY = RandObenDots;
    ZeichneSeite(-DX, DY, 0, 0, [&] {
        SetzeSchrift(false, false);
        DrawRahmen(0, 0, W, H);
        SetzeSchrift(true, false);
        DrawCode128(T.Partnernummer, 600 - DX, -40 - 2 * DY, 3, 60);
        DrawCode128(T.Paketcode, 40 - DX, -905 - 2 * DY, 5, 25);

        DrawText(800, 310, 50, T.PartnerGruppen);
        DrawTextRechts(690, 800, 30, QStringLiteral("Gewicht:"));
        DrawTextRechts(690, 850, 30, Gewicht + QStringLiteral(" kg"));
        DrawTextRechts(690, 690, 30, QString::fromUtf8("Packstücke:"));
        DrawTextRechts(690, 740, 30, T.Zaehler);
        DrawText(40, 330, 120, KurierStatName);
        DrawText(1200, 950, 40, StatKennung);
        DrawText(40, 410, 40, QStringLiteral("Versender:"));
        DrawText(40, 460, 40, AbsName);
        DrawText(40, 510, 40, AbsTel);
        DrawText(40, 560, 40, AbsStrasse);
        DrawText(40, 610, 40, AbsPlzOrt);
        DrawText(785, 410, 40, QString::fromUtf8("Empfänger:"));
        DrawText(785, 460, 40, LiefName);
        DrawText(785, 510, 40, LiefAnsprech);
        DrawText(785, 560, 40, LiefAdr);
        DrawText(785, 630, 50, T.Zielzeile);
        DrawText(40, 900, 30, QStringLiteral("Zustelldatum: ") + LiefDatum);
        DrawTextRechts(436, 800, 30, QStringLiteral("ScanDatum:"));
        DrawTextRechts(436, 850, 30, Druckdatum);
        DrawTextRechts(240, 800, 30, QStringLiteral("Exportstation:"));
        DrawTextRechts(240, 850, 30, KurierKundenNr);
        DrawText(40, 690, 30, QStringLiteral("Sendung:"));
        DrawText(40, 740, 30, T.Paketcode);
        // the carrier's short name, as on the ZPL label
        DrawText(800, 990, 120, T.Kurzname);
        DrawText(800, 690, 30, QStringLiteral("Termin"));
        DrawText(800, 740, 30, QStringLiteral("bis:"));
        DrawText(950, 740, 50, LiefZeitBis + QStringLiteral(":00h"));
        DrawText(1140, 740, 50, LiefTagText);
        DrawText(800, 850, 50, LiefAnweisung);

        DrawLine(745, 320, 745, H);
        for (int Y : {323, 646, 753, 860})
            DrawLine(0, Y, W, Y);
        DrawLine(248, 753, 248, 860);
        DrawLine(496, 646, 496, 860);
        DrawLine(1117, 860, 1117, H);
        DrawLine(1117, 646, 1117, 753);
    });
}

void TZebraLabel::PrintEtlIloLabel()
{
    const TEtlIloTexte T = EtlIloTexte(*this);
    const int L = (Laenge / 10 - 1) * 8;
    QByteArray Z = "^XA^CI6^FWR";
    Z += ZplTextQuadrat(16, 960, 25, StatKennung);
    Z += ZplTextQuadrat(200, 24, 25, T.Paketcode);
    Z += ZplRahmen(520, 8, L, 0);
    Z += ZplRahmen(272, 8, L, 0);
    Z += ZplRahmen(8, 576, 0, 512);
    Z += ZplRahmen(120, 8, L, 0);
    Z += ZplRahmen(192, 8, L, 0);
    Z += ZplRahmen(120, 384, 0, 152);
    Z += ZplRahmen(120, 184, 0, 72);
    Z += ZplRahmen(8, 848, 0, 112);
    Z += ZplRahmen(192, 848, 0, 80);
    Z += ZplText(160, 424, 25, 25, QStringLiteral("Gewicht kg"));
    Z += ZplTextQuadrat(128, 448, 25, Gewicht);
    Z += ZplText(240, 408, 25, 25, QString::fromUtf8("Packstücke:"));
    Z += ZplTextQuadrat(200, 424, 25, T.Zaehler);
    Z += ZplText(240, 32, 25, 25, QStringLiteral("Sendung:"));
    Z += ZplText(160, 32, 25, 25, QStringLiteral("Exportstation:"));
    Z += ZplText(160, 216, 25, 25, QStringLiteral("Scandatum:"));
    Z += ZplTextQuadrat(128, 232, 25, Druckdatum);
    Z += ZplText(464, 640, 25, 25, QString::fromUtf8("Empfänger:"));
    Z += ZplTextQuadrat(424, 640, 40, LiefName);
    Z += ZplTextQuadrat(384, 640, 40, LiefAnsprech);
    Z += ZplTextQuadrat(344, 640, 40, LiefAdr);
    Z += ZplTextQuadrat(280, 640, 60, T.Zielzeile);
    Z += ZplText(80, 32, 25, 25, QStringLiteral("Zustelldatum:"));
    Z += ZplTextQuadrat(80, 240, 25, LiefDatum);
    Z += ZplCode128C(8, 32, QStringLiteral("R"), T.Paketcode, 0);
    Z += ZplText(240, 608, 25, 25, QStringLiteral("Termin"));
    Z += ZplText(200, 608, 25, 25, QStringLiteral("bis:"));
    Z += ZplTextQuadrat(200, 704, 40, LiefZeitBis + QStringLiteral(":00h"));
    Z += ZplText(464, 32, 25, 25, QStringLiteral("Versender:"));
    Z += ZplTextQuadrat(424, 32, 40, AbsName);
    Z += ZplTextQuadrat(384, 32, 40, AbsTel);
    Z += ZplTextQuadrat(344, 32, 40, AbsStrasse);
    Z += ZplTextQuadrat(304, 32, 40, AbsPlzOrt);
    Z += ZplTextQuadrat(200, 888, 40, LiefTagText);
    Z += ZplTextQuadrat(128, 608, 40, LiefAnweisung);
    Z += ZplBoxSchwarz(16, 608, 100, 160, 100);
    Z += ZplTextInvers(8, 608, 100, 100, T.Kurzname);
    Z += ZplTextQuadrat(128, 64, 25, KurierKundenNr);
    Z += ZplText(632, 640, 130, 130, KurierStatName);
    Z += ZplCode128B(544, 112, QStringLiteral("R"), T.Partnernummer);
    Z += ZplTextQuadrat(648, 112, 40, T.PartnerGruppen);
    Z += "^XZ";
    SendZpl(Z);
}
