#pragma once
// Pick-up trips (table Abholen) and a customer's regular pick-up times (table
// AbholZ) as the pick-up board, the daily pick-ups and the pick-up times
// window hand them around.

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QPair>
#include <QVector>
#include <cstdint>

// One loaded trip.
struct TManAbholRec {
    int32_t Nr = 0;
    QString AuftrNr;
    QDateTime Dat;
    int32_t FaNr = 0;
    QString FaName, FaLand, FaPLZ, FaOrt, FaAdr, FaTel;
    int32_t AbholAdrNr = 0, FahrerNr = 0, FahrerReiheNr = 0;
    QDateTime ZeitVon, ZeitBis;
    bool Erledigt = false;
    QString Ansprech;
    int32_t ZuArtId = 0;
    QString Bemerkung;
    QDateTime Angelegt;
    QString KdBestell;
    int32_t Art2 = 0;
    // looked up once per load for the drawing
    QString Fahrzeug, PickupName;
};
using TManAbholung = QVector<TManAbholRec>;

// A time of day as the trip and pick-up time columns hold it: on 30.12.1899,
// the day 0 of the old date arithmetic.
inline QDateTime AbholZeitpunkt(const QTime &Zeit)
{
    return QDateTime(QDate(1899, 12, 30), Zeit.isValid() ? Zeit : QTime(0, 0));
}

// The regular pick-up of one customer: per day Monday to Saturday, Sunday and
// public holidays (index 0 to 7) whether the driver calls, between which
// times, and at which address (1 main address, 2 and 3 the first and second
// pick-up address).
struct TAbholZeiten {
    static constexpr int Tage = 8;
    static constexpr int Sonntag = 6, Feiertag = 7;
    // the column prefixes "Mo" ... "Sa", "So", "Fe"
    static const char *Praefix(int Tag)
    {
        static const char *const P[Tage] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So", "Fe"};
        return Tag >= 0 && Tag < Tage ? P[Tag] : "";
    }
    struct TTag {
        bool Abholung = false;
        QTime Von{6, 0}, Bis{6, 0};
        int Adresse = 1;
    };
    int32_t FaNr = 0;
    TTag Tag[Tage];
    int32_t ReplId = 0, SubModId = 0, KdModId = 0;
};

// The day's regular pick-ups as read before they are written: one queue trip
// per customer, and the customers whose row outlived them (number and
// sub-database).
struct TTaeglicheAbholungen {
    TManAbholung Fahrten;
    QVector<QPair<int, int>> Verschwunden;
};
