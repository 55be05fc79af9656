// Generates a station database of real size for the benchmarks: 1,000,000
// orders over three years with 1.48 million parcels and 2.95 million scans,
// 200 customers with their price rows, 8,200 postcodes with three places each.
//
// Usage: station_generator DATEI [AUFTRAEGE] [--ohne-suchindizes]
//        station_generator --mariadb ORDNER [AUFTRAEGE]
//   AUFTRAEGE   orders to make (default 1000000); try a small number first
//   --ohne-suchindizes   leave the search indexes out, as in a station
//                        database made before them
//   --mariadb ORDNER     the station on a MariaDB server whose data stay in
//                        ORDNER; the benchmarks start it again from there

#include "Station.h"

#include "platform/sys/Process.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SysProcess::PinLocalTimeZone(); // as the program starts
    QApplication App(argc, argv);
    QStringList Argumente = App.arguments().mid(1);
    const bool OhneSuchindizes = Argumente.removeAll(QStringLiteral("--ohne-suchindizes")) > 0;
    const Bench::TStationsOrt Ort = Bench::LiesStationsOrt(Argumente);
    if (Ort.Pfad.isEmpty()) {
        std::fprintf(stderr, "Aufruf: station_generator DATEI [AUFTRAEGE] [--ohne-suchindizes]\n"
                             "        station_generator --mariadb ORDNER [AUFTRAEGE]\n");
        return 2;
    }
    Bench::TStationGroesse Groesse;
    if (!Argumente.isEmpty())
        Groesse.Auftraege = qMax(1, Argumente[0].toInt());
    if (Ort.MariaDb)
        return Bench::ErzeugeStationMariaDb(Ort.Pfad, Groesse) ? 0 : 1;
    return Bench::ErzeugeStation(Ort.Pfad, Groesse, OhneSuchindizes) ? 0 : 1;
}
