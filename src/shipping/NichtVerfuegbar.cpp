// Not in this version: the manifest window that the start creates is left out.

#include "shipping/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"


bool ShowRetourenBearbeitung(const QString &RetNr)
{
    QString Antwort = RetNr;
    return NichtVerfuegbaresFenster("TFRetourenBearbeitung", "Retouren bearbeiten", Antwort) == 1;
}
