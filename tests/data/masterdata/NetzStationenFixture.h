/*
 * Builds a station list as a file, runs the import on it against a fresh database and keeps what
 * the run reports. Felder makes the fields of one station, a test alters some of them, ZeileAus
 * joins them and Schreibe puts the lines into Datei, which Importiere then reads. The messages
 * gather in Liste and the counts in Zaehler, while Text and Bestand look at the tables afterwards.
 * The program's clock and the global options are set before each test, since the import's results
 * depend on them.
 */
#pragma once
// Station lists written by hand and a station database with accounts, for the
// tests of the network station import.

#include "TestDb.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/exchange/ReplStempel.h"
#include "data/masterdata/NetzStationen.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"

#include <QFile>
#include <QStringList>

namespace NetzStationenTest {

// The 23 fields of station Nr as the hub writes them (texts in double quotes).
inline QList<QByteArray> Felder(int Nr, const QByteArray &Name)
{
    // The values are derived from Nr so that a test can foretell them: 12 gives code K12, postal
    // code 112 and fax 0221-912. Indexes here start at 0 while the import's messages count from 1,
    // so DepotStatus is F[19] but field 20. Name goes in as raw bytes, and quotes inside it are
    // not doubled.
    const QByteArray N = QByteArray::number(Nr);
    return {N,           "\"" + Name + "\"", "\"K" + N + "\"", "\"Leiter " + N + "\"", "\"Weg " + N + "\"",
            "\"D\"",     "\"1" + N + "\"",   "\"Ort " + N + "\"", "\"0221-" + N + "\"", "\"0221-9" + N + "\"",
            "\"\"",      "\"\"",             "\"\"",           "0",                     "0",
            "0",         "0",                "0",              "0",                     "1",
            "0",         "3",                "st" + N + "@netz.de"};
}
inline QByteArray ZeileAus(const QList<QByteArray> &F) { return F.join(';'); }
// A text as the hub's file holds it: Windows-1252.
inline QByteArray W(const char *Utf8) { return ToCp1252(QString::fromUtf8(Utf8)); }

class NetzStationenFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Station", "Firmen", "Setting", "RDat", "Vorgang"}))
            Exec(S);
        SetzeUhr(QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
        AltPickup = OptPickup;
        AltStation = EigeneStatNr;
        OptPickup = true;
        EigeneStatNr = 7;
        HatSpalteStationAbholLinie = true;
        ResetReplStation();
        Datei = Db->TempPath() + "/Station.txt";
    }
    void TearDown() override
    {
        SetzeUhr(QDateTime());
        OptPickup = AltPickup;
        EigeneStatNr = AltStation;
        DbTest::TearDown();
    }
    // Opening with WriteOnly empties the file, so a second call replaces the list. The line end
    // follows the last line too.
    void Schreibe(const QList<QByteArray> &Zeilen, const QByteArray &Ende = "\r\n")
    {
        QFile F(Datei);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        for (const QByteArray &Z : Zeilen)
            F.write(Z + Ende);
    }
    void Station(int Nr, const QString &Name, int DepotStatus = 1)
    {
        Zeile_("Station", {{"StatNr", Nr}, {"StatName", Name}, {"DepotStatus", DepotStatus}});
    }
    void Konto(int FaNr, const QString &Name = "Alt")
    {
        Zeile_("Firmen", {{"FaNr", FaNr}, {"FaName", Name}, {"ReplId", 0}});
    }
    // The age counts back from the program's clock, so 40 days before 14.03.2025 is 02.02.2025 on
    // whatever day the test runs. An invalid QVariant as RechNr writes NULL.
    void Auftrag(const QString &AuftrNr, int FaNr, int TageAlt, const QVariant &RechNr)
    {
        Zeile_("Vorgang", {{"AuftrNr", AuftrNr},
                           {"FaNr", FaNr},
                           {"AuftrDat", QDateTime(Heute().addDays(-TageAlt), QTime(16, 30))},
                           {"RechNr", RechNr}});
    }
    void Zeile_(const QString &Tabelle, const QVariantMap &Werte) { Zeile(Tabelle, Werte); }
    // Every row of Station and Firmen, to see that nothing changed.
    QStringList Bestand()
    {
        // Both queries return three columns and are ordered by their key, so one loop reads both
        // and two results can be compared as lists.
        QStringList B;
        for (const char *Sql : {"SELECT StatNr, StatName, DepotStatus FROM Station ORDER BY StatNr",
                                "SELECT FaNr, FaName, FaAdrOrt FROM Firmen ORDER BY FaNr"}) {
            TQuery Q;
            Q.SetDatabaseName(Dm->DatabaseTWName);
            Q.SQL().Add(Sql);
            Q.Open();
            for (; !Q.Eof(); Q.Next())
                B << Q.Fields(0).AsString() + "|" + Q.Fields(1).AsString() + "|" + Q.Fields(2).AsString();
        }
        return B;
    }
    // Runs the import without a window; the list lines in Liste.
    NetzStationen::TErgebnis Importiere(std::function<bool(int)> Weiter = {})
    {
        NetzStationen::TLauf Lauf;
        Lauf.Pickup = OptPickup;
        Lauf.Meldung = [this](const QString &T, bool) { Liste << T; };
        int Schritte = 0;
        Lauf.Weiter = [&] {
            // Weiter gets the number of the step, starting at 1; without it the run is never
            // stopped. The answer is kept in Laeuft because the import can also ask through
            // Lauf.Laeuft, and both must agree after a stop.
            Laeuft = !Weiter || Weiter(++Schritte);
            return Laeuft;
        };
        Lauf.Laeuft = [this] { return Laeuft; };
        // An earlier run in the same test may have ended with a stop and left this false.
        Laeuft = true;
        return NetzStationen::Importiere(Datei, Lauf, Zaehler);
    }
    QString Text(const QString &Sql, const QVariantMap &W = {}) { return Scalar(Sql, W).toString(); }

    QString Datei;
    QStringList Liste;
    NetzStationen::TZaehler Zaehler;
    bool Laeuft = true;
    bool AltPickup = false;
    int AltStation = 0;
};

} // namespace NetzStationenTest
