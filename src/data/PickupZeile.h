#pragma once
// The pick-up order line of the exchange between stations: one order per
// line, 104 fields each followed by ";" in the record's order, and the names
// of the pick-up files.

#include <QDateTime>
#include <QString>

struct TVorgang;

// Field readers that take the line by reference and remove what they read.
// A field is the text up to the next ";" (removed with it), or the whole rest.
QString NextFeld(QString &Zeile);
// 0 when the field is no whole number.
int NextInt(QString &Zeile);
// "," or "." as the decimal separator; 0 when the field is no number.
double NextFloat(QString &Zeile);
// "dd.mm.yyyy", with MitZeit followed by " hh:nn:ss" (a date alone is
// midnight); the empty value when the field is no date or its time no time.
QDateTime NextDatum(QString &Zeile, bool MitZeit);

// Clears V and fills it from the first 104 fields of Zeile, which keeps what
// follows them. Without the customer-module flag field 3 is skipped, FaNr
// becomes 99000 + AuftrStation and SonderZ2 0; with it field 3 is FaNr and
// SonderZ2 1. HubProduktID := SendArtNr. Texts longer than their field are cut.
bool ParsePickupVorgang(TVorgang &V, QString &Zeile, bool AusKundenmodul);

// Station (4 digits) + order number + now as yyyymmddhhnnss + "V" and the
// version as 4 digits (when above 0) + ".pickup" (".pickupkmod" with the flag).
QString MakePickupDateiName(const QString &AuftrNr, int Station, int Version, bool AusKundenmodul);
// The 4 characters after the first "V" of the file name (without folder) as a
// number, 0 when there is no "V" or they are no number: the format version of
// the pick-up files written here.
int GetPickupDateiVersion(const QString &Datei);
int GetStationAusPickupDatei(const QString &Datei);
