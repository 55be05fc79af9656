// Replication lines of consignment-note number ranges: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

// Each Write and Read function here ends in EReplOhneZeile before touching the data set, query or
// string it is given. Output strings stay as the caller passed them, and no Read function delivers
// a true or false.
void WriteVersandB(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadVersandB(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteVersandS(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadVersandS(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteCLVersB(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadCLVersB(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteCLVersS(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadCLVersS(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
