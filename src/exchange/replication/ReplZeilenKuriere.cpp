// Replication lines of carriers, products and services: not in this version yet.
#include "exchange/replication/ReplKoepfe.h"
#include "exchange/replication/ReplZeile.h"

// Every Write and Read function here throws EReplOhneZeile at once and ignores its arguments, so
// no replication line is built or read. The Read functions never return their bool; a caller gets
// the exception instead and has to handle it as the outcome.
void WriteKuriere(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadKuriere(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteSettingExt(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadSettingExt(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WritePreisTab(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadPreisTab(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteProdukte(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadProdukte(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
void WriteSonderlstg(const TDataSet &, QString &) { throw EReplOhneZeile(); }
bool ReadSonderlstg(int &, TQuery &, QString &) { throw EReplOhneZeile(); }
