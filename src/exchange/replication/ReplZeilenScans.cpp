// Replication lines of scans, deliveries and the own area: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"
#include "records/VorgangRec.h"

void WriteScanDat(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadScanDat(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteLiefern(const TDataSet &, QString &) { throw EReplOhneZeile(); }
void WriteAuslief(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadAuslief(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
bool ReadEigenesGebiet(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteEigenesGebiet(const TLieferRec1 &, int, QString &) { throw EReplOhneZeile(); }
