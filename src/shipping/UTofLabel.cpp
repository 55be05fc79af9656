// The trans-o-flex label, as ZPL only: the partner's parcel number as a tall
// interleaved 2 of 5 barcode, the destination postcode in large type, the
// partner's depot, recipient and sender, the network mark and the own parcel
// code as a Code 128 barcode.

#include "shipping/ULabelObject.h"
#include "shipping/UZebraLabel.h"

void TZebraLabel::PrintTofLabel()
{
    const bool Inland = LiefLand == QLatin1String("D");
    const QString Partnernummer = PaketBarcode;
    const QString Barcodenummer = QString(Partnernummer).remove(QLatin1Char('-'));
    const QString Paketcode = FmtPaketBarcode(PaketNr, PaketAnzahl, AuftrNr);
    const QString Referenz = QString::number(AuftrNr).mid(2, 6);
    const QString PaketNrText = QString::number(PaketNr).rightJustified(6, QLatin1Char('0'));
    // 0xDB is a solid block in code page 850
    const QChar Block(0xDB);
    const QString Netzmarke = Inland ? QStringLiteral("trans-o-flex")
                                     : Block + QStringLiteral("  EURODIS  ") + Block;
    const int L = (Laenge / 10 - 1) * 8;

    QByteArray Z = "^XA^CI6^FWR";
    Z += ZplTextQuadrat(432, 56, 25, QStringLiteral("Ref-Nr."));
    Z += ZplText(400, 56, 25, 25, Referenz);
    Z += ZplTextQuadrat(432, 240, 25, QStringLiteral("Paket-Nr."));
    Z += ZplText(400, 240, 25, 25, PaketNrText);
    Z += ZplTextQuadrat(432, 448, 25, QStringLiteral("Datum"));
    Z += ZplText(400, 448, 25, 25, LiefDatum);
    if (Inland)
        Z += ZplText(400, 800, 50, 150, LiefPlz);
    else
        Z += ZplText(400, 640, 50, 150, LiefLand + QLatin1Char(' ') + LiefPlz);
    Z += ZplTextQuadrat(736, 688, 30, QString::fromUtf8("Empfänger:"));
    Z += ZplText(680, 688, 40, 40, LiefName);
    Z += ZplText(632, 688, 40, 40, LiefAnsprech);
    Z += ZplText(592, 688, 40, 40, LiefAdr);
    Z += ZplText(504, 688, 40, 40,
                 Inland ? LiefPlz + QLatin1Char(' ') + LiefOrt
                        : LiefLand + QStringLiteral(" - ") + LiefPlz + QLatin1Char(' ') + LiefOrt);
    Z += ZplTextQuadrat(16, Inland ? 968 : 944, 40, Netzmarke);
    Z += ZplText(104, 968, 200, 200, KurierStatName);
    Z += ZplText(592, 40, 30, 30, AbsName);
    Z += ZplText(544, 40, 30, 30, AbsStrasse);
    Z += ZplText(512, 40, 30, 30, AbsPlzOrt);
    Z += ZplText(32, 136, 30, 30, Partnernummer);
    Z += ZplRahmen(384, 8, L, 0);
    Z += ZplRahmen(488, 8, L, 0);
    Z += ZplRahmen(384, 624, 0, 408);
    Z += ZplI2of5Hoch(80, 80, QStringLiteral("R"), Barcodenummer);
    Z += ZplCode128C(640, 80, QStringLiteral("R"), Paketcode, 0);
    Z += "^XZ";
    SendZpl(Z);
}
