// The change of the station number: consignment numbers and station columns
// rewritten, a leading blank trimmed first, a taken number handled one by one,
// a missing table reported, and a cancelled or killed run that leaves the
// database as it was; the window with its questions, switch and entry field.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/StatNrUpdate.h"
#include "data/UStatNr_Update.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// The tables of the change, each with the columns its rows need besides the
// rewritten one.
struct TTabelle {
    QString Name;
    QVariantMap Pflicht; // key columns; "#" is replaced by the row's running number
};
// SetUp creates these tables, Bestand fills them and the second test drops and recreates them. A
// table of the change that is missing here gets no schema, and Stand then shows its columns as
// "-".
const QList<TTabelle> Tabellen = {
    {"AbholAdr", {}},
    {"Abholen", {{"Nr", "#"}}},
    {"AbholZ", {{"FaNr", "#"}}},
    {"Adressen", {{"AdrNr", "#"}}},
    {"Auslief", {{"Nr", "#"}}},
    {"DeKuAuftrag", {}},
    {"Liefern", {{"Nr", "#"}}},
    {"PaketInfo", {{"PaketNr", 1}}},
    {"ScanBemerkung", {{"ScanDatId", "#"}}},
    {"ScanDat", {{"ScanDatId", "#"}}},
    {"VersandKdMod", {}},
    {"Vorgang", {}},
    {"VorgDiff", {{"FeldName", "Gewicht"}}},
    {"VSonder", {{"Intern", 1}, {"SonderID", 1}}},
};

// A test fills the tables with Bestand, takes a snapshot with Stand, runs the change with Lauf and
// reads single columns back with Werte. Memo and Gefragt hold what the last run reported and how
// often it asked.
class StatNrTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        QStringList Namen{"Station"};
        for (const TTabelle &T : Tabellen)
            Namen << T.Name;
        for (const QString &S : SchemaStatements(Namen))
            Exec(S);
        // The own station differs from the old number 130 of the runs. The window goes by this
        // value: with 100 instead of 13, a click on Start does nothing.
        EigeneStatNr = 13;
        // These rows also fill the combo box of the window, which is why it is expected to show
        // three entries. The target number 2150 has to be one of them.
        for (int Nr : {7, 13, 2150})
            Zeile("Station", {{"StatNr", Nr}, {"StatName", QString("Station %1").arg(Nr)}});
    }
    void TearDown() override
    {
        // The own station is a global and outlives the fixture, so it is put back to 0 for the
        // tests that follow.
        EigeneStatNr = 0;
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
    // One row per table and value: consignment numbers in the first column
    // list, station numbers in the second.
    void Bestand(const QStringList &Nummern, const QList<int> &Stationen)
    {
        for (const TTabelle &T : Tabellen) {
            // One case of the second test leaves AbholZ out on purpose. Filling has to pass over
            // that table, or the test would fail before the run starts.
            if (!TableExists(Dm->DatabaseTWName, T.Name))
                continue;
            const auto Spalten = Spaltenpaar(T.Name);
            // The longer list sets the number of rows, but a list counts only if the table has a
            // column for it. With two consignment numbers and one station, a table with both
            // columns gets two rows and a table with just a station column gets one.
            const int n = std::max(Spalten.first.isEmpty() ? 0 : int(Nummern.size()),
                                   Spalten.second.isEmpty() ? 0 : int(Stationen.size()));
            for (int i = 0; i < n; ++i) {
                QVariantMap W;
                // FLauf keeps counting across tables and calls, so a "#" key does not repeat
                // within a test. Other values are written unchanged into each row.
                for (auto it = T.Pflicht.cbegin(); it != T.Pflicht.cend(); ++it)
                    W.insert(it.key(), it.value() == QVariant("#") ? QVariant(++FLauf) : it.value());
                // When the list of numbers runs out, a filler of twelve digits is made from the
                // counter: 7 gives 999900000007. It begins with 9999 and not with 0130, so a
                // change of station 130 leaves it alone.
                if (!Spalten.first.isEmpty())
                    W.insert(Spalten.first, Nummern.value(i, QString("99990000%1").arg(++FLauf, 4, 10, QChar('0'))));
                // 9999 fills the rows beyond the station list. It is not the old number, so it
                // must still be there after a run; the second test looks for it in Liefern.
                if (!Spalten.second.isEmpty())
                    W.insert(Spalten.second, Stationen.value(i, 9999));
                Zeile(T.Name, W);
            }
        }
    }
    // The consignment-number column and the first station column of a table.
    static QPair<QString, QString> Spaltenpaar(const QString &Tabelle)
    {
        // Either name stays empty if the table is not in the matching list, and Bestand then
        // writes no such column. For the station the isEmpty test keeps the first match, so
        // further station columns of the table stay unfilled.
        QString N, S;
        for (const StatNrTabRec &R : StatNrVersandscheinSpalten())
            if (R.Tabelle == Tabelle)
                N = R.Spalte;
        for (const StatNrTabRec &R : StatNrStationsSpalten())
            if (R.Tabelle == Tabelle && S.isEmpty())
                S = R.Spalte;
        return {N, S};
    }
    // Every rewritten column as "Table.Column=v1,v2,..." (values sorted).
    QStringList Stand()
    {
        QStringList r;
        QVector<StatNrTabRec> Alle = StatNrVersandscheinSpalten();
        Alle += StatNrStationsSpalten();
        for (const StatNrTabRec &R : Alle) {
            QStringList Werte;
            // Each column is read with a query of its own, so a missing table spoils only its own
            // entry and the remaining columns are still compared.
            TQuery q;
            q.SetDatabaseName(Dm->DatabaseTWName);
            q.SQL().Add("SELECT " + R.Spalte + " FROM " + R.Tabelle);
            try {
                q.Open();
                for (; !q.Eof(); q.Next())
                    Werte << q.Fields(0).AsString();
                q.Close();
            } catch (const EDatabaseError &) {
                Werte << "-"; // the table is missing
            }
            // The query has no ORDER BY, so the values are sorted to make two snapshots
            // comparable. They are sorted as text: 1300 comes before 2150, and 2150 before 7.
            Werte.sort();
            r << R.Tabelle + "." + R.Spalte + "=" + Werte.join(',');
        }
        return r;
    }
    QStringList Werte(const QString &Tabelle, const QString &Spalte)
    {
        // The "=" in the prefix keeps a column from matching another whose name merely begins the
        // same. Empty values are dropped, so a column whose rows were never filled gives an empty
        // list, as does an unknown column.
        for (const QString &z : Stand())
            if (z.startsWith(Tabelle + "." + Spalte + "="))
                return z.section('=', 1).split(',', Qt::SkipEmptyParts);
        return {};
    }
    TStatNrErgebnis Lauf(int Alt, int Neu, bool Einzeln = true, const QString &AbbruchNach = {})
    {
        // The memo starts afresh with each run, so its first and last lines belong to this run.
        // Gefragt is not reset here; a test with several runs has to do that itself.
        Memo.clear();
        TStatNrRueckrufe R;
        R.Memo = [this](const QString &z, bool) { Memo << z; };
        // The run is cancelled as soon as its own memo holds the finishing line of the named
        // table, which ties the cancelling to a fixed point of the work. With an empty name it is
        // never cancelled.
        R.Abgebrochen = [this, AbbruchNach] {
            return !AbbruchNach.isEmpty() && Memo.contains("Tabelle " + AbbruchNach + " erledigt.");
        };
        // Counts the question whether to go on one by one and gives the answer the case wants.
        R.EinzelnUeberarbeiten = [this, Einzeln] {
            ++Gefragt;
            return Einzeln;
        };
        return StatNrUmstellen(*Dm, Alt, Neu, R);
    }
    QStringList Memo;
    int Gefragt = 0;
    int FLauf = 0;
};

TEST_P(StatNrTest, ConsignmentAndStationNumbersOfTheOldStationGetTheNewOne)
{
    // A consignment number begins with the station in four digits. 013012345678 belongs to station
    // 130 and becomes 215012345678; 130012345678 belongs to 1300 and must stay, although it begins
    // with 130. The station columns have the same trap with 130 and 1300.
    Bestand({"013012345678", "000700000001", "130012345678"}, {130, 1300, 7});
    // The blank shifts the station digits by one place. The number can end up as 215012345679 only
    // if the blank is removed before the station is compared.
    Zeile("Vorgang", {{"AuftrNr", " 013012345679"}}); // a leading blank
    ASSERT_EQ(Lauf(130, 2150), TStatNrErgebnis::Fertig);
    for (const StatNrTabRec &R : StatNrVersandscheinSpalten()) {
        // The order is that of Werte, sorted as text. The extra number of Vorgang is the greatest,
        // so it can simply be appended.
        QStringList Soll{"000700000001", "130012345678", "215012345678"};
        if (R.Tabelle == "Vorgang")
            Soll << "215012345679";
        EXPECT_EQ(Werte(R.Tabelle, R.Spalte), Soll) << R.Tabelle.toStdString();
    }
    for (const StatNrTabRec &R : StatNrStationsSpalten()) {
        // the rows filled only the first station column of a table
        const bool Erste = Spaltenpaar(R.Tabelle).second == R.Spalte;
        EXPECT_EQ(Werte(R.Tabelle, R.Spalte), Erste ? QStringList({"1300", "2150", "7"}) : QStringList())
            << R.Tabelle.toStdString() << "." << R.Spalte.toStdString();
    }
    EXPECT_EQ(Memo.first(), "Korrigiere Versandscheinnummern...");
    EXPECT_TRUE(Memo.contains("Versandscheinnummern korrigiert."));
    EXPECT_TRUE(Memo.contains("Tabelle VSonder erledigt."));
    EXPECT_TRUE(Memo.contains(QString::fromUtf8("Prüfe Stationsnummern... ")));
    EXPECT_EQ(Memo.last(), "Fertig :-)");
    // No new number was taken, so nobody had to be asked about single orders.
    EXPECT_EQ(Gefragt, 0);
}

TEST_P(StatNrTest, TakenNumbersMissingTablesAndCancelling)
{
    struct Fall {
        const char *Name;
        bool Einzeln;
        QString AbbruchNach;
        bool OhneAbholZ;
        TStatNrErgebnis Ergebnis;
        int Fragen;            // the one-by-one question asked
        QStringList Vorgang;   // the order numbers afterwards
        QStringList MemoZeilen; // lines the memo must hold
    };
    // In each case 013012345678 would become 215012345678, which Vorgang already holds, so the
    // update of the whole table fails. One by one, that order stays and 013012345680 becomes
    // 215012345680; without it both keep their old numbers. The count of questions shows where a
    // cancel falls: none yet after ScanDat, but one after Adressen, so there the update of Vorgang
    // had already been tried.
    const QList<Fall> Faelle = {
        {"a taken number: that order is listed, the others renumbered", true, {}, false, TStatNrErgebnis::Fertig, 1,
         {"013012345678", "215012345678", "215012345680"},
         {"Fehler beim Update der Tabelle Vorgang", "Beginne Einzelupdate Vorgang"}},
        {"no one-by-one update: the orders stay", false, {}, false, TStatNrErgebnis::Fertig, 1,
         {"013012345678", "013012345680", "215012345678"}, {"Fehler beim Update der Tabelle Vorgang"}},
        {"a missing table goes to the memo and the run goes on", true, {}, true, TStatNrErgebnis::Fertig, 1,
         {"013012345678", "215012345678", "215012345680"}, {"Fehler beim Update der Tabelle AbholZ"}},
        {"cancelled after a table: nothing changed", true, "ScanDat", false, TStatNrErgebnis::Abgebrochen, 0,
         {"013012345678", "013012345680", "215012345678"}, {"Vorgang vom Benutzer abgebrochen"}},
        {"cancelled among the station columns", true, "Adressen", false, TStatNrErgebnis::Abgebrochen, 1,
         {"013012345678", "013012345680", "215012345678"}, {"Vorgang vom Benutzer abgebrochen"}},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        // Each case needs fresh tables, as the one before may have renumbered its rows or left out
        // AbholZ.
        for (const TTabelle &T : Tabellen) {
            Exec("DROP TABLE IF EXISTS " + T.Name);
            for (const QString &S : SchemaStatements({T.Name}))
                if (!(F.OhneAbholZ && T.Name == "AbholZ"))
                    Exec(S);
        }
        Bestand({"013012345678", "013012345680"}, {130});
        Zeile("Vorgang", {{"AuftrNr", "215012345678"}}); // taken already
        // Taken after the last insert, so that the comparison after a cancelled run covers the
        // taken number too.
        const QStringList Vorher = Stand();
        // Lauf does not reset this count, so without this line the questions of the earlier cases
        // would be added up.
        Gefragt = 0;
        EXPECT_EQ(Lauf(130, 2150, F.Einzeln, F.AbbruchNach), F.Ergebnis);
        EXPECT_EQ(Werte("Vorgang", "AuftrNr"), F.Vorgang);
        for (const QString &Z : F.MemoZeilen)
            EXPECT_TRUE(Memo.contains(Z)) << Z.toStdString() << "\n" << Memo.join('\n').toStdString();
        // An order that could not be changed is named in the memo only if the one-by-one update
        // ran and was kept. Just the order number is compared; the reason after the colon is left
        // open.
        if (F.Einzeln && F.AbbruchNach.isEmpty()) {
            const bool Gelistet = std::any_of(Memo.cbegin(), Memo.cend(), [](const QString &z) {
                return z.startsWith("Auftrag 013012345678: ");
            });
            EXPECT_TRUE(Gelistet) << Memo.join('\n').toStdString();
        }
        EXPECT_EQ(Gefragt, F.Fragen);
        if (F.Ergebnis == TStatNrErgebnis::Abgebrochen) {
            // The whole database is compared. In the Adressen case this includes orders of Vorgang
            // that had already been changed one by one: they have to be back at their old numbers.
            EXPECT_EQ(Stand(), Vorher);
            EXPECT_EQ(Memo.last(), "Vorgang vom Benutzer abgebrochen");
        } else {
            // The taken number was put into Vorgang alone, so ScanDat is renumbered completely,
            // even where Vorgang keeps 013012345678.
            EXPECT_EQ(Werte("ScanDat", "AuftrNr"), QStringList({"215012345678", "215012345680"}));
            EXPECT_EQ(Werte("Liefern", "AuftrStationVon"), QStringList({"2150", "9999"}));
        }
    }
}

// The window: its switch, its entry field, its questions and its last word.
TEST_P(StatNrTest, TheWindowAsksTwiceRunsAndTellsWhatToDoNext)
{
    Bestand({"013012345678"}, {130});
    const QStringList Vorher = Stand();
    TFStatNr_Update F;
    F.show();
    EXPECT_EQ(F.cbStatnr->count(), 3);
    // Station 7 is shown with leading zeros, in four digits.
    EXPECT_EQ(F.cbStatnr->itemText(0), "0007");
    EXPECT_TRUE(F.btnStart->isEnabled());
    EXPECT_FALSE(F.btnAbbruch->isEnabled());
    // only digits reach the old number
    F.edAltNr->setFocus();
    // The letter and the minus sign must not get into the field, and the text is expected to be
    // 130 after the Backspace too.
    QTest::keyClicks(F.edAltNr, "1a3-0");
    QTest::keyClick(F.edAltNr, Qt::Key_Backspace);
    EXPECT_EQ(F.edAltNr->text(), "130");

    struct Fall {
        const char *Name;
        int Station;
        QString Alt;
        QList<int> Antworten;
        QStringList Meldungen; // their first lines
        bool Geaendert;
    };
    // The cases share one window and one database, and all are compared with the same snapshot.
    // The case that changes the data therefore has to be the last; a case after it would need a
    // new snapshot and new rows.
    const QList<Fall> Faelle = {
        {"a station without the switch: nothing", 100, "130", {}, {}, false},
        {"no old number", 13, "", {mrOk}, {"Bitte eine Stationsnummer eingeben"}, false},
        {"no to the backup question", 13, "130", {mrNo}, {"Bevor Sie die Nummer Ihres Depots ändern können,"}, false},
        {"cancel to the second question", 13, "130", {mrYes, mrCancel},
         {"Bevor Sie die Nummer Ihres Depots ändern können,", "Ihr Depot wird nun unwiderruflich von der Nummer"},
         false},
        {"both answered yes", 13, "130", {mrYes, mrYes, mrOk},
         {"Bevor Sie die Nummer Ihres Depots ändern können,", "Ihr Depot wird nun unwiderruflich von der Nummer",
          "Nun sollten Sie das Programm beenden und "},
         true},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Name);
        EigeneStatNr = C.Station;
        F.cbStatnr->setCurrentText("2150");
        F.edAltNr->setText(C.Alt);
        DialogSeam::ClearShown();
        // A case without expected messages still has mrCancel ready, so a question that comes up
        // unexpectedly is not answered with yes. The list of messages below would then show it.
        DialogSeam::AnswerWith(C.Antworten.isEmpty() ? QList<int>{mrCancel} : C.Antworten);
        // The results are read right after the click, so the whole change has to run inside it.
        F.btnStart->click();
        QStringList Erste;
        // Only the first line of a message is compared. The carriage return is removed because
        // cutting at the line feed leaves it at the end.
        for (const auto &D : DialogSeam::Shown())
            Erste << D.text.section('\n', 0, 0).remove('\r');
        EXPECT_EQ(Erste, C.Meldungen);
        EXPECT_EQ(Stand() != Vorher, C.Geaendert);
    }
    EXPECT_TRUE(F.meStatus->toPlainText().endsWith("Fertig :-)"));
    EXPECT_TRUE(F.btnStart->isEnabled());
    EXPECT_TRUE(F.btnEnde->isEnabled());
    EXPECT_FALSE(F.btnAbbruch->isEnabled());
    // Bestand wrote a single order, so exactly one number is left, now under station 2150.
    EXPECT_EQ(Werte("Vorgang", "AuftrNr"), QStringList{"215012345678"});
}

TEST_P(StatNrTest, AbbruchInTheWindowLeavesTheDatabaseAsItWas)
{
    Bestand({"013012345678"}, {130});
    const QStringList Vorher = Stand();
    TFStatNr_Update F;
    F.show();
    F.cbStatnr->setCurrentText("2150");
    F.edAltNr->setText("130");
    // Stays false if the slot below never reaches its click, so the check after the run also
    // proves that Abbruch was pressed.
    bool Gesperrt = false;
    // The status text changes while the change is running, so this slot presses Abbruch from
    // within the run, right after the table Liefern. Asking for the enabled button keeps it from
    // clicking when no run can be cancelled.
    QObject::connect(F.meStatus, &QPlainTextEdit::textChanged, &F, [&] {
        if (F.meStatus->toPlainText().endsWith("Tabelle Liefern erledigt.") && F.btnAbbruch->isEnabled()) {
            Gesperrt = !F.btnStart->isEnabled() && !F.btnEnde->isEnabled();
            F.btnAbbruch->click();
        }
    });
    DialogSeam::ClearShown();
    // Two answers for the questions before the run and one for the closing message, which has to
    // say that nothing was changed.
    DialogSeam::AnswerWith({mrYes, mrYes, mrOk});
    F.btnStart->click();
    EXPECT_TRUE(Gesperrt) << "Start and Ende are off while it runs";
    EXPECT_EQ(Stand(), Vorher);
    ASSERT_EQ(DialogSeam::Shown().size(), 3);
    EXPECT_EQ(DialogSeam::Shown()[2].text, QString::fromUtf8("Die Datenbank wurde nicht verändert."));
    EXPECT_TRUE(F.meStatus->toPlainText().endsWith("Vorgang vom Benutzer abgebrochen"));
    // Liefern belongs to the first part, the consignment numbers. After the cancel the second
    // part, the station numbers, must not even begin.
    EXPECT_FALSE(F.meStatus->toPlainText().contains(QString::fromUtf8("Prüfe Stationsnummern")));
}

// A run killed while it works leaves every table as it was.
TEST_P(StatNrTest, KilledMidRunTheDatabaseIsAsBefore)
{
    Bestand({"013012345678", "013012345679"}, {130});
    const QStringList Vorher = Stand();
    const TDbConnectParams &P = Db->Params();
    // The form the helper program expects as its second argument: the file for SQLite, otherwise
    // host, port and database in one text.
    const QString Ziel = P.Backend == TDbBackend::SQLite
                             ? P.FilePath
                             : QString("%1:%2/%3").arg(P.Host).arg(P.Port).arg(P.DatabaseName);
    // The rows are not written anew between the rounds. Each round relies on the one before having
    // proved the database unchanged.
    for (const char *Halt : {"ScanDat", "Vorgang", "ScanBemerkung"}) {
        SCOPED_TRACE(Halt);
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        // The helper program takes user and password from its environment; they are not among its
        // arguments.
        Env.insert("TRAMBEL_SCHREIBER_BENUTZER", P.User);
        Env.insert("TRAMBEL_SCHREIBER_PASSWORT", P.Password);
        QProcess Lauf;
        Lauf.setProcessEnvironment(Env);
        Lauf.start(TRAMBEL_STATNR_LAEUFER,
                   {P.Backend == TDbBackend::SQLite ? "sqlite" : "mariadb", Ziel, "130", "2150", Halt});
        QByteArray Ausgabe;
        // The output may arrive in pieces, so it is collected until HALT is in it. The loop also
        // ends if nothing comes for 60 seconds or the program exits; the assertion below then
        // prints what was received.
        while (!Ausgabe.contains("HALT") && Lauf.waitForReadyRead(60000))
            Ausgabe += Lauf.readAllStandardOutput();
        ASSERT_TRUE(Ausgabe.contains("HALT")) << Ausgabe.toStdString() << Lauf.readAllStandardError().toStdString();
        // The helper waits 300 seconds after HALT, so it is still in the middle of the run here.
        // Being killed, it can neither finish the change nor take it back itself.
        Lauf.kill(); // SIGKILL
        // The tables are read only after the process is gone, so that it no longer holds the
        // database.
        ASSERT_TRUE(Lauf.waitForFinished(30000));
        EXPECT_EQ(Stand(), Vorher);
    }
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(StatNrTest);
