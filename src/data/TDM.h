#pragma once
// The data module: the one object through which the program reaches the
// station database. One global instance DM.
//
// The methods stand in blocks by subsystem ("// ---- orders, parcels, scans ----")
// and are defined in .cpp files of their subsystem's folder, all of them built
// into the data library (src/data/CMakeLists.txt). A new method goes into the
// block and the folder of its subsystem.

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>

struct TVorgang;
struct TAbholAdr;
struct PaketInfoRec;
struct TLieferRec1;
struct MyStatusReportRec;
using MyStatusArray = QVector<MyStatusReportRec>; // data/exchange/StatusReport.h
// A list of sub-database numbers (values of SubModId).
using SubListenTyp = QVector<qint32>;
struct TPreisInfo;
struct GermanLetterSettingRec;
struct PackStueckRec;
struct PreisInfoRec;
struct TEmpfaenger;
struct TKundeLoeschenDaten;
struct TKundeLoeschenRueckrufe;
struct TManAbholRec;
struct TTaeglicheAbholungen;
struct TAbholZeiten;
enum class TKundeLoeschenErgebnis : int;
class QColor;
class QDate;
class QDateTime;
class QIODevice;

class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject *Owner = nullptr);
    ~TDM() override;

    // ---- connections ----
    // The station database ("dbQOV"): its connection name is unique per module.
    const QString DatabaseTWName;
    QSqlDatabase DatabaseTW() const;
    TDbBackend Backend() const { return FBackend; }
    bool StationDatabaseOpen() const;
    // Opens the station database and binds every dataset of the module to it.
    // Throws EDatabaseError.
    void OpenStationDatabase(const TDbConnectParams &Params);
    void OpenStationDatabaseSQLite(const QString &FilePath);
    void OpenStationDatabaseMariaDB(const QString &Host, int Port, const QString &Database,
                                    const QString &User, const QString &Password);
    void OpenStationDatabaseODBC(const QString &ConnectString, const QString &User = {},
                                 const QString &Password = {});
    void CloseStationDatabase();
    // Gives every query and table of the module the station connection.
    void BindDatasets();

    // ---- datasets ----
    // Queries on the station database.
    TQuery Vorgang{"Vorgang"}, Versandscheine{"Versandscheine"}, Firmen{"Firmen"}, Adressen{"Adressen"},
        Kontakt{"Kontakt"}, Branchen{"Branchen"}, Skonten{"Skonten"}, Konten{"Konten"}, Rahmen{"Rahmen"},
        PLZStation{"PLZStation"}, Scandaten{"Scandaten"}, Mitarbeiter{"Mitarbeiter"}, MAStellung{"MAStellung"},
        Abholz{"Abholz"}, Preise{"Preise"}, BLZ{"BLZ"}, Abholen{"Abholen"}, VersBest{"VersBest"}, FList{"FList"},
        LandKenn{"LandKenn"}, Station{"Station"}, Setting{"Setting"}, RDat{"RDat"}, PLZStationA{"PLZStationA"},
        CLVersB{"CLVersB"}, CLVersS{"CLVersS"}, Rabatte{"Rabatte"}, QueryRDat{"QueryRDat"},
        QueryRabatte{"QueryRabatte"}, QueryVersandS{"QueryVersandS"}, QueryVorgang{"QueryVorgang"},
        QueryFirmen{"QueryFirmen"}, QueryAdressen{"QueryAdressen"}, QueryRahmen{"QueryRahmen"},
        QueryScanDat{"QueryScanDat"}, QueryPlzStat{"QueryPlzStat"}, QueryPlzStatA{"QueryPlzStatA"},
        QueryStation{"QueryStation"}, QueryLiefern{"QueryLiefern"}, QueryAuslief{"QueryAuslief"},
        QueryAbholAdr{"QueryAbholAdr"}, QueryDeleted{"QueryDeleted"}, QuerySubDB{"QuerySubDB"},
        QueryLogs{"QueryLogs"};
    // The shared scratch query: close it, set its text, run it and finish
    // reading it before calling anything that may use it again.
    TQuery TmpQuery{"TmpQuery"};
    // The second scratch query, for a result set while TmpQuery may be in use.
    TQuery LocalQuery{"LocalQuery"};

    // Table components (bound closed to their tables by OpenTables).
    TTable TableMitarbeiter{"TableMitarbeiter"}, TableStation{"TableStation"}, TableKontakt{"TableKontakt"},
        TablePreise{"TablePreise"}, TablePlzStat{"TablePlzStat"}, TablePlzStatA{"TablePlzStatA"},
        TableRabatte{"TableRabatte"}, TableVersandB{"TableVersandB"}, TableVersandS{"TableVersandS"},
        TableFirmen{"TableFirmen"}, TableAdressen{"TableAdressen"}, TableRDat{"TableRDat"},
        TableVorgang{"TableVorgang"}, TableAbholen{"TableAbholen"}, TableCLVersB{"TableCLVersB"},
        TableCLVersS{"TableCLVersS"}, TableLiefern{"TableLiefern"}, TableScanDat{"TableScanDat"},
        TableRahmen{"TableRahmen"}, TableAuslief{"TableAuslief"};

    QList<TQuery *> Queries();   // every query above, in declaration order
    QList<TTable *> Tables();    // every table component above

    // ---- SQL runner ----
    // Runs Sql on Query (TmpQuery when null): opens it as a result set when
    // Oeffnen, else executes it. On failure shows Fehlertext, CR LF and the
    // database message (error, Cancel) when Fehlertext is not empty; returns false.
    bool ExecSQL(const QString &Sql, const QString &Fehlertext, TQuery *Query = nullptr, bool Oeffnen = false);
    // The same with values bound to the :Name parameters of Sql.
    bool ExecSQL(const QString &Sql, const QString &Fehlertext, TQuery *Query, bool Oeffnen,
                 const QVariantMap &Params);

    // ---- module fields ----
    QString LoginUser, LoginPassword, DefaultUser, DefaultPassword;
    bool KurierGeladen = false;
    bool NetzUserModus = false;
    bool NetzSpaltenAktiv = true;
    bool NCLAktiv = false;
    QStringList LandKennListe;
    QStringList SubDBListe;
    QVector<qint32> SubStationListe;
    bool HatSubDBs = false;
    QStringList KfzListe;
    bool HatDeKuRouting = false;

    // ---- creation, schema, set-up ----
    // (data/DMCreate.cpp, data/Schema.cpp, data/SystemDb.cpp, data/StationsImport.cpp,
    //  data/customermodule/KdModTDM.cpp; flags and globals in data/Schema.h)
    // The creation sequence. Parameter: the command-line parameters after the
    // program name. A fatal error shows its message and throws EStartAbbruch
    // (data/StartAbbruch.h); false when the application was told to terminate.
    bool DMCreate(const QStringList &Parameter);
    void DMDestroy();
    // Set by the scanning program before DMCreate: no RDruck1 check or copy,
    // work folder "HALVIX/", and the start ends before the schema patches when a
    // newer version is registered.
    bool ScanProgramm = false;
    bool NeueStationAngelegt = false; // this start filled a new database from the set-up script
    void SetQueryDataBaseName();   // (re)connects the station database and binds the queries
    // A new SQLite station's file (built under its set-up name, data/Einrichtung.h)
    // takes the station file's name Datei; fatal when it cannot.
    void UebernimmNeueStationsDatei(const QString &Datei);
    void OpenTables();             // binds the sixteen table components, closed
    void CloseQuerys();
    void CloseTables();
    void CloseDataSets(const QList<TDataSet *> &DataSets); // a window's own datasets
    void CopyBuchungFiles();
    // Schema version and patching.
    bool PruefeVersion(const QString &Version);
    bool TabelleExistiert(const QString &Tabelle);
    bool SpalteExistiert(const QString &Tabelle, const QString &Spalte);
    bool SpalteAnlegen(const QString &Tabelle, const QString &Spalte, bool Nullable, const QString &Typ);
    bool IndexExistiert(const QString &Tabelle, const QString &Index);
    bool IndexAnlegen(const QString &Tabelle, const QString &Index, const QStringList &Spalten);
    void PatchSuchIndizes();       // the search indexes of an older database (data/Schema.h)
    void PatchExportJournale();    // the tables RetourenLauf and ZustellExport of an older database
    bool TabelleAnlegen(const QString &Tabelle, const QString &Script);
    // A script of batches split at lines "GO": every statement is checked first
    // (IstErlaubteScriptAnweisung; a refused one is shown with ScriptName and
    // nothing runs); on SQLite the whole script runs in one transaction.
    bool ExecSqlScript(const QStringList &Zeilen, const QString &ScriptName = QString());
    bool GrantNetzUserRechte();
    void CreateUpdateTabellen();
    void LadeScriptNr();
    void SetScriptNr(int Nr);
    bool UpdateSchonEingespielt(const QString &Dateiname, const QDateTime &Dateidatum);
    void SetUpdateDatum(const QString &Dateiname, const QDateTime &Dateidatum);
    bool NewsSchonEingespielt(int NewsNr);
    void SetNewsNr(int NewsNr);
    void PruefeSchema();           // the start-up patch sequence after PruefeVersion
    // The administrator connection ("AdminData"), the NCL partner database and FTP access data.
    QString DBAdminName;
    TQuery AdminQuery{"AdminQuery"};
    QString DataBaseNCLName;
    bool ExecSystemScript(const QString &Sql, bool Quiet);
    bool ConnectNCL(const QString &DatenbankName, const QString &OdbcName);
    bool NCLVerbunden() const;
    bool GetFtpZugang(QString &Benutzer, QString &Passwort, int Richtung);
    // Set-up and import.
    void PatchVorgangKepFeld();
    bool ImportPdxTabelle(const QString &Ordner, const QString &DateiName);
    // Of the customer module administration.
    void PruefeVersandKdMod();
    bool ImportDbTabelle(const QString &Ordner, const QString &DateiName);
    // Every table file waiting in the inbound folder from the hub (FromServerDir):
    // first each "*.ZIP" (unpacked there, deleted, then its table "<name>.DB"),
    // then each "*.DB", through ImportDbTabelle; the first file that fails ends
    // the run and stays. True when every file went in.
    bool TabellenImport1();
    // ---- end of creation, schema, set-up ----

    // ---- carriers, settings row, lookups ----
    // Carrier list from table Kuriere (data/TDMKuriere.cpp); a failure ends the program.
    void LadeKuriere();
    // Settings row and start-up lists (data/TDMSettings.cpp).
    void LoadSettings();
    void LegeTestStationAn();
    void LadeEigenenDepotStatus();
    void LadeLandKennListe();
    void PruefeBankKonten();
    void LadeKfzTab();
    void LadeGermanLetterSettings();
    void PruefeSonderLstgIds();
    void LadeIntStation();
    int GetKfzID(const QString &Bezeichnung);
    void GetKfzBezeichnung(int KfzID, QString &Bezeichnung);
    void LoadDeKuSettings();
    // DeKuDepotNr from setting 1 of the DeKu carrier (0 and a message when it is no number).
    void LadeDeKuDepotNr();
    // Stations, employees, countries and sub-databases (data/TDMLookups.cpp).
    void GetStatName(int StatNr, QString &Name);
    void GetStatKennung(int StatNr, QString &Kennung);
    void GetStatFax(int StatNr, QString &Fax);
    void GetStatTelefon(int StatNr, QString &Telefon);
    void GetStatDaten(int StatNr, QString &Name, QString &Strasse, QString &Land, QString &Plz, QString &Ort,
                      QString &Telefon, QString &Fax);
    int GetStatNr(const QString &StatName);
    int GetStatDepotStatus(int StatNr);
    bool ExistQOVStation(int StatNr);
    void GetMaName(int MaNr, QString &Name);
    void GetKonName(int FaNr, QString &Name);
    int GetAuftragStationVon(int SubModId);
    void GetKurierStatTel(int Kurier, int StatNr, const QString &StatText, QString &Nummer);
    void GetKurierStatFax(int Kurier, int StatNr, const QString &StatText, QString &Nummer);
    void GetKurierStatNummer(int Kurier, int StatNr, const QString &StatText, QString &Nummer, bool Telefon);
    bool IstEigeneNetzStation(int StatNr, int Kurier);
    void GetPlzTabelle(const QString &Land, QString &Tabelle);
    bool IstEULand(const QString &Land);
    void LoadSubDBListe();
    void LoadSubStationListe();
    void GetSubIdListe(QVector<qint32> &Liste);
    bool IstSubStation(int Nr);
    bool IstEigeneOderSubStation(int Nr);
    int GetSubIdFromItemIndex(int Index);
    int GetSubIdFuerKunde(int FaNr, const QString &AuftrNr);
    bool GetSubDBNummernkreis(int &Von, int &Bis, bool Kunden, int SubId);
    // Of the price subsystem (data/prices/TDMPreise.cpp).
    void GetSettingExtWert(int Kurier, int n, QString &Wert);
    QString GetSettingExtWert(int Kurier, int n);
    bool ExistsDeKuRouting();
    int Get_Zone(const QString &Land, const QString &Plz);
    int GetLiefStation(const QString &Land, const QString &Plz, int &Tour);
    int GetQOVZone(const QString &Land, const QString &Plz);
    int GetKuriereFuerPlz(const QString &Land, const QString &Plz);
    // The product list of the own network (data/prices/TDMProduktListe.cpp).
    void LadeProduktListe();
    double GetProduktPreis(int Produkt, int Zone);
    // Product and price-table files (data/prices/TDMPreisDateien.cpp): each import
    // is checked line by line and written in one transaction.
    int GetProduktIdByName(int Kurier, const QString &Name);
    bool ImportProdukte(QIODevice &Datei);
    bool ExportPreisTab(const QString &DateiName);
    bool ImportPreisTab(const QString &DateiName); // deletes the file after success
    bool AktualisierePlzZonen();

    // ---- prices ----
    // Price rows, zones and surcharges (data/prices/TDMPreisInfo.cpp; TPreisInfo: records/PreisInfo.h).
    bool GetKundenPreisInfo(int FaNr, const QString &Land, TPreisInfo &Info);
    bool GetLandPreisInfo(const QString &Land, TPreisInfo &Info);
    bool GetPreisInfo(TPreisInfo &Info, bool &IstKunde, const QString &Land, int FaNr);
    QString GetSonderLstgBezeichnung(int SonderId, bool NurAktive);
    int GetStation(const QString &Land, const QString &Plz);
    double GetLieferZuschlag(const TPreisInfo &Info, int Art2);
    double GetGrundPreis(const TPreisInfo &Info, const QString &Land, const QString &Plz, int SendArtNr, int Art2,
                         bool AustauschBezug);
    double RundeGewicht(const TPreisInfo &Info, int SendArtNr, double Gewicht, const QString &Land);
    double GetGewichtZuschlag(const TPreisInfo &Info, int SendArtNr, double Gewicht, const QString &Land);
    double GetGermanLetterGewichtZuschlag(const TPreisInfo &Info, int SendArtNr, double Gewicht);
    double GetTerminZuschlag(const TPreisInfo &Info, const TVorgang &V);
    double GetSonderLeistung(const TPreisInfo &Info, const TVorgang &V);
    bool ZeigeLaufzeitHinweis(int Tage);
    void LadePlzInfo(const QString &Land, const QString &Plz, const QString &OrtHinweis, const QColor &Farbe,
                     int &Station, int &Laufzeit, QString &Ort);
    void GetPlzInfo(const QString &Land, const QString &Plz, const QString &OrtHinweis, const QColor &Farbe,
                    int &Station, QString &Ort);
    // Order price calculation (data/prices/TDMVorgangPreis.cpp); BerechneVorgangPreis is
    // declared with the order store below: Flag1 = area flag, Flag2 = report flag.
    void BerechneVorgangPreisAlt(TVorgang &V, int Modus, bool Gebiet, bool Melden, bool Stempel);
    // The weight by which an exchange leg exceeds its main order (0 when it does
    // not); HauptGewichtDM gets the main order's weight surcharge.
    double GetAustauschMehrgewicht(const TVorgang &V, double &HauptGewichtDM);
    // Postage and fuel surcharge (data/prices/TDMPortoBenzin.cpp).
    bool UsePortoPapier(int FaNr);
    int _ReadBenzinKosten(int FaNr);
    bool UseBenzinKosten(int FaNr);
    bool UseBenzinKostenJeSumme(int FaNr);
    bool UseBenzinKostenJePosition(int FaNr);
    double BerechneBenzinZuschlag(int FaNr, const QString &ReNr, double Betrag);
    bool ExistsRDatPosBenzin(int ReNr);
    bool GetRDatPosBenzinKosten(double &BenzinKosten, double &BenzinFaktor, int ReNr, const QString &AuftrNr);
    void InsertPortoPapier(int ReNr);
    void DeletePortoPapier(int ReNr);
    void InsertBenzinKosten(int ReNr);
    void DeleteBenzinKosten(int ReNr);
    bool MakeEmptyPreise(const QString &Land);

    // Partner carriers: routing and stations of a destination (data/prices/TDMKurierRouting.cpp).
    // Station 0 and an empty routing text mean: not routed.
    void GetZielKurierRouting(int &Station, QString &Routing, const QString &Plz, const QString &Land, int Kurier);
    void GetKurierRoutingText(QString &KurierName, QString &Routing, int Kurier, const QString &Land,
                              const QString &Plz, bool LangerName);
    int GetKurierMaske(int Maske, const QString &Land, const QString &Plz);
    int GetEinzelKurierFuerPlz(const QString &Land, const QString &Plz);
    void GetKurierStatName(int Kurier, int StatNr, const QString &StatText, bool MitName, QString &Text);
    void GetKurierStatTelFax(int Kurier, int StatNr, const QString &StatText, const QString &TelText,
                             const QString &FaxText, QString &Text);
    void GetKurierStatNr(const QString &Kennung, QString &StatNr);
    void GetNCLStatKennung(const QString &StatNr, QString &Kennung);
    int GetHspStation(int Kurier, const QString &Land, const QString &Plz);
    void GetKepLinie(const QString &Land, const QString &Plz, QString &Linie);
    void GetKurierKundenNr(int Kurier, QString &Nummer);
    QString GetKurierKundenNr(int Kurier);
    void GetNCLZone(const QString &Land, const QString &Plz, QString &Zone);
    void GetDeKuZone(const QString &Land, const QString &Plz, QString &Zone);
    void GetKurierZone(int Kurier, const QString &Land, double EKPreis, const QString &Plz, QString &Zone);
    void GetVorgangZone(int Kurier, const TVorgang &Vorgang, QString &Zone, bool Lieferung);
    // Partner prices, delivery windows, German Letter checks (data/prices/TDMPartnerPreise.cpp).
    double GetPartnerPreis(int Kurier, const QString &Land, const QString &Plz, const QDateTime &LiefDatum,
                           int LiefZeit, int Produkt);
    bool GetKurierLieferZeitFenster(int &Stunde1, int &Stunde2, int Kurier, const QString &Land, const QString &Plz);
    bool PruefeKurierLieferZeit(TVorgang &V);
    void GetGermanLetterGrenzen(int FaNr, int Produkt, QString &Land, double &MaxGewicht, int &Termin,
                                int &MaxAnzahl);
    bool PruefeGermanLetterGrenzen(const QString &Land, const QString &Plz, int FaNr, int Sonderleistung, int Art2,
                                   int &Produkt, int &Stunde, const GermanLetterSettingRec &Settings, int LiefZeit,
                                   int Anzahl, double Gewicht, const QString &AuftrNr);
    bool PruefeGermanLetter(const QString &Land, const QString &Plz, const QString &AuftrNr, double Gewicht,
                            int Anzahl, int LiefZeit, int &Produkt, int Art2, int Sonderleistung, int FaNr);
    bool PruefeGermanLetterWechsel(TVorgang &V);
    bool VorgangNeuAnzeigen();
    int GetGermanLetterProdukte();
    bool IsAbholungOffen(const TVorgang &V);
    // DeKu routing, delivery-time checks, parcel references and the parcel list
    // of a consignment (data/prices/TDMDeKu.cpp). HatDeKuRouting: DeKuRouting has rows.
    bool GetDeKuTourDepot(QString &Depot, QString &Tour, const QString &Plz, const QString &Land);
    bool PruefeDeKuLieferzeit(const QString &Land, const QString &Plz, QString &Meldung, int LiefZeit,
                              QDateTime &LiefDatum, const QDateTime &AuftrDat, const QString &Ort);
    bool GetMaxAnfahrtZeit(int Produkt, const QString &Land, QString &Meldung, int LiefZeit,
                           const QDateTime &LiefDatum, const QDateTime &AuftrDat, const QString &Ort,
                           const QString &Plz);
    void GetDeKuPaketRef(const QString &AuftrNr, const QString &DeKuNr, QString &Ref, int PaketNr);
    void NeueDeKuPaketRef(const QString &AuftrNr, const QString &DeKuNr, QString &Ref, int PaketNr);
    // At least one parcel; Text is the parcel's number at the carrier.
    void GetTalons(QVector<PackStueckRec> &Pakete, int Kurier, const QString &AuftrNr, const QString &KurierNr,
                   const QString &Land, const QString &Plz, int Anzahl, double Gewicht);
    // The products of a carrier fitting an order and their price-table prices
    // (data/prices/TDMKurierProdukte.cpp; PreisInfoRec: records/PreisInfo.h).
    // GetPreisTabPreis is -1 when PreisTab could not be read.
    bool SucheProdukt(const TVorgang &V, QVector<PreisInfoRec> &Liste, int Kurier);
    bool ProduktZielErlaubt(int Kurier, int ProduktId, const QString &Land, const QString &Plz);
    double GetPreisTabPreis(int Kurier, const TVorgang &V, const QString &Zone, int ProduktId, double Gewicht,
                            int Termin);
    void GetProduktName(int Kurier, int ProduktId, QString &Name);
    QString GetProduktName(int Kurier, int ProduktId);
    // The rows of table Produkte of a carrier; -1 when it could not be read.
    int ZaehleProdukte(int Kurier);
    // Vehicles and direct-trip prices (data/prices/TDMKfz.cpp). Every value is
    // bound; a failure shows its message and gives false (-1). A customer's
    // rates are his KfzPreise rows (FaNr > 0), the list prices those of FaNr 0.
    // Whether the customer has rates of his own for Land. Throws EDatabaseError.
    bool HatKfzKundenPreise(int FaNr, const QString &Land);
    // Copies the list prices of Land as the customer's rates, in one transaction.
    bool KopiereKfzListenpreise(int FaNr, const QString &Land);
    // Deletes the customer's rates of Land with their record, in one transaction.
    bool LoescheKfzKundenPreise(int FaNr, const QString &Land);
    // Inserts or updates the price row of vehicle, country and customer.
    bool SpeichereKfzPreis(int KfzId, const QString &Land, int FaNr, double Anfahrt, double kmPreis);
    // Each vehicle's list price (KfzId, Anfahrt, kmPreis) into every customer's
    // row of that vehicle and Land, in one transaction.
    bool AktualisiereKfzRabattKunden(const QString &Land, const QVector<struct TKfzPreis> &Listenpreise);
    // The KfzTab row of the number; false without one. Throws EDatabaseError.
    bool GetKfzTab(int KfzID, QString &KurzName, QString &Bezeichnung);
    // The orders whose direct trip uses the vehicle; 0 after a read error.
    int ZaehleKfzAuftraege(int KfzID);
    // Stores a vehicle (KfzID <= 0: a new one, MAX + 1 with the retry) and gives its number.
    int SpeichereKfzTab(int KfzID, const QString &KurzName, const QString &Bezeichnung);
    // Deletes the vehicle with its price rows and their records, in one transaction.
    bool LoescheKfzTab(int KfzID);
    // ---- end of prices ----

    // ---- orders, parcels, scans ----
    // Records: records/VorgangRec.h.
    // Parcel rows and weights
    bool GetPaketInfo(PaketInfoRec &Info, const QString &AuftrNr, int PaketNr);
    bool SchreibePaketInfo(PaketInfoRec Info, bool SetzeCM, bool SetzeIst, bool Maximum);
    bool KopierePaketInfos(const TVorgang &Quelle, const TVorgang &Ziel);
    void LoeschePaketInfoUeberAnzahl(const TVorgang &Vorgang);
    bool ExistsPaketInfo(const QString &AuftrNr, int PaketNr);
    bool AuftragHatPaketInfo(const QString &AuftrNr);
    double GetPaketGewicht(const QString &AuftrNr, int PaketNr, int PaketAnzahl, double GesamtGewicht,
                           const QString &Land, bool MitVolumen);
    double GetVolumenGewichtSumme(const QString &AuftrNr, const QString &Land, int PaketAnzahl);
    double GetPaketGewichtSumme(const QString &AuftrNr);
    double GetAbrechnungsGewichtPaket(const QString &AuftrNr, const QString &Land, int PaketNr);
    double GetAbrechnungsGewicht(const QString &AuftrNr, const QString &Land, int PaketAnzahl);
    double GetAbrechnungsGewichtJePaket(const QString &AuftrNr, const QString &Land, int PaketAnzahl);
    int GetVolumenDivisor(const QString &AuftrNr, const QString &Land, int Unbenutzt);
    // Volume weight of one parcel row: the larger of measured and declared, 2 decimals.
    double GetVolumenGewichtPaket(const PaketInfoRec &Info, const QString &Land);
    bool SchreibeScanBemerkung(int StationsNr, int SubModId, int ScanDatId, const QString &Bemerkung);
    bool IsRechnungGedruckt(const QString &AuftrNr);
    bool ExistsVorgangInfo(const QString &AuftrNr);
    // The notes of an order (data/orders/VorgangInfo.cpp): a new note gets ID =
    // MAX + 1 of its order (the next one when another workstation took it) and
    // the program clock's time; -1 or false after the message.
    int NeueVorgangInfo(const QString &AuftrNr, int Status, const QString &Bemerkung);
    bool UpdateVorgangInfo(const QString &AuftrNr, int ID, int Status, const QString &Bemerkung);
    bool LoescheVorgangInfo(const QString &AuftrNr, int ID);
    // The number of notes of the order; 0 when they cannot be read.
    int ZaehleVorgangInfo(const QString &AuftrNr);
    bool ExistsFirmenInfo(int FaID);
    void GetUPSTrackingNr(const QString &AuftrNr, int PaketID, QString &TrackingNr);
    void GetISO2(const QString &LandKuerz, int Kurier, QString &Code);
    double GetExterneSonderleistungen(const QString &AuftrNr, int Intern, int SonderID);
    bool LoescheExterneSonderleistungen(const QString &AuftrNr, int Bits);

    // Order record and store
    void ClearTVorgang(TVorgang &V);
    void ClearTAbholAdr(TAbholAdr &A);
    bool LoadTVorgang(const QString &AuftrNr, TVorgang &V);
    bool GetTVorgang(TQuery &Query, TVorgang &V);
    bool GetTVorgangMitDiff(TQuery &Query, TVorgang &V);
    // Returns false after the error box when the row could not be written.
    bool UpdateVorgang(const TVorgang &V, bool Stempel);
    bool ExistsVorgang(const QString &AuftrNr);
    void ResetSonder(TVorgang &V);
    // The order with its pick-up address in one transaction; false after the
    // error box, with nothing deleted.
    bool DeleteVS(const QString &AuftrNr);
    void UpdateGewichtInVorgang(const QString &AuftrNr, int Anzahl, double Gewicht);
    void UpdateGewichtLiefernVorgang(const QString &AuftrNr, int PaketNr, int Anzahl, double Gewicht);
    void UpdateAustauschAbholZeit(const QString &VScheinNr, int ZeitBis);

    // Pick-up addresses
    void GetTVorgangAbholAdr(const QString &AuftrNr, TVorgang &V);
    bool GetTAbholAdr(const QString &AuftrNr, TAbholAdr &A);
    bool SchreibeAbholAdresseAusVRec(const TVorgang &V, bool Stempel); // false after an error
    bool AbholAdrExists(const QString &AuftrNr);
    bool LoescheAbholAdresse(const QString &AuftrNr, bool Stempel);    // false after an error
    void SchreibeLiefAdrOderAbholAdrAusFirmen(TVorgang &V, bool Liefer);

    // Creating and saving orders
    bool AuftragAngelegt(const TVorgang &V, bool Stempel, bool MitMeldung);
    bool MakeNewVorgang(const TVorgang &V, bool Stempel);
    bool LetzterAuftragAngelegt = false; // result of the last MakeNewVorgang
    void MakeNewEmptyVorgang(const QString &AuftrNr, int FaNr);
    // Reports nothing of its own and returns false on any failure.
    bool MakeNewVorgangAusLieferRec(const TLieferRec1 &L, bool Stempel);
    // The carriers of an order built from imported data (data/customermodule/KdModKuriere.cpp).
    void BestimmeKuriereFuerImport(TVorgang &V);
    bool SaveVorgang(const TVorgang &V, bool MitScans, bool Drucken);
    void MakeAbholScansAndLabels(const TVorgang &V, bool Drucken);
    bool IstAbholungDurchFremdStation(const TVorgang &V);
    // The order's own-area flag; false when the order does not exist.
    bool IsEigenesGebiet(const QString &AuftrNr);
    // Recipients of the customers (data/orders/Empfaenger.cpp; TEmpfaenger: records/Adresse.h).
    // GetEmpfaenger: false when there is no such row (read errors count so).
    bool GetEmpfaenger(int EmpfId, TEmpfaenger &E);
    // Stores the address as a recipient of the customer (both rows in one
    // transaction), or links the recipient of that address to him. The number;
    // SchonGespeichert when the customer has that recipient already; -1 after
    // the error message.
    int SpeichereEmpfaenger(const TEmpfaenger &E, int FaNr, bool &SchonGespeichert);

    // Order lookups and small rules
    double GetMwSt(const QDateTime &Datum);
    QDateTime GetNextTWDay(int Typ, const QDateTime &Datum);
    static QString DelFirstZero(const QString &Text);
    QString GetStKtoNummer(int FaNr);
    int GetLinie(int StatNr);
    int GetAbholLinie(int StatNr);
    void GetAuslieferDaten(const QString &Land, const QString &Plz, int StatNr, QString &StatName,
                           QString &StatTelefon, QString &StatNrText, int &Tour, QString &Linie);
    static bool IstAusland(const QString &Land);
    static int CheckProduktInternational(int SendArtNr, const QString &AbholLand, const QString &LiefLand);
    void SetLetzterAuftrag(int FaNr, const QDate &Datum);
    // Termin capped by the deadline preset of the product's first entry for Zone
    // in the loaded product list (records/UProduktListe.h).
    static int GetProduktMaxTermin(int Produkt, int Termin, int Zone);
    bool GetLieferAdresse(const QString &AuftrNr, struct TAdresse &Adresse);
    int GetAbholKurier(const QString &AuftrNr);
    bool SucheReferenzAuftrag(const QString &RefNr, QString &AuftrNr);
    bool GetRefAuftragNr(const QString &AuftrNr, bool InLieferliste, QString &RefAuftragNr);
    void GetGutschriftBetrag(int ReNr, double &Soll, double &MWBetrag);
    static bool CheckForGL(int Zeit, bool Flag, const QDate &Datum, int Anzahl, double Gewicht);

    // Scan records and scan queries
    int MakeNewScanDat(const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr, int ScanFiliale,
                       int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit, const QDateTime &ScanDatum,
                       int ScanReady, const QString &EName, int SubModId, int Status7, const QString &RetVersNr,
                       int Status, const QString &Bemerkung, int Laenge, int Breite, int Hoehe, bool Exportieren,
                       bool *ZeileGeschrieben = nullptr); // false when the scan's line could not be written
    int NewMakeNewScanDat(const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr, int ScanFiliale,
                          int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit, const QDateTime &ScanDatum,
                          int ScanReady, const QString &EName, int SubModId, int Status, int Status7,
                          const QString &RetVersNr);
    // False after the error box when the row could not be written.
    bool UpdateScanDat(int ScanDatId, const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr,
                       int ScanFiliale, int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit,
                       const QDateTime &ScanDatum, int ScanReady, const QString &EName, int Status7,
                       const QString &RetVersNr, int Status);
    void NewUpdateScanDat(int ScanDatId, const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr,
                          int ScanFiliale, int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit,
                          const QDateTime &ScanDatum, int ScanReady, const QString &EName, int Status, int Status7,
                          const QString &RetVersNr);
    void WriteKdModIdInScanDat(const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int KdModId);
    void SetScanReady(const QString &AuftrNr, int Wert);
    // The scan line of the hub exchange (data/orders/ScanZeile.cpp): a delivery-side
    // scan (and, for kinds 6 and 7, its counterpart) appended to the day's ".EX3"
    // file when [System] ScanExport is on. False when a line could not be
    // written (the error is shown); true also when none is to be written.
    bool WriteTxtScanDat(int ScanDatId, const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr,
                         int ScanFiliale, int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit,
                         const QDateTime &ScanDatum, int ScanReady, const QString &EName, int Status7,
                         const QString &RetVersNr, int Status, int Laenge, int Breite, int Hoehe,
                         bool Exportieren, bool NurDieseZeile);
    // The delivery confirmations (kind 7) of the parcels of a consignment,
    // typed by hand: one transaction, an existing kind-7 scan of a parcel
    // rewritten, a missing one inserted (MAX + 1 with the retry), stamped by the
    // own station and the logged-on employee; no scan line. False with Fehler
    // (the database message) and none of them stored when one failed.
    bool SchreibeEmpfangsScans(const QString &AuftrNr, const QVector<int> &Pakete, int Zustand, const QString &EName,
                               const QDateTime &DatumZeit, QString &Fehler);
    bool ScanExists(int &ScanDatId, int ScanArtNr, const QString &AuftrNr, int PaketNr);
    bool ThisScanExists(int ScanArtNr, const QString &AuftrNr);
    bool AnyScanExists(const QString &AuftrNr);
    int GetScanDatCount(const QString &AuftrNr);
    void DelScanDat(int ScanArtNr, const QString &AuftrNr, int PaketNr);

    // The price calculation of an order (data/prices/TDMVorgangPreis.cpp): Modus 1
    // stores V with UpdateVorgang, 2 inserts it with MakeNewVorgang.
    void BerechneVorgangPreis(TVorgang &V, int Modus, bool Flag1, bool Flag2, bool Stempel);

    // Exchange file names
    QString GetExpFileNameAusStation(int Station, const QString &Ext, const QDate &Datum);
    QString GetExpFileName(const QString &Ext);
    static int GetStationAusExpFileName(const QString &Dateiname);
    static QString FmtFaNrFuerScanExp(int FaNr);
    QString GetScanExpDateiName(int Station, int FaNr, const QString &Ext, const QDate &Datum);

    // Delivery-day types and small order helpers (the list helpers: data/LieferTage.h)
    bool Scan1Und2OK(const QString &AuftrNr, int &Status);
    static QString FmtCodeText(const QString &Text, int Nr);
    static void SplitCodeText(const QString &Text, QString &Rest, int &Nr);
    int GetVorgDiffAnzahl();
    void BerechneAbrechnungsGewicht(TVorgang &Vorgang);

    // Banks, trades, invoice marks, dunning level and other small operations
    QString BLZ2Bank(int BLZ);
    int Bank2BLZ(const QString &Bank);
    void GetKonto(int KtoNr, QString &KtoNummer, QString &KtoBlz, QString &KtoBank);
    void LadeBranchen(QStringList &Liste);
    int GetBrancheNr(const QString &Branche);
    QString GetBranche(int BrancheNr, QString &Name);
    void GetEmpfaengerListe(QStringList &Namen, QStringList &Ids, int FaNr);
    QString GetEmpfName(int EmpfId);
    int GetMaNr(const QString &Name);
    int GetRechArtNr(const QString &ReNr);
    bool KundenSpaetDM(int FaNr, const QString &Land, double &Betrag);
    static bool LabelBarCodeOK(const QString &BarCode);
    void SetVorgang(const QString &AuftrNr, const QString &RechNr, const QDateTime &RechDat, bool Gedruckt);
    void SetKomplettGutschrift(const QString &RechNr);
    void SetMahnStufe(int ReNr, int MahnStufe);
    bool CanExclusiveOpen(const QString &TabName, bool Leeren);
    void DupliziereScan5Auf6(const QString &AuftrNr, int PaketNr, int MaNr);
    QString MakeTransTalonNr(const QString &AuftrNr, int LfdNr, const QString &Land, const QString &Plz);

    // ---- log-on and start checks of the main window (data/shell/TDMAnmeldung.cpp) ----
    // Writes Probe into a temporary table and reads it back into Zurueck; true
    // when it came back unchanged or there is no table for the probe.
    bool PruefeZeichensatz(const QString &Probe, QString &Zurueck);
    // True when table Mitarbei has no row (false on a database error).
    bool MitarbeiterTabelleLeer();
    // Stores a new employee with MAX + 1 as number; false (with a message) on failure.
    bool LegeMitarbeiterAn(const QString &Anmeld, const QString &Name, const QString &Passwort, int Status);
    // ---- end of log-on and start checks ----

    // ---- carrier numbers, country codes, companies ----
    // Company, address and turnover lookups (data/TDMFirmen.cpp; TAdresse: records/Adresse.h).
    // A missing customer row is no error: each returns its default.
    bool GetAdresse(int FaNr, struct TAdresse &Adr);
    bool GetRechAdresse(int FaNr, struct TAdresse &Adr); // the invoice address; Nr is always set
    QString GetFaName(int FaNr, QString &Name);
    QString GetFaPDFMail(int FaNr, QString &Adresse);   // empty before script 107
    double GetFaBenzinFaktor(int FaNr);                 // 0 unless the fuel factor is per position
    int GetFaSteuerKto(int FaNr);
    double GetFaSkonto(int FaNr);                       // [System] Skonto without a customer row
    int GetZahlArt(int FaNr);                           // 2 without a customer row
    int GetWahrung(int FaNr);
    // Highest invoice number below 90000000; a database error ends the program.
    int GetLastRechNr();
    int GetSendungen(int Monat, int Jahr, int FaNr);    // 0 after an error
    double GetNettoUmsatz(int FaNr, const QDate &Von, const QDate &Bis);
    double GetNettoUmsatzRabatt(int FaNr, const QDate &Von, const QDate &Bis);
    double GetSendungenRabatt(int Monat, int Jahr, int FaNr);
    int GetRabattArt(int FaNr);                         // -1 without a discount row
    bool GetRabatteS10Bez(int FaNr, const QString &Land, QString &Name);
    // ---- end of carrier numbers, country codes, companies ----

    // ---- hub transfer (data/exchange/TDMTransfer.cpp) ----
    // The dial-up entries named in table RasDB; false on a database error.
    bool GetRasEintraege(QStringList &Eintraege);
    // FtpBenutzername and FtpPasswort of the RasDB row of Richtung with Prozedur 0
    // (the hub log-on); both empty without a row. Throws EDatabaseError.
    void LeseHubZugang(int Richtung, QString &User, QString &Passwort);
    // Stores the hub log-on in that row, which it makes when there is none.
    // Throws EDatabaseError.
    void SchreibeHubZugang(int Richtung, const QString &User, const QString &Passwort);
    // ---- the transfer procedures of the RAS transfer window (data/exchange/TDMTransfer.cpp) ----
    struct TRasProzedur {
        int Richtung = 0, Prozedur = 0;
        QString ZielName, Beschreibung, RasEintrag, RasPasswort;
        QString FtpComputername, FtpBenutzername, FtpPasswort, FtpServerPfad;
    };
    // The procedures whose Richtung has the bit Bit (1 fetch, 2 send), by
    // Beschreibung (Zielname, Beschreibung, Richtung, Prozedur filled); false
    // on a database error.
    bool GetRasProzeduren(int Bit, QList<TRasProzedur> &Liste);
    // The whole row of a procedure; false on a database error or without it.
    bool GetRasProzedur(int Richtung, int Prozedur, const QString &ZielName, TRasProzedur &Zeile);
    // Whether PaketInfo has parcel PaketNr of AuftrNr. Throws EDatabaseError.
    bool PaketInfoExistiert(const QString &AuftrNr, int PaketNr);
    // Adds a parcel from the hub's parcel information (measures as given, the
    // measured ones and the stamps 0); false after the message "Abgleich PaketInfo".
    bool InsertPaketInfoAbgleich(const QString &AuftrNr, int PaketNr, int LaengeCM, int BreiteCM, int HoeheCM,
                                 double Gewicht);
    // Creates table DeKuRouting anew (empty), granted to SqlUser; an existing
    // table is replaced only once the new one stands. False when SqlUser is no
    // plain name or a statement failed (the old table then stays).
    bool ErneuereDeKuRouting(const QString &SqlUser);
    // ---- end of hub transfer ----

    // ---- import of hub files (data/exchange/TDMImportZentrale.cpp) ----
    // Marks an order as one of the customer module (SonderZ2 1); no message.
    bool MarkiereKundenmodulVorgang(const QString &AuftrNr);
    // The order's weight; false after the message "Aktualisiere Auftraggewicht".
    bool SetzeImportGewicht(const QString &AuftrNr, double Gewicht);
    // Drops the order's recorded weight differences below Gewicht; false after
    // the message "Aktualisiere Vorgang-Diff".
    bool LoescheGewichtsDiff(const QString &AuftrNr, double Gewicht);
    // The number of a pick-up stop of the customer on that day without a
    // time (hour 0); 0 without one, -1 after the message "Suche Eintrag im Manifest".
    int SucheAbholungImManifest(int FaNr, const QDate &Datum);
    // ---- end of import of hub files ----

    // ---- delivery lists, delivery records, scan lines (orders/Liefern*.cpp) ----
    // Rows of the delivery list Liefern and its archive Auslief (same columns).
    // Numbers are unique over both tables. Operations that let database errors
    // pass throw EDatabaseError.
    void MakeNewEmptyLiefern(const QString &AuftrNr, int PaketNr, int PaketAnzahl, bool Vortag);
    // False when no row could be inserted (the user gave up after the retries).
    bool MakeNewLiefern(const TLieferRec1 &Rec, int Flag, bool StatusAusScan, int AuftrStatus1, int FahrerNr,
                        int FahrerReiheNr);
    void UpDateLiefern(const QString &AuftrNr, int PaketNr, const TLieferRec1 &Rec);
    void UpDateLiefernOhneStatus(int Nr, const TLieferRec1 &Rec);
    void UpDateLiefernAuftrStatus1(int Nr, int AuftrStatus1);
    void SetLiefernAuftrStatus1(const QString &AuftrNr, int PaketNr, int AuftrStatus1); // throws
    bool SetPaketFahrer(const QString &AuftrNr, int PaketNr, int FahrerNr);
    void FuelleLieferAdressen(const QString &AuftrNr, const QString &FaName, const QString &FaAnsprech,
                              const QString &FaAdr, const QString &FaLand, const QString &FaPLZ, const QString &FaOrt,
                              const QString &AuftrBemerkung, const QString &AuftrLieferDat, int AuftrLieferZeit,
                              int AuftrStationVon, int AuftrStation);
    void RepairLiefern();
    // Archives the done rows of past delivery days into Auslief and removes
    // exactly those from Liefern, in one transaction; throws.
    void MoveLiefern();
    bool LiefernExists(const QString &AuftrNr, int PaketNr);
    bool AusliefExists(const QString &AuftrNr, int PaketNr);
    bool LiefernOderAusliefExists(const QString &AuftrNr, int PaketNr);
    bool LiefernAdrOK(const QString &AuftrNr, int PaketNr);
    bool LiefernAdrGefunden(const QString &AuftrNr, int PaketNr);
    int GetPaketFahrer(const QString &AuftrNr, int PaketNr);
    int GetLiefernFaReiheNr(int FahrerNr);
    int GetAuslieferPaketAnzahl(const QString &AuftrNr, const QString &FahrerNr);
    int GetAuslieferStatus1Anzahl(const QString &FahrerNr, int Flag, int AuftrStatus1);
    static QString GetPaketAnzahl(int PaketNr, int PaketAnzahl);
    static void GetPaketAbmessungen(int &Laenge, int &Breite, int &Hoehe, int ScanArtNr, const PaketInfoRec &Info);
    // The next free delivery-list number: the larger MAX(Nr) of Liefern and Auslief + 1.
    int GetNewLiefernNr();
    // Delivery records from a Liefern/Auslief row, a hub delivery line (".EX2"),
    // a scan line (".EX4", ".EXS", ".EXP") or the own order (data/orders/LieferRec.cpp).
    bool GetLiefern(const QString &AuftrNr, int PaketNr, TLieferRec1 &L, bool MitAuslief);
    void GetLieferRec1(const QString &Zeile, TLieferRec1 &L);
    void EX4ToLieferRec1(const QString &Zeile, bool AusKundenmodul, TLieferRec1 &L);
    bool GetLieferRecAusVorgang(const QString &AuftrNr, int PaketNr, TLieferRec1 &L);
    bool GetLiefernTVorgang(TVorgang &V);
    bool BestaetigeLiefernAuftrag(int Art, const QString &Tabelle, const QString &WhereText);
    // One scan line of 69 fields (data/orders/ScanZeile.cpp); ScanDatum and ScanReady are not written.
    void ErstelleZeileEX3(const TLieferRec1 &L, int ScanDatId, int ScanArtNr, int Paket_ZustandNr, int Station,
                          int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit, const QDateTime &ScanDatum,
                          int ScanReady, const QString &EName, QString &Zeile);
    // Scan remarks by station and scan (data/orders/ScanBemerkung.cpp); nothing for ScanDatId <= 0.
    QString GetScanBemerkung(int ScanDatId, int StationsNr);
    void UpdateScanBemerkung(int ScanDatId, int StationsNr, const QString &Bemerkung);
    // The field-change log (data/orders/FeldDiff.cpp): the row of an order and field
    // replaced; the record applied to the own order, its differences written or
    // logged and listed, its scan booked. Sonderfall has no effect.
    bool SetVorgDiff(const QString &AuftrNr, const QString &FeldName, const QString &FeldWert);
    // The data comparison (data/orders/Datenabgleich.cpp): the differences with the
    // values stored now; one applied in one transaction (false after its message,
    // the row stays) or discarded; the order and parcel weights kept consistent.
    static bool IstPaketDiffFeld(const QString &Spalte, int PaketNr);
    bool LeseVorgDiffListe(QList<struct TVorgDiffZeile> &Liste);
    bool UebernehmeVorgDiff(const QString &AuftrNr, const QString &FeldName, const QString &FeldWert);
    bool LoescheVorgDiff(const QString &AuftrNr, const QString &FeldName);
    bool GleicheGewichtAn(const QString &AuftrNr, int PaketNr, bool PaketFeld);
    // The dimensions of parcels 1 to Anzahl as stored (PaketInfo) and as the
    // order's differences would make them; false after the message.
    bool LeseVolumenDiff(const QString &AuftrNr, int Anzahl, QList<struct TPaketMasse> &Alt,
                         QList<struct TPaketMasse> &Neu);
    void UpdateVorgangAusLieferRec(MyStatusArray &StatusListe, TLieferRec1 Rec, bool AuftragAnlegen,
                                   bool AusKundenModul, bool Sonderfall);
    // Pick-up stops and returns (data/orders/Abholen.cpp). A stop for an order of a
    // customer 99000 or above after asking; one for an imported record without.
    void MakeAbholAnfahrt(const TVorgang &V);
    void MakeAbholAnfahrtAusImport(const TLieferRec1 &Rec);
    bool MakeRetoure(int ScanArtNr, const QString &AuftrNr, int Paket_Nr, int Paket_ZustandNr, int Status,
                     int ScanFiliale, int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit,
                     const QString &EName, const QString &RefVS);
    bool ExistsRetoure(const QString &AuftrNr);
    // The station of the first four digits of a consignment or return number.
    QString GetStatNameEx(const QString &AuftrNr);
    // Booking incoming delivery records and the delivery scans of a settled
    // manifest (data/orders/Verbuchen.cpp). MaNr is the driver whose done rows are
    // booked (MakeZustellScansErledigt) and under whom missing outbound scans
    // are added.
    void VerbucheLieferRec(TLieferRec1 Rec, int FahrerNr, int FahrerReiheNr);
    void MakeZustellScans(bool Alle, const QString &AuftrNr, int MaNr);
    void MakeZustellScansErledigt(int MaNr);
    void MakeZustellScansAuftrag(const QString &AuftrNr, int MaNr);
    // Before the scan file Datei (a path) leaves for the hub: the booked
    // delivery scans whose lines it holds count as written, so that a booking
    // cut off before its mark does not send them again.
    void VermerkeZustellZeilen(const QString &Datei);
    bool ExportEmpfangsScanAusScanDat(int ScanDatId);
    // The own area's orders due up to the next working day into the delivery
    // list (data/orders/EigenesGebiet.cpp); SubListe: the chosen sub-databases.
    void MoveEigenesGebiet(const SubListenTyp &SubListe);
    // ---- end of delivery lists, delivery records, scan lines ----

    // ---- order window: number ranges and order clean-up ----
    // The customer of the VersandS range that holds a consignment number
    // (data/orders/VersandS.cpp): true and its FaNr, else false and -1. Database
    // errors reach the caller.
    bool VSKundeZugewiesen(const QString &AuftrNr, int &FaNr);
    // The station ranges (VersandB) and customer ranges (VersandS) of
    // consignment numbers (data/orders/VersandBereiche.cpp). The appends ask
    // first and refuse a range that shares a number with a recorded one (the
    // error names it); Nr is MAX + 1 with the retry. Write failures are shown
    // and give false. VersandBOK and VersandBCanDelete throw EDatabaseError.
    bool VersandBOKAndAppend(int Grenze1, int Grenze2, int SubModId);
    bool VersandSOKAndAppend(int FaNr, int SubModId, int Grenze1, int Grenze2, const struct TVersandSVorgabe &Vorgabe);
    // A station range holds both bounds: true with its SubModId (the own one when empty).
    bool VersandBOK(int Grenze1, int Grenze2, int &SubModId);
    // No customer range starts or ends within the bounds.
    bool VersandBCanDelete(int Grenze1, int Grenze2);
    // The range starting at the number, with its record for replication.
    bool VersandBDelete(int NrVon);
    bool VersandSDelete(int AuftrNrVon);
    // The customer range starting at the number is printed (today).
    bool SetVersandSGedruckt(int AuftrNrVon);
    // Deletes the Vorgang rows numbered "" or "0" (data/customermodule/KdModVorgang.cpp).
    void CheckVorgang();
    // Order deletion, talon rows and sub-database moves (data/orders/VorgangLoeschen.cpp).
    // LoescheVorgang: the order with all its rows (notes, special services,
    // differences, tracking numbers, pick-up address, talons, parcels, DeKu
    // references, scans), with Stempel recorded for replication; one
    // transaction, a table this database lacks is skipped. False for a blank
    // number (nothing done) and after the error box (nothing deleted).
    bool LoescheVorgang(const QString &AuftrNr, bool Stempel);
    // The orders of Nummern (an order and its exchange partners; blanks
    // skipped) as LoescheVorgang with records and, with Anfahrten, their stops
    // in the pick-up list Abholen with their records: all in one transaction.
    // False after the error box; then nothing is deleted.
    bool LoescheAuftraege(const QStringList &Nummern, bool Anfahrten);
    // Whether the pick-up list Abholen holds a stop of one of the orders.
    // Throws EDatabaseError.
    bool HatAbholAnfahrt(const QStringList &Nummern);
    // The talon rows and scans of a consignment, with MitPaketInfo also its
    // PaketInfo and DeKuAuftrag rows, each deletion recorded; one transaction.
    // False for a blank number and after the error message (nothing deleted).
    bool LoescheTalons(const QString &AuftrNr, bool MitPaketInfo);
    // SubModId of the order's row in one table (Vorgang with a new ReplId);
    // no message, false when the statement failed.
    bool SetVorgangSubModId(const QString &AuftrNr, int SubModId);
    bool SetAbholAdrSubModId(const QString &AuftrNr, int SubModId);
    // Vorgang, AbholAdr and ScanDat in that order; false when one failed.
    bool SetAuftragSubModId(const QString &AuftrNr, int SubModId);
    // The second leg of the exchange order V under the number of V's station
    // and Nr (4 + 8 digits): routed, priced, inserted with V's parcels and on
    // its customer's sub-database in one transaction. False when it could not
    // be made; then nothing of it is stored.
    bool MakeAustauschAuftrag(const TVorgang &V, const struct TAdresse &Adr, int Nr);
    // ---- end of order window ----

    // ---- master data: new numbers (data/masterdata/TDMNummern.cpp) ----
    // The next free value of column Feld of Tabelle (fixed names) in the
    // customer range (KundenKreis) or the recipient range of sub-database SubId;
    // Ab > 0: the start of the second customer range chosen by the user. 0 (after
    // the message) when no number can be given. Customer numbers stay below
    // 99000, where the station accounts begin.
    int GetNextFreeNr(const QString &Tabelle, const QString &Feld, int SubId, bool KundenKreis, int Ab);
    // ---- end of master data: new numbers ----

    // ---- master data: customer deletion (data/masterdata/KundeLoeschen.cpp) ----
    // The columns the deletion needs; false with Fehler ("Kann Kunden nicht
    // finden !" or the database message) when the row cannot be read.
    bool LeseKundeZumLoeschen(int FaNr, TKundeLoeschenDaten &Kunde, QString &Fehler);
    // Checks and deletes the customer in one transaction (data/masterdata/KundeLoeschen.h).
    TKundeLoeschenErgebnis LoescheKunde(const TKundeLoeschenDaten &Kunde, const TKundeLoeschenRueckrufe &Rueckrufe);
    // ---- end of master data: customer deletion ----

    // ---- labels of imported orders (data/shipping/TDMLabel.cpp) ----
    // Vorgang.SonderZ2 = 2 with the replication stamp: the order's labels are printed.
    bool MarkVorgangGedruckt(const QString &AuftrNr);
    // The imported orders whose labels are not printed yet (SonderZ2 = 1), taken
    // on Ab or later, by number; all rows are read before anything is written.
    // False with Fehler (the database message) when they cannot be read.
    bool LeseImportLabelAuftraege(const QDate &Ab, QVector<TVorgang> &Auftraege, QString &Fehler);
    // ---- end of labels of imported orders ----

    // ---- pick-up trips: the board, earlier days, daily pick-ups (data/shipping/Abholfahrten.cpp) ----
    // The writes of the board name the row they were decided on (its Nr and
    // driver; a move also that it is not done): Inzwischen when no row
    // matched, because another workstation changed it meanwhile. Database
    // errors are shown with the board's texts and give Fehler.
    enum class TAbholSchreiben { Ok, Nichts, Inzwischen, Fehler };
    // A new trip (Nr MAX + 1, the next free one when taken) on R.Dat with the
    // insert stamps; Taeglich: a regular pick-up (phone without blanks, no
    // order number, no remark). Its number; throws EDatabaseError.
    int NeueAbholung(const TManAbholRec &R, bool Taeglich);
    // To driver Fahrer (0: the queue) after his highest position of any day;
    // a station account's trip without replication stamp.
    TAbholSchreiben ZuweiseAbholung(const TManAbholRec &R, int Fahrer);
    TAbholSchreiben SetzeAbholErledigt(const TManAbholRec &R, bool Erledigt);
    // The row Alt gets the values of Neu (its day Neu.Dat).
    TAbholSchreiben AendereAbholung(const TManAbholRec &Alt, const TManAbholRec &Neu);
    // R changes places with the driver's next (Hoch: previous) trip of the
    // day; Nichts when there is none.
    TAbholSchreiben TauscheAbholReihenfolge(const TManAbholRec &R, bool Hoch, const QDate &Tag);
    // The trip, recorded for replication at a branch, in one transaction.
    TAbholSchreiben LoescheAbholung(const TManAbholRec &R);
    // The driver's open trips of the day in trip order with PLZOrt into Q;
    // whether there is one. Throws.
    bool SucheAbholDruck(TQuery &Q, int FahrerNr, const QDate &Tag);
    // The trips of earlier days, of the queue or assigned (with the driver's
    // log-on name MaAnmeld); the day is bound as :Heute.
    static QString ManifestListSql(bool Warteschlange);
    // The trips before today; -1 after the message.
    int ZaehleAlteAbholungen();
    bool LoescheAlteAbholungen();
    // The regular pick-ups of the weekday (1 Monday ... 6 Saturday) of the
    // customers not of the sub-databases Subs, with their addresses read;
    // false after the message.
    bool LeseTaeglicheAbholungen(int Wochentag, const SubListenTyp &Subs, TTaeglicheAbholungen &Ergebnis);
    enum class TTaeglichErgebnis { Erstellt, SchonErstellt, Fehler };
    // One transaction: today is claimed in Setting.Abhol (SchonErstellt,
    // nothing written, when it holds today already), each trip in a savepoint
    // of its own (the messages of failed ones in Fehler, the others kept), the
    // rows of vanished customers deleted with their records (the numbers
    // that could not be in NichtGeloescht). Fehler as the result: the claim
    // failed (its message in SettingFehler) and nothing is written.
    TTaeglichErgebnis ErstelleTaeglicheAbholungen(const TTaeglicheAbholungen &A, QStringList &Fehler,
                                                 QVector<int> &NichtGeloescht, QString &SettingFehler);
    // ---- end of pick-up trips ----

    // ---- master data: regular pick-up times (data/masterdata/AbholZeiten.cpp) ----
    // The customer's AbholZ row on the module's query Abholz; without one a
    // row with no pick-up day, every time 06:00 and the main address is
    // written at once (Neu). False after the message.
    bool LeseAbholZeiten(int FaNr, TAbholZeiten &Z, bool &Neu);
    // Monday to Saturday as given, Sunday and holidays without pick-up at
    // 06:00 and the main address; false after the message.
    bool SchreibeAbholZeiten(const TAbholZeiten &Z);
    // The row with its record for replication, in one transaction; false after the message.
    bool LoescheAbholZeiten(int FaNr);
    // ---- end of master data: regular pick-up times ----

    // ---- returns: delivery rows sent on, return rows (data/shipping/TDMRetouren.cpp) ----
    // A queue row of a consignment turned into a return: its Nr, parcel and Flag.
    struct TRetourePaket {
        int Nr = 0, PaketNr = 0, Flag = 0;
    };
    // The start of the remark of the return order of AltNr.
    static QString RetourenAuftragBemerkung(const QString &AltNr);
    // Marks the rows as returns under NeuNr (state 101, today, the remark) with
    // their return scans (kind 7, Status7 99; a kind-7 scan there is replaced)
    // and, with Auftrag, the return order, in one transaction; the scans'
    // ".EX3" lines after it. False after the message: then nothing is written.
    bool BucheRetoure(const QString &AltNr, const QString &NeuNr, const QVector<TRetourePaket> &Pakete,
                      const TVorgang *Auftrag);
    // The return undone: AllePakete every queue row of AltNr in state 101
    // whose remark begins with NeuNr, else the row Nr, back to state 2 without
    // their kind-7 scans; the order NeuNr deleted only when it is the return
    // order of AltNr; one transaction. False after the message.
    bool StorniereRetoure(const QString &AltNr, const QString &NeuNr, bool AllePakete, int Nr);
    // Writes the row of return number RetNr (parcel 1, kind 1); Ersetzen: the
    // former row goes in the same transaction, and stays when the new one
    // cannot be written. False after the message.
    bool ErsetzeRetoure(const QString &RetNr, int Zustand, int Status, const QString &EName, bool Ersetzen);
    // Every row of the return number with parcel 1; false after the message.
    bool LoescheRetoure(const QString &RetNr);
    // The row of parcel 1, kind 1: whether there is one, with its values.
    bool LeseRetoure(const QString &RetNr, int &Status, QString &EName, int &Zustand);
    // The queue rows of the consignment with a state other than 101, by parcel
    // (parcels 1 to 99); empty after the message.
    QVector<TRetourePaket> OffeneRetourenPakete(const QString &AuftrNr);
    // Rows of the consignment in Liefern, else in Auslief; -1 after the message.
    int ZaehleLieferZeilen(const QString &AuftrNr);
    // ---- end of returns ----

    // ---- daily export: categories, scan pivot, returns (data/shipping/TDMMeldung.cpp) ----
    // The statement of one category of the export window for the orders of
    // Von..Bis into Query (closed, values bound). Tag: a carrier bit, or
    // -1 International, -2 Eigenes Gebiet, -3 Abholung / Weiterleitung,
    // -4 Ohne Kurierzuweisung. Columns: every column of Vorgang and those of
    // AbholAdr that Vorgang has not.
    void SetzeMeldungBereichSql(TQuery &Query, int Tag, const QDate &Von, const QDate &Bis);
    // The first scans of the returns of the range with their second scan and
    // the delivery row of the original parcel; without Alle only those not yet exported.
    void SetzeMeldungRetourenSql(TQuery &Query, const QDate &Von, const QDate &Bis, bool Alle);
    // Orders and parcels of the range over all categories. Throws EDatabaseError.
    void ZaehleMeldungSendungen(const QDate &Von, const QDate &Bis, int &Sendungen, int &Pakete);
    // One row per parcel of the consignment that has scans of kind 1 or 2, with
    // the columns S1_... (kind 1, else kind 2) and S2_... (kind 2), each with
    // the own station's remark on that scan (S1_Bemerkung, S2_Bemerkung).
    // BereiteScanPivot sets the statement once; OeffneScanPivot opens it for a
    // consignment (preparing it when the query has no statement). Throws.
    void BereiteScanPivot(TQuery &Query);
    void OeffneScanPivot(TQuery &Query, const QString &AuftrNr);
    // Whether the consignment has a pick-up scan (kind 1); a read error counts as none.
    bool HatAbholScan(TQuery &Query, const QString &AuftrNr);
    // The pick-up address row of a consignment into Query; false without one or on a read error.
    bool LeseMeldungAbholAdr(TQuery &Query, const QString &AuftrNr);
    // Delivery-side scans (kind 5 and up) of other stations' delivery rows of
    // orders since Ab (no date condition when Ab is not valid). Throws.
    void OeffneTagesabschlussScans(TQuery &Query, const QDate &Ab);
    // Marks the returns (consignment, parcel) as exported, ScanReady 2, in one
    // transaction. False after "Problem beim Update der Retouren"; then none is marked.
    bool MarkiereRetourenExportiert(const QVector<QPair<QString, int>> &Retouren);
    // A returns export on its way into the file Datei (its name): in one
    // transaction the run Nr (MAX + 1) with Marke and the length of its lines,
    // and the returns marked exported. False after "Problem beim Update der
    // Retouren"; then nothing is recorded.
    bool MerkeRetourenLauf(const QVector<QPair<QString, int>> &Retouren, const QString &Datei, const QString &Marke,
                           qint64 Laenge, int &Nr);
    struct TRetourenLauf {
        int Nr = 0;
        QString Datei, Marke;
        qint64 Laenge = 0;
    };
    // The runs that a kill left before their lines took the file's name.
    QList<TRetourenLauf> OffeneRetourenLaeufe();
    void SchliesseRetourenLauf(int Nr);
    // ---- end of daily export ----

    // ---- replication lines of every table (data/exchange/replication/TDMReplZeilen.cpp) ----
    // Gives the scan rows of an order the sub-database number; false on an error.
    bool SetScanDatSubModId(const QString &AuftrNr, int SubModId);
    // The next free ScanDatId: the highest plus 1, 1 for an empty table.
    int GetNeueScanDatId();
    // Whether Preise has the time-slot surcharge columns TZ_11 to TZ_58 (read
    // once per connection).
    bool TZSpaltenVorhanden();
    // ---- end of replication lines ----

    // ---- partner exports: KEP parcels, UPS tracking numbers, partner postcode
    //      prices (data/shipping/TDMPartner.cpp) ----
    // The number of KepTalon rows of the order; 0 when the query fails or finds none.
    int CountKepPakete(const QString &AuftrNr);
    // The order's KEP parcel numbers and weights by parcel number; false when
    // they cannot be read.
    bool LeseKepTalons(const QString &AuftrNr, QStringList &Packstuecke, QVector<double> &Gewichte);
    // Parcel PaketNr's KEP number and weight (Gefunden: whether it has a row);
    // false after "Probleme beim Lesen der Packstücke für KEP:".
    bool LeseKepPackstueck(const QString &AuftrNr, int PaketNr, QString &Packstueck, double &Gewicht,
                           bool &Gefunden);
    // Replaces the order's KepTalon rows (parcel i + 1 gets Packstuecke[i] and
    // Gewichte[i]) in one transaction; Schritt after each row. False with the
    // database message in Fehler; then the old rows stay.
    bool SchreibeKepTalons(const QString &AuftrNr, const QStringList &Packstuecke, const QVector<double> &Gewichte,
                           QString &Fehler, const std::function<void(int)> &Schritt = {});
    // Replaces the order's PaketUPS rows by the tracking numbers (parcel i + 1
    // gets Nummern[i]) in one transaction; false after the message of the
    // failing step ("PaketUPS vorbereiten", "Schreibe UPS Trackingnr.").
    bool SchreibeUpsTrackings(const QString &AuftrNr, const QStringList &Nummern);
    // The UPS orders of Tag with fewer PaketUPS rows than parcels, by number,
    // on a connection of its own opened with Params in the calling thread
    // (the tracking worker): Treffer for each until Weiter says stop. Throws
    // EDatabaseError.
    static void SucheFehlendeUpsTrackings(const TDbConnectParams &Params, const QDate &Tag,
                                          const std::function<bool()> &Weiter,
                                          const std::function<void(const QString &)> &Treffer);
    // The connection values of the open station database.
    const TDbConnectParams &StationParams() const { return FStationParams; }
    // Preis of the row of the partner's postcode table (EtlPLZ for ETL, IloPLZ
    // for ILO) whose range holds the postcode (compared as text); false
    // without a row. Throws EDatabaseError.
    bool GetPartnerPlzPreis(int Kurier, const QString &Land, const QString &Plz, double &Preis);
    // The values FeldWert01 .. FeldWert13 of the carrier's SettingExt row
    // (Werte[0] is value 1); false without a row. Throws EDatabaseError.
    bool LeseSettingExt(int Kurier, QStringList &Werte);
    // ---- end of partner exports ----

    // ---- the NCL partner database (data/shipping/TDMNcl.cpp) ----
    // Lookups connect when [NCL] NCLDirekt is on and give their empty value
    // without a connection. Every value is bound.
    bool NCLVerbindenWennAktiv();
    int GetNCLLinie(const QString &Plz);
    double GetNCLWochenendZuschlag(int Art);
    // The next number of the series (row IdentNr 0): NrAktuell + 1, NrMin after
    // NrMax, written only where NrAktuell still holds the value read (else
    // read again), formatted "00000000", with NCL setting 1 in front when
    // MitPraefix. Empty after the error box or without a connection.
    void NextNCLNummer(bool MitPraefix, QString &Nr);
    // One number of the series on the connection Verbindung, without prefix.
    // Throws EDatabaseError.
    static QString ZieheNCLNummer(const QString &Verbindung);
    // The import of NCL's depots and routing: counts, the rows into Q (on the
    // NCL connection), emptying and writing the station's tables. Throw EDatabaseError.
    int NCLDepotAnzahl();
    void OeffneNCLDepots(TQuery &Q);
    int NCLRoutingAnzahl();
    void OeffneNCLRouting(TQuery &Q);
    void LoescheNCLStationen();
    void LoescheNCLPLZ();
    // Inserts or updates the StationExt row of NCL's station Werte["StatNr"];
    // true when it was added.
    bool SchreibeNCLStation(const QVariantMap &Werte);
    void SchreibeNCLPLZ(const QVariantMap &Werte);
    // ---- end of the NCL partner database ----

    // ---- customer-module import services (data/orders/KdImport.cpp) ----
    // The DATEV account number of a customer ([Datev] PickUpNr, VerwendeFaNr, FaNr).
    QString MakeDatevFaNr(const QString &KundenNr) const;
    // After an order has been imported: scans of kind 1 and/or 2 for each parcel
    // (created, or refreshed when one exists) and the labels, as [AutoImport] asks.
    void KdImportScansUndLabel(const TVorgang &V);
    // ---- end of customer-module import services ----

private:
    TDbConnectParams FStationParams;
    TDbBackend FBackend = TDbBackend::SQLite;
    QString FTZVerbindung; // the connection FTZSpalten was read for
    bool FTZSpalten = false;
};

extern TDM *DM;
