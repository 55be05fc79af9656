/*
 * Reports the export files as not available, without opening a window.
 */
#include "shipping/MeldungSeam.h"

#include "base/NichtVerfuegbar.h"

void ShowMeldung() { ZeigeNichtVerfuegbar(QStringLiteral("Exportdateien")); }
