/*
 * Turns a text into bar positions with zint and scales them into a target rectangle. Kodiere does
 * the encoding for both symbologies and reports failure in Fehler; BalkenIn then yields no
 * rectangles and Zeichne draws nothing.
 */
#include "platform/barcode/Barcode.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>

namespace Barcode {

namespace {

TCode Kodiere(int Symbologie, const QString &Text)
{
    TCode C;
    C.Text = Text;
    zint_symbol *S = ZBarcode_Create();
    if (!S) {
        C.Fehler = QStringLiteral("Der Barcode kann nicht erzeugt werden.");
        return C;
    }
    S->symbology = Symbologie;
    S->show_hrt = 0;
    S->input_mode = DATA_MODE;
    const QByteArray Daten = Text.toLatin1();
    const int Rc = ZBarcode_Encode_and_Buffer_Vector(S, reinterpret_cast<const unsigned char *>(Daten.constData()),
                                                     int(Daten.size()), 0);
    // Results below ZINT_ERROR are warnings, and the code is still used when zint built the
    // vector. errtxt belongs to the symbol, so it is copied before ZBarcode_Delete.
    if (Rc >= ZINT_ERROR || !S->vector) {
        C.Fehler = QString::fromLatin1(S->errtxt);
        if (C.Fehler.isEmpty())
            C.Fehler = QStringLiteral("Der Barcode kann nicht erzeugt werden.");
        ZBarcode_Delete(S);
        return C;
    }
    // zint draws one module as two units of its vector output at scale 1
    const double Modul = 2.0 * (S->scale > 0 ? S->scale : 1.0);
    // The first pass finds the left edge, -1 standing for none yet, so that X starts at 0. At
    // scale 1 a bar at 30 with width 4 and a left edge of 20 gets X 5 and Breite 2.
    double Links = -1;
    for (zint_vector_rect *R = S->vector->rectangles; R; R = R->next)
        Links = Links < 0 ? R->x : std::min<double>(Links, R->x);
    double Rechts = 0;
    for (zint_vector_rect *R = S->vector->rectangles; R; R = R->next) {
        C.Balken.append({(R->x - Links) / Modul, R->width / Modul});
        Rechts = std::max<double>(Rechts, R->x + R->width);
    }
    std::sort(C.Balken.begin(), C.Balken.end(), [](const TBalken &A, const TBalken &B) { return A.X < B.X; });
    C.Module = (Rechts - Links) / Modul;
    ZBarcode_Delete(S);
    return C;
}

} // namespace

TCode Code128(const QString &Text) { return Kodiere(BARCODE_CODE128, Text); }

TCode Interleaved2of5(const QString &Text) { return Kodiere(BARCODE_C25INTER, Text); }

QVector<QRectF> BalkenIn(const TCode &Code, const QRectF &Ziel)
{
    QVector<QRectF> R;
    if (!Code.Ok() || Code.Module <= 0)
        return R;
    // A code of 100 modules in a target 200 wide gives 2 per module; the test above keeps the
    // divisor from being 0.
    const double Modul = Ziel.width() / Code.Module;
    for (const TBalken &B : Code.Balken)
        R.append(QRectF(Ziel.left() + B.X * Modul, Ziel.top(), B.Breite * Modul, Ziel.height()));
    return R;
}

void Zeichne(QPainter &P, const TCode &Code, const QRectF &Ziel)
{
    for (const QRectF &R : BalkenIn(Code, Ziel))
        P.fillRect(R, Qt::black);
}

} // namespace Barcode
