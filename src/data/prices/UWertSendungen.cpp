#include "data/prices/UWertSendungen.h"

#include "base/Msgdlg.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <stdexcept>

double GetWertSendungGebuehr(double Wert)
{
    // whole euros, a half to the even neighbour
    const double Euro = std::nearbyint(Wert);
    if (!std::isfinite(Euro) || std::fabs(Euro) > 1e15)
        return 1.00;
    const long long Bloecke = static_cast<long long>(Euro) / 1000;
    return static_cast<double>(Bloecke + 1) * 0.50;
}

bool CheckWertSendung(double Wert, const QString &Land, int Anzahl, QString &Meldungen, double &Gebuehr)
{
    Meldungen.clear();
    Gebuehr = 0;
    try {
        QStringList Texte;
        if (Wert <= 0.01)
            Texte << QStringLiteral("Es wurde kein Wert eingegeben.");
        else if (Wert > WertSendungMaxWert)
            Texte << "Nur Wertsendungen bis " + QLocale().toString(qlonglong(WertSendungMaxWert)) + " EUR zulässig.";
        if (Anzahl > 1)
            Texte << QStringLiteral("Mehrteiler sind nicht erlaubt.");
        if (Land != QLatin1String("D"))
            Texte << QStringLiteral("Nur nationale Sendungen erlaubt");
        Gebuehr = GetWertSendungGebuehr(Wert);
        Meldungen = Texte.join(QStringLiteral("\r\n"));
        return Texte.isEmpty();
    } catch (const std::exception &e) {
        ShowMessageBox("Fehler bei der Prüfung von Wertsendungen:\r\n" + QString::fromUtf8(e.what()), mtError,
                       mbCancel);
        return false;
    }
}

bool IsPreisWertSDatei(const QString &DateiName)
{
    QString Name = DateiName;
    const int Trenner = std::max(Name.lastIndexOf(QLatin1Char('\\')), Name.lastIndexOf(QLatin1Char('/')));
    if (Trenner >= 0)
        Name = Name.mid(Trenner + 1);
    return Name.startsWith(QLatin1String("PreisWertS"), Qt::CaseInsensitive) &&
           (Name.contains(QLatin1String(".txt"), Qt::CaseInsensitive) ||
            Name.contains(QLatin1String(".ZIP"), Qt::CaseInsensitive));
}
