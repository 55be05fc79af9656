#pragma once
// The loss report "Verlustmeldung" to the sending station of a parcel that
// never arrived: one page, A4 portrait, with the standard head.

#include "platform/report/QuickRep.h"

class TQuery;
class TQRLabel;

class TRepMaLiefern2 {
public:
    TRepMaLiefern2();
    TQuickRep QuickRep1;
    TQRBand *DetailBand1;
    QList<TQRLabel *> Zeilen;

    // The lines from the delivery row Q (its current row).
    void Fuelle(TQuery &Q);
    // The lines as printed, in order.
    QStringList Texte() const;
};

// Shows the loss report of the current row of Q in the report preview.
void PrintVerlustmeldung(TQuery &Q);
