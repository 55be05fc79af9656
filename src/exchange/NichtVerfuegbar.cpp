#include "exchange/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"
#include "records/VorgangRec.h"
#include "data/Globals.h"

void LoadAsciiFormat() {}

bool ShowExportStammDaten(int)
{
    ZeigeNichtVerfuegbar(QStringLiteral("Export Stammdaten"));
    return false;
}

QString GetAsciiDateiName() { return ExeVerzeichnis + "Import.txt"; }
