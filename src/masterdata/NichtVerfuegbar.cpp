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

// ---- postcode choice of a carrier ----

bool SelectPlzOrtKurier(int, const QColor &, const QString &, const QString &Plz, QString &NeuPlz, QString &NeuOrt,
                        QString &Zusatz)
{
    QString Antwort = Plz;
    if (NichtVerfuegbaresFenster("TFPlzWahl", "PLZ-Wahl", Antwort) != 1 || !Antwort.contains(QLatin1Char(';')))
        return false;
    NeuPlz = Antwort.section(QLatin1Char(';'), 0, 0).trimmed();
    NeuOrt = Antwort.section(QLatin1Char(';'), 1).trimmed();
    Zusatz.clear();
    return !NeuPlz.isEmpty();
}

// ---- station list as a chooser ----

bool SelectStation(QString &StatNr, QString &StatText, int, bool)
{
    QString Antwort = StatNr + ";" + StatText;
    if (NichtVerfuegbaresFenster("TFStationWahl", "Stationen", Antwort) != 1 || !Antwort.contains(QLatin1Char(';')))
        return false;
    StatNr = Antwort.section(QLatin1Char(';'), 0, 0).trimmed();
    StatText = Antwort.section(QLatin1Char(';'), 1).trimmed();
    return true;
}
