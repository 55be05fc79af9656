// The KEP partner's tables "route.dbf" and "station.dbf": not read yet.

#include "data/shipping/KurierImport.h"
#include "data/shipping/KurierImportIntern.h"

namespace KurierImport {

bool KepRouting(const QString &Ordner, bool, QString &Datei)
{
    Intern::Suche(Ordner, {QStringLiteral("route.dbf")}, false, Datei);
    return true;
}

bool KepStationen(const QString &Ordner, bool, QString &Datei)
{
    Intern::Suche(Ordner, {QStringLiteral("station.dbf")}, false, Datei);
    return true;
}

} // namespace KurierImport
