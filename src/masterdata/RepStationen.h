#pragma once
// "Stationsliste" as a report: the stations of the loaded list under the
// standard head, four lines per station (A4 portrait, printed also when empty).

#include <QString>
#include <memory>

class TQuickRep;
class TQRBand;
class TQRLabel;

class TReportStationen {
public:
    TReportStationen();
    ~TReportStationen();
    TReportStationen(const TReportStationen &) = delete;
    TReportStationen &operator=(const TReportStationen &) = delete;

    // The caller hands the station query in as QuickRep1->DataSet.
    std::unique_ptr<TQuickRep> QuickRep1;
    TQRBand *ColumnHeaderBand1 = nullptr, *DetailBand1 = nullptr;
    // the four lines of the four columns, as in the detail band
    TQRLabel *Feld[4][4] = {};

    void DetailBand1BeforePrint(bool &Drucken);
};

// The print of a DepotStatus: 1 "Depot", 2 "Co-Loader", another number as
// it is, a text that is no number "???".
QString DepotStatusDruck(const QString &Wert);
