#pragma once
// The master-data lists that the station hands to other programs: the domestic
// and the international postcode list and the list of active depots, read row
// by row as text fields; the [StammDatenExport] settings the export window
// writes back, and the pick-up zone table of station 7.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The list bits of the export window.
enum TStammListe { slPlzNational = 1, slPlzInternational = 2, slDepots = 4 };

// The column names of a list's head line, in the order of its fields.
QStringList StammListenKopf(int Liste);
// The number of rows of a list; 0 when they cannot be counted (the error box went out).
int ZaehleStammListe(int Liste);
// Reads the rows of a list in the export's order and hands each one to Zeile
// as its fields in text: NULL as "", the domestic postcode with five digits.
// Zeile returns false to stop. False when the query failed (its error box went
// out); Anzahl is the number of rows handed over.
bool LeseStammListe(int Liste, const std::function<bool(const QStringList &Felder)> &Zeile, int &Anzahl);

// One row of the pick-up zone table (sections [XZone1] to [XZone8]).
struct TAbholZone {
    int MinAbhol = 0, MaxAbhol = 0, AbholIntervall = 0, AvisFenster = 0;
};
using TAbholZonen = std::array<TAbholZone, 8>;
// The zone table from the station settings file; a missing section leaves zeros.
TAbholZonen LadeAbholZonen();

// Writes the nine keys of [StammDatenExport] without "Spezial" from the
// globals into the station settings file; false when it cannot be written.
bool SchreibeStammDatenExport();
