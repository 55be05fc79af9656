#pragma once
// The KEP partner's plug-in library "_KepKunden.so": loaded on first use
// from the program folder or the library search path and kept until the
// program ends. Its C function
//   int32_t ErstellePackstuecke(void *Fenster, const char *AuftrNr, const char *Land,
//                               const char *Plz, int32_t Anzahl, char *Puffer)
// writes one 16-character parcel number per parcel into the caller's buffer
// of Anzahl x 17 characters (parcel i in the slot from (i - 1) x 17; the 17th
// character of a slot is not read). Result 0 or 1 success, 2 failure without
// a message, 3 the order has been transferred already, 4 another error.

#include <QString>

// Loads the library once: true when it is loaded. A failed load shows one
// message and is never tried again.
bool LoadKepLibrary();
// The parcel numbers of an order from the library (all slots in one text);
// false when there is no library, no such function or the result is no success.
bool CreateKepParcels(void *Fenster, const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl,
                      QString &Packstuecke);

// The file the binding loads (tests point it elsewhere) and the state it
// keeps: -1 not tried, 0 failed, 1 loaded.
extern QString KepBibliothekName;
int KepBibliothekZustand();
// Unloads and forgets the library (tests).
void KepBibliothekZuruecksetzen();
