#include "masterdata/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"

bool ShowOrtWahl(const QStringList &, int, const QColor &, int &Gewaehlt)
{
    Gewaehlt = -1;
    ZeigeNichtVerfuegbar(QStringLiteral("Ort auswählen"));
    return false;
}

int SelectKunde(int, const QColor &)
{
    QString Antwort;
    if (NichtVerfuegbaresFenster("TFKundenWahl", "Kundenauswahl", Antwort) != 1)
        return -1;
    bool Zahl = false;
    const int FaNr = Antwort.trimmed().toInt(&Zahl);
    return Zahl && FaNr > 0 ? FaNr : -1;
}

bool ImportNetzStationen(const QString &, bool, bool)
{
    ZeigeNichtVerfuegbar(QStringLiteral("Stationen importieren"));
    return false;
}

// ---- station list of the tracking window ----

void ShowStationsliste(int, int, const QString &) { ZeigeNichtVerfuegbar(QStringLiteral("Stationsliste")); }
