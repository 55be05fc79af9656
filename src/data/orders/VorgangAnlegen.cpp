// Creating and saving orders: the insert of a Vorgang row, the order built from
// a delivery record, the saving of the order window with its pick-up scans and
// labels.

#include "data/SqlRun.h"
#include "data/orders/VorgangStore.h"
#include "records/VorgangRec.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "base/NV_Datum.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/orders/SchreibHilfen.h"
#include "records/Kuriere.h"

using namespace SqlRun;
using namespace VorgangStore;

// Keeps the calendar day and sets the time to midnight, so 14:35 becomes 00:00 of the same day; an
// invalid date stays invalid.
static QDateTime NurDatum(const QDateTime &d) { return QDateTime(d.date(), QTime(0, 0)); }

// Works on copies, so the caller's record keeps its full texts and times. MitMeldung governs only
// the message in the catch below; the address writers report regardless.
bool TDM::AuftragAngelegt(const TVorgang &Quelle, bool Stempel, bool MitMeldung)
{
    // The number "0" is refused without a message, before anything is written.
    if (Quelle.AuftrNr == "0")
        return false;
    TVorgang V = Quelle;
    // V keeps its dates and serves the address and sub-database steps, while Z, copied from it
    // below, feeds the row.
    CutTVorgangTexte(V);
    // Columns and their bound values, in order.
    QStringList Spalten;
    QVariantMap W;
    // Column name and bound value are entered together, so the statement and its parameters cannot
    // drift apart. The map sorts by key; the column order therefore comes from Spalten. A column
    // must be added only once, or the insert would name it twice.
    auto Wert = [&](const QString &Spalte, const QVariant &v) {
        Spalten << Spalte;
        W.insert(Spalte, v);
    };
    // The row as the insert writes it: dates without their time, the
    // place fields cut, no CL time yet.
    TVorgang Z = V;
    // The loop runs over pointers so that the members of Z themselves change, not copies of them.
    for (QDateTime *d : {&Z.AuftrDat, &Z.RechDat, &Z.LiefDatAv, &Z.ZahlEing})
        *d = NurDatum(*d);
    Z.LiefLand.truncate(3);
    Z.LiefPlz.truncate(8);
    Z.LiefOrt.truncate(50);
    Z.CLZeit = QStringLiteral("??:??");
    Wert("AuftrNr", Z.AuftrNr);
    VorgangSpalten(Z, Wert);
    try {
        // the order and its pick-up address are stored together or not at all
        TSchreibTransaktion Transaktion(DatabaseTWName);
        // These columns have to be added before the placeholders are built, or the insert would
        // lack them. SubModId is looked up by customer and order number rather than taken from the
        // current sub-database.
        if (Stempel) {
            Wert("ReplId", GetReplId(1));
            Wert("SubModId", GetSubIdFuerKunde(V.FaNr, V.AuftrNr));
            Wert("KdModId", GetKdModId());
        }
        // Columns AuftrNr and FaNr become ":AuftrNr, :FaNr", matching the keys of W.
        QStringList Platzhalter;
        for (const QString &s : Spalten)
            Platzhalter << ":" + s;
        Ausfuehren(Vorgang, "INSERT INTO Vorgang (" + Spalten.join(", ") + ")\nVALUES (" + Platzhalter.join(", ") + ")", W);
        Vorgang.Close();
        // the pick-up address writers report their own errors
        const bool Adresse = IstFremdAuftrag(V.SendArtNr, V.FaNr) ? SchreibeAbholAdresseAusVRec(V, Stempel)
                                                                  : LoescheAbholAdresse(V.AuftrNr, Stempel);
        // Returning before Commit also gives up the order row inserted above. No message is
        // needed, since the address step has shown its own.
        if (!Adresse)
            return false;
        Transaktion.Commit();
    } catch (const std::exception &e) {
        if (MitMeldung)
            ShowMessageBox("Fehler bei Anlegen eines neuen Auftrages:\r\n" + QString::fromUtf8(e.what()), mtError,
                           mbCancel);
        return false;
    }
    return true;
}

// The result is also kept in LetzterAuftragAngelegt, for code that starts the save indirectly and
// cannot see the return value, as MakeNewVorgangAusLieferRec does.
bool TDM::MakeNewVorgang(const TVorgang &V, bool Stempel)
{
    LetzterAuftragAngelegt = AuftragAngelegt(V, Stempel, true);
    return LetzterAuftragAngelegt;
}

// Writes a bare row with number, customer and four flags, without replication stamps. A failure is
// shown but not returned, so the caller cannot tell from the call whether the row exists.
void TDM::MakeNewEmptyVorgang(const QString &AuftrNr, int FaNr)
{
    try {
        Ausfuehren(Vorgang, "Insert Into Vorgang (AuftrNr, FaNr, RechEmpf, Rech_Gedruckt, Einzel, EigenesGebiet)\n"
                            "Values (:AuftrNr, :FaNr, False, False, False, False)",
                   {{"AuftrNr", AuftrNr}, {"FaNr", FaNr}});
        Vorgang.Close();
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
    }
}

// Fills V, writes the parcel row, settles couriers and territory, then prices. The order row is
// not inserted directly here: success is read from LetzterAuftragAngelegt after the pricing call.
bool TDM::MakeNewVorgangAusLieferRec(const TLieferRec1 &Satz, bool Stempel)
{
    // The record's texts at their widths.
    TLieferRec1 L = Satz;
    CutTLieferRec1Texte(L);
    TVorgang V;
    try {
        // Must come first, because it would wipe assignments made before it.
        ClearTVorgang(V);
        V.AuftrNr = L.AuftrNr;
        V.RechNr.clear();
        // The same customer number goes into FaNr and LieferKundenNr.
        V.FaNr = L.KundenNr;
        V.FaName = L.KundenName;
        V.LieferKundenNr = L.KundenNr;
        V.AuftrDat = L.AuftrDat;
        V.RechEmpf = V.Rech_Gedruckt = false;
        V.MaNr = V.MaNr1 = AktMaNr;
        V.LiefName = L.FaName;
        V.LiefAnsprech = L.FaAnsprech;
        V.LiefAdr = L.FaAdr;
        V.LiefLand = L.FaLand;
        V.LiefPlz = L.FaPlz;
        V.LiefOrt = L.FaOrt;
        V.LiefTel = L.FaTel;
        V.LiefDatAv = L.AuftrLieferDat;
        V.LiefZeitBis = L.AuftrLieferZeit;
        V.LiefZeitVon = L.LieferZeitVon;
        V.SendArtNr = V.HubProduktID = L.Art1;
        V.Art2 = L.Art2;
        V.HandPreis = V.FestPreis = V.VersicherungsKosten = -1.0;
        V.Sonderleistung = L.AuftrSonderlstg;
        V.WarteDM = 0;
        V.Waehrung = L.Waehrung;
        // The tax rate is the one for the program clock now, not for the order date.
        V.MwSatz = GetMwSt(Jetzt());
        V.Gewicht = L.PaketGewicht;
        V.Anzahl = L.PaketAnzahl;
        V.LiefAnweisung = L.AuftrBemerkung.left(40);
        V.LiefStation = L.AuftrStationNach;
        // The station's name comes back through the second argument, as with the pick-up station
        // below.
        GetStatName(L.AuftrStationNach, V.TxLiefStation);
        V.WWPreis = L.AuftrWWPreis;
        V.NNPreis = L.AuftrNNPreis;
        V.AuftrStation = L.AuftrStation;
        V.QOVStation = L.AuftrStationVon;
        GetStatName(L.AuftrStationVon, V.TxAbholStation);
        V.AbholName = L.AbholName;
        V.Ansprech = L.AbholAnsprech;
        V.AbholName3 = L.AbholName3;
        V.Adresse = L.AbholStrasse;
        V.AbholHausNr = L.AbholHausNr;
        V.Land = L.AbholLand;
        V.PLZ = L.AbholPLZ;
        V.Ort = L.AbholOrt;
        V.DatumAv = L.AbholDatum;
        V.ZeitVon = L.AbholZeitVon;
        V.ZeitBis = L.AbholZeitBis;
        V.AbholTel = L.AbholTel.left(20);
        V.AbholAnweisung = L.AbholBemerkung.left(40);
        V.ReplId = GetReplId(1);
        V.SubModId = GetSubModId();
        V.NNZahlArt = L.NNZahlArt;
        V.KurierId = KurierQov;
        if (IstStation403OderTest(EigeneStatNr))
            V.ProjektNr = L.ProjektNr.left(20);
        V.AustauschVsNr = L.AustauschVSNr;
        V.RefAuftragNr = L.RefAuftragNr;
        V.AuftragStatus = L.AuftragStatus;
        V.LiefName3 = L.LieferName3;
        V.LiefHausNr = L.LieferHausNr;
        V.VersionsInfo = L.VersionsInfo;
        V.KepFeld.clear();
        V.Status = 0;
        // The order and its parcel row are stored together or not at all.
        TSchreibTransaktion Transaktion(DatabaseTWName);
        // Works on a copy and fills in order and parcel number only where the record left them
        // empty or zero.
        PaketInfoRec Info = L.PaketInfo;
        if (Info.AuftrNr.isEmpty())
            Info.AuftrNr = L.AuftrNr;
        if (Info.PaketNr == 0)
            Info.PaketNr = L.PaketNr;
        // Length, measured length and weight alone decide whether the parcel data count as empty;
        // other fields do not matter here.
        const bool InfoLeer = Info.LaengeCM == 0 && Info.LaengeIst == 0 && Info.Gewicht == 0;
        // The write stands first in the condition, so it is tried even for empty data. A failure
        // ends the import only when there were measurements to lose: with LaengeCM 60 it returns
        // false, with all three at 0 it carries on.
        if (!SchreibePaketInfo(Info, true, true, false) && !InfoLeer)
            return false;
        // The cut follows the joining: a scan remark of 12 characters leaves 18 for the ordinary
        // remark.
        if (EigeneStatNr == 330)
            V.Bemerkung = (L.Scanbemerkung + L.Bemerkung).left(30);
        else
            V.Bemerkung = L.Bemerkung.left(30);
        BestimmeKuriereFuerImport(V);
        // Needs the courier, so it stays after BestimmeKuriereFuerImport.
        V.EigenesGebiet = IstEigeneNetzStation(V.LiefStation, V.KurierId);
        // Cleared so that a true left over from an earlier order cannot pass for success of this
        // one.
        LetzterAuftragAngelegt = false;
        BerechneVorgangPreis(V, 2, false, false, Stempel);
        if (!LetzterAuftragAngelegt)
            return false;
        Transaktion.Commit();
        return true;
    } catch (const std::exception &) {
        // Nothing is reported here; the insert reports its own error.
        return false;
    }
}

// True means the order itself is stored. Later trouble with scans or labels is shown where it is
// caught, but does not turn the result to false.
bool TDM::SaveVorgang(const TVorgang &V, bool MitScans, bool Drucken)
{
    bool Gespeichert;
    bool Aktualisiert = false;
    try {
        // Asked before saving, since afterwards the number would exist in either case. The answer
        // chooses update or insert and later whether old scans need removing.
        Aktualisiert = ExistsVorgang(V.AuftrNr);
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
        return false;
    }
    if (Aktualisiert)
        Gespeichert = UpdateVorgang(V, true);
    else
        Gespeichert = MakeNewVorgang(V, true);
    // A failed save writes no scans and prints no labels.
    if (!Gespeichert)
        return false;
    // A freshly inserted order skips this step. The test KurierKEP > 0 keeps an order with courier
    // 0 from matching when KurierKEP is 0 itself.
    try {
        // KEP orders lose their line-haul scans.
        if (Aktualisiert && KurierKEP > 0 && V.KurierId == KurierKEP) {
            for (int i = 1; i <= V.Anzahl; ++i) {
                int Id;
                if (ScanExists(Id, 2, V.AuftrNr, i))
                    DelScanDat(2, V.AuftrNr, i);
            }
        }
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
    }
    // One of the two options is enough to go in; the called method tests each again for its own
    // part.
    if (MitScans && (OptAutoScan1 || OptAutoLabel))
        MakeAbholScansAndLabels(V, Drucken);
    return true;
}

// The station number is padded to four digits: station 93 gives "0093", which must equal the start
// of the order number. So the number is the own station's, while another station does the pick-up.
bool TDM::IstAbholungDurchFremdStation(const TVorgang &V)
{
    return IstFremdAuftrag(V.SendArtNr, V.FaNr) && V.AuftrNr.left(4) == QString("%1").arg(EigeneStatNr, 4, 10, QChar('0')) &&
           V.QOVStation != EigeneStatNr;
}

void TDM::MakeAbholScansAndLabels(const TVorgang &V, bool Drucken)
{
    if (IstAbholungDurchFremdStation(V))
        return;
    bool HatteScan1 = false;
    try {
        // Read before new scans are written. Asked later, it would find the scans just made, and
        // the reprint question would appear on a first save too.
        HatteScan1 = ThisScanExists(1, V.AuftrNr);
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
        return;
    }
    // Existing scans of type 1 are not written again, so saving an order twice does not double
    // them.
    if (OptAutoScan1 && !HatteScan1) {
        const bool MitScan2 = EigeneStatNr == 93 || EigeneStatNr == 521 || EigeneStatNr == 800 ||
                              EigeneStatNr == 812 || OptAutoScan2;
        for (int i = 1; i <= V.Anzahl; ++i) {
            PaketInfoRec Info;
            GetPaketInfo(Info, V.AuftrNr, i);
            // the scans take the program clock
            const QDateTime Zeitpunkt = Jetzt();
            const QDateTime Tag(Heute(), QTime(0, 0));
            MakeNewScanDat(V.AuftrNr, 1, i, 1, EigeneStatNr, AktMaNr, AktMaNr, Zeitpunkt, Tag, 0, QString(),
                           GetSubModId(), 0, QString(), 0, V.Bemerkung, Info.LaengeCM, Info.BreiteCM, Info.HoeheCM,
                           false);
            // 432000 milliseconds are 7 minutes 12 seconds: a first scan at 10:00:00 puts the
            // second at 10:07:12.
            if (MitScan2)
                MakeNewScanDat(V.AuftrNr, 2, i, 1, EigeneStatNr, AktMaNr, AktMaNr, Zeitpunkt.addMSecs(432000), Tag, 0,
                               QString(), GetSubModId(), 0, QString(), 0, V.Bemerkung, Info.LaengeCM, Info.BreiteCM,
                               Info.HoeheCM, false);
        }
    }
    // Independent of the scan option: labels can be printed even when no scan was written.
    if (Drucken && OptAutoLabel) {
        bool Drucke = true;
        // Only an order that already had its first scan asks; otherwise the labels print straight
        // away. One parcel reads "das Label", three read "3 Label".
        if (HatteScan1) {
            const QString Was = V.Anzahl == 1 ? QString("das Label") : QString::number(V.Anzahl) + " Label";
            Drucke = ShowMessageBox("Möchten Sie " + Was + " jetzt noch einmal drucken ?", mtConfirmation,
                                    mbYes | mbNo) == mrYes;
        }
        // The print function must be set before it can be called; while it is not, printing is
        // skipped without a message.
        if (Drucke && VorgangLabelsDruck)
            VorgangLabelsDruck(V.KurierId, V.AuftrNr, V.SendArtNr, V.HubProduktID, QString::number(V.FaNr), V.LiefLand,
                               V.LiefPlz, V.LiefOrt, V.LiefAnweisung, V.LiefTel, false, V.LiefDatAv, V.LiefZeitVon,
                               V.LiefZeitBis, V.LiefStation, V.TxLiefStation, V.AuftrStation, V.Anzahl, V.Gewicht, 0,
                               0, 0, LabelDruckerEinstellung.Drucker, V.RefAuftragNr, V.AuftragStatus, V.QOVStation);
    }
}
