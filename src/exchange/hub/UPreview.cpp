#include "exchange/hub/UPreview.h"

#include "base/DL_RPT.h"
#include "platform/report/QuickRep.h"
#include "platform/text/Codepage.h"

TFPreview::TFPreview() : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("QuickRep1")))
{
    QuickRep1->ReportTitle = QStringLiteral("Nachricht");
    QuickRep1->Font.Name = QStringLiteral("Arial");
    QuickRep1->Font.Size = 10;
    QuickRep1->CreateBand(rbTitle, QStringLiteral("TitleBand1"), TQRPrinter::Mm(5));
    TQRBand *Detail = QuickRep1->CreateBand(rbDetail, QStringLiteral("DetailBand1"), TQRPrinter::Mm(5));
    QRLabel1 = Detail->Add<TQRLabel>(QStringLiteral("QRLabel1"), 0, 0, QuickRep1->ContentWidth(), TQRPrinter::Mm(5));
    QRLabel1->Font = QuickRep1->Font;

    // the file is opened anew before each run; each detail band gets the next line
    QuickRep1->BeforePrint = [this](bool &Drucken) {
        if (FTextDatei.isOpen())
            FTextDatei.close();
        FTextDatei.setFileName(FDatei);
        Drucken = FTextDatei.open(QIODevice::ReadOnly);
    };
    QuickRep1->OnNeedData = [this](bool &Mehr) {
        Mehr = FTextDatei.isOpen() && !FTextDatei.atEnd();
        if (!Mehr) {
            FTextDatei.close();
            return;
        }
        QByteArray Zeile = FTextDatei.readLine();
        while (Zeile.endsWith('\n') || Zeile.endsWith('\r'))
            Zeile.chop(1);
        QRLabel1->Caption = FromCp1252(Zeile);
    };
    SetzeRptView(*QuickRep1);
}

TFPreview::~TFPreview() = default;

void TFPreview::SetDateiName(const QString &Datei)
{
    FDatei = Datei;
}

void TFPreview::Preview()
{
    QuickRep1->Preview();
}
