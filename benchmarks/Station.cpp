/*
 * Generates station databases of a chosen size on SQLite or MariaDB and gives the benchmarks what
 * they need to open, run on and compare them. Generation runs the set-up script, fills the tables
 * one after another over one connection, then lets a TDM apply its patch sequence and can finally
 * take the search indexes away again. Rows are derived from their row number or a seeded
 * generator, so orders, parcels, scans, customers and postcodes refer to each other without being
 * read back. A benchmark run goes from the arguments to a place, from the place to connection
 * parameters, and through a callback to stopping the server. Opening a station sets the global DM
 * and the global column flags, which then describe the station opened last.
 */
#include "Station.h"

#include "BenchmarkHilfen.h"

#include "data/AllgFunktionen.h"
#include "data/DBImport.h"
#include "records/Kuriere.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSqlRecord>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <random>

namespace Bench {

namespace {

constexpr const char *Datumsform = "yyyy-MM-dd hh:mm:ss"; // how the data layer stores dates on SQLite

QString DatumText(const QDateTime &D) { return D.toString(QLatin1String(Datumsform)); }

// The set-up script as the set-up window runs it: batch by batch, adapted.
bool FuehreSetupAus(const QString &Verbindung)
{
    QFile f(QStringLiteral(TRAMBEL_RESOURCE_DIR) + QStringLiteral("/Fuelle_DB.sql"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "Fuelle_DB.sql nicht gefunden\n");
        return false;
    }
    TQuery Q;
    Q.SetDatabaseName(Verbindung);
    for (QString b : SetupBatches(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))) {
        b = b.trimmed();
        // One trailing semicolon is cut off after trimming, so the batch reaches the driver as a
        // bare statement.
        if (b.endsWith(QLatin1Char(';')))
            b.chop(1);
        Q.SQL().Clear();
        Q.SQL().Add(b);
        try {
            // Adapting works on the text in Q.SQL(), so it has to come after Add and before
            // ExecSQL. The first batch that fails ends the set-up, since later batches may build
            // on it.
            AdaptQuerySql(Q);
            Q.ExecSQL();
        } catch (const EDatabaseError &e) {
            std::fprintf(stderr, "Set-up: %s\n%s\n", qPrintable(e.Message()), qPrintable(b.left(200)));
            return false;
        }
    }
    return true;
}

// Inserts Anzahl rows through one prepared statement in one transaction;
// Werte fills the values of row i. Prints the table's figures. On MariaDB a
// statement takes many rows, so that filling does not wait for a round trip
// per row.
bool FuelleTabelle(QSqlDatabase &Db, const QString &Tabelle, const QStringList &Spalten, int Anzahl,
                   const std::function<bool(int, QVariantList &)> &Werte, const QString &Ordner)
{
    const bool Server = BackendOf(Db) == TDbBackend::MariaDB;
    // Caps a statement at about 8000 bound values: PaketInfo with 8 columns gets 1000 rows per
    // statement, PLZStat with 9 gets 888. SQLite has no round trip to save and takes one row at a
    // time.
    const int JeAnweisung = Server ? qMax(1, 8000 / int(Spalten.size())) : 1;
    QStringList Platz;
    for (int i = 0; i < Spalten.size(); ++i)
        Platz << QStringLiteral("?");
    const QString Kopf = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(Tabelle, Spalten.join(QStringLiteral(", ")));
    const QString Zeile1 = QLatin1Char('(') + Platz.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Builds the insert for a given number of rows. Two columns and three rows end in "(?, ?), (?,
    // ?), (?, ?)". It is used for the full batch and once more for a shorter last one.
    const auto Anweisung = [&](int Zeilen) {
        QStringList z;
        for (int k = 0; k < Zeilen; ++k)
            z << Zeile1;
        return Kopf + z.join(QStringLiteral(", "));
    };
    QSqlQuery Q(Db);
    if (!Q.prepare(Anweisung(JeAnweisung))) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(Tabelle), qPrintable(Q.lastError().text()));
        return false;
    }
    QElapsedTimer Uhr;
    Uhr.start();
    Db.transaction();
    QVariantList Zeile, Gesammelt;
    int Zeilen = 0, ImStapel = 0;
    // Binds the collected values by position, so their number must equal the placeholders of A:
    // rows in the batch times columns. An error rolls back the table's transaction. The row in the
    // message is the count accepted so far, which for a batch is its last row and not necessarily
    // the faulty one.
    const auto Schreibe = [&](QSqlQuery &A) {
        for (int k = 0; k < Gesammelt.size(); ++k)
            A.bindValue(k, Gesammelt[k]);
        if (!A.exec()) {
            std::fprintf(stderr, "%s, Zeile %d: %s\n", qPrintable(Tabelle), Zeilen, qPrintable(A.lastError().text()));
            Db.rollback();
            return false;
        }
        Gesammelt.clear();
        ImStapel = 0;
        return true;
    };
    for (int i = 0; i < Anzahl; ++i) {
        Zeile.clear();
        // A false from Werte leaves row i out. Zeile is cleared on the next pass, so values
        // already appended for it are dropped, and the row is not counted in the figures.
        if (!Werte(i, Zeile))
            continue;
        Gesammelt += Zeile;
        ++Zeilen;
        if (++ImStapel == JeAnweisung && !Schreibe(Q))
            return false;
    }
    // A statement with fewer rows needs its own text. The 2000 rows of PLZStatA with 9 columns go
    // to MariaDB as 888, 888 and a rest of 224. With one row per statement nothing is left over
    // here.
    if (ImStapel > 0) {
        QSqlQuery Rest(Db);
        if (!Rest.prepare(Anweisung(ImStapel)) || !Schreibe(Rest))
            return false;
    }
    Db.commit();
    // Taken after the commit, so the cost of making the rows durable is part of the rate, as it is
    // in the yardstick.
    const double s = Uhr.nsecsElapsed() / 1e9;
    std::printf("%-10s %10s Zeilen in %7s s, %9s Zeilen/s  %s\n", qPrintable(Tabelle), qPrintable(Zahl(Zeilen)),
                qPrintable(Zahl(s, 2)), qPrintable(Zahl(s > 0 ? Zeilen / s : 0)), qPrintable(MassstabText(Ordner, Zeilen)));
    // Filling a large station takes a while; the flush shows a table's line as soon as it is done,
    // even when the output goes to a pipe.
    std::fflush(stdout);
    return true;
}

// A station's server holds its working set in memory, as a station's own server would.
void StationsPuffer()
{
    // A pool size set from outside wins. Both callers do this before they start the server.
    if (qEnvironmentVariableIsEmpty("TRAMBEL_MARIADB_POOL"))
        qputenv("TRAMBEL_MARIADB_POOL", "1G");
}

// Parcels per order: 17 of 25 orders one, 5 two, 2 three, 1 four (1.48 on average).
int PaketeVon(int Auftrag)
{
    // The number depends on the order's index alone, so Anzahl in Vorgang and the rows in
    // PaketInfo agree without a lookup. Orders 12 and 37 both have four parcels.
    static const int Muster[25] = {1, 1, 2, 1, 1, 3, 1, 1, 2, 1, 1, 1, 4, 1, 1, 2, 1, 1, 3, 1, 1, 2, 1, 1, 2};
    return Muster[Auftrag % 25];
}

} // namespace

// Formats in the German manner with grouping and decimal comma: 12345.678 with two places becomes
// 12.345,68.
QString Zahl(double Wert, int Stellen)
{
    return QLocale(QLocale::German).toString(Wert, 'f', Stellen);
}

// Measures a plain prepared insert of Zeilen rows in one transaction into a throwaway SQLite file
// in Ordner, so that the disk is the one the benchmark uses. Returns the seconds, or 0 when the
// file can't be opened. The process number in the file name keeps parallel runs apart.
double Massstab(const QString &Ordner, int Zeilen)
{
    const QString Datei = QDir(Ordner).filePath(QStringLiteral("massstab-%1.db").arg(QCoreApplication::applicationPid()));
    QFile::remove(Datei);
    const QString Name = UniqueConnectionName(QStringLiteral("Massstab"));
    double s = 0;
    {
        // Db and Q live in this inner block because Qt wants no handle or query left on a
        // connection when removeDatabase is called for it.
        QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        Db.setDatabaseName(Datei);
        if (Db.open()) {
            QSqlQuery Q(Db);
            Q.exec(QStringLiteral("CREATE TABLE Massstab (Nr INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(50), Wert DOUBLE PRECISION)"));
            Q.prepare(QStringLiteral("INSERT INTO Massstab (Nr, Name, Wert) VALUES (?, ?, ?)"));
            // Started after the table is created and the statement prepared, so the time covers
            // the inserts and the commit.
            QElapsedTimer Uhr;
            Uhr.start();
            Db.transaction();
            for (int i = 0; i < Zeilen; ++i) {
                Q.bindValue(0, i);
                Q.bindValue(1, QStringLiteral("Zeile %1").arg(i));
                Q.bindValue(2, i * 0.5);
                Q.exec();
            }
            Db.commit();
            s = Uhr.nsecsElapsed() / 1e9;
            Q.finish();
            Db.close();
        }
    }
    QSqlDatabase::removeDatabase(Name);
    QFile::remove(Datei);
    return s;
}

// Runs the yardstick afresh on each call, so it costs as much time as inserting that many rows. A
// time of 0 is shown as a rate of 0 instead of being divided by.
QString MassstabText(const QString &Ordner, int Zeilen)
{
    const double s = Massstab(Ordner, Zeilen);
    return QStringLiteral("(Massstab: %1 Zeilen in %2 s, %3 Zeilen/s)")
        .arg(Zahl(Zeilen), Zahl(s, 3), Zahl(s > 0 ? Zeilen / s : 0));
}

// Keeps an unattended run from waiting on a dialog: the text goes to stderr with its line breaks
// turned into spaces, and the dialog is answered.
void DialogeBeantworten()
{
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &Rec) {
        std::fprintf(stderr, "Dialog: %s\n", qPrintable(QString(Rec.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        return 1; // mrOk
    });
}

bool OeffneStation(TDM &Dm, const QString &Datei)
{
    // SQLite creates a missing file on opening, so a mistyped path would otherwise give an empty
    // database and not an error here.
    if (!QFileInfo::exists(Datei)) {
        std::fprintf(stderr, "Die Datei %s gibt es nicht.\n", qPrintable(Datei));
        return false;
    }
    TDbConnectParams P;
    P.FilePath = Datei;
    return OeffneStation(Dm, P);
}

bool OeffneStation(TDM &Dm, const TDbConnectParams &P)
{
    // The global refers to the caller's object without owning it. The caller must keep Dm alive
    // while anything uses DM, and reset DM if the program goes on after that.
    DM = &Dm;
    try {
        Dm.OpenStationDatabase(P);
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return false;
    }
    // TRAMBEL_BENCH_SQLLOG=Datei: the server writes every statement it gets there
    if (P.Backend == TDbBackend::MariaDB && !qEnvironmentVariableIsEmpty("TRAMBEL_BENCH_SQLLOG")) {
        // The file name is set before logging is switched on, so that no statement lands in the
        // server's default log. Both are global settings and therefore also catch the statements
        // of other connections.
        QSqlQuery Q(Dm.DatabaseTW());
        Q.exec(QStringLiteral("SET GLOBAL general_log_file = '%1'").arg(qEnvironmentVariable("TRAMBEL_BENCH_SQLLOG")));
        Q.exec(QStringLiteral("SET GLOBAL general_log = 1"));
    }
    // the probes of the start-up sequence, without its patches
    HatSpalteVorgangKepFeld = Dm.SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("KepFeld"));
    HatSpalteVorgangStatus = Dm.SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("Status"));
    HatSpalteVorgangFixed = Dm.SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("Fixed"));
    HatSpalteVorgangHubProduktID = Dm.SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("HubProduktID"));
    HatSpalteVersicherungsKosten = Dm.SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("VersicherungsKosten"));
    HatSpaltePreiseTZ12 = Dm.SpalteExistiert(QStringLiteral("Preise"), QStringLiteral("TZ_12"));
    HatSpalteStationLinie = Dm.SpalteExistiert(QStringLiteral("Station"), QStringLiteral("Linie"));
    HatSpalteStationAbholLinie = Dm.SpalteExistiert(QStringLiteral("Station"), QStringLiteral("AbholLinie"));
    KurierQov = 1;
    return true;
}

// Takes the station's place out of the arguments and leaves the rest to the caller. "--mariadb dir
// 5000" yields the MariaDB folder and leaves "5000"; "st.db 5000" yields the file and leaves the
// same. Without arguments Pfad stays empty, which AufStation takes as a wrong call.
TStationsOrt LiesStationsOrt(QStringList &Argumente)
{
    TStationsOrt Ort;
    const int i = int(Argumente.indexOf(QStringLiteral("--mariadb")));
    if (i >= 0 && i + 1 < Argumente.size()) {
        Ort.MariaDb = true;
        Ort.Pfad = QDir::current().absoluteFilePath(Argumente[i + 1]);
        Argumente.remove(i, 2);
    } else if (!Argumente.isEmpty()) {
        Ort.Pfad = QDir::current().absoluteFilePath(Argumente.takeFirst());
    }
    return Ort;
}

// Turns a place into connection parameters. For SQLite that is a check of the file and nothing is
// started; for MariaDB the server of an existing folder is started again. A successful call is
// paired with StoppeStation.
bool StarteStation(const TStationsOrt &Ort, TDbConnectParams &P)
{
    if (!Ort.MariaDb) {
        if (!QFileInfo::exists(Ort.Pfad)) {
            std::fprintf(stderr, "Die Datei %s gibt es nicht.\n", qPrintable(Ort.Pfad));
            return false;
        }
        // Reset first, so that nothing from an earlier use of P survives beside the file path.
        P = TDbConnectParams();
        P.FilePath = Ort.Pfad;
        return true;
    }
    StationsPuffer();
    return StarteMariaDbWieder(Ort.Pfad, QStringLiteral("station"), P);
}

void StoppeStation(const TStationsOrt &Ort)
{
    if (Ort.MariaDb)
        StoppeMariaDb(Ort.Pfad);
}

QString StationsName(const TStationsOrt &Ort) { return Ort.MariaDb ? QStringLiteral("MariaDB") : QStringLiteral("SQLite"); }

bool ErzeugeStation(const QString &Datei, const TStationGroesse &G, bool OhneSuchindizes)
{
    // An existing station file is deleted without asking, because the set-up needs to start from
    // an empty database.
    QFile::remove(Datei);
    TDbConnectParams P;
    P.FilePath = Datei;
    return ErzeugeStation(P, QFileInfo(Datei).absolutePath(), G, OhneSuchindizes);
}

bool ErzeugeStationMariaDb(const QString &Ordner, const TStationGroesse &G)
{
    StationsPuffer();
    TDbConnectParams P;
    QDir().mkpath(Ordner);
    if (!StarteMariaDb(Ordner, QStringLiteral("station"), P))
        return false;
    // The result is kept so that the server is stopped whether or not the generation worked.
    const bool Ok = ErzeugeStation(P, Ordner, G, false);
    StoppeMariaDb(Ordner);
    return Ok;
}

// Ok carries the first failure through the fills: each later call is skipped by the short-circuit,
// the connection is closed in any case, and the function then returns false before the patch
// sequence.
bool ErzeugeStation(const TDbConnectParams &P, const QString &Ordner, const TStationGroesse &G, bool OhneSuchindizes)
{
    const bool Sqlite = P.Backend == TDbBackend::SQLite;
    const QString Datei = Sqlite ? P.FilePath : P.DatabaseName + QStringLiteral(" auf 127.0.0.1:") + QString::number(P.Port);
    const QString Name = UniqueConnectionName(QStringLiteral("Generator"));
    bool Ok = true;
    {
        QSqlDatabase Db;
        try {
            Db = OpenDatabase(Name, P);
        } catch (const EDatabaseError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
            return false;
        }
        QElapsedTimer Gesamt;
        Gesamt.start();
        if (!FuehreSetupAus(Name)) {
            // The handle is given up before the connection is closed by name, since a live
            // QSqlDatabase copy keeps the connection in use.
            Db = QSqlDatabase();
            CloseDatabase(Name);
            return false;
        }
        // Without waiting for the disk the fill is much faster. A power cut could damage the file,
        // which is acceptable for a database that can be generated again.
        if (Sqlite)
            QSqlQuery(Db).exec(QStringLiteral("PRAGMA synchronous = OFF")); // this connection only

        // The fixed seed makes two runs with the same sizes produce the same station, since the
        // standard defines the sequence of mt19937. The draws form one stream, so an added or
        // removed Wuerfel call changes the random values that follow it.
        std::mt19937 Zufall(4711);
        // Yields 0 to Bis - 1; Bis must be above 0.
        const auto Wuerfel = [&Zufall](int Bis) { return int(Zufall() % unsigned(Bis)); };
        const QStringList Laender = {"D", "A", "CH", "F", "NL"};

        // postcodes: Land D, 8,200 numbers with three places each; Austria for the foreign orders
        const int PlzZeilen = G.Postleitzahlen * G.OrteJePlz;
        // Maps a postcode index to its number: 0 gives 1067, 8199 gives 91256. The order rows
        // below and PlzVon at the end of the file repeat this formula, so a change here has to be
        // made there too, or orders no longer match PLZStat.
        const auto PlzNr = [](int k) { return 1067 + k * 11; };
        Ok = Ok && FuelleTabelle(Db, "PLZStat", {"PLZ", "Land", "Ort", "Station", "Zone", "Laufzeit", "Tour", "QOVZone", "Kuriere"},
                                 PlzZeilen, [&](int i, QVariantList &W) {
                                     // Consecutive rows share a postcode. With three places each,
                                     // row 7 has index 2 and is "Ort 2-2".
                                     const int k = i / G.OrteJePlz;
                                     // The stations 100 to 139 take turns by index, while the
                                     // zones are eight bands along the table: index 4100 of 8200
                                     // is in zone 1 + 32800 / 8200 = 5.
                                     W << PlzNr(k) << "D" << QStringLiteral("Ort %1-%2").arg(k).arg(i % G.OrteJePlz + 1)
                                       << 100 + k % 40 << 1 + (k * 8) / G.Postleitzahlen << 1 << k % 30 << 1 + k % 4 << 1;
                                     return true;
                                 }, Ordner);
        Ok = Ok && FuelleTabelle(Db, "PLZStatA", {"PLZ", "Land", "Ort", "Station", "Zone", "Laufzeit", "Tour", "QOVZone", "Kuriere"},
                                 2000, [&](int i, QVariantList &W) {
                                     // Gives the numbers 1010 to 9006 in steps of four. The
                                     // foreign orders use the same formula with k % 2000, so the
                                     // row count of 2000 and that divisor belong together.
                                     W << QString::number(1010 + i * 4) << "A" << QStringLiteral("Ort A%1").arg(i) << 335 << 1 + i % 8
                                       << 2 << 0 << 1 << 1;
                                     return true;
                                 }, Ordner);
        Ok = Ok && FuelleTabelle(Db, "Station", {"StatNr", "StatName", "StatLand", "StatPLZ", "StatOrt", "DepotStatus"}, 41,
                                 [&](int i, QVariantList &W) {
                                     // 100 to 139 are the stations PLZStat hands out; the last row
                                     // is 335, the station of the Austrian postcodes.
                                     const int Nr = i < 40 ? 100 + i : 335;
                                     W << Nr << QStringLiteral("Station %1").arg(Nr) << "D" << QString::number(PlzNr(i * 200))
                                       << QStringLiteral("Ort %1-1").arg(i * 200) << 0;
                                     return true;
                                 }, Ordner);
        Ok = Ok && FuelleTabelle(Db, "Firmen", {"FaNr", "FaName", "FaAdrLand", "FaAdrPLZ", "FaAdrOrt", "Waehrung", "ErfasstDat"},
                                 G.Kunden, [&](int i, QVariantList &W) {
                                     // Customer numbers run from 1 without gaps, which KundeVon
                                     // and the discount rows rely on.
                                     W << i + 1 << QStringLiteral("Kunde %1 GmbH").arg(i + 1) << "D" << QString::number(PlzNr(i * 41))
                                       << QStringLiteral("Ort %1-1").arg(i * 41) << 0 << DatumText(QDateTime(QDate(2021, 6, 1), QTime(0, 0)));
                                     return true;
                                 }, Ordner);

        // price rows: five countries and every customer for Germany, a quarter also for Austria
        QStringList PreisSpalten = {"Land"};
        // Appends the price values shared by Preise and Rabatte, 125 of them, and for a customer
        // 14 more. They are bound by position, so their order must stay that of the column names
        // built below.
        const auto PreisWerte = [](int Zeile, QVariantList &W, bool Kunde) {
            // Varies the prices by row from 1.00 to 1.16, repeating after 17 rows; row 20 gets
            // 1.03.
            const double f = 1.0 + (Zeile % 17) * 0.01;
            for (int z = 0; z < 8; ++z)
                W << (5.5 + z * 1.25) * f;
            static const double Kg[16] = {1, 5, 10, 20, 31.5, 40, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            // Writes a rate and its weight limit in turn, matching G1, G1kg, G2, G2kg. Seven steps
            // are in use: g = 2 gives 0.31 times f up to 10 kg. The other nine get 0 for both.
            for (int g = 0; g < 16; ++g)
                W << (Kg[g] > 0 ? 0.35 - g * 0.02 : 0.0) * f << Kg[g];
            for (int t = 0; t < 8; ++t)
                W << 4.0 + t;
            // The nesting has to mirror the loop that names TZ_11 to TZ_58. TZ_23 is k = 1, z = 2
            // and so 6.0 - 1 + 1.0 = 6.0.
            for (int k = 0; k < 5; ++k)
                for (int z = 0; z < 8; ++z)
                    W << 6.0 - k + z * 0.5;
            for (int s = 0; s < 32; ++s)
                W << 1.0 + s * 0.5;
            for (int p = 0; p < 5; ++p)
                W << 0.5 * p;
            if (Kunde) {
                W << 0; // RabattArt
                for (int n = 0; n < 4; ++n)
                    W << 0.0 << 0.0;                 // W11 to W42
                W << double(5 + Zeile % 11) << 0.0; // W51, W52: the discount
                // a postcode range of its own for some customers
                W << (Zeile % 5 == 0 ? QVariant(10000) : QVariant()) << (Zeile % 5 == 0 ? QVariant(19999) : QVariant())
                  << (Zeile % 5 == 0 ? QVariant(7.5) : QVariant());
            }
        };
        QStringList Spalten;
        for (int z = 1; z <= 8; ++z)
            Spalten << QStringLiteral("Z%1").arg(z);
        for (int g = 1; g <= 16; ++g)
            Spalten << QStringLiteral("G%1").arg(g) << QStringLiteral("G%1kg").arg(g);
        for (int t = 1; t <= 8; ++t)
            Spalten << QStringLiteral("T%1").arg(t);
        for (int k = 1; k <= 5; ++k)
            for (int z = 1; z <= 8; ++z)
                Spalten << QStringLiteral("TZ_%1%2").arg(k).arg(z);
        for (int s = 1; s <= 32; ++s)
            Spalten << QStringLiteral("S%1").arg(s);
        for (int p = 1; p <= 5; ++p)
            Spalten << QStringLiteral("PR%1").arg(p);
        Ok = Ok && FuelleTabelle(Db, "Preise", QStringList{"Land"} + Spalten, int(Laender.size()),
                                 [&](int i, QVariantList &W) {
                                     W << Laender[i];
                                     PreisWerte(i, W, false);
                                     return true;
                                 }, Ordner);
        QStringList KundenSpalten = QStringList{"FaNr", "Land"} + Spalten + QStringList{"RabattArt"};
        for (int n = 1; n <= 5; ++n)
            KundenSpalten << "W" + QString::number(n) + "1" << "W" + QString::number(n) + "2";
        KundenSpalten << "PLZ1V" << "PLZ1B" << "PLZ1Betrag";
        // The first G.Kunden rows are one German row per customer, the rest Austrian rows for
        // customers 1, 5, 9 and so on. With 1000 customers there are 1250 rows, and row 1003 is
        // customer 3 * 4 + 1 = 13.
        const int RabattZeilen = G.Kunden + G.Kunden / 4;
        Ok = Ok && FuelleTabelle(Db, "Rabatte", KundenSpalten, RabattZeilen, [&](int i, QVariantList &W) {
                                     W << (i < G.Kunden ? i + 1 : (i - G.Kunden) * 4 + 1) << (i < G.Kunden ? "D" : "A");
                                     PreisWerte(i, W, true);
                                     return true;
                                 }, Ordner);

        // orders over three years, newest last; some exchange pairs and references
        const QDate Beginn(2022, 1, 1);
        const int Tage = int(Beginn.daysTo(QDate(2025, 1, 1)));
        // Four digits of station and eight of running number: index 0 becomes 010000000001. The
        // fixed width makes text order the same as number order.
        const auto AuftrNr = [](int i) { return QStringLiteral("0100%1").arg(i + 1, 8, 10, QLatin1Char('0')); };
        // Spreads the orders evenly over the 1096 days, with dates that never fall as i grows. The
        // order half-way through lands on day 548 at 07:00. The seconds within a day are halved to
        // fit the twelve hours.
        const auto AuftrDat = [&](int i) {
            // The product needs 64 bits: Tage * 86400 is 94694400, which overflows an int from i =
            // 23 on.
            const qint64 Sekunden = qint64(i) * Tage * 86400 / G.Auftraege;
            const QDate Tag = Beginn.addDays(Sekunden / 86400);
            const int Sek = int(Sekunden % 86400);
            return QDateTime(Tag, QTime(7, 0).addSecs(Sek / 2)); // 07:00 to 19:00
        };
        // customer and postcode of order i, spread so that every sample of orders meets many of them
        const auto Streuung = [](quint64 i, int Bis) {
            // Multiplying unsigned wraps by definition, and the shift folds high bits into the low
            // ones before the modulo, so neighbouring orders land far apart. Adding 1 keeps order
            // 0 from hashing to 0.
            quint64 h = (i + 1) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
            return int(h % quint64(Bis));
        };
        const auto KundeVon = [&](int i) { return 1 + Streuung(quint64(i), G.Kunden); };
        // The offset separates this from KundeVon; with the same input, customer and postcode
        // would be tied to each other. This local function returns an index into the postcodes,
        // unlike the function of that name at the end of the file, which returns the text.
        const auto PlzVon = [&](int i) { return Streuung(quint64(i) + 0x5bd1e995ull, G.Postleitzahlen); };
        // FuelleTabelle binds by position, so this list and the values streamed below must be
        // changed together and in the same order.
        const QStringList VSpalten = {"AuftrNr", "RechNr", "FaNr", "FaName", "AuftrDat", "RechDat", "RechEmpf", "MaNr",
                                      "LiefName", "LiefAdr", "LiefLand", "LiefPlz", "LiefOrt", "LiefDatAv", "LiefZeitBis",
                                      "SendArtNr", "HandPreis", "Sonderleistung", "Rech_Gedruckt", "GrundDM", "GewichtDM",
                                      "TerminDM", "SonderDM", "SpaetDM", "VSummeDM", "RabattDM", "MwSatz", "Gewicht", "Anzahl",
                                      "LiefStation", "Tour", "KurierId", "SonderExt", "AustauschVsNr", "RefAuftragNr",
                                      "AuftragStatus", "FestPreis", "VersicherungsKosten", "WWPreis", "VolGew", "SonderZ1",
                                      "Art2", "EigenesGebiet", "Storno", "DirektPreis", "UserName", "UserTime", "ReplId",
                                      "SubModId"};
        const QDate Abgerechnet = QDate(2024, 12, 1); // orders before are invoiced
        Ok = Ok && FuelleTabelle(Db, "Vorgang", VSpalten, G.Auftraege, [&](int i, QVariantList &W) {
                                     const QDateTime Dat = AuftrDat(i);
                                     const int FaNr = KundeVon(i);
                                     // One order in 33 goes to Austria and takes land, postcode,
                                     // place and station from the scheme of PLZStatA.
                                     const bool Ausland = i % 33 == 7;
                                     const int k = PlzVon(i);
                                     // exchange pairs: order i (main, status bit 1) and i + 1 (exchange leg)
                                     const bool Haupt = i % 100 == 50, Tausch = i % 100 == 51;
                                     const int Produkt = 1 + Wuerfel(8);
                                     const bool Rechnung = Dat.date() < Abgerechnet;
                                     // Ranges from 0.5 to 30.45 in steps of 0.05.
                                     const double Gewicht = 0.5 + Wuerfel(600) * 0.05;
                                     // An invoiced order of March 2024 for customer 123 gets
                                     // RechNr 24030123; others get NULL. Sonderleistung is a sum
                                     // of bits: i = 21 is divisible by 3 and 7 and gets 1 + 4 = 5.
                                     // The exchange pair at 50 and 51 carries each other's number
                                     // in AustauschVsNr, and the second one has 32768 added to its
                                     // product, so 3 becomes 32771.
                                     W << AuftrNr(i)
                                       << (Rechnung ? QVariant(QStringLiteral("%1%2%3").arg(Dat.date().year() % 100, 2, 10, QLatin1Char('0'))
                                                                   .arg(Dat.date().month(), 2, 10, QLatin1Char('0'))
                                                                   .arg(FaNr, 4, 10, QLatin1Char('0')))
                                                    : QVariant())
                                       << FaNr << QStringLiteral("Kunde %1 GmbH").arg(FaNr) << DatumText(Dat)
                                       << (Rechnung ? QVariant(DatumText(QDateTime(Dat.date().addMonths(1).addDays(1 - Dat.date().day()), QTime(0, 0))))
                                                    : QVariant())
                                       << (i % 31 == 3 ? 1 : 0) << 1 + i % 12
                                       << QStringLiteral("Empfänger %1").arg(Wuerfel(200000)) << QStringLiteral("Hauptstraße %1").arg(1 + Wuerfel(120))
                                       << (Ausland ? "A" : "D")
                                       << (Ausland ? QString::number(1010 + (k % 2000) * 4) : QString::number(1067 + k * 11).rightJustified(5, QLatin1Char('0')))
                                       << (Ausland ? QStringLiteral("Ort A%1").arg(k % 2000) : QStringLiteral("Ort %1-%2").arg(k).arg(1 + i % G.OrteJePlz))
                                       << DatumText(QDateTime(Dat.date().addDays(1), QTime(0, 0))) << 8 + i % 11
                                       << (Tausch ? Produkt | 32768 : Produkt) << -1.0
                                       << ((i % 3 == 0 ? 1 : 0) | (i % 7 == 0 ? 4 : 0) | (i % 11 == 0 ? 512 : 0) | (i % 13 == 0 ? 1024 : 0))
                                       << (Rechnung ? 1 : 0) << 9.5 << 1.2 << 0.0 << 1.0 << 0.0 << 0.0 << 0.9 << 19.0 << Gewicht
                                       << PaketeVon(i) << (Ausland ? 335 : 100 + k % 40) << k % 30 << 1 << (i % 20 == 0 ? 1 : 0)
                                       << (Haupt ? QVariant(AuftrNr(i + 1)) : Tausch ? QVariant(AuftrNr(i - 1)) : QVariant())
                                       << (i % 50 == 17 ? QVariant(QStringLiteral("REF%1").arg(i, 11, 10, QLatin1Char('0'))) : QVariant())
                                       << (Haupt ? 1 : 0) << -1.0 << 0.0 << (i % 13 == 0 ? 250.0 + Wuerfel(5000) : 0.0) << 0.0 << 0
                                       << 0 << 0 << 0 << 0.0 << "Erfassung" << FmtDatumZeit(Dat) << 0 << 0;
                                     return true;
                                 }, Ordner);

        // parcels and their scans: a pick-up scan and a delivery scan per parcel, the newest days
        // still without the delivery scan
        std::vector<int> ErstesPaket(size_t(G.Auftraege) + 1, 0);
        // Running totals: order i owns the parcels from ErstesPaket[i] up to but not including
        // ErstesPaket[i + 1]. The totals begin 0, 1, 2, 4, so order 2 has parcels 2 and 3. The
        // extra last entry is the total of parcels.
        for (int i = 0; i < G.Auftraege; ++i)
            ErstesPaket[size_t(i) + 1] = ErstesPaket[size_t(i)] + PaketeVon(i);
        const int Pakete = ErstesPaket.back();
        // A cursor that moves forward only. It works because FuelleTabelle asks for the rows in
        // ascending order, and it has to go back to 0 before the scans pass over the parcels
        // again.
        int Auftrag = 0;
        Ok = Ok && FuelleTabelle(Db, "PaketInfo", {"AuftrNr", "PaketNr", "Gewicht", "LaengeCM", "BreiteCM", "HoeheCM", "ReplId", "SubModId"},
                                 Pakete, [&](int p, QVariantList &W) {
                                     // Moves on to the order that owns parcel p. For p = 3 it
                                     // stops at order 2, and the parcel number within the order is
                                     // 3 - 2 + 1 = 2.
                                     while (ErstesPaket[size_t(Auftrag) + 1] <= p)
                                         ++Auftrag;
                                     W << AuftrNr(Auftrag) << p - ErstesPaket[size_t(Auftrag)] + 1 << 0.5 + (p % 50) * 0.3 << 40 << 30 << 20
                                       << 0 << 0;
                                     return true;
                                 }, Ordner);
        // a scan row s: parcel s / 2, pick-up (even) or delivery (odd); one parcel in 200 is not delivered yet
        Auftrag = 0;
        Ok = Ok && FuelleTabelle(Db, "ScanDat", {"ScanDatId", "AuftrNr", "Paket_Nr", "ScanArtNr", "Paket_ZustandNr", "ScanFiliale",
                                                 "Scan_MaNr", "Scan_BeNr", "ScanDatumZeit", "ScanDatum", "ScanReady", "Status",
                                                 "ReplId", "SubModId", "StationsNr"},
                                 Pakete * 2, [&](int s, QVariantList &W) {
                                     const int p = s / 2;
                                     const bool Zustellung = s % 2 == 1;
                                     // The missing delivery leaves a gap in ScanDatId: parcel 199
                                     // would have had s = 399 and number 400. Numbers stay unique
                                     // because they come from s and not from a count of rows.
                                     if (Zustellung && p % 200 == 199)
                                         return false;
                                     while (ErstesPaket[size_t(Auftrag) + 1] <= p)
                                         ++Auftrag;
                                     // The pick-up follows the order by 30 minutes, the delivery
                                     // by 25 hours. ScanDatum below is the same day at midnight.
                                     const QDateTime Zeit = AuftrDat(Auftrag).addSecs(Zustellung ? 86400 + 3600 : 1800);
                                     W << s + 1 << AuftrNr(Auftrag) << p - ErstesPaket[size_t(Auftrag)] + 1 << (Zustellung ? 2 : 1) << 0
                                       << 100 << 1 + s % 12 << 0 << DatumText(Zeit) << DatumText(QDateTime(Zeit.date(), QTime(0, 0)))
                                       << 1 << 0 << 0 << 0 << 100;
                                     return true;
                                 }, Ordner);
        // further services: one order in twenty has a price of its own, one in thirty-three an extra amount
        Ok = Ok && FuelleTabelle(Db, "VSonder", {"AuftrNr", "Intern", "SonderID", "Betrag", "ReplId", "SubModId", "Bezeichnung"},
                                 G.Auftraege / 10, [&](int j, QVariantList &W) {
                                     // Looks at each tenth order. Even j means i is divisible by
                                     // 20 and gives the order a price, matching its SonderExt of
                                     // 1. Of the odd j just multiples of 33 give an extra amount,
                                     // first j = 33 for order index 330. When both apply, as for j
                                     // = 66, the first branch wins.
                                     const int i = j * 10;
                                     if (i % 20 == 0)
                                         W << AuftrNr(i) << 2 << 1 << 4.5 << 0 << 0 << "Sonderleistung 1";
                                     else if (i % 33 == 0 || j % 33 == 0)
                                         W << AuftrNr(i) << 3 << 0 << 2.25 << 0 << 0 << "Zusatzbetrag";
                                     else
                                         return false;
                                     return true;
                                 }, Ordner);
        if (Sqlite)
            QSqlQuery(Db).exec(QStringLiteral("PRAGMA synchronous = FULL"));
        // The generator's connection is closed before Ok is looked at, so a failed fill leaves
        // none behind, and the TDM below works on the database without a second connection open
        // here.
        Db = QSqlDatabase();
        CloseDatabase(Name);
        if (!Ok)
            return false;
        // the first start of the program: its patch sequence
        {
            // The dialogs are answered before opening, so a question from the patches can't block
            // the run. DM is cleared while Dm still exists, and the station is closed before the
            // index step opens its own connection.
            TDM Dm;
            DM = &Dm;
            DialogeBeantworten();
            Dm.OpenStationDatabase(P);
            Dm.PruefeSchema();
            Dm.CloseStationDatabase();
            DM = nullptr;
        }
        // a station database of before the search indexes
        if (OhneSuchindizes) {
            // Comes after the patch sequence, so that nothing there can put the indexes back.
            Db = OpenDatabase(Name, P);
            QSqlQuery Q(Db);
            for (const TIndexDef &I : SuchIndizes())
                Q.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(I.Name));
            // The patch's entry goes along with the indexes, so that Updates does not list a patch
            // whose result is no longer in the database.
            Q.prepare(QStringLiteral("DELETE FROM Updates WHERE Dateiname = ?"));
            Q.bindValue(0, SuchIndizesPatch);
            Q.exec();
            Q.finish();
            Db = QSqlDatabase();
            CloseDatabase(Name);
        }
        // The total includes the set-up, the patches and the yardstick runs after each table, so
        // it is longer than the sum of the fill times.
        std::printf("Station erzeugt in %s s%s: %s\n", qPrintable(Zahl(Gesamt.nsecsElapsed() / 1e9, 1)),
                    OhneSuchindizes ? " (ohne Suchindizes)" : "", qPrintable(Datei));
    }
    return true;
}

// Common frame of a benchmark's main: returns 2 for a missing place, 1 when the station can't be
// started, and otherwise what Lauf returns.
int AufStation(const QStringList &Argumente, const char *Aufruf,
               const std::function<int(const QString &Name, const TDbConnectParams &P, int N)> &Lauf)
{
    QStringList A = Argumente;
    const TStationsOrt Ort = LiesStationsOrt(A);
    if (Ort.Pfad.isEmpty()) {
        std::fprintf(stderr, "Aufruf: %s\n", Aufruf);
        return 2;
    }
    // Without a number 20000 is used. Zero, a negative number or text that is no number becomes 1,
    // so Lauf gets at least 1.
    const int N = A.isEmpty() ? 20000 : qMax(1, A[0].toInt());
    TDbConnectParams P;
    if (!StarteStation(Ort, P))
        return 1;
    const int Ergebnis = Lauf(StationsName(Ort), P, N);
    // Reached when Lauf returns, so Lauf must report errors by its result and not by exit(), or a
    // MariaDB server would not be stopped here.
    StoppeStation(Ort);
    return Ergebnis;
}

// The 205 postcodes of station 100 (every fortieth of the table).
int PlzNummer(int i) { return (i % 205) * 40; }

// Index 1 is postcode 40 of the table, 1067 + 440 = 1507, padded to "01507". Multiples of 40
// belong to station 100, and the largest index, 8160, needs a station generated with more
// postcodes than that.
QString PlzVon(int i) { return QString::number(1067 + PlzNummer(i) * 11).rightJustified(5, QLatin1Char('0')); }

// The first place of the same postcode, as PLZStat names it: index 1 gives "Ort 40-1".
QString OrtVon(int i) { return QStringLiteral("Ort %1-1").arg(PlzNummer(i)); }

// Adds N orders of customer 12 for station 100. It opens no transaction of its own, so the caller
// decides whether they stay, and after an error the rows already inserted are the caller's to roll
// back.
bool LegeAuftraegeAn(TDM &Dm, int N)
{
    QSqlQuery Q(Dm.DatabaseTW());
    if (!Q.prepare(QStringLiteral("INSERT INTO Vorgang (AuftrNr, FaNr, FaName, AuftrDat, LiefName, LiefAdr, LiefLand, "
                                  "LiefPlz, LiefOrt, LiefStation, Anzahl, Gewicht, HandPreis, SendArtNr) "
                                  "VALUES (?, 12, 'Kunde 12 GmbH', ?, ?, 'Hauptstraße 1', 'D', ?, ?, 100, 1, 1, 0, 2)"))) {
        std::fprintf(stderr, "%s\n", qPrintable(Q.lastError().text()));
        return false;
    }
    for (int i = 0; i < N; ++i) {
        // Positions 0 to 4 are the five placeholders in the order they stand in the text; the
        // other columns are constants there.
        Q.bindValue(0, AuftragNummer(i));
        Q.bindValue(1, QStringLiteral("2025-03-03 07:45:00"));
        Q.bindValue(2, QStringLiteral("Empfänger %1").arg(i));
        Q.bindValue(3, PlzVon(i));
        Q.bindValue(4, OrtVon(i));
        if (!Q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(Q.lastError().text()));
            return false;
        }
    }
    return true;
}

// Condenses query results into a row count and 16 hex digits, to compare what two runs left in the
// database. The sequence of the rows counts, so the queries need an ORDER BY that fixes it. A
// failing query makes the whole result "Fehler".
QString Pruefsumme(TDM &Dm, const QStringList &Abfragen)
{
    QCryptographicHash H(QCryptographicHash::Sha1);
    qint64 Zeilen = 0;
    for (const QString &Sql : Abfragen) {
        QSqlQuery Q(Dm.DatabaseTW());
        // The rows are read once from front to back, so the driver need not keep them for going
        // back.
        Q.setForwardOnly(true);
        if (!Q.exec(Sql)) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(Sql), qPrintable(Q.lastError().text()));
            return QStringLiteral("Fehler");
        }
        const int Spalten = Q.record().count();
        while (Q.next()) {
            ++Zeilen;
            for (int k = 0; k < Spalten; ++k) {
                const QVariant W = Q.value(k);
                // numbers by value, so that 1 and 1.0 agree
                bool Zahl = false;
                // Text that reads as a number is treated as one, so "01067" and 1067 count as
                // equal. Twelve significant digits let tiny rounding differences between the
                // backends disappear.
                const double d = W.toString().toDouble(&Zahl);
                H.addData((W.isNull() ? QStringLiteral("<null>") : Zahl ? QString::number(d, 'g', 12) : W.toString()).toUtf8());
                // The separator keeps the values "1" and "23" apart from "12" and "3"; the line
                // feed below does the same for rows.
                H.addData("|", 1);
            }
            H.addData("\n", 1);
        }
    }
    return QStringLiteral("%1 Zeilen, Pruefsumme %2").arg(Zeilen).arg(QString::fromLatin1(H.result().toHex().left(16)));
}

// The share of the yardstick's speed that was reached: 50000 against 200000 rows per second gives
// 0,250, and a value above 1 means faster than the yardstick. A yardstick of 0 gives 0 and not a
// division by zero.
QString Verhaeltnis(double ZeilenJeSekunde, double MassstabJeSekunde)
{
    return QStringLiteral("%1 (%2 Zeilen/s : %3 Zeilen/s)")
        .arg(Zahl(MassstabJeSekunde > 0 ? ZeilenJeSekunde / MassstabJeSekunde : 0, 3), Zahl(ZeilenJeSekunde),
             Zahl(MassstabJeSekunde));
}

} // namespace Bench
