// The fetch kinds of a transfer run: which listed files are taken, which
// update files are wanted or skipped, the fetch of one kind and the waiting
// imports.

#include "exchange/hub/uDatentransfer.h"

#include "data/AllgFunktionen.h"
#include "data/ExpDateiNamen.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "exchange/NichtVerfuegbar.h"
#include "exchange/hub/TransferServer.h"

#include <QCheckBox>

bool TFDatentransfer::ListenFilter(int Art, const QString &Name)
{
    switch (Art) {
    case haAuftragsdaten:
    case haAuftragsdaten | haWeitere:
        return TDM::GetStationAusExpFileName(Name) == EigeneStatNr;
    case haPickups:
        return Name.startsWith(FmtZahl4(EigeneStatNr));
    case haPickupXml:
        return true;
    case haUpdates:
    case haRoutings:
        return UpdateGewuenscht(Name);
    case haPreise:
        return IstPreisInfoDatei(Name);
    default:
        return false;
    }
}

bool TFDatentransfer::UpdateGewuenscht(const QString &Name)
{
    const QString N = Name.toUpper();
    if (IsProgramFile(N))
        return ProgramFileAppliesHere(N);
    if (IstStationsDatei(N))
        return ScriptGewuenscht(N);
    return !N.startsWith(QLatin1String("KMVS"));
}

bool TFDatentransfer::ScriptGewuenscht(const QString &Name)
{
    const int Nr = GetStationAusDatei(Name);
    if (Nr < 0)
        return false;
    const bool Gewuenscht = Nr > AktScriptNr || (cbDatenbankUpdates->isChecked() && ExistsInIdListe(Nr));
    // scripts for the other database server are not loaded
    return Gewuenscht && Name.mid(5, 5).toUpper() != QLatin1String("MYSQL");
}

bool TFDatentransfer::UpdateUeberspringen(const QString &Name, const QDateTime &Datum)
{
    const QString N = Name.toUpper();
    if (ProgramFileAppliesHere(N) && cbProgrammUpdates->isChecked())
        return false;
    if ((N.contains(QLatin1String("STATION")) || N.contains(QLatin1String("DEPOT"))) && cbPartner->isChecked())
        return false;
    if (N.contains(QLatin1String("PLZSTAT")) && cbRoutings->isChecked())
        return false;
    if (IstLieferKonditionenDatei(N) && cbRoutings->isChecked())
        return false;
    if (IstDepotsDatei(N) && cbPartner->isChecked())
        return false;
    if (IstRoutingInfoDatei(N) && cbRoutings->isChecked())
        return false;
    if (IsRouteDatei(N) && cbRoutings->isChecked())
        return false;
    if (IstStationsDatei(N))
        return !ScriptGewuenscht(N);
    const int Art = ClassifyUpdateFile(N);
    const bool CoLoader = (EigenerDepotStatus & 0x10) != 0;
    if ((Art == 0x4000 || Art == 0x40000 || (Art == 0x8000 && !CoLoader)) && cbProdukte->isChecked())
        return false;
    return !DM || DM->UpdateSchonEingespielt(Name, Datum);
}
