#pragma once
// "Datenimport" / "Abweichungen": per order the fields whose values an
// imported hub record changed, with the old and the new value. The report
// keeps its own reference to the caller's list while it is shown.

#include "data/exchange/StatusReport.h"

#include <memory>

class TQuickRep;
class TQRBand;
class TQRLabel;

class TFStatusReport {
public:
    TFStatusReport();
    ~TFStatusReport();
    TFStatusReport(const TFStatusReport &) = delete;
    TFStatusReport &operator=(const TFStatusReport &) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    TQRLabel *QRLAuftrNr = nullptr, *QRLDatum = nullptr, *QRLFeld = nullptr, *QRLAlt = nullptr, *QRLNeu = nullptr;
    TQRBand *DetailBand1 = nullptr;
    TQRBand *TrennBand = nullptr; // the line between two orders

    void SetStatusDaten(const MyStatusArray &Liste);
    void Preview();

private:
    MyStatusArray FListe;
    int FIndex = -1;
    QString FLetzteAuftrNr;
};

// Shows the list in the preview when it holds lines.
void ZeigeStatusReport(const MyStatusArray &Liste);
