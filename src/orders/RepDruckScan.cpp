#include "orders/RepDruckScan.h"

#include "base/Dialoge.h"
#include "data/AllgFunktionen.h"
#include "data/LokaleIni.h"

#include <QPainter>

namespace {

double Mm(double X) { return TQRPrinter::Mm(X); }

} // namespace

QImage TRDruckScan::FormularBild()
{
    // 188.6 mm x 143.4 mm at ten pixels per millimetre
    static const QImage Bild = [] {
        QImage B(1886, 1434, QImage::Format_RGB32);
        B.fill(Qt::white);
        QPainter P(&B);
        P.setRenderHint(QPainter::Antialiasing);
        const QColor Linie(40, 60, 120);
        P.setPen(QPen(Linie, 6));
        P.drawRect(QRectF(3, 3, 1880, 1428));
        QFont Titel(QStringLiteral("Liberation Sans"));
        Titel.setPixelSize(70);
        Titel.setBold(true);
        QFont Klein(QStringLiteral("Liberation Sans"));
        Klein.setPixelSize(32);
        P.setFont(Titel);
        P.setPen(Linie);
        P.drawText(QRectF(0, 20, 1886, 100), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Versandschein"));
        P.setPen(QPen(Linie, 4));
        // the number box (left 12.4 mm, top 33.9 mm), kept white for the barcode
        P.drawRect(QRectF(100, 300, 560, 300));
        P.setFont(Klein);
        P.drawText(QRectF(110, 250, 540, 45), Qt::AlignLeft, QStringLiteral("Versandschein-Nr."));
        // sender and recipient
        P.drawRect(QRectF(100, 660, 820, 520));
        P.drawRect(QRectF(966, 660, 820, 520));
        P.drawText(QRectF(110, 620, 800, 40), Qt::AlignLeft, QStringLiteral("Absender"));
        P.drawText(QRectF(976, 620, 800, 40), Qt::AlignLeft, QString::fromUtf8("Empfänger"));
        for (int i = 1; i < 6; ++i) {
            P.drawLine(QPointF(120, 660 + i * 86), QPointF(900, 660 + i * 86));
            P.drawLine(QPointF(986, 660 + i * 86), QPointF(1766, 660 + i * 86));
        }
        // parcels, weight, deadline
        const QStringList Felder{QStringLiteral("Pakete"), QStringLiteral("Gewicht (kg)"), QStringLiteral("Termin"),
                                 QStringLiteral("Datum"), QStringLiteral("Unterschrift")};
        for (int i = 0; i < Felder.size(); ++i) {
            const QRectF R(100 + i * 338, 1230, 320, 150);
            P.drawRect(R);
            P.drawText(R.adjusted(10, 5, -10, 0), Qt::AlignLeft | Qt::AlignTop, Felder.at(i));
        }
        P.drawRect(QRectF(966, 300, 820, 300));
        P.drawText(QRectF(976, 250, 800, 45), Qt::AlignLeft, QStringLiteral("Abholung"));
        return B;
    }();
    return Bild;
}

TRDruckScan::TRDruckScan() : QuickRep1(QStringLiteral("QuickRep1"))
{
    QuickRep1.ReportTitle = QStringLiteral("Druck Versandschein aus Scan");
    QuickRep1.Page.LeftMargin = QuickRep1.Page.RightMargin = Mm(10);
    QuickRep1.Page.TopMargin = QuickRep1.Page.BottomMargin = Mm(10);
    PageHeaderBand1 = QuickRep1.CreateBand(rbPageHeader, QStringLiteral("PageHeaderBand1"), Mm(19.6));
    DetailBand1 = QuickRep1.CreateBand(rbDetail, QStringLiteral("DetailBand1"), Mm(158.75));
    ScanVSchein = DetailBand1->Add<TQRImage>(QStringLiteral("ScanVSchein"), 0, 0, Mm(188.6), Mm(143.4));
    ScanVSchein->Picture = FormularBild();
    ScanVSchein->Stretch = true;
    QRBarcodeVsNr = DetailBand1->Add<TQRBarcode>(QStringLiteral("QRBarcodeVsNr"), Mm(12.4), Mm(33.9), Mm(36.0), Mm(18.5));
    QRBarcodeVsNr->BarHeightPercent = 50;
    QRBarcodeVsNr->AutoSize = true;
    QRBarcodeVsNr->ModuleWidth = Mm(36.0) / 79; // eight digits in character set C
    QRBarcodeVsNr->Font.Name = QStringLiteral("Arial");
    QRBarcodeVsNr->Font.Size = 10;

    QuickRep1.BeforePrint = [this](bool &P) { QuickRep1BeforePrint(P); };
    QuickRep1.OnNeedData = [this](bool &M) { QuickRep1NeedData(M); };
    DetailBand1->BeforePrint = [this](bool &P) { DetailBand1BeforePrint(P); };
}

void TRDruckScan::QuickRep1BeforePrint(bool &) { AktNr = ErsteNr - 1; }

void TRDruckScan::QuickRep1NeedData(bool &MoreData)
{
    ++AktNr;
    MoreData = AktNr <= LetzteNr;
}

void TRDruckScan::DetailBand1BeforePrint(bool &) { QRBarcodeVsNr->Text = FmtZahl8(AktNr); }

bool PrintDruckScan(int Von, int Bis)
{
    if (Bis < Von)
        return true;
    TRDruckScan Rep;
    Rep.ErsteNr = Von;
    Rep.LetzteNr = Bis;
    Rep.QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
    QString Fehler;
    if (!Rep.QuickRep1.Print(Fehler))
        ErrorBox(Fehler);
    return true;
}
