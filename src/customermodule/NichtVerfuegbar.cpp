#include "customermodule/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

void ShowKdModKonfig() { ZeigeNichtVerfuegbar(QStringLiteral("Kundenmodul")); }
void ShowKdImportListe() { ZeigeNichtVerfuegbar(QStringLiteral("Importe bearbeiten")); }
void ShowKdImportForm() { ZeigeNichtVerfuegbar(QStringLiteral("Datenimport")); }
void KdModulImportDisk() { ZeigeNichtVerfuegbar(QStringLiteral("Diskettenimport")); }

bool KdImportVorgangTxt(const QString &, const QString &, bool)
{
    ZeigeNichtVerfuegbar(QStringLiteral("Import von Aufträgen"));
    return false;
}
