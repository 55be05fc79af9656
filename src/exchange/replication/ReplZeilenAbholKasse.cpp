// Replication lines of pick-up stops, pick-up times and the cash book: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

void WriteAbholen(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadAbholen(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteAbholZ(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadAbholZ(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteKBeweg(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadKBeweg(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteKKonten(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadKKonten(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteEAKonten(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadEAKonten(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
