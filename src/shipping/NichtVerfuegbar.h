#pragma once
// The windows and printouts of shipping that this version does not have yet.

#include <QDateTime>
#include <QString>

class QWidget;
struct TVorgang;

// The partner routing and station import window TFKurierImport: shows that it
// is not available.
void ShowKurierImport();
// The partner-network importers over the files of Ordner (NurSuchen: list
// only; Zaehlen: count only): none exists in this version, so 0 files.
int RunPartnerImports(bool NurSuchen, bool Zaehlen, const QString &Ordner);

// What the order window uses of shipping. Not in this version: the windows
// pass the dialog seam and, without a script, say so and count as cancelled.
// The returns window for a return number ("R" followed by digits); true on OK.
bool ShowRetourenBearbeitung(const QString &RetNr);
