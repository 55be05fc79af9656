#pragma once
// The windows and printouts of shipping that this version does not have yet.

#include <QDateTime>
#include <QString>

class QWidget;
struct TVorgang;

// The NCL line of a postcode from the NCL partner database. Not in this
// version: without an NCL connection it is 0.
int GetNCLLinie(const QString &Plz);

// What the order window uses of shipping. Not in this version: the windows
// pass the dialog seam and, without a script, say so and count as cancelled.
// The returns window for a return number ("R" followed by digits); true on OK.
bool ShowRetourenBearbeitung(const QString &RetNr);
// The order has KEP parcel rows: none in this version.
bool ExistsKepPakete(const QString &AuftrNr);
// The KEP parcel window in order-entry mode; true on OK with the parcels' total weight.
bool EditKepPakete(const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl, double &Gewicht,
                   const QDateTime &LiefDatum, int LiefZeitBis, int Produkt, int Laenge, int Breite, int Hoehe);
// Exports the order to UPS: shows that it is not available.
void RunUpsExportForOrder(const TVorgang &V);
