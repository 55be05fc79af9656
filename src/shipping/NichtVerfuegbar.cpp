// Not in this version: the manifest window that the start creates is left out.

#include "shipping/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

int GetNCLLinie(const QString &) { return 0; }

void ShowKurierImport() { ZeigeNichtVerfuegbar(QStringLiteral("Fremdkuriere importieren")); }

int RunPartnerImports(bool, bool, const QString &) { return 0; }

bool ExistsKepPakete(const QString &) { return false; }

bool EditKepPakete(const QString &, const QString &, const QString &, int, double &Gewicht, const QDateTime &, int, int,
                   int, int, int)
{
    QString Antwort;
    if (NichtVerfuegbaresFenster("TFPaketeKep", "KEP-Pakete", Antwort) != 1)
        return false;
    bool Zahl = false;
    const double Wert = Antwort.trimmed().replace(',', '.').toDouble(&Zahl);
    if (Zahl)
        Gewicht = Wert;
    return Zahl;
}

void RunUpsExportForOrder(const TVorgang &) { ZeigeNichtVerfuegbar("Export nach UPS"); }
