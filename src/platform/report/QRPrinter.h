#pragma once
// The prepared pages of a report, the report's "printer object": what a report
// produces, what the preview shows, what goes to a printer, what is written as
// PDF and what is saved to and loaded from a report file (".QRP", a format of
// our own). Positions are in report units of 1/96 inch from the top left corner
// of the paper.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QImage;
class QPainter;

struct TQRFontSpec {
    QString Name = QStringLiteral("Arial"); // mapped to an installed family when drawn
    double Size = 10;                        // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
    bool operator==(const TQRFontSpec &) const = default;
    // The font for a device whose resolution is Dpi.
    QFont ToQFont() const;
};
// Arial of that size, bold or not: the font most reports print in.
inline TQRFontSpec Arial(double Groesse, bool Fett = false)
{
    TQRFontSpec F;
    F.Size = Groesse;
    F.Bold = Fett;
    return F;
}

// One thing drawn on a page.
struct TQRItem {
    enum TKind : quint8 { kText = 0, kRect = 1, kLine = 2, kImage = 3 };
    TKind Kind = kText;
    QRectF Rect;          // Line: from top left to bottom right
    QString Text;         // Text: one line, drawn at the top of Rect
    TQRFontSpec Font;
    int Flags = 0;        // Text: Qt alignment flags within Rect
    QColor Pen;           // Rect, Line: invalid = no outline
    double PenWidth = 1;  // units
    QColor Brush;         // Rect: invalid = no filling
    QByteArray Png;       // Image
    bool operator==(const TQRItem &) const = default;
};

struct TQRPage {
    QList<TQRItem> Items;
    bool operator==(const TQRPage &) const = default;
};

class TQRPrinter {
public:
    // A4 portrait.
    static constexpr double A4Breite = 793.7;
    static constexpr double A4Hoehe = 1122.5;
    static double Mm(double Millimeter) { return Millimeter * 96.0 / 25.4; }

    QSizeF PaperSize{A4Breite, A4Hoehe};
    QString Title;
    int PrinterIndex = -1;  // index into PrinterNames(); -1: the default printer
    int Copies = 1;
    QList<TQRPage> Pages;

    int PageCount() const { return int(Pages.size()); }

    // Draws page PageIndex (0-based) on P; Scale = device pixels per unit,
    // Offset in device pixels. Fonts are resolved with P's device resolution,
    // which must be 96 * Scale dots per inch.
    void Render(QPainter &P, int PageIndex, double Scale, const QPointF &Offset = {}) const;
    // The page as a picture at the given resolution.
    QImage RenderImage(int PageIndex, double Dpi) const;

    // PDF through QPdfWriter, one page per page.
    bool ExportToPdf(const QString &File, QString &Fehler) const;
    // The report file.
    bool Save(const QString &File, QString &Fehler) const;
    bool Load(const QString &File, QString &Fehler);

    // Prints through Qt's print support on the printer of PrinterIndex (or
    // the default printer) with Copies copies.
    bool Print(QString &Fehler) const;
    // The printer that Print uses; empty when there is none.
    QString PrinterName() const;
    // The printers of this machine (the spooler's destinations).
    static QStringList PrinterNames();
    static QString DefaultPrinterName();

    // All texts of a page, in drawing order (for checks and search).
    QStringList PageTexts(int PageIndex) const;
};
