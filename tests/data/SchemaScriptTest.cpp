// The set-up script of the station database and the local work tables,
// run batch by batch on an in-memory SQLite database.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

QString ResourcePath(const QString &name)
{
    return QStringLiteral(TRAMBEL_RESOURCE_DIR) + QLatin1Char('/') + name;
}

QStringList ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// A batch ends at a line ending in ";" or at a line "GO" alone.
QStringList Batches(const QStringList &lines)
{
    QStringList batches;
    QStringList current;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed == QLatin1String("GO")) {
            if (!current.isEmpty())
                batches << current.join(QLatin1Char('\n'));
            current.clear();
            continue;
        }
        current << line;
        if (trimmed.endsWith(QLatin1Char(';'))) {
            batches << current.join(QLatin1Char('\n'));
            current.clear();
        }
    }
    return batches;
}

QString SingleQuoted(QString sql)
{
    static const QRegularExpression literal(QStringLiteral("\"([^\"]*)\""));
    QString result;
    qsizetype last = 0;
    for (auto it = literal.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        result += sql.mid(last, m.capturedStart() - last);
        result += QLatin1Char('\'') + m.captured(1).replace(QLatin1Char('\''), QLatin1String("''"))
                + QLatin1Char('\'');
        last = m.capturedEnd();
    }
    return result + sql.mid(last);
}

class SchemaScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    void TearDown() override
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("schema"));
    }

    // Runs every batch of a script; the failures come back as text.
    QStringList RunScript(const QString &name)
    {
        const QStringList lines = ReadLines(ResourcePath(name));
        if (lines.isEmpty())
            return {QStringLiteral("nicht lesbar: ") + name};
        QStringList failures;
        for (const QString &batch : Batches(lines)) {
            QSqlQuery q(db);
            if (!q.exec(SingleQuoted(batch)))
                failures << batch.left(80) + QStringLiteral(" -> ") + q.lastError().text();
        }
        return failures;
    }

    bool Exec(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql);
    }

    QVariant Scalar(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }

    QStringList Columns(const QString &table)
    {
        QStringList names;
        const QSqlRecord rec = db.record(table);
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        return names;
    }

    QSqlDatabase db;
};

TEST_F(SchemaScript, FuelleDbRunsAndCreatesTheMainTables)
{
    const QStringList failures = RunScript(QStringLiteral("Fuelle_DB.sql"));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();

    QStringList present;
    for (const QString &t : db.tables())
        present << t.toLower();
    for (const char *table : {"Setting", "Kuriere", "Station", "StationExt", "Mitarbei", "LandKenn", "SubDB",
                              "Produkte", "Versionen", "Scripte", "Updates", "AbholZ", "Deleted", "Vorgang",
                              "AbholAdr", "ScanDat", "PaketInfo"})
        EXPECT_TRUE(present.contains(QString::fromLatin1(table).toLower())) << table;
    // The connection probe of the data module must work on a fresh database.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) AS Anzahl FROM AbholZ")).toInt(), 0);
}

// The set-up window ends a batch at every line holding an upper-case "GO" and
// drops lines that begin with "/*"; neither may occur inside the script.
TEST_F(SchemaScript, NoLineBreaksTheBatchesOfTheSetUpWindow)
{
    for (const char *name : {"Fuelle_DB.sql", "LokaleTabellen.sql"}) {
        const QStringList lines = ReadLines(ResourcePath(QString::fromLatin1(name)));
        ASSERT_FALSE(lines.isEmpty()) << name;
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_FALSE(lines[i].contains(QLatin1String("GO"))) << name << ":" << i + 1;
            EXPECT_FALSE(lines[i].startsWith(QLatin1String("/*"))) << name << ":" << i + 1;
        }
        EXPECT_TRUE(lines.join(QString()).trimmed().endsWith(QLatin1Char(';'))) << name;
    }
}

// Numbers that the program makes as MAX + 1 are retried after a failed insert,
// which only works when a second row with the same number is refused.
TEST_F(SchemaScript, NumbersMadeAsMaxPlusOneAreUnique)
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
        EXPECT_TRUE(Exec(QString::fromLatin1(c.first))) << c.first;
        EXPECT_FALSE(Exec(QString::fromLatin1(c.again))) << c.again;
    }
    // The same number in different tables or for another parcel is fine.
    EXPECT_TRUE(Exec(QStringLiteral("INSERT INTO DeKuAuftrag (AuftrNr, PaketNr, PaketRef) VALUES ('1', 3, 'R2')")));
    EXPECT_TRUE(Exec(QStringLiteral("INSERT INTO EmpFa (EmpId, FaNr) VALUES (5, 1)")));
    EXPECT_TRUE(Exec(QStringLiteral("INSERT INTO EmpFa (EmpId, FaNr) VALUES (5, 2)")));
}

// Statements without a column list rely on the physical column order.
TEST_F(SchemaScript, ColumnOrderForStatementsWithoutColumnList)
{
    ASSERT_TRUE(RunScript(QStringLiteral("Fuelle_DB.sql")).isEmpty());

    // The price-table import runs "INSERT INTO PreisTab VALUES(" + line + ")".
    const QStringList preisTab = {"KurierId", "Land", "Produkt", "Zone", "VonKg", "BisKg", "PreisKg",
                                  "Pauschale", "Linie", "Clearing", "Ausliefern", "Samstag", "Sonntag",
                                  "Feiertag", "Termin1", "TerminPreis1", "Termin2", "TerminPreis2",
                                  "ReplId", "SubModId", "Termin3", "TerminPreis3", "Termin4",
                                  "TerminPreis4", "Termin5", "TerminPreis5"};
    EXPECT_EQ(Columns(QStringLiteral("PreisTab")), preisTab);
    EXPECT_TRUE(Exec(QStringLiteral("INSERT INTO PreisTab VALUES(1,'D',0,'124',0,999,1.5,2,'','','',0,0,0,8,3,0,0,0,0,0,0,0,0,0,0)")));

    // Done delivery rows are archived with "INSERT INTO Auslief SELECT * FROM Liefern".
    EXPECT_EQ(Columns(QStringLiteral("Auslief")), Columns(QStringLiteral("Liefern")));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO Liefern (Nr, AuftrNr, PaketNr, EZeit, Bemerkung) "
                                    "VALUES (3, '000100000001', 1, '12:00', 'Rest')")));
    EXPECT_TRUE(Exec(QStringLiteral("INSERT INTO Auslief SELECT * FROM Liefern")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Bemerkung FROM Auslief WHERE Nr = 3")).toString(), QStringLiteral("Rest"));
}

TEST_F(SchemaScript, RowsOfANewStation)
{
    ASSERT_TRUE(RunScript(QStringLiteral("Fuelle_DB.sql")).isEmpty());
    // Exactly one settings row, without station data until the hub sends them.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Setting")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT S_K FROM Setting")).toString(), QString());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Kuerzel FROM Kuriere WHERE KuNr = 1")).toString(), QStringLiteral("WXN"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(ScriptNr) FROM Scripte")).toInt(), 73);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Vorgang")).toInt(), 0);
    // the settings row marks a complete set-up: it is the last statement
    const QStringList lines = ReadLines(ResourcePath(QStringLiteral("Fuelle_DB.sql")));
    QString last;
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty() && !l.trimmed().startsWith(QLatin1String("--")))
            last = l.trimmed();
    EXPECT_TRUE(last.startsWith(QLatin1String("INSERT INTO Setting "))) << last.toStdString();
}

TEST_F(SchemaScript, LocalWorkTables)
{
    const QStringList failures = RunScript(QStringLiteral("LokaleTabellen.sql"));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Columns(QStringLiteral("PBERICHT")).size(), 14);
    // One row per order and category.
    EXPECT_TRUE(Exec(QStringLiteral("INSERT INTO PBERICHT (Bereich, AuftrNr) VALUES (1, '000100000001')")));
    EXPECT_TRUE(Exec(QStringLiteral("INSERT INTO PBERICHT (Bereich, AuftrNr) VALUES (2, '000100000001')")));
    EXPECT_FALSE(Exec(QStringLiteral("INSERT INTO PBERICHT (Bereich, AuftrNr) VALUES (1, '000100000001')")));
}

} // namespace
