// Replication lines of customers and addresses: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

void WriteFirmen(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadFirmen(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteEmpfaenger(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadEmpfaenger(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteEmpFa(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadEmpFa(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteAdressen(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadAdressen(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteKontakt(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadKontakt(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteBranchen(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadBranchen(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteBLZ(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadBLZ(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
