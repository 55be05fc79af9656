// Prices orders of a generated station: one by one, as the order window and
// the imports do, and as a price run (TPreisLauf). Prints the orders per
// second beside the yardstick of a plain prepared insert of as many rows.
//
// Usage: preis_benchmark [DATEI] [N] [ART]
//   DATEI  a station made by station_generator; without it a station of
//          20,000 orders is made in a temp folder first
//   N      orders to price (default 10000), spread over the whole station
//   ART    "einzeln" or "lauf" to time only one of the two (for profiling);
//          "fenster" prices one by one, loads and saves every list-price row
//          and 1,000 customer rows unchanged through their windows, prices
//          again and prints both sums

#include "Station.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"
#include "prices/UPreise.h"
#include "prices/URabatte.h"
#include "platform/sys/Process.h"
#include "data/prices/PreisLauf.h"
#include "records/Kuriere.h"
#include "records/PreisInfo.h"
#include "records/VorgangRec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <optional>

namespace {

double SummeNetto(TDM &Dm, const QVector<TVorgang> &Auftraege)
{
    QVector<TVorgang> Kopien = Auftraege;
    double Summe = 0;
    for (TVorgang &V : Kopien) {
        Dm.BerechneVorgangPreis(V, 0, false, false, false);
        Summe += GetVorgangNetto(V);
    }
    return Summe;
}

// Every list-price row and up to 1,000 customer rows loaded into their
// windows and saved unchanged, every question answered Yes.
void DurchDieFenster(TDM &Dm)
{
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &Rec) {
        return Rec.kind.endsWith(QLatin1String("Box")) ? int(mrYes) : int(mrOk);
    });
    SicherheitsFlags = 0;
    QStringList Laender;
    QList<QPair<int, QString>> Kunden;
    {
        QSqlQuery Q(Dm.DatabaseTW());
        Q.exec(QStringLiteral("SELECT Land FROM Preise ORDER BY Land"));
        while (Q.next())
            Laender << Q.value(0).toString();
        Q.finish();
        Q.exec(QStringLiteral("SELECT FaNr, Land FROM Rabatte ORDER BY FaNr, Land"));
        while (Q.next() && Kunden.size() < 1000)
            Kunden << qMakePair(Q.value(0).toInt(), Q.value(1).toString());
        Q.finish();
    }
    QElapsedTimer Uhr;
    Uhr.start();
    {
        TFPreise F;
        for (const QString &L : Laender) {
            F.EditLandKuerz->setText(L);
            F.ZeigePreise(L);
            F.SpeicherePreise(L);
        }
    }
    for (const auto &K : Kunden) {
        TFRabatte F;
        F.SetKunde(K.first, K.second);
        F.LadeRabatte();
        F.SpeichereRabatte();
    }
    std::printf("Fenster: %d Preise- und %d Rabatte-Zeilen geladen und gespeichert in %s s\n", int(Laender.size()),
                int(Kunden.size()), qPrintable(Bench::Zahl(Uhr.nsecsElapsed() / 1e9, 3)));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SysProcess::PinLocalTimeZone(); // as the program starts
    QApplication App(argc, argv);
    const QStringList Argumente = App.arguments().mid(1);
    QTemporaryDir Ordner;
    QString Datei = Argumente.value(0);
    if (Datei.isEmpty()) {
        Datei = Ordner.filePath(QStringLiteral("station.db"));
        Bench::TStationGroesse Klein;
        Klein.Auftraege = 20000;
        if (!Bench::ErzeugeStation(Datei, Klein, false))
            return 1;
    }
    const int N = Argumente.size() > 1 ? qMax(1, Argumente[1].toInt()) : 10000;
    Bench::DialogeBeantworten();
    TDM Dm;
    if (!Bench::OeffneStation(Dm, Datei))
        return 1;

    // the orders, spread over the station, read through the store
    QStringList Nummern;
    {
        QSqlQuery Q(Dm.DatabaseTW());
        Q.exec(QStringLiteral("SELECT COUNT(*) FROM Vorgang"));
        const int Alle = Q.next() ? Q.value(0).toInt() : 0;
        Q.finish();
        const int Schritt = qMax(1, Alle / N);
        Q.exec(QStringLiteral("SELECT AuftrNr FROM Vorgang ORDER BY AuftrNr"));
        for (int i = 0; Q.next() && Nummern.size() < N; ++i)
            if (i % Schritt == 0)
                Nummern << Q.value(0).toString();
    }
    QVector<TVorgang> Auftraege;
    for (const QString &Nr : Nummern) {
        TVorgang V;
        if (!Dm.LoadTVorgang(Nr, V))
            continue;
        // priced as new: no invoice yet, the delivering station looked up
        V.Rech_Gedruckt = false;
        V.LiefStation = -1;
        Auftraege << V;
    }
    std::printf("Station %s: %d Auftraege zu berechnen\n", qPrintable(QFileInfo(Datei).fileName()), int(Auftraege.size()));
    const QString Massstab = Bench::MassstabText(QFileInfo(Datei).absolutePath(), int(Auftraege.size()));

    const QString Art = Argumente.value(2);
    if (Art == QLatin1String("fenster")) {
        const double Vorher = SummeNetto(Dm, Auftraege);
        DurchDieFenster(Dm);
        const double Nachher = SummeNetto(Dm, Auftraege);
        std::printf("Summe netto vorher %s, nachher %s: %s\n", qPrintable(Bench::Zahl(Vorher, 2)),
                    qPrintable(Bench::Zahl(Nachher, 2)), Vorher == Nachher ? "gleich" : "VERSCHIEDEN");
        Dm.CloseStationDatabase();
        DM = nullptr;
        return Vorher == Nachher ? 0 : 1;
    }
    for (const bool MitLauf : {false, true}) {
        if ((MitLauf && Art == QLatin1String("einzeln")) || (!MitLauf && Art == QLatin1String("lauf")))
            continue;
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
        std::printf("%-10s %8d Auftraege in %7s s: %9s Auftraege/s (Summe netto %s)\n", MitLauf ? "Preislauf" : "Einzeln",
                    int(Kopien.size()), qPrintable(Bench::Zahl(Sekunden, 3)),
                    qPrintable(Bench::Zahl(Sekunden > 0 ? Kopien.size() / Sekunden : 0.0)),
                    qPrintable(Bench::Zahl(Summe, 2)));
    }
    std::printf("%s\n", qPrintable(Massstab));
    Dm.CloseStationDatabase();
    DM = nullptr;
    return 0;
}
