#pragma once
// The receipt scans (kind 7, "Empfangsbestätigung") of the customer module that
// found no delivery-list row: one list for the whole program, filled by the
// customer-module scan import and printed at its end.

#include <QDateTime>
#include <QString>
#include <QVector>
#include <memory>

class TQuickRep;
class TQRLabel;

struct RepESITyp {
    QString VSNr;       // consignment number
    int PaketNr = 0;    // parcel number
    QDateTime Zeitpunkt; // date and time of the scan
};

// The entries in the order they were added; ErrScanImpAnzahl is 0 at start
// and -1 after clearing, both meaning empty.
extern QVector<RepESITyp> ErrScanImpListe;
extern int ErrScanImpAnzahl;

void ClearErrScanImp();
void AddErrScanImp(const QString &VSNr, int PaketNr, const QDateTime &Zeitpunkt);
// With entries: the report in the preview, then the list is emptied; otherwise nothing.
void PrintErrScanImp();

// The list of unmatched scans: A4 portrait, one bold line per entry.
class TRRepErrScanImp {
public:
    TRRepErrScanImp();
    ~TRRepErrScanImp();
    TRRepErrScanImp(const TRRepErrScanImp &) = delete;
    TRRepErrScanImp &operator=(const TRRepErrScanImp &) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    TQRLabel *QRLVSNr = nullptr, *QRLPaketNr = nullptr, *QRLDatum = nullptr, *QRLUhrzeit = nullptr;

    void Preview();

private:
    int FIndex = 0;
};
