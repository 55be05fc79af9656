#pragma once
// The two program-wide tables of the tour assignment: the delivery records of
// a hub import sorted by their tour key, and the tour-driver table (a driver
// per tour for today and the next six days) that the tour assignment window
// fills. The hub import writes its records with the drivers from there.

#include "records/VorgangRec.h"

#include <QDateTime>
#include <QString>
#include <QVector>

struct TourFahrerRec {
    int Tour = 0;
    int Fahrer[7] = {-1, -1, -1, -1, -1, -1, -1}; // Mitarbei.MANr for today + 0 .. 6; -1 the queue
    int Zaehler = 0;                              // assignments made through GetTourFahrer
};

extern TourenFeldTyp TourenFeld;
extern QVector<TourFahrerRec> TourFahrerTab;

// Recipient postcode and consignment number (together at most 28
// characters), then the parcel number.
QString TourenFeldSchluessel(const TLieferRec1 &Rec);
// A copy of Rec at its place by key (equal keys keep their order); false
// when it could not be added.
bool InsertTourenFeld(const TLieferRec1 &Rec);
// The same, Rec moved in.
bool InsertTourenFeld(TLieferRec1 &&Rec);
void ClearTourenFeld();
// The driver of the tour on the delivery day (a day before today counts as
// today): -1 seven or more days ahead, for a tour not in the table and for
// the queue. Zaehlen counts the assignment.
int GetTourFahrer(int Tour, bool Zaehlen, const QDateTime &LiefDatum);
void ClearTourFahrer();
// The assignments counted so far over all tours.
int GetTourZuweisungen();
