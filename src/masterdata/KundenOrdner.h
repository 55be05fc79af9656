#pragma once
// The document folder of a customer below the root folder of the setting
// [Kunden] "Externe Dokumente": "<name> [<number>]", the number with at least
// five digits. A folder of a renamed customer is found by its number part.

#include <QString>

// The name with "\", "|", ">", "?" and "/" as "_" and "*" as the degree sign,
// a blank and the bracketed number: "Meier°Sohn_Co [00007]".
QString KundenOrdnerName(const QString &FaName, int FaNr);
// The bracketed number part: "[00007]", "[123456]".
QString KundenOrdnerEndung(int FaNr);
// The first sub-folder of Wurzel, by name, whose name ends with the number
// part of FaNr; empty when there is none.
QString SucheKundenOrdner(const QString &Wurzel, int FaNr);

// What "Dokumente" does for a customer: asks and creates or renames its
// folder below Wurzel, and opens an existing one in the desktop's file
// manager. Wurzel empty: the setting is missing (said so).
void ZeigeKundenOrdner(const QString &Wurzel, const QString &FaName, int FaNr);
