#pragma once
// The DeKu zone transfer: the zone letters of the DeKu routing table
// (DeKuRouting, country "D") become price zone and network zone of the
// domestic postcode table PLZStat.

#include <QString>
#include <QVector>

namespace DeKuZonen {

struct TRouting {
    QString Plz;
    QString Zone;
};

// "A" gives 1, "C" 2, every other letter (also "B" and none) 3.
int ZonenNummer(const QString &Zone);

// The routing rows of country "D" by postcode; false after the message
// "Lese Routings" of TDM.ExecSQL.
bool LiesRoutings(QVector<TRouting> &Zeilen);

// Writes the rows Von to Bis - 1 into PLZStat in one transaction; a row whose
// postcode is empty or no number is passed over. Fertig: the index after the
// last row written. False with the statement of the failing row and the
// database message; the rows before it stay written.
bool SchreibeZonen(const QVector<TRouting> &Zeilen, int Von, int Bis, int &Fertig, QString &Anweisung,
                   QString &Meldung);

} // namespace DeKuZonen
