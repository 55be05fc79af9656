// Archiving and restoring business years: rows by year into their archive
// tables, the cash-book carry-over, copies without deletion, cancelled and
// failed runs that change nothing, and a restore that refuses rows that exist.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/DataSave.h"
#include "data/UDataSave.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <QDateTime>
#include <QProcess>
#include <QRandomGenerator>

namespace {

QDateTime Am(int J, int M, int T, int h = 0) { return QDateTime(QDate(J, M, T), QTime(h, 0)); }

const QStringList Quellen = {"KBeweg", "DeKuAuftrag", "PaketInfo", "VorgDiff", "Vorgang",
                             "AbholAdr", "ScanBemerkung", "ScanDat", "Auslief", "RDat"};

class DataSaveTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements(Quellen + QStringList{"KKonten"}))
            Exec(S);
        Zeile("KKonten", {{"Nr", "4"}, {"Kategorie", "Kasse"}});
    }
    // An order with its side rows, pick-up address, scan, remark, delivery row and invoice.
    void Auftrag(const QString &Nr, const QDateTime &Dat)
    {
        const int n = ++FLauf;
        Zeile("Vorgang", {{"AuftrNr", Nr}, {"AuftrDat", Dat}, {"FaName", QString::fromUtf8("Müller & \"Söhne\" 's")}});
        Zeile("DeKuAuftrag", {{"AuftrNr", Nr}, {"PaketNr", 1}, {"PaketRef", Nr}});
        Zeile("PaketInfo", {{"AuftrNr", Nr}, {"PaketNr", 1}});
        Zeile("VorgDiff", {{"AuftrNr", Nr}, {"FeldName", "Gewicht"}});
        Zeile("AbholAdr", {{"VScheinNr", Nr}, {"DatumAv", Dat}});
        Zeile("ScanDat", {{"ScanDatId", n}, {"AuftrNr", Nr}, {"ScanDatum", Dat}});
        Zeile("ScanBemerkung", {{"StationsNr", 13}, {"ScanDatId", n}, {"Bemerkung", "x"}});
        Zeile("Auslief", {{"Nr", n}, {"AuftrNr", Nr}, {"AuftrDat", Dat}, {"FaAdr", "Weg 1"}, {"FaOrt", "Ort"},
                          {"FaName", "Name"}});
        Zeile("RDat", {{"ReNr", n}, {"ReDat", Dat}, {"Soll", 10.0}, {"Ist", 10.0}});
    }
    void Kasse(const QDateTime &Dat, double Ein, double Aus)
    {
        Zeile("KBeweg", {{"Datum", Dat}, {"KategorieNr", "4"}, {"Einnahme", 1}, {"BetragE", Ein}, {"BetragA", Aus},
                         {"BuchungsText", "Bar"}});
    }
    int Anzahl(const QString &Tabelle, const QString &Wo = {})
    {
        if (!TableExists(Dm->DatabaseTWName, Tabelle))
            return -1;
        return Scalar("SELECT COUNT(*) FROM " + Tabelle + (Wo.isEmpty() ? QString() : " WHERE " + Wo)).toInt();
    }
    TArchivErgebnis Auslagern(int Jahr, bool NurKopie, std::function<bool()> Abbruch = {})
    {
        FMeldungen.clear();
        FStatus.clear();
        TArchivRueckrufe R;
        R.Meldung = [this](const QString &T) { FMeldungen << T; };
        R.Status = [this](const QString &T) { FStatus << T; };
        R.Abgebrochen = std::move(Abbruch);
        return DatenAuslagern(*Dm, {Jahr, NurKopie, "4"}, R);
    }
    TArchivErgebnis Zurueck(int Jahr)
    {
        FMeldungen.clear();
        TArchivRueckrufe R;
        R.Meldung = [this](const QString &T) { FMeldungen << T; };
        return DatenWiederherstellen(*Dm, Jahr, R);
    }
    // Counts and sums of every source table, to compare a database before and after.
    QStringList Stand()
    {
        QStringList S;
        for (const QString &T : Quellen)
            S << T + ":" + QString::number(Anzahl(T));
        S << "Kasse:" + Scalar("SELECT SUM(BetragE) - SUM(BetragA) FROM KBeweg").toString();
        return S;
    }
    void TearDown() override
    {
        SetzeUhr(QDateTime());
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
    int FLauf = 0;
    QStringList FMeldungen, FStatus;
};

TEST(DataSaveJahr, TheYearChoiceFollowsTheProgramClock)
{
    struct {
        const char *Name;
        QDate Heute;
        int Jahr;
    } const Faelle[] = {
        {"in February 2015 the business year is still 2014", QDate(2015, 2, 14), 2014},
        {"on 31 March as well", QDate(2015, 3, 31), 2014},
        {"in May 2015 it is 2015", QDate(2015, 5, 2), 2015},
    };
    for (const auto &F : Faelle)
        EXPECT_EQ(AktuellesGeschaeftsjahr(F.Heute), F.Jahr) << F.Name;
    EXPECT_EQ(ArchivTabellenName(false, 2013, "Vorgang"), "Archiv2013Vorgang");
    EXPECT_EQ(ArchivTabellenName(true, 2013, "KBeweg"), "Kopie2013KBeweg");
}

TEST_P(DataSaveTest, RowsGoToTheirYearsAndTheCashBookCarriesOver)
{
    Auftrag("11", Am(2011, 5, 3));
    Auftrag("13", Am(2013, 12, 31, 18)); // late on the last day still belongs to the year
    Auftrag("14", Am(2014, 1, 2));
    Kasse(Am(2012, 3, 1), 100.0, 30.0);
    Kasse(Am(2013, 3, 1), 50.0, 0.0);
    Kasse(Am(2014, 3, 1), 7.0, 0.0);

    ASSERT_EQ(Auslagern(2013, false), TArchivErgebnis::Fertig) << FMeldungen.join("\n").toStdString();

    struct {
        const char *Tabelle;
        int Live, Archiv2011, Archiv2013;
    } const Erwartet[] = {
        {"Vorgang", 1, 1, 1},  {"AbholAdr", 1, 1, 1},      {"ScanDat", 1, 1, 1},      {"Auslief", 1, 1, 1},
        {"RDat", 1, 1, 1},     {"DeKuAuftrag", 1, -1, 2},  {"PaketInfo", 1, -1, 2},   {"VorgDiff", 1, -1, 2},
        {"ScanBemerkung", 1, -1, 2},
    };
    for (const auto &E : Erwartet) {
        EXPECT_EQ(Anzahl(E.Tabelle), E.Live) << E.Tabelle;
        EXPECT_EQ(Anzahl(ArchivTabellenName(false, 2011, E.Tabelle)), E.Archiv2011) << E.Tabelle;
        EXPECT_EQ(Anzahl(ArchivTabellenName(false, 2013, E.Tabelle)), E.Archiv2013) << E.Tabelle;
    }
    // the opening entry of 2014 in the live cash book, the closing entry in the last archived year
    EXPECT_EQ(Anzahl("KBeweg"), 2);
    EXPECT_DOUBLE_EQ(Scalar("SELECT BetragE FROM KBeweg WHERE BelegNr = \"Auslagerung Alt-Daten\"").toDouble(), 120.0);
    EXPECT_EQ(Scalar("SELECT BuchungsText FROM KBeweg WHERE BelegNr = \"Auslagerung Alt-Daten\"").toString(),
              QString::fromUtf8("Übertrag Vorjahr"));
    EXPECT_EQ(Anzahl("Archiv2012KBeweg"), 1);
    EXPECT_DOUBLE_EQ(Scalar("SELECT BetragA FROM Archiv2013KBeweg WHERE BelegNr = \"Auslagerung Alt-Daten\"").toDouble(),
                     120.0);
    // texts exactly, the delivery row without its address
    EXPECT_EQ(Scalar("SELECT FaName FROM Archiv2011Vorgang").toString(), QString::fromUtf8("Müller & \"Söhne\" 's"));
    EXPECT_EQ(Scalar("SELECT FaAdr FROM Archiv2011Auslief").toString(), "");
    EXPECT_EQ(Scalar("SELECT FaOrt FROM Archiv2011Auslief").toString(), "");
    EXPECT_EQ(Scalar("SELECT FaName FROM Archiv2011Auslief").toString(), "Name");

    // the years come back one by one; the archive tables are emptied
    EXPECT_EQ(ArchivJahre(*Dm), (QList<int>{2011, 2012, 2013}));
    ASSERT_EQ(Zurueck(2013), TArchivErgebnis::Fertig) << FMeldungen.join("\n").toStdString();
    EXPECT_EQ(Anzahl("Vorgang"), 2);
    EXPECT_EQ(Anzahl("PaketInfo"), 3);
    EXPECT_EQ(Anzahl("Archiv2013PaketInfo"), 0);
    EXPECT_EQ(ArchivJahre(*Dm), (QList<int>{2011, 2012}));
    ASSERT_EQ(Zurueck(2011), TArchivErgebnis::Fertig);
    ASSERT_EQ(Zurueck(2012), TArchivErgebnis::Fertig);
    EXPECT_EQ(Anzahl("Vorgang"), 3);
    // closing and opening entry cancel out: the cash balance is what it was
    EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(BetragE) - SUM(BetragA) FROM KBeweg").toDouble(), 127.0);
}

TEST_P(DataSaveTest, EdgeCasesOfTheArchiveRun)
{
    struct TFall {
        const char *Name;
        bool NurKopie;
        double Ein, Aus; // the one cash-book row of 2013
        int LiveKasse;   // KBeweg rows left live
        int ZielKasse;   // rows of the year's KBeweg archive or copy
        double Abschluss; // BetragA of its closing entry
        int LiveVorgang;
    };
    const TFall Faelle[] = {
        {"a copy deletes nothing and books no opening entry, but closes its copy", true, 80, 20, 1, 2, 60, 1},
        {"a balance of 0 books no opening entry and closes with 0", false, 20, 20, 0, 2, 0, 0},
        {"a balance books the opening entry of the next year", false, 80, 20, 1, 2, 60, 0},
    };
    for (const TFall &F : Faelle) {
        for (const QString &T : Quellen)
            Exec("DELETE FROM " + T);
        Auftrag(QString::number(100 + FLauf), Am(2013, 6, 1));
        Kasse(Am(2013, 2, 1), F.Ein, F.Aus);
        ASSERT_EQ(Auslagern(2013, F.NurKopie), TArchivErgebnis::Fertig) << F.Name;
        const QString Ziel = ArchivTabellenName(F.NurKopie, 2013, "KBeweg");
        EXPECT_EQ(Anzahl("KBeweg"), F.LiveKasse) << F.Name;
        EXPECT_EQ(Anzahl("Vorgang"), F.LiveVorgang) << F.Name;
        EXPECT_EQ(Anzahl(Ziel), F.ZielKasse) << F.Name;
        EXPECT_DOUBLE_EQ(Scalar("SELECT BetragA FROM " + Ziel + " WHERE BelegNr = \"Auslagerung Alt-Daten\"").toDouble(),
                         F.Abschluss)
            << F.Name;
        EXPECT_EQ(FMeldungen.contains(QString::fromUtf8("Daten wurden nicht gelöscht")), F.NurKopie) << F.Name;
        if (!F.NurKopie)
            ASSERT_EQ(Zurueck(2013), TArchivErgebnis::Fertig) << F.Name;
    }
}

TEST_P(DataSaveTest, ACopyReplacesTheCopyBeforeAndLateRowsJoinTheirArchive)
{
    Auftrag("1", Am(2012, 6, 1));
    ASSERT_EQ(Auslagern(2013, true), TArchivErgebnis::Fertig);
    ASSERT_EQ(Auslagern(2013, true), TArchivErgebnis::Fertig);
    EXPECT_EQ(Anzahl("Kopie2012Vorgang"), 1);
    EXPECT_EQ(Anzahl("Kopie2013PaketInfo"), 1);
    EXPECT_EQ(Anzahl("Vorgang"), 1);

    ASSERT_EQ(Auslagern(2013, false), TArchivErgebnis::Fertig);
    Auftrag("2", Am(2012, 9, 1)); // a late row of a year already archived
    ASSERT_EQ(Auslagern(2013, false), TArchivErgebnis::Fertig);
    EXPECT_EQ(Anzahl("Archiv2012Vorgang"), 2);
    EXPECT_EQ(Anzahl("Archiv2013PaketInfo"), 2);
    EXPECT_EQ(Anzahl("Vorgang"), 0);
}

TEST_P(DataSaveTest, TablesWithoutRowsAreReportedAndTheRunGoesOn)
{
    Zeile("RDat", {{"ReNr", 1}, {"ReDat", Am(2010, 1, 5)}, {"Soll", 5.0}, {"Ist", 0.0}});
    ASSERT_EQ(Auslagern(2013, false), TArchivErgebnis::Fertig);
    EXPECT_EQ(FMeldungen.count("Keine passenden Daten gefunden"), 9);
    EXPECT_EQ(Anzahl("Archiv2010RDat"), 1);
    EXPECT_EQ(Anzahl("RDat"), 0);
}

TEST_P(DataSaveTest, OpenItemsAreCountedUpToTheEndOfTheYear)
{
    Zeile("RDat", {{"ReNr", 1}, {"ReDat", Am(2013, 12, 31, 12)}, {"Soll", 5.0}, {"Ist", 0.0}});
    Zeile("RDat", {{"ReNr", 2}, {"ReDat", Am(2013, 5, 1)}, {"Soll", 5.0}, {"Ist", 5.0}});
    Zeile("RDat", {{"ReNr", 90000001}, {"ReDat", Am(2013, 5, 1)}, {"Soll", 5.0}, {"Ist", 0.0}});
    Zeile("RDat", {{"ReNr", 3}, {"ReDat", Am(2014, 1, 1)}, {"Soll", 5.0}, {"Ist", 0.0}});
    EXPECT_EQ(ZaehleOffenePosten(*Dm, 2013), 1);
    EXPECT_EQ(ZaehleOffenePosten(*Dm, 2012), 0);
}

TEST_P(DataSaveTest, ACancelledOrFailedRunChangesNothing)
{
    Auftrag("1", Am(2012, 6, 1));
    Kasse(Am(2012, 3, 1), 100.0, 30.0);
    const QStringList Vorher = Stand();

    int Gefragt = 0;
    EXPECT_EQ(Auslagern(2013, false, [&] { return ++Gefragt > 12; }), TArchivErgebnis::Abgebrochen);
    EXPECT_EQ(Stand(), Vorher);
    EXPECT_EQ(ArchivJahre(*Dm), QList<int>{});

    // the last table cannot be written: the nine before it stay live as well
    Exec("DROP TABLE Archiv2012RDat"); // left empty by the cancelled run
    Exec("CREATE TABLE Archiv2012RDat (ReNr INTEGER NOT NULL)");
    Zeile("RDat", {{"ReNr", 77}, {"ReDat", Am(2012, 1, 5)}});
    const QStringList MitRechnung = Stand();
    EXPECT_EQ(Auslagern(2013, false), TArchivErgebnis::Fehlschlag);
    EXPECT_EQ(Stand(), MitRechnung);
    EXPECT_EQ(Anzahl("Archiv2012Vorgang"), 0);
}

TEST_P(DataSaveTest, AFailingCopyOrDeleteNamesItsStepAndChangesNothing)
{
    const bool SQLite = Backend() == TDbBackend::SQLite;
    struct {
        const char *Name;
        QString Sperre;          // makes the step fail
        QString Status, Meldung; // the last status, a line of the message list
    } const Faelle[] = {
        {"the copy", SQLite ? "CREATE TRIGGER Gesperrt BEFORE INSERT ON Archiv2012Auslief BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                            : "CREATE TRIGGER Gesperrt BEFORE INSERT ON Archiv2012Auslief FOR EACH ROW SIGNAL SQLSTATE "
                              "'45000' SET MESSAGE_TEXT = 'gesperrt'",
         "Fehler beim Schreiben von Auslief!", "Fehler beim Auslagern"},
        {"the deletion", SQLite ? "CREATE TRIGGER Gesperrt BEFORE DELETE ON Auslief BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                                : "CREATE TRIGGER Gesperrt BEFORE DELETE ON Auslief FOR EACH ROW SIGNAL SQLSTATE "
                                  "'45000' SET MESSAGE_TEXT = 'gesperrt'",
         QString::fromUtf8("Daten in Auslief konnten nicht gelöscht werden !"), "Abbruch bei Auslief, es wurde nichts ausgelagert"},
    };
    Auftrag("1", Am(2012, 6, 1));
    Kasse(Am(2012, 3, 1), 100.0, 30.0);
    const QStringList Vorher = Stand();
    for (const auto &F : Faelle) {
        SCOPED_TRACE(F.Name);
        Exec("CREATE TABLE IF NOT EXISTS Archiv2012Auslief AS SELECT * FROM Auslief WHERE 1 = 0");
        Exec(F.Sperre);
        EXPECT_EQ(Auslagern(2013, false), TArchivErgebnis::Fehlschlag);
        EXPECT_EQ(FStatus.value(FStatus.size() - 1), F.Status) << FStatus.join(" | ").toStdString();
        EXPECT_TRUE(FMeldungen.contains(F.Meldung)) << FMeldungen.join(" | ").toStdString();
        EXPECT_EQ(Stand(), Vorher);
        EXPECT_EQ(Anzahl("Archiv2012Vorgang"), 0);
        Exec("DROP TRIGGER Gesperrt");
    }
    // the steps of a table as the status shows them
    ASSERT_EQ(Auslagern(2013, false), TArchivErgebnis::Fertig);
    const QStringList Schritte{"Suche Auslief...", "Lese Auslief...", "Bearbeite Auslief", QString::fromUtf8("Lösche Auslief...")};
    const qsizetype Ab = FStatus.indexOf("Suche Auslief...");
    ASSERT_GE(Ab, 0);
    EXPECT_EQ(FStatus.mid(Ab, 4), Schritte);
}

TEST_P(DataSaveTest, ARestoreStopsAtARowThatExistsAndNamesTheTable)
{
    Auftrag("1", Am(2012, 6, 1));
    Auftrag("2", Am(2012, 7, 1));
    ASSERT_EQ(Auslagern(2012, false), TArchivErgebnis::Fertig);
    Zeile("ScanDat", {{"ScanDatId", 2}, {"ScanDatum", Am(2015, 1, 1)}}); // the number was issued again
    const QStringList Vorher = Stand();
    EXPECT_EQ(Zurueck(2012), TArchivErgebnis::Fehlschlag);
    EXPECT_TRUE(FMeldungen.join("\n").contains("in der Tabelle ScanDat schon vorhanden")) << FMeldungen.join("\n").toStdString();
    EXPECT_EQ(Stand(), Vorher);
    EXPECT_EQ(Anzahl("Archiv2012Vorgang"), 2);
    EXPECT_EQ(ArchivJahre(*Dm), QList<int>{2012});
}

TEST_P(DataSaveTest, TheWindowInBothModes)
{
    SetzeUhr(Am(2015, 2, 14, 10));
    Zeile("KKonten", {{"Nr", "1"}, {"Kategorie", "Bank"}});
    Auftrag("1", Am(2012, 6, 1));
    Zeile("RDat", {{"ReNr", 500}, {"ReDat", Am(2013, 3, 1)}, {"Soll", 5.0}, {"Ist", 0.0}});
    {
        TFDataSave F;
        F.SetModus(true);
        BildschirmFoto(&F, "Auslagern");
        EXPECT_EQ(F.windowTitle(), "Daten auslagern");
        EXPECT_EQ(F.EdJahr->minimum(), 2004);
        EXPECT_EQ(F.EdJahr->maximum(), 2013);
        EXPECT_EQ(F.EdJahr->value(), 2013);
        EXPECT_TRUE(F.CheckVorschau->isChecked());
        EXPECT_EQ(F.DBKKonto->currentData().toString(), "4");
        EXPECT_FALSE(F.PageControl1->isTabVisible(1));
        // the hint, then the open items: Cancel archives nothing
        F.CheckVorschau->setChecked(false);
        DialogSeam::AnswerWith({mrCancel});
        F.BtnStart->click();
        ASSERT_EQ(DialogSeam::Shown().size(), 1);
        EXPECT_TRUE(DialogSeam::Shown()[0].text.contains("noch 1 offene Posten vorhanden.")) << DialogSeam::Shown()[0].text.toStdString();
        EXPECT_EQ(Anzahl("Vorgang"), 1);
        // "&Abbruch" while it runs asks, and Yes ends the run with nothing archived
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrIgnore, mrYes});
        QTimer::singleShot(0, F.BtnEnde, [&F] {
            EXPECT_EQ(F.BtnEnde->text(), "&Abbruch");
            F.BtnEnde->click();
        });
        F.BtnStart->click();
        ASSERT_EQ(DialogSeam::Shown().size(), 2);
        EXPECT_EQ(DialogSeam::Shown()[1].text, QString::fromUtf8("Möchten Sie die Auslagerung wirklich abbrechen ?"));
        EXPECT_EQ(Anzahl("Vorgang"), 1);
        // Ignore goes on and archives
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrIgnore});
        F.BtnStart->click();
        EXPECT_EQ(Anzahl("Vorgang"), 0);
        EXPECT_EQ(F.PageControl1->currentWidget(), F.MeldSheet);
        EXPECT_EQ(F.BtnEnde->text(), "&Ende");
        EXPECT_TRUE(F.ListBox1->count() > 10);
        BildschirmFoto(&F, "Meldungen");
    }
    {
        TFDataSave F;
        F.SetModus(false);
        BildschirmFoto(&F, "Wiederherstellen");
        EXPECT_EQ(F.windowTitle(), "Daten wiederherstellen");
        ASSERT_EQ(F.CBJahre->count(), 2);
        EXPECT_EQ(F.CBJahre->currentText(), "2013");
        F.CBJahre->setCurrentIndex(0);
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrYes});
        F.BtnStart2->click();
        EXPECT_TRUE(DialogSeam::Shown()[0].text.contains("das Geschäftsjahr 2012 wieder einzuspielen."));
        EXPECT_EQ(Anzahl("Vorgang"), 1);
        EXPECT_EQ(F.CBJahre->count(), 1);
    }
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrOk});
    ShowDataSave(true);
    ShowDataSave(false);
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "TFDataSave");
    EXPECT_EQ(DialogSeam::Shown()[1].caption, "Daten wiederherstellen");
}

// Killed (SIGKILL) at random message lines, an archive or a restore leaves
// every row exactly once, live or archived: the counts per table and the
// cash balance over both stay what they were.
TEST_P(DataSaveTest, KilledAtRandomMomentsEveryRowStaysExactlyOnce)
{
    for (int i = 0; i < 4; ++i)
        Auftrag(QString::number(i + 1), Am(2011 + i % 2, 3 + i, 1));
    Kasse(Am(2011, 3, 1), 100.0, 30.0);
    Kasse(Am(2012, 3, 1), 5.0, 0.0);
    auto Gesamt = [&] {
        QStringList S;
        for (const QString &T : Quellen) {
            int n = Anzahl(T);
            for (int J : {2011, 2012})
                n += std::max(0, Anzahl(ArchivTabellenName(false, J, T)));
            if (T != "KBeweg")
                S << T + ":" + QString::number(n);
        }
        double Summe = Scalar("SELECT SUM(BetragE) - SUM(BetragA) FROM KBeweg").toDouble();
        for (int J : {2011, 2012})
            if (TableExists(Dm->DatabaseTWName, ArchivTabellenName(false, J, "KBeweg")))
                Summe += Scalar("SELECT SUM(BetragE) - SUM(BetragA) FROM " + ArchivTabellenName(false, J, "KBeweg")).toDouble();
        S << "Kasse:" + QString::number(Summe, 'f', 2);
        return S;
    };
    const QStringList Vorher = Gesamt();
    const TDbConnectParams &P = Db->Params();
    const QString Ziel = P.Backend == TDbBackend::SQLite ? P.FilePath
                                                         : QString("%1:%2/%3").arg(P.Host).arg(P.Port).arg(P.DatabaseName);
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("TRAMBEL_SCHREIBER_BENUTZER", P.User);
    Env.insert("TRAMBEL_SCHREIBER_PASSWORT", P.Password);
    auto Lauf = [&](const char *Art, int Halt) {
        QProcess L;
        L.setProcessEnvironment(Env);
        L.start(TRAMBEL_DATASAVE_LAEUFER, {P.Backend == TDbBackend::SQLite ? "sqlite" : "mariadb", Ziel, Art, "2012",
                                           QString::number(Halt)});
        QByteArray Aus;
        while (!Aus.contains("HALT") && !Aus.contains("ENDE") && L.waitForReadyRead(60000))
            Aus += L.readAllStandardOutput();
        L.kill(); // SIGKILL
        L.waitForFinished(30000);
        return Aus;
    };
    for (int Runde = 0; Runde < 6; ++Runde) {
        const bool Archiv = Runde % 2 == 0;
        const int Halt = 1 + int(QRandomGenerator::global()->bounded(45));
        SCOPED_TRACE(QString("%1 halt after line %2").arg(Archiv ? "archive" : "restore").arg(Halt).toStdString());
        // the restore runs on a completed archive
        if (!Archiv)
            ASSERT_TRUE(Lauf("auslagern", 0).contains("ENDE 0"));
        const QByteArray Aus = Lauf(Archiv ? "auslagern" : "wiederherstellen", Halt);
        EXPECT_EQ(Gesamt(), Vorher) << Aus.toStdString();
        if (!Archiv || Aus.contains("ENDE 0"))
            Lauf("wiederherstellen", 0);
    }
}

INSTANTIATE_DB_TEST_SUITE(DataSaveTest);

} // namespace
