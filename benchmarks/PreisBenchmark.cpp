// Prices N generated orders on a fresh SQLite station database and prints
// the orders per second. Usage: preis_benchmark [N] (default 10000).

#include "data/TDM.h"
#include "prices/PreisLauf.h"
#include "records/Kuriere.h"
#include "records/PreisInfo.h"
#include "records/VorgangRec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {

// The CREATE statements of the named tables from the set-up script.
QStringList SchemaStatements(const QStringList &Tabellen)
{
    QFile f(QStringLiteral(TRAMBEL_RESOURCE_DIR) + "/Fuelle_DB.sql");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList Ergebnis, Aktuell;
    bool Sammeln = false;
    static const QRegularExpression Kopf(QStringLiteral("^CREATE TABLE (\\w+)"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &z : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString t = z.trimmed();
        if (!Sammeln) {
            const auto m = Kopf.match(t);
            if (!m.hasMatch() || !Tabellen.contains(m.captured(1), Qt::CaseInsensitive))
                continue;
            Sammeln = true;
        }
        Aktuell << z;
        if (t.endsWith(';')) {
            Ergebnis << Aktuell.join('\n').chopped(1);
            Aktuell.clear();
            Sammeln = false;
        }
    }
    return Ergebnis;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir Ordner;
    TDM Dm;
    DM = &Dm;
    Dm.OpenStationDatabaseSQLite(Ordner.filePath("station.db"));
    QSqlDatabase Db = Dm.DatabaseTW();
    QSqlQuery Q(Db);
    for (const QString &s : SchemaStatements({"Preise", "Rabatte", "PLZStat", "PLZStatA", "VSonder", "PaketInfo"}))
        if (!Q.exec(s)) {
            std::fprintf(stderr, "Schema: %s\n", qPrintable(s.left(60)));
            return 1;
        }
    KurierQov = 1;
    // price rows: the country row and 100 customers, 1000 postcodes in 8 zones
    Db.transaction();
    Q.exec("INSERT INTO Preise (Land, Z1, Z2, Z3, Z4, G1kg, G1, G2kg, G2, T3, S1, S9) "
           "VALUES ('D', 6, 8, 10, 12, 1, 0.5, 5, 0.4, 6, 5, 3)");
    for (int k = 1; k <= 100; ++k)
        Q.exec(QStringLiteral("INSERT INTO Rabatte (FaNr, Land, Z1, Z2, Z3, Z4, G1kg, G1, G2kg, G2, T3, S1, S9, "
                              "RabattArt, W51) VALUES (%1, 'D', 6, 8, 10, 12, 1, 0.5, 5, 0.4, 6, 5, 3, 0, 10)")
                   .arg(k));
    for (int p = 0; p < 1000; ++p)
        Q.exec(QStringLiteral("INSERT INTO PLZStat (PLZ, Land, Ort, Zone, Station, Tour) VALUES (%1, 'D', 'Ort', %2, "
                              "100, 1)")
                   .arg(10000 + p)
                   .arg(p % 8 + 1));
    Db.commit();

    QVector<TVorgang> Auftraege(N);
    for (int i = 0; i < N; ++i) {
        TVorgang &V = Auftraege[i];
        V.AuftrNr = QStringLiteral("0100%1").arg(i, 8, 10, QChar('0'));
        V.FaNr = i % 150 + 1; // some customers without a row of their own
        V.LiefLand = "D";
        V.LiefPlz = QString::number(10000 + i % 1000);
        V.LiefStation = -1;
        V.KurierId = 1;
        V.Gewicht = 0.5 + (i % 40) * 0.7;
        V.LiefZeitBis = 8 + i % 6;
        V.Sonderleistung = (i % 3 == 0) ? (1 | 512) : 0;
        V.Anzahl = 1;
        V.FestPreis = -1;
    }
    // once as a price run, once order by order as the order window prices
    for (const bool MitLauf : {true, false}) {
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
        std::printf("%s: %d Auftraege in %.3f s: %.0f Auftraege/s (Summe netto %.2f)\n",
                    MitLauf ? "Preislauf" : "Einzeln", N, Sekunden, Sekunden > 0 ? N / Sekunden : 0.0, Summe);
    }
    DM = nullptr;
    return 0;
}
