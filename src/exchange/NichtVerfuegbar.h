#pragma once
// What the data exchange does not have yet: the automatic ASCII order import,
// and the imports and updates that the hub transfer window starts.

#include <QString>

struct TVorgang;

// The ASCII import description (section "Ascii-Import" of the station file) and
// the import file it names. Not in this version: nothing is read, the file is
// the default, program folder + "Import.txt".
void LoadAsciiFormat();
QString GetAsciiDateiName();

// ---- imports and updates that the transfer window starts; not in this version ----
// (The import of hub files of a kind: exchange/hub/UImportZentrale.h.)
// (The update packages: exchange/hub/UImportUpdates.h.)
// The master-data export of the lists Listen: shows that it is not available; false.
bool ShowExportStammDaten(int Listen);

// (The pick-up order document and its transfer: exchange/pickup/UAbholAuftrag.h;
// the XML transfer window: exchange/pickup/UPickupTransfer.h.)

