#pragma once
// Switches of the price operations and the price run (TDM methods in this folder).

// German Letter pricing is on (the list-price settings could be read at start).
bool GermanLetterAktiv();

// Deadline surcharges by zone: table Preise has the column TZ_12 (found at start).
extern bool &TerminJeZone;

// The fixed-price switch: own station 123 or 142 and Vorgang has VersicherungsKosten.
bool FestPreisAktiv();

// A price run (order imports, invoice runs): while an instance lives, each
// price row, zone and delivering station is read once for the whole run and
// kept (a customer's rows of all countries together, at its first order;
// Rabatte and PLZStat whole once many customers or postcodes were asked
// for); without one every order reads them afresh. Runs may nest.
class TPreisLauf {
public:
    TPreisLauf();
    ~TPreisLauf();
    TPreisLauf(const TPreisLauf &) = delete;
    TPreisLauf &operator=(const TPreisLauf &) = delete;
};
