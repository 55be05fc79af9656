// Replication lines of the price tables: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

void WritePreise(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadPreise(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteRabatte(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadRabatte(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
