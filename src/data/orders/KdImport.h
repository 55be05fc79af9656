#pragma once
// Services of the customer-module import for each imported order.

#include <QString>

struct TVorgang;

// A consignment counts as international: a delivery abroad of an exchange
// order or of an order of another station, or an order of another station
// picked up abroad. Only "D" is at home ("DE" is not).
bool KdImportIstInternational(const TVorgang &V);

// The DATEV account number of a customer ([Datev] PickUpNr, VerwendeFaNr and
// FaNr): the pseudo-customers 99000 and up of other stations are counted from
// PickUpNr; with VerwendeFaNr the first digit is FaNr.
QString DatevKontoFuerKunde(const QString &KundenNr);
