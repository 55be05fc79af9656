#pragma once
// The system information: the database scripts applied to the station
// database (table Scripte) and the update files that arrived (table Updates),
// newest first, one line per row: the entry, and " am " with the date
// ("dd.mm.yyyy hh:nn:ss") when the row has one.

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDM;

// "Script-Nr 120 am 05.03.2025 10:00:00"; a failed read gives the lines read
// so far (none) and logs its reason.
QStringList LeseScriptZeilen(TDM &Dm);
// "U250305.zip am 05.03.2025 10:00:00".
QStringList LeseUpdateZeilen(TDM &Dm);

// One line: Eintrag alone when the date is empty, else Eintrag + " am " + the date.
QString SystemInfoZeile(const QString &Eintrag, const QDateTime &Datum);
