#pragma once
// The functions of the customer module administration that this version does
// not have yet.

#include <QString>

// The import of an ASCII order file as customer orders (Datei in Ordner;
// Automatisch: started by the automatic import). Shows that it is not
// available and returns false.
bool KdImportVorgangTxt(const QString &Ordner, const QString &Datei, bool Automatisch);
