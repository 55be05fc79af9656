#pragma once
// The data transfer with the hub and the automatic ASCII order import, as the
// main window calls them.

#include <QString>

// A transfer with the hub. With NurWennImporte set it returns true at once when
// no import waits; true when the transfer ended with OK.
bool RunDatentransfer(bool NurWennImporte, bool NurUpdates, bool Automatisch);

// Kinds of hub export files waiting in the outbound folder (ToServerDir):
// 1 ".EXP" or ".EXW", 4 ".EX3", 16 ".RET", 64 ".EXS"; 0 when none.
int GetExportDateiArten();

// The ASCII import description (section "Ascii-Import" of the station file) and
// the import file it names (default: program folder + "Import.txt").
void LoadAsciiFormat();
QString GetAsciiDateiName();
