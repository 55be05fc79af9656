// The NCL label: the partner's parcel number as a barcode and as text, the
// freight bill, delivery date, weight, count, the debtor, the sender, the NCL
// depot in very large type, destination and line, the recipient and the own
// parcel code as a second barcode.

#include "shipping/ULabelObject.h"
#include "shipping/UZebraLabel.h"

namespace {

struct TNclTexte {
    QString Partnernummer, SdgNr, Frachtbrief, Paketcode, Zaehler, Debitor, TerminText, Depotname, Zielangabe,
        Zielzeile;
};

TNclTexte NclTexte(const TGenericLabel &L)
{
    TNclTexte T;
    T.Partnernummer = L.PaketBarcode;
    T.SdgNr = Fmt0000(L.AuftrStation) + T.Partnernummer;
    T.Frachtbrief = Fmt0000(L.AuftrStation) + QString::number(L.AuftrNr);
    T.Paketcode = FmtPaketBarcode(L.PaketNr, L.PaketAnzahl, L.AuftrNr);
    T.Zaehler = QString::number(L.PaketNr).rightJustified(2, QLatin1Char('0')) + QStringLiteral(" von ") +
                QString::number(L.PaketAnzahl).rightJustified(2, QLatin1Char('0'));
    T.Debitor = QStringLiteral("Debitor ") + QString::number(L.PartnerStation);
    T.TerminText = QStringLiteral("Termin: ") + L.LiefZeitBis + QStringLiteral(":00h");
    T.Depotname = QLatin1Char('.') + L.KurierStatName + QLatin1Char('.');
    T.Zielangabe = L.LiefLand == QLatin1String("D") ? L.LiefPlz : QStringLiteral("EXP");
    T.Zielzeile = L.LiefLand + QLatin1Char('-') + L.LiefPlz + QLatin1Char(' ') + L.LiefOrt;
    return T;
}

} // namespace

void TGenericLabel::PrintNclLabel()
{
    const TNclTexte T = NclTexte(*this);
    const int W = Breite, H = Laenge;
    const int DX = RandRechtsDots, DY = RandObenDots;
    ZeichneSeite(-DX, DY, 0, 0, [&] {
        SetzeSchrift(false, false);
        DrawRahmen(0, 0, W, H);

        DrawText(20, 280, 30, QStringLiteral("SDG-NR:"));
        DrawText(210, 280, 30, T.SdgNr);
        DrawText(20, 320, 30, QStringLiteral("Frachtbrief:"));
        DrawText(210, 320, 30, T.Frachtbrief);
        DrawText(20, 360, 30, QStringLiteral("Lieferdatum:"));
        DrawText(210, 360, 30, LiefDatum);
        DrawText(20, 400, 30, QStringLiteral("Gewicht kg:"));
        DrawText(210, 400, 30, Gewicht);
        DrawText(20, 440, 30, QString::fromUtf8("Packstücke:"));
        DrawText(210, 440, 30, T.Zaehler);
        DrawText(20, 480, 30, QStringLiteral("Info:"));
        DrawText(800, 70, 50, T.TerminText);
        DrawText(20, 710, 30, QStringLiteral("Abs:"));
        DrawText(120, 710, 30, T.Debitor);
        DrawText(20, 760, 30, AbsName);
        DrawText(20, 810, 30, AbsStrasse);
        DrawText(20, 860, 30, AbsPlzOrt);
        DrawText(950, 300, 180, T.Depotname);
        SetzeSchrift(true, false);
        DrawText(760, 380, 50, LiefOrt);
        SetzeSchrift(false, false);
        DrawText(760, 470, 30, QStringLiteral("Linie:"));
        DrawText(1060, 470, 30, StatKennung);
        DrawText(760, 440, 30, QStringLiteral("Destination:"));
        DrawText(1060, 440, 30, T.Zielangabe);
        DrawText(760, 550, 50, LiefName);
        DrawText(760, 620, 40, LiefAnsprech);
        DrawText(760, 670, 40, LiefAdr);
        DrawText(760, 720, 40, T.Zielzeile);
        DrawText(20, 550, 50, LiefAnweisung);

        DrawCode128(T.Partnernummer, 30 - DX, -5 - 2 * DY, 5, 60);
        DrawText(80, 220, 50, T.Partnernummer);
        DrawCode128(T.Paketcode, 850 - DX, -780 - 2 * DY, 5, 60);

        DrawLine(0, 220, 750, 220);
        DrawLine(750, 0, 750, H);
        DrawLine(750, 320, W, 320);
        DrawLine(750, 480, W, 480);
        DrawLine(0, 670, 750, 670);
    });
}

void TZebraLabel::PrintNclLabel()
{
    const TNclTexte T = NclTexte(*this);
    const int L = (Laenge / 10 - 1) * 8;
    QByteArray Z = "^XA^CI6^FWR";
    Z += ZplText(552, 16, 25, 25, QStringLiteral("SDG-Nr.:"));
    Z += ZplTextQuadrat(552, 192, 25, T.SdgNr);
    Z += ZplText(512, 16, 25, 25, QStringLiteral("Frachtbrief:"));
    Z += ZplTextQuadrat(512, 192, 25, T.Frachtbrief);
    Z += ZplText(472, 16, 25, 25, QStringLiteral("Lieferdatum:"));
    Z += ZplTextQuadrat(472, 192, 25, LiefDatum);
    Z += ZplText(432, 16, 25, 25, QStringLiteral("Gewicht kg:"));
    Z += ZplTextQuadrat(432, 192, 25, Gewicht);
    Z += ZplText(392, 16, 25, 25, QString::fromUtf8("Packstücke:"));
    Z += ZplTextQuadrat(392, 192, 25, T.Zaehler);
    Z += ZplText(352, 16, 25, 25, QStringLiteral("Info:"));
    Z += ZplText(208, 16, 25, 25, QStringLiteral("Abs:"));
    Z += ZplTextQuadrat(208, 96, 25, T.Debitor);
    Z += ZplTextQuadrat(168, 16, 25, AbsName);
    Z += ZplTextQuadrat(128, 16, 25, AbsStrasse);
    Z += ZplTextQuadrat(88, 16, 25, AbsPlzOrt);
    Z += ZplText(720, 640, 25, 25, T.TerminText);
    Z += ZplTextQuadrat(536, 760, 160, T.Depotname);
    Z += ZplTextQuadrat(464, 640, 50, LiefOrt);
    Z += ZplText(400, 640, 25, 25, QStringLiteral("Linie:"));
    Z += ZplTextQuadrat(400, 840, 25, StatKennung);
    Z += ZplText(432, 640, 25, 25, QStringLiteral("Destination:"));
    Z += ZplTextQuadrat(432, 840, 25, T.Zielangabe);
    Z += ZplTextQuadrat(336, 640, 40, LiefName);
    Z += ZplTextQuadrat(280, 640, 25, LiefAnsprech);
    Z += ZplTextQuadrat(240, 640, 25, LiefAdr);
    Z += ZplTextQuadrat(200, 640, 25, T.Zielzeile);
    Z += ZplTextQuadrat(280, 16, 50, LiefAnweisung);
    Z += ZplRahmen(592, 8, 600, 0);
    Z += ZplRahmen(528, 608, 600, 0);
    Z += ZplRahmen(392, 608, 600, 0);
    Z += ZplRahmen(248, 8, 600, 0);
    Z += ZplRahmen(8, 608, 0, L);
    Z += ZplTextQuadrat(608, 80, 40, T.Partnernummer);
    Z += ZplCode128(656, 40, QStringLiteral("R"), T.Partnernummer);
    Z += ZplCode128(40, 640, QStringLiteral("R"), T.Paketcode);
    Z += "^XZ";
    SendZpl(Z);
}
