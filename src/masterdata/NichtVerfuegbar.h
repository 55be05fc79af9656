#pragma once
// The windows of the master data that this version does not have yet.

#include <QStringList>

class QColor;

// The place choice "Ort auswählen" (TFOrtWahl): shows the places with the place
// of index Vorwahl preselected and both panels in Farbe; true on OK with the
// index of the chosen place in Gewaehlt. Not in this version: it has no window
// of its own and passes the dialog seam, so without a script it counts as
// cancelled. The record lists the places one a line; its reply starts as the
// preselected place and names the chosen one on confirm.
bool ShowOrtWahl(const QStringList &Orte, int Vorwahl, const QColor &Farbe, int &Gewaehlt);

// ---- station list of the tracking window ----
// The station list of a carrier (TFStationsliste), restricted to the station
// Station when it is not empty: not in this version, says so.
void ShowStationsliste(int Unbenutzt, int Kurier, const QString &Station);
