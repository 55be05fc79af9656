// Not in this version: the export window shows that it is missing, labels and
// the manifest window are silently left out.

#include "shipping/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

void ShowMeldung() { ZeigeNichtVerfuegbar(QStringLiteral("Exportdateien")); }

void PrintVorgangLabels(int, const QString &, int, int, const QString &, const QString &, const QString &,
                        const QString &, const QString &, const QString &, bool, const QDateTime &, int, int, int,
                        const QString &, int, int, double, int, int, int, const QString &, const QString &, int, int)
{
}

QWidget *CreateManifestWindow() { return nullptr; }

void ShowKurierImport() { ZeigeNichtVerfuegbar(QStringLiteral("Fremdkuriere importieren")); }

int RunPartnerImports(bool, bool, const QString &) { return 0; }
