#pragma once
// "Ausliefermanifest" of all drivers: the parcels on every driver's list by
// consignment, with the parcel count per driver and in all.

#include "platform/db/Dataset.h"
#include "platform/report/QuickRep.h"

class TRepLiefFahrer {
public:
    TRepLiefFahrer();
    TQuickRep QuickRep1;
    TQuery Query{"QueryLiefFahrer"};
    TQRGroup *GroupFahrer;
    TQRBand *DetailBand1, *GroupFooter, *Summary;
    TQRLabel *LabelFahrer, *LabelFahrerSumme, *LabelSumme;
    // Opens the query; false after the message.
    bool Oeffne();
    // "1 Paket " or "<n> Pakete ".
    static QString PaketText(int Anzahl);

private:
    QString FName;
    int FSummeFahrer = 0, FSumme = 0;
};

// Shows the list of all drivers in the preview; true.
bool PrintLiefFahrer();
