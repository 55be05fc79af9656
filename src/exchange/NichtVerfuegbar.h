#pragma once
// The data transfer with the hub and the automatic ASCII order import, as the
// main window calls them; not in this version.

#include <QString>

// A transfer with the hub. With NurWennImporte set it returns true at once when
// no import waits; true when the transfer ended with OK. Not in this version:
// nothing can be imported, so nothing waits; any other transfer shows that it
// is not available and returns false.
bool RunDatentransfer(bool NurWennImporte, bool NurUpdates, bool Automatisch);

// The ASCII import description (section "Ascii-Import" of the station file) and
// the import file it names. Not in this version: nothing is read, the file is
// the default, program folder + "Import.txt".
void LoadAsciiFormat();
QString GetAsciiDateiName();
