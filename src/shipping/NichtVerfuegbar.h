#pragma once
// The windows and printouts of shipping that this version does not have yet.

#include <QDateTime>
#include <QString>

class QWidget;
struct TVorgang;

// The NCL line of a postcode from the NCL partner database. Not in this
// version: without an NCL connection it is 0.
int GetNCLLinie(const QString &Plz);

// The partner routing and station import window TFKurierImport: shows that it
// is not available.
void ShowKurierImport();
// The partner-network importers over the files of Ordner (NurSuchen: list
// only; Zaehlen: count only): none exists in this version, so 0 files.
int RunPartnerImports(bool NurSuchen, bool Zaehlen, const QString &Ordner);

// What the order window uses of shipping. Not in this version: the windows
// pass the dialog seam and, without a script, say so and count as cancelled.
// The order has KEP parcel rows: none in this version.
bool ExistsKepPakete(const QString &AuftrNr);
// The KEP parcel window in order-entry mode; true on OK with the parcels' total weight.
bool EditKepPakete(const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl, double &Gewicht,
                   const QDateTime &LiefDatum, int LiefZeitBis, int Produkt, int Laenge, int Breite, int Hoehe);
// Exports the order to UPS: shows that it is not available.
void RunUpsExportForOrder(const TVorgang &V);
