#pragma once
// The windows of invoicing and finance that this version does not have: each
// opener says so and opens nothing.

class QWidget;

// The older invoice-run window TFRechDruck that the start creates: no window,
// the start goes on without it.
QWidget *CreateRechDruckWindow();

// "Rechnungsdruck": the invoice run in its normal mode.
void ShowRgDruck();
// "Rechnungsbearbeitung" (TFRechBearbeit).
void ShowRechBearbeit();
// "Zahlungseingänge" (the kept window FZahlEingang).
void ShowZahlEingang();
// "Mahnungen" (the kept window FMahnung).
void ShowMahnung();
// "Finanzstatistik" (the kept window FFinanz).
void ShowFinanz();
// "Rechnungswesen" (the kept window FRechWesen).
void ShowRechWesen();
// "Kundenstatistik" (TFKundStat).
void ShowKundStat();
// "Rechnungen mailen".
void ShowRgMailing();
// The export of the bookings: Format 1 "Datev", 2 "Kanzlei ReWe".
void ShowDatevExport(int Format);
