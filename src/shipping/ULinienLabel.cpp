// The line label ("Express Line") of the own network's line haul: the master
// depot in very large type, line and delivering depot, sender, recipient,
// delivery date and window, product, exchange mark, weight and measures.

#include "records/UProdukt.h"
#include "shipping/ULabelObject.h"
#include "shipping/UZebraLabel.h"

namespace {

struct TLinienTexte {
    QString Kopfcode, Kopftext, Masterdepot, Linie2, Produkt, Adresszeile;
    bool Austausch = false;
};

TLinienTexte LinienTexte(const TGenericLabel &L)
{
    TLinienTexte T;
    const QString Station = Fmt0000(L.AuftrStation);
    const QString Nummer = QString::number(L.AuftrNr).rightJustified(8, QLatin1Char('0'));
    const QString Paket = FmtPaketNrAnzahl(L.PaketNr, L.PaketAnzahl);
    T.Kopfcode = Station + Nummer + Paket;
    T.Kopftext = Station + QLatin1Char(' ') + Nummer + QLatin1Char(' ') + Paket;
    T.Masterdepot = L.LiefPlz.left(1);
    T.Linie2 = Fmt0000(L.LiefStation).left(2);
    T.Produkt = GetSendArtName(L.HubProduktID & ~0x8000);
    T.Austausch = (L.AuftragStatus & 3) != 0;
    T.Adresszeile = L.LiefLand + QLatin1Char('-') + L.LiefPlz + QLatin1Char(' ') + L.LiefOrt;
    return T;
}

} // namespace

void TGenericLabel::PrintLinienLabel()
{
    const TLinienTexte T = LinienTexte(*this);
    const int W = Breite, H = Laenge;
    const int DX = RandRechtsDots, DY = RandObenDots;
    ZeichneSeite(-DX, DY, 0, 0, [&] {
        SetzeSchrift(false, false);
        DrawRahmen(0, 0, W, H);
        DrawCode128(T.Kopfcode, DX + 840, -40 - DY, 5, 60);

        SetzeSchrift(true, false);
        DrawText(900, 310, 50, T.Kopftext);
        DrawTextRechts(690, 800, 30, QStringLiteral("Gewicht:"));
        DrawTextRechts(690, 850, 30, Gewicht + QStringLiteral(" kg"));
        DrawText(530, 690, 40, QStringLiteral("Express"));
        DrawText(530, 730, 40, QStringLiteral("Line"));
        DrawText(40, 900, 30, T.Produkt);
        if (T.Austausch)
            DrawText(40, 950, 40, QStringLiteral("Austausch"));
        DrawText(360, 900, 30, QStringLiteral("Volumen:"));
        DrawText(360, 950, 30, FmtVolumen(PaketInfo));
        DrawText(785, 900, 30, QStringLiteral("Empfangsdepot:"));
        DrawText(785, 950, 40, StatKennung);
        DrawText(40, 50, 40, QStringLiteral("Masterdepot"));
        DrawText(100, 310, 230, T.Masterdepot);
        DrawText(400, 50, 30, QStringLiteral("Linie"));
        DrawText(440, 150, 90, T.Linie2);
        DrawText(400, 200, 30, QStringLiteral("Depot"));
        DrawText(440, 310, 90, Fmt0000(LiefStation));
        DrawText(40, 410, 40, QStringLiteral("Versender:"));
        DrawText(40, 460, 40, AbsName);
        DrawText(40, 510, 40, AbsTel);
        DrawText(40, 560, 40, AbsStrasse);
        DrawText(40, 610, 40, AbsPlzOrt);
        DrawText(785, 410, 40, QString::fromUtf8("Empfänger:"));
        DrawText(785, 460, 40, LiefName);
        DrawText(785, 510, 40, LiefAnsprech);
        DrawText(785, 560, 40, LiefAdr);
        DrawText(785, 630, 50, T.Adresszeile);
        DrawTextRechts(436, 800, 30, QStringLiteral("Lieferdatum:"));
        DrawTextRechts(436, 850, 30, LiefDatum);
        DrawTextRechts(240, 800, 30, QStringLiteral("Exportstation:"));
        DrawTextRechts(240, 850, 30, KurierKundenNr);
        DrawText(40, 690, 30, QStringLiteral("Sendung:"));
        DrawText(40, 740, 30, FmtPaketBarcode(PaketNr, PaketAnzahl, AuftrNr));
        DrawText(800, 690, 30, QStringLiteral("Termin"));
        DrawText(800, 740, 30, QStringLiteral("bis:"));
        DrawText(950, 740, 50, LiefZeitBis + QStringLiteral(":00h"));
        DrawText(1140, 740, 50, LiefTagText);
        DrawText(800, 850, 50, LiefAnweisung);

        DrawLine(745, 0, 745, H);
        for (int Y : {323, 646, 753, 860})
            DrawLine(0, Y, W, Y);
        DrawLine(248, 753, 248, 860);
        DrawLine(496, 646, 496, 860);
        DrawLine(1117, 646, 1117, 753);
        DrawLine(340, 860, 340, H);
        DrawLine(340, 0, 340, 323);
        DrawLine(340, 140, 745, 140);
    });
}

void TZebraLabel::PrintLinienLabel()
{
    const TLinienTexte T = LinienTexte(*this);
    const int L = (Laenge / 10 - 1) * 8;
    QByteArray Z = "^XA^CI6^FWR";
    Z += ZplTextQuadrat(200, 24, 25, FmtPaketBarcode(PaketNr, PaketAnzahl, AuftrNr));
    Z += ZplRahmen(520, 8, L, 0);
    Z += ZplRahmen(264, 8, L, 0);
    Z += ZplRahmen(8, 576, 0, 768);
    Z += ZplRahmen(120, 8, L, 0);
    Z += ZplRahmen(192, 8, L, 0);
    Z += ZplRahmen(120, 384, 0, 152);
    Z += ZplRahmen(120, 184, 0, 72);
    Z += ZplRahmen(192, 848, 0, 80);
    Z += ZplRahmen(520, 280, 0, 768);
    Z += ZplRahmen(648, 280, 296, 0);
    Z += ZplRahmen(8, 280, 0, 112);
    Z += ZplText(160, 424, 25, 25, QStringLiteral("Gewicht kg"));
    Z += ZplTextQuadrat(128, 448, 25, Gewicht);
    Z += ZplText(240, 32, 25, 25, QStringLiteral("Sendung:"));
    Z += ZplText(160, 32, 25, 25, QStringLiteral("Exportstation:"));
    Z += ZplText(160, 216, 25, 25, QStringLiteral("Lieferdatum:"));
    Z += ZplTextQuadrat(128, 232, 25, LiefDatum);
    Z += ZplText(464, 640, 25, 25, QString::fromUtf8("Empfänger:"));
    Z += ZplTextQuadrat(424, 640, 40, LiefName);
    Z += ZplTextQuadrat(384, 640, 40, LiefAnsprech);
    Z += ZplTextQuadrat(344, 640, 40, LiefAdr);
    Z += ZplTextQuadrat(280, 640, 60, T.Adresszeile);
    Z += ZplText(224, 400, 40, 40, QStringLiteral("Express"));
    Z += ZplText(192, 400, 40, 40, QStringLiteral("Line"));
    Z += ZplText(80, 304, 25, 25, QStringLiteral("Volumen"));
    Z += ZplTextQuadrat(40, 304, 25, FmtVolumen(PaketInfo));
    Z += ZplText(80, 32, 25, 25, T.Produkt);
    if (T.Austausch)
        Z += ZplTextQuadrat(32, 32, 25, QStringLiteral("AUSTAUSCH"));
    Z += ZplText(736, 32, 40, 40, QStringLiteral("Masterdepot"));
    Z += ZplTextQuadrat(520, 80, 170, T.Masterdepot);
    Z += ZplText(736, 320, 40, 25, QStringLiteral("Linie"));
    Z += ZplTextQuadrat(648, 360, 80, T.Linie2);
    Z += ZplText(608, 320, 40, 25, QStringLiteral("Depot"));
    Z += ZplTextQuadrat(520, 360, 80, Fmt0000(LiefStation));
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
    Z += ZplText(88, 608, 25, 25, QStringLiteral("Empfangsdepot:"));
    Z += ZplTextQuadrat(32, 608, 25, StatKennung);
    Z += ZplTextQuadrat(128, 64, 25, KurierKundenNr);
    Z += ZplTextQuadrat(552, 768, 40, T.Kopftext);
    Z += ZplCode128(616, 680, QStringLiteral("R"), T.Kopfcode);
    Z += "^XZ";
    SendZpl(Z);
}
