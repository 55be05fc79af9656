// Imports a generated price-table file and applies generated PLZZonen ranges
// to a large PLZStat on a fresh SQLite station database; prints rows per
// second. Usage: preisdateien_benchmark [price rows] [postcodes] [ranges]
// (defaults 20000, 50000, 1000).

#include "BenchmarkHilfen.h"
#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Falls back to Vorgabe just when the argument is missing. Text that is no number becomes 0,
// because toInt returns 0 on failure, so "abc" as the first argument means no price rows.
int Zahl(int argc, char **argv, int i, int Vorgabe)
{
    return argc > i ? QString::fromLocal8Bit(argv[i]).toInt() : Vorgabe;
}

void Zeige(const char *Was, int Zeilen, const QElapsedTimer &Uhr)
{
    const double s = Uhr.nsecsElapsed() / 1e9;
    std::printf("%s: %d Zeilen in %.3f s: %.0f Zeilen/s\n", Was, Zeilen, s, s > 0 ? Zeilen / s : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is built, which loads the platform plugin. A value already
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int Preiszeilen = Zahl(argc, argv, 1, 20000);
    const int Postleitzahlen = Zahl(argc, argv, 2, 50000);
    const int Bereiche = Zahl(argc, argv, 3, 1000);
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &r) {
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(r.text));
        return 1;
    });
    // Declared before Dm so that it is destroyed after it, and the folder outlives the object that
    // has a database file open in it.
    QTemporaryDir Ordner;
    TDM Dm;
    DM = &Dm;
    Dm.OpenStationDatabaseSQLite(Ordner.filePath("station.db"));
    QSqlDatabase Db = Dm.DatabaseTW();
    QSqlQuery Q(Db);
    for (const QString &s : Bench::SchemaStatements({"PreisTab", "PLZStat", "PLZZonen"}))
        if (!Q.exec(s)) {
            std::fprintf(stderr, "Schema: %s\n", qPrintable(s.left(60)));
            return 1;
        }
    KurierQov = 1;

    // a price-table file: configured products, zones and weight steps
    const int Produkte[] = {0, 5, 9, 15, 16, 17, 18, 19, 20, 21};
    QByteArray Inhalt;
    for (int i = 0; i < Preiszeilen; ++i) {
        // A thousand consecutive rows pair the ten products with the hundred zones once, then the
        // weight step rises. Row 12345 gets product 17 (index 5), zone 34 (1234 % 100) and step
        // 12, which is 60 to 65.
        const int Produkt = Produkte[i % 10];
        const int Zone = (i / 10) % 100;
        const int Stufe = i / 1000;
        Inhalt += ToCp1252(QStringLiteral("1;\"D\";%1;\"%2\";%3;%4;0.75;2.5;\"1,5\";\"0\";\"10%\";3;4;5;10;1.25;12;0;0;0;"
                                          "0;0;0;0;0;0\r\n")
                               .arg(Produkt)
                               .arg(Zone)
                               .arg(Stufe * 5)
                               .arg(Stufe * 5 + 5));
    }
    const QString Datei = Ordner.filePath("PreisTab.txt");
    {
        // The inner block closes the file, and so flushes it, before the import reads it.
        QFile f(Datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(Inhalt) != Inhalt.size())
            return 1;
    }
    QElapsedTimer Uhr;
    Uhr.start();
    if (!Dm.ImportPreisTab(Datei))
        return 1;
    Zeige("Preistabelle importiert", Preiszeilen, Uhr);

    // a large PLZStat and zone ranges across it
    Db.transaction();
    Q.prepare("INSERT INTO PLZStat (PLZ, Land, Ort, Zone, Station) VALUES (?, 'D', 'Ort', 0, 100)");
    for (int p = 0; p < Postleitzahlen; ++p) {
        Q.addBindValue(1000 + p);
        Q.exec();
    }
    // 50000 postcodes and 1000 ranges give a width of 50, so range 2 covers 1100 to 1149. The
    // inner qMax prevents a division by zero, the outer one keeps the width at 1 when there are
    // more ranges than postcodes. A remainder of the division stays outside the ranges.
    const int Breite = qMax(1, Postleitzahlen / qMax(1, Bereiche));
    Q.prepare("INSERT INTO PLZZonen (Zone, PLZVon, PLZBis) VALUES (?, ?, ?)");
    for (int b = 0; b < Bereiche; ++b) {
        Q.addBindValue(b % 4 + 1);
        Q.addBindValue(1000 + b * Breite);
        Q.addBindValue(1000 + b * Breite + Breite - 1);
        Q.exec();
    }
    Q.finish();
    Db.commit();
    // Restarted here so that filling the two tables does not count towards the zone figure.
    Uhr.restart();
    if (!Dm.AktualisierePlzZonen())
        return 1;
    Zeige("Zonen auf PLZStat angewendet", Postleitzahlen, Uhr);
    std::printf("(%d Bereiche)\n", Bereiche);
    // The global must not go on pointing at Dm, which is destroyed on return.
    DM = nullptr;
    return 0;
}
