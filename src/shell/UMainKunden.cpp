// The main window's customer buttons.

#include "shell/UMain.h"

#include "masterdata/UFormulare.h"
#include "masterdata/UKunden.h"
#include "masterdata/UKundenWahl.h"
#include "masterdata/UKundenliste.h"

void TFMain::KundenButtonClick(QPushButton *Button)
{
    if (Button == BitBtnKunErfass) {
        // the kept customer window on no particular customer
        AktKundenNr = 0;
        ShowKunden();
        AktKundenNr = 0;
    } else if (Button == BitBtnKunListe) {
        ShowKundenliste();
    } else if (Button == BitBtnkunForm) {
        ShowFormulare();
    }
}
