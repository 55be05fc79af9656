// What the log-on and the confirmation read of Mitarbei, and the umlaut check
// of the connection, on both backends.

#include "ShellTestSupport.h"

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "shell/ErsterMitarbeiter.h"

using namespace ShellTest;

namespace {

class LogOnRows : public DbTest {
protected:
    std::unique_ptr<MainWindowFixture> W;
    void SetUp() override
    {
        DbTest::SetUp();
        W = std::make_unique<MainWindowFixture>();
        ErsterMitarbeiterGefragt = false;
    }
    void TearDown() override
    {
        W.reset();
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
    // A statement as written, not adapted to the backend.
    void Roh(const QString &Sql)
    {
        try {
            ExecBound(DM->DatabaseTWName, Sql);
        } catch (const EDatabaseError &E) {
            ADD_FAILURE() << E.Message().toStdString() << "\n" << Sql.toStdString();
        }
    }
    TFMain &M() { return *W->Main; }
};

// Mitarbei is a view whose row of employee 1 cannot be read: reading it fails
// the statement. Whoever loads every employee fails; whoever reads only the
// row of the typed name gets through.
TEST_P(LogOnRows, OnlyTheRowOfTheTypedNameIsRead)
{
    Roh("CREATE TABLE MitarbeiDaten (MaNr INTEGER NOT NULL PRIMARY KEY, MaName VARCHAR(40), MAAnmeld VARCHAR(8), "
        "MAPasswort VARCHAR(10), MAStatus INTEGER)");
    Roh("INSERT INTO MitarbeiDaten VALUES (1, 'Gesperrt', 'zzz', 'x', 1)");
    Roh("INSERT INTO MitarbeiDaten VALUES (2, 'Anna Meier', 'anna', 'geheim', 4)");
    QString Unlesbar;
    if (Backend() == TDbBackend::SQLite) {
        Unlesbar = "abs(-9223372036854775807 - MaNr)"; // integer overflow for MaNr 1
    } else {
        Roh("CREATE FUNCTION Unlesbar(n INTEGER) RETURNS INTEGER DETERMINISTIC "
            "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zeile gelesen'; RETURN n; END");
        Unlesbar = "Unlesbar(MaNr)";
    }
    Roh("CREATE VIEW Mitarbei AS SELECT MaNr, MaName, MAAnmeld, MAPasswort, "
        "CASE WHEN MaNr = 1 THEN " + Unlesbar + " ELSE MAStatus END AS MAStatus FROM MitarbeiDaten");
    // the view really fails when all rows are read
    {
        TQuery Q;
        Q.SetDatabaseName(DM->DatabaseTWName);
        Q.SQL().Add("SELECT * FROM Mitarbei");
        ASSERT_THROW(Q.Open(), EDatabaseError) << "the fixture must refuse a full read";
    }

    Answers({LogOn("anna", "geheim")});
    M().Anmelden1Click();
    EXPECT_TRUE(M().Angemeldet()) << ShownKinds().join(" | ").toStdString();
    EXPECT_EQ(AktMaName, "Anna Meier");
    EXPECT_EQ(AktMaStatus, 4);
    M().LogOff();

    QString MaName;
    Answers({LogOn("anna", "geheim")});
    EXPECT_TRUE(CheckLegitimation(MaName, "", "", "Rabattvergabe", 3, QColor(Qt::darkBlue)))
        << ShownKinds().join(" | ").toStdString();
    EXPECT_EQ(MaName, "Anna Meier");
}

// The station database stores umlauts: the check stays quiet. A database whose
// character set cannot hold them gets the warning.
TEST_P(LogOnRows, CharacterSetCheckWritesAndReadsBackUmlauts)
{
    Answers({});
    M().CheckLangDriver();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << ShownKinds().join(" | ").toStdString();
    if (Backend() != TDbBackend::MariaDB)
        return; // SQLite always stores UTF-8
    Roh("ALTER DATABASE CHARACTER SET ascii");
    Answers({Result(mrOk)});
    M().CheckLangDriver();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Vorsicht:\n")) << DialogSeam::Shown()[0].text.toStdString();
    EXPECT_EQ(DialogSeam::Shown()[0].dlgType, mtWarning);
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(LogOnRows);
