#include "finance/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

QWidget *CreateRechDruckWindow() { return nullptr; }

void ShowRgDruck() { ZeigeNichtVerfuegbar(QStringLiteral("Rechnungsdruck")); }
void ShowRechBearbeit() { ZeigeNichtVerfuegbar(QStringLiteral("Rechnungsbearbeitung")); }
void ShowZahlEingang() { ZeigeNichtVerfuegbar(QStringLiteral("Zahlungseingänge")); }
void ShowMahnung() { ZeigeNichtVerfuegbar(QStringLiteral("Mahnungen")); }
void ShowFinanz() { ZeigeNichtVerfuegbar(QStringLiteral("Finanzstatistik")); }
void ShowRechWesen() { ZeigeNichtVerfuegbar(QStringLiteral("Rechnungswesen")); }
void ShowKundStat() { ZeigeNichtVerfuegbar(QStringLiteral("Kundenstatistik")); }
void ShowRgMailing() { ZeigeNichtVerfuegbar(QStringLiteral("Rechnungen mailen")); }

void ShowDatevExport(int Format)
{
    ZeigeNichtVerfuegbar(Format == 2 ? QStringLiteral("Export im Format Kanzlei ReWe")
                                     : QStringLiteral("Export im Format Datev"));
}
