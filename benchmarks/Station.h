#pragma once
// What the benchmark programs share: a generated station database of a given
// size (SQLite, set up by the set-up script) and the yardstick, a plain
// prepared bulk insert of a number of rows measured in the same run.

#include <QString>
#include <QStringList>
#include <cstdio>

class TDM;

namespace Bench {

// The size of a station: Auftraege orders over three years with 1.48 parcels
// and 2.95 scans per order on average, 200 customers with their price rows,
// 8,200 postcodes with three places each.
struct TStationGroesse {
    int Auftraege = 1000000;
    int Kunden = 200;
    int Postleitzahlen = 8200;
    int OrteJePlz = 3;
};

// Creates the station database file Datei from the set-up script and fills it.
// OhneSuchindizes drops the search indexes afterwards, so that the file looks
// like a station database made before them. Prints each table's rows and time
// beside the yardstick. False with a message on stderr.
bool ErzeugeStation(const QString &Datei, const TStationGroesse &Groesse, bool OhneSuchindizes);

// Seconds of a plain prepared insert of Zeilen rows (three columns, one
// transaction) into a scratch file in the folder Ordner.
double Massstab(const QString &Ordner, int Zeilen);
// "(Massstab: n Zeilen in x s, y Zeilen/s)"
QString MassstabText(const QString &Ordner, int Zeilen);

// Opens the station database in Dm (the global DM) as the program finds it
// after its start: the schema flags the price code reads and the own carrier.
bool OeffneStation(TDM &Dm, const QString &Datei);

// Answers every dialog with OK and prints it to stderr, so that no run waits.
void DialogeBeantworten();

QString Zahl(double Wert, int Stellen = 0); // 12.345,6 in German form

} // namespace Bench
