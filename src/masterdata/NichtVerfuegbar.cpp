#include "masterdata/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"
#include "masterdata/StammDienste.h"

bool ImportNetzStationen(const QString &, bool, bool)
{
    ZeigeNichtVerfuegbar(QStringLiteral("Stationen importieren"));
    return false;
}

// ---- station list of the tracking window ----

void ShowStationsliste(int, int, const QString &) { ZeigeNichtVerfuegbar(QStringLiteral("Stationsliste")); }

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

// ---- the customer window's seams ----

void ShowAbholzeiten() { ZeigeNichtVerfuegbar(QStringLiteral("Tägliche Anfahrt")); }

void ShowKundenRabatte(int FaNr, const QString &Land)
{
    if (StammDienste.KundenRabatte)
        StammDienste.KundenRabatte(FaNr, Land);
    else
        ZeigeNichtVerfuegbar(QStringLiteral("Rabatte"));
}

void PrintLieferkonditionen(TQuery &Rabatte, const QString &Land, const QString &Kunde)
{
    if (StammDienste.Lieferkonditionen)
        StammDienste.Lieferkonditionen(Rabatte, Land, Kunde);
    else
        ZeigeNichtVerfuegbar(QStringLiteral("Lieferkonditionen"));
}

bool ShowTourZuweisen()
{
    ZeigeNichtVerfuegbar(QStringLiteral("Touren zuweisen"));
    return false;
}

// ---- postcode administration ----

void PrintPlzListe(const QString &, const QString &) { ZeigeNichtVerfuegbar(QStringLiteral("PLZ-Liste drucken")); }

void ShowPreise(int) { ZeigeNichtVerfuegbar(QStringLiteral("Preise")); }
