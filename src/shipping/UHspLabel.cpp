// The Hestrup label: the partner's parcel number as an interleaved 2 of 5
// barcode and in three groups, the partner's delivering station, the
// recipient's postcode in large type, sender and recipient, and the own parcel
// code as a Code 128 barcode.

#include "shipping/ULabelObject.h"
#include "shipping/UZebraLabel.h"

namespace {

struct THspTexte {
    QString Partnernummer, Teil1, Teil2, Teil3, Sendung11, Paketcode, Zaehler, PartnerDepot;
};

THspTexte HspTexte(const TGenericLabel &L)
{
    THspTexte T;
    T.Partnernummer = L.PaketBarcode;
    T.Teil1 = T.Partnernummer.mid(0, 3);
    T.Teil2 = T.Partnernummer.mid(3, 8);
    T.Teil3 = T.Partnernummer.mid(11, 1);
    T.Sendung11 = T.Partnernummer.left(11);
    T.Paketcode = FmtPaketBarcode(L.PaketNr, L.PaketAnzahl, L.AuftrNr);
    T.Zaehler = QString::number(L.PaketNr).rightJustified(2, QLatin1Char('0')) + QStringLiteral(" von ") +
                QString::number(L.PaketAnzahl).rightJustified(2, QLatin1Char('0'));
    T.PartnerDepot = QString::number(L.PartnerStation).rightJustified(3, QLatin1Char('0'));
    return T;
}

} // namespace

void TGenericLabel::PrintHspLabel()
{
    const THspTexte T = HspTexte(*this);
    const int W = Breite, H = Laenge;
    const int DX = RandRechtsDots, DY = RandObenDots;
    ZeichneSeite(-DX, DY, 0, 0, [&] {
        SetzeSchrift(false, false);
        DrawRahmen(0, 0, W, H);
        DrawI2of5(T.Partnernummer, 840 - DX, -40 - 2 * DY, 5, 60);
        DrawCode128(T.Paketcode, 40 - DX, -905 - 2 * DY, 5, 25);

        SetzeSchrift(true, false);
        DrawText(850, 310, 90, T.Teil1);
        DrawText(1020, 300, 50, T.Teil2);
        DrawText(1350, 300, 40, T.Teil3);
        DrawText(765, 985, 120, LiefPlz);
        DrawTextRechts(690, 800, 30, QStringLiteral("Gewicht:"));
        DrawTextRechts(690, 850, 30, Gewicht + QStringLiteral(" kg"));
        DrawTextRechts(690, 690, 30, QString::fromUtf8("Packstücke:"));
        DrawTextRechts(690, 740, 30, T.Zaehler);
        DrawText(140, 310, 40, T.Paketcode);
        DrawText(40, 410, 40, QStringLiteral("Versender:"));
        DrawText(40, 460, 40, AbsName);
        DrawText(40, 510, 40, AbsTel);
        DrawText(40, 560, 40, AbsStrasse);
        DrawText(40, 610, 40, AbsPlzOrt);
        DrawText(785, 410, 40, QString::fromUtf8("Empfänger:"));
        DrawText(785, 460, 40, LiefName);
        DrawText(785, 510, 40, LiefAnsprech);
        DrawText(785, 560, 40, LiefAdr);
        DrawText(785, 610, 40, LiefPlz + QLatin1Char(' ') + LiefOrt);
        DrawTextRechts(1480, 860, 180, T.PartnerDepot);
        DrawText(40, 900, 30, QStringLiteral("Zustelldatum:  ") + LiefDatum);
        DrawTextRechts(436, 800, 30, QStringLiteral("ScanDatum:"));
        DrawTextRechts(436, 850, 30, Druckdatum);
        DrawTextRechts(240, 800, 30, QStringLiteral("Exportstation:"));
        DrawTextRechts(240, 850, 30, KurierKundenNr);
        DrawText(40, 690, 30, QStringLiteral("Sendung:"));
        DrawText(40, 740, 30, T.Sendung11);
        DrawText(785, 860, 140, FmtZielstation(KurierStatName));

        DrawLine(745, 0, 745, H);
        for (int Y : {323, 646, 860})
            DrawLine(0, Y, W, Y);
        DrawLine(0, 753, 745, 753);
        DrawLine(248, 753, 248, 860);
        DrawLine(496, 646, 496, 860);
        DrawLine(1117, 860, 1117, H);
    });
}

void TZebraLabel::PrintHspLabel()
{
    const THspTexte T = HspTexte(*this);
    const int L = (Laenge / 10 - 1) * 8;
    QByteArray Z = "^XA^CI6^FWR";
    Z += ZplRahmen(520, 8, L, 0);
    Z += ZplRahmen(264, 8, L, 0);
    Z += ZplRahmen(8, 576, 0, 768);
    Z += ZplRahmen(120, 8, L, 0);
    Z += ZplRahmen(192, 8, 568, 0);
    Z += ZplRahmen(120, 384, 0, 152);
    Z += ZplRahmen(120, 184, 0, 72);
    Z += ZplRahmen(8, 848, 0, 112);
    Z += ZplText(160, 424, 25, 25, QStringLiteral("Gewicht kg"));
    Z += ZplTextQuadrat(128, 448, 25, Gewicht);
    Z += ZplText(240, 408, 25, 25, QString::fromUtf8("Packstücke:"));
    Z += ZplTextQuadrat(200, 424, 25, T.Zaehler);
    Z += ZplText(240, 32, 25, 25, QStringLiteral("Sendung:"));
    Z += ZplTextQuadrat(200, 24, 25, T.Sendung11);
    Z += ZplText(160, 32, 25, 25, QStringLiteral("Exportstation:"));
    Z += ZplTextQuadrat(128, 32, 25, KurierKundenNr);
    Z += ZplText(160, 216, 25, 25, QStringLiteral("Scandatum:"));
    Z += ZplTextQuadrat(128, 232, 25, Druckdatum);
    Z += ZplText(464, 32, 25, 25, QStringLiteral("Versender:"));
    Z += ZplTextQuadrat(424, 32, 40, AbsName);
    Z += ZplTextQuadrat(384, 32, 40, AbsTel);
    Z += ZplTextQuadrat(344, 32, 40, AbsStrasse);
    Z += ZplTextQuadrat(304, 32, 40, AbsPlzOrt);
    Z += ZplText(464, 640, 25, 25, QString::fromUtf8("Empfänger:"));
    Z += ZplTextQuadrat(424, 640, 40, LiefName);
    Z += ZplTextQuadrat(384, 640, 40, LiefAnsprech);
    Z += ZplTextQuadrat(344, 640, 40, LiefAdr);
    Z += ZplTextQuadrat(304, 640, 40, LiefPlz + QLatin1Char(' ') + LiefOrt);
    Z += ZplTextQuadrat(144, 928, 65, T.PartnerDepot);
    Z += ZplTextQuadrat(136, 616, 65, KurierStatName);
    Z += ZplTextQuadrat(24, 616, 65, LiefPlz);
    Z += ZplText(80, 32, 25, 25, QStringLiteral("Zustelldatum:"));
    Z += ZplTextQuadrat(80, 240, 25, LiefDatum);
    Z += ZplI2of5(616, 616, QStringLiteral("R"), T.Partnernummer, false);
    Z += ZplCode128C(8, 32, QStringLiteral("R"), T.Paketcode, 60);
    Z += ZplTextQuadrat(528, 648, 60, T.Teil1);
    Z += ZplTextQuadrat(536, 792, 40, T.Teil2);
    Z += ZplTextQuadrat(536, 1040, 40, T.Teil3);
    Z += ZplTextQuadrat(528, 176, 40, Fmt0000(AuftrStation) + QString::number(AuftrNr));
    Z += "^XZ";
    SendZpl(Z);
}
