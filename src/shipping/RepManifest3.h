#pragma once
// "Fahrermanifest-Abholen für" a driver: his open trips of the day in trip
// order (TDM::SucheAbholDruck), with an empty circle to tick by hand.

#include "platform/report/QuickRep.h"

class TDataSet;

class TReportManifest3 {
public:
    explicit TReportManifest3(TDataSet &Daten);
    TQuickRep QuickRep1;
    TQRBand *ColumnHeader, *DetailBand1;
    QString FahrerName;
    // Before printing: the standard head with the driver and the workstation's report printer.
    void Vorbereiten();

private:
    TDataSet &FDaten;
};
