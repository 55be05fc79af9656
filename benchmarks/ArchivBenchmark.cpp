// Archives the oldest business year of a station made by station_generator
// (with deletion, as a station does it) and prints the rows moved per second
// beside the yardstick, a plain prepared bulk insert of as many rows in the
// same run. The station file is changed: make a fresh one for every run.
//
// Usage: archiv_benchmark DATEI [JAHR]   (default: the year of the oldest order)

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
    const QStringList Argumente = App.arguments().mid(1);
    if (Argumente.isEmpty()) {
        std::fprintf(stderr, "Aufruf: archiv_benchmark DATEI [JAHR]\n");
        return 2;
    }
    const QString Datei = Argumente[0];
    Bench::DialogeBeantworten();
    TDM Dm;
    if (!Bench::OeffneStation(Dm, Datei))
        return 1;
    int Jahr = Argumente.size() > 1 ? Argumente[1].toInt() : 0;
    if (Jahr == 0) {
        QSqlQuery Q(Dm.DatabaseTW());
        if (Q.exec(QStringLiteral("SELECT MIN(AuftrDat) FROM Vorgang")) && Q.next())
            Jahr = Q.value(0).toDateTime().date().year();
        Q.finish();
    }
    const qint64 n = Zeilen(Dm, Jahr);
    std::printf("Station %s: %s Zeilen bis einschließlich %d auszulagern\n", qPrintable(QFileInfo(Datei).fileName()),
                qPrintable(Bench::Zahl(double(n))), Jahr);
    const double MassstabS = Bench::Massstab(QFileInfo(Datei).absolutePath(), int(n));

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
        return 1;
    }
    std::printf("Auslagerung: %s Zeilen in %s s: %s Zeilen/s (übrig bis %d: %s)\n", qPrintable(Bench::Zahl(double(n))),
                qPrintable(Bench::Zahl(s, 2)), qPrintable(Bench::Zahl(s > 0 ? n / s : 0)), Jahr,
                qPrintable(Bench::Zahl(double(Zeilen(Dm, Jahr)))));
    std::printf("%s\n", qPrintable(Bench::Verhaeltnis(s > 0 ? n / s : 0, MassstabS > 0 ? n / MassstabS : 0)));
    Dm.CloseStationDatabase();
    return 0;
}
