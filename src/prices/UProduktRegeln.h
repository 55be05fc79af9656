#pragma once
// The product rule check: an order against the limits of its product in the
// product list (earliest and latest delivery time, time window, parcels, weight).

#include <QString>

// True when the order keeps all limits; Text gets one sentence per broken
// limit, joined by CR LF. Times are hours (below 24) or hhmm values.
bool CheckProduktRegeln(int Produkt, int LiefZeitVon, int LiefZeitBis, int Anzahl, double Gewicht, QString &Text);
