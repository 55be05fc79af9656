#include "platform/report/QRPrinter.h"

#include "platform/print/Canvas.h"
#include "platform/print/Spooler.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QSaveFile>

namespace {

constexpr quint32 QrpMagic = 0x51525031; // "QRP1"
constexpr quint16 QrpVersion = 1;

QDataStream &operator<<(QDataStream &S, const TQRFontSpec &F)
{
    return S << F.Name << F.Size << F.Bold << F.Italic << F.Underline << F.Color;
}
QDataStream &operator>>(QDataStream &S, TQRFontSpec &F)
{
    return S >> F.Name >> F.Size >> F.Bold >> F.Italic >> F.Underline >> F.Color;
}

QPageSize PageSizeOf(const QSizeF &Units)
{
    const QSizeF Mm(Units.width() * 25.4 / 96.0, Units.height() * 25.4 / 96.0);
    return QPageSize(Mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch);
}

QPageLayout::Orientation OrientationOf(const QSizeF &Units)
{
    return Units.width() > Units.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void RenderAll(const TQRPrinter &R, QPainter &P, QPagedPaintDevice &Device, double Dpi)
{
    for (int i = 0; i < R.PageCount(); ++i) {
        if (i > 0)
            Device.newPage();
        R.Render(P, i, Dpi / 96.0);
    }
}

} // namespace

QFont TQRFontSpec::ToQFont() const
{
    QFont F(MapFontFamily(Name));
    F.setPointSizeF(Size > 0 ? Size : 10);
    F.setBold(Bold);
    F.setItalic(Italic);
    F.setUnderline(Underline);
    F.setHintingPreference(QFont::PreferNoHinting);
    return F;
}

void TQRPrinter::Render(QPainter &P, int PageIndex, double Scale, const QPointF &Offset) const
{
    if (PageIndex < 0 || PageIndex >= Pages.size())
        return;
    auto Geraet = [&](const QRectF &R) {
        return QRectF(Offset.x() + R.x() * Scale, Offset.y() + R.y() * Scale, R.width() * Scale, R.height() * Scale);
    };
    P.save();
    for (const TQRItem &I : Pages.at(PageIndex).Items) {
        switch (I.Kind) {
        case TQRItem::kText: {
            P.setFont(I.Font.ToQFont());
            P.setPen(I.Font.Color);
            P.drawText(Geraet(I.Rect), I.Flags | Qt::TextDontClip | Qt::TextSingleLine, I.Text);
            break;
        }
        case TQRItem::kRect: {
            const QRectF R = Geraet(I.Rect);
            if (I.Brush.isValid())
                P.fillRect(R, I.Brush);
            if (I.Pen.isValid()) {
                QPen Pen(I.Pen);
                Pen.setWidthF(std::max(0.5, I.PenWidth * Scale));
                P.setPen(Pen);
                P.setBrush(Qt::NoBrush);
                P.drawRect(R);
            }
            break;
        }
        case TQRItem::kLine: {
            QPen Pen(I.Pen.isValid() ? I.Pen : QColor(Qt::black));
            Pen.setWidthF(std::max(0.5, I.PenWidth * Scale));
            P.setPen(Pen);
            const QRectF R = Geraet(I.Rect);
            P.drawLine(R.topLeft(), R.bottomRight());
            break;
        }
        case TQRItem::kImage: {
            QImage Bild;
            if (Bild.loadFromData(I.Png, "PNG"))
                P.drawImage(Geraet(I.Rect), Bild);
            break;
        }
        }
    }
    P.restore();
}

QImage TQRPrinter::RenderImage(int PageIndex, double Dpi) const
{
    const double Scale = Dpi / 96.0;
    QImage Bild(qMax(1, qRound(PaperSize.width() * Scale)), qMax(1, qRound(PaperSize.height() * Scale)),
                QImage::Format_RGB32);
    Bild.setDotsPerMeterX(qRound(Dpi / 0.0254));
    Bild.setDotsPerMeterY(qRound(Dpi / 0.0254));
    Bild.fill(Qt::white);
    QPainter P(&Bild);
    P.setRenderHint(QPainter::Antialiasing);
    P.setRenderHint(QPainter::TextAntialiasing);
    // the font resolution of the picture is rounded: scale by what it really is
    Render(P, PageIndex, Bild.logicalDpiY() / 96.0);
    return Bild;
}

bool TQRPrinter::ExportToPdf(const QString &File, QString &Fehler) const
{
    constexpr int Dpi = 1200;
    QSaveFile Datei(File);
    if (!Datei.open(QIODevice::WriteOnly)) {
        Fehler = Datei.errorString();
        return false;
    }
    {
        QPdfWriter W(&Datei);
        W.setResolution(Dpi);
        W.setTitle(Title);
        W.setCreator(QStringLiteral("Trambel"));
        W.setPageLayout(QPageLayout(PageSizeOf(PaperSize), OrientationOf(PaperSize), QMarginsF(0, 0, 0, 0)));
        QPainter P;
        if (!P.begin(&W)) {
            Fehler = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden.");
            Datei.cancelWriting();
            return false;
        }
        RenderAll(*this, P, W, W.logicalDpiY());
        P.end();
    }
    if (!Datei.commit()) {
        Fehler = Datei.errorString();
        return false;
    }
    return true;
}

bool TQRPrinter::Save(const QString &File, QString &Fehler) const
{
    QByteArray Daten;
    {
        QDataStream S(&Daten, QIODevice::WriteOnly);
        S.setVersion(QDataStream::Qt_6_0);
        S << QrpMagic << QrpVersion << Title << PaperSize << qint32(Pages.size());
        for (const TQRPage &Seite : Pages) {
            S << qint32(Seite.Items.size());
            for (const TQRItem &I : Seite.Items)
                S << quint8(I.Kind) << I.Rect << I.Text << I.Font << qint32(I.Flags) << I.Pen << I.PenWidth << I.Brush
                  << I.Png;
        }
    }
    QSaveFile Datei(File);
    if (!Datei.open(QIODevice::WriteOnly) || Datei.write(Daten) != Daten.size() || !Datei.commit()) {
        Fehler = Datei.errorString();
        return false;
    }
    return true;
}

bool TQRPrinter::Load(const QString &File, QString &Fehler)
{
    QFile Datei(File);
    if (!Datei.open(QIODevice::ReadOnly)) {
        Fehler = Datei.errorString();
        return false;
    }
    QDataStream S(&Datei);
    S.setVersion(QDataStream::Qt_6_0);
    quint32 Magic = 0;
    quint16 Version = 0;
    S >> Magic >> Version;
    if (Magic != QrpMagic || Version != QrpVersion) {
        Fehler = QStringLiteral("Die Datei \"%1\" ist keine Report-Datei.").arg(File);
        return false;
    }
    QString NeuTitel;
    QSizeF NeuGroesse;
    qint32 Anzahl = 0;
    S >> NeuTitel >> NeuGroesse >> Anzahl;
    QList<TQRPage> Neu;
    for (qint32 i = 0; i < Anzahl && S.status() == QDataStream::Ok; ++i) {
        qint32 Items = 0;
        S >> Items;
        TQRPage Seite;
        for (qint32 k = 0; k < Items && S.status() == QDataStream::Ok; ++k) {
            TQRItem I;
            quint8 Art = 0;
            qint32 Flags = 0;
            S >> Art >> I.Rect >> I.Text >> I.Font >> Flags >> I.Pen >> I.PenWidth >> I.Brush >> I.Png;
            I.Kind = TQRItem::TKind(Art);
            I.Flags = Flags;
            Seite.Items.append(I);
        }
        Neu.append(Seite);
    }
    if (S.status() != QDataStream::Ok || Anzahl < 0) {
        Fehler = QStringLiteral("Die Report-Datei \"%1\" ist beschädigt.").arg(File);
        return false;
    }
    Title = NeuTitel;
    PaperSize = NeuGroesse;
    Pages = Neu;
    return true;
}

QStringList TQRPrinter::PrinterNames() { return Spooler::Drucker(); }

QString TQRPrinter::DefaultPrinterName() { return Spooler::StandardDrucker(); }

QString TQRPrinter::PrinterName() const
{
    if (PrinterIndex < 0)
        return DefaultPrinterName();
    const QStringList Namen = PrinterNames();
    return PrinterIndex < Namen.size() ? Namen.at(PrinterIndex) : QString();
}

bool TQRPrinter::Print(QString &Fehler) const
{
    const QString Name = PrinterName();
    if (Name.isEmpty()) {
        Fehler = PrinterIndex < 0 ? QStringLiteral("Es ist kein Standarddrucker gewählt!")
                                  : QStringLiteral("Druckerindex außerhalb des zulässigen Bereichs");
        return false;
    }
    QPrinter Pr(QPrinter::HighResolution);
    Pr.setPrinterName(Name);
    if (Pr.outputFormat() != QPrinter::NativeFormat || Pr.printerName() != Name) {
        Fehler = QStringLiteral("Der Drucker \"%1\" ist nicht verfügbar.").arg(Name);
        return false;
    }
    Pr.setDocName(Title.isEmpty() ? QStringLiteral("Bericht") : Title);
    Pr.setFullPage(true);
    Pr.setPageLayout(QPageLayout(PageSizeOf(PaperSize), OrientationOf(PaperSize), QMarginsF(0, 0, 0, 0)));
    Pr.setCopyCount(qMax(1, Copies));
    QPainter P;
    if (!P.begin(&Pr)) {
        Fehler = QStringLiteral("Der Drucker \"%1\" kann nicht drucken.").arg(Name);
        return false;
    }
    RenderAll(*this, P, Pr, Pr.logicalDpiY());
    if (!P.end()) {
        Fehler = QStringLiteral("Der Druckauftrag an \"%1\" ist fehlgeschlagen.").arg(Name);
        return false;
    }
    return true;
}

QStringList TQRPrinter::PageTexts(int PageIndex) const
{
    QStringList T;
    if (PageIndex >= 0 && PageIndex < Pages.size())
        for (const TQRItem &I : Pages.at(PageIndex).Items)
            if (I.Kind == TQRItem::kText)
                T << I.Text;
    return T;
}
