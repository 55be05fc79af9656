#include "base/NORV_Printer.h"

#include "base/Msgdlg.h"
#include "platform/print/Spooler.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

bool StandardDruckerSetzen = false;

TPrinter::TPrinter() = default;

TPrinter::~TPrinter() { FreeDocument(); }

QStringList TPrinter::GetPrinters()
{
    if (!FListeGebaut) {
        FListeGebaut = true;
        FPrinters = Spooler::Drucker();
        FDevices.clear();
        for (const QString &N : FPrinters)
            FDevices.append({QStringLiteral("CUPS"), N, N});
    }
    return FPrinters;
}

const TPrinterDevice *TPrinter::Device(int Index)
{
    GetPrinters();
    return Index >= 0 && Index < FDevices.size() ? &FDevices.at(Index) : nullptr;
}

void TPrinter::Refresh()
{
    FListeGebaut = false;
    FPrinters.clear();
    FDevices.clear();
    FPrinterIndex = -1;
}

void TPrinter::CheckPrinting(bool Soll) const
{
    if (FPrinting != Soll)
        throw EPrinter(Soll ? PrinterTexte::NotPrinting : PrinterTexte::Printing);
}

void TPrinter::SetToDefaultPrinter()
{
    QString Name = Spooler::StandardDrucker();
    if (Name.isEmpty())
        GetDefaultPrinter(Name);
    const int Index = int(GetPrinters().indexOf(Name.section(QLatin1Char(','), 0, 0)));
    if (Name.isEmpty() || Index < 0)
        throw EPrinter(PrinterTexte::NoDefaultPrinter);
    FPrinterIndex = Index;
    FState = psNoHandle;
}

int TPrinter::GetPrinterIndex()
{
    if (FPrinterIndex == -1)
        SetToDefaultPrinter();
    return FPrinterIndex;
}

void TPrinter::SetPrinterIndex(int Index)
{
    CheckPrinting(false);
    if (!StandardDruckerSetzen) {
        if (Index == -1)
            SetToDefaultPrinter();
        else if (Index < 0 || Index >= GetPrinters().size())
            throw EPrinter(PrinterTexte::PrinterIndexError);
        FPrinterIndex = Index;
        FState = psNoHandle;
        return;
    }
    try {
        if (Index != -1) {
            if (Index < 0 || Index >= GetPrinters().size())
                throw EPrinter(PrinterTexte::PrinterIndexError);
            const QString Name = Printer()->GetPrinters().value(Index, GetPrinters().at(Index));
            FPrinterIndex = Index;
            FState = psNoHandle;
            // the job goes to this printer by name even when the default cannot be set
            SetDefaultPrinter(Name);
        } else {
            SetToDefaultPrinter();
        }
    } catch (const EPrinter &) {
        StandardMessageDlg(PrinterTexte::DefaultSetError, mtError, mbOK);
    }
}

void TPrinter::GetDefaultPrinter(QString &S) { S = Spooler::StandardDrucker().left(255); }

void TPrinter::SetDefaultPrinter(const QString &S)
{
    QString Fehler;
    if (!Spooler::SetzeStandardDrucker(S.section(QLatin1Char(','), 0, 0).trimmed(), Fehler))
        throw EPrinter(Fehler);
}

void TPrinter::SetOrientation(TPrinterOrientation Orientation)
{
    CheckPrinting(false);
    if (GetPrinters().isEmpty())
        throw EPrinter(PrinterTexte::InvalidPrinterOp);
    FState = psNoHandle;
    FOrientation = Orientation;
}

void TPrinter::SetPageSizeMM(const QSizeF &Groesse)
{
    CheckPrinting(false);
    FPapier = Groesse.isValid() && !Groesse.isEmpty() ? Groesse : QSizeF();
}

QString TPrinter::PrinterName()
{
    const int Index = GetPrinterIndex();
    return GetPrinters().value(Index);
}

void TPrinter::BeginDoc()
{
    CheckPrinting(false);
    const QString Name = PrinterName();
    if (Name.isEmpty())
        throw EPrinter(PrinterTexte::InvalidPrinter);
    FreeDocument();
    FDatei = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/druck-XXXXXX.pdf"));
    if (!FDatei->open())
        throw EPrinter(PrinterTexte::InvalidPrinter);
    FWriter = std::make_unique<QPdfWriter>(FDatei.get());
    FWriter->setResolution(DeviceDpi);
    FWriter->setTitle(Title);
    FWriter->setCreator(QStringLiteral("Trambel"));
    const QPageSize Papier = FPapier.isEmpty() ? QPageSize(QPageSize::A4)
                                               : QPageSize(FPapier, QPageSize::Millimeter, QString(),
                                                           QPageSize::ExactMatch);
    FWriter->setPageLayout(QPageLayout(Papier,
                                       FOrientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0)));
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FWriter.get())) {
        FreeDocument();
        throw EPrinter(PrinterTexte::InvalidPrinter);
    }
    FPainter->setRenderHint(QPainter::Antialiasing);
    FCanvas = TCanvas(FPainter.get(), FWriter->logicalDpiY());
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
    FState = psHandleDC;
}

void TPrinter::NewPage()
{
    CheckPrinting(true);
    FWriter->newPage();
    ++FPageNumber;
}

void TPrinter::EndDoc()
{
    CheckPrinting(true);
    FPainter->end();
    FPrinting = false;
    FState = psNoHandle;
    FWriter.reset();
    FDatei->flush();
    const QString Name = GetPrinters().value(FPrinterIndex);
    QString Fehler;
    FLastJob = Spooler::DruckeDatei(Name, FDatei->fileName(), Title, Copies, QStringLiteral("application/pdf"),
                                    Fehler);
    FreeDocument();
    if (FLastJob == 0)
        throw EPrinter(Fehler);
}

void TPrinter::Abort()
{
    CheckPrinting(true);
    FPainter->end();
    FPrinting = false;
    FAborted = true;
    FState = psNoHandle;
    FreeDocument();
}

void TPrinter::FreeDocument()
{
    if (FPainter && FPainter->isActive())
        FPainter->end();
    FPainter.reset();
    FWriter.reset();
    FDatei.reset();
    FCanvas = TCanvas();
}

TCanvas *TPrinter::GetCanvas() { return &FCanvas; }

int TPrinter::PageWidth() const
{
    const double Kurz = FPapier.isEmpty() ? 210 : FPapier.width();
    const double Lang = FPapier.isEmpty() ? 297 : FPapier.height();
    const double Mm = FOrientation == poLandscape ? Lang : Kurz;
    return int(Mm / 25.4 * DeviceDpi);
}

int TPrinter::PageHeight() const
{
    const double Kurz = FPapier.isEmpty() ? 210 : FPapier.width();
    const double Lang = FPapier.isEmpty() ? 297 : FPapier.height();
    const double Mm = FOrientation == poLandscape ? Kurz : Lang;
    return int(Mm / 25.4 * DeviceDpi);
}

void TPrinter::GetPrinter(QString &Device, QString &Driver, QString &Port)
{
    const TPrinterDevice *D = this->Device(GetPrinterIndex());
    Device = D ? D->Device : QString();
    Driver = D ? D->Driver : QString();
    Port = D ? D->Port : QString();
}

void TPrinter::SetPrinter(const QString &Device, const QString &Driver, const QString &Port)
{
    CheckPrinting(false);
    GetPrinters();
    int Index = int(FPrinters.indexOf(Device));
    if (Index < 0) {
        FPrinters.append(Device);
        FDevices.append({Driver, Device, Port});
        Index = int(FPrinters.size()) - 1;
    }
    FPrinterIndex = Index;
    FState = psNoHandle;
}

TPrinter *Printer()
{
    static TPrinter P;
    return &P;
}
