#pragma once
// The windows of the master data that this version does not have yet.

#include <QStringList>

class QColor;

// The place choice "Ort auswählen" (TFOrtWahl): shows the places with the place
// of index Vorwahl preselected and both panels in Farbe; true on OK with the
// index of the chosen place in Gewaehlt. Not in this version: shows that it is
// not available and counts as cancelled (Gewaehlt -1).
bool ShowOrtWahl(const QStringList &Orte, int Vorwahl, const QColor &Farbe, int &Gewaehlt);

// The customer choice "Kundenauswahl" preset with Vorgabe (99000 or more: the
// pick-up customers of the other stations); the chosen FaNr, -1 when
// cancelled. Not in this version: it passes the dialog seam (reply: the
// customer number) and, without a script, says so and counts as cancelled.
int SelectKunde(int Vorgabe, const QColor &Farbe);

// The import of the network's station list (TFImportQovStation): shows that it
// is not available and returns false.
bool ImportNetzStationen(const QString &Datei, bool AutoStart, bool Automatisch);

// ---- station list of the tracking window ----
// The station list of a carrier (TFStationsliste), restricted to the station
// Station when it is not empty: not in this version, says so.
void ShowStationsliste(int Unbenutzt, int Kurier, const QString &Station);

// ---- postcode choice of a carrier ----
// The postcode and place choice "PLZ-Wahl" of a carrier with its routing check:
// true when the user took a postcode, with the chosen postcode and place in
// NeuPlz and NeuOrt. Not in this version: it passes the dialog seam (reply:
// "Postleitzahl;Ort") and, without a script, says so and counts as cancelled.
bool SelectPlzOrtKurier(int Kurier, const QColor &Farbe, const QString &Land, const QString &Plz, QString &NeuPlz,
                        QString &NeuOrt, QString &Zusatz);

// ---- station list as a chooser ----
// The station list of a carrier as a chooser, preset with the station number
// (as text) and the station text: true on OK with the chosen station code in
// StatNr and its name in StatText. Not in this version: it passes the dialog
// seam (reply: "Code;Name") and, without a script, says so and counts as
// cancelled.
bool SelectStation(QString &StatNr, QString &StatText, int Kurier, bool Flag);

// ---- carrier and postcode choices of the order window ----
// Not in this version: each passes the dialog seam and, without a script,
// says so and counts as cancelled.
struct TVorgang;
// One carrier out of Verfuegbar, Vorgabe checked at the start; the chosen
// mask, 0 on cancel (reply: the mask).
int SelectKurier(int Vorgabe, int Verfuegbar, bool Einzeln, bool AbbrechenErlaubt, const QString &Zweck);
// The same with the entry "International" offered when International is set;
// InternationalGewaehlt says whether it was chosen (reply: the mask or
// "International").
int SelectKuriere(bool International, int Vorgabe, int Verfuegbar, bool Einzeln, bool AbbrechenErlaubt,
                  const QString &Zweck, bool &InternationalGewaehlt);
// The pick-up and the delivery carrier of one consignment; true on OK with
// both (reply: "pick-up mask;delivery mask").
bool SelectAbholLieferKurier(int &AbholKurier, int AbholVerfuegbar, int AbholVorgabe, int &LiefKurier,
                             int LiefVerfuegbar, int LiefVorgabe, bool Mehrere, int Unbenutzt, bool International,
                             const TVorgang &Vorgang, const QString &Zweck);
// The postcode and place choice of a country; true with the chosen postcode
// and place (reply: "postcode;place"). DrittesAus stays empty.
bool SelectPlzOrtEx(const QColor &Farbe, const QString &Land, const QString &Plz, QString &PlzAus, QString &OrtAus,
                    QString &DrittesAus);

// ---- the customer window of the order window ----
// The customer administration TFKunden, shown modally on the customer AktFaNr:
// not in this version, says so.
void ShowKundenStamm();
