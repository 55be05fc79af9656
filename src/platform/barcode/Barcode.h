#pragma once
// One-dimensional barcodes drawn from zint's bar patterns: the bars of a
// code, measured in modules, and their drawing on a painter.

#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace Barcode {

// The bars of one code. X and width in modules (0 = left edge of the first
// bar), the height is left to whoever draws it.
struct TBalken {
    double X = 0;
    double Breite = 0;
};

struct TCode {
    QVector<TBalken> Balken;
    double Module = 0; // width of the whole code in modules
    QString Text;      // the encoded text
    QString Fehler;    // set when the text cannot be encoded
    bool Ok() const { return Fehler.isEmpty() && !Balken.isEmpty(); }
};

// Code 128; a text of digits of even length is written in character set C.
TCode Code128(const QString &Text);
// Interleaved 2 of 5.
TCode Interleaved2of5(const QString &Text);

// The bars as rectangles filling Ziel (bars stretched to its height, the code
// to its width).
QVector<QRectF> BalkenIn(const TCode &Code, const QRectF &Ziel);
// Fills those rectangles in black.
void Zeichne(QPainter &P, const TCode &Code, const QRectF &Ziel);

} // namespace Barcode
