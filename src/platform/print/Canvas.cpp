#include "platform/print/Canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <cmath>

QString MapFontFamily(const QString &Name)
{
    const QString N = Name.trimmed();
    if (N.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 || N.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (N.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (N.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (N.compare(QLatin1String("WingDings"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return N;
}

TCanvas::TCanvas(QPainter *Painter, double Dpi) : FPainter(Painter), FDpi(Dpi) {}

void TCanvas::SetPainter(QPainter *Painter, double Dpi)
{
    FPainter = Painter;
    FDpi = Dpi;
}

double TCanvas::Scale() const
{
    switch (FMapMode) {
    case MM_LOMETRIC: return FDpi / 254.0;
    case MM_HIMETRIC: return FDpi / 2540.0;
    default: return 1.0;
    }
}

double TCanvas::UnitsPerPixel() const { return 1.0 / Scale(); }

QPointF TCanvas::ToDevice(double X, double Y) const
{
    const double S = Scale();
    const double Sy = FMapMode == MM_TEXT ? S : -S;
    return QPointF((X - FWindowOrg.x()) * S + FViewportOrg.x(), (Y - FWindowOrg.y()) * Sy + FViewportOrg.y());
}

QFont TCanvas::DeviceFont() const
{
    QFont F(MapFontFamily(Font.Name));
    F.setHintingPreference(QFont::PreferNoHinting);
    F.setBold(Font.Bold);
    F.setItalic(Font.Italic);
    F.setUnderline(Font.Underline);
    // the font resolves its size with the device's resolution: one point is Dpi / 72 pixels
    double Pixel;
    if (Font.Height != 0)
        Pixel = std::abs(Font.Height) * Scale();
    else
        Pixel = Font.Size * FDpi / 72.0;
    if (Font.Height > 0) {
        // a cell height: the character height is the cell without its internal leading
        QFont Probe = F;
        Probe.setPointSizeF(std::max(1.0, Pixel) * 72.0 / FDpi);
        const QFontMetricsF M(Probe);
        if (M.height() > 0)
            Pixel = Pixel * M.ascent() / M.height() + 0.0;
    }
    F.setPointSizeF(std::max(0.5, Pixel * 72.0 / FDpi));
    return F;
}

QString TCanvas::MapText(const QString &Text) const
{
    if (Font.Name.compare(QLatin1String("WingDings"), Qt::CaseInsensitive) != 0)
        return Text;
    QString T = Text;
    T.replace(QLatin1Char('n'), QChar(0x25A0));
    return T;
}

void TCanvas::TextOut(int X, int Y, const QString &Text)
{
    if (!FPainter || Text.isEmpty())
        return;
    const QString T = MapText(Text);
    const QFont F = DeviceFont();
    FPainter->setFont(F);
    FPainter->setPen(Font.Color);
    const QFontMetricsF M(F, FPainter->device());
    QPointF P = ToDevice(X, Y);
    const double W = M.horizontalAdvance(T);
    if ((FTextAlign & TA_CENTER) == TA_CENTER)
        P.rx() -= W / 2;
    else if (FTextAlign & TA_RIGHT)
        P.rx() -= W;
    if ((FTextAlign & TA_BASELINE) == TA_BASELINE)
        ; // the point is the baseline
    else if (FTextAlign & TA_BOTTOM)
        P.ry() -= M.descent();
    else
        P.ry() += M.ascent();
    FPainter->drawText(P, T);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    if (!FPainter)
        return;
    QPen P(Pen.Color);
    P.setWidthF(std::max(1.0, Pen.Width * Scale()));
    FPainter->setPen(P);
    if (Brush.Clear)
        FPainter->setBrush(Qt::NoBrush);
    else
        FPainter->setBrush(Brush.Color);
    FPainter->drawRect(QRectF(ToDevice(X1, Y1), ToDevice(X2, Y2)).normalized());
}

void TCanvas::FillRect(int X1, int Y1, int X2, int Y2, const QColor &Farbe)
{
    if (FPainter)
        FPainter->fillRect(QRectF(ToDevice(X1, Y1), ToDevice(X2, Y2)).normalized(), Farbe);
}

void TCanvas::MoveTo(int X, int Y) { FPos = QPointF(X, Y); }

void TCanvas::LineTo(int X, int Y)
{
    if (FPainter) {
        QPen P(Pen.Color);
        P.setWidthF(std::max(1.0, Pen.Width * Scale()));
        FPainter->setPen(P);
        FPainter->drawLine(ToDevice(FPos.x(), FPos.y()), ToDevice(X, Y));
    }
    FPos = QPointF(X, Y);
}

double TCanvas::TextWidth(const QString &Text) const
{
    const QFont F = DeviceFont();
    const QFontMetricsF M = FPainter ? QFontMetricsF(F, FPainter->device()) : QFontMetricsF(F);
    return M.horizontalAdvance(MapText(Text)) / Scale();
}

double TCanvas::TextHeight(const QString &Text) const
{
    Q_UNUSED(Text);
    const QFont F = DeviceFont();
    const QFontMetricsF M = FPainter ? QFontMetricsF(F, FPainter->device()) : QFontMetricsF(F);
    return M.height() / Scale();
}
