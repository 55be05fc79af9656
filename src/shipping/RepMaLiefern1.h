#pragma once
// The driver's delivery manifest "Ausliefermanifest für": one block per
// consignment with address, time window, parcel count and weight, its
// services and the receiver's signature block.

#include "platform/report/QuickRep.h"

#include <QDate>

class TQuery;

class TRepMaLiefern1 {
public:
    explicit TRepMaLiefern1(TQuery &Auswahl);
    TQuickRep QuickRep1;
    TQRGroup *GroupAuftrag;
    TQRBand *DetailBand1, *GroupFooter, *ColumnHeader;
    TQRChildBand *ChildService, *ChildUnterschrift, *ChildZustand;
    TQRLabel *LabelManifest, *LabelService;

    QString FahrerName, FahrerNr;
    QDate Datum;
    // Sets the driver and date after the selection is open.
    void Setze(const QString &Name, const QString &Nr, const QDate &ManifestDatum);

    // Blanks and dashes that must not break the line.
    static QString OhneUmbruch(const QString &Text);

private:
    TQuery &FQ;
    double FGewicht = 0;
    struct TBlock {
        QString FaName, FaAnsprech, FaAdr, PLZOrt, LieferName3, AuftrNr, Zeitfenster, Austausch, Telefon;
        int SonderLstg = 0;
    } FBlock;
};

// The open, ordinary rows of a driver in driving order.
void OeffneManifestAuswahl(TQuery &Q, int FahrerNr);
