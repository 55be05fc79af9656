#include "masterdata/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

// ---- the customer window of the order window ----

void ShowKundenStamm() { ZeigeNichtVerfuegbar(QStringLiteral("Kundenstamm")); }

// ---- postcode administration ----

void ShowPreise(int) { ZeigeNichtVerfuegbar(QStringLiteral("Preise")); }
