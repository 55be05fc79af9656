// The main menu and its rights table: every item of the menu in menu order,
// with its caption, shortcut and who may see and use it. BaueMenu builds the
// menu from it; SetMenuRights, the self-updating actions and DarfAusfuehren
// apply its rules.

#include "shell/UMain.h"

#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "records/Kuriere.h"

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

} // namespace

const QList<TMenuEintrag> &MenuTabelle()
{
    static const QList<TMenuEintrag> Tabelle = {
        M("Programm1", "", "&Programm"),
        T("Anmelden1", "Programm1", "&Anmelden", "Ctrl+A"),
        Entwurf(T("Abmelden1", "Programm1", "A&bmelden", "Ctrl+B"), true, false), // nobody is logged on yet
        S("N1", "Programm1"),
        T("Beenden1", "Programm1", "Be&enden", "Ctrl+X"),

        M("Einstellungen1", "", "&Einstellungen", Ab(NurL)),
        M("Einstellungen2", "Einstellungen1", "&Grundeinstellungen", Ab(3)),
        E("meGlobaleEinstellungen", "Einstellungen2", "Globale Einstellungen", Ab(Immer)),
        E("meArbeitsplatz", "Einstellungen1", "&Arbeitsplatz"),
        E("meKdModAbsender", "Einstellungen1", "&Versender-Daten", Nie()),
        E("meBemerkungen", "Einstellungen1", "Bemerkungen", Wenn(IstStation403Ex)),
        E("meProjektnummern", "Einstellungen1", "Projektnummern", Wenn(IstStation403)),
        E("meWarnungen", "Einstellungen1", "&Warnungen", Nie()),
        S("N3", "Einstellungen1", Ab(NurL)),
        M("Druckereinstellung1", "Einstellungen1", "Dr&uckereinstellungen", Ab(NurL)),
        E("meStandarddrucker1", "Druckereinstellung1", "&Standarddrucker"),
        E("mePDFDrucker", "Druckereinstellung1", "PDF-Drucker"),
        M("Labeldrucker1", "Druckereinstellung1", "&Labeldrucker"),
        E("Einstellungen3", "Labeldrucker1", "&Einstellungen"),
        T("TestdruckLabel1", "Labeldrucker1", "&Testdruck Label", "Ctrl+Alt+L"),
        M("Versandscheindrucker1", "Druckereinstellung1", "&Versandscheindrucker", Ab(Immer), Ab(Immer)),
        E("meVersandscheindrucker1", "Versandscheindrucker1", "&Einstellungen"),
        E("TestdruckVersandschein1", "Versandscheindrucker1", "&Testdruck Versandschein", {}, Ab(Immer)),
        S("N9", "Druckereinstellung1"),
        E("TestdruckRechnung1", "Druckereinstellung1", "Testdruck &Rechnung"),
        M("Druckerzugriff1", "Druckereinstellung1", "&Druckerzugriff"),
        E("meDruckerStatusanzeigen", "Druckerzugriff1", "&Status anzeigen"),
        H("meDirektenZugrifferlauben", "Druckerzugriff1", "&Direkten Zugriff erlauben"),
        M("Auftragsoptionen1", "Einstellungen1", "Auftragsoptionen ", Nie(), Nie()),
        H("meAutoLabel", "Auftragsoptionen1", "&Label drucken"),
        H("meAutoScan1", "Auftragsoptionen1", "Scan &1 erstellen ", Nie()),
        H("meAutoScan2", "Auftragsoptionen1", "Scan &2 erstellen", Nie()),
        H("meKundenNr", "Auftragsoptionen1", "&Kundennummern eingeben", Ab(Immer)),
        S("N2", "Einstellungen1", Ab(NurL, [] { return AktMaStatus >= 2; })),
        E("Mitarbeiter1", "Einstellungen1", "&Mitarbeiter", Ab(3)),
        E("Touren1", "Einstellungen1", "&Touren", Ab(3)),
        Aktion("Lnder1", "Einstellungen1", "acLaender", "L&änder", Wenn([] { return AktMaStatus >= 4; })),
        E("PLZ1", "Einstellungen1", "&Postleitzahlen", Ab(3)),
        E("Steuerkonten1", "Einstellungen1", "&Debitorensammelkonten", Ab(Immer), Ab(3)),
        E("meSonderleistungen1", "Einstellungen1", "&Sonderleistungen", Ab(Immer), Ab(Immer)),
        M("Fremdkuriere2", "Einstellungen1", "&Fremdkuriere", Ab(Immer), Ab(Immer)),
        E("meProduktverwaltung", "Fremdkuriere2", "&Produktverwaltung", {}, Ab(5)),
        E("mePreisverwaltung", "Fremdkuriere2", "P&reisverwaltung", {}, Ab(5)),
        E("meSettingExt", "Fremdkuriere2", "&Konfiguration", {}, Ab(5)),
        E("mePreisinfosexportieren", "Fremdkuriere2", "Preisinfos e&xportieren",
          Ab(5, [] { return IstStation7(EigeneStatNr); })),
        E("Fahrzeuge1", "Einstellungen1", "Fahr&zeuge", Ab(Immer), Ab(Immer)),
        E("ExportfrHandscanner1", "Einstellungen1", "E&xport für Handscanner", Nie()),

        M("meTarife", "", "&Tarife", Ab(Immer), Ab(3)),
        E("Zonen1", "meTarife", "&Zonen"),
        E("Gewichte1", "meTarife", "&Gewichte"),
        E("Termine1", "meTarife", "&Termine"),
        E("Sonderleistungen1", "meTarife", "&Sonderleistungen"),
        E("Sendearten1", "meTarife", "S&endearten"),
        E("Produkte1", "meTarife", "&Produkte"),
        E("Rechnungszuschlaege1", "meTarife", "&Rechnungszuschläge"),
        E("DayDirekt1", "meTarife", "&Day Direkt"),

        M("meDatentransfer", "", "&Datentransfer", {}, Ab(2, [] { return ReplStatTyp != QChar('R'); })),
        E("meInternet", "meDatentransfer", "&Internet", Ab(Immer)),
        [] {
            TMenuEintrag E = Aktion("meZonenAusDeKuRoutingseinspielen", "meDatentransfer", "acLeseDekuRouting",
                                    "Zonen aus DeKu Routings einspielen", Wenn([] { return EigeneStatNr == 751; }));
            E.Sichtbar = Wenn([] { return EigeneStatNr == 751; });
            return E;
        }(),
        M("meRasTransfer", "meDatentransfer", "&RAS-Transfer", Nie(), Ab(3)),
        E("Datenabholen1", "meRasTransfer", "Daten &abholen"),
        E("Datensenden1", "meRasTransfer", "Daten &senden"),
        E("meRechnungMailen", "meDatentransfer", "Rechnungen mailen"),

        M("Datenimport2", "", "Dateni&mport", {}, Ab(Immer)),
        Entwurf(E("meImportUebersicht", "Datenimport2", "Import&übersicht"), false, false),
        E("meAuftraegeabgleichen", "Datenimport2", "Auftr&äge abgleichen", Wenn([] { return OptVorgangDiff; })),
        M("meImportExterneDaten", "Datenimport2", "E&xterne Daten", Ab(Immer)),
        E("Formatbeschreibung1", "meImportExterneDaten", "&Formatbeschreibung", Nie()),
        E("meSchnittstelledefinieren", "meImportExterneDaten", "&Schnittstelle definieren", Ab(Immer)),
        E("Import1", "meImportExterneDaten", "&Import"),
        E("Importebearbeiten1", "meImportExterneDaten", "Importe &bearbeiten"),
        E("LabelfrImporteausKundenmodul1", "meImportExterneDaten", "&Label für Importe"),
        M("NCLDatenbank1", "Datenimport2", "&NCL Daten", Wenn([] { return NCLDirekt; })),
        E("Stammdatenaktualisieren1", "NCLDatenbank1", "&Stammdaten aktualisieren"),
        Entwurf(E("Auftrgeexportieren1", "NCLDatenbank1", "&Aufträge exportieren"), true, false),
        M("meKEPDatenbank", "Datenimport2", "&KEP Daten", Wenn([] { return HatKurier(KurierKEP); })),
        E("meKEPStammdateneinspielen", "meKEPDatenbank", "&Stammdaten einspielen"),
        Aktion("UPSTrackingnr1", "Datenimport2", "acUPSTrackingNr", "&UPS Trackingnummern",
               Wenn([] { return HatKurier(KurierUPS); })),
        E("meKdModEmpfaengerdatenimport", "Datenimport2", "&Empfängerdaten importieren", Nie()),

        M("Depotlisten1", "", "Dep&otlisten", Ab(Immer), Ab(NurL)),
        E("Stationsliste1", "Depotlisten1", "&Stationsliste", {}, Ab(NurL)),
        Kurier(E("meHestrup", "Depotlisten1", "Hestrup"), &KurierHsp),
        Kurier(E("meETL", "Depotlisten1", "ETL"), &KurierETL),
        Kurier(E("meNCL", "Depotlisten1", "NCL"), &KurierNCL),
        Kurier(E("meKEP", "Depotlisten1", "KEP AG"), &KurierKEP),
        Kurier(E("meTransoflex", "Depotlisten1", "trans-o-flex"), &KurierTrans),
        Kurier(E("meExpressLine", "Depotlisten1", "Express Line"), &KurierEL),
        Kurier(E("meILO", "Depotlisten1", "Ilonexs"), &KurierILO),
        Kurier(E("meDerKurier", "Depotlisten1", "Der Kurier"), &KurierDeKu),
        Kurier(E("meUPS", "Depotlisten1", "UPS"), &KurierUPS),

        M("meKommunikation", "", "&Kommunikation", Ab(Immer), Ab(2, R)),
        E("ReplImport", "meKommunikation", "&Import", Ab(2, R)),
        E("ReplExport", "meKommunikation", "&Export", Ab(2, R)),
        E("ReplTransfer", "meKommunikation", "&Transfer", Ab(2, R)),
        E("ReplSetup", "meKommunikation", "&Grundeinstellungen", Ab(5, R)),

        M("Kundenmodul1", "", "K&undenmodul", Ab(Immer), Ab(3)),
        E("meKundenmodul", "Kundenmodul1", "&Kundenmodul", Ab(Immer), Ab(Immer)),
        E("meImportebearbeiten2", "Kundenmodul1", "&Importe bearbeiten"),
        E("meLabeldrucken2", "Kundenmodul1", "&Label drucken"),
        E("meScansExportieren", "Kundenmodul1", "&Scans exportieren"),
        M("AltesKundenmodul1", "Kundenmodul1", "Kundenmodul bis &Version 1.5", Ab(Immer)),
        E("KdDiskettenimport1", "AltesKundenmodul1", "Dis&kettenimport"),
        E("KdDatenimport1", "AltesKundenmodul1", "Daten&import"),
        E("meKdImportebearbeiten", "AltesKundenmodul1", "Importe &bearbeiten"),
        E("meLabelKdImport", "AltesKundenmodul1", "&Label für Importe aus Kundenmodul"),

        M("Extras1", "", "E&xtras", Ab(3)),
        E("SuchenachAuftrag1", "Extras1", "&Suche nach Auftrag", {}, Ab(Immer)),
        E("Gefahrgut1", "Extras1", "&Gefahrgut"),
        E("Preisinformation", "Extras1", "&Preisinformation", Ab(Immer), Ab(Immer)),
        E("mePreisliste", "Extras1", "&Preisliste", Ab(Immer)),
        E("EmpfngernachLieferdatum1", "Extras1", "&Qualitätsbericht", Ab(Immer), Ab(Immer)),
        E("meExterneReferenznummer", "Extras1", "E&xterne Referenznummer", Ab(Immer), Ab(Immer)),
        E("meStammdatenexportieren", "Extras1", "Stammdaten exportieren", Ab(Immer), AbOhneAnmeldung(3)),
        E("meVersandscheinnummernbearbeiten", "Extras1", "Versandscheinnummern bearbeiten", Ab(Immer), Nie()),
        E("meChangeStatNr", "Extras1", "Stationsnummer &ändern", Wenn(IstStation7Oder13Oder42),
          AbOhneAnmeldung(5, IstStation7Oder13Oder42)),
        S("N10", "Extras1", Nie()),
        E("ClearingInformationenansehen1", "Extras1", "&Clearing-Informationen ansehen", Ab(Immer), Ab(Immer)),
        E("Neuigkeitenansehen1", "Extras1", "&Neuigkeiten ansehen"),
        E("meMWSTSatzpruefen", "Extras1", "MWST-Satz prüfen", Ab(Immer)),
        E("meManuelleEmpfangsbestaetigung", "Extras1", "Manuelle Empfangsbestätigung", Ab(Immer)),
        E("meAuswertungDerKurier", "Extras1", "Auswertung DerKurier", Wenn([] { return IstStation7(EigeneStatNr); })),
        E("Altdatenauslagern1", "Extras1", "&Alt-Daten auslagern", Ab(Immer), Ab(5)),
        E("WiederherstellenvonAltDaten1", "Extras1", "&Wiederherstellen von Alt-Daten", Ab(Immer), Ab(5)),
        E("Grundkonfigurationsuchen1", "Extras1", "Grundkonfiguration suchen", Nie()),

        M("meDatev", "", "Date&v", Ab(Immer), Ab(3)),
        E("meExportDatev", "meDatev", "Format &Datev"),
        E("meExportKanzleiReWe", "meDatev", "Format &Kanzlei ReWe"),

        M("Info2", "", "&Info"),
        E("ODBCKonfiguration1", "Info2", "&ODBC-Konfiguration", {}, Ab(Immer)),
        E("BDEKonfiguration1", "Info2", "&BDE-Konfiguration", {}, Ab(Immer)),
        S("LeerZeile1", "Info2"),
        E("DBInfo1", "Info2", "&Datenbank-Info"),
        Standard(E("Info1", "Info2", "&Info")),
        E("meFTPStatus", "Info2", "&FTP-Status"),
        E("meVersionen", "Info2", "&Versionen"),
        E("meHistorie", "Info2", "&Historie", Ab(Immer)),
        E("WindowsVersion", "Info2", "&Windows"),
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
