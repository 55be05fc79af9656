// Archives the oldest business year of a station made by station_generator
// (with deletion, as a station does it) and prints the rows moved per second
// beside the yardstick, a plain prepared bulk insert of as many rows in the
// same run. The station is changed: make a fresh one for every run.
//
// Usage: archiv_benchmark DATEI [JAHR]   (default: the year of the oldest order)
//        archiv_benchmark --mariadb ORDNER [JAHR]   (a station of station_generator --mariadb)

#include "Station.h"

#include "data/DataSave.h"
#include "data/TDM.h"
#include "platform/sys/Process.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// The rows of the ten tables up to the end of the year.
qint64 Zeilen(TDM &Dm, int Jahr)
{
    qint64 n = 0;
    QSqlQuery Q(Dm.DatabaseTW());
    for (const TArchivTabelle &T : ArchivTabellen()) {
        QString Wo = T.Schluessel + QStringLiteral(" < ?");
        if (T.IdAuswahl == "Vorgang")
            Wo = QStringLiteral("AuftrNr IN (SELECT AuftrNr FROM Vorgang WHERE AuftrDat < ?)");
        else if (T.IdAuswahl == "ScanDat")
            Wo = QStringLiteral("ScanDatId IN (SELECT ScanDatId FROM ScanDat WHERE ScanDatum < ?)");
        Q.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + T.Tabelle + QStringLiteral(" WHERE ") + Wo);
        Q.addBindValue(ArchivBis(Jahr).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))); // as the datasets bind dates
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
    QStringList Argumente = App.arguments().mid(1);
    const Bench::TStationsOrt Ort = Bench::LiesStationsOrt(Argumente);
    if (Ort.Pfad.isEmpty()) {
        std::fprintf(stderr, "Aufruf: archiv_benchmark DATEI [JAHR]\n"
                             "        archiv_benchmark --mariadb ORDNER [JAHR]\n");
        return 2;
    }
    Bench::DialogeBeantworten();
    TDbConnectParams P;
    if (!Bench::StarteStation(Ort, P))
        return 1;
    TDM Dm;
    if (!Bench::OeffneStation(Dm, P)) {
        Bench::StoppeStation(Ort);
        return 1;
    }
    const QString Ordner = Ort.MariaDb ? Ort.Pfad : QFileInfo(Ort.Pfad).absolutePath();
    int Jahr = Argumente.isEmpty() ? 0 : Argumente[0].toInt();
    if (Jahr == 0) {
        QSqlQuery Q(Dm.DatabaseTW());
        if (Q.exec(QStringLiteral("SELECT MIN(AuftrDat) FROM Vorgang")) && Q.next())
            Jahr = Q.value(0).toDateTime().date().year();
        Q.finish();
    }
    const qint64 n = Zeilen(Dm, Jahr);
    std::printf("Station %s (%s): %s Zeilen bis einschließlich %d auszulagern\n", qPrintable(QFileInfo(Ort.Pfad).fileName()),
                qPrintable(Bench::StationsName(Ort)), qPrintable(Bench::Zahl(double(n))), Jahr);
    const double MassstabS = Bench::Massstab(Ordner, int(n));

    TArchivRueckrufe R;
    QElapsedTimer Tabelle;
    R.Meldung = [&](const QString &Zeile) {
        if (Zeile.startsWith(QStringLiteral("Tabelle: ")))
            Tabelle.start();
        else if (Zeile.startsWith(QStringLiteral("Daten wurden ausgelagert")) || Zeile.startsWith(QStringLiteral("Keine")))
            std::printf("  %-40s %8s s\n", qPrintable(Zeile), qPrintable(Bench::Zahl(Tabelle.nsecsElapsed() / 1e9, 2)));
        else if (Zeile.startsWith(QStringLiteral("Fehler")) || Zeile.startsWith(QStringLiteral("Abbruch")))
            std::printf("  %s\n", qPrintable(Zeile));
    };
    QElapsedTimer Uhr;
    Uhr.start();
    const TArchivErgebnis E = DatenAuslagern(Dm, {Jahr, false, "4"}, R);
    const double s = Uhr.nsecsElapsed() / 1e9;
    if (E != TArchivErgebnis::Fertig) {
        std::fprintf(stderr, "Die Auslagerung ist nicht fertig geworden.\n");
        Dm.CloseStationDatabase();
        Bench::StoppeStation(Ort);
        return 1;
    }
    std::printf("Auslagerung: %s Zeilen in %s s: %s Zeilen/s (übrig bis %d: %s)\n", qPrintable(Bench::Zahl(double(n))),
                qPrintable(Bench::Zahl(s, 2)), qPrintable(Bench::Zahl(s > 0 ? n / s : 0)), Jahr,
                qPrintable(Bench::Zahl(double(Zeilen(Dm, Jahr)))));
    std::printf("%s\n", qPrintable(Bench::Verhaeltnis(s > 0 ? n / s : 0, MassstabS > 0 ? n / MassstabS : 0)));
    Dm.CloseStationDatabase();
    Bench::StoppeStation(Ort);
    return 0;
}
