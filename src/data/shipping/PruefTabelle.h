#pragma once
// The check table PBERICHT of the daily export: the orders that the check
// found faulty or only lists, one row per category and order. A local work
// table (resources/LokaleTabellen.sql) in an SQLite file of the temp work
// folder, created anew by every check run and removed when the export window
// closes.

#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QString>

struct TPruefZeile {
    int Bereich = 0;       // category index of the export window
    QString AuftrNr;
    QString LiefName, LiefAdr, LiefLand, LiefPlz, LiefOrt;
    QDateTime LiefDatAv;
    QString FaName;
    int FaNr = 0;
    int Anzahl = 0;
    int LiefStation = 0;
    int Status = 0;        // check status
    bool MitAbholAdr = false; // the address fields hold the pick-up address
};

class TPruefTabelle {
public:
    TPruefTabelle() = default;
    ~TPruefTabelle();
    TPruefTabelle(const TPruefTabelle &) = delete;
    TPruefTabelle &operator=(const TPruefTabelle &) = delete;

    // Removes the files of an earlier table and creates it empty; false with
    // the database's or the file's message.
    bool Erstelle(QString &Meldung);
    bool Offen() const { return !FVerbindung.isEmpty(); }
    // Adds a row; a second row of the same category and order is left out
    // (the order is listed already). Throws EDatabaseError.
    void Schreibe(const TPruefZeile &Zeile);
    // The rows of one category, by status and order number. Throws.
    void OeffneBereich(TQuery &Query, int Bereich);
    // Closes the connection; the file stays.
    void Schliesse();

    // The table's file: GetTempPfad() + "PBERICHT.db".
    static QString Datei();
    // Deletes "PBERICHT.*" in the temp work folder; false when one is left.
    static bool LoescheDateien();

private:
    QString FVerbindung;
    std::unique_ptr<TQuery> FQuery;
};
