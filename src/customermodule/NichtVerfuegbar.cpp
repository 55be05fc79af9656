#include "customermodule/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

bool KdImportVorgangTxt(const QString &, const QString &, bool)
{
    ZeigeNichtVerfuegbar(QStringLiteral("Import von Aufträgen"));
    return false;
}
