#pragma once
// The import of delivered station tables: a Paradox file read into memory and
// its rows written into the station table.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDM;

// One delivered table, read from its file: field names and rows.
struct TImportTabelle {
    QStringList Felder;
    QList<QVariantList> Zeilen;
};

// Reads a Paradox table file: field names and every record, texts in the
// file's code page, empty fields as null values, numbers as numbers, logical
// fields as Boolean, date, time and time-stamp fields as QDateTime, memo fields
// (from the .MB file beside it) as text. A missing, cut-off or foreign file
// gives false with a German message in Fehler.
bool LesePdxTabelle(const QString &Datei, TImportTabelle &Tabelle, QString &Fehler);

// The station tables that ImportPdxTabelle may fill (names in capitals).
bool IstImportierbareStationsTabelle(const QString &Tabelle);

// Empties the station table Name and fills it with the rows (field names without
// "-" name the columns; ReplId 0, SubModId GetSubModId, KdModId 0 where the
// table has them), in one transaction. Only tables that
// IstImportierbareStationsTabelle allows and that exist. False with Fehler.
bool ImportStationsTabelle(TDM &M, const QString &Name, const TImportTabelle &Daten, QString &Fehler);
