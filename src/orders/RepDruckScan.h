#pragma once
// Consignment-note sheets for numbers without printed forms: one page per
// number with the picture of a consignment note and the number as a Code 128
// barcode in its number box ("Druck Versandschein aus Scan").

#include "platform/report/QuickRep.h"

class TRDruckScan {
public:
    TRDruckScan();
    TQuickRep QuickRep1;
    TQRBand *PageHeaderBand1, *DetailBand1;
    TQRImage *ScanVSchein;
    TQRBarcode *QRBarcodeVsNr;

    int ErsteNr = 0, LetzteNr = 0, AktNr = 0;
    void QuickRep1BeforePrint(bool &PrintReport);
    void QuickRep1NeedData(bool &MoreData);
    void DetailBand1BeforePrint(bool &PrintBand);

    // The picture of a consignment-note form.
    static QImage FormularBild();
};

// Prints the sheets of Von to Bis on the standard printer without preview; true.
bool PrintDruckScan(int Von, int Bis);
