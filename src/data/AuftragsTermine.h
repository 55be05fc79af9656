#pragma once
// Order dates, working days and exchange orders: the date rules shared by the
// order window, the imports and the price information, the swap of an order's
// addresses and the return leg (exchange order) of an order.
//
// Weekdays: Saturday and Sunday as Qt numbers them (6 and 7). Weekend service
// codes of Art2: 1 delivery on Saturday, 2 delivery on Sunday, 6 pick-up on
// Saturday, 7 pick-up on Sunday.

#include "records/Adresse.h"
#include "records/VorgangRec.h"

#include <QDate>
#include <QDateTime>

// Moves the order date to at least Fruehestens, the pick-up date of a foreign
// order or pick-up to at least the order date, and the delivery date to at
// least the day after the pick-up day; with Verschieben also off weekends
// unless the weekend code asks for that day. Sets the weekend code from the
// resulting days. True when no date and not the code changed.
bool CheckWochenendTermine(QDateTime &AuftrDat, QDateTime &DatumAv, QDateTime &LiefDatAv,
                           const QDateTime &Fruehestens, int &Art2, bool Verschieben, int Produkt, int KundenNr);

// The day after Datum, moved off the weekend days that are not allowed.
// Public holidays are not skipped.
QDateTime GetNaechsterLiefertag(bool SamstagErlaubt, bool SonntagErlaubt, const QDateTime &Datum);
QDate GetNaechsterLiefertag(bool SamstagErlaubt, bool SonntagErlaubt, const QDate &Datum);

// Datum moved on by n working days (no Saturday, Sunday or holiday of every
// region); n <= 0 gives Datum. The shared holiday calendar is not switched.
QDateTime AddArbeitstage(int n, const QDateTime &Datum);
QDate AddArbeitstage(int n, const QDate &Datum);

// Exchanges the delivery block of V with its pick-up block.
void TauscheVorgangAdressen(TVorgang &V);

// The exchange order (return leg) of O under the consignment number NeueNr;
// Adr is its delivery address when O has no pick-up name.
void MakeAustauschVorgang(TVorgang &Ergebnis, const TVorgang &O, const TAdresse &Adr, const QString &NeueNr);

// Bit 15 of the product number: the order is an exchange order.
inline constexpr int AustauschBit = 0x8000;
