// Both postcode lists of a generated station as PDF: the postcode list over
// every row of PLZStat as the postcode administration lists them, and the
// economic-centre list. Prints rows per second of each beside the yardstick
// of as many rows.
//   build-rel/benchmarks/station_generator station.db 1000
//   build-rel/benchmarks/plzdruck_benchmark station.db

#include "Station.h"

#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/ReportPLZDruck.h"
#include "masterdata/UPLZV.h"
#include "masterdata/UPlzWestHubBild.h"
#include "platform/report/QuickRep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: plzdruck_benchmark STATION.DB\n");
        return 2;
    }
    Bench::DialogeBeantworten();
    TDM Dm;
    if (!Bench::OeffneStation(Dm, QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath()))
        return 1;
    QTemporaryDir Ordner;
    QString Fehler;

    // the postcode list: the rows read as the grid reads them, then the PDF
    QElapsedTimer Uhr;
    Uhr.start();
    TPlzModell Modell(nullptr);
    try {
        TQuery &Q = Dm.TmpQuery;
        SqlRun::Oeffne(Q, "SELECT * FROM PLZStat WHERE Land = :Land ORDER BY Land, PLZ, Ort", {{"Land", "D"}});
        std::vector<QVector<QVariant>> Zeilen;
        Zeilen.reserve(size_t(Q.RecordCount()));
        for (Q.First(); !Q.Eof(); Q.Next()) {
            QVector<QVariant> Z(Q.FieldCount());
            for (int i = 0; i < Q.FieldCount(); ++i)
                Z[i] = Q.Fields(i).Value();
            Zeilen.push_back(std::move(Z));
        }
        Modell.Setze(Q.FieldNames(), std::move(Zeilen), true);
        Q.Close();
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    const int N = Modell.rowCount();
    int Seiten = 0;
    {
        TRepPLZDruck Rep;
        Rep.Modell = &Modell;
        if (!Rep.QuickRep1->ExportToPdf(Ordner.filePath("plz.pdf"), Fehler)) {
            std::fprintf(stderr, "%s\n", qPrintable(Fehler));
            return 1;
        }
        Seiten = int(Rep.QuickRep1->QRPrinter()->Pages.size());
    }
    const double PlzSekunden = Uhr.nsecsElapsed() / 1e9;
    std::printf("PLZ-Liste: %d Zeilen, %d Seiten in %.3f s: %s Zeilen/s %s\n", N, Seiten, PlzSekunden,
                qPrintable(Bench::Zahl(PlzSekunden > 0 ? N / PlzSekunden : 0, 0)),
                qPrintable(Bench::MassstabText(Ordner.path(), N)));

    // the economic centres: read, grouped, sorted and printed
    Uhr.restart();
    QList<TWZZeile> Zeilen;
    if (!LeseWZZeilen(Zeilen))
        return 1;
    TRWirtschaftszentren Wz;
    Wz.Eintraege = BildeWirtschaftszentren(Zeilen);
    if (!Wz.QuickRep1->ExportToPdf(Ordner.filePath("wz.pdf"), Fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(Fehler));
        return 1;
    }
    const double WzSekunden = Uhr.nsecsElapsed() / 1e9;
    std::printf("Wirtschaftszentren: %lld Zeilen, %lld Eintraege, %lld Seiten in %.3f s: %s Zeilen/s %s\n",
                static_cast<long long>(Zeilen.size()), static_cast<long long>(Wz.Eintraege.size()),
                static_cast<long long>(Wz.QuickRep1->QRPrinter()->Pages.size()), WzSekunden,
                qPrintable(Bench::Zahl(WzSekunden > 0 ? Zeilen.size() / WzSekunden : 0, 0)),
                qPrintable(Bench::MassstabText(Ordner.path(), int(Zeilen.size()))));
    return 0;
}
