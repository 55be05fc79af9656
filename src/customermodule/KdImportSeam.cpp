#include "customermodule/KdImportSeam.h"

#include "base/NichtVerfuegbar.h"

bool KdImportVorgangTxt(const QString &, const QString &, bool)
{
    ZeigeNichtVerfuegbar(QStringLiteral("Import von Aufträgen"));
    return false;
}
