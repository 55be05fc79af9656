#include "shell/StartObjekte.h"

#include "base/UKalend.h"
#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "exchange/hub/TransferDienste.h"
#include "masterdata/NichtVerfuegbar.h"
#include "prices/UAuftragPreis.h"
#include "shell/UAnmeld.h"
#include "shell/UMain.h"
#include "shell/WindowGlobals.h"
#include "shipping/NichtVerfuegbar.h"

#include <QCoreApplication>
#include <QWidget>

QWidget *CreateMainWindow()
{
    FMain = new TFMain();
    return FMain;
}

void VerbindeDMFenster()
{
    OrtWahlFenster = ShowOrtWahl;
    VorgangLabelsDruck = PrintVorgangLabels;
    AdminAnmeldung = AdminAnmeldDialog;
    // the price overview's postcode choice of a carrier
    PlzOrtKurierWahl = [](int Kurier, const QColor &Farbe, const QString &Land, const QString &Plz, QString &NeuPlz,
                          QString &NeuOrt) {
        QString Zusatz;
        return SelectPlzOrtKurier(Kurier, Farbe, Land, Plz, NeuPlz, NeuOrt, Zusatz);
    };
    VerbindeTransferDienste();
}

void VerbindeTransferDienste()
{
    TransferDienste.KurierImport = ShowKurierImport;
    TransferDienste.PartnerImporte = RunPartnerImports;
    TransferDienste.NetzStationenImport = ImportNetzStationen;
}

bool CreateDataModule()
{
    VerbindeDMFenster();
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

QWidget *CreateKalendWindow()
{
    FKalend = new TFKalend(FMain);
    ScaleFormToScreen(FKalend);
    return FKalend;
}
