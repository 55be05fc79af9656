// Not in this version: the manifest window that the start creates is left out.

#include "shipping/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

void ShowKurierImport() { ZeigeNichtVerfuegbar(QStringLiteral("Fremdkuriere importieren")); }

int RunPartnerImports(bool, bool, const QString &) { return 0; }

bool ShowRetourenBearbeitung(const QString &RetNr)
{
    QString Antwort = RetNr;
    return NichtVerfuegbaresFenster("TFRetourenBearbeitung", "Retouren bearbeiten", Antwort) == 1;
}
