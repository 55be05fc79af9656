#pragma once
// "Fahrermanifest" "(nicht zugewiesen)": the queue of earlier days, fed by the
// caller with the list of earlier days (TDM::ManifestListSql).

#include "platform/report/QuickRep.h"

class TDataSet;

class TReportManifest2 {
public:
    explicit TReportManifest2(TDataSet &Daten);
    TQuickRep QuickRep1;
    TQRBand *ColumnHeader, *DetailBand1;
    // Before printing: the standard head and the workstation's report printer.
    void Vorbereiten();

private:
    TDataSet &FDaten;
};
