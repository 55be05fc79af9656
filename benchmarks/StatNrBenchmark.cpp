// Changes the station number of a station made by station_generator (its
// orders are numbered under station 100) and prints the rows rewritten per
// second beside the yardstick, a plain prepared bulk insert of as many rows
// in the same run. The station file is changed: make a fresh one for every run.
//
// Usage: statnr_benchmark DATEI [ALT] [NEU]   (default 100 to 1100)

#include "Station.h"

#include "data/AllgFunktionen.h"
#include "data/StatNrUpdate.h"
#include "data/TDM.h"
#include "platform/sys/Process.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// The rows a change from Alt rewrites, read before it runs.
qint64 Betroffen(TDM &Dm, int Alt)
{
    const QString AltText = FmtZahl4(Alt);
    qint64 n = 0;
    QSqlQuery Q(Dm.DatabaseTW());
    for (const StatNrTabRec &R : StatNrVersandscheinSpalten()) {
        Q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 >= ? AND %2 <= ?").arg(R.Tabelle, R.Spalte));
        Q.addBindValue(AltText + QStringLiteral("00000000"));
        Q.addBindValue(AltText + QStringLiteral("99999999"));
        if (Q.exec() && Q.next())
            n += Q.value(0).toLongLong();
    }
    for (const StatNrTabRec &R : StatNrStationsSpalten()) {
        Q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(R.Tabelle, R.Spalte));
        Q.addBindValue(Alt);
        if (Q.exec() && Q.next())
            n += Q.value(0).toLongLong();
    }
    Q.finish();
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SysProcess::PinLocalTimeZone();
    QApplication App(argc, argv);
    const QStringList Argumente = App.arguments().mid(1);
    if (Argumente.isEmpty()) {
        std::fprintf(stderr, "Aufruf: statnr_benchmark DATEI [ALT] [NEU]\n");
        return 2;
    }
    const QString Datei = Argumente[0];
    const int Alt = Argumente.size() > 1 ? Argumente[1].toInt() : 100;
    const int Neu = Argumente.size() > 2 ? Argumente[2].toInt() : 1100;
    Bench::DialogeBeantworten();
    TDM Dm;
    if (!Bench::OeffneStation(Dm, Datei))
        return 1;
    const qint64 Zeilen = Betroffen(Dm, Alt);
    std::printf("Station %s: %s Zeilen von %d auf %d umzustellen\n", qPrintable(QFileInfo(Datei).fileName()),
                qPrintable(Bench::Zahl(double(Zeilen))), Alt, Neu);
    const QString Massstab = Bench::MassstabText(QFileInfo(Datei).absolutePath(), int(Zeilen));

    TStatNrRueckrufe R;
    QElapsedTimer Tabelle;
    R.Memo = [&](const QString &Zeile, bool) {
        if (Zeile.endsWith(QStringLiteral(" wird bearbeitet...")))
            Tabelle.start();
        else if (Zeile.endsWith(QStringLiteral(" erledigt.")))
            std::printf("  %-40s %8s s\n", qPrintable(Zeile), qPrintable(Bench::Zahl(Tabelle.nsecsElapsed() / 1e9, 2)));
        else if (Zeile.startsWith(QStringLiteral("Fehler")) || Zeile.startsWith(QStringLiteral("Auftrag ")))
            std::printf("  %s\n", qPrintable(Zeile));
    };
    R.EinzelnUeberarbeiten = [] { return true; };
    QElapsedTimer Uhr;
    Uhr.start();
    const TStatNrErgebnis Ergebnis = StatNrUmstellen(Dm, Alt, Neu, R);
    const double s = Uhr.nsecsElapsed() / 1e9;
    if (Ergebnis != TStatNrErgebnis::Fertig) {
        std::fprintf(stderr, "Die Umstellung ist nicht fertig geworden.\n");
        return 1;
    }
    const qint64 Danach = Betroffen(Dm, Alt);
    std::printf("Umstellung: %s Zeilen in %s s: %s Zeilen/s (übrig mit %d: %s)\n", qPrintable(Bench::Zahl(double(Zeilen))),
                qPrintable(Bench::Zahl(s, 2)), qPrintable(Bench::Zahl(s > 0 ? Zeilen / s : 0)), Alt,
                qPrintable(Bench::Zahl(double(Danach))));
    std::printf("%s\n", qPrintable(Massstab));
    Dm.CloseStationDatabase();
    return 0;
}
