// Imports a transfer file of N replication lines, orders each followed by the
// line of its pick-up address, through the line dispatch in one transaction
// into a station made by station_generator, and prints the lines per second
// beside a plain bulk insert of the same rows (one prepared statement per
// table, one transaction) measured in the same run. Everything the run
// writes is rolled back at its end, so the station stays as it was.
//   repl_import_benchmark STATION.db [N]          (default 20000 lines)
//   repl_import_benchmark --mariadb ORDNER [N]

#include "BenchmarkHilfen.h"
#include "Station.h"

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/replication/ReplLaufDaten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Process.h"
#include "platform/text/Codepage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString VorgangZeile(int i)
{
    QStringList f(83);
    f[0] = QStringLiteral("R%1").arg(i, 8, 10, QLatin1Char('0'));
    f[2] = "12";
    f[3] = "Kunde Müller";
    f[4] = "03.03.2025 07:45:00";
    f[5] = "30.12.1899";
    f[9] = "Empfänger";
    f[12] = "D";
    f[13] = "10115";
    f[14] = "Berlin";
    f[15] = "05.03.2025";
    f[17] = "30.12.1899";
    f[19] = "12,5";
    f[34] = QString::number(1 + i % 30) + ",5";
    f[35] = "1";
    f[48] = "1";
    f[49] = "2";
    f[64] = "03.03.2025 07:45:00";
    return QStringLiteral("Vorgang;") + f.join(';');
}

QString AbholAdrZeile(int i)
{
    QStringList f(22);
    f[0] = QStringLiteral("R%1").arg(i, 8, 10, QLatin1Char('0'));
    f[1] = "True";
    f[2] = "Absender";
    f[5] = "D";
    f[6] = "04109";
    f[7] = "Leipzig";
    f[8] = "04.03.2025";
    f[14] = "2";
    f[16] = "1";
    f[20] = "03.03.2025 07:45:00";
    return QStringLiteral("AbholAdr;") + f.join(';');
}

// The rows of Tabelle as the import left them.
struct TTabellenZeilen {
    QStringList Spalten;
    QList<QVariantList> Zeilen;
};

TTabellenZeilen LiesZeilen(QSqlDatabase &Db, const QString &Tabelle, const QString &Schluessel)
{
    TTabellenZeilen T;
    QSqlQuery Q(Db);
    if (!Bench::Ausfuehren(Q, QStringLiteral("SELECT * FROM %1 WHERE %2 LIKE 'R%' ORDER BY %2").arg(Tabelle, Schluessel)))
        return T;
    const QSqlRecord R = Q.record();
    for (int k = 0; k < R.count(); ++k)
        T.Spalten << R.fieldName(k);
    while (Q.next()) {
        QVariantList W;
        for (int k = 0; k < R.count(); ++k)
            W << Q.value(k);
        T.Zeilen << W;
    }
    return T;
}

// The same rows once more, with one prepared statement per table in one
// transaction; the seconds, or -1 on an error.
double Masseneinfuegen(QSqlDatabase &Db, const QList<std::pair<QString, TTabellenZeilen>> &Tabellen, int N)
{
    QList<QSqlQuery> Ins;
    for (const auto &[Name, T] : Tabellen) {
        Ins << QSqlQuery(Db);
        QStringList Platz;
        for (int k = 0; k < T.Spalten.size(); ++k)
            Platz << QStringLiteral("?");
        if (!Ins.last().prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(Name, T.Spalten.join(QStringLiteral(", ")), Platz.join(QStringLiteral(", "))))) {
            std::fprintf(stderr, "%s\n", qPrintable(Ins.last().lastError().text()));
            return -1;
        }
    }
    QElapsedTimer Uhr;
    Uhr.start();
    // in the order of the transfer file: each order, then its pick-up address
    for (int i = 0; i < N; ++i) {
        for (int t = 0; t < Tabellen.size(); ++t) {
            const QVariantList &W = Tabellen[t].second.Zeilen.value(i);
            for (int k = 0; k < W.size(); ++k)
                Ins[t].bindValue(k, W[k]);
            if (!Ins[t].exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(Ins[t].lastError().text()));
                return -1;
            }
        }
    }
    const double s = Uhr.nsecsElapsed() / 1e9;
    for (QSqlQuery &Q : Ins)
        Q.finish();
    return s;
}

int Lauf(const QString &Name, const TDbConnectParams &P, int N)
{
    TDM Dm;
    if (!Bench::OeffneStation(Dm, P))
        return 1;
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(8, 0)));
    QStringList Zeilen;
    for (int i = 0; i < N / 2; ++i)
        Zeilen << VorgangZeile(i) << AbholAdrZeile(i);

    QTemporaryDir Ordner;
    // the transfer file as the export writes it, read back and applied as the import does
    const QString Datei = Ordner.filePath("R0000.TXT");
    {
        QFile F(Datei);
        if (!F.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "%s\n", qPrintable(F.errorString()));
            return 1;
        }
        F.write(ToCp1252(Zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    QSqlDatabase Db = Dm.DatabaseTW();
    int Fehler = 0;
    double s = 0, m = 0;
    QString Nachher;
    QList<std::pair<QString, TTabellenZeilen>> Tabellen;
    {
        // everything of the run goes again at the end
        TTransaction Lauf(Dm.DatabaseTWName);
        QElapsedTimer Uhr;
        Uhr.start();
        {
            QFile F(Datei);
            if (!F.open(QIODevice::ReadOnly))
                return 1;
            const QStringList Gelesen = FromCp1252(F.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
            TReplImportLauf Lauf;
            TReplImportZaehler Zaehler;
            if (!ApplyReplDatei(Gelesen, Lauf, Zaehler))
                ++Fehler;
            Fehler += Zaehler.Datenfehler;
        }
        s = Uhr.nsecsElapsed() / 1e9;
        Nachher = Bench::Pruefsumme(Dm, {"SELECT * FROM Vorgang WHERE AuftrNr LIKE 'R%' ORDER BY AuftrNr",
                                         "SELECT * FROM AbholAdr WHERE VScheinNr LIKE 'R%' ORDER BY VScheinNr"});
        Tabellen = {{QStringLiteral("Vorgang"), LiesZeilen(Db, "Vorgang", "AuftrNr")},
                    {QStringLiteral("AbholAdr"), LiesZeilen(Db, "AbholAdr", "VScheinNr")}};
    }
    {
        // the same rows again, after the import's rows went
        TTransaction Lauf(Dm.DatabaseTWName);
        m = Masseneinfuegen(Db, Tabellen, N / 2);
        if (m < 0)
            return 1;
    }
    const int Z = int(Zeilen.size());
    std::printf("%s: Uebertragungsdatei mit %d Zeilen (Vorgang + AbholAdr) in %.3f s, %d Fehler, %lld Meldungen, "
                "Verhaeltnis zum Masseneinfuegen %s\n",
                qPrintable(Name), Z, s, Fehler, static_cast<long long>(DialogSeam::Shown().size()),
                qPrintable(Bench::Verhaeltnis(s > 0 ? Z / s : 0, m > 0 ? Z / m : 0)));
    std::printf("%s: Masseneinfuegen derselben %d Zeilen (vorbereitete Anweisungen, eine Transaktion) in %.3f s: "
                "%.0f Zeilen/s\n",
                qPrintable(Name), Z, m, m > 0 ? Z / m : 0.0);
    std::printf("%s: nach dem Import: %s\n", qPrintable(Name), qPrintable(Nachher));
    Dm.CloseStationDatabase();
    DM = nullptr;
    return Fehler ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SysProcess::PinLocalTimeZone();
    QApplication App(argc, argv);
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return 2; });
    return Bench::AufStation(App.arguments().mid(1), "repl_import_benchmark STATION.db|--mariadb ORDNER [ZEILEN]",
                             [](const QString &Name, const TDbConnectParams &P, int N) { return Lauf(Name, P, N); });
}
