#pragma once
// Shared steps of the price operations: the components that need the zone of
// the destination take it from a function, so that one order looks its zone
// up at most once.

#include <QString>
#include <functional>

struct TPreisInfo;
struct TVorgang;

namespace PreisIntern {

int Zone(const QString &Land, const QString &Plz);
// TDM::GetLiefStation, kept for the price run.
int LiefStation(const QString &Land, const QString &Plz, int &Tour);
double GrundPreis(const TPreisInfo &P, const QString &Land, const QString &Plz, int SendArtNr, int Art2,
                  bool AustauschBezug, const std::function<int()> &ZoneVon);
int TerminKlasse(int LiefZeitBis);
double TerminZuschlag(const TPreisInfo &P, const TVorgang &V, const std::function<int()> &ZoneVon);

} // namespace PreisIntern
