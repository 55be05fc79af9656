#pragma once
// The return notice "Retoure" to the sending station of a parcel that goes
// on as a return under a new consignment number: one page, A4 portrait, with
// the standard head.

#include "platform/report/QuickRep.h"

class TQRLabel;

// What the notice says, filled by the delivery board's "Retoure".
struct TRetourenHinweis {
    QString StationName, StationTel, StationFax;
    QString AltNr, NeuNr;
    int PaketNr = 0, PaketAnzahl = 0;
    QVector<int> Pakete;  // the parcels returned together (all parcels of the consignment)
    bool AllePakete = false;
    QString FaName, FaAnsprech, FaAdr, FaLand, FaPlz, FaOrt;
    QString Name, Strasse, Land, Plz, Ort, Tel, Fax; // the return address
};

class TRepMaLiefern3 {
public:
    TRepMaLiefern3();
    TQuickRep QuickRep1;
    TQRBand *DetailBand1;
    QList<TQRLabel *> Zeilen;

    void Fuelle(const TRetourenHinweis &H);
    // The lines of the notice, top to bottom.
    static QStringList Texte(const TRetourenHinweis &H);
};

// Shows the notice in the report preview.
void PrintRetourenHinweis(const TRetourenHinweis &H);
