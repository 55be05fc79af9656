// The place choice until the master-data windows land: it counts as cancelled.

#include "masterdata/OrtWahl.h"

bool ShowOrtWahl(const QStringList &, int, const QColor &, int &Gewaehlt)
{
    Gewaehlt = -1;
    return false;
}
