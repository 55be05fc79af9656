#pragma once
// Country, place, time, amount and marker texts in the one form that labels,
// carrier exports, the pick-up exchange, order entry and invoices share; the
// event log Trambelware.Log; the folders for clearing reports and news.

#include <QDate>
#include <QString>

// ---- country and place texts ----
// Country "D" or "DE": "0" in front until the postcode has 5 characters.
QString FmtPlzDE(const QString &Land, const QString &Plz);
// Vehicle registration code -> ISO 3166 two-letter code (upper-cased and
// trimmed first; codes not in the table come back so).
QString LandKennzToISO(const QString &Land);
// Trimmed; "L__?" when empty; digits only are padded to 4 with "0".
QString FmtLabelStation(const QString &Station);
// The depot number printed on parcel labels.
int GetLabelDepotNr(int StatNr);
// Product id of the pick-up order exchange: 0 becomes 22.
int GetPickupProduktID(int ProduktID);

// ---- time texts (an hour 0..23, or hhmm) ----
QString FmtStundeVoll(int Stunde);
QString FmtStundeVollEx(int Stunde);
QString FmtUhrzeit(int Zeit, bool NullZeigen);
QString FmtZeitfenster(int Von, int Bis, bool NullZeigen);
QString FmtZeitfensterStr(const QString &Von, const QString &Bis, bool NullZeigen);
QString FmtUhrzeit4(int Zeit);
int StundeZuHHMM(int Zeit);

// ---- amount and marker texts ----
// "_BEST_=" + amount with two decimals and "."; the declared value of a KEP order.
QString FmtBestWert(double Betrag);
bool IstBestWert(const QString &Text);
// Marker: the text begins with "_BEST_="; result: the amount after it could be read.
bool ParseBestWert(const QString &Text, bool &Marker, double &Betrag);
// " ' * ; ` € and the spacing accent (code 180) become blanks.
QString FilterZeichen(const QString &Text);
// Removes a leading double quote and then a trailing one.
QString StripQuotes(const QString &Text);
// Version tag of hub export lines: First/4/Second.
QString MakeVersionsKennung(const QString &Erster, const QString &Zweiter);

// Payment-term sentence of invoices: "Zahlbar bis zum dd.mm.yyyy" and either
// the cash discount or " rein netto.". The due date is ReDatum + Tage, moved on
// to a working day (backwards for a negative term).
QString FmtZahlungsziel(int Tage, const QDate &ReDatum, double SkontoProzent, double SkontoBetrag);
QDate GetZahlungszielDatum(int Tage, const QDate &ReDatum);

// ---- log and folders ----
// Appends "dd.mm.yyyy hh:nn:ss: " + Text + CR LF to Trambelware.Log in the
// data folder (Windows-1252). Never fails the caller: a line that cannot be
// written is lost.
void WriteProtokoll(const QString &Text);
QString ProtokollDateiName(); // empty while the data folder is not set

// Where the hub's clearing reports and news documents go ("Clearing/" and
// "Neuigkeiten/" in the data folder); only paths, the folders are not created.
QString ClearingVerzeichnis();
QString NeuigkeitenVerzeichnis();

// Screen width in pixels / 800, the factor by which grid columns are scaled.
double BildschirmFaktor();
