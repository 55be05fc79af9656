// The set-up script of the station database and the local work tables, run
// batch by batch as the set-up window runs them, on SQLite and MariaDB.

#include "TestDb.h"
#include "data/DBImport.h"
#include "data/SqlAdapt.h"

#include <QFile>
#include <QStringList>

namespace {

class SchemaScript : public DbTest {
protected:
    // Runs every batch of a script of the program's resources; the failures come back as text.
    QStringList RunScript(const QString &Name)
    {
        QFile Datei(QStringLiteral(TRAMBEL_RESOURCE_DIR) + "/" + Name);
        if (!Datei.open(QIODevice::ReadOnly | QIODevice::Text))
            return {"nicht lesbar: " + Name};
        QStringList Fehler;
        for (QString Batch : SetupBatches(QString::fromUtf8(Datei.readAll()).split('\n'))) {
            Batch = Batch.trimmed();
            if (Batch.endsWith(';'))
                Batch.chop(1);
            QString Meldung;
            if (!Geht(Batch, &Meldung))
                Fehler << Batch.left(80) + " -> " + Meldung;
        }
        return Fehler;
    }
    // Runs one statement in house style; false when the database refuses it.
    bool Geht(const QString &Sql, QString *Meldung = nullptr)
    {
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add(Sql);
        try {
            AdaptQuerySql(q);
            q.ExecSQL();
            return true;
        } catch (const EDatabaseError &e) {
            if (Meldung)
                *Meldung = e.Message();
            return false;
        }
    }
    QStringList Columns(const QString &Tabelle)
    {
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add("SELECT * FROM " + Tabelle + " WHERE 1 = 0");
        q.Open();
        return q.FieldNames();
    }
};

TEST_P(SchemaScript, FuelleDbRunsAndCreatesTheMainTables)
{
    const QStringList failures = RunScript(QStringLiteral("Fuelle_DB.sql"));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();

    for (const char *table : {"Setting", "Kuriere", "Station", "StationExt", "Mitarbei", "LandKenn", "SubDB",
                              "Produkte", "Versionen", "Scripte", "Updates", "AbholZ", "Deleted", "Vorgang",
                              "AbholAdr", "ScanDat", "PaketInfo"})
        EXPECT_TRUE(TableExists(Dm->DatabaseTWName, table)) << table;
    // The connection probe of the data module must work on a fresh database.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) AS Anzahl FROM AbholZ")).toInt(), 0);
}

// Numbers that the program makes as MAX + 1 are retried after a failed insert,
// which only works when a second row with the same number is refused.
TEST_P(SchemaScript, NumbersMadeAsMaxPlusOneAreUnique)
{
    ASSERT_TRUE(RunScript(QStringLiteral("Fuelle_DB.sql")).isEmpty());
    struct Case {
        const char *first;
        const char *again;
    };
    const Case cases[] = {
        {"INSERT INTO ScanDat (ScanDatId, AuftrNr) VALUES (7, '1')", "INSERT INTO ScanDat (ScanDatId, AuftrNr) VALUES (7, '2')"},
        {"INSERT INTO Liefern (Nr, PaketNr) VALUES (7, 1)", "INSERT INTO Liefern (Nr, PaketNr) VALUES (7, 2)"},
        {"INSERT INTO Auslief (Nr) VALUES (7)", "INSERT INTO Auslief (Nr) VALUES (7)"},
        {"INSERT INTO Abholen (Nr, FaNr) VALUES (7, 1)", "INSERT INTO Abholen (Nr, FaNr) VALUES (7, 2)"},
        {"INSERT INTO Vorgang (AuftrNr) VALUES ('000100000001')", "INSERT INTO Vorgang (AuftrNr) VALUES ('000100000001')"},
        {"INSERT INTO Firmen (FaNr) VALUES (1000)", "INSERT INTO Firmen (FaNr) VALUES (1000)"},
        {"INSERT INTO Adressen (AdrNr) VALUES (1000)", "INSERT INTO Adressen (AdrNr) VALUES (1000)"},
        {"INSERT INTO Kontakt (KontPersNr, FaNr) VALUES (5, 1)", "INSERT INTO Kontakt (KontPersNr, FaNr) VALUES (5, 2)"},
        {"INSERT INTO Empfaenger (EmpfId) VALUES (5)", "INSERT INTO Empfaenger (EmpfId) VALUES (5)"},
        {"INSERT INTO Mitarbei (MaNr) VALUES (5)", "INSERT INTO Mitarbei (MaNr) VALUES (5)"},
        {"INSERT INTO RDat (ReNr) VALUES (5)", "INSERT INTO RDat (ReNr) VALUES (5)"},
        {"INSERT INTO VersandB (Nr) VALUES (5)", "INSERT INTO VersandB (Nr) VALUES (5)"},
        {"INSERT INTO VersandS (Nr) VALUES (5)", "INSERT INTO VersandS (Nr) VALUES (5)"},
        {"INSERT INTO CLVersB (Nr) VALUES (5)", "INSERT INTO CLVersB (Nr) VALUES (5)"},
        {"INSERT INTO CLVersS (Nr) VALUES (5)", "INSERT INTO CLVersS (Nr) VALUES (5)"},
        {"INSERT INTO KfzTab (KfzID) VALUES (5)", "INSERT INTO KfzTab (KfzID) VALUES (5)"},
        {"INSERT INTO Konten (KtoNr) VALUES (5)", "INSERT INTO Konten (KtoNr) VALUES (5)"},
        {"INSERT INTO Branchen (BrancheNr) VALUES (5)", "INSERT INTO Branchen (BrancheNr) VALUES (5)"},
        {"INSERT INTO MaStell (MAStellung) VALUES (5)", "INSERT INTO MaStell (MAStellung) VALUES (5)"},
        {"INSERT INTO FirmenInfo (FaID, ID) VALUES (1, 1)", "INSERT INTO FirmenInfo (FaID, ID) VALUES (1, 1)"},
        {"INSERT INTO VorgangInfo (AuftrNr, ID) VALUES ('1', 1)", "INSERT INTO VorgangInfo (AuftrNr, ID) VALUES ('1', 1)"},
        {"INSERT INTO SubDB (StationsId, SubId, SortId) VALUES (1, 0, 1)", "INSERT INTO SubDB (StationsId, SubId, SortId) VALUES (1, 2, 1)"},
        {"INSERT INTO DeKuAuftrag (AuftrNr, PaketNr, PaketRef) VALUES ('1', 2, 'R1')", "INSERT INTO DeKuAuftrag (AuftrNr, PaketNr, PaketRef) VALUES ('1', 3, 'R1')"},
        {"INSERT INTO Scripte (ScriptNr) VALUES (80)", "INSERT INTO Scripte (ScriptNr) VALUES (80)"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(Geht(QString::fromLatin1(c.first))) << c.first;
        EXPECT_FALSE(Geht(QString::fromLatin1(c.again))) << c.again;
    }
    // The same number in different tables or for another parcel is fine.
    EXPECT_TRUE(Geht(QStringLiteral("INSERT INTO DeKuAuftrag (AuftrNr, PaketNr, PaketRef) VALUES ('1', 3, 'R2')")));
    EXPECT_TRUE(Geht(QStringLiteral("INSERT INTO EmpFa (EmpId, FaNr) VALUES (5, 1)")));
    EXPECT_TRUE(Geht(QStringLiteral("INSERT INTO EmpFa (EmpId, FaNr) VALUES (5, 2)")));
}

// Statements without a column list rely on the physical column order.
TEST_P(SchemaScript, ColumnOrderForStatementsWithoutColumnList)
{
    ASSERT_TRUE(RunScript(QStringLiteral("Fuelle_DB.sql")).isEmpty());

    // The price-table import runs "INSERT INTO PreisTab VALUES(" + line + ")".
    const QStringList preisTab = {"KurierId", "Land", "Produkt", "Zone", "VonKg", "BisKg", "PreisKg",
                                  "Pauschale", "Linie", "Clearing", "Ausliefern", "Samstag", "Sonntag",
                                  "Feiertag", "Termin1", "TerminPreis1", "Termin2", "TerminPreis2",
                                  "ReplId", "SubModId", "Termin3", "TerminPreis3", "Termin4",
                                  "TerminPreis4", "Termin5", "TerminPreis5"};
    EXPECT_EQ(Columns(QStringLiteral("PreisTab")), preisTab);
    EXPECT_TRUE(Geht(QStringLiteral("INSERT INTO PreisTab VALUES(1,'D',0,'124',0,999,1.5,2,'','','',0,0,0,8,3,0,0,0,0,0,0,0,0,0,0)")));

    // Done delivery rows are archived with "INSERT INTO Auslief SELECT * FROM Liefern".
    EXPECT_EQ(Columns(QStringLiteral("Auslief")), Columns(QStringLiteral("Liefern")));
    ASSERT_TRUE(Geht(QStringLiteral("INSERT INTO Liefern (Nr, AuftrNr, PaketNr, EZeit, Bemerkung) "
                                    "VALUES (3, '000100000001', 1, '12:00', 'Rest')")));
    EXPECT_TRUE(Geht(QStringLiteral("INSERT INTO Auslief SELECT * FROM Liefern")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Bemerkung FROM Auslief WHERE Nr = 3")).toString(), QStringLiteral("Rest"));
}

TEST_P(SchemaScript, RowsOfANewStation)
{
    ASSERT_TRUE(RunScript(QStringLiteral("Fuelle_DB.sql")).isEmpty());
    // Exactly one settings row, without station data until the hub sends them.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Setting")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT S_K FROM Setting")).toString(), QString());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Kuerzel FROM Kuriere WHERE KuNr = 1")).toString(), QStringLiteral("WXN"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(ScriptNr) FROM Scripte")).toInt(), 73);
    // the drivers' position, so that drivers can be made
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAStellungText FROM MaStell WHERE MAStellung = 2")).toString(),
              QStringLiteral("Fahrer/Fahrerin"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Vorgang")).toInt(), 0);
    // the settings row marks a complete set-up: it is the last statement
    QFile Datei(QStringLiteral(TRAMBEL_RESOURCE_DIR) + "/Fuelle_DB.sql");
    ASSERT_TRUE(Datei.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList Batches = SetupBatches(QString::fromUtf8(Datei.readAll()).split('\n'));
    ASSERT_FALSE(Batches.isEmpty());
    EXPECT_TRUE(Batches.last().trimmed().section('\n', -1).trimmed().startsWith(QLatin1String("INSERT INTO Setting ")))
        << Batches.last().toStdString();
}

TEST_P(SchemaScript, LocalWorkTables)
{
    const QStringList failures = RunScript(QStringLiteral("LokaleTabellen.sql"));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Columns(QStringLiteral("PBERICHT")).size(), 14);
    // One row per order and category.
    EXPECT_TRUE(Geht(QStringLiteral("INSERT INTO PBERICHT (Bereich, AuftrNr) VALUES (1, '000100000001')")));
    EXPECT_TRUE(Geht(QStringLiteral("INSERT INTO PBERICHT (Bereich, AuftrNr) VALUES (2, '000100000001')")));
    EXPECT_FALSE(Geht(QStringLiteral("INSERT INTO PBERICHT (Bereich, AuftrNr) VALUES (1, '000100000001')")));
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(SchemaScript);
