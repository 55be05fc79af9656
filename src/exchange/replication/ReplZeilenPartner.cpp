// Replication lines of the partners, the table catalogue and the settings.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

void WriteSubDB(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadSubDB(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteTabDB(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadTabDB(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteSetting(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadSetting(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
