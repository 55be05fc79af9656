// The partner exports of the daily export window: the window hands each
// carrier's routine its category query and takes back the counts.

#include "shipping/UMelden.h"

#include "records/Kuriere.h"
#include "shipping/PartnerExport.h"
#include "shipping/UDeKuXMLExport.h"
#include "shipping/UEtlIloExport.h"
#include "shipping/UExport2UPS.h"
#include "shipping/UHspExport.h"
#include "shipping/UKepExport.h"
#include "shipping/UNclExport.h"
#include "shipping/UTofExport.h"

#include <QCheckBox>

// Builds the context for one export run. Date, KEP choice and row check are copied when the run
// starts, while Schritt and Laeuft are callbacks into this window.
TPartnerLauf TFMeldung::PartnerLauf()
{
    TPartnerLauf L;
    L.BisDatum = BisDatum;
    L.KepAlle = KepAlleGewaehlt();
    L.Schritt = [this] { Schritt(); };
    // A callback rather than a copied bool, so a routine that asks in mid-run sees the flag being
    // cleared.
    L.Laeuft = [this] { return Laeuft; };
    L.ZeilenPruefung = Export.ZeilenPruefung;
    return L;
}

// Adds instead of assigning, so the totals of successive exports pile up until the counters are
// set back to zero, as ZaehleSendungen does.
void TFMeldung::UebernimmZaehler(const TPartnerLauf &L)
{
    Export.ExportierteSendungen += L.Sendungen;
    Export.ExportiertePakete += L.Pakete;
}

// Without the checkbox this reads as "not all".
bool TFMeldung::KepAlleGewaehlt() const { return CBKepAlle && CBKepAlle->isChecked(); }

// Maps a category tag to its carrier routine. The fixed categories and carriers without a routine
// fall through to false; the name is not used.
bool TFMeldung::ExportPartner(int Tag, TQuery &Query, const QString &)
{
    if (Tag == KurierHsp)
        return ExportHsp(Query);
    if (Tag == KurierUPS)
        return ExportUps(Query);
    if (Tag == KurierKEP) {
        // The KEP export reports no outcome, so the category counts as exported once the call
        // returns.
        ExportKep(Query);
        return true;
    }
    if (Tag == KurierETL)
        return ExportEtl(Query);
    if (Tag == KurierILO)
        return ExportIlo(Query);
    if (Tag == KurierDeKu)
        return ExportLeoTransfer(Query);
    if (Tag == KurierNCL)
        return ExportNcl(Query);
    if (Tag == KurierTrans)
        return ExportTof(Query);
    return false;
}

// The counts are taken over even when the routine returns false, so what it had counted up to then
// still shows. If it throws, they are lost.
bool TFMeldung::LaufePartner(const std::function<bool(TPartnerLauf &)> &Routine)
{
    TPartnerLauf L = PartnerLauf();
    const bool Ok = Routine(L);
    UebernimmZaehler(L);
    return Ok;
}

// The leading :: is needed: inside the class the plain name finds the one-argument member, not the
// free routine.
bool TFMeldung::ExportHsp(TQuery &Q) { return LaufePartner([&Q](TPartnerLauf &L) { return ::ExportHsp(L, Q); }); }
bool TFMeldung::ExportUps(TQuery &Q) { return LaufePartner([&Q](TPartnerLauf &L) { return ::ExportUps(L, Q); }); }
bool TFMeldung::ExportEtl(TQuery &Q)
{
    // ETL and ILO share one routine, told apart only by the carrier passed in.
    return LaufePartner([&Q](TPartnerLauf &L) { return ExportEtlIlo(L, Q, KurierETL); });
}
bool TFMeldung::ExportIlo(TQuery &Q)
{
    return LaufePartner([&Q](TPartnerLauf &L) { return ExportEtlIlo(L, Q, KurierILO); });
}
bool TFMeldung::ExportLeoTransfer(TQuery &Q)
{
    return LaufePartner([&Q](TPartnerLauf &L) { return ::ExportLeoTransfer(L, Q); });
}
bool TFMeldung::ExportNcl(TQuery &Q) { return LaufePartner([&Q](TPartnerLauf &L) { return ::ExportNcl(L, Q); }); }
bool TFMeldung::ExportTof(TQuery &Q) { return LaufePartner([&Q](TPartnerLauf &L) { return ::ExportTof(L, Q); }); }

void TFMeldung::ExportKep(TQuery &Q)
{
    // The fixed true only satisfies the signature LaufePartner expects; its result is dropped
    // here.
    LaufePartner([&Q](TPartnerLauf &L) {
        ::ExportKep(L, Q);
        return true;
    });
}

bool TFMeldung::TransferTof(const QString &Datei) { return ::TransferTof(Datei); }
