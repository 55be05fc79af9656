#pragma once
// The printer object on which consignment notes and labels are drawn directly:
// the list of printers (the spooler's destinations), the selected printer,
// documents with pages drawn on a canvas, and two additions of our own: the
// user's default printer read and set, and a switch under which choosing a
// printer also makes it the default printer.
//
// A document is drawn into a PDF and handed to the selected printer by its
// name when it ends, so a job never goes to another printer than the chosen
// one.

#include "platform/print/Canvas.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

class QPainter;
class QPdfWriter;
class QTemporaryFile;

class EPrinter : public std::exception {
public:
    explicit EPrinter(QString Message) : FMessage(std::move(Message)), FUtf8(FMessage.toUtf8()) {}
    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }
private:
    QString FMessage;
    QByteArray FUtf8;
};

namespace PrinterTexte {
inline const QString InvalidPrinter = QString::fromUtf8("Ausgewählter Drucker ist ungültig");
inline const QString NotPrinting = QStringLiteral("Der Drucker ist nicht am Drucken");
inline const QString Printing = QString::fromUtf8("Das Drucken ist im Gang");
inline const QString InvalidPrinterOp = QString::fromUtf8("Operation auf ausgewähltem Drucker nicht verfügbar");
inline const QString PrinterIndexError = QString::fromUtf8("Druckerindex außerhalb des zulässigen Bereichs");
inline const QString NoDefaultPrinter = QString::fromUtf8("Zur Zeit ist kein Standard-Drucker gewählt");
inline const QString DefaultSetError = QStringLiteral("Fehler beim Setzen des Standarddruckers");
} // namespace PrinterTexte

enum TPrinterOrientation { poPortrait = 1, poLandscape = 2 };
enum TPrinterState { psNoHandle, psHandleIC, psHandleDC };

// One entry of the printer list.
class TPrinterDevice {
public:
    QString Driver, Device, Port;
};

// When set, choosing a printer by index also makes it the default printer.
extern bool StandardDruckerSetzen;

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    // The printer list, built on first use.
    QStringList GetPrinters();
    const TPrinterDevice *Device(int Index);
    // Builds the list anew on its next use (printers added or removed).
    void Refresh();

    // The selected index; -1 first selects the default printer.
    int GetPrinterIndex();
    void SetPrinterIndex(int Index);

    // The default printer's name ("" when there is none) and setting it.
    void GetDefaultPrinter(QString &S);
    void SetDefaultPrinter(const QString &S);

    void SetOrientation(TPrinterOrientation Orientation);
    TPrinterOrientation Orientation() const { return FOrientation; }
    // The paper of the next documents in millimetres, given upright (the
    // orientation turns it); an empty size is A4. Labels set the label's size.
    void SetPageSizeMM(const QSizeF &Groesse);
    QSizeF PageSizeMM() const { return FPapier; }

    QString Title;
    int Copies = 1;
    void BeginDoc();
    void EndDoc();
    void NewPage();
    void Abort();
    bool Printing() const { return FPrinting; }
    bool Aborted() const { return FAborted; }
    int PageNumber() const { return FPageNumber; }
    TPrinterState State() const { return FState; }
    // The canvas of the running document (device pixels of DeviceDpi until a
    // mapping mode is set).
    TCanvas *GetCanvas();
    static constexpr int DeviceDpi = 600;
    int PageWidth() const;
    int PageHeight() const;

    void GetPrinter(QString &Device, QString &Driver, QString &Port);
    void SetPrinter(const QString &Device, const QString &Driver, const QString &Port);
    // The name of the selected printer (after GetPrinterIndex).
    QString PrinterName();
    // The spooler's id of the last job handed over.
    int LastJobId() const { return FLastJob; }

private:
    void CheckPrinting(bool Printing) const;
    void SetToDefaultPrinter();
    void FreeDocument();
    bool FListeGebaut = false;
    QList<TPrinterDevice> FDevices;
    QStringList FPrinters;
    int FPrinterIndex = -1;
    TPrinterOrientation FOrientation = poPortrait;
    QSizeF FPapier;
    TPrinterState FState = psNoHandle;
    bool FPrinting = false;
    bool FAborted = false;
    int FPageNumber = 0;
    int FLastJob = 0;
    std::unique_ptr<QTemporaryFile> FDatei;
    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<QPainter> FPainter;
    TCanvas FCanvas;
};

// The program-wide printer object of this unit, created on first use.
TPrinter *Printer();
