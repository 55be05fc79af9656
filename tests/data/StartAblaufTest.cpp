// The start-up's errors, one station per backend: each fatal error shows its
// text and ends the program with exit code 1, a refused schema patch ends the
// start, and every other failing step reports (or not) and the start goes on.
// Each case breaks the set-up station, starts, and mends it again; a clean
// start after each case shows that nothing was left behind.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/DBVerbindung.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/StartAbbruch.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/UProdukt.h"

#include <QFileInfo>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include "StartHilfen.h"

namespace {


// What a broken station leads to: Fatal throws EStartAbbruch, Beendet makes DMCreate return false
// with the application marked as terminated, GehtWeiter returns true.
enum class TFolge { Fatal, Beendet, GehtWeiter };

} // namespace

// Runs each test once per backend on a database of its own. Db supplies the connection and the
// temp folder, Dm is the module under test, and the global DM is a bare pointer to it that Erzeuge
// sets and TearDown clears.
class StartAblauf : public ::testing::TestWithParam<TDbBackend> {
protected:
    void SetUp() override
    {
        Db = std::make_unique<TestDatabase>(GetParam());
        Ordner = Db->TempPath() + QStringLiteral("/station/");
        // A plain file where a path needs a folder: neither datei/privat nor datei/Trambel.db can
        // be created below it.
        SchreibeDatei(Ordner + QStringLiteral("datei"), QStringLiteral("kein Ordner"));
        DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return int(mrOk); });
        SchreibeIni({});
        ResetApplicationTerminated();
        ErsteAnpassungFrage = true;
        // Saved after SchreibeIni has read the settings; the German Letter case sets the global to
        // 1, and its failed read turns it to 0.
        AlterGermanLetterModus = GermanLetterModus;
        DialogSeam::ClearShown();
    }
    void TearDown() override
    {
        // Dm is still null when a test never called Erzeuge. The module is closed and freed before
        // Db goes, and DM is cleared so that it does not point at freed memory.
        if (Dm)
            Dm->DMDestroy();
        Dm.reset();
        DM = nullptr;
        GermanLetterModus = AlterGermanLetterModus;
        PrivateDir.clear();
        DialogSeam::SetScript(nullptr);
        DialogSeam::ClearShown();
        ResetApplicationTerminated();
        Db.reset();
    }
    // The station's settings file; Zusatz replaces the log-on keys where given.
    void SchreibeIni(const QString &Zusatz)
    {
        QString Ini = QStringLiteral("[Datenbank]\r\nStationsNr=42\r\n");
        const TDbConnectParams &p = Db->Params();
        if (GetParam() == TDbBackend::MariaDB)
            Ini += QStringLiteral("Backend=MariaDB\r\nServer=%1\r\nPort=%2\r\nDatenbank=%3\r\nBenutzer=%4\r\n")
                       .arg(p.Host).arg(p.Port).arg(p.DatabaseName, p.User);
        // Given a Zusatz, the right password is left out on MariaDB, so a case can supply a wrong
        // one. Without a Zusatz SQLite gets no path, which leaves the default Trambel.db in
        // Ordner.
        Ini += Zusatz.isEmpty() && GetParam() == TDbBackend::MariaDB ? QStringLiteral("Kennwort=") + p.Password + "\r\n"
                                                                     : Zusatz;
        SchreibeDatei(Ordner + QStringLiteral("Trambel.ini"), Ini);
        InitDirectories(Ordner);
        ReadIniSettings();
    }
    bool Erzeuge()
    {
        // DMDestroy may run twice on one module, since the test loop calls it before breaking
        // something, and it also runs after a start that threw. Dm and DM are set before DMCreate,
        // so both still hold the module after an exception.
        if (Dm)
            Dm->DMDestroy();
        Dm = std::make_unique<TDM>();
        DM = Dm.get();
        return Dm->DMCreate({});
    }
    // A statement on a connection of its own (the module's is closed between starts).
    void Sql(const QString &Text)
    {
        TDbConnectParams p = Db->Params();
        // The start opens Trambel.db in the station folder, not the file named in Db's parameters.
        if (GetParam() == TDbBackend::SQLite)
            p.FilePath = Ordner + QStringLiteral("Trambel.db");
        // A failed statement is recorded as a test failure and not passed on, so the steps that
        // mend the station still run.
        try {
            ExecEinmal(p, Text);
        } catch (const EDatabaseError &E) {
            ADD_FAILURE() << Text.toStdString() << "\n" << E.Message().toStdString();
        }
    }
    // Renaming hides a table from the start but keeps its rows and structure, so renaming it back
    // is enough to mend it.
    void Umbenennen(const QString &Alt, const QString &Neu) { Sql("ALTER TABLE " + Alt + " RENAME TO " + Neu); }

    std::unique_ptr<TestDatabase> Db;
    std::unique_ptr<TDM> Dm;
    QString Ordner;
    int32_t AlterGermanLetterModus = 0;
};

TEST_P(StartAblauf, EachStartErrorEndsOrReportsAsItShould)
{
    ASSERT_TRUE(Erzeuge());
    ASSERT_TRUE(Fehlermeldungen().isEmpty()) << Fehlermeldungen().join("\n").toStdString();
    const QString Vorgabe = AddBackslash(VorgabeName);
    // a file of the template mask that meets a folder of the same name in the temp work folder
    const QString Kopie = QStringLiteral("RDruck1.t%1").arg(QCoreApplication::applicationPid());
    const QString Kennwort = QStringLiteral("Falsch9Geheim");

    // Brich breaks the station before the start, Pruefe looks at the result while it is still
    // broken, Heile mends it. The lambdas capture by reference, so Vorgabe, Kopie and Kennwort
    // must be declared before the list and outlive it.
    struct TFall {
        const char *Name;
        std::function<void()> Brich, Heile;
        TFolge Folge;
        QString Text;                              // fatal: the start's reason; else the prefix of the one error shown ("" none)
        std::function<void()> Pruefe = [] {};
    };
    const QList<TFall> Faelle = {
        {"Sitzungsordner", [&] { PrivateDir = Ordner + "datei/privat"; }, [&] { PrivateDir.clear(); }, TFolge::Fatal,
         "Das Verzeichnis \"" + Ordner + "datei/privat\" kann nicht angelegt werden!"},
        {"RDruck1 fehlt", [&] { ASSERT_TRUE(QFile::rename(Vorgabe + "RDruck1.DB", Ordner + "RDruck1.alt")); },
         [&] { ASSERT_TRUE(QFile::rename(Ordner + "RDruck1.alt", Vorgabe + "RDruck1.DB")); }, TFolge::Fatal,
         "Die Datei \"" + Vorgabe + "RDruck1.DB\" ist nicht vorhanden!"},
        {"RDruck1 nicht kopierbar",
         [&] {
             SchreibeDatei(Vorgabe + Kopie, "x");
             // The folder gets a subfolder so that it is not empty; a plain delete can't clear it
             // out of the way of the copy.
             ASSERT_TRUE(QDir().mkpath(GetTempPfad() + Kopie + "/drin"));
         },
         [&] {
             QFile::remove(Vorgabe + Kopie);
             QDir(GetTempPfad() + Kopie).removeRecursively();
         },
         TFolge::Fatal, "Die Datei " + GetTempPfad() + Kopie + " kann nicht angelegt werden!"},
        {"Anmeldung scheitert",
         [&] {
             // Each backend fails in its own way: a wrong password on the server, a path through
             // the plain file datei for SQLite.
             SchreibeIni(GetParam() == TDbBackend::MariaDB ? "Kennwort=" + Kennwort + "\r\n"
                                                           : "SQLiteDatei=" + Ordner + "datei/Trambel.db\r\n");
         },
         [&] { SchreibeIni({}); }, TFolge::Fatal, QString(),
         [&] {
             ASSERT_FALSE(DialogSeam::Shown().isEmpty());
             EXPECT_FALSE(DialogSeam::Shown().last().text.isEmpty());
             EXPECT_FALSE(DialogSeam::Shown().last().text.contains(Kennwort)) << "no secret is shown";
         }},
        {"Settings doppelt", [&] { Sql("INSERT INTO Setting (S_Nr) VALUES (999)"); },
         [&] { Sql("DELETE FROM Setting WHERE S_Nr = 999"); }, TFolge::Fatal,
         "Fehler : Ungültige Settings!\r\n" + Versionstext + " kann nicht initialisiert werden!"},
        {"Kuriere unlesbar", [&] { Umbenennen("Kuriere", "KuriereWeg"); }, [&] { Umbenennen("KuriereWeg", "Kuriere"); },
         TFolge::Fatal, "Fehler beim Einlesen der Kuriere:"},
        {"Schema-Anpassung abgelehnt",
         [&] {
             // The missing column makes the start ask about a schema patch. Cancel refuses it and
             // OK closes the notice that follows, which makes the two dialogs Pruefe counts.
             Sql("ALTER TABLE Station DROP COLUMN eMail");
             ErsteAnpassungFrage = true;
             DialogSeam::AnswerWith({mrCancel, mrOk});
         },
         [&] {
             // The column is not added back here: with OK as the answer to every dialog, the next
             // start can carry out the patch itself. The terminated flag has to be reset, or the
             // later cases would find it still set.
             DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return int(mrOk); });
             ResetApplicationTerminated();
             ErsteAnpassungFrage = true;
         },
         TFolge::Beendet, QString(),
         [&] {
             ASSERT_EQ(DialogSeam::Shown().size(), 2);
             EXPECT_TRUE(DialogSeam::Shown().at(1).text.startsWith("Die Aktualisierung wird nicht durchgeführt."));
         }},
        {"LandKenn unlesbar", [&] { Umbenennen("LandKenn", "LandKennWeg"); },
         [&] { Umbenennen("LandKennWeg", "LandKenn"); }, TFolge::GehtWeiter, QString(),
         [&] { EXPECT_TRUE(Dm->LandKennListe.isEmpty()); }},
        {"KfzTab unlesbar", [&] { Umbenennen("KfzTab", "KfzTabWeg"); }, [&] { Umbenennen("KfzTabWeg", "KfzTab"); },
         TFolge::GehtWeiter, QString(),
         [&] { EXPECT_EQ(Dm->KfzListe, QStringList({"PKW", "Biker", "Caddy", "Transporter"})); }},
        {"SubDB unlesbar", [&] { Umbenennen("SubDB", "SubDBWeg"); }, [&] { Umbenennen("SubDBWeg", "SubDB"); },
         TFolge::GehtWeiter, QString(),
         [&] {
             // An unreadable SubDB leaves the same list as an empty one: just the station's own
             // entry.
             EXPECT_EQ(Dm->SubDBListe, QStringList({SettingName}));
             EXPECT_FALSE(Dm->HatSubDBs);
         }},
        {"German Letter unlesbar",
         [&] {
             // The mode is switched on for this start; after the read error it must be 0, so Heile
             // puts the saved value back.
             GermanLetterModus = 1;
             Umbenennen("Preise", "PreiseWeg");
         },
         [&] {
             Umbenennen("PreiseWeg", "Preise");
             GermanLetterModus = AlterGermanLetterModus;
         },
         TFolge::GehtWeiter, "Fehler beim Einlesen der German Letter Konfiguration:",
         [&] { EXPECT_EQ(GermanLetterModus, 0); }},
        {"Altes Konto fehlt", [&] { Sql("INSERT INTO Mitarbei (MaNr, MAKtoNr) VALUES (77, 5)"); },
         [&] { Sql("DELETE FROM Mitarbei WHERE MaNr = 77"); }, TFolge::GehtWeiter, "Fehler beim Kontozugriff:",
         [&] { EXPECT_TRUE(KontenAltAktiv); }},
        {"SonderLstg unlesbar", [&] { Umbenennen("SonderLstg", "SonderLstgWeg"); },
         [&] { Umbenennen("SonderLstgWeg", "SonderLstg"); }, TFolge::GehtWeiter, QString()},
    };

    for (const TFall &f : Faelle) {
        SCOPED_TRACE(f.Name);
        // Closed first because an open connection can hold locks that block an ALTER TABLE on the
        // second one.
        Dm->DMDestroy();
        f.Brich();
        // Clears the record but not the scripted answers, which Brich may just have set. Messages
        // from the breaking itself are not counted.
        DialogSeam::ClearShown();
        switch (f.Folge) {
        case TFolge::Fatal:
            try {
                Erzeuge();
                ADD_FAILURE() << "the start went on";
            } catch (const EStartAbbruch &e) {
                EXPECT_EQ(e.ExitCode(), 1);
                if (!f.Text.isEmpty()) {
                    EXPECT_TRUE(e.Grund().startsWith(f.Text)) << e.Grund().toStdString();
                }
                ASSERT_FALSE(DialogSeam::Shown().isEmpty());
                EXPECT_EQ(QString(DialogSeam::Shown().last().text).remove('\r'), QString(e.Grund()).remove('\r'))
                    << "the reason is shown";
            }
            break;
        case TFolge::Beendet:
            EXPECT_FALSE(Erzeuge());
            EXPECT_TRUE(ApplicationTerminated());
            break;
        case TFolge::GehtWeiter:
            EXPECT_TRUE(Erzeuge());
            // An empty Text means the failure stays silent; otherwise exactly one error appears
            // and starts with Text.
            if (f.Text.isEmpty()) {
                EXPECT_TRUE(Fehlermeldungen().isEmpty()) << Fehlermeldungen().join("\n").toStdString();
            } else {
                ASSERT_EQ(Fehlermeldungen().size(), 1) << Fehlermeldungen().join("\n").toStdString();
                EXPECT_TRUE(Fehlermeldungen().first().startsWith(f.Text)) << Fehlermeldungen().first().toStdString();
            }
            EXPECT_FALSE(ApplicationTerminated());
            break;
        }
        // An ASSERT that fails inside a lambda leaves only that lambda, so Heile still runs after
        // a failed Pruefe.
        f.Pruefe();
        f.Heile();

        // mended: the next start is clean again
        DialogSeam::ClearShown();
        EXPECT_TRUE(Erzeuge());
        EXPECT_TRUE(Fehlermeldungen().isEmpty()) << Fehlermeldungen().join("\n").toStdString();
    }
}

// A new station's start-up lists come from its tables at the next start.
TEST_P(StartAblauf, SecondStartLoadsTheListsOfTheStation)
{
    ASSERT_TRUE(Erzeuge());
    EXPECT_TRUE(Dm->NeueStationAngelegt);
    EXPECT_EQ(Dm->SubDBListe, QStringList({SettingName})); // no sub-database rows: the own entry
    Dm->DMDestroy();
    // Rows go in against the expected order, D before A and KfzID 2 before 1, so the lists show
    // that the start sorts by LandKuerz and KfzID.
    Sql("INSERT INTO LandKenn (LandKuerz, Land) VALUES ('D', 'Deutschland')");
    Sql("INSERT INTO LandKenn (LandKuerz, Land) VALUES ('A', 'Österreich')");
    Sql("INSERT INTO KfzTab (KfzID, Bezeichnung) VALUES (2, 'Caddy')");
    Sql("INSERT INTO KfzTab (KfzID, Bezeichnung) VALUES (1, 'Sprinter')");
    // SubId 0 is the station itself and appears as SettingName, not as Zentrale. SubId 3 appears
    // as its name followed by (Sub 3), and its PLZIndex 77 goes to SubStationListe.
    Sql("INSERT INTO SubDB (SortId, StationsId, SubId, Name1, PLZIndex) VALUES (1, 42, 0, 'Zentrale', 0)");
    Sql("INSERT INTO SubDB (SortId, StationsId, SubId, Name1, PLZIndex) VALUES (2, 42, 3, 'Außenlager', 77)");
    ASSERT_TRUE(Erzeuge());
    EXPECT_FALSE(Dm->NeueStationAngelegt);
    EXPECT_TRUE(Fehlermeldungen().isEmpty()) << Fehlermeldungen().join("\n").toStdString();
    EXPECT_EQ(Dm->LandKennListe, QStringList({"A", "D"}));
    EXPECT_EQ(Dm->KfzListe, QStringList({"Sprinter", "Caddy"}));
    EXPECT_TRUE(Dm->HatSubDBs);
    EXPECT_EQ(Dm->SubDBListe, QStringList({SettingName, "Außenlager (Sub 3)"}));
    EXPECT_EQ(Dm->SubStationListe, QVector<qint32>({77}));
}

// The log-on name is a setting whose default is "sa".
TEST_P(StartAblauf, LogOnNameIsASettingWithDefaultSa)
{
    // Written directly because SchreibeIni would add a Benutzer line on MariaDB and hide the
    // default.
    SchreibeDatei(Ordner + QStringLiteral("Trambel.ini"), QStringLiteral("[Datenbank]\r\nStationsNr=42\r\n"));
    LeseDBVerbindung();
    EXPECT_EQ(DBBenutzer, "sa");
    SchreibeDatei(Ordner + QStringLiteral("Trambel.ini"), QStringLiteral("[Datenbank]\r\nBenutzer=station\r\n"));
    LeseDBVerbindung();
    EXPECT_EQ(DBBenutzer, "station");
    EXPECT_EQ(DBVerbindungsParameter(DBBenutzer, DBKennwort).User, "station");
}

// A typo in the kind of database ends the start with a message naming it,
// instead of opening a new local database.
TEST_P(StartAblauf, UnknownDatabaseKindEndsTheStart)
{
    SchreibeDatei(Ordner + QStringLiteral("Trambel.ini"), QStringLiteral("[Datenbank]\r\nBackend=MariaBD\r\n"));
    try {
        Erzeuge();
        FAIL() << "the start went on";
    } catch (const EStartAbbruch &e) {
        EXPECT_EQ(e.ExitCode(), 1);
        ASSERT_EQ(Fehlermeldungen().size(), 1);
        EXPECT_TRUE(Fehlermeldungen().first().startsWith("Die Datenbankart \"MariaBD\"")) << Fehlermeldungen().first().toStdString();
    }
    // A silent fall-back to SQLite would have created this file.
    EXPECT_FALSE(QFileInfo::exists(Ordner + QStringLiteral("Trambel.db")));
    // An empty value is accepted like a known kind, and sqlite may be written in lower case. Only
    // reading the ini is checked; no start follows.
    for (const char *Art : {"sqlite", "MariaDB", "mysql", "MSSQL", "ODBC", ""}) {
        SchreibeDatei(Ordner + QStringLiteral("Trambel.ini"), QStringLiteral("[Datenbank]\r\nBackend=%1\r\n").arg(Art));
        EXPECT_TRUE(LeseDBVerbindung()) << Art;
    }
}

// Without this line the TEST_P tests above would have no backends to run on.
INSTANTIATE_DB_TEST_SUITE(StartAblauf);
