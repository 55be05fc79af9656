#pragma once
// Pick-up orders handed to the station that collects them: the order as one
// line of a ".pickup" file (order part and one group per parcel), sent into
// the hub's FTP inbox and routed by the hub script abholer.php; and the order
// of a received line created or updated here.

#include <QString>

struct TVorgang;

// The line of the file: 104 order fields and a 9-field group per parcel that
// has a parcel row, each field followed by ";", numbers with a decimal comma,
// texts without ";" and line breaks. Field 3 is the pseudo-customer 99000 +
// AuftrStation; money fields go as 0, the manual price as -1.
QString PickupZeile(const TVorgang &V, bool AusKundenmodul);
// Writes the line and CR LF (Windows-1252) as Datei; false after the message
// "Fehler beim Erstellen der Schnittstellendatei:".
bool WritePickupDatei(const TVorgang &V, const QString &Datei, bool AusKundenmodul);
// Tells the hub that the file lies in its inbox; true when it answers "Erfolgreich".
bool CallAbholerScript(const QString &Dateiname);
// Writes, uploads and routes the order's pick-up file; the local file is
// deleted after the upload try. True when all three steps succeeded.
bool SendPickupAuftrag(const TVorgang &V);
// Creates or updates the order of one received line (Version: the format
// version of the file's name) with its parcels. True also when the user
// declined a late pick-up; false after an error.
bool ImportPickupZeile(const QString &Zeile, int Version, bool AusKundenmodul);
// Whether the pick-up data of two orders differ.
bool PickupDatenGeaendert(const TVorgang &Neu, const TVorgang &Alt);
