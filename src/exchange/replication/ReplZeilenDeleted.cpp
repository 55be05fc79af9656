// Replication lines of deletions: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

void WriteDeleted(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadDeleted(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
