// The order window: handlers and checks of the customer and order-date
// buttons, printing, products and carriers, dates and
// times, parcels and volume, special services, exchange, copy and further
// actions, and the difference mode.
//
// Not in this version: the checks let the save go on and change nothing, the
// buttons say that their function is not there yet, and an edit of a field
// marks the order as changed so that it is offered for saving.

#include "orders/UAuftrag.h"
#include "orders/UVersandscheineNeu.h"

#include "base/Msgdlg.h"
#include "base/NichtVerfuegbar.h"
#include "data/Globals.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

bool TFAuftrag::HatRecht(int Stufe)
{
    if (AktMaStatus >= Stufe)
        return true;
    ShowMessageBox("Sie haben nicht die erforderliche Berechtigung !", mtInformation, mbCancel, 0);
    return false;
}

static void NichtDa(QAbstractButton *Knopf) { ZeigeNichtVerfuegbar(Knopf->text()); }

// ---- customer, order date and field checks: UAuftragKunde.cpp

// ---- printing from the order
void TFAuftrag::BitBtnVSDruckClick() { NichtDa(BitBtnVSDruck); }
void TFAuftrag::BitBtnAbholDruckClick() { NichtDa(BitBtnAbholDruck); }
void TFAuftrag::BitBtnVScheineClick()
{
    if (HatRecht(2))
        ShowVersandscheineNeu(VRec.FaNr);
}

// ---- addresses, postcodes and stations: UAuftragAdressen.cpp

// ---- products, delivery-day types and carriers: UAuftragProdukte.cpp

// ---- dates, times and time windows: UAuftragTermine.cpp

// ---- parcels, weights and volume: UAuftragPakete.cpp

// ---- special services: UAuftragSonder.cpp

// ---- exchange, copy and further actions
void TFAuftrag::BitBtnDeleteClick() { NichtDa(BitBtnDelete); }
void TFAuftrag::AustauschClick()
{
    Austausch->setChecked(!Austausch->isChecked());
    NichtDa(Austausch);
}
void TFAuftrag::GetAustauschBtnClick() { NichtDa(GetAustauschBtn); }
void TFAuftrag::BtnKopieClick()
{
    if (HatRecht(3))
        NichtDa(BtnKopie);
}
void TFAuftrag::BtnVerfolgungClick() { NichtDa(BtnVerfolgung); }
void TFAuftrag::btnInfoClick() { NichtDa(btnInfo); }
void TFAuftrag::btnKeinExportClick()
{
    btnKeinExport->setChecked(!btnKeinExport->isChecked());
    ZeigeNichtVerfuegbar("Nicht exportieren");
}
void TFAuftrag::sbtnEScanClick() { NichtDa(sbtnEScan); }
void TFAuftrag::bbtnScan1Click() { NichtDa(bbtnScan1); }
void TFAuftrag::edRefAuftragExit() {}
void TFAuftrag::BtnPreisListeClick()
{
    if (HatRecht(3))
        NichtDa(BtnPreisListe);
}
void TFAuftrag::BtnDayDirektClick() { ZeigeNichtVerfuegbar("Day Direkt"); }
void TFAuftrag::EdDayPreisExit() {}
void TFAuftrag::acUPSTrackingInfoExecute() { ZeigeNichtVerfuegbar("UPS Tracking-Nummern"); }
void TFAuftrag::acUPSExportExecute() { ZeigeNichtVerfuegbar("Auftrag nach UPS exportieren"); }
bool TFAuftrag::LoescheAuftrag(const QString &, int, int, int, int, bool)
{
    ZeigeNichtVerfuegbar("Auftrag löschen");
    return false;
}
void TFAuftrag::ZeigeInfoStatus(const QString &) {}

// ---- difference mode
void TFAuftrag::SetDiffModus(bool Modus, bool Neu)
{
    DiffModus = Modus;
    DiffNeu = Neu;
}
