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

// ---- postcode choice of a carrier ----
// The postcode and place choice "PLZ-Wahl" of a carrier with its routing check:
// true when the user took a postcode, with the chosen postcode and place in
// NeuPlz and NeuOrt. Not in this version: it has no window of its own and
// passes the dialog seam, so without a script it counts as cancelled. The
// record's text is country and postcode; a reply "Postleitzahl;Ort" names the choice.
bool SelectPlzOrtKurier(int Kurier, const QColor &Farbe, const QString &Land, const QString &Plz, QString &NeuPlz,
                        QString &NeuOrt, QString &Zusatz);
