#pragma once
// The writers and readers of the replication lines, one file per group of
// tables. Writers: (row, line out); readers: (SubModId out, query, line
// without head) -> true. A function this version does not have yet raises
// EReplOhneZeile (ReplZeile.h).

#include <QString>

class TDataSet;
class TQuery;
struct TLieferRec1;

// partners, table catalogue, settings (ReplZeilenPartner.cpp)
void WriteSubDB(const TDataSet &Q, QString &Zeile);
bool ReadSubDB(int &SubModId, TQuery &Q, QString &Zeile);
void WriteTabDB(const TDataSet &Q, QString &Zeile);
bool ReadTabDB(int &SubModId, TQuery &Q, QString &Zeile);
void WriteSetting(const TDataSet &Q, QString &Zeile);
bool ReadSetting(int &SubModId, TQuery &Q, QString &Zeile);

// pick-up stops, pick-up times, cash book (ReplZeilenAbholKasse.cpp)
void WriteAbholen(const TDataSet &Q, QString &Zeile);
bool ReadAbholen(int &SubModId, TQuery &Q, QString &Zeile);
void WriteAbholZ(const TDataSet &Q, QString &Zeile);
bool ReadAbholZ(int &SubModId, TQuery &Q, QString &Zeile);
void WriteKBeweg(const TDataSet &Q, QString &Zeile);
bool ReadKBeweg(int &SubModId, TQuery &Q, QString &Zeile);
void WriteKKonten(const TDataSet &Q, QString &Zeile);
bool ReadKKonten(int &SubModId, TQuery &Q, QString &Zeile);
void WriteEAKonten(const TDataSet &Q, QString &Zeile);
bool ReadEAKonten(int &SubModId, TQuery &Q, QString &Zeile);

// orders and pick-up addresses (ReplZeilenAuftraege.cpp)
void WriteVorgang(const TDataSet &Q, QString &Zeile);
bool ReadVorgang(int &SubModId, TQuery &Q, QString &Zeile);
void WriteAbholAdr(const TDataSet &Q, QString &Zeile);
bool ReadAbholAdr(int &SubModId, TQuery &Q, QString &Zeile);

// scans, deliveries and the own area (ReplZeilenScans.cpp). Liefern and
// Auslief have writers of their own and share ReadAuslief; EigenesGebiet is
// read here and written by the own-area pass of the export.
void WriteScanDat(const TDataSet &Q, QString &Zeile);
bool ReadScanDat(int &SubModId, TQuery &Q, QString &Zeile);
void WriteLiefern(const TDataSet &Q, QString &Zeile);
void WriteAuslief(const TDataSet &Q, QString &Zeile);
bool ReadAuslief(int &SubModId, TQuery &Q, QString &Zeile);
bool ReadEigenesGebiet(int &SubModId, TQuery &Q, QString &Zeile);
// The own-area line of an order's delivery record and the scan's Scan_MaNr.
void WriteEigenesGebiet(const TLieferRec1 &Rec, int ScanMaNr, QString &Zeile);

// customers and addresses (ReplZeilenKunden.cpp)
void WriteFirmen(const TDataSet &Q, QString &Zeile);
bool ReadFirmen(int &SubModId, TQuery &Q, QString &Zeile);
void WriteEmpfaenger(const TDataSet &Q, QString &Zeile);
bool ReadEmpfaenger(int &SubModId, TQuery &Q, QString &Zeile);
void WriteEmpFa(const TDataSet &Q, QString &Zeile);
bool ReadEmpFa(int &SubModId, TQuery &Q, QString &Zeile);
void WriteAdressen(const TDataSet &Q, QString &Zeile);
bool ReadAdressen(int &SubModId, TQuery &Q, QString &Zeile);
void WriteKontakt(const TDataSet &Q, QString &Zeile);
bool ReadKontakt(int &SubModId, TQuery &Q, QString &Zeile);
void WriteBranchen(const TDataSet &Q, QString &Zeile);
bool ReadBranchen(int &SubModId, TQuery &Q, QString &Zeile);
void WriteBLZ(const TDataSet &Q, QString &Zeile);
bool ReadBLZ(int &SubModId, TQuery &Q, QString &Zeile);

// consignment-note number ranges (ReplZeilenNummern.cpp)
void WriteVersandB(const TDataSet &Q, QString &Zeile);
bool ReadVersandB(int &SubModId, TQuery &Q, QString &Zeile);
void WriteVersandS(const TDataSet &Q, QString &Zeile);
bool ReadVersandS(int &SubModId, TQuery &Q, QString &Zeile);
void WriteCLVersB(const TDataSet &Q, QString &Zeile);
bool ReadCLVersB(int &SubModId, TQuery &Q, QString &Zeile);
void WriteCLVersS(const TDataSet &Q, QString &Zeile);
bool ReadCLVersS(int &SubModId, TQuery &Q, QString &Zeile);

// stations, postcodes, countries, staff, dangerous goods (ReplZeilenStationen.cpp)
void WriteStation(const TDataSet &Q, QString &Zeile);
bool ReadStation(int &SubModId, TQuery &Q, QString &Zeile);
void WritePLZStat(const TDataSet &Q, QString &Zeile);
bool ReadPLZStat(int &SubModId, TQuery &Q, QString &Zeile);
void WritePLZStatA(const TDataSet &Q, QString &Zeile);
bool ReadPLZStatA(int &SubModId, TQuery &Q, QString &Zeile);
void WriteLandKenn(const TDataSet &Q, QString &Zeile);
bool ReadLandKenn(int &SubModId, TQuery &Q, QString &Zeile);
void WriteMitArbei(const TDataSet &Q, QString &Zeile);
bool ReadMitArbei(int &SubModId, TQuery &Q, QString &Zeile);
void WriteMAStell(const TDataSet &Q, QString &Zeile);
bool ReadMAStell(int &SubModId, TQuery &Q, QString &Zeile);
void WriteGefahren(const TDataSet &Q, QString &Zeile);
bool ReadGefahren(int &SubModId, TQuery &Q, QString &Zeile);

// invoices and account frames (ReplZeilenRechnungen.cpp)
void WriteRDat(const TDataSet &Q, QString &Zeile);
bool ReadRDat(int &SubModId, TQuery &Q, QString &Zeile);
void WriteRahmen(const TDataSet &Q, QString &Zeile);
bool ReadRahmen(int &SubModId, TQuery &Q, QString &Zeile);

// deletions (ReplZeilenDeleted.cpp); the writer gives "DontKill" for a
// deletion withdrawn
void WriteDeleted(const TDataSet &Q, QString &Zeile);
bool ReadDeleted(int &SubModId, TQuery &Q, QString &Zeile);

// price tables (ReplZeilenPreise.cpp)
void WritePreise(const TDataSet &Q, QString &Zeile);
bool ReadPreise(int &SubModId, TQuery &Q, QString &Zeile);
void WriteRabatte(const TDataSet &Q, QString &Zeile);
bool ReadRabatte(int &SubModId, TQuery &Q, QString &Zeile);

// carriers, products, services (ReplZeilenKuriere.cpp)
void WriteKuriere(const TDataSet &Q, QString &Zeile);
bool ReadKuriere(int &SubModId, TQuery &Q, QString &Zeile);
void WriteSettingExt(const TDataSet &Q, QString &Zeile);
bool ReadSettingExt(int &SubModId, TQuery &Q, QString &Zeile);
void WritePreisTab(const TDataSet &Q, QString &Zeile);
bool ReadPreisTab(int &SubModId, TQuery &Q, QString &Zeile);
void WriteProdukte(const TDataSet &Q, QString &Zeile);
bool ReadProdukte(int &SubModId, TQuery &Q, QString &Zeile);
void WriteSonderlstg(const TDataSet &Q, QString &Zeile);
bool ReadSonderlstg(int &SubModId, TQuery &Q, QString &Zeile);

// parcels, order services, talons (ReplZeilenPakete.cpp)
void WritePaketInfo(const TDataSet &Q, QString &Zeile);
bool ReadPaketInfo(int &SubModId, TQuery &Q, QString &Zeile);
void WriteVSonder(const TDataSet &Q, QString &Zeile);
bool ReadVSonder(int &SubModId, TQuery &Q, QString &Zeile);
void WriteHspTalon(const TDataSet &Q, QString &Zeile);
bool ReadHspTalon(int &SubModId, TQuery &Q, QString &Zeile);
