#pragma once
// Value shipments (product 21): the check whether an order may travel as one,
// the value fee and the test for the hub's value-shipment price file.

#include <QString>

// Highest declared value of a value shipment in EUR.
inline constexpr double WertSendungMaxWert = 2500.0;

// True when the order may be a value shipment (no message collected); the
// messages are joined by line breaks, the fee is computed in any case.
bool CheckWertSendung(double Wert, const QString &Land, int Anzahl, QString &Meldungen, double &Gebuehr);
// 0.50 EUR per started block of 1000 EUR of the value rounded to whole euros.
double GetWertSendungGebuehr(double Wert);
// The value-shipment price file: the name begins with "PreisWertS" and holds
// ".txt" or ".ZIP" (case ignored); a folder in front is ignored.
bool IsPreisWertSDatei(const QString &DateiName);
