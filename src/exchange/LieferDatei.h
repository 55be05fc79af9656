#pragma once
// Reading a whole hub file of delivery or scan lines into delivery records.
// Lines without a consignment number are not taken: the reader names them in
// one German message and returns every other record.

#include "records/VorgangRec.h"

#include <QString>
#include <QStringList>
#include <QVector>

enum class TLieferZeilenArt {
    Lieferung, // ".EX2" delivery lines
    Scan       // ".EX4", ".EXS" and ".EXP" scan lines
};

// Reads Datei (Windows-1252, lines ending in CR LF or LF; blank lines are
// skipped). Fehler gets one text per line that was not taken; when there is
// one, the message is shown as a warning. False when the file cannot be read
// (with an error message).
bool LeseLieferDatei(const QString &Datei, TLieferZeilenArt Art, bool AusKundenmodul, QVector<TLieferRec1> &Saetze,
                     QStringList &Fehler);
