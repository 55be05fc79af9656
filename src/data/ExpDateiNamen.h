#pragma once
// Kinds of arriving exchange files, by name (the TDM methods build the names
// the station writes).

#include <QString>

int StationOfFileName(const QString &Dateiname);
bool IstRoutingInfoDatei(const QString &Dateiname);
bool IstPreisInfoDatei(const QString &Dateiname);
bool IstZonenDatei(const QString &Dateiname);
bool IstLieferKonditionenDatei(const QString &Dateiname);
bool IstDepotsDatei(const QString &Dateiname);
bool IsProgramFile(const QString &Dateiname);
bool ProgramFileAppliesHere(const QString &Dateiname);
