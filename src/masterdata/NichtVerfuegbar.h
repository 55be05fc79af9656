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

// The import of the network's station list (TFImportQovStation): shows that it
// is not available and returns false.
bool ImportNetzStationen(const QString &Datei, bool AutoStart, bool Automatisch);
