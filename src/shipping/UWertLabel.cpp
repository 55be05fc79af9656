// The value-shipment label ("NEXT DAY" / "Wertsendung"): the DEX logo, the
// partner's parcel number as two Code 128 barcodes, sender, recipient, date,
// weight, the line white on black and the partner station in large type. The
// ZPL form downloads the logo into the printer, prints it and deletes it.

#include "platform/sys/Folders.h"
#include "shipping/ULabelObject.h"
#include "shipping/UZebraLabel.h"

#include <QColor>
#include <QImage>
#include <QTransform>

namespace {

const QString LogoDatei = QStringLiteral("DEX_Logo.pbm");
constexpr int LogoBreite = 128; // dots, as the label printer holds it
constexpr int LogoHoehe = 256;

// The logo as the label printer holds it (turned for the label's orientation);
// a null image when the program's copy is missing.
QImage Logo()
{
    QImage Bild(Folders::ResourceFolder() + LogoDatei);
    if (Bild.isNull() || Bild.width() != LogoBreite || Bild.height() != LogoHoehe)
        return QImage();
    return Bild;
}

// The logo's dots row after row as hexadecimal digits, a set bit a black dot.
QByteArray LogoHex(const QImage &Bild)
{
    QByteArray Hex;
    Hex.reserve(LogoBreite / 8 * LogoHoehe * 2);
    for (int y = 0; y < LogoHoehe; ++y)
        for (int x = 0; x < LogoBreite; x += 8) {
            int Byte = 0;
            for (int k = 0; k < 8; ++k)
                Byte = (Byte << 1) | (!Bild.isNull() && qGray(Bild.pixel(x + k, y)) < 128 ? 1 : 0);
            Hex += QByteArray::number(Byte, 16).rightJustified(2, '0').toUpper();
        }
    return Hex;
}

const QString LogoFehlt = QStringLiteral("Das Logo des Wertsendungs-Labels (%1) fehlt in der Installation.");

} // namespace

void TGenericLabel::PrintWertLabel()
{
    const QString Partnernummer = PaketBarcode;
    const QString PartnerDepot = QString::number(PartnerStation).rightJustified(3, QLatin1Char('0'));
    const QString Zielzeile = LiefLand + QLatin1Char('-') + LiefPlz + QLatin1Char(' ') + LiefOrt;
    const QImage Bild = Logo();
    if (Bild.isNull())
        NotiereFehler(LogoFehlt.arg(LogoDatei));
    ZeichneSeite(-RandRechtsDots, RandObenDots, 0, 0, [&] {
        SetzeSchrift(false, false);
        DrawCode128(Partnernummer, 260, -340, 0, 150, true);
        DrawCode128(Partnernummer, 90, -230, 0, 35, true, true);
        // upright again on the drawn label
        if (!Bild.isNull())
            DrawBild(Bild.transformed(QTransform().rotate(-90)), 890, 110, 1135, 197);

        SetzeSchrift(true, false);
        DrawText(190, 120, 30, QStringLiteral("Absender"));
        SetzeSchrift(false, false);
        DrawText(190, 160, 30, AbsName);
        DrawText(190, 200, 30, AbsStrasse);
        DrawText(190, 240, 30, AbsPlzOrt);
        DrawText(380, 330, 36, QStringLiteral("NEXT DAY"));
        DrawText(890, 260, 30, QStringLiteral("Datum: ") + LiefDatum);
        DrawText(890, 310, 30, QStringLiteral("Gewicht: ") + Gewicht);
        DrawText(890, 370, 36, QStringLiteral("Wertsendung"));
        SetzeSchrift(true, false);
        DrawText(940, 870, 110, PartnerDepot);
        SetzeSchrift(false, false);
        DrawText(190, 650, 36, LiefName);
        DrawText(190, 700, 36, LiefAnsprech);
        DrawText(190, 750, 36, LiefAdr);
        DrawText(190, 800, 36, Zielzeile);
        DrawTextFarbig(890, 640, 150, QLatin1Char(' ') + Linie + QLatin1Char(' '), Qt::black, Qt::white);
    });
}

void TZebraLabel::PrintWertLabel()
{
    const QString Partnernummer = PaketBarcode;
    const QString PartnerDepot = QString::number(PartnerStation).rightJustified(3, QLatin1Char('0'));
    const QString Zielzeile = LiefLand + QLatin1Char('-') + LiefPlz + QLatin1Char(' ') + LiefOrt;
    const QImage Bild = Logo();
    if (Bild.isNull())
        NotiereFehler(LogoFehlt.arg(LogoDatei));

    QByteArray Z = "^XA^CI6^FWR";
    Z += "~DG001.GRF,04096,016," + LogoHex(Bild);
    Z += "^FT656,1056^XG001.GRF,1,1^FS";
    Z += ZplBarcode128(160, 2, 60, 1, false, true, QStringLiteral("N"), Partnernummer, QString());
    Z += ZplBarcode128(360, 128, 150, 1, false, true, QStringLiteral("R"), Partnernummer, QString());
    Z += ZplText(296, 280, 25, 25, Partnernummer);
    Z += ZplText(680, 90, 25, 30, QStringLiteral("Absender"));
    Z += ZplTextQuadrat(656, 90, 25, AbsName);
    Z += ZplTextQuadrat(632, 90, 25, AbsStrasse);
    Z += ZplTextQuadrat(608, 90, 25, AbsPlzOrt);
    Z += ZplTextQuadrat(240, 90, 30, LiefName);
    Z += ZplTextQuadrat(200, 90, 30, LiefAnsprech);
    Z += ZplTextQuadrat(160, 90, 30, LiefAdr);
    Z += ZplTextQuadrat(120, 90, 30, Zielzeile);
    Z += ZplTextQuadrat(520, 280, 40, QStringLiteral("NEXT DAY"));
    Z += ZplTextQuadrat(584, 800, 25, QStringLiteral("Datum: ") + LiefDatum);
    Z += ZplTextQuadrat(544, 800, 25, QStringLiteral("Gewicht: ") + Gewicht);
    Z += ZplTextQuadrat(480, 800, 30, QStringLiteral("Wertsendung"));
    Z += ZplBoxSchwarz(304, 784, 105, 360, 170);
    Z += ZplTextInvers(304, 800, 150, 150, Linie);
    Z += ZplText(80, 800, 90, 100, PartnerDepot);
    Z += "^XZ";
    // no graphic stays in the printer
    Z += "^XA^ID001.GRF^FS^XZ";
    SendZpl(Z);
}
