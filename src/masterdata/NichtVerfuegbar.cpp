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

// ---- carrier and postcode choices of the order window ----

namespace {

// The window passed through the seam: its reply, empty when it was not confirmed.
QString SeamAntwort(const QString &Kind, const QString &Caption, const QString &Vorgabe)
{
    QString Antwort = Vorgabe;
    if (NichtVerfuegbaresFenster(Kind, Caption, Antwort) != 1)
        return QString();
    return Antwort.trimmed();
}

int Maske(const QString &Text)
{
    bool Zahl = false;
    const int Wert = Text.toInt(&Zahl);
    return Zahl && Wert > 0 ? Wert : 0;
}

} // namespace

int SelectKurier(int Vorgabe, int, bool, bool, const QString &Zweck)
{
    return Maske(SeamAntwort("TFKurierWahl", "Kurierauswahl " + Zweck, QString::number(Vorgabe)));
}

int SelectKuriere(bool International, int Vorgabe, int, bool, bool, const QString &Zweck,
                  bool &InternationalGewaehlt)
{
    const QString Antwort = SeamAntwort("TFKurierWahl", "Kurierauswahl " + Zweck, QString::number(Vorgabe));
    InternationalGewaehlt = International && Antwort == QLatin1String("International");
    return Maske(Antwort);
}

bool SelectAbholLieferKurier(int &AbholKurier, int, int AbholVorgabe, int &LiefKurier, int, int LiefVorgabe, bool,
                             int, bool, const TVorgang &, const QString &Zweck)
{
    const QString Antwort = SeamAntwort("TFAbholLieferKurier", "Kurierauswahl " + Zweck,
                                        QString::number(AbholVorgabe) + ";" + QString::number(LiefVorgabe));
    if (!Antwort.contains(QLatin1Char(';')))
        return false;
    AbholKurier = Maske(Antwort.section(QLatin1Char(';'), 0, 0).trimmed());
    LiefKurier = Maske(Antwort.section(QLatin1Char(';'), 1).trimmed());
    return true;
}

bool SelectPlzOrtEx(const QColor &, const QString &, const QString &Plz, QString &PlzAus, QString &OrtAus,
                    QString &DrittesAus)
{
    const QString Antwort = SeamAntwort("TFPlzWahl", "PLZ-Wahl", Plz);
    if (!Antwort.contains(QLatin1Char(';')))
        return false;
    PlzAus = Antwort.section(QLatin1Char(';'), 0, 0).trimmed();
    OrtAus = Antwort.section(QLatin1Char(';'), 1).trimmed();
    DrittesAus.clear();
    return !PlzAus.isEmpty();
}

// ---- the customer window of the order window ----

void ShowKundenStamm() { ZeigeNichtVerfuegbar(QStringLiteral("Kundenstamm")); }
