// Not in this version: the export window and the labels show that they are
// missing; the manifest window that the start creates is left out.

#include "shipping/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

void ShowMeldung() { ZeigeNichtVerfuegbar(QStringLiteral("Exportdateien")); }

void PrintVorgangLabels(int, const QString &, int, int, const QString &, const QString &, const QString &,
                        const QString &, const QString &, const QString &, bool, const QDateTime &, int, int, int,
                        const QString &, int, int, double, int, int, int, const QString &, const QString &, int, int)
{
    ZeigeNichtVerfuegbar(QStringLiteral("Paketaufkleber"));
}

QWidget *CreateManifestWindow() { return nullptr; }
