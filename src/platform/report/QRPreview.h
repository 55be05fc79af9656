#pragma once
// The preview control of reports: shows one page of a TQRPrinter at a zoom,
// scrolls, and reports page changes. Page numbers outside 1 to the page count
// are ignored.

#include "platform/report/QRPrinter.h"

#include <QScrollArea>
#include <memory>

class QLabel;

class TQRPreview : public QScrollArea {
    Q_OBJECT
public:
    enum TZoomArt { zaCustom, zaFit, zaWidth };

    explicit TQRPreview(QWidget *Parent = nullptr);

    void SetQRPrinter(std::shared_ptr<TQRPrinter> P);
    std::shared_ptr<TQRPrinter> QRPrinter() const { return FPrinter; }
    int PageCount() const { return FPrinter ? FPrinter->PageCount() : 0; }

    int PageNumber() const { return FPage; }
    void SetPageNumber(int Page);

    // Percent of the natural size (one unit one pixel).
    int Zoom() const { return FZoom; }
    void SetZoom(int Percent);
    void ZoomToFit();
    void ZoomToWidth();
    TZoomArt ZoomArt() const { return FArt; }

    // Moves the view by pixels.
    void ScrollBy(int Dx, int Dy);
    QLabel *PageLabel() const { return FBild; }

signals:
    void PageChanged(int Page);

protected:
    void resizeEvent(QResizeEvent *E) override;

private:
    void Neuzeichnen();
    int FitZoom(bool NurBreite) const;
    std::shared_ptr<TQRPrinter> FPrinter;
    QLabel *FBild;
    int FPage = 0;
    int FZoom = 100;
    TZoomArt FArt = zaCustom;
};
