#pragma once
// The import of an ASCII order file as customer orders (data module service of
// the customer module administration).

#include <QString>

// Imports Datei from Ordner; Automatisch: started by the automatic import.
bool KdImportVorgangTxt(const QString &Ordner, const QString &Datei, bool Automatisch);
