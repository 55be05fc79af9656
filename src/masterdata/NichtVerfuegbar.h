#pragma once
// The windows of the master data that this version does not have yet.

#include <QStringList>

class QColor;
class TQuery;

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

// ---- the customer window's seams ----
// "Tägliche Anfahrt": the kept window of the customer's regular pick-up
// times (TFAbholz) on AktKundenNr: not in this version, says so.
void ShowAbholzeiten();
// "Rabatte": the discount window of the prices (URabatte) for customer FaNr
// and country Land, handed over at start as StammDienste.KundenRabatte
// (masterdata/StammDienste.h); until then: not in this version, says so.
void ShowKundenRabatte(int FaNr, const QString &Land);
// The print of "&Preise" for a customer with discount rows (Rabatte, open):
// the price report "Lieferkonditionen" of the prices, handed over at start as
// StammDienste.Lieferkonditionen; until then: not in this version, says so.
void PrintLieferkonditionen(TQuery &Rabatte, const QString &Land, const QString &Kunde);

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
