#pragma once
// The windows of the master data that this version does not have yet.

#include <QStringList>

class QColor;

// The import of the network's station list (TFImportQovStation): shows that it
// is not available and returns false.
bool ImportNetzStationen(const QString &Datei, bool AutoStart, bool Automatisch);

// ---- station list of the tracking window ----
// The station list of a carrier (TFStationsliste), restricted to the station
// Station when it is not empty: not in this version, says so.
void ShowStationsliste(int Unbenutzt, int Kurier, const QString &Station);

// ---- station list as a chooser ----
// The station list of a carrier as a chooser, preset with the station number
// (as text) and the station text: true on OK with the chosen station code in
// StatNr and its name in StatText. Not in this version: it passes the dialog
// seam (reply: "Code;Name") and, without a script, says so and counts as
// cancelled.
bool SelectStation(QString &StatNr, QString &StatText, int Kurier, bool Flag);

// ---- the customer window of the order window ----
// The customer administration TFKunden, shown modally on the customer AktFaNr:
// not in this version, says so.
void ShowKundenStamm();

// The tour assignment "Touren zuweisen" (TFTourZuweisen), where drivers are
// given to the tours of the next days: shows that it is not available and
// returns false, so no tour has a driver (GetTourFahrer gives -1).
bool ShowTourZuweisen();

// ---- postcode administration ----
// The postcode list print of the listed table and country: not in this
// version, says so.
void PrintPlzListe(const QString &Tabelle, const QString &Land);
// The price list editor on its page Seite (-1: the default page): not in this
// version, says so.
void ShowPreise(int Seite);
