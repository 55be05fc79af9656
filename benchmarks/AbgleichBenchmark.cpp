// The day's order selection and the data comparison on a station made by
// station_generator: one day's orders sorted by each column of the selection
// as a title click does it, then N differences recorded, listed and applied
// (each one priced again and stored in its own transaction), beside the
// yardstick, a plain prepared bulk insert of N rows in the same run.
//   abgleich_benchmark --station STATION.db [N]          (default N 1000)
//   abgleich_benchmark --station --mariadb ORDNER [N]

#include "Station.h"

#include "data/Globals.h"
#include "data/TDM.h"
#include "orders/UAuftragWahl.h"
#include "orders/UDatenabgleich.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Process.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// order i of the generated station (numbered from 0)
QString Nummer(int i) { return QStringLiteral("0100%1").arg(i + 1, 8, 10, QLatin1Char('0')); }

int Lauf(const QString &Name, const TDbConnectParams &P, int N)
{
    TDM Dm;
    if (!Bench::OeffneStation(Dm, P))
        return 1;
    EigeneStatNr = 100;
    AktMaStatus = 3;
    Bench::DialogeBeantworten();
    Dm.PruefeSchema();
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &R) {
        if (R.kind.endsWith("Box"))
            std::fprintf(stderr, "%s\n", qPrintable(R.text));
        return 6;
    });
    QElapsedTimer Uhr;

    // the selection of a day, sorted by each column
    {
        TFAuftragWahl W;
        W.Datum = QDate(2024, 3, 4);
        Uhr.start();
        W.FormShow();
        std::printf("%s: Auftragsauswahl 04.03.2024, %d Auftraege in %lld ms\n", qPrintable(Name),
                    W.Modell->rowCount(), static_cast<long long>(Uhr.elapsed()));
        std::printf("%-24s %10s %10s\n", "Spalte", "auf", "ab");
        for (int c = 0; c < W.Modell->columnCount(); ++c) {
            Uhr.restart();
            W.DBGridFirmenTitleClick(c);
            const qint64 Auf = Uhr.elapsed();
            Uhr.restart();
            W.DBGridFirmenTitleClick(c);
            const qint64 Ab = Uhr.elapsed();
            std::printf("%-24s %7lld ms %7lld ms  (%s)\n",
                        qPrintable(W.Modell->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()), static_cast<long long>(Auf),
                        static_cast<long long>(Ab), qPrintable(W.SortFeld));
        }
        std::fflush(stdout);
    }

    // N differences of orders of 2024: names and, every fourth, the weight
    QSqlQuery Q(Dm.DatabaseTW());
    Q.exec(QStringLiteral("DELETE FROM VorgDiff"));
    Q.finish();
    Uhr.restart();
    for (int i = 0; i < N; ++i) {
        const QString Nr = Nummer(700000 + i * 7);
        const bool Gewicht = i % 4 == 0;
        if (!Dm.SetVorgDiff(Nr, Gewicht ? QStringLiteral("Gewicht") : QStringLiteral("LiefName"),
                            Gewicht ? QStringLiteral("12.5") : QStringLiteral("Abgleich %1").arg(i)))
            return 1;
    }
    const double Erfasst = Uhr.elapsed() / 1000.0;
    TFDatenabgleich D;
    Uhr.restart();
    D.LadeDifferenzen();
    const double Gelistet = Uhr.elapsed() / 1000.0;
    const int Zeilen = D.MyGrid->rowCount();
    D.BtnAlleClick();
    Uhr.restart();
    const bool Ok = D.BtnUebernehmenClick();
    const double Angewandt = Uhr.elapsed() / 1000.0;
    Q.exec(QStringLiteral("SELECT COUNT(*) FROM VorgDiff"));
    const int Rest = Q.next() ? Q.value(0).toInt() : -1;
    Q.finish();

    QTemporaryDir Dir;
    const double Massstab = N / std::max(1e-6, Bench::Massstab(Dir.path(), N));
    const auto JeSekunde = [&](double s) { return N / std::max(1e-6, s); };
    std::printf("%s: %d Differenzen erfasst in %.3f s, %d gelistet in %.3f s, angewandt in %.3f s (%s, %d uebrig)\n",
                qPrintable(Name), N, Erfasst, Zeilen, Gelistet, Angewandt, Ok ? "ok" : "abgebrochen", Rest);
    std::printf("Verhaeltnis Erfassen: %s\n", qPrintable(Bench::Verhaeltnis(JeSekunde(Erfasst), Massstab)));
    std::printf("Verhaeltnis Listen: %s\n", qPrintable(Bench::Verhaeltnis(JeSekunde(Gelistet), Massstab)));
    std::printf("Verhaeltnis Anwenden: %s\n", qPrintable(Bench::Verhaeltnis(JeSekunde(Angewandt), Massstab)));
    std::fflush(stdout);
    Dm.CloseStationDatabase();
    DM = nullptr;
    return Ok && Rest == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SysProcess::PinLocalTimeZone();
    QApplication App(argc, argv);
    QStringList Argumente = App.arguments().mid(1);
    Argumente.removeAll(QStringLiteral("--station"));
    if (Argumente.size() == 1 || (Argumente.size() == 2 && Argumente[0] == "--mariadb"))
        Argumente << QStringLiteral("1000");
    return Bench::AufStation(Argumente, "abgleich_benchmark --station STATION.db|--mariadb ORDNER [N]", Lauf);
}
