// Replication lines of stations, postcodes, countries, staff and dangerous goods: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

// Each table served here has a Write and a Read function with the same signatures as the others,
// and each of them throws EReplOhneZeile as its only statement. The data set, the query, the int
// and the string are left untouched, so a caller that catches the exception can rely on its own
// variables being unchanged by the call.
void WriteStation(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadStation(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WritePLZStat(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadPLZStat(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WritePLZStatA(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadPLZStatA(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteLandKenn(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadLandKenn(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteMitArbei(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadMitArbei(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteMAStell(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadMAStell(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteGefahren(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadGefahren(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
