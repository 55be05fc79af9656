// Imports a transfer file of N generated replication lines of orders, each
// followed by the line of its pick-up address, through the line dispatch on
// SQLite in one transaction, and prints the lines per second beside a plain bulk insert of
// the same rows (one prepared statement per table, one transaction) measured
// in the same run.
//   repl_import_benchmark [N]    (default 2000)

#include "BenchmarkHilfen.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/replication/ReplLaufDaten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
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

TTabellenZeilen LiesZeilen(QSqlDatabase &Db, const QString &Tabelle)
{
    TTabellenZeilen T;
    QSqlQuery Q(Db);
    if (!Bench::Ausfuehren(Q, QStringLiteral("SELECT * FROM ") + Tabelle))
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
    QSqlQuery Leeren(Db);
    for (const auto &[Name, T] : Tabellen)
        if (!Bench::Ausfuehren(Leeren, QStringLiteral("DELETE FROM ") + Name))
            return -1;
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
    Db.transaction();
    // in the order of the transfer file: each order, then its pick-up address
    for (int i = 0; i < N; ++i) {
        for (int t = 0; t < Tabellen.size(); ++t) {
            const QVariantList &W = Tabellen[t].second.Zeilen.value(i);
            for (int k = 0; k < W.size(); ++k)
                Ins[t].bindValue(k, W[k]);
            if (!Ins[t].exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(Ins[t].lastError().text()));
                Db.rollback();
                return -1;
            }
        }
    }
    Db.commit();
    return Uhr.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return 2; });

    QTemporaryDir Ordner;
    TDbConnectParams P;
    P.Backend = TDbBackend::SQLite;
    P.FilePath = Ordner.filePath("station.db");
    TDM Dm;
    DM = &Dm;
    try {
        Dm.OpenStationDatabase(P);
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "SQLite: %s\n", qPrintable(e.Message()));
        return 1;
    }
    {
        QSqlQuery Q(Dm.DatabaseTW());
        for (const QString &s : Bench::SchemaStatements({"Vorgang", "AbholAdr", "ScanDat"}))
            Q.exec(s);
    }
    QStringList Zeilen;
    for (int i = 0; i < N; ++i)
        Zeilen << VorgangZeile(i) << AbholAdrZeile(i);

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
    int Fehler = 0;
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
    const double s = Uhr.nsecsElapsed() / 1e9;
    std::printf("SQLite: Uebertragungsdatei mit %d Zeilen (Vorgang + AbholAdr) in %.2f s: %.0f Zeilen/s, %d Fehler, %lld Meldungen\n",
                int(Zeilen.size()), s, s > 0 ? Zeilen.size() / s : 0.0, Fehler,
                static_cast<long long>(DialogSeam::Shown().size()));

    QSqlDatabase Db = Dm.DatabaseTW();
    const QList<std::pair<QString, TTabellenZeilen>> Tabellen = {{QStringLiteral("Vorgang"), LiesZeilen(Db, "Vorgang")},
                                                                 {QStringLiteral("AbholAdr"), LiesZeilen(Db, "AbholAdr")}};
    const double m = Masseneinfuegen(Db, Tabellen, N);
    if (m < 0)
        return 1;
    std::printf("SQLite: Masseneinfuegen derselben %d Zeilen (vorbereitete Anweisungen, eine Transaktion) in %.3f s: "
                "%.0f Zeilen/s\n",
                int(Zeilen.size()), m, m > 0 ? Zeilen.size() / m : 0.0);
    std::printf("SQLite: Verhaeltnis Import / Masseneinfuegen: %.1f\n", m > 0 ? s / m : 0.0);
    DM = nullptr;
    return Fehler ? 1 : 0;
}
