#pragma once
// What VerbindeDMFenster (and the functions it calls) hands to the subsystems,
// kept while a test connects them and put back afterwards: a connected service
// left behind changes the tests that follow in the same process (a partner
// import that asks the data module when there is none, an order window in
// place of the "not available" message). A service added to VerbindeDMFenster
// belongs here too.

#include "data/DMFenster.h"
#include "data/UDataSave.h"
#include "exchange/hub/TransferDienste.h"
#include "exchange/hub/UImportZentrale.h"
#include "exchange/replication/ReplDienste.h"
#include "masterdata/StammDienste.h"
#include "orders/AuftragsDienste.h"
#include "prices/PreisDienste.h"
#include "prices/UAuftragPreis.h"
#include "prices/UPreisinfo.h"
#include "shipping/PartnerExport.h"
#include "shipping/UGetAuftragsNr.h"
#include "shipping/ULabelDruck.h"
#include "shipping/UMelden.h"
#include "shipping/VersandFenster.h"

#include <tuple>

namespace ShellTest {

// The services, as references.
inline auto Dienste()
{
    return std::tie(
        // the data module's windows
        OrtWahlFenster, VorgangLabelsDruck, AdminAnmeldung, AbholAuftragTransfer, NetzStationenImport,
        OffenePostenListe,
        // the daily export
        MeldungDatentransfer, PartnerDienste, UebergabelisteDruck,
        // prices
        PlzOrtKurierWahl, PreisinfoPlzOrtWahl, PreisDienste,
        // the drivers' boards
        SendungsVerfolgung, AuftragsBearbeitung, AuftragAnzeigen, Legitimation, AbholAuftragBearbeitung, VsNrEingabe,
        Volumengewicht, DatenTransfer, PreisInformation, AuftragsNrHub,
        // the order window's pick-up uploads
        PickupAuftragSenden, PickupAuftragXmlSenden,
        // the hub transfer and the replication
        TransferDienste, ImportZentraleStatus, ReplDienste,
        // the master data
        StammDienste);
}

template <class T> struct DiensteWerte;
template <class... T> struct DiensteWerte<std::tuple<T &...>> {
    using Typ = std::tuple<T...>;
};

class DiensteSicherung {
public:
    DiensteSicherung() : Gesichert(Dienste()) {}
    ~DiensteSicherung() { Dienste() = Gesichert; }
    DiensteSicherung(const DiensteSicherung &) = delete;
    DiensteSicherung &operator=(const DiensteSicherung &) = delete;

private:
    DiensteWerte<decltype(Dienste())>::Typ Gesichert;
};

} // namespace ShellTest
