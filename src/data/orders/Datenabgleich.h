#pragma once
// The rows of the data comparison: a difference of table VorgDiff with the
// order's date and the value stored now.

#include <QDate>
#include <QString>

struct TVorgDiffZeile {
    QString AuftrNr;
    QDate Datum;      // the order date
    QString FeldName; // as stored, with its parcel prefix
    QString Vorher;   // the value stored now
    QString Nachher;  // the imported value (FeldWert)
    bool Gelesen = false; // false: the stored value could not be read
};

// A parcel's length, width and height in centimetres.
struct TPaketMasse {
    bool Vorhanden = false; // the parcel has a PaketInfo row
    int Laenge = 0, Breite = 0, Hoehe = 0;
    bool operator==(const TPaketMasse &) const = default;
};
