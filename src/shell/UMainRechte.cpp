// The rights table of the main menu: which item is visible and usable for whom.

#include "shell/UMain.h"

#include "data/Globals.h"
#include "exchange/ReplStempel.h"
#include "records/Kuriere.h"

namespace {
using K = const TRechtKontext &;

bool R() { return OptDataTransfer || CallCenterAktiv; }
bool HatKurier(int32_t Bit) { return Bit != 0 && (KurierMaske & Bit) != 0; }
auto Immer = [](K) { return true; };
auto Nie = [](K) { return false; };
auto NurL = [](K k) { return k.L; };
std::function<bool(K)> Ab(int Stufe)
{
    return [Stufe](K k) { return k.L && k.n >= Stufe; };
}
std::function<bool(K)> Kurier(int32_t *Bit)
{
    return [Bit](K k) { return k.L && HatKurier(*Bit); };
}
} // namespace

const QList<TRechtRegel> &MenuRechteTabelle()
{
    static const QList<TRechtRegel> Tabelle = {
        {"Einstellungen1", NurL, {}},
        {"Einstellungen2", Ab(3), {}},
        {"meGlobaleEinstellungen", Immer, {}},
        {"meWarnungen", Nie, {}},
        {"meKdModAbsender", Nie, {}},
        {"meProjektnummern", [](K) { return IstStation403(); }, {}},
        {"meBemerkungen", [](K) { return IstStation403Ex(); }, {}},
        {"Druckereinstellung1", NurL, {}},
        {"Versandscheindrucker1", Immer, Immer},
        {"TestdruckVersandschein1", {}, Immer},
        {"Auftragsoptionen1", Nie, Nie},
        {"meAutoScan1", Nie, {}},
        {"meAutoScan2", Nie, {}},
        {"meKundenNr", Immer, {}},
        {"ExportfrHandscanner1", Nie, {}},
        {"Mitarbeiter1", Ab(3), {}},
        {"Touren1", Ab(3), {}},
        {"PLZ1", Ab(3), {}},
        {"Steuerkonten1", Immer, Ab(3)},
        {"meSonderleistungen1", Immer, Immer},
        {"meSettingExt", {}, Ab(5)},
        {"mePreisinfosexportieren", [](K k) { return k.L && k.n >= 5 && IstStation7(EigeneStatNr); }, {}},
        {"meProduktverwaltung", {}, Ab(5)},
        {"mePreisverwaltung", {}, Ab(5)},
        {"Fahrzeuge1", Immer, Immer},
        {"Fremdkuriere2", Immer, Immer},
        {"meTarife", Immer, Ab(3)},
        {"meDatentransfer", {}, [](K k) { return k.L && k.n >= 2 && ReplStatTyp != QChar('R'); }},
        {"meInternet", Immer, {}},
        {"meZonenAusDeKuRoutingseinspielen", [](K) { return EigeneStatNr == 751; },
         [](K) { return EigeneStatNr == 751; }}, // acLeseDekuRouting
        {"meRasTransfer", Nie, Ab(3)},
        {"Datenimport2", {}, Immer},
        {"meAuftraegeabgleichen", [](K) { return OptVorgangDiff; }, {}},
        {"NCLDatenbank1", [](K) { return NCLDirekt; }, {}},
        {"meKEPDatenbank", [](K) { return HatKurier(KurierKEP); }, {}},
        {"meImportExterneDaten", Immer, {}},
        {"meSchnittstelledefinieren", Immer, {}},
        {"Formatbeschreibung1", Nie, {}},
        {"Grundkonfigurationsuchen1", Nie, {}},
        {"meKdModEmpfaengerdatenimport", Nie, {}},
        {"Depotlisten1", Immer, NurL},
        {"Stationsliste1", {}, NurL},
        {"meHestrup", Kurier(&KurierHsp), {}},
        {"meETL", Kurier(&KurierETL), {}},
        {"meNCL", Kurier(&KurierNCL), {}},
        {"meKEP", Kurier(&KurierKEP), {}},
        {"meTransoflex", Kurier(&KurierTrans), {}},
        {"meExpressLine", Kurier(&KurierEL), {}},
        {"meILO", Kurier(&KurierILO), {}},
        {"meDerKurier", Kurier(&KurierDeKu), {}},
        {"meUPS", Kurier(&KurierUPS), {}},
        {"meKommunikation", Immer, [](K k) { return k.L && k.n >= 2 && R(); }},
        {"ReplImport", [](K k) { return k.L && k.n >= 2 && R(); }, {}},
        {"ReplExport", [](K k) { return k.L && k.n >= 2 && R(); }, {}},
        {"ReplTransfer", [](K k) { return k.L && k.n >= 2 && R(); }, {}},
        {"ReplSetup", [](K k) { return k.L && k.n >= 5 && R(); }, {}},
        {"Kundenmodul1", Immer, Ab(3)},
        {"meKundenmodul", Immer, Immer},
        {"AltesKundenmodul1", Immer, {}},
        {"Extras1", Ab(3), {}},
        {"SuchenachAuftrag1", {}, Immer},
        {"Preisinformation", Immer, Immer},
        {"EmpfngernachLieferdatum1", Immer, Immer},
        {"meExterneReferenznummer", Immer, Immer},
        {"ClearingInformationenansehen1", Immer, Immer},
        {"mePreisliste", Immer, {}},
        {"meMWSTSatzpruefen", Immer, {}},
        {"meManuelleEmpfangsbestaetigung", Immer, {}},
        {"meStammdatenexportieren", Immer, [](K k) { return k.n >= 3; }},
        {"meVersandscheinnummernbearbeiten", Immer, Nie},
        {"meChangeStatNr", [](K) { return IstStation7Oder13Oder42(); },
         [](K k) { return k.n >= 5 && IstStation7Oder13Oder42(); }},
        {"meAuswertungDerKurier", [](K) { return IstStation7(EigeneStatNr); }, {}},
        {"Altdatenauslagern1", Immer, Ab(5)},
        {"WiederherstellenvonAltDaten1", Immer, Ab(5)},
        {"meDatev", Immer, Ab(3)},
        {"ODBCKonfiguration1", {}, Immer},
        {"BDEKonfiguration1", {}, Immer},
        {"meHistorie", Immer, {}},
        // the actions of ActionList1 (their visibility stays as designed)
        {"Lnder1", {}, [](K) { return AktMaStatus >= 4; }},              // acLaender
        {"UPSTrackingnr1", {}, [](K) { return HatKurier(KurierUPS); }}, // acUPSTrackingNr
        // separators follow their groups
        {"N3", NurL, {}},
        {"N2", [](K k) { return k.L && AktMaStatus >= 2; }, {}},
        {"N10", Nie, {}},
    };
    return Tabelle;
}
