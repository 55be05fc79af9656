// The scan line of the hub exchange: not in this version, a scan writes no line.

#include "data/TDM.h"

void TDM::WriteTxtScanDat(int, const QString &, int, int, int, int, int, int, const QDateTime &, const QDateTime &, int,
                          const QString &, int, const QString &, int, int, int, int, bool, bool)
{
}
