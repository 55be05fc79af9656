// Prices orders of a generated station: one by one, as the order window and
// the imports do, and as a price run (TPreisLauf). Prints the orders per
// second beside the yardstick of a plain prepared insert of as many rows.
//
// Usage: preis_benchmark [DATEI] [N] [ART]
//   DATEI  a station made by station_generator; without it a station of
//          20,000 orders is made in a temp folder first
//   N      orders to price (default 10000), spread over the whole station
//   ART    "einzeln" or "lauf" to time only one of the two (for profiling)

#include "Station.h"

#include "data/TDM.h"
#include "platform/sys/Process.h"
#include "data/prices/PreisLauf.h"
#include "records/Kuriere.h"
#include "records/PreisInfo.h"
#include "records/VorgangRec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <optional>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SysProcess::PinLocalTimeZone(); // as the program starts
    QApplication App(argc, argv);
    const QStringList Argumente = App.arguments().mid(1);
    QTemporaryDir Ordner;
    QString Datei = Argumente.value(0);
    if (Datei.isEmpty()) {
        Datei = Ordner.filePath(QStringLiteral("station.db"));
        Bench::TStationGroesse Klein;
        Klein.Auftraege = 20000;
        if (!Bench::ErzeugeStation(Datei, Klein, false))
            return 1;
    }
    const int N = Argumente.size() > 1 ? qMax(1, Argumente[1].toInt()) : 10000;
    Bench::DialogeBeantworten();
    TDM Dm;
    if (!Bench::OeffneStation(Dm, Datei))
        return 1;

    // the orders, spread over the station, read through the store
    QStringList Nummern;
    {
        QSqlQuery Q(Dm.DatabaseTW());
        Q.exec(QStringLiteral("SELECT COUNT(*) FROM Vorgang"));
        const int Alle = Q.next() ? Q.value(0).toInt() : 0;
        Q.finish();
        const int Schritt = qMax(1, Alle / N);
        Q.exec(QStringLiteral("SELECT AuftrNr FROM Vorgang ORDER BY AuftrNr"));
        for (int i = 0; Q.next() && Nummern.size() < N; ++i)
            if (i % Schritt == 0)
                Nummern << Q.value(0).toString();
    }
    QVector<TVorgang> Auftraege;
    for (const QString &Nr : Nummern) {
        TVorgang V;
        if (!Dm.LoadTVorgang(Nr, V))
            continue;
        // priced as new: no invoice yet, the delivering station looked up
        V.Rech_Gedruckt = false;
        V.LiefStation = -1;
        Auftraege << V;
    }
    std::printf("Station %s: %d Auftraege zu berechnen\n", qPrintable(QFileInfo(Datei).fileName()), int(Auftraege.size()));
    const QString Massstab = Bench::MassstabText(QFileInfo(Datei).absolutePath(), int(Auftraege.size()));

    const QString Art = Argumente.value(2);
    for (const bool MitLauf : {false, true}) {
        if ((MitLauf && Art == QLatin1String("einzeln")) || (!MitLauf && Art == QLatin1String("lauf")))
            continue;
        QVector<TVorgang> Kopien = Auftraege;
        QElapsedTimer Uhr;
        Uhr.start();
        double Summe = 0;
        {
            std::optional<TPreisLauf> Lauf;
            if (MitLauf)
                Lauf.emplace();
            for (TVorgang &V : Kopien) {
                Dm.BerechneVorgangPreis(V, 0, false, false, false);
                Summe += GetVorgangNetto(V);
            }
        }
        const double Sekunden = Uhr.nsecsElapsed() / 1e9;
        std::printf("%-10s %8d Auftraege in %7s s: %9s Auftraege/s (Summe netto %s)\n", MitLauf ? "Preislauf" : "Einzeln",
                    int(Kopien.size()), qPrintable(Bench::Zahl(Sekunden, 3)),
                    qPrintable(Bench::Zahl(Sekunden > 0 ? Kopien.size() / Sekunden : 0.0)),
                    qPrintable(Bench::Zahl(Summe, 2)));
    }
    std::printf("%s\n", qPrintable(Massstab));
    Dm.CloseStationDatabase();
    DM = nullptr;
    return 0;
}
