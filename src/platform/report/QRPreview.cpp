#include "platform/report/QRPreview.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>

TQRPreview::TQRPreview(QWidget *Parent) : QScrollArea(Parent), FBild(new QLabel)
{
    setObjectName(QStringLiteral("QRPreview"));
    FBild->setAlignment(Qt::AlignCenter);
    FBild->setBackgroundRole(QPalette::Dark);
    setWidget(FBild);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

void TQRPreview::SetQRPrinter(std::shared_ptr<TQRPrinter> P)
{
    FPrinter = std::move(P);
    FPage = PageCount() > 0 ? 1 : 0;
    Neuzeichnen();
    emit PageChanged(FPage);
}

void TQRPreview::SetPageNumber(int Page)
{
    if (Page < 1 || Page > PageCount() || Page == FPage)
        return;
    FPage = Page;
    Neuzeichnen();
    emit PageChanged(FPage);
}

void TQRPreview::SetZoom(int Percent)
{
    FArt = zaCustom;
    FZoom = std::clamp(Percent, 5, 800);
    Neuzeichnen();
}

int TQRPreview::FitZoom(bool NurBreite) const
{
    if (!FPrinter)
        return 100;
    const QSize Platz = viewport()->size() - QSize(8, 8);
    const double Breite = Platz.width() / FPrinter->PaperSize.width();
    const double Hoehe = Platz.height() / FPrinter->PaperSize.height();
    const double F = NurBreite ? Breite : std::min(Breite, Hoehe);
    return std::clamp(int(F * 100), 5, 800);
}

void TQRPreview::ZoomToFit()
{
    FZoom = FitZoom(false);
    FArt = zaFit;
    Neuzeichnen();
}

void TQRPreview::ZoomToWidth()
{
    FZoom = FitZoom(true);
    FArt = zaWidth;
    Neuzeichnen();
}

void TQRPreview::ScrollBy(int Dx, int Dy)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + Dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + Dy);
}

void TQRPreview::resizeEvent(QResizeEvent *E)
{
    QScrollArea::resizeEvent(E);
    if (FArt == zaFit)
        ZoomToFit();
    else if (FArt == zaWidth)
        ZoomToWidth();
}

void TQRPreview::Neuzeichnen()
{
    if (!FPrinter || FPage < 1) {
        FBild->setPixmap(QPixmap());
        FBild->resize(1, 1);
        return;
    }
    const QImage Bild = FPrinter->RenderImage(FPage - 1, 96.0 * FZoom / 100.0);
    FBild->setPixmap(QPixmap::fromImage(Bild));
    FBild->resize(Bild.size());
}
