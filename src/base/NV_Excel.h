#pragma once
// The export of a dataset into a workbook: a bold title in row 1 (A1 to E1
// merged), a bold heading row, one row per record and a bold footer row that
// may count ("ExFo1") or sum ("ExFo2") the column's data rows. The workbook
// is written as <Blattname>.xlsx into Ordner (an existing file is never
// replaced: " (2)", " (3)" ... are added) and opened with the desktop's
// program.

#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;

// Column formats, one per column from A (at most 26): bit 4 "#,##0.00 _€",
// else bit 1 "0", else "@". Columns of a number format hold numbers.
// Datei gets the written file. False after the error message.
bool ExportToExcel(const QString &Titel, const QString &Blattname, const QStringList &Spalten, TDataSet &DataSet,
                   bool FeldnamenVerwenden, const QList<int> &Formate, const QStringList &Fusszeile,
                   const QString &Ordner, QString *Datei = nullptr);

// The number format of a column format entry.
QString ExcelZahlformat(int Format);
