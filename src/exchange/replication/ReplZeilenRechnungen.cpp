// Replication lines of invoices and account frames: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

void WriteRDat(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadRDat(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteRahmen(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadRahmen(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
