#include "orders/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

// ---- order search and tracking ----

void ZeigeAuftragFenster(const QString &AuftrNr)
{
    Q_UNUSED(AuftrNr);
    ZeigeNichtVerfuegbar(QStringLiteral("Auftrag erfassen / bearbeiten"));
}

void ShowVersandscheineNeu() { ZeigeNichtVerfuegbar(QStringLiteral("Versandschein-Druck (neu)")); }
