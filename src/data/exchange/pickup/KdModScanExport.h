#pragma once
// The scans of orders from the customer-side order entry, of a range of scan
// dates, as ".EXS" files in the outbound folder (ToServerDir): one file per
// customer, named by GetScanExpDateiName with today's date, each scan one
// ".EX3" scan line (Windows-1252, CR LF). Each file is written under a
// temporary name and replaces the customer's file of the day when complete.

#include <QDate>
#include <QString>
#include <QStringList>

class TDM;

struct TKdModScanExport {
    enum TErgebnis {
        Geschrieben,   // every file complete; Zeilen lines in Dateien
        Leer,          // no scan in the range, nothing written
        FehlerSammeln, // a date that does not convert, or the selection failed (Fehler); nothing written
        FehlerExport,  // a line or a file failed (Fehler); the files in Dateien stay
    };
    TErgebnis Ergebnis = Leer;
    int Zeilen = 0;
    QStringList Dateien; // the files completed, in customer order
    QString Fehler;
};

// Scans of kind 2 or higher dated Von to Bis of orders with SonderZ2 1 or 2 of
// customers below 99000, by customer, order and scan kind.
TKdModScanExport ExportiereKdModScans(TDM &Dm, const QDate &Von, const QDate &Bis);

// The information after an export: "Ein Scan wurde" or the count with
// thousands separators and " Scans wurden", then " erfolgreich in die
// Schnittstelle geschrieben".
QString KdModScanMeldung(int Zeilen);

// The window's first from-date: three working days before Heute.
QDate KdModScanVonDatum(const QDate &Heute);
