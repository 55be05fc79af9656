// Times each search statement that the program runs on orders, scans and
// postcodes, on a station made by station_generator, and the walk of the
// large tables. Then the start-up patch sequence: on a station made with
// --ohne-suchindizes its first run adds the indexes (the file is changed!)
// and the searches are timed once more.
//
// Usage: such_benchmark DATEI [WIEDERHOLUNGEN]   (default 50 runs per search)

#include "Station.h"

#include "data/TDM.h"
#include "records/VorgangRec.h"
#include "platform/sys/Process.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One row of the result table. Sql only feeds the plan column, while Lauf runs and times the
// search through TDM on its own, so a statement changed in TDM has to be changed here too or the
// printed plan belongs to another query.
struct TSuche {
    const char *Name;
    QString Sql;                          // the statement as the code runs it, for the plan
    std::function<int(int)> Lauf;         // run number i; gives the rows found
};

// The query plan of SQLite in one line.
QString Plan(TDM &Dm, const QString &Sql)
{
    if (Sql.isEmpty())
        return QString();
    // Named placeholders become question marks so that the values can be bound by position below.
    // The GetSendungen statement, for example, has :FaNr, :Von and :NachBis and gets three marks.
    // The pattern takes any colon followed by word characters, so a statement listed here must not
    // hold such text in a literal.
    QString s = Sql;
    s.replace(QRegularExpression(QStringLiteral(":\\w+")), QStringLiteral("?"));
    QSqlQuery Q(Dm.DatabaseTW());
    QStringList Teile;
    if (!Q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + s))
        return QString();
    // Every mark is bound to null, since only the plan is wanted and no row of the tables is read
    // for a result.
    for (int i = 0; i < s.count(QLatin1Char('?')); ++i)
        Q.bindValue(i, QVariant());
    // Column 3 of EXPLAIN QUERY PLAN holds the readable detail, one row per step. If the statement
    // fails, the result stays empty and so does the plan column.
    if (Q.exec())
        while (Q.next())
            Teile << Q.value(3).toString();
    return Teile.join(QStringLiteral("; "));
}

// Counts from the current row to the end and leaves Q there, still open. The caller closes it.
int Zeilen(TQuery &Q)
{
    int n = 0;
    for (; !Q.Eof(); Q.Next())
        ++n;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    // This has to come before QApplication is constructed, because Qt picks its platform plugin
    // there. A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SysProcess::PinLocalTimeZone(); // as the program starts
    QApplication App(argc, argv);
    const QStringList Argumente = App.arguments().mid(1);
    if (Argumente.isEmpty()) {
        std::fprintf(stderr, "Aufruf: such_benchmark DATEI [WIEDERHOLUNGEN]\n");
        return 2;
    }
    const QString Datei = Argumente[0];
    // Text that is not a number gives 0 and is raised to 1, so the averages never divide by zero
    // and the maximum always has a value to look at.
    const int K = Argumente.size() > 1 ? qMax(1, Argumente[1].toInt()) : 50;
    Bench::DialogeBeantworten();
    TDM Dm;
    if (!Bench::OeffneStation(Dm, Datei))
        return 1;

    // what the searches look for, spread over the station
    int Auftraege = 0;
    {
        QSqlQuery Q(Dm.DatabaseTW());
        Q.exec(QStringLiteral("SELECT COUNT(*) FROM Vorgang"));
        Auftraege = Q.next() ? Q.value(0).toInt() : 0;
    }
    // Nr takes its number modulo this count, so an empty table or a failed count must end the run
    // here.
    if (Auftraege == 0)
        return 1;
    // Scatters the runs over the order numbers and gives the same number for the same i each time.
    // With 1,000,000 orders, i = 1 gives n = 37406 and the number 010000037407. The product needs
    // 64 bits: it would leave the int range from i = 2071 on.
    const auto Nr = [&](int i) {
        const int n = int((qint64(i) * 7919 * 131 + 17) % Auftraege);
        return QStringLiteral("0100%1").arg(n + 1, 8, 10, QLatin1Char('0'));
    };
    // The way back from Nr: drops the four leading characters and returns the number counted from
    // 0, so 010000037407 gives 37406.
    const auto Nummer = [](const QString &Nr) { return Nr.mid(4).toInt() - 1; };
    // Days from 2022-01-01 to 2024-12-25. 97 and 1090 share no factor, so a day comes again only
    // after 1090 runs.
    const auto Tag = [](int i) { return QDate(2022, 1, 1).addDays((i * 97) % 1090); };
    // Postcodes in steps of 11 from 01067 to 91256, padded to five digits. For i = 1 the index is
    // 613 and the postcode 07810.
    const auto Plz = [](int i) { return QString::number(1067 + ((i * 613) % 8200) * 11).rightJustified(5, QLatin1Char('0')); };
    const auto Kunde = [](int i) { return 1 + (i * 37) % 200; };
    // orders that have a reference number, exchange legs and invoices
    const auto MitReferenz = [&](int i) {
        // Rounds down to a block of 50 and takes its entry 17: order 37406 leads to 37417 and so
        // to REF00000037417.
        const int n = (Nummer(Nr(i)) / 50) * 50 + 17;
        return QStringLiteral("REF%1").arg(n, 11, 10, QLatin1Char('0'));
    };
    // Entry 51 of the block of 100, counted from 0. The caller adds 1 to get the order number, so
    // 37406 leads to 37451 and to order 010000037452.
    const auto Tauschauftrag = [&](int i) { return (Nummer(Nr(i)) / 100) * 100 + 51; };
    const auto Rechnung = [&](int i) {
        // The invoice number is made of year, month and customer, with the month before the chosen
        // day. For i = 1 the day is 2022-04-08 and the customer 38, which gives 22030038.
        const QDate d = Tag(i).addMonths(-1);
        return QStringLiteral("%1%2%3").arg(d.year() % 100, 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0'))
            .arg(Kunde(i), 4, 10, QLatin1Char('0'));
    };

    // The lambdas hold Dm and the helpers above by reference, so the list must not outlive them.
    // What a lambda returns goes into the Zeilen column: a real count for some searches, just 1 or
    // 0 for found or not for others.
    std::vector<TSuche> Suchen = {
        {"Auftrag nach Nummer (LoadTVorgang)", "Select * From Vorgang Where AuftrNr = :AuftrNr",
         [&](int i) { TVorgang V; return Dm.LoadTVorgang(Nr(i), V) ? 1 : 0; }},
        {"Sendungen Kunde/Monat (GetSendungen)",
         "SELECT COUNT(FaNr) AS Anzahl FROM VORGANG WHERE FaNr = :FaNr AND AuftrDat >= :Von AND AuftrDat < :NachBis AND RechEmpf = 0",
         [&](int i) { return Dm.GetSendungen(Tag(i).month(), Tag(i).year(), Kunde(i)); }},
        {"Umsatz Kunde/Monat (GetNettoUmsatz)",
         "Select * From Vorgang Where (FaNr = :FaNr) And (AuftrDat >= :Von) And (AuftrDat < :NachBis) And (RechEmpf = 0)",
         [&](int i) {
             // The call takes the first and the last day of the month, here for example 2022-04-01
             // and 2022-04-30, while the statement shown for the plan compares with an exclusive
             // upper bound.
             const QDate Von(Tag(i).year(), Tag(i).month(), 1);
             return int(Dm.GetNettoUmsatz(Kunde(i), Von, Von.addMonths(1).addDays(-1)) > 0);
         }},
        {"Rechnungsnummer (SetKomplettGutschrift)", "Select AuftrNr From Vorgang Where RechNr = :RechNr",
         [&](int i) {
             // the search of the credit note, without its writes
             Dm.ExecSQL("Select AuftrNr From Vorgang\nWhere RechNr = :RechNr", QString(), &Dm.QueryVorgang, true,
                        {{"RechNr", Rechnung(i)}});
             const int n = Zeilen(Dm.QueryVorgang);
             Dm.QueryVorgang.Close();
             return n;
         }},
        {"Referenzauftrag (SucheReferenzAuftrag)", "SELECT AuftrNr FROM Vorgang  WHERE RefAuftragNr = :RefNr",
         [&](int i) { QString A; return Dm.SucheReferenzAuftrag(MitReferenz(i), A) ? 1 : 0; }},
        {"Austausch-Hauptauftrag (GetAustauschMehrgewicht)",
         "SELECT AuftrNr FROM Vorgang WHERE AustauschVsNr = :AuftrNr AND AuftrDat >= :TagVon AND AuftrDat < :TagBis",
         [&](int i) {
             TVorgang V;
             // The order is loaded inside the timed run, so this row's time covers that load as
             // well, while its plan describes only the search for the main order.
             Dm.LoadTVorgang(QStringLiteral("0100%1").arg(Tauschauftrag(i) + 1, 8, 10, QLatin1Char('0')), V);
             double Haupt = 0;
             return Dm.GetAustauschMehrgewicht(V, Haupt) >= 0 ? 1 : 0;
         }},
        {"Rechnung gedruckt? (IsRechnungGedruckt)", "SELECT Rech_Gedruckt FROM Vorgang WHERE AuftrNr = :AuftrNr",
         [&](int i) { return Dm.IsRechnungGedruckt(Nr(i)) ? 1 : 0; }},
        {"Scan eines Pakets (ScanExists)",
         "SELECT ScanDatId FROM ScanDat WHERE AuftrNr = :AuftrNr AND Paket_Nr = :PaketNr AND ScanArtNr = :ScanArtNr",
         [&](int i) { int Id = 0; return Dm.ScanExists(Id, 1, Nr(i), 1) ? 1 : 0; }},
        {"Scans eines Auftrags (GetScanDatCount)", "Select AuftrNr From ScanDat Where (AuftrNr = :AuftrNr)",
         [&](int i) { return Dm.GetScanDatCount(Nr(i)); }},
        {"Zustellscans (Scan1Und2OK)", "SELECT Paket_Nr FROM ScanDat WHERE AuftrNr = :AuftrNr AND ScanArtNr = 1 ORDER BY Paket_Nr DESC",
         [&](int i) { int Status = 0; return Dm.Scan1Und2OK(Nr(i), Status) ? 1 : 0; }},
        {"Letzte Scannummer (MAX ScanDatId)", "SELECT MAX(ScanDatId) AS MaxNr FROM ScanDat",
         [&](int) {
             // The statement takes no value, so every run repeats the same search and the row
             // count is fixed at 1.
             Dm.ExecSQL("SELECT MAX(ScanDatId) AS MaxNr FROM ScanDat", QString(), &Dm.QueryScanDat, true);
             Dm.QueryScanDat.Close();
             return 1;
         }},
        {"Zustellstation (GetLiefStation)", "Select * From PlzStat Where Plz = :PLZ",
         [&](int i) { int Tour = 0; return Dm.GetLiefStation("D", Plz(i), Tour) > 0 ? 1 : 0; }},
        {"Zone (Get_Zone)", "Select Zone From PLZStat Where (Land = :Land) And (PLZ = :PLZ)",
         [&](int i) { return Dm.Get_Zone("D", Plz(i)) > 0 ? 1 : 0; }},
        {"Station (GetStation)", "Select Station From PLZStat Where (Land = :Land) And (PLZ = :PLZ)",
         [&](int i) { return Dm.GetStation("D", Plz(i)) > 0 ? 1 : 0; }},
        {"Orte einer PLZ (GetPlzInfo)", "SELECT Ort, Station, Laufzeit FROM PLZStat WHERE Land = :Land AND PLZ = :PLZ ORDER BY Ort",
         [&](int i) {
             int Station = 0;
             QString Ort;
             // Works back from the postcode to its index, because the place names are built from
             // it: 07810 gives 613 and the place "Ort 613-2".
             const int k = (Plz(i).toInt() - 1067) / 11;
             Dm.GetPlzInfo("D", Plz(i), QStringLiteral("Ort %1-2").arg(k), QColor(), Station, Ort);
             return Ort.isEmpty() ? 0 : 1;
         }},
        // searches of the order search and scan windows that the issue names; the built code does not run them yet
        {"Auftraege eines Tages", "SELECT * FROM Vorgang WHERE AuftrDat >= :Von AND AuftrDat < :Bis",
         [&](int i) {
             // From midnight up to but not including the next midnight, so orders with any time of
             // day are found and none counts for two days.
             Dm.ExecSQL("SELECT * FROM Vorgang WHERE AuftrDat >= :Von AND AuftrDat < :Bis", QString(), &Dm.QueryVorgang, true,
                        {{"Von", QDateTime(Tag(i), QTime(0, 0))}, {"Bis", QDateTime(Tag(i).addDays(1), QTime(0, 0))}});
             const int n = Dm.QueryVorgang.RecordCount();
             Dm.QueryVorgang.Close();
             return n;
         }},
        {"Auftraege eines Tages, neueste zuerst",
         "SELECT * FROM Vorgang WHERE AuftrDat >= :Von AND AuftrDat < :Bis ORDER BY AuftrDat DESC",
         [&](int i) {
             // The same range as in the entry before, so the difference between the two rows shows
             // what the sorting costs.
             Dm.ExecSQL("SELECT * FROM Vorgang WHERE AuftrDat >= :Von AND AuftrDat < :Bis ORDER BY AuftrDat DESC", QString(),
                        &Dm.QueryVorgang, true,
                        {{"Von", QDateTime(Tag(i), QTime(0, 0))}, {"Bis", QDateTime(Tag(i).addDays(1), QTime(0, 0))}});
             const int n = Dm.QueryVorgang.RecordCount();
             Dm.QueryVorgang.Close();
             return n;
         }},
        {"Scans eines Tages", "SELECT * FROM ScanDat WHERE ScanDatum = :Tag",
         [&](int i) {
             // Compares for equality with midnight, so only scans whose ScanDatum is stored
             // without a time of day are found.
             Dm.ExecSQL("SELECT * FROM ScanDat WHERE ScanDatum = :Tag", QString(), &Dm.QueryScanDat, true,
                        {{"Tag", QDateTime(Tag(i), QTime(0, 0))}});
             const int n = Dm.QueryScanDat.RecordCount();
             Dm.QueryScanDat.Close();
             return n;
         }},
        {"Empfaengername (LIKE)", "SELECT AuftrNr, LiefName, AuftrDat FROM Vorgang WHERE LiefName LIKE :Name",
         [&](int i) {
             // The percent sign at the end makes this a search by prefix: run 1 looks for
             // "Empfänger 1007%", which also matches longer numbers beginning with 1007.
             Dm.ExecSQL("SELECT AuftrNr, LiefName, AuftrDat FROM Vorgang WHERE LiefName LIKE :Name", QString(), &Dm.QueryVorgang,
                        true, {{"Name", QStringLiteral("Empfänger %1%").arg(1000 + i * 7)}});
             const int n = Dm.QueryVorgang.RecordCount();
             Dm.QueryVorgang.Close();
             return n;
         }},
    };

    // Adds up over both rounds of Messen and later sets the number of rows for the yardstick. With
    // 19 searches and 50 runs, one round gives 950 and two give 1900.
    int Ausfuehrungen = 0;
    const auto Messen = [&](const char *Titel) {
        std::printf("\n%s: %s Auftraege, %d Laeufe je Suche\n", Titel, qPrintable(Bench::Zahl(Auftraege)), K);
        std::printf("%-50s %9s %9s %9s  %s\n", "Suche", "ms/Lauf", "max ms", "Zeilen", "Plan");
        for (const TSuche &S : Suchen) {
            std::vector<double> Zeiten;
            qint64 Gefunden = 0;
            // Each round passes the same values of i, so the times before and after the patch come
            // from the same searches.
            for (int i = 0; i < K; ++i) {
                QElapsedTimer Uhr;
                Uhr.start();
                Gefunden += S.Lauf(i);
                Zeiten.push_back(Uhr.nsecsElapsed() / 1e6);
            }
            Ausfuehrungen += K;
            double Summe = 0;
            for (double z : Zeiten)
                Summe += z;
            // The plan is asked for after the timed runs, so it does not count in them, and it is
            // read anew in each round to show indexes added in between.
            std::printf("%-50s %9s %9s %9s  %s\n", S.Name, qPrintable(Bench::Zahl(Summe / K, 3)),
                        qPrintable(Bench::Zahl(*std::max_element(Zeiten.begin(), Zeiten.end()), 3)),
                        qPrintable(Bench::Zahl(double(Gefunden) / K, 1)), qPrintable(Plan(Dm, S.Sql)));
            std::fflush(stdout);
        }
    };
    Messen("Suchen");

    // the table components walk the large tables as they read them
    for (TTable *T : {&Dm.TableVorgang, &Dm.TableScanDat}) {
        // Both tables share this loop, and the address of the component decides which name is
        // bound.
        T->Bind(Dm.DatabaseTWName, QString(), T == &Dm.TableVorgang ? QStringLiteral("Vorgang") : QStringLiteral("ScanDat"));
        QElapsedTimer Uhr;
        Uhr.start();
        T->Open();
        const double Oeffnen = Uhr.nsecsElapsed() / 1e6;
        int n = 0;
        // Reading stops at 100,000 rows to bound the time. RecordCount below is timed separately
        // and reports the table's full count, so the two figures may differ.
        for (; !T->Eof() && n < 100000; T->Next())
            ++n;
        const double Lesen = Uhr.nsecsElapsed() / 1e6 - Oeffnen;
        Uhr.restart();
        const int Alle = T->RecordCount();
        const double Zaehlen = Uhr.nsecsElapsed() / 1e6;
        std::printf("%s: Open %s ms, %s Zeilen gelesen in %s ms, RecordCount %s in %s ms\n", qPrintable(T->Name()),
                    qPrintable(Bench::Zahl(Oeffnen, 1)), qPrintable(Bench::Zahl(n)), qPrintable(Bench::Zahl(Lesen, 1)),
                    qPrintable(Bench::Zahl(Alle)), qPrintable(Bench::Zahl(Zaehlen, 1)));
        T->Close();
    }

    // the start-up patch sequence, twice
    bool Angelegt = false;
    for (int Start = 1; Start <= 2; ++Start) {
        // Has to be asked before PruefeSchema, which may create the index. This one index stands
        // for the whole set of search indexes.
        bool Vorher = Dm.IndexExistiert(QStringLiteral("Vorgang"), QStringLiteral("Vorgang_AuftrDat"));
        QElapsedTimer Uhr;
        Uhr.start();
        // The first pass may have indexes to build. The second shows what the check costs at a
        // start when they are already there.
        Dm.PruefeSchema();
        std::printf("Start %d: Pruefung des Schemas in %s ms%s\n", Start, qPrintable(Bench::Zahl(Uhr.nsecsElapsed() / 1e6, 1)),
                    !Vorher && Dm.IndexExistiert(QStringLiteral("Vorgang"), QStringLiteral("Vorgang_AuftrDat"))
                        ? " (Suchindizes angelegt)" : "");
        Angelegt = Angelegt || !Vorher;
    }
    // When the index was there from the start, a second round would only repeat the first, so it
    // is left out.
    if (Angelegt)
        Messen("Suchen nach dem Patch");
    // The scratch file goes into the station's own folder, so the yardstick is measured on the
    // same drive as the searches.
    std::printf("\n%s\n", qPrintable(Bench::MassstabText(QFileInfo(Datei).absolutePath(), Ausfuehrungen)));
    Dm.CloseStationDatabase();
    // Dm is a local object and ends with main, so the global pointer must not keep its address.
    DM = nullptr;
    return 0;
}
