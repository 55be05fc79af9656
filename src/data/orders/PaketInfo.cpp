// Parcels of an order: the PaketInfo rows, the parcel weight rules and small
// operations of the same family (scan remark, invoice mark, note counts, UPS
// tracking number, ISO-2 code, external special services).

#include "data/SqlRun.h"
#include "data/orders/LieferVorschau.h"
#include "data/orders/PaketInfo.h"
#include "data/orders/SchreibHilfen.h"
#include "data/orders/VorgangStore.h"
#include "records/VorgangRec.h"

#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SqlTools.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/Kuriere.h"
#include "platform/db/Dataset.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

using namespace SqlRun;
using namespace VorgangStore;

// ---- parcel rows ----

namespace {
// The parcel row read last within the running transaction, while it does not
// write PaketInfo: the booking of a line asks for it twice.
struct TLetztesPaket {
    // Connection, order number and parcel number form the key; a hit needs the three to match as
    // well as Stand.
    QString Verbindung, AuftrNr;
    int PaketNr = 0;
    // The change mark taken before the row was read. A differing mark later means the stored
    // answer no longer counts.
    TChangeMark Stand;
    // False is a remembered answer too: the row was looked for and is not there.
    bool Gefunden = false;
    PaketInfoRec Info;
};
// One entry per thread, so no lock is needed and one thread never sees the row another one read.
thread_local TLetztesPaket LetztesPaket;

// The row from the database: 1 found, 0 not there, -1 not readable (reported).
int LiesPaketInfo(TDM &Dm, PaketInfoRec &Info, const QString &AuftrNr, int PaketNr)
{
    // The key is put back after the clearing, so that a caller who gets 0 still holds a record
    // with its order and parcel number.
    ClearPaketInfoRec(Info);
    Info.AuftrNr = AuftrNr;
    Info.PaketNr = PaketNr;
    auto Q = EigeneQuery(Dm);
    try {
        Oeffne(*Q, "SELECT RefPaketNr, Gewicht, LaengeCM, BreiteCM, HoeheCM, LaengeIst, BreiteIst, HoeheIst FROM PaketInfo "
                   "WHERE AuftrNr = :AuftrNr AND PaketNr = :PaketNr",
               {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}});
        // Kept apart from -1 because GetPaketInfo may remember a missing row, but not a failed
        // read.
        if (Q->IsEmpty())
            return 0;
        Info.RefPaketNr = Q->FieldByName("RefPaketNr").AsString();
        Info.Gewicht = Q->FieldByName("Gewicht").AsFloat();
        Info.LaengeCM = Q->FieldByName("LaengeCM").AsInteger();
        Info.BreiteCM = Q->FieldByName("BreiteCM").AsInteger();
        Info.HoeheCM = Q->FieldByName("HoeheCM").AsInteger();
        Info.LaengeIst = Q->FieldByName("LaengeIst").AsInteger();
        Info.BreiteIst = Q->FieldByName("BreiteIst").AsInteger();
        Info.HoeheIst = Q->FieldByName("HoeheIst").AsInteger();
        return 1;
    } catch (const EDatabaseError &e) {
        // The exception can come after some columns were already copied, so the half-filled record
        // is reset to its key alone.
        ClearPaketInfoRec(Info);
        Info.AuftrNr = AuftrNr;
        Info.PaketNr = PaketNr;
        ZeigeFehler("Fehler beim Lesen der Paketinfos:", e.Message(), true);
        return -1;
    }
}
} // namespace

// Asks three sources in turn: the row remembered by this thread, the delivery preview, then the
// database. A failed read is reported and ends in false, the same result as a missing row.
bool TDM::GetPaketInfo(PaketInfoRec &Info, const QString &AuftrNr, int PaketNr)
{
    // The mark watches PaketInfo alone, so writes to other tables are not asked about here. The
    // list is built once and shared by later calls.
    static const TMarkTables Tabelle({QStringLiteral("PaketInfo")});
    const TChangeMark Stand = TransactionMark(DatabaseTWName, Tabelle);
    TLetztesPaket &L = LetztesPaket;
    // Without a valid mark nothing can prove the remembered row is current, so the test fails and
    // the row is fetched again.
    if (Stand.Valid && L.Stand == Stand && L.Verbindung == DatabaseTWName && L.AuftrNr == AuftrNr &&
        L.PaketNr == PaketNr) {
        // Copied for a missing row as well; Info then holds what the first lookup left in it.
        Info = L.Info;
        return L.Gefunden;
    }
    // The old entry goes before the new lookup, so a read that fails leaves nothing behind to be
    // hit later.
    L = {};
    bool Gefunden = false;
    // The return value tells whether the preview can answer at all; whether the parcel exists
    // comes back in Gefunden. A preview that knows the row is missing therefore also spares the
    // database read.
    if (LieferVorschau::Paket(DatabaseTWName, AuftrNr, PaketNr, Info, Gefunden)) {
        L = {DatabaseTWName, AuftrNr, PaketNr, Stand, Gefunden, Info};
        return Gefunden;
    }
    const int Gelesen = LiesPaketInfo(*this, Info, AuftrNr, PaketNr);
    // An error (-1) is not remembered, so the next call tries the database again.
    if (Stand.Valid && Gelesen >= 0)
        L = {DatabaseTWName, AuftrNr, PaketNr, Stand, Gelesen == 1, Info};
    return Gelesen == 1;
}

// The condition as plain text with the values written in, because InsertDeleted takes it as a
// string and not with bound parameters.
static QString PaketInfoBedingung(const QString &AuftrNr, int PaketNr)
{
    return "WHERE AuftrNr = " + Literal(AuftrNr) + " AND PaketNr = " + QString::number(PaketNr);
}

// Reads the stored row first and then deletes, updates or inserts. Info is passed by value because
// the merge with the stored row changes it. False means either a database error or an empty record
// for which there was nothing to delete.
bool TDM::SchreibePaketInfo(PaketInfoRec Info, bool SetzeCM, bool SetzeIst, bool Maximum)
{
    // The stored row.
    PaketInfoRec Alt;
    const bool Gefunden = GetPaketInfo(Alt, Info.AuftrNr, Info.PaketNr);
    // Empty record.
    const bool Leer = Info.LaengeCM == 0 && Info.LaengeIst == 0 && Info.Gewicht == 0;
    // Only the two lengths and the weight decide whether a record is empty; width, height and
    // RefPaketNr do not count. A record with just a reference number is therefore treated as a
    // deletion.
    if (Leer && !Gefunden)
        return false;
    try {
        if (Leer) {
            // Delete and record the deletion.
            auto Q = EigeneQuery(*this);
            Ausfuehren(*Q, "DELETE FROM PaketInfo WHERE AuftrNr = :AuftrNr AND PaketNr = :PaketNr",
                       {{"AuftrNr", Info.AuftrNr}, {"PaketNr", Info.PaketNr}});
            // Comes after the DELETE, so a deletion that throws is not recorded. The condition
            // names the same key as the statement above.
            InsertDeleted(&QueryDeleted, "PaketInfo", PaketInfoBedingung(Info.AuftrNr, Info.PaketNr));
            return true;
        }
        if (Gefunden) {
            // Update.
            if (Maximum) {
                // Each dimension is compared on its own: stored 40 x 30 x 20 and new 35 x 32 x 20
                // give 40 x 32 x 20. Weight and reference number take no part and are replaced by
                // the new values.
                Info.LaengeCM = std::max(Info.LaengeCM, Alt.LaengeCM);
                Info.BreiteCM = std::max(Info.BreiteCM, Alt.BreiteCM);
                Info.HoeheCM = std::max(Info.HoeheCM, Alt.HoeheCM);
                Info.LaengeIst = std::max(Info.LaengeIst, Alt.LaengeIst);
                Info.BreiteIst = std::max(Info.BreiteIst, Alt.BreiteIst);
                Info.HoeheIst = std::max(Info.HoeheIst, Alt.HoeheIst);
            }
            // Must follow the maximum step, since it restores the stored values when the caller
            // does not want this group changed. A negative length means "not given" and keeps all
            // three stored dimensions, whatever width and height say.
            if (!SetzeCM || Info.LaengeCM < 0) {
                Info.LaengeCM = Alt.LaengeCM;
                Info.BreiteCM = Alt.BreiteCM;
                Info.HoeheCM = Alt.HoeheCM;
            }
            // The same rule for the Ist dimensions, decided separately, so a caller can change one
            // group and leave the other.
            if (!SetzeIst || Info.LaengeIst < 0) {
                Info.LaengeIst = Alt.LaengeIst;
                Info.BreiteIst = Alt.BreiteIst;
                Info.HoeheIst = Alt.HoeheIst;
            }
        }
        if (Gefunden) {
            // by position, prepared once per connection; the text cut as wide as its column
            thread_local TPositionalWrite Aenderung(QStringLiteral(
                "UPDATE PaketInfo SET RefPaketNr = ?, Gewicht = ?, LaengeCM = ?, BreiteCM = ?, HoeheCM = ?, "
                "LaengeIst = ?, BreiteIst = ?, HoeheIst = ?, ReplId = ? WHERE AuftrNr = ? AND PaketNr = ?"));
            // Worked on as a copy that is cut to the column width; a width of 0 or less gives no
            // limit and leaves the text whole.
            QString Ref = Info.RefPaketNr;
            if (!Ref.isEmpty()) {
                const int Breite =
                    Spaltenbreite(DatabaseTWName, QStringLiteral("PaketInfo"), QStringLiteral("RefPaketNr"));
                if (Breite > 0 && Ref.size() > Breite)
                    Ref.truncate(Breite);
            }
            // The values are matched to the question marks by position, so their order must follow
            // the statement, with the two key values last.
            Aenderung.Exec(DatabaseTWName, {Ref, Info.Gewicht, Info.LaengeCM, Info.BreiteCM, Info.HoeheCM,
                                            Info.LaengeIst, Info.BreiteIst, Info.HoeheIst, GetReplId(1), Info.AuftrNr,
                                            Info.PaketNr});
        } else {
            // Insert.
            thread_local TEinfuegung Einfuegung(
                QStringLiteral("PaketInfo"),
                {QStringLiteral("AuftrNr"), QStringLiteral("PaketNr"), QStringLiteral("RefPaketNr"),
                 QStringLiteral("Gewicht"), QStringLiteral("LaengeCM"), QStringLiteral("BreiteCM"),
                 QStringLiteral("HoeheCM"), QStringLiteral("LaengeIst"), QStringLiteral("BreiteIst"),
                 QStringLiteral("HoeheIst"), QStringLiteral("ReplId"), QStringLiteral("SubModId")});
            // The row buffer and its flag outlive the call, so later inserts on this thread use
            // the same buffer through Zeile.
            thread_local TPositionalRow Gemeinsam;
            thread_local bool Belegt = false;
            TGelieheneZeile Zeile(Gemeinsam, Belegt);
            // The calls from here on must follow the column list of Einfuegung, from AuftrNr to
            // SubModId; a swapped pair would put values into the wrong columns. With no stored row
            // to merge, SetzeCM, SetzeIst and Maximum have no effect here.
            Zeile->Text(Info.AuftrNr);
            Zeile->Int(Info.PaketNr);
            Zeile->Text(Info.RefPaketNr);
            Zeile->Float(Info.Gewicht);
            Zeile->Int(Info.LaengeCM);
            Zeile->Int(Info.BreiteCM);
            Zeile->Int(Info.HoeheCM);
            Zeile->Int(Info.LaengeIst);
            Zeile->Int(Info.BreiteIst);
            Zeile->Int(Info.HoeheIst);
            Zeile->Int(GetReplId(1));
            // Set on insert only; the update above leaves the stored SubModId as it is.
            Zeile->Int(GetSubModId());
            Einfuegung.Ausfuehren(DatabaseTWName, *Zeile);
        }
        return true;
    } catch (const EDatabaseError &e) {
        ZeigeFehler("Fehler beim Schreiben der Paketinfos:", e.Message(), true);
        return false;
    }
}

// Goes through parcels 1 to Anzahl of the source. A parcel without a row is skipped and does not
// count as a failure.
bool TDM::KopierePaketInfos(const TVorgang &Quelle, const TVorgang &Ziel)
{
    bool Ok = true;
    for (int i = 1; i <= Quelle.Anzahl; ++i) {
        PaketInfoRec Info;
        if (!GetPaketInfo(Info, Quelle.AuftrNr, i))
            continue;
        // Only the order number is exchanged; parcel number, weight and dimensions go over to the
        // target unchanged.
        Info.AuftrNr = Ziel.AuftrNr;
        // A failed parcel does not stop the loop, so the remaining ones are still copied and the
        // caller learns of it from the result.
        if (!SchreibePaketInfo(Info, true, true, false))
            Ok = false;
    }
    return Ok;
}

// Removes the rows left over when an order has fewer parcels than before: with Anzahl 3, parcels 1
// to 3 stay and 4, 5 and so on go.
void TDM::LoeschePaketInfoUeberAnzahl(const TVorgang &Vorgang)
{
    try {
        Ausfuehren(LocalQuery, "DELETE FROM PaketInfo WHERE AuftrNr = :AuftrNr AND PaketNr > :Anzahl",
                   {{"AuftrNr", Vorgang.AuftrNr}, {"Anzahl", Vorgang.Anzahl}});
    } catch (const EDatabaseError &e) {
        ZeigeFehler("Kann Paketinfo nicht prüfen:", e.Message(), false);
    }
}

// Asks the database directly, without the remembered row or the preview that GetPaketInfo uses. A
// database error is reported and gives false.
bool TDM::ExistsPaketInfo(const QString &AuftrNr, int PaketNr)
{
    try {
        Oeffne(LocalQuery, "SELECT PaketNr FROM PaketInfo WHERE AuftrNr = :AuftrNr AND PaketNr = :PaketNr",
               {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}});
        // Taken before Close, because the result set is gone afterwards.
        const bool Res = !LocalQuery.IsEmpty();
        LocalQuery.Close();
        return Res;
    } catch (const EDatabaseError &e) {
        ZeigeFehler("Kann Paketinfo nicht testen:", e.Message(), false);
        return false;
    }
}

bool TDM::AuftragHatPaketInfo(const QString &AuftrNr)
{
    try {
        Oeffne(LocalQuery, "SELECT COUNT(*) AS Anzahl FROM PaketInfo WHERE AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
        // COUNT returns one row even for an order without parcels, so the number itself must be
        // tested and not just whether a row came back.
        const bool Res = !LocalQuery.IsEmpty() && LocalQuery.FieldByName("Anzahl").AsInteger() > 0;
        LocalQuery.Close();
        return Res;
    } catch (const EDatabaseError &e) {
        ZeigeFehler("Kann Paketinfo nicht testen:", e.Message(), false);
        return false;
    }
}

// ---- weights ----

int TDM::GetVolumenDivisor(const QString &, const QString &Land, int)
{
    // Stays at -1 for an empty country, which leads to the domestic factor below.
    int Res = -1;
    const QString L = Land.trimmed().toUpper();
    // Blanks and case were removed before, so " de " gives "DE" and VolumenFaktor, while "AT"
    // gives VolumenFaktorAusland.
    if (!L.isEmpty())
        Res = (L == "D" || L == "DE") ? VolumenFaktor : VolumenFaktorAusland;
    // Also catches a foreign factor that is zero or negative: the domestic one is used instead.
    if (Res <= 0)
        Res = VolumenFaktor;
    return Res;
}

double TDM::GetVolumenGewichtPaket(const PaketInfoRec &Info, const QString &Land)
{
    const double Divisor = GetVolumenDivisor(Info.AuftrNr, Land, 0);
    // Whole centimetres multiplied in 64 bits.
    const qint64 VolIst = qint64(Info.LaengeIst) * Info.BreiteIst * Info.HoeheIst;
    // The cast on the first factor widens the whole product. 2000 x 1500 x 1000 is 3,000,000,000,
    // more than a 32-bit int can hold.
    const qint64 VolCM = qint64(Info.LaengeCM) * Info.BreiteCM * Info.HoeheCM;
    // The finished product is passed as the first measure with 1 for the other two, so it is not
    // multiplied again. The Ist and the CM dimensions are both evaluated.
    return RoundMax(BerechneVolumenGewicht(double(VolIst), 1, 1, Divisor),
                    BerechneVolumenGewicht(double(VolCM), 1, 1, Divisor));
}

// The weight of one parcel, taken from its row where there is one and otherwise shared out from
// the total.
double TDM::GetPaketGewicht(const QString &AuftrNr, int PaketNr, int PaketAnzahl, double GesamtGewicht,
                            const QString &Land, bool MitVolumen)
{
    // A single parcel weighs what the order weighs, so its row is not read. With MitVolumen the
    // row is needed for the dimensions.
    if (PaketAnzahl <= 1 && !MitVolumen)
        return GesamtGewicht;
    PaketInfoRec Info;
    // Without a row the total is split evenly: 12 kg in 4 parcels gives 3 kg each. A count of 0
    // returns the total instead of dividing by zero. Volume plays no part here, even with
    // MitVolumen.
    if (!GetPaketInfo(Info, AuftrNr, PaketNr))
        return PaketAnzahl > 0 ? GesamtGewicht / PaketAnzahl : GesamtGewicht;
    if (MitVolumen)
        return RoundMax(Info.Gewicht, GetVolumenGewichtPaket(Info, Land));
    return Info.Gewicht;
}

double TDM::GetVolumenGewichtSumme(const QString &AuftrNr, const QString &Land, int PaketAnzahl)
{
    double Summe = 0;
    for (int i = 1; i <= PaketAnzahl; ++i) {
        PaketInfoRec Info;
        // A parcel without a row adds nothing, so the sum covers only parcels that have been
        // recorded.
        if (GetPaketInfo(Info, AuftrNr, i))
            Summe += GetVolumenGewichtPaket(Info, Land);
    }
    return Summe;
}

// Sums the rows of the order whatever their parcel number, whereas GetVolumenGewichtSumme stops at
// PaketAnzahl. A failed query and an order without rows both give 0.
double TDM::GetPaketGewichtSumme(const QString &AuftrNr)
{
    try {
        if (!ExecSQL("SELECT SUM(Gewicht) AS Summe FROM PaketInfo WHERE AuftrNr = :AuftrNr", "  ", &TmpQuery, true,
                     {{"AuftrNr", AuftrNr}}))
            return 0;
        const double Res = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("Summe").AsFloat();
        TmpQuery.Close();
        return Res;
    } catch (...) {
        return 0;
    }
}

// The greater of actual and volume weight for one parcel, or 0 if it has no row.
double TDM::GetAbrechnungsGewichtPaket(const QString &AuftrNr, const QString &Land, int PaketNr)
{
    PaketInfoRec Info;
    if (!GetPaketInfo(Info, AuftrNr, PaketNr))
        return 0;
    return std::max(Info.Gewicht, GetVolumenGewichtPaket(Info, Land));
}

// Compares the two totals, not the single parcels. Weights 10 and 2 with volume weights 4 and 7
// give 12 against 11, so 12.
double TDM::GetAbrechnungsGewicht(const QString &AuftrNr, const QString &Land, int PaketAnzahl)
{
    const double Gewicht = GetPaketGewichtSumme(AuftrNr);
    const double Volumen = GetVolumenGewichtSumme(AuftrNr, Land, PaketAnzahl);
    return Gewicht > Volumen ? Gewicht : Volumen;
}

// Takes the greater value for each parcel before adding. Weights 10 and 2 with volume weights 4
// and 7 give 10 + 7 = 17, where GetAbrechnungsGewicht gives 12.
double TDM::GetAbrechnungsGewichtJePaket(const QString &AuftrNr, const QString &Land, int PaketAnzahl)
{
    double Summe = 0;
    for (int i = 1; i <= PaketAnzahl; ++i)
        Summe += GetAbrechnungsGewichtPaket(AuftrNr, Land, i);
    return Summe;
}

// ---- operations of the same family ----

bool TDM::SchreibeScanBemerkung(int StationsNr, int SubModId, int ScanDatId, const QString &Bemerkung)
{
    // Fetched once up front, so that the update and the insert use the same value.
    const int ReplId = GetReplId(0);
    try {
        // a scan just made by a running booking has no remark yet
        bool Da = false;
        // When the preview confirms there is no remark, the lookup is skipped and Da stays false,
        // which leads straight to the insert.
        if (!LieferVorschau::OhneBemerkung(DatabaseTWName, ScanDatId)) {
            Oeffne(TmpQuery, "SELECT StationsNr FROM ScanBemerkung WHERE StationsNr = :StationsNr AND ScanDatId = "
                             ":ScanDatId",
                   {{"StationsNr", StationsNr}, {"ScanDatId", ScanDatId}});
            Da = !TmpQuery.IsEmpty();
            // Closed before the same query object carries the UPDATE.
            TmpQuery.Close();
        }
        if (Da)
            Ausfuehren(TmpQuery, "UPDATE ScanBemerkung SET Bemerkung = :Bemerkung, ReplId = :ReplId, SubModId = :SubModId "
                                 "WHERE StationsNr = :StationsNr AND ScanDatId = :ScanDatId",
                       {{"StationsNr", StationsNr}, {"ScanDatId", ScanDatId}, {"Bemerkung", Bemerkung},
                        {"ReplId", ReplId}, {"SubModId", SubModId}});
        else {
            thread_local TEinfuegung Einfuegung(QStringLiteral("ScanBemerkung"),
                                                {QStringLiteral("StationsNr"), QStringLiteral("ScanDatId"),
                                                 QStringLiteral("Bemerkung"), QStringLiteral("ReplId"),
                                                 QStringLiteral("SubModId")});
            // By position, in the order of the column list above.
            Einfuegung.Ausfuehren(DatabaseTWName, {StationsNr, ScanDatId, Bemerkung, ReplId, SubModId});
        }
        return true;
    } catch (const EDatabaseError &e) {
        ZeigeFehler("Fehler beim Schreiben der Scan-Bemerkung:", e.Message(), true);
        return false;
    }
}

bool TDM::IsRechnungGedruckt(const QString &AuftrNr)
{
    bool Gedruckt = false;
    // The return value says whether the preview knows the order, and Gedruckt carries its answer;
    // otherwise the stored mark is read.
    if (LieferVorschau::RechnungGedruckt(DatabaseTWName, AuftrNr, Gedruckt))
        return Gedruckt;
    if (!ExecSQL("SELECT Rech_Gedruckt FROM Vorgang WHERE AuftrNr = :AuftrNr", "Vorgang: Rechnung schon gedruckt ?",
                 &TmpQuery, true, {{"AuftrNr", AuftrNr}}))
        return false;
    // An order that is not found counts as not printed.
    const bool Res = !TmpQuery.IsEmpty() && TmpQuery.FieldByName("Rech_Gedruckt").AsBoolean();
    TmpQuery.Close();
    return Res;
}

// A failed query gives false, just like an order without a row.
bool TDM::ExistsVorgangInfo(const QString &AuftrNr)
{
    try {
        if (!ExecSQL("SELECT COUNT(*) AS Anzahl FROM VorgangInfo WHERE AuftrNr = :AuftrNr", QString(), &LocalQuery,
                     true, {{"AuftrNr", AuftrNr}}))
            return false;
        const bool Res = !LocalQuery.IsEmpty() && LocalQuery.FieldByName("Anzahl").AsInteger() > 0;
        LocalQuery.Close();
        return Res;
    } catch (...) {
        return false;
    }
}

// Works like ExistsVorgangInfo, but by company number, and shares LocalQuery with it.
bool TDM::ExistsFirmenInfo(int FaID)
{
    try {
        if (!ExecSQL("SELECT COUNT(*) AS Anzahl FROM FirmenInfo WHERE FaID = :FaID", QString(), &LocalQuery, true,
                     {{"FaID", FaID}}))
            return false;
        const bool Res = !LocalQuery.IsEmpty() && LocalQuery.FieldByName("Anzahl").AsInteger() > 0;
        LocalQuery.Close();
        return Res;
    } catch (...) {
        return false;
    }
}

void TDM::GetUPSTrackingNr(const QString &AuftrNr, int PaketID, QString &TrackingNr)
{
    // Emptied first, so a missing row or a failed query cannot leave the caller with the number of
    // an earlier parcel.
    TrackingNr.clear();
    if (ExecSQL("SELECT UPSTracking FROM PaketUPS WHERE AuftrNr = :AuftrNr AND PaketID = :PaketID",
                "Suche UPS Tracking-Nr.", &LocalQuery, true, {{"AuftrNr", AuftrNr}, {"PaketID", PaketID}})) {
        if (!LocalQuery.IsEmpty())
            TrackingNr = LocalQuery.FieldByName("UPSTracking").AsString();
        LocalQuery.Close();
    }
}

// Only UPS gets the ISO-2 code from LandKenn; for other carriers the country code is handed back
// unchanged.
void TDM::GetISO2(const QString &LandKuerz, int Kurier, QString &Code)
{
    // Set before the lookup, so a country missing from LandKenn keeps its own code.
    Code = LandKuerz;
    if (Kurier != KurierUPS)
        return;
    try {
        if (ExecSQL("SELECT ISO2 FROM LandKenn WHERE LandKuerz = :LandKuerz", "Lese Länderkürzel", &LocalQuery, true,
                    {{"LandKuerz", LandKuerz}})) {
            if (!LocalQuery.IsEmpty())
                Code = LocalQuery.FieldByName("ISO2").AsString().trimmed();
            LocalQuery.Close();
        }
    } catch (...) {
        // Code may already have been overwritten when the exception comes, so the original value
        // is set again.
        Code = LandKuerz;
    }
}

double TDM::GetExterneSonderleistungen(const QString &AuftrNr, int Intern, int SonderID)
{
    try {
        QString Sql = "SELECT SUM(Betrag) AS Summe FROM VSonder WHERE AuftrNr = :AuftrNr AND Intern = :Intern";
        QVariantMap W{{"AuftrNr", AuftrNr}, {"Intern", Intern}};
        // A SonderID of 0 or less means no restriction and sums all services with this Intern
        // value. Condition and parameter are added together so that they match.
        if (SonderID > 0) {
            Sql += " AND SonderID = :SonderID";
            W.insert("SonderID", SonderID);
        }
        if (!ExecSQL(Sql, "Lese externe Sonderleistungen", &LocalQuery, true, W))
            return 0;
        const double Res = LocalQuery.IsEmpty() ? 0 : LocalQuery.FieldByName("Summe").AsFloat();
        LocalQuery.Close();
        return Res;
    } catch (...) {
        return 0;
    }
}

// Deletes the services with Intern = 2 whose number has no bit in common with Bits. The numbers
// are collected first because the test is made here and not in the SQL.
bool TDM::LoescheExterneSonderleistungen(const QString &AuftrNr, int Bits)
{
    if (!ExecSQL("SELECT SonderID FROM VSonder WHERE AuftrNr = :AuftrNr AND Intern = 2", "Prüfe externe Sonderleistungen",
                 &LocalQuery, true, {{"AuftrNr", AuftrNr}}))
        return true;
    QStringList Liste;
    for (LocalQuery.First(); !LocalQuery.Eof(); LocalQuery.Next()) {
        const int Id = LocalQuery.FieldByName("SonderID").AsInteger();
        // With Bits 6, number 4 shares a bit and stays, while 8 shares none and is deleted. With
        // Bits 0 every number found goes on the list.
        if ((Id & Bits) == 0)
            Liste << QString::number(Id);
    }
    LocalQuery.Close();
    // An empty list would produce "IN ()", which is not valid SQL, and there is nothing to delete
    // anyway.
    if (Liste.isEmpty())
        return true;
    return ExecSQL("DELETE FROM VSonder WHERE AuftrNr = :AuftrNr AND Intern = 2 AND SonderID IN (" + Liste.join(", ") + ")",
                   "Lösche externe Sonderleistungen", &LocalQuery, false, {{"AuftrNr", AuftrNr}});
}

// The number in its shortest general form with "." as the decimal separator.
QString FloatToStrPunkt(double Wert)
{
    // The C locale keeps the decimal point on a system set to a comma: 2.5 becomes "2.5", not
    // "2,5". The general form can switch to an exponent for very large or very small values.
    return QLocale::c().toString(Wert, 'g', QLocale::FloatingPointShortest);
}
