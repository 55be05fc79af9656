#pragma once
// The open-items report "Offene Posten": one line per invoice of the data set
// (FaNr, ReNr, ReDat, Soll, Ist, Mahnstufe, FaName, ZahlArt, OpFa, OP), with
// the standard head, previewed.

#include "platform/report/QuickRep.h"

class TDataSet;
class TQuery;

class TReportOP {
public:
    TReportOP();
    TQuickRep QuickRep1;
    TQRLabel *QRLabelTitel, *QRLabelUntertitel;
    TQRGroup *QRGroupFa = nullptr;

    // Stores the texts and binds the report and every data field to DataSet;
    // with Gruppe the lines are grouped by the data set's FaNr.
    void SetDaten(const QString &Titel, const QString &Untertitel, TDataSet *DataSet, bool Gruppe);
    void Preview();

private:
    QList<TQRDBText *> FFelder;
};

// The list of the open query Q, ungrouped, with the title "Offene Posten".
void ZeigeOffenePosten(TQuery &Q);
