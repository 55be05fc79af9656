// The main menu and its rights table: every item of the menu in menu order,
// with its caption, shortcut, who may see and use it and what it does. BaueMenu
// builds the menu from it; SetMenuRights, the self-updating actions and
// DarfAusfuehren apply its rules, ItemClick runs its effect. Below it the
// board's buttons with their effects.

#include "shell/UMain.h"

#include "base/NV_Datum.h"
#include "customermodule/NichtVerfuegbar.h"
#include "customermodule/UKdModLabel.h"
#include "data/DMInfo.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "data/UDataSave.h"
#include "data/UStatNr_Update.h"
#include "data/exchange/ReplStempel.h"
#include "exchange/asciiimport/UFormatASCII.h"
#include "exchange/channels/UClearingAnzeiger.h"
#include "exchange/channels/UNewsAnzeiger.h"
#include "exchange/channels/UPreisListe.h"
#include "exchange/channels/URasMan.h"
#include "exchange/hub/UExportStammDaten.h"
#include "exchange/hub/UZeigeScriptsUpdates.h"
#include "exchange/hub/uDatentransfer.h"
#include "exchange/pickup/UExpNachLDat.h"
#include "exchange/pickup/UExportEmpfDaten.h"
#include "exchange/replication/UEditSubDB.h"
#include "exchange/replication/UReplImpExp.h"
#include "finance/NichtVerfuegbar.h"
#include "finance/USteuerkonten.h"
#include "masterdata/UFormulare.h"
#include "masterdata/UKunden.h"
#include "masterdata/UKundenWahl.h"
#include "masterdata/UKundenliste.h"
#include "masterdata/ULandKenn.h"
#include "masterdata/UMitarbeiter.h"
#include "masterdata/UPLZV.h"
#include "masterdata/UPlzWestHubBild.h"
#include "masterdata/UStationsliste.h"
#include "masterdata/UTouren.h"
#include "orders/UAuftrag.h"
#include "orders/UEditScan7.h"
#include "orders/USendung.h"
#include "orders/USucheAuftrag.h"
#include "orders/UVersandscheineNeu.h"
#include "orders/UVscheinDruck.h"
#include "prices/UEditKfzTab.h"
#include "prices/UPreise.h"
#include "prices/UPreiseKfz.h"
#include "prices/UPreisinfo.h"
#include "prices/UPreisverwaltung.h"
#include "prices/UProduktVerwaltung.h"
#include "prices/USonderLgTab.h"
#include "records/Kuriere.h"
#include "shell/UGrundEinstellungen.h"
#include "shell/UInfo.h"
#include "shell/UVoreinstellungen.h"
#include "shipping/GefahrGut1.h"
#include "shipping/UCfgLabelDrucker.h"
#include "shipping/UDeKuZonen.h"
#include "shipping/UExcelDeKu.h"
#include "shipping/UGetAuftragsNr.h"
#include "shipping/UImportUPSTracking.h"
#include "shipping/UNCLDirekt.h"
#include "shipping/USettingExt.h"
#include "shipping/UTestlabel.h"

bool TRecht::Gilt(const TRechtKontext &K) const
{
    if (Leer() || Ab == Nie)
        return false;
    const bool Stufe = Ab == 0 || ((K.L || OhneAnmeldung) && (Ab == 1 || K.n >= Ab));
    return Stufe && (!Bedingung || Bedingung());
}

namespace {

using A = TMenuArt;

// the rules
constexpr int Immer = 0, NurL = 1;
TRecht Ab(int Stufe, std::function<bool()> Bedingung = {}) { return {Stufe, std::move(Bedingung), false}; }
TRecht AbOhneAnmeldung(int Stufe, std::function<bool()> Bedingung = {}) { return {Stufe, std::move(Bedingung), true}; }
TRecht Nie() { return {TRecht::Nie, {}, false}; }
TRecht Wenn(std::function<bool()> Bedingung) { return Ab(Immer, std::move(Bedingung)); }

bool R() { return OptDataTransfer || CallCenterAktiv; }
bool HatKurier(int32_t Bit) { return Bit != 0 && (KurierMaske & Bit) != 0; }
// a menu of carrier Bit: logged on and the carrier in the station's mask; its
// caption is the carrier's name from table Kuriere
TMenuEintrag Kurier(TMenuEintrag E, int32_t *Bit)
{
    E.Sichtbar = Ab(NurL, [Bit] { return HatKurier(*Bit); });
    E.Kurier = Bit;
    return E;
}

TMenuEintrag M(const char *Name, const char *Menu, const char *Caption, TRecht Sichtbar = {}, TRecht Aktiv = {})
{
    return {Name, Menu, A::Menu, Caption, {}, {}, std::move(Sichtbar), std::move(Aktiv)};
}
TMenuEintrag E(const char *Name, const char *Menu, const char *Caption, TRecht Sichtbar = {}, TRecht Aktiv = {})
{
    return {Name, Menu, A::Eintrag, Caption, {}, {}, std::move(Sichtbar), std::move(Aktiv)};
}
TMenuEintrag T(const char *Name, const char *Menu, const char *Caption, const char *Taste)
{
    return {Name, Menu, A::Eintrag, Caption, Taste, {}, {}, {}};
}
TMenuEintrag H(const char *Name, const char *Menu, const char *Caption, TRecht Sichtbar = {}, TRecht Aktiv = {})
{
    return {Name, Menu, A::Haken, Caption, {}, {}, std::move(Sichtbar), std::move(Aktiv)};
}
TMenuEintrag S(const char *Name, const char *Menu, TRecht Sichtbar = {})
{
    return {Name, Menu, A::Trenner, {}, {}, {}, std::move(Sichtbar), {}};
}
// a self-updating action of ActionList1: its enabled state follows its rule
// whenever a menu opens (its visibility stays as designed)
TMenuEintrag Aktion(const char *Name, const char *Menu, const char *Aktion, const char *Caption, TRecht Aktiv)
{
    return {Name, Menu, A::Aktion, Caption, {}, Aktion, {}, std::move(Aktiv)};
}
TMenuEintrag Entwurf(TMenuEintrag E, bool Sichtbar, bool Aktiv)
{
    E.EntwurfSichtbar = Sichtbar;
    E.EntwurfAktiv = Aktiv;
    return E;
}
TMenuEintrag Standard(TMenuEintrag E)
{
    E.Standard = true;
    return E;
}

// ---- the effects: "row | effect" ----
TMenuEintrag operator|(TMenuEintrag E, TWirkung W)
{
    E.Wirkung = std::move(W);
    return E;
}
// an opener of another subsystem; what it returns is its own business
template <class Fn> TWirkung Oeffne(Fn F)
{
    return [F](TFMain &) { F(); };
}
// an action of the main window
TWirkung Tut(void (TFMain::*Methode)())
{
    return [Methode](TFMain &F) { (F.*Methode)(); };
}
TWirkung Preise(int Seite)
{
    return Oeffne([Seite] { ShowPreise(Seite); });
}
TWirkung Stationen(const int32_t *Kurier)
{
    return Oeffne([Kurier] { ShowStationsliste(1, *Kurier, QString()); });
}
TWirkung RasTransfer(int Richtung)
{
    return [Richtung](TFMain &F) {
        ShowRasMan(Richtung);
        F.CheckForUpdates();
    };
}
// the import description may have changed the automatic import
void ZeigeFormatASCII(TFMain &F)
{
    ShowFormatASCII();
    F.StartAutoImportTimer();
}
void Datentransfer() { RunDatentransfer(false, false, false); }
void LabelKdImport() { StartLabelKdImport(Heute()); }
void ZeigeSteuerkonten()
{
    if (!FSteuerkonten)
        FSteuerkonten = new TFSteuerkonten(nullptr);
    FSteuerkonten->ShowModal();
}
void ZeigePreisverwaltung()
{
    ShowPreisverwaltung();
    // the network products may have changed
    if (DM)
        DM->LadeProduktListe();
}
void ZeigePreisliste()
{
    ShowPreisListe(PreisListenDatei(DM ? DM->GetStatDepotStatus(EigeneStatNr) : 0));
}

} // namespace

const QList<TMenuEintrag> &MenuTabelle()
{
    static const QList<TMenuEintrag> Tabelle = {
        M("Programm1", "", "&Programm"),
        T("Anmelden1", "Programm1", "&Anmelden", "Ctrl+A") | Tut(&TFMain::Anmelden1Click),
        Entwurf(T("Abmelden1", "Programm1", "A&bmelden", "Ctrl+B"), true, false)
            | Tut(&TFMain::Abmelden1Click), // nobody is logged on yet
        S("N1", "Programm1"),
        T("Beenden1", "Programm1", "Be&enden", "Ctrl+X") | Tut(&TFMain::BtnCloseClick),

        M("Einstellungen1", "", "&Einstellungen", Ab(NurL)),
        M("Einstellungen2", "Einstellungen1", "&Grundeinstellungen", Ab(3)),
        E("meGlobaleEinstellungen", "Einstellungen2", "Globale Einstellungen", Ab(Immer))
            | Oeffne(ShowGrundEinstellungen),
        E("meArbeitsplatz", "Einstellungen1", "&Arbeitsplatz")
            | Oeffne([] { ShowVoreinstellungen(AktMaStatus < 3); }),
        E("meKdModAbsender", "Einstellungen1", "&Versender-Daten", Nie()),
        E("meBemerkungen", "Einstellungen1", "Bemerkungen", Wenn(IstStation403Ex)),
        E("meProjektnummern", "Einstellungen1", "Projektnummern", Wenn(IstStation403)),
        E("meWarnungen", "Einstellungen1", "&Warnungen", Nie()),
        S("N3", "Einstellungen1", Ab(NurL)),
        M("Druckereinstellung1", "Einstellungen1", "Dr&uckereinstellungen", Ab(NurL)),
        E("meStandarddrucker1", "Druckereinstellung1", "&Standarddrucker") | Oeffne([] { ShowDruckerWahl(true); }),
        E("mePDFDrucker", "Druckereinstellung1", "PDF-Drucker") | Oeffne([] { ShowDruckerWahl(false); }),
        M("Labeldrucker1", "Druckereinstellung1", "&Labeldrucker"),
        E("Einstellungen3", "Labeldrucker1", "&Einstellungen") | Oeffne([] { ShowCfgLabelDrucker(true); }),
        T("TestdruckLabel1", "Labeldrucker1", "&Testdruck Label", "Ctrl+Alt+L") | Oeffne(ShowTestlabel),
        M("Versandscheindrucker1", "Druckereinstellung1", "&Versandscheindrucker", Ab(Immer), Ab(Immer)),
        E("meVersandscheindrucker1", "Versandscheindrucker1", "&Einstellungen")
            | Oeffne([] { ShowCfgLabelDrucker(false); }),
        E("TestdruckVersandschein1", "Versandscheindrucker1", "&Testdruck Versandschein", {}, Ab(Immer))
            | Oeffne(PrintVersandscheinMuster),
        S("N9", "Druckereinstellung1"),
        E("TestdruckRechnung1", "Druckereinstellung1", "Testdruck &Rechnung"),
        M("Druckerzugriff1", "Druckereinstellung1", "&Druckerzugriff"),
        E("meDruckerStatusanzeigen", "Druckerzugriff1", "&Status anzeigen")
            | Tut(&TFMain::meDruckerStatusanzeigenClick),
        H("meDirektenZugrifferlauben", "Druckerzugriff1", "&Direkten Zugriff erlauben")
            | Tut(&TFMain::meDirektenZugrifferlaubenClick),
        M("Auftragsoptionen1", "Einstellungen1", "Auftragsoptionen ", Nie(), Nie()),
        H("meAutoLabel", "Auftragsoptionen1", "&Label drucken") | Tut(&TFMain::meAutoLabelClick),
        H("meAutoScan1", "Auftragsoptionen1", "Scan &1 erstellen ", Nie()) | Tut(&TFMain::meAutoScan1Click),
        H("meAutoScan2", "Auftragsoptionen1", "Scan &2 erstellen", Nie()) | Tut(&TFMain::meAutoScan2Click),
        H("meKundenNr", "Auftragsoptionen1", "&Kundennummern eingeben", Ab(Immer)) | Tut(&TFMain::meKundenNrClick),
        S("N2", "Einstellungen1", Ab(NurL, [] { return AktMaStatus >= 2; })),
        E("Mitarbeiter1", "Einstellungen1", "&Mitarbeiter", Ab(3)) | Oeffne(ShowMitarbeiter),
        E("Touren1", "Einstellungen1", "&Touren", Ab(3)) | Oeffne(ShowTouren),
        Aktion("Lnder1", "Einstellungen1", "acLaender", "L&änder", Wenn([] { return AktMaStatus >= 4; }))
            | Oeffne(ShowLandKenn),
        E("PLZ1", "Einstellungen1", "&Postleitzahlen", Ab(3)) | Oeffne(ShowPLZVerwaltung),
        E("Steuerkonten1", "Einstellungen1", "&Debitorensammelkonten", Ab(Immer), Ab(3)) | Oeffne(ZeigeSteuerkonten),
        E("meSonderleistungen1", "Einstellungen1", "&Sonderleistungen", Ab(Immer), Ab(Immer))
            | Oeffne(ShowSonderLgTab),
        M("Fremdkuriere2", "Einstellungen1", "&Fremdkuriere", Ab(Immer), Ab(Immer)),
        E("meProduktverwaltung", "Fremdkuriere2", "&Produktverwaltung", {}, Ab(5)) | Oeffne(ShowProduktVerwaltung),
        E("mePreisverwaltung", "Fremdkuriere2", "P&reisverwaltung", {}, Ab(5)) | Oeffne(ZeigePreisverwaltung),
        E("meSettingExt", "Fremdkuriere2", "&Konfiguration", {}, Ab(5))
            | Oeffne([] { if (AktMaStatus > 4) ShowSettingExt(); }),
        E("mePreisinfosexportieren", "Fremdkuriere2", "Preisinfos e&xportieren",
          Ab(5, [] { return IstStation7(EigeneStatNr); })) | Tut(&TFMain::mePreisinfosexportierenClick),
        E("Fahrzeuge1", "Einstellungen1", "Fahr&zeuge", Ab(Immer), Ab(Immer)) | Oeffne(ShowEditKfzTab),
        E("ExportfrHandscanner1", "Einstellungen1", "E&xport für Handscanner", Nie()) | Oeffne(ShowHandScannerKfg),

        M("meTarife", "", "&Tarife", Ab(Immer), Ab(3)),
        E("Zonen1", "meTarife", "&Zonen") | Preise(0),
        E("Gewichte1", "meTarife", "&Gewichte") | Preise(1),
        E("Termine1", "meTarife", "&Termine") | Oeffne([] { ShowPreise(HatSpaltePreiseTZ12 ? 3 : 2); }),
        E("Sonderleistungen1", "meTarife", "&Sonderleistungen") | Preise(4),
        E("Sendearten1", "meTarife", "S&endearten") | Preise(5),
        E("Produkte1", "meTarife", "&Produkte") | Preise(6),
        E("Rechnungszuschlaege1", "meTarife", "&Rechnungszuschläge") | Preise(7),
        E("DayDirekt1", "meTarife", "&Day Direkt") | Oeffne([] { ShowPreiseKfz(QStringLiteral("D"), 0); }),

        M("meDatentransfer", "", "&Datentransfer", {}, Ab(2, [] { return ReplStatTyp != QChar('R'); })),
        E("meInternet", "meDatentransfer", "&Internet", Ab(Immer)) | Oeffne(Datentransfer),
        [] {
            TMenuEintrag E = Aktion("meZonenAusDeKuRoutingseinspielen", "meDatentransfer", "acLeseDekuRouting",
                                    "Zonen aus DeKu Routings einspielen", Wenn([] { return EigeneStatNr == 751; }));
            E.Sichtbar = Wenn([] { return EigeneStatNr == 751; });
            E.Wirkung = Oeffne(ShowDeKuZonen);
            return E;
        }(),
        M("meRasTransfer", "meDatentransfer", "&RAS-Transfer", Nie(), Ab(3)),
        E("Datenabholen1", "meRasTransfer", "Daten &abholen") | RasTransfer(0),
        E("Datensenden1", "meRasTransfer", "Daten &senden") | RasTransfer(1),
        E("meRechnungMailen", "meDatentransfer", "Rechnungen mailen") | Oeffne(ShowRgMailing),

        M("Datenimport2", "", "Dateni&mport", {}, Ab(Immer)),
        Entwurf(E("meImportUebersicht", "Datenimport2", "Import&übersicht"), false, false) | Oeffne(Datentransfer),
        E("meAuftraegeabgleichen", "Datenimport2", "Auftr&äge abgleichen", Wenn([] { return OptVorgangDiff; }))
            | Tut(&TFMain::meAuftraegeabgleichenClick),
        M("meImportExterneDaten", "Datenimport2", "E&xterne Daten", Ab(Immer)),
        E("Formatbeschreibung1", "meImportExterneDaten", "&Formatbeschreibung", Nie()),
        E("meSchnittstelledefinieren", "meImportExterneDaten", "&Schnittstelle definieren", Ab(Immer))
            | ZeigeFormatASCII,
        E("Import1", "meImportExterneDaten", "&Import") | Tut(&TFMain::Import1Click),
        E("Importebearbeiten1", "meImportExterneDaten", "Importe &bearbeiten") | Oeffne(ShowKdImportListe),
        E("LabelfrImporteausKundenmodul1", "meImportExterneDaten", "&Label für Importe") | Oeffne(LabelKdImport),
        M("NCLDatenbank1", "Datenimport2", "&NCL Daten", Wenn([] { return NCLDirekt; })),
        E("Stammdatenaktualisieren1", "NCLDatenbank1", "&Stammdaten aktualisieren")
            | Oeffne([] { ShowNCLDirekt(true); }),
        Entwurf(E("Auftrgeexportieren1", "NCLDatenbank1", "&Aufträge exportieren"), true, false)
            | Oeffne([] { ShowNCLDirekt(false); }),
        M("meKEPDatenbank", "Datenimport2", "&KEP Daten", Wenn([] { return HatKurier(KurierKEP); })),
        E("meKEPStammdateneinspielen", "meKEPDatenbank", "&Stammdaten einspielen")
            | Tut(&TFMain::meKEPStammdateneinspielenClick),
        Aktion("UPSTrackingnr1", "Datenimport2", "acUPSTrackingNr", "&UPS Trackingnummern",
               Wenn([] { return HatKurier(KurierUPS); })) | Oeffne(ShowImpUPSTrack),
        E("meKdModEmpfaengerdatenimport", "Datenimport2", "&Empfängerdaten importieren", Nie()),

        M("Depotlisten1", "", "Dep&otlisten", Ab(Immer), Ab(NurL)),
        E("Stationsliste1", "Depotlisten1", "&Stationsliste", {}, Ab(NurL)) | Stationen(&KurierQov),
        Kurier(E("meHestrup", "Depotlisten1", "Hestrup"), &KurierHsp) | Stationen(&KurierHsp),
        Kurier(E("meETL", "Depotlisten1", "ETL"), &KurierETL) | Stationen(&KurierETL),
        Kurier(E("meNCL", "Depotlisten1", "NCL"), &KurierNCL) | Stationen(&KurierNCL),
        Kurier(E("meKEP", "Depotlisten1", "KEP AG"), &KurierKEP) | Stationen(&KurierKEP),
        Kurier(E("meTransoflex", "Depotlisten1", "trans-o-flex"), &KurierTrans) | Stationen(&KurierTrans),
        Kurier(E("meExpressLine", "Depotlisten1", "Express Line"), &KurierEL) | Stationen(&KurierEL),
        Kurier(E("meILO", "Depotlisten1", "Ilonexs"), &KurierILO) | Stationen(&KurierILO),
        Kurier(E("meDerKurier", "Depotlisten1", "Der Kurier"), &KurierDeKu) | Stationen(&KurierDeKu),
        Kurier(E("meUPS", "Depotlisten1", "UPS"), &KurierUPS) | Stationen(&KurierUPS),

        M("meKommunikation", "", "&Kommunikation", Ab(Immer), Ab(2, R)),
        E("ReplImport", "meKommunikation", "&Import", Ab(2, R)) | Oeffne([] { RunReplication(0); }),
        E("ReplExport", "meKommunikation", "&Export", Ab(2, R)) | Oeffne(AskSendExportData),
        E("ReplTransfer", "meKommunikation", "&Transfer", Ab(2, R)) | Oeffne([] { RunReplication(2); }),
        E("ReplSetup", "meKommunikation", "&Grundeinstellungen", Ab(5, R)) | Oeffne(ShowEditSubDB),

        M("Kundenmodul1", "", "K&undenmodul", Ab(Immer), Ab(3)),
        E("meKundenmodul", "Kundenmodul1", "&Kundenmodul", Ab(Immer), Ab(Immer)) | Oeffne(ShowKdModKonfig),
        E("meImportebearbeiten2", "Kundenmodul1", "&Importe bearbeiten") | Oeffne(ShowKdImportListe),
        E("meLabeldrucken2", "Kundenmodul1", "&Label drucken") | Oeffne(LabelKdImport),
        E("meScansExportieren", "Kundenmodul1", "&Scans exportieren") | Oeffne(ShowExportEmpfDaten),
        M("AltesKundenmodul1", "Kundenmodul1", "Kundenmodul bis &Version 1.5", Ab(Immer)),
        E("KdDiskettenimport1", "AltesKundenmodul1", "Dis&kettenimport") | Oeffne(KdModulImportDisk),
        E("KdDatenimport1", "AltesKundenmodul1", "Daten&import") | Oeffne(ShowKdImportForm),
        E("meKdImportebearbeiten", "AltesKundenmodul1", "Importe &bearbeiten") | Oeffne(ShowKdImportListe),
        E("meLabelKdImport", "AltesKundenmodul1", "&Label für Importe aus Kundenmodul") | Oeffne(LabelKdImport),

        M("Extras1", "", "E&xtras", Ab(3)),
        E("SuchenachAuftrag1", "Extras1", "&Suche nach Auftrag", {}, Ab(Immer)) | Oeffne(ShowSucheAuftrag),
        E("Gefahrgut1", "Extras1", "&Gefahrgut") | Oeffne(ShowGefahrGut),
        E("Preisinformation", "Extras1", "&Preisinformation", Ab(Immer), Ab(Immer)) | Oeffne(ShowPreisinfo),
        E("mePreisliste", "Extras1", "&Preisliste", Ab(Immer)) | Oeffne(ZeigePreisliste),
        E("EmpfngernachLieferdatum1", "Extras1", "&Qualitätsbericht", Ab(Immer), Ab(Immer)) | Oeffne(ShowExpNachLDat),
        E("meExterneReferenznummer", "Extras1", "E&xterne Referenznummer", Ab(Immer), Ab(Immer))
            | Oeffne(ShowGetAuftragsNr),
        E("meStammdatenexportieren", "Extras1", "Stammdaten exportieren", Ab(Immer), AbOhneAnmeldung(3))
            | Oeffne([] { ShowExportStammDaten(0); }),
        E("meVersandscheinnummernbearbeiten", "Extras1", "Versandscheinnummern bearbeiten", Ab(Immer), Nie()),
        E("meChangeStatNr", "Extras1", "Stationsnummer &ändern", Wenn(IstStation7Oder13Oder42),
          AbOhneAnmeldung(5, IstStation7Oder13Oder42))
              | Oeffne([] { if (IstStation7Oder13Oder42()) ShowStatNrUpdate(); }),
        S("N10", "Extras1", Nie()),
        E("ClearingInformationenansehen1", "Extras1", "&Clearing-Informationen ansehen", Ab(Immer), Ab(Immer))
            | Oeffne([] { ShowClearingAnzeiger(DruckerIstTabu, EigeneStatNr, ClearingVerzeichnis()); }),
        E("Neuigkeitenansehen1", "Extras1", "&Neuigkeiten ansehen") | Oeffne(ShowNewsAnzeiger),
        E("meMWSTSatzpruefen", "Extras1", "MWST-Satz prüfen", Ab(Immer)) | Tut(&TFMain::meMWSTSatzpruefenClick),
        E("meManuelleEmpfangsbestaetigung", "Extras1", "Manuelle Empfangsbestätigung", Ab(Immer))
            | Oeffne([] { EditEmpfangsbestaetigung(QString()); }),
        E("meAuswertungDerKurier", "Extras1", "Auswertung DerKurier", Wenn([] { return IstStation7(EigeneStatNr); }))
            | Oeffne(CompareDeKuRechnung),
        E("Altdatenauslagern1", "Extras1", "&Alt-Daten auslagern", Ab(Immer), Ab(5))
            | Oeffne([] { ShowDataSave(true); }),
        E("WiederherstellenvonAltDaten1", "Extras1", "&Wiederherstellen von Alt-Daten", Ab(Immer), Ab(5))
            | Oeffne([] { ShowDataSave(false); }),
        E("Grundkonfigurationsuchen1", "Extras1", "Grundkonfiguration suchen", Nie())
            | Tut(&TFMain::Grundkonfigurationsuchen1Click),

        M("meDatev", "", "Date&v", Ab(Immer), Ab(3)),
        E("meExportDatev", "meDatev", "Format &Datev") | Oeffne([] { ShowDatevExport(1); }),
        E("meExportKanzleiReWe", "meDatev", "Format &Kanzlei ReWe") | Oeffne([] { ShowDatevExport(2); }),

        M("Info2", "", "&Info"),
        E("ODBCKonfiguration1", "Info2", "&ODBC-Konfiguration", {}, Ab(Immer))
            | Tut(&TFMain::ODBCKonfiguration1Click),
        E("BDEKonfiguration1", "Info2", "&BDE-Konfiguration", {}, Ab(Immer)) | Tut(&TFMain::BDEKonfiguration1Click),
        S("LeerZeile1", "Info2"),
        E("DBInfo1", "Info2", "&Datenbank-Info") | Oeffne(ShowDBInfo),
        Standard(E("Info1", "Info2", "&Info")) | Oeffne(ShowProgInfo),
        E("meFTPStatus", "Info2", "&FTP-Status") | Tut(&TFMain::meFTPStatusClick),
        E("meVersionen", "Info2", "&Versionen") | Oeffne(ShowScriptsUpdates),
        E("meHistorie", "Info2", "&Historie", Ab(Immer)) | Oeffne(ShowHistorie),
        E("WindowsVersion", "Info2", "&Windows") | Oeffne(ShowWinVersion),
    };
    return Tabelle;
}

const TMenuEintrag *MenuEintrag(const QString &Name)
{
    for (const TMenuEintrag &E : MenuTabelle())
        if (E.Name == Name)
            return &E;
    return nullptr;
}

// ---------------------------------------------------------------- the board

namespace {
TBoardEintrag B(const char *Name, int Gruppe, TWirkung Wirkung) { return {Name, Gruppe, std::move(Wirkung)}; }

void ZeigeAuftrag()
{
    if (!FAuftrag)
        FAuftrag = new TFAuftrag(nullptr);
    FAuftrag->ShowModal();
}
// the kept customer window on no particular customer
void ZeigeKunden()
{
    AktKundenNr = 0;
    ShowKunden();
    AktKundenNr = 0;
}
} // namespace

const QList<TBoardEintrag> &BoardTabelle()
{
    static const QList<TBoardEintrag> Tabelle = {
        B("BitBtnAufErfass", 1, Oeffne(ZeigeAuftrag)),
        B("BitBtnAufMani1", 1, Tut(&TFMain::BitBtnAufMani1Click)),
        B("BitBtnaufMani2", 1, Tut(&TFMain::BitBtnaufMani2Click)),
        B("BitBtnAufMeld", 1, Tut(&TFMain::ShowExportdateien)),
        B("BitBtnAufSend", 1, Oeffne([] { ShowSendung(); })),
        B("BitBtnAufScan", 1, Tut(&TFMain::BitBtnAufScanClick)),

        B("BitBtnKunErfass", 2, Oeffne(ZeigeKunden)),
        B("BitBtnKunListe", 2, Oeffne(ShowKundenliste)),
        B("BitBtnKFinStat", 2, Oeffne(ShowKundStat)),
        B("BitBtnKunVers", 2, Oeffne([] { ShowVersandscheineNeu(); })),
        B("BitBtnkunForm", 2, Oeffne(ShowFormulare)),

        B("BitBtnFinRDruck", 4, Oeffne(ShowRgDruck)),
        B("BitBtnFinRBearb", 4, Oeffne(ShowRechBearbeit)),
        B("BitBtnFinZahl", 4, Oeffne(ShowZahlEingang)),
        B("BitBtnFinMahn", 4, Oeffne(ShowMahnung)),
        B("BitBtnFinStat", 4, Oeffne(ShowFinanz)),
        B("BitBtnFinRWesen", 4, Oeffne(ShowRechWesen)),

        B("BtnClose", 0, Tut(&TFMain::BtnCloseClick)),
        // without its picture in the program folder the routing lookup does nothing
        B("ImageLogo", 0, Oeffne(ShowPlzWestHubBild)),
        B("sbtnAutoImport", 0, Tut(&TFMain::sbtnAutoImportClick)),
    };
    return Tabelle;
}

const TBoardEintrag *BoardEintrag(const QString &Name)
{
    for (const TBoardEintrag &E : BoardTabelle())
        if (E.Name == Name)
            return &E;
    return nullptr;
}

QString TileDoppelklick(const QString &Tile)
{
    static const QHash<QString, QString> Knopf = {{"PanAuftrag", "BitBtnAufErfass"},
                                                  {"PanKunden", "BitBtnKunErfass"},
                                                  {"PanFinanzen", "BitBtnFinRDruck"},
                                                  {"PanEnde", "BtnClose"}};
    return Knopf.value(Tile);
}
