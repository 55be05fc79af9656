#pragma once
// A station database is whole or absent: what the start-up needs to tell a
// complete set-up from a cut-off one and to set up again.
//
// The set-up script's last statement writes the settings row, and only after
// every statement before it ran: a database with tables but without a settings
// row was not set up to the end. On SQLite the set-up builds a file of its own
// ("<file>.neu") that takes the station file's name only when the script and the
// schema patches are through; a ".neu" file found at start is what is left of a
// set-up that was cut off.

#include <QString>
#include <QStringList>

// The file a SQLite set-up builds before it takes the station file's name.
QString EinrichtungsDatei(const QString &Datei);
// Removes a SQLite file with its journal files; errors are ignored.
void EntferneSQLiteDatei(const QString &Datei);
// Renames the new file over the station file in one step. False with Fehler.
bool UebernimmEinrichtungsDatei(const QString &Neu, const QString &Datei, QString &Fehler);

// The user tables of the open connection.
QStringList DatenbankTabellen(const QString &Verbindung);
// Whether the set-up of the open connection's database ran to its end: the
// settings row is there.
bool EinrichtungAbgeschlossen(const QString &Verbindung);
// Asks whether the tables of a set-up that did not complete may go and the
// database be set up again; names them all.
bool FrageNeuEinrichtung(const QStringList &Tabellen);
// Drops the given tables of a server database so that the set-up can run again.
// Only plain names are accepted. False with Fehler.
bool LoescheTabellen(const QString &Verbindung, const QStringList &Tabellen, QString &Fehler);
