#include "exchange/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"
#include "records/VorgangRec.h"
#include "data/Globals.h"

int ClassifyUpdateFile(const QString &)
{
    return 0;
}

bool SucheUpdates(int &Gefunden, bool &AutoImportProgramm, int)
{
    Gefunden = 0;
    AutoImportProgramm = false;
    return false;
}

bool InstalliereProgrammUpdate()
{
    ZeigeNichtVerfuegbar(QStringLiteral("Programm Updates"));
    return true;
}

bool ShowImportUpdates(int)
{
    ZeigeNichtVerfuegbar(QStringLiteral("Import von Updates"));
    return false;
}

