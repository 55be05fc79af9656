// The own-area pass of the export: the orders that other databases hold and
// that will be delivered in a sub-database's own postcode area, sent to that
// sub as EigenesGebiet lines. Not in this version yet beyond its messages.
#include "exchange/replication/UReplImpExp.h"

#include <QLabel>

void TFReplImpExp::ExportiereEigenesGebiet(int)
{
    laTabelle->setText(QStringLiteral("Eigenes Gebiet"));
    Meldung(QStringLiteral("Suche Aufträge für eigenes Gebiet bei Sub..."));
}
