#include "exchange/ExportDateien.h"

#include "data/Globals.h"
#include "platform/sys/Folders.h"

#include <QDir>
#include <QFileInfo>

int GetExportDateiArten()
{
    if (ToServerDir.trimmed().isEmpty())
        return 0;
    const QDir Ordner(Folders::NativePath(ToServerDir));
    int Arten = 0;
    const QFileInfoList Dateien = Ordner.entryInfoList(QDir::Files);
    for (const QFileInfo &Datei : Dateien) {
        const QString Ext = Datei.suffix().toUpper();
        if (Ext == "EXP" || Ext == "EXW")
            Arten |= 1;
        else if (Ext == "EX3")
            Arten |= 4;
        else if (Ext == "RET")
            Arten |= 16;
        else if (Ext == "EXS")
            Arten |= 64;
    }
    return Arten;
}
