#include "orders/AuftragsDienste.h"

#include "base/NichtVerfuegbar.h"

std::function<bool(const TVorgang &)> PickupAuftragSenden = [](const TVorgang &) {
    ZeigeNichtVerfuegbar(QStringLiteral("Pickup-Auftrag senden"));
    return false;
};

std::function<bool(const TVorgang &)> PickupAuftragXmlSenden = [](const TVorgang &) {
    ZeigeNichtVerfuegbar(QStringLiteral("Pickup-Auftrag als XML senden"));
    return false;
};
