#pragma once
// The administration of the customer module (the order entry at the
// customers' side) that this version does not have: each function says so
// and changes nothing.

#include <QString>

// "Kundenmodul": the configuration of the customers' modules.
void ShowKdModKonfig();
// "Importe bearbeiten": the list of the imports from the customer modules.
void ShowKdImportListe();
// "Datenimport" of the customer module up to version 1.5 (TFKdImportForm).
void ShowKdImportForm();
// "Diskettenimport" of the customer module up to version 1.5.
void KdModulImportDisk();
// The import of the ASCII order file Datei in Ordner as customer orders, the
// file deleted afterwards when Loeschen is set. Says that it is not available
// and returns false.
bool KdImportVorgangTxt(const QString &Ordner, const QString &Datei, bool Loeschen);
