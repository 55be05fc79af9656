#pragma once
// What the benchmark programs share: a generated station database of a given
// size (SQLite, set up by the set-up script) and the yardstick, a plain
// prepared bulk insert of a number of rows measured in the same run.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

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
// The same station on the database of P; Ordner takes the yardstick's scratch file.
bool ErzeugeStation(const TDbConnectParams &P, const QString &Ordner, const TStationGroesse &Groesse,
                    bool OhneSuchindizes);
// The same station in the database "station" of a MariaDB server of its own
// whose data stay in Ordner (the server is stopped at the end).
bool ErzeugeStationMariaDb(const QString &Ordner, const TStationGroesse &Groesse);

// Where a benchmark finds its station: the SQLite file named first, or after
// "--mariadb" the folder of a MariaDB station made by ErzeugeStationMariaDb.
struct TStationsOrt {
    bool MariaDb = false;
    QString Pfad;
};
// Takes the station's arguments out of Argumente.
TStationsOrt LiesStationsOrt(QStringList &Argumente);
// SQLite: the file's connection; MariaDB: its server started again. False
// with a message on stderr.
bool StarteStation(const TStationsOrt &Ort, TDbConnectParams &P);
void StoppeStation(const TStationsOrt &Ort);
QString StationsName(const TStationsOrt &Ort); // "SQLite" or "MariaDB"

// Seconds of a plain prepared insert of Zeilen rows (three columns, one
// transaction) into a scratch file in the folder Ordner.
double Massstab(const QString &Ordner, int Zeilen);
// "(Massstab: n Zeilen in x s, y Zeilen/s)"
QString MassstabText(const QString &Ordner, int Zeilen);

// Opens the station database in Dm (the global DM) as the program finds it
// after its start: the schema flags the price code reads and the own carrier.
bool OeffneStation(TDM &Dm, const QString &Datei);
bool OeffneStation(TDM &Dm, const TDbConnectParams &P);

// Answers every dialog with OK and prints it to stderr, so that no run waits.
void DialogeBeantworten();

QString Zahl(double Wert, int Stellen = 0); // 12.345,6 in German form

// The frame of the import benchmarks: reads the station and the line count
// (default 20,000) from the arguments, starts the station, runs Lauf on it and
// stops it again. Usage text Aufruf when the station is missing.
int AufStation(const QStringList &Argumente, const char *Aufruf,
               const std::function<int(const QString &Name, const TDbConnectParams &P, int N)> &Lauf);

// N orders of customer 12 numbered AuftragNummer(0 ... N - 1) (BenchmarkHilfen.h),
// each to postcode PlzVon(i) of the station, inserted with one prepared
// statement on the station's connection.
bool LegeAuftraegeAn(TDM &Dm, int N);
// Postcode and place of the station's postcode table that order i goes to:
// one of the 205 postcodes of station 100, the station the runs take.
QString PlzVon(int i);
QString OrtVon(int i);

// What a run left in the tables: rows and a digest of every value the
// statements read, "n Zeilen, Pruefsumme 0123abcd...".
QString Pruefsumme(TDM &Dm, const QStringList &Abfragen);

// "Verhaeltnis ...: 0,123 (n Zeilen/s : m Zeilen/s)"
QString Verhaeltnis(double ZeilenJeSekunde, double MassstabJeSekunde);

} // namespace Bench
