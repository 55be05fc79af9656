// The real program on an empty data folder: the first start creates the
// station database, the second opens it again; a fatal start-up error ends
// the program with exit code 1.
#include <gtest/gtest.h>

#include "ProgrammUmgebung.h"
#include "TestVerbindung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QVariant>

namespace {

struct TLauf {
    int ExitCode = -1;
    QStringList Dialoge; // one line per dialog: kind, caption, text
};

// Starts the program on the data folder and lets every dialog be cancelled.
TLauf Starte(const QString &Daten, const QString &LogName)
{
    const QProcessEnvironment env = ProgrammUmgebung(Daten, Daten + "/" + LogName);

    TLauf Lauf;
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(TRAMBEL_EXE, {});
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(10000);
        return Lauf;
    }
    Lauf.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    QFile log(Daten + "/" + LogName);
    if (log.open(QIODevice::ReadOnly))
        Lauf.Dialoge = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    return Lauf;
}

// One statement on the station's SQLite file; the first column of its first
// row, or "Fehler: " and the database's message.
QVariant Sql(const QString &Datei, const QString &Text)
{
    TDbConnectParams p;
    p.Backend = TDbBackend::SQLite;
    p.FilePath = Datei;
    try {
        TestVerbindung Station(p, "ErsterStart");
        if (!Text.startsWith("SELECT", Qt::CaseInsensitive))
            return Station.Exec(Text);
        return Station.Wert(Text);
    } catch (const EDatabaseError &E) {
        return QStringLiteral("Fehler: ") + E.Message();
    }
}

bool ReachedTheMainWindow(const TLauf &Lauf)
{
    // the main window asks for the log-on as soon as it shows
    return !Lauf.Dialoge.isEmpty() && Lauf.Dialoge.last().startsWith("TFAnmeld");
}

} // namespace

TEST(ErsterStart, FirstStartCreatesTheDatabaseAndTheSecondOpensIt)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString Daten = tmp.path();
    const QString Db = Daten + "/Wendrel/Trambel.db";

    const TLauf Erster = Starte(Daten, "erster.log");
    EXPECT_EQ(Erster.ExitCode, 0);
    EXPECT_TRUE(ReachedTheMainWindow(Erster)) << Erster.Dialoge.join("\n").toStdString();
    for (const QString &z : Erster.Dialoge)
        EXPECT_FALSE(z.contains("Fehler")) << z.toStdString();
    ASSERT_TRUE(QFile::exists(Db));
    EXPECT_EQ(Sql(Db, "SELECT COUNT(*) FROM Setting").toInt(), 1);
    EXPECT_GE(Sql(Db, "SELECT COUNT(*) FROM Kuriere").toInt(), 1);
    EXPECT_EQ(Sql(Db, "SELECT VersionsNr FROM Versionen").toString(), "8.0.18");
    EXPECT_TRUE(QFile::exists(Daten + "/Wendrel/Vorgabe/RDruck1.DB"));
    // the database holds passwords: it and its folder are the owner's alone
    const auto Fremde = [](const QString &p) { return int(QFileInfo(p).permissions() & 0x0FFF); };
    EXPECT_EQ(Fremde(Db), int(QFile::ReadUser | QFile::WriteUser));
    EXPECT_EQ(Fremde(Daten + "/Wendrel"), int(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));

    // a row of the station's own: the second start keeps it and sets nothing up again
    ASSERT_FALSE(Sql(Db, "INSERT INTO Station (StatNr, StatName) VALUES (4711, 'Marke')").toString().startsWith("Fehler"));
    const TLauf Zweiter = Starte(Daten, "zweiter.log");
    EXPECT_EQ(Zweiter.ExitCode, 0);
    EXPECT_EQ(Zweiter.Dialoge, Erster.Dialoge);
    EXPECT_EQ(Sql(Db, "SELECT StatName FROM Station WHERE StatNr = 4711").toString(), "Marke");
    EXPECT_EQ(Sql(Db, "SELECT COUNT(*) FROM Setting").toInt(), 1);
}

TEST(ErsterStart, FatalStartErrorShowsItsTextAndEndsWithExitCode1)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString Daten = tmp.path();
    const QString Db = Daten + "/Wendrel/Trambel.db";
    ASSERT_EQ(Starte(Daten, "erster.log").ExitCode, 0);

    // a second settings row
    ASSERT_FALSE(Sql(Db, "INSERT INTO Setting (S_Nr) VALUES (999)").toString().startsWith("Fehler"));
    const TLauf Lauf = Starte(Daten, "zweiter.log");
    EXPECT_EQ(Lauf.ExitCode, 1);
    ASSERT_FALSE(Lauf.Dialoge.isEmpty());
    EXPECT_TRUE(Lauf.Dialoge.last().contains("Fehler : Ungültige Settings!")) << Lauf.Dialoge.join("\n").toStdString();
    EXPECT_FALSE(ReachedTheMainWindow(Lauf));
}
