// Until the label topic lands, an order's labels are not printed.

#include "shipping/EtikettSeam.h"

void PrintVorgangLabels(int, const QString &, int, int, const QString &, const QString &, const QString &,
                        const QString &, const QString &, const QString &, bool, const QDateTime &, int, int, int,
                        const QString &, int, int, double, int, int, int, const QString &, const QString &, int, int)
{
}
