// The first start of the real program killed part-way through the set-up of a
// new station database: after every statement of the set-up script, right
// before a new SQLite file takes its name, and at moments picked by the clock.
// The next start must come up with a working station database (or offer the
// set-up again), never with the refusal of a damaged one.
#include <gtest/gtest.h>

#include "ProgrammUmgebung.h"
#include "TestDb.h"
#include "TestVerbindung.h"
#include "data/DBImport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <memory>

namespace {

// How many statements the shipped set-up script has.
int AnzahlAnweisungen()
{
    QFile f(QStringLiteral(TRAMBEL_RESOURCE_DIR "/Fuelle_DB.sql"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QStringList z = QString::fromUtf8(f.readAll()).split('\n');
    return int(SetupBatches(z).size());
}

// One station on one backend: its data folder and, on MariaDB, its database.
struct TStation {
    QTemporaryDir Ordner{TestTempRoot() + "/abbruch-XXXXXX"};
    std::unique_ptr<TestDatabase> Db;
    QString Daten() const { return Ordner.path(); }
    QString Datei() const { return Daten() + "/Wendrel/Trambel.db"; }

    explicit TStation(TDbBackend B)
    {
        if (B == TDbBackend::SQLite)
            return;
        Db = std::make_unique<TestDatabase>(B);
        const TDbConnectParams &p = Db->Params();
        QDir().mkpath(Daten() + "/Wendrel");
        QFile f(Daten() + "/Wendrel/Trambel.ini");
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("[Datenbank]\r\nBackend=MariaDB\r\nServer=%1\r\nPort=%2\r\nDatenbank=%3\r\n"
                                   "Benutzer=%4\r\nKennwort=%5\r\n")
                        .arg(p.Host).arg(p.Port).arg(p.DatabaseName, p.User, p.Password)
                        .toUtf8());
    }

    // The program on this station; Halt names where the set-up dies.
    std::unique_ptr<QProcess> Starte(const QString &Log, const QString &Halt, const QString &Antworten) const
    {
        QProcessEnvironment env = ProgrammUmgebung(Daten(), Daten() + "/" + Log);
        env.insert("TRAMBEL_DIALOG_ANSWERS", Antworten);
        if (Halt.isEmpty())
            env.remove("TRAMBEL_TEST_EINRICHTUNG_HALT");
        else
            env.insert("TRAMBEL_TEST_EINRICHTUNG_HALT", Halt);
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(TRAMBEL_EXE, {});
        return p;
    }

    QStringList Dialoge(const QString &Log) const
    {
        QFile f(Daten() + "/" + Log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // The settings rows of the station database; -1 when it cannot be read.
    int Einstellungszeilen() const
    {
        TDbConnectParams p;
        if (Db) {
            p = Db->Params();
        } else {
            if (!QFile::exists(Datei()))
                return -1;
            p.FilePath = Datei();
        }
        try {
            TestVerbindung Station(p, "Abbruch");
            const QVariant n = Station.Wert("SELECT COUNT(*) FROM Setting");
            return n.isValid() ? n.toInt() : -1;
        } catch (const EDatabaseError &) {
            return -1;
        }
    }
};

bool Beendet(QProcess &p)
{
    if (p.waitForFinished(60000))
        return true;
    p.kill();
    p.waitForFinished(10000);
    return false;
}

// The second start: a set-up that did not complete is offered again on a server
// (answered yes).
std::unique_ptr<QProcess> StarteZweiten(const TStation &S)
{
    return S.Starte("zweiter.log", QString(), S.Db ? "6,2" : "2");
}

// Whatever the first start left, the second reached the log-on with a complete
// station database.
void PruefeErholung(const TStation &S, QProcess &p, const QString &Was)
{
    SCOPED_TRACE(Was.toStdString());
    ASSERT_TRUE(Beendet(p));
    const QStringList d = S.Dialoge("zweiter.log");
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << d.join("\n").toStdString();
    ASSERT_FALSE(d.isEmpty());
    EXPECT_TRUE(d.last().startsWith("TFAnmeld")) << d.join("\n").toStdString();
    for (const QString &z : d) {
        EXPECT_FALSE(z.contains("kann nicht gelesen werden")) << z.toStdString();
        EXPECT_FALSE(z.contains("kann nicht initialisiert werden")) << z.toStdString();
        EXPECT_FALSE(z.contains("Fehler")) << z.toStdString();
    }
    EXPECT_EQ(S.Einstellungszeilen(), 1);
    if (!S.Db)
        EXPECT_FALSE(QFile::exists(S.Datei() + ".neu"));
}

// Kills the first start at every named place, several stations at a time.
void KillAnJederStelle(TDbBackend B, const QStringList &Stellen)
{
    constexpr int Gleichzeitig = 8;
    for (int Anfang = 0; Anfang < Stellen.size(); Anfang += Gleichzeitig) {
        std::vector<std::unique_ptr<TStation>> Stationen;
        std::vector<std::unique_ptr<QProcess>> Laeufe;
        const QStringList Teil = Stellen.mid(Anfang, Gleichzeitig);
        for (const QString &Stelle : Teil) {
            Stationen.push_back(std::make_unique<TStation>(B));
            Laeufe.push_back(Stationen.back()->Starte("erster.log", Stelle, "2"));
        }
        for (int i = 0; i < Teil.size(); ++i) {
            ASSERT_TRUE(Beendet(*Laeufe[i])) << Teil[i].toStdString();
            // the hook was reached: the first start did die there
            EXPECT_EQ(Laeufe[i]->exitStatus(), QProcess::CrashExit) << "halt " << Teil[i].toStdString();
        }
        for (int i = 0; i < Teil.size(); ++i)
            Laeufe[i] = StarteZweiten(*Stationen[i]);
        for (int i = 0; i < Teil.size(); ++i)
            PruefeErholung(*Stationen[i], *Laeufe[i], "halt " + Teil[i]);
    }
}

QStringList JedeAnweisung()
{
    QStringList s;
    const int n = AnzahlAnweisungen();
    for (int i = 0; i <= n; ++i)
        s << QString::number(i);
    return s;
}

class EinrichtungAbbruch : public ::testing::TestWithParam<TDbBackend> {};

// SQLite: every statement, in four parts that run side by side.
constexpr int Teile = 4;
class EinrichtungAbbruchSQLite : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(EinrichtungAbbruchSQLite, KilledAfterAnyStatementTheNextStartRecovers)
{
    const int Teil = GetParam();
    const QStringList Alle = JedeAnweisung();
    ASSERT_GT(Alle.size(), 50);
    const int Groesse = int(Alle.size() + Teile - 1) / Teile;
    QStringList Stellen = Alle.mid(Teil * Groesse, Groesse);
    if (Teil == Teile - 1)
        Stellen << "umbenennen"; // the whole file is there, but not yet under its name
    KillAnJederStelle(TDbBackend::SQLite, Stellen);
}

// A server database: the same recovery after any statement (tables without
// the settings row), so a spread of the statements does: the first ones, some
// in between, and the last ones up to the settings row itself.
TEST(EinrichtungAbbruchMariaDB, KilledAfterStatementsAcrossTheScriptTheNextStartRecovers)
{
    const int n = AnzahlAnweisungen();
    ASSERT_GT(n, 50);
    QStringList Stellen;
    for (int i : {0, 1, 2, n / 4, n / 2, 3 * n / 4, n - 2, n - 1, n})
        Stellen << QString::number(i);
    KillAnJederStelle(TDbBackend::MariaDB, Stellen);
}

TEST_P(EinrichtungAbbruch, KilledAtAnyMomentTheNextStartRecovers)
{
    // the clock picks the moments; what is checked is only the next start
    const QList<int> Momente = {30, 80, 150, 250, 400, 700};
    std::vector<std::unique_ptr<TStation>> Stationen;
    std::vector<std::unique_ptr<QProcess>> Laeufe;
    for (int i = 0; i < Momente.size(); ++i) {
        Stationen.push_back(std::make_unique<TStation>(GetParam()));
        Laeufe.push_back(Stationen.back()->Starte("erster.log", QString(), "2"));
    }
    QElapsedTimer Uhr;
    Uhr.start();
    for (int i = 0; i < Momente.size(); ++i) {
        const qint64 Rest = Momente[i] - Uhr.elapsed();
        if (!Laeufe[i]->waitForFinished(int(qMax<qint64>(Rest, 1)))) {
            Laeufe[i]->kill();
            Laeufe[i]->waitForFinished(10000);
        }
    }
    for (int i = 0; i < Momente.size(); ++i)
        Laeufe[i] = StarteZweiten(*Stationen[i]);
    for (int i = 0; i < Momente.size(); ++i)
        PruefeErholung(*Stationen[i], *Laeufe[i], QStringLiteral("nach %1 ms").arg(Momente[i]));
}

INSTANTIATE_TEST_SUITE_P(Db, EinrichtungAbbruch, ::testing::Values(TDbBackend::SQLite, TDbBackend::MariaDB),
                         DbBackendName);
INSTANTIATE_TEST_SUITE_P(Teil, EinrichtungAbbruchSQLite, ::testing::Range(0, Teile));
