#pragma once
// Regional tariff postcode ranges and the insurance scale of the station
// settings file (sections [Regionaltarif] and [Versicherung]).

#include <QList>
#include <cstdint>

class TIniFile;

struct TRegionalTarifBereich {
    int Von = 0; // first postcode, inclusive
    int Bis = 0; // last postcode, inclusive
};
extern QList<TRegionalTarifBereich> RegionalTarifListe;

// not packed: it is never written as bytes, and packed doubles are misaligned
struct VersicherungIntervallRec {
    double Intervall = 0; // declared value from which the entry applies; 0: not used
    double Betrag = 0;
    uint8_t Art = 0;      // 1 fixed amount, 2 percent, 3 per mille
};

extern VersicherungIntervallRec VersicherungIntervalle[5];
extern double VersicherungFreiBisEuro;

bool ReadRegionaltarif(TIniFile &Ini);
bool WriteRegionaltarif(TIniFile &Ini);
bool IstRegionalPlz(int Plz);
int GetRegionalTarifArt(int Produkt, const QString &Plz);

bool ReadVersicherung(TIniFile &Ini);
bool WriteVersicherung(TIniFile &Ini);
double BerechneVersicherung(double Wert);
