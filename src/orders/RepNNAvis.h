#pragma once
// The cash-on-delivery advice "Nachnahme-AVIS": one advice per order of its
// query (Vorgang rows), to the delivering station, with the amount to collect.

#include "platform/db/Dataset.h"

#include <QString>
#include <memory>

class TQuickRep;
class TQRBand;
class TQRLabel;

class TRNNAvis {
public:
    TRNNAvis();
    ~TRNNAvis();
    TRNNAvis(const TRNNAvis &) = delete;
    TRNNAvis &operator=(const TRNNAvis &) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    TQuery Query1{"Query1"};
    TQRBand *DetailBand = nullptr;
    TQRLabel *laEmpfStation, *laEmpfFax, *laVon, *laAuftrNr, *laName, *laAnsprech, *laAdr, *laLandOrt, *laNNPreis;

    // Fills the advice's labels from the current row of Query1.
    void FuelleAusQuery();
    void Preview();
    bool ExportToPdf(const QString &Datei, QString &Fehler);
};
