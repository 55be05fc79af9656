#pragma once
// The place choice "Ort auswählen" (TFOrtWahl) of the master data.

#include <QStringList>

class QColor;

// Shows the places with the place of index Vorwahl preselected and both panels
// in Farbe; true on OK with the index of the chosen place in Gewaehlt.
bool ShowOrtWahl(const QStringList &Orte, int Vorwahl, const QColor &Farbe, int &Gewaehlt);
