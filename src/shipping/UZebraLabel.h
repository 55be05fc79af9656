#pragma once
// The ZPL label object: the layouts of TGenericLabel built as ZPL and written
// unchanged into one raw job ("Label.QOV") for all labels of the object, which
// ends when the object is destroyed. The printer is a CUPS destination, matched
// as the drawn labels match it, or "host:port" of a printer that takes raw ZPL
// on a TCP port.
//
// ZPL is built as bytes: texts under ^CI6 with Ä Ö Ü ß ä ö ü as their code page
// 850 bytes and every other character as its Windows-1252 byte. Coordinates and
// sizes are printer dots (8 dots per mm); the width, length and margins are
// read as configured.

#include "shipping/ULabelObject.h"

#include <memory>

class TRawJob;

// The program's first command-line parameter; a text "//" followed by digits,
// "," and "." replaces the module parameters of every Code 128 barcode. Read
// from the command line on first use; tests set it.
QString &ZplErsterParameter();
// The module parameters the command line gives (its characters 3 to 22), empty
// when it gives none.
QString ZplModulAusKommandozeile();

// A digit d as the decimal text of d + 16, a letter A to Z as its code - 32,
// any other character as it is (the text upper-cased first): A1 gives 3317.
QString Code128Werte(const QString &T);

class TZebraLabel : public TGenericLabel {
public:
    TZebraLabel();
    ~TZebraLabel() override;

    bool BeginDruck(const QString &PrinterName) override;
    void EndDruck() override;
    void AbortDruck() override;
    void PrintVollLabel() override;
    void PrintRoutingLabel() override;
    void PrintZustellLabel() override;
    void PrintDeKuLabel() override;
    void PrintWertLabel() override;
    void PrintHspLabel() override;
    void PrintEtlIloLabel() override;
    void PrintTofLabel() override;
    void PrintLinienLabel() override;
    void PrintNclLabel() override;
    void PrintAbholLabel() override;

    // Writes Text into the open job; true only when every byte went.
    bool SendZpl(const QByteArray &Text);

    // ---- the primitives; each gives its ZPL text ----
    QByteArray ZplText(int X, int Y, int H, int W, const QString &Text) const;
    QByteArray ZplTextInvers(int X, int Y, int H, int W, const QString &Text) const;
    QByteArray ZplTextQuadrat(int X, int Y, int Size, const QString &Text) const;
    QByteArray ZplBox(int X, int Y, int W, int H, int T, bool Schwarz) const;
    QByteArray ZplBoxWeiss(int X, int Y, int W, int H, int T) const;
    QByteArray ZplBoxSchwarz(int X, int Y, int W, int H, int T) const;
    QByteArray ZplRahmen(int X, int Y, int A, int B) const;
    QByteArray ZplOrigin(int X, int Y) const;
    QByteArray ZplCode128(int X, int Y, const QString &Orientierung, const QString &Daten) const;
    QByteArray ZplI2of5(int X, int Y, const QString &Orientierung, const QString &Daten, bool MitPruefziffer) const;
    QByteArray ZplI2of5Hoch(int X, int Y, const QString &Orientierung, const QString &Daten) const;
    // Subset 1 (A), 2 (B), 3 (C), any other: no start code.
    QByteArray ZplBarcode128(int X, int Y, int Hoehe, int Subset, bool MitKlartext, bool Schmal,
                             const QString &Orientierung, const QString &Daten, const QString &ModulText) const;
    QByteArray ZplCode128A(int X, int Y, const QString &Orientierung, const QString &Daten, int Hoehe,
                           const QString &ModulText) const;
    QByteArray ZplCode128B(int X, int Y, const QString &Orientierung, const QString &Daten) const;
    QByteArray ZplCode128C(int X, int Y, const QString &Orientierung, const QString &Daten, int Hoehe) const;

    // The job of the open label printer.
    std::unique_ptr<TRawJob> DruckerHandle;
};
