#include "exchange/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"
#include "data/Globals.h"

bool RunDatentransfer(bool NurWennImporte, bool, bool)
{
    if (NurWennImporte)
        return true;
    ZeigeNichtVerfuegbar(QStringLiteral("Datentransfer"));
    return false;
}

void LoadAsciiFormat() {}

QString GetAsciiDateiName() { return ExeVerzeichnis + "Import.txt"; }
