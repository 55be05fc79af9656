#pragma once
// What the data exchange does not have yet: the imports and updates that the hub transfer window starts.

#include <QString>

struct TVorgang;

// (The ASCII import layout: data/exchange/asciiimport/AsciiFormat.h.)

// ---- imports and updates that the transfer window starts; not in this version ----
// (The import of hub files of a kind: exchange/hub/UImportZentrale.h.)
// The kind of an update file by its name: every file is kind 0 ("Importdatei").
int ClassifyUpdateFile(const QString &Name);
// The update packages waiting in the inbound folder's "Update" folder: none
// (Gefunden 0, false).
bool SucheUpdates(int &Gefunden, bool &AutoImportProgramm, int Arten);
// The program update: shows that it is not available; true (nothing was installed).
bool InstalliereProgrammUpdate();
// The import of update files of the kinds Arten: shows that it is not available; false.
bool ShowImportUpdates(int Arten);
// (The master-data export ShowExportStammDaten: exchange/hub/UExportStammDaten.h.)
#include "exchange/hub/UExportStammDaten.h"

// (The pick-up order document and its transfer: exchange/pickup/UAbholAuftrag.h;
// the XML transfer window: exchange/pickup/UPickupTransfer.h.)

