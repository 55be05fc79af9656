#pragma once
// A drawing surface in the manner of the old printer canvases over a QPainter:
// logical units through a mapping mode, window and viewport origins, a text
// alignment point, a font whose height is given in logical units, a pen and a
// brush.
//
// Fonts: "Arial" is drawn as Liberation Sans (the same metrics); the symbol
// font "WingDings" draws its filled square ("n") as U+25A0.

#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;
class QFont;

enum TMapMode {
    MM_TEXT = 1,     // device pixels, y downwards
    MM_LOMETRIC = 2, // tenths of a millimetre, y upwards
    MM_HIMETRIC = 3, // hundredths of a millimetre, y upwards
};

enum TTextAlignFlags {
    TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
    TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24,
};

struct TCanvasFont {
    QString Name = QStringLiteral("Arial");
    int Height = 0;    // < 0: character height in logical units; > 0: cell height
    double Size = 10;  // points, used when Height is 0
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
};

struct TCanvasPen {
    int Width = 1;     // logical units; 0 or 1: thinnest line
    QColor Color = Qt::black;
};

struct TCanvasBrush {
    QColor Color = Qt::white;
    bool Clear = true; // no filling
};

// Maps a family name of the old installation to an installed one.
QString MapFontFamily(const QString &Name);

class TCanvas {
public:
    // Dpi: the resolution of the painter's device.
    TCanvas(QPainter *Painter = nullptr, double Dpi = 96);
    void SetPainter(QPainter *Painter, double Dpi);
    QPainter *Painter() const { return FPainter; }
    double Dpi() const { return FDpi; }

    TCanvasFont Font;
    TCanvasPen Pen;
    TCanvasBrush Brush;

    void SetMapMode(int Mode) { FMapMode = Mode; }
    int MapMode() const { return FMapMode; }
    void SetWindowOrg(int X, int Y) { FWindowOrg = QPointF(X, Y); }
    void SetViewportOrg(int X, int Y) { FViewportOrg = QPointF(X, Y); }
    void SetTextAlign(int Flags) { FTextAlign = Flags; }
    int TextAlign() const { return FTextAlign; }

    void TextOut(int X, int Y, const QString &Text);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void FillRect(int X1, int Y1, int X2, int Y2, const QColor &Farbe);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    // Width and height of a text in logical units.
    double TextWidth(const QString &Text) const;
    double TextHeight(const QString &Text) const;

    // A logical point in device pixels.
    QPointF ToDevice(double X, double Y) const;
    // Logical units per device pixel along x (positive).
    double UnitsPerPixel() const;
    QFont DeviceFont() const;

private:
    double Scale() const; // device pixels per logical unit
    QString MapText(const QString &Text) const;
    QPainter *FPainter = nullptr;
    double FDpi = 96;
    int FMapMode = MM_TEXT;
    QPointF FWindowOrg, FViewportOrg, FPos;
    int FTextAlign = TA_LEFT | TA_TOP;
};
