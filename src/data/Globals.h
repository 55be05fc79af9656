#pragma once
// Station-wide state of both programs: the own station, the logged-on employee,
// the folders, the values of the station settings file Trambel.ini, the station
// switches and a few small helpers of the settings unit.
//
// Folders are native paths; the hub and partner folders end with '/'
// (ToServerILO and ToServerDeKu stay as read). The values are read
// once per run by LeseEinstellungen (IniSettings.h); windows that change a
// setting write the file and the global together.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

class QSize;
class QWidget;

// ---- station and user ----
extern int EigeneStatNr;           // own station number (settings row)
extern QString EigenerStatName;    // own station's name (table Station)
extern int EigenerDepotStatus;     // DepotStatus bits of the own station; 16 = co-loader
extern int AktMaNr;                // logged-on employee
extern QString AktMaName;
extern int AktMaStatus;            // his rights level
extern QString SettingName, SettingStrasse, SettingPlz, SettingOrt, SettingTel;

// ---- order window ----
extern int AktFaNr;                // customer handed between the customer windows and the order window

// ---- folders ----
extern QString ExeVerzeichnis;     // folder of the program file
extern QString DatenVerzeichnis;   // data folder: program folder or "Wendrel" under the common app-data folder
extern QString IniDateiName;       // path of the station settings file
extern bool IniEigeneDateienDefault; // default of [INI] EigeneDateien (true unless Trambel.ini lies beside the program)
extern bool IniEigeneDateien;      // [INI] EigeneDateien: workstation file in the documents folder

// ---- version texts ----
extern QString Versionstext;       // "Trambel V8.0.18 vom 26.02.2015 (Build n)"
extern QString HalvixVersionsText; // "Trambel Halvix V8.0.18 vom 26.02.2015 (Build n)"

// ---- [NORV] ----
extern bool NorvDebug;

// ---- [System], first part ----
extern QDate EuroStartDatum;
extern int OptGutschrift;
extern bool OptScanExport;
extern QString SteuerfreiEUText;
extern QString SteuerfreiAndereText;
extern int RechnungsVariante;      // [System] Rechnung; 1: French service names
extern int RechStartNr;            // in units of 100000
extern int RechStartNrExakt;
extern int OptMahnung;
extern int AltMwSt;
extern double StandardSkonto;      // [System] Skonto
extern int GLZeit;                 // 12 or 17
extern bool OptPorto;
extern QString PortoText;
extern bool OptBenzin;
extern QString BenzinText;
extern bool BenzinMitProzent;
extern bool OptVirtuellerDrucker;
extern bool OptRgUebersicht;
extern bool OptDruckVorschau;
extern bool DruckerIstTabu;
extern int StandardRechnungsart;   // [System] Rechnungsart
extern QString RechnungskopieText; // [System] Rechnungskopie
extern QString RechnungEinzugText; // [System] RechnungEinzug
extern int ZahlungszielNetto;      // [System] Zahlungsziel netto
extern bool OptKurzeVS;
extern bool OptVorgangDiff;
extern bool OptBinInUrlaub;
extern int SicherheitsFlags;       // [System] Sicherheit
extern bool OptPickup;
extern int MinimumVSNrReserve;
extern int VolumenFaktor;
extern int VolumenFaktorAusland;

// ---- [Replikation], [System] Synch, [Export] ----
extern QString ReplKennung;        // exchange suffix of export file names
extern int SynchFlags;             // [System] Synch
extern bool OptLieferzeitVon;      // [Export] LieferzeitVon

// ---- [Auftrag] ----
extern bool OptAutoScan1;
extern bool OptAutoScan2;
extern int AuftragImportFlag;      // [Auftrag] ImportFlag
extern bool OptAutoLabel;
extern QString AutoVsVon, AutoVsBis;
extern bool OptAutoVSchein;        // always false after reading
extern bool OptKundennummer;       // false at every start; the main menu sets it for the session

// ---- [Kunden] ----
extern bool OptBenzinInPosition;   // [Kunden] Benzin in Position (ExterneDokumente: data/masterdata/StammEinstellungen.h)

// ---- [NCL] ----
extern bool NCLDirekt;
extern QString NCLDatenbank, NCLODBC, NCLBenutzer, NCLKennwort;

// ---- [System], second part ----
extern bool OptPellwig;
extern bool OptPellwigEnter;
extern bool OptDataTransfer;       // [System] DataTransfer
extern int KundenNrVon;
extern int NummernkreisKunde;      // [System] Nummernkreis Kunde
extern int EmpfVon;
extern int EmpfBis;                // at most 99000
extern bool OptImportArchiv;       // [System] Import-Archiv
extern bool OptPickupanzeige;
extern bool OptProduktPruefung;    // [System] "Produktprüfung " (key with a trailing blank)

// ---- [RAS] ----
extern bool RASAktiv;
extern QString RASName;
// [RAS] VerbindungVorhanden (default on): the system's own network connection
// stands, so dialling an entry succeeds at once; off, no entry can be dialled.
extern bool RASVerbindungVorhanden;

// ---- [Proxy] ----
extern bool ProxyAktiv;
extern bool ProxyPassiv;
extern QString ProxyIP;
extern QString ProxyFTPPort;
extern QString ProxyHTTPPort;
extern bool ProxyFTPPortAktiv;
extern bool ProxyAuthentifizierung;
extern bool ProxyUploadHttp;
extern int ProxyTimeoutHTTP;
extern int ProxyTimeoutFTP;
extern QString ProxyUser;
extern QString ProxyPasswort;      // plain; stored scrambled as UIDC

// ---- [DT-Optionen] ----
extern bool AlternativerDownload;

// ---- [Schlüssel] Archiv ----
// The password of the ZIP archives exchanged with the hub and the partners
// (clearing reports, updates, replication files); never logged or shown.
extern QString ZipPasswort;

// ---- [Call Center] ----
extern bool CallCenterAktiv;
extern QString CallCenterExportPfad;
extern QString CallCenterImportPfad;
extern int CallCenterIntervall;

// ---- [Handscanner] ----
extern bool HandscannerAktiv;
extern QString HandscannerVerzeichnis;

// ---- [Datenbank] ----
extern QString DatenbankName;      // local data folder
extern QString FromServerDir;      // [Datenbank] FromServerName
extern QString ToServerDir;        // [Datenbank] ToServerName
extern QString FromServerNameEL, ToServerNameEL;
extern QString ToServerHestrup, ToServerETL, ToServerILO, ToServerDeKu;
extern QString ToServerNCL, ToServerKEP, ToServerTrans;
extern QString VorgabeName;        // template folder of the local tables
extern QString PrivateDir;
extern QString DBLangDriver;
extern QString DBKennwort;         // [Datenbank] Kennwort: password of the log-on "sa"
extern QString AliasName;
extern QString DBDataBaseName;     // [Datenbank] DataBaseName, kept only
extern QString DBUser;             // table-name prefix
extern bool DBInfo;
extern QString SQLUsername;
extern QString SQLUserPassword;    // plain (the file may hold it enciphered)
extern QString ImpSaveDir;         // DatenbankName + "ImpSave"

// ---- [StammDatenExport] ----
extern bool PLZNatAutoExport;
extern int PLZNatSpezial;
extern QString PLZNatDatei, PLZNatDateiSpezial;
extern bool PLZNatHeader;
extern bool PLZIntAutoExport;
extern int PLZIntSpezial;
extern QString PLZIntDatei, PLZIntDateiSpezial;
extern bool PLZIntHeader;
extern bool DepotAutoExport;
extern QString DepotDatei;
extern bool DepotHeader;

// ---- [AutoImport] of the station file ----
extern int AutoImportFlags;
extern int AutoImportStationIntervall; // [AutoImport] Intervall of Trambel.ini (the workstation's is AutoImportIntervall)
extern QString AutoImportPC;
extern bool AutoImportTourenplanung;
extern QString AutoImportPrivateDir;

// ---- [KundenModul] ----
extern int16_t KdModAnzahl;
extern int KdModVersender;         // at most 15
extern bool KdModSerienbriefAusland;
extern int KdModKModID;
extern bool KdModProjektNr;
extern bool KdModPartnerdepot;
extern bool KundenModulAktiv;      // set by [KundenModul] Aktiv, never cleared here
extern bool KdModAbholungInternational;
extern bool KdModAbholungHeute;

// ---- [Optionen] ----
extern bool OptFreieFaNr;

// ---- pick lists of station 403 ----
extern QStringList ProjektNrListe;   // sorted
extern QStringList BemerkungenListe; // sorted

// ---- id list: "&12&&7&" ----
extern QString IdListe;
bool ExistsInIdListe(int n);
void AddToIdListe(int n);
void DeleteFromIdListe(int n);

// ---- station switches ----
bool IstStation7Oder13Oder42();
bool IstStation403();
bool IstStation403Ex();
bool IstStation403Synch();
bool IstStation7(int StatNr);
bool IstStation333Oder335(int StatNr);
bool IstStation280(int StatNr);
bool IstStation7Oder13(int StatNr);
bool IstStation7OderTest(int StatNr);
bool IstStation330OderTest(int StatNr);
bool IstStation330OderTestEx(int StatNr);
bool IstBenzinInPosition(int StatNr);
bool IstStation330OderPellwig(int StatNr);
bool IstUploadHttp();
bool IstLieferImportSonderfall();
bool IstAbholButtonAktiv();
bool IstLiefName2Aktiv();
bool IstWochenendPruefungAus();

// ---- labels ----
extern bool Station760;            // the own station is 760 (set with the settings row)

// ---- product tests ----
bool IstDayProdukt(int Produkt);
bool Ist2DaysProdukt(int Produkt);
bool Ist2DaysProduktEx(int Unbenutzt, int Produkt);

// ---- helpers ----
void ScaleFormToScreen(QWidget *Form);
void ScaleFormToScreen(QWidget *Form, const QSize &Bildschirm); // for a given screen size
void PlaceMainWindow(QWidget *MainWindow);
QString FmtBitListe(int64_t Maske);
int StationOfOrderNumber(const QString &AuftrNr);
QString GetAuftrNrLaufNr(const QString &Text);
void CopyStr(const QString &Quelle, QString &Ziel);
bool ExistiertEineDatei(const QString &Ordner, const QStringList &Namen);

// The time client of WriteSessionLog: fetches the current time of a time server.
class TZeitdienst {
public:
    virtual ~TZeitdienst() = default;
    virtual bool HoleZeit(QDateTime &Zeit, QString &Fehler) = 0;
};
// An SNTP client (UDP, port 123) for the configured time server, with a time-out.
class TSntpZeitdienst : public TZeitdienst {
public:
    explicit TSntpZeitdienst(const QString &Server, int TimeoutMs = 3000);
    bool HoleZeit(QDateTime &Zeit, QString &Fehler) override;
private:
    QString FServer;
    int FTimeoutMs;
};
extern QString ZeitServer;         // [System] ZeitServer: time server of the session log
bool WriteSessionLog(TZeitdienst *Zeitdienst, const QString &Text);
