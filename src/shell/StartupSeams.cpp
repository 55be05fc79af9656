#include "shell/StartupSeams.h"
#include "shell/UAnmeld.h"
#include "shell/UMain.h"
#include "shell/WindowGlobals.h"
#include "data/Globals.h"
#include "data/TDM.h"

#include <QCoreApplication>

#include <QWidget>

QWidget *CreateMainWindow()
{
    FMain = new TFMain();
    return FMain;
}
bool CreateDataModule()
{
    DM = new TDM(qApp);
    return DM->DMCreate(QCoreApplication::arguments().mid(1));
}

void DestroyDataModule()
{
    if (DM)
        DM->DMDestroy();
}

void GetStationInfo(QString &name, QString &strasse, QString &plzOrt)
{
    name = SettingName;
    strasse = SettingStrasse;
    plzOrt = SettingPlz + QStringLiteral(" ") + SettingOrt;
}
QWidget *CreateAnmeldWindow()
{
    FAnmeld = new TFAnmeld(FMain);
    return FAnmeld;
}
QWidget *CreateKalendWindow() { return nullptr; }
QWidget *CreateManifestWindow() { return nullptr; }
QWidget *CreateRechDruckWindow() { return nullptr; }
