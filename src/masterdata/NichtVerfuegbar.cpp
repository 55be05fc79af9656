#include "masterdata/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

bool ShowOrtWahl(const QStringList &, int, const QColor &, int &Gewaehlt)
{
    Gewaehlt = -1;
    ZeigeNichtVerfuegbar(QStringLiteral("Ort auswählen"));
    return false;
}
