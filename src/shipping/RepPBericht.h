#pragma once
// The check report "Sendungs-Prüfbericht" of one category of the daily
// export: the rows of the check table grouped by their status, each status
// heading in its colour, with the customer, the address (delivery or pick-up),
// the consignment, the parcels and the station of each order.

#include "platform/db/Dataset.h"
#include "platform/report/QuickRep.h"

#include <QColor>
#include <QString>

class TReportPBericht {
public:
    TReportPBericht();

    TQuickRep QuickRep1;
    TQuery Query{QStringLiteral("QueryPBericht")}; // the rows of one category, by status
    QString Bereichsname;                           // second line of the title

    TQRGroup *GruppeStatus = nullptr;
    TQRLabel *laStatus = nullptr;
    TQRBand *DetailBand = nullptr;
    TQRLabel *laAdressArt = nullptr, *laStationArt = nullptr, *laStation = nullptr, *laOrt = nullptr;

    // The heading of a check status and its colour; another value prints as its number, in black.
    static QString StatusText(int Status);
    static QColor StatusFarbe(int Status);

    void QuickRep1BeforePrint(bool &Drucken);
    void GruppeStatusBeforePrint(bool &Drucken);
    void DetailBandBeforePrint(bool &Drucken);
};
