// The small actions of the main window: the drivers' boards, the scanning and
// automatic-import programs, the workstation and order options, the price
// information export, the VAT check, the KEP master data and the status messages.

#include "shell/UMain.h"
#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "shipping/UMaLiefern.h"

void TFMain::BitBtnAufMani1Click()
{
    if (AktMaStatus <= 1) {
        ErrorBox("Dieser Programmteil ist nur für Disponenten!");
        return;
    }
    if (!FahrerVorhanden()) {
        ErrorBox("Es sind keine Fahrer vorhanden!");
        return;
    }
    ShowMaLiefern();
}

void TFMain::BitBtnaufMani2Click() {}
void TFMain::BitBtnAufScanClick() {}
void TFMain::meDruckerStatusanzeigenClick() {}
void TFMain::meDirektenZugrifferlaubenClick() {}
void TFMain::SetDirektZugriffMenu(bool) {}
void TFMain::meAutoLabelClick() {}
void TFMain::meAutoScan1Click() {}
void TFMain::meAutoScan2Click() {}
void TFMain::meKundenNrClick() {}
void TFMain::SetAutoLabel(bool) {}
void TFMain::SetAutoScan1(bool) {}
void TFMain::SetAutoScan2(bool) {}
void TFMain::SetKundenNrAbfrage(bool) {}
void TFMain::ShowAuftragsoptionen() {}
void TFMain::mePreisinfosexportierenClick() {}
void TFMain::meAuftraegeabgleichenClick() {}
void TFMain::Import1Click() {}
void TFMain::meKEPStammdateneinspielenClick() {}
void TFMain::meMWSTSatzpruefenClick() {}
void TFMain::meFTPStatusClick() {}
void TFMain::ODBCKonfiguration1Click() {}
void TFMain::BDEKonfiguration1Click() {}
void TFMain::sbtnAutoImportClick() {}
void TFMain::ShowAutoImportHinweis(const QString &) {}
void TFMain::Grundkonfigurationsuchen1Click() {}
