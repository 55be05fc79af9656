// Replication lines of orders and pick-up addresses: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

void WriteVorgang(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadVorgang(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteAbholAdr(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadAbholAdr(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
