// Replication lines of parcels, order services and talons: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

void WritePaketInfo(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadPaketInfo(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteVSonder(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadVSonder(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteHspTalon(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadHspTalon(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
