// Two station databases replicate through the real chain: the window's
// export, ZIP, FTP to the test server on 127.0.0.1, import. Station 7 is the
// centre (sub-database 0), station 13 its branch (sub-database 13).

#include "../data/exchange/ReplRundreise.h"
#include "ServerFixtures.h"
#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "exchange/hub/TransferServer.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplZeile.h"
#include "exchange/replication/UReplImpExp.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// One side of the replication. V is the test's own connection, used to seed rows and to check
// results, while the program under test opens the same database separately through Db->Params().
// Ein and Aus are the import and export folders that Baue writes into SubDB.
struct TStation {
    std::unique_ptr<TestDatabase> Db;
    std::unique_ptr<TestVerbindung> V;
    int Nr = 0;
    QString Ein, Aus;
};

} // namespace

// Both stations live in one process and share the program's globals, so only one of them can be
// the running station at a time. Wechsle makes the switch, and Lauf and StempelVon both go through
// it. The parameter picks the database backend.
class ReplLaufTest : public ::testing::TestWithParam<TDbBackend> {
protected:
    void SetUp() override
    {
        // These globals outlive the test, so their values are kept here and put back in TearDown.
        FAlt = {OptDataTransfer, CallCenterAktiv};
        FZip = ZipPasswort;
        ZipPasswort = "kovel";
        // The server keeps one folder per recipient, named by station number in four digits: what
        // A sends lands in 0013, what B sends lands in 0007.
        QDir().mkpath(Root.filePath("transfer.echt/replikation/0013"));
        QDir().mkpath(Root.filePath("transfer.echt/replikation/0007"));
        Ftp = std::make_unique<TFtpTestServer>(Root.path(), "repl", "repl-Geheim1");
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs. It
        // must therefore cope with stations that were never built; resetting an empty pointer does
        // nothing.
        ASSERT_TRUE(Ftp->Laeuft()) << Ftp->Fehler().toStdString();
        Baue(A, 7, 0);
        Baue(B, 13, 13);
        HubOrdner = "transfer.echt";
        SetReplPfad();
        FtpHost = Ftp->Host();
        ReplUser = "repl";
        ReplKennwort = "repl-Geheim1";
    }
    void TearDown() override
    {
        // The script goes first, because its lambda refers to this fixture and to locals of a
        // finished call; no later dialog may reach it.
        DialogSeam::SetScript(nullptr);
        DialogSeam::ClearShown();
        // The data module is released before the test's connections, and DM, a plain alias of it,
        // is cleared so that it doesn't dangle. The databases themselves go later, when the
        // members A and B are destroyed.
        Dm.reset();
        DM = nullptr;
        A.V.reset();
        B.V.reset();
        OptDataTransfer = FAlt.first;
        CallCenterAktiv = FAlt.second;
        ZipPasswort = FZip;
        ResetReplStation();
    }
    // Gives for example st7/ein below Root. The folder isn't created here; a test that puts files
    // there makes it first.
    QString Ordner(int Nr, const QString &Teil) const { return Root.filePath(QString("st%1/%2").arg(Nr).arg(Teil)); }
    void Baue(TStation &S, int Nr, int EigeneSub)
    {
        // Both databases start with the same rows, all with ReplId 0, so nothing waits for export
        // until a test stamps a row. They differ only in the order of the two SubDB rows.
        S.Db = std::make_unique<TestDatabase>(GetParam());
        S.V = std::make_unique<TestVerbindung>(S.Db->Params());
        S.Nr = Nr;
        S.Ein = Ordner(Nr, "ein");
        S.Aus = Ordner(Nr, "aus");
        for (const QString &s : SchemaStatements({"SubDB", "TabDB", "Setting", "Station", "Branchen"}))
            S.V->Exec(s);
        // the own row first
        const QList<int> Subs = EigeneSub == 0 ? QList<int>{0, 13} : QList<int>{13, 0};
        // The own sub-database gets SortId 1: at B that is SubId 13, at A it is SubId 0. The first
        // test relies on this when it checks that B's order survives an import.
        int Sort = 1;
        for (int Sub : Subs) {
            // Folders follow the sub-database and not the station being built, so both databases
            // name the same paths: st7 for SubId 0, st13 for SubId 13.
            const int St = Sub == 0 ? 7 : 13;
            S.V->Exec("INSERT INTO SubDB (SortId, StationsId, SubId, StatTyp, Name1, ImportPfad, ExportPfad, ReplId, "
                      "SubModId) VALUES (:s, 7, :sub, :t, :n, :e, :a, 0, :sub)",
                      {{"s", Sort++}, {"sub", Sub}, {"t", Sub == 0 ? "R" : "Z"},
                       {"n", Sub == 0 ? "Zentrale" : "Zweig"}, {"e", Ordner(St, "ein")}, {"a", Ordner(St, "aus")}});
        }
        // A table takes part in the exchange through its row in TabDB. These four are enough for
        // the plain tests; ReplReiseTest adds the others.
        for (const char *T : {"Setting", "TabDB", "SubDB", "Branchen"})
            S.V->Exec("INSERT INTO TabDB (TabName, Zugriff, Route, FilterExport, FilterImport, Prozedur, ReplId, "
                      "SubModId) VALUES (:n, 1, 'RZ', 0, 0, 0, 0, 0)",
                      {{"n", T}});
        // S_Name is a local value: the Setting lines in these tests bring MwSt, and the first test
        // checks that 'Eigen' is still there afterwards.
        S.V->Exec("INSERT INTO Setting (MwSt, S_Name, ReplId, SubModId) VALUES (16, :n, 0, 0)", {{"n", "Eigen"}});
    }
    // Makes S the running station.
    void Wechsle(TStation &S)
    {
        // The old module is dropped before the new one is built. Assigning directly would
        // construct the second while the first is still open, and DM would point at a destroyed
        // object in between.
        Dm.reset();
        Dm = std::make_unique<TDM>();
        DM = Dm.get();
        Dm->OpenStationDatabase(S.Db->Params());
        EigeneStatNr = S.Nr;
        OptDataTransfer = true;
        CallCenterAktiv = false;
        ResetReplStation();
        Dm->LoadSubDBListe();
        // Runs last so that a test's settings win over the defaults set above, such as
        // CallCenterAktiv = false.
        if (NachWechsel)
            NachWechsel();
    }
    // Runs the window of the mode at S; the texts of its message list.
    QStringList Lauf(TStation &S, int Modus)
    {
        // Modus 1 exports changed rows to a text file, 2 transfers by FTP in both directions, 0
        // imports. Every call switches to S first, so tests can alternate between the stations
        // without further setup.
        Wechsle(S);
        QStringList Meldungen;
        // The script plays the user and answers each dialog by its kind. It writes into the local
        // Meldungen, so each call installs its own.
        DialogSeam::SetScript([this, &Meldungen](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
            // Unpacking happens while this dialog runs, so it is really executed; a fixed answer
            // would leave the archive unopened.
            if (Rec.kind == "TFUnzipper" && Dlg)
                return Dlg->exec();
            // The error list is copied at the moment the report appears. Gelistet grows over
            // several runs until a test clears it. There is no return here: the report gets the
            // general answer at the end.
            if (Rec.kind == "TFormRptView")
                Gelistet += ReplFehlerListe();
            if (Rec.kind == "TFReplImpExp") {
                // The window isn't executed modally. Starte() is called directly, and the list box
                // is read after it returns and before the window is handed back to RunReplication.
                auto *F = static_cast<TFReplImpExp *>(Dlg);
                F->show();
                F->Starte();
                for (int i = 0; i < F->ListBox1->count(); ++i)
                    Meldungen << F->ListBox1->item(i)->text();
                F->hide();
                return 1;
            }
            // Questions with a Yes button get Yes, so an archive left over from an earlier
            // transfer is sent. A test that needs No has to install its own script.
            return Rec.buttons.contains("&Ja") ? int(mrYes) : 1;
        });
        // A fatal ASSERT can't be used in a function that returns a value, so a failed run is
        // recorded and the messages are still returned.
        EXPECT_TRUE(RunReplication(Modus));
        return Meldungen;
    }
    // One full round: the centre sends, the branch sends, fetches and imports, the centre imports.
    void Runde()
    {
        Lauf(A, 1);
        Lauf(A, 2);
        Lauf(B, 1);
        Lauf(B, 2);
        Lauf(B, 0);
        Lauf(A, 0);
    }
    // Has a side effect: S becomes the running station. Tests write the returned number into
    // ReplId of a row to mark it as changed and due for export.
    int StempelVon(TStation &S)
    {
        Wechsle(S);
        return GetReplId(0);
    }
    QString Katalog(TStation &S)
    {
        // Gives one entry per table, such as Branchen/RZ/0/0, sorted by name so that the order of
        // insertion doesn't matter. ReplId is included, so two catalogues are equal only when
        // their stamps agree too.
        TQuery Q;
        Q.SetDatabaseName(S.V->Name());
        Q.SQL().Add("SELECT TabName, Route, FilterImport, ReplId FROM TabDB ORDER BY TabName");
        Q.Open();
        QStringList L;
        for (Q.First(); !Q.Eof(); Q.Next())
            L << Q.Fields(0).AsString() + "/" + Q.Fields(1).AsString() + "/" + Q.Fields(2).AsString() + "/"
                     + Q.Fields(3).AsString();
        return L.join(" ");
    }
    // Counts since the last ClearShown, across all runs in between, not just the latest one.
    int Gezeigt(const QString &Kind)
    {
        int n = 0;
        for (const auto &R : DialogSeam::Shown())
            n += R.kind == Kind;
        return n;
    }

    // Declared first and therefore destroyed last: the folder must outlast the server and the
    // databases that follow.
    QTemporaryDir Root;
    ReplFehlerListeTyp Gelistet; // what the import's reports listed
    std::unique_ptr<TFtpTestServer> Ftp;
    TStation A, B;
    std::unique_ptr<TDM> Dm;
    // Earlier values of OptDataTransfer (first) and CallCenterAktiv (second).
    std::pair<bool, bool> FAlt;
    QString FZip;
    std::function<void()> NachWechsel; // settings a test gives the running station
};

// The centre changes two rows and the branch adds one, so lines cross in both directions.
// Afterwards the data must agree, local values must be untouched, and neither side may export what
// it has just received.
TEST_P(ReplLaufTest, ChangesOnBothSidesArriveAndNothingComesBack)
{
    const int SA = StempelVon(A), SB = StempelVon(B);
    A.V->Exec("UPDATE Setting SET MwSt = 19, ReplId = :r", {{"r", SA}});
    // SortId 9 does travel in the line, as the archive check below shows, but B must not take it
    // over.
    A.V->Exec("UPDATE SubDB SET Name1 = 'Zweig Neu', SortId = 9, ReplId = :r WHERE SubId = 13", {{"r", SA}});
    B.V->Exec("INSERT INTO TabDB (TabName, Zugriff, Route, FilterExport, FilterImport, Prozedur, ReplId, SubModId) "
              "VALUES ('Firmen', 1, 'X', 0, 0, 0, :r, 13)",
              {{"r", SB}});

    const QStringList Export = Lauf(A, 1);
    // Export reports per table: Setting and SubDB each give one row, and tables without a change
    // give the second message. The import further down reports one total, 2 for the same rows.
    EXPECT_TRUE(Export.contains("1 Satz wurde exportiert.")) << Export.join("\n").toStdString();
    EXPECT_TRUE(Export.contains("Keine Sätze für Export gefunden !"));
    const QStringList Transfer = Lauf(A, 2);
    EXPECT_TRUE(Transfer.contains("FTP: Die Datei wurde gesendet!")) << Transfer.join("\n").toStdString();
    // the archive waits in the branch's folder; unzip reads it with the password
    const QStringList Archive = QDir(Root.filePath("transfer.echt/replikation/0013")).entryList({"*.ZIP"});
    ASSERT_EQ(Archive.size(), 1);
    EXPECT_EQ(TFReplImpExp::ReplZielAusName(Archive[0]), 0);
    QProcess Unzip;
    // The unzip program reads the archive independently of the program's own ZIP code. -p writes
    // the content to standard output and -P passes the password. The wait also fails if unzip
    // isn't installed.
    Unzip.start("unzip", {"-P", "kovel", "-p", Root.filePath("transfer.echt/replikation/0013/" + Archive[0])});
    ASSERT_TRUE(Unzip.waitForFinished(10000));
    const QString Inhalt = QString::fromUtf8(Unzip.readAllStandardOutput());
    EXPECT_TRUE(Inhalt.contains("Setting;19;")) << Inhalt.toStdString();
    // A line is the table name followed by column values: SortId 9, StationsId 7, SubId 13,
    // StatTyp Z, then Name1.
    EXPECT_TRUE(Inhalt.contains("SubDB;9;7;13;Z;Zweig Neu;")) << Inhalt.toStdString();
    EXPECT_TRUE(QDir(A.Aus + "/RAS").entryList({"*.TXT"}).size() == 1); // the dated text stays
    // The transfer uses up the export file; if it stayed, the next transfer would find the same
    // lines again.
    EXPECT_FALSE(QFile::exists(A.Aus + "/RepTrans.Txt"));

    Lauf(B, 1);
    Lauf(B, 2);
    // One transfer run at the branch works both ways: it empties its own folder 0013 and leaves
    // its archive for the centre in 0007.
    EXPECT_TRUE(QDir(Root.filePath("transfer.echt/replikation/0013")).entryList({"*.ZIP"}).isEmpty());
    EXPECT_EQ(QDir(Root.filePath("transfer.echt/replikation/0007")).entryList({"*.ZIP"}).size(), 1);
    const QStringList ImportB = Lauf(B, 0);
    EXPECT_TRUE(ImportB.contains("2 Sätze wurden importiert")) << ImportB.join("\n").toStdString();
    // A makes no transfer run in between. The import itself fetches the archive that still lies in
    // 0007.
    const QStringList ImportA = Lauf(A, 0);
    EXPECT_TRUE(ImportA.contains("1 Satz wurde importiert")) << ImportA.join("\n").toStdString();

    EXPECT_DOUBLE_EQ(B.V->Wert("SELECT MwSt FROM Setting").toDouble(), 19);
    EXPECT_EQ(B.V->Wert("SELECT S_Name FROM Setting").toString(), "Eigen");
    EXPECT_EQ(B.V->Wert("SELECT Name1 FROM SubDB WHERE SubId = 13").toString(), "Zweig Neu");
    EXPECT_EQ(B.V->Wert("SELECT SortId FROM SubDB WHERE SubId = 13").toInt(), 1); // the local order stays
    // Covers the new Firmen row and also the stamps: they are back to 0 on the sender after export
    // and 0 on the receiver after import.
    EXPECT_EQ(Katalog(A), Katalog(B));
    EXPECT_TRUE(Katalog(A).contains("Firmen/X/0/0"));
    EXPECT_EQ(Gezeigt("TFormRptView"), 0); // nothing kept back
    for (TStation *S : {&A, &B})
        EXPECT_TRUE(QDir(S->Ein).entryList(QDir::Files).isEmpty()) << S->Ein.toStdString();

    // a second round exports nothing
    for (TStation *S : {&A, &B}) {
        // An imported row must not count as a local change. If it kept a stamp, it would be
        // exported here and travel back to its origin.
        const QStringList Noch = Lauf(*S, 1);
        EXPECT_FALSE(Noch.join("\n").contains("exportiert.")) << Noch.join("\n").toStdString();
        EXPECT_FALSE(QFile::exists(S->Aus + "/RepTrans.Txt"));
    }
}

TEST_P(ReplLaufTest, ARowChangedHereIsKeptAndListedOnEitherSide)
{
    // each side imports the other's line while its own change waits for export
    const int SA = StempelVon(A), SB = StempelVon(B);
    // The values tell who wrote the row: 1 is A's first change, 2 is B's, 3 is A's second.
    const QString Aendere = "UPDATE TabDB SET FilterImport = :f, ReplId = :r WHERE TabName = 'Branchen'";
    A.V->Exec(Aendere, {{"f", 1}, {"r", SA}});
    Lauf(A, 1);
    Lauf(A, 2);
    // B changes the row after A has sent but before B imports, so its stamp is still set when A's
    // value 1 arrives. That makes the conflict.
    B.V->Exec(Aendere, {{"f", 2}, {"r", SB}});
    DialogSeam::ClearShown();
    Lauf(B, 0);
    EXPECT_EQ(Gezeigt("TFormRptView"), 1);
    EXPECT_EQ(B.V->Wert("SELECT FilterImport FROM TabDB WHERE TabName = 'Branchen'").toInt(), 2);
    // The stamp has to survive as well as the value, otherwise the export below would have nothing
    // to send to the centre.
    EXPECT_EQ(B.V->Wert("SELECT ReplId FROM TabDB WHERE TabName = 'Branchen'").toInt(), SB);
    Lauf(B, 1);
    Lauf(B, 2);
    // A's first change has already been exported and no longer protects the row. A new stamp is
    // needed for B's value 2 to meet a waiting change here.
    A.V->Exec(Aendere, {{"f", 3}, {"r", SA}});
    Lauf(A, 0);
    // The total is 2 because the shown dialogs weren't cleared since B's import: one report from
    // each side.
    EXPECT_EQ(Gezeigt("TFormRptView"), 2);
    EXPECT_EQ(A.V->Wert("SELECT FilterImport FROM TabDB WHERE TabName = 'Branchen'").toInt(), 3);
}

TEST_P(ReplLaufTest, ARefusedLineLeavesTheOthersAppliedAndAnErrorCopy)
{
    QDir().mkpath(B.Ein);
    QFile F(B.Ein + "/RepTrans.Txt");
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // The first and third lines are valid, the second names an unknown table. The Setting line
    // ends after its first value, which is accepted. So 2 rows count as imported and 1 as an
    // error.
    F.write("Setting;20\r\nUnbekannt;1;2\r\nTabDB;Kontakt;1;RZ;0;0;0;False;2;0\r\n");
    F.close();
    DialogSeam::ClearShown();
    const QStringList M = Lauf(B, 0);
    EXPECT_TRUE(M.contains("2 Sätze wurden importiert")) << M.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(B.V->Wert("SELECT MwSt FROM Setting").toDouble(), 20);
    EXPECT_EQ(B.V->Wert("SELECT COUNT(*) FROM TabDB WHERE TabName = 'Kontakt'").toInt(), 1);
    // The import file goes even when a line was refused; the copy under Fehler is what remains to
    // look into.
    EXPECT_FALSE(QFile::exists(B.Ein + "/RepTrans.Txt"));
    const QStringList Kopien = QDir(B.Ein + "/Fehler").entryList(QDir::Files);
    ASSERT_EQ(Kopien.size(), 1);
    EXPECT_TRUE(Kopien[0].startsWith("0013_") && Kopien[0].endsWith("_RepTrans.Txt")) << Kopien[0].toStdString();
    // The copy holds row data, so neither group nor others may read it. The mask keeps just those
    // two bits, and the result must be empty.
    EXPECT_EQ(QFile(B.Ein + "/Fehler/" + Kopien[0]).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    bool Gemeldet = false;
    // Other dialogs may have been shown too, so all records are searched for the error count.
    for (const auto &R : DialogSeam::Shown())
        Gemeldet |= R.text.contains("1 Datenfehler beim Import festgestellt.");
    EXPECT_TRUE(Gemeldet) << M.join("\n").toStdString();
}

TEST_P(ReplLaufTest, AFailedUploadLeavesTheArchiveForTheNextTransfer)
{
    const int SA = StempelVon(A);
    A.V->Exec("UPDATE Setting SET MwSt = 7, ReplId = :r", {{"r", SA}});
    Lauf(A, 1);
    // Only the client's password changes, so the login fails while the server keeps running.
    // Wechsle doesn't reset it; it holds until it is set back below.
    ReplKennwort = "falsch";
    QStringList M = Lauf(A, 2);
    EXPECT_TRUE(M.contains("Fehler bei FTP-Transfer !")) << M.join("\n").toStdString();
    // The archive was packed before the upload failed and must wait in RAS. The steps below depend
    // on it, so the test stops here without it.
    ASSERT_EQ(QDir(A.Aus + "/RAS").entryList({"*.ZIP"}).size(), 1);

    // asked again: No and No keep it
    ReplKennwort = "repl-Geheim1";
    // Lauf can't be used, since its script would answer Yes. The switch and the run are done by
    // hand with another script.
    Wechsle(A);
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        if (Rec.kind == "TFReplImpExp") {
            auto *F = static_cast<TFReplImpExp *>(Dlg);
            F->show();
            F->Starte();
            return 1;
        }
        // Questions about the old archive are recognised by the word "alte" in their text and get
        // No; any other dialog is simply confirmed.
        return Rec.text.contains("alte") ? int(mrNo) : 1;
    });
    DialogSeam::ClearShown();
    EXPECT_TRUE(RunReplication(2));
    // Two refusals neither send nor delete: the archive is still local and the server's folder is
    // still empty.
    EXPECT_EQ(QDir(A.Aus + "/RAS").entryList({"*.ZIP"}).size(), 1);
    EXPECT_TRUE(QDir(Root.filePath("transfer.echt/replikation/0013")).entryList({"*.ZIP"}).isEmpty());
    // Yes sends it
    M = Lauf(A, 2);
    EXPECT_TRUE(QDir(A.Aus + "/RAS").entryList({"*.ZIP"}).isEmpty()) << M.join("\n").toStdString();
    EXPECT_EQ(QDir(Root.filePath("transfer.echt/replikation/0013")).entryList({"*.ZIP"}).size(), 1);
}

TEST_P(ReplLaufTest, AnExportFileThatCannotBeOpenedEndsTheTransfer)
{
    // the branch sends to its centre and to the call centre
    const int SB = StempelVon(B);
    B.V->Exec("UPDATE Setting SET MwSt = 7, ReplId = :r", {{"r", SB}});
    Lauf(B, 1);
    // Must hold before the failure is set up, because the test ends by checking that this same
    // file is still there.
    ASSERT_TRUE(QFileInfo::exists(B.Aus + "/RepTrans.Txt"));
    // the call centre's transfer file is a folder: it cannot be read
    const QString CC = Ordner(13, "cc");
    // A folder under the file's name makes opening fail whatever rights the test runs with;
    // removing read permission wouldn't stop an administrator account.
    QDir().mkpath(CC + "/CCTrans.Txt");
    const QString AltEin = CallCenterImportPfad, AltAus = CallCenterExportPfad;
    // Set through the hook because Lauf calls Wechsle, which switches the call centre off again.
    // CC is captured by value.
    NachWechsel = [CC] {
        CallCenterAktiv = true;
        CallCenterExportPfad = CC;
        CallCenterImportPfad = CC;
    };
    DialogSeam::ClearShown();
    const QStringList M = Lauf(B, 2);
    // The hook and both paths are put back before any check. No fatal ASSERT lies between saving
    // and restoring, so this point is reached even if checks fail; CallCenterAktiv is left to
    // TearDown.
    NachWechsel = nullptr;
    CallCenterImportPfad = AltEin;
    CallCenterExportPfad = AltAus;
    bool Gemeldet = false;
    for (const auto &R : DialogSeam::Shown())
        Gemeldet |= R.text.startsWith("Kann auf die Datei ") && R.text.contains("CCTrans.Txt");
    EXPECT_TRUE(Gemeldet) << M.join("\n").toStdString();
    // nothing was packed or sent; the centre's file waits for the next run
    EXPECT_FALSE(M.contains("Dateien werden gesichert")) << M.join("\n").toStdString();
    // One unreadable file holds back the whole transfer, including the file for the centre, which
    // was readable.
    EXPECT_TRUE(QFileInfo::exists(B.Aus + "/RepTrans.Txt"));
    // Also passes if RAS was never created, since listing a folder that doesn't exist gives an
    // empty list.
    EXPECT_TRUE(QDir(B.Aus + "/RAS").entryList({"*.ZIP", "*.TXT"}).isEmpty());
    EXPECT_TRUE(QDir(Root.filePath("transfer.echt/replikation/0007")).entryList(QDir::Files).isEmpty());
}

TEST_P(ReplLaufTest, ArchivesAreMergedOldestFirstAndAnEmptyImportSaysSo)
{
    DialogSeam::ClearShown();
    Lauf(B, 0);
    bool Keine = false;
    // With nothing to import the user gets a dialog; the text is looked for there and not in the
    // window's message list.
    for (const auto &R : DialogSeam::Shown())
        Keine |= R.text == "Keine Importdateien vorhanden !";
    EXPECT_TRUE(Keine);

    // two archives of the centre: the later one's value wins
    QTemporaryDir T;
    QDir().mkpath(B.Ein);
    // The archive with 21 is created first although its name sorts last. The right result
    // therefore depends on the names and can't come from the order of creation: 17 is applied,
    // then 21 replaces it.
    for (const auto &[Name, MwSt] : QList<std::pair<QString, QString>>{{"20260305080000-00", "21"}, {"20260301080000-00", "17"}}) {
        // The text is written outside the import folder, so B finds just the archives there and no
        // loose file beside them.
        QFile F(T.filePath(Name + ".TXT"));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(("Setting;" + MwSt + "\r\n").toUtf8());
        F.close();
        QString Fehler;
        ASSERT_TRUE(Zip::ErstelleArchiv(B.Ein + "/" + Name + ".ZIP", {{F.fileName(), Name + ".TXT"}}, "kovel", Fehler))
            << Fehler.toStdString();
    }
    const QStringList M = Lauf(B, 0);
    // Lines are counted, not rows: both change the single Setting row.
    EXPECT_TRUE(M.contains("2 Sätze wurden importiert")) << M.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(B.V->Wert("SELECT MwSt FROM Setting").toDouble(), 21);
    EXPECT_TRUE(QDir(B.Ein).entryList(QDir::Files).isEmpty());
}

namespace {

// A row of every table with a line: the keys set, the rest of the row full
// (ReplVolleZeile), and the key under which its reader lists a conflict.
struct TReiseTabelle {
    const char *Tabelle;
    QVariantMap Schluessel;
    const char *Gelistet; // the table the reader lists
    // Label and text of the key in the error list. The travel test compares them as
    // Gelistet|Bez|Text with what the import reported.
    const char *Bez;
    const char *Text;
};

const QDateTime Nikolaus(QDate(2004, 12, 1), QTime(0, 0));
// An invalid value means that the column is left out: Einfuegen skips it and the database keeps
// the column unset.
const QVariantMap OhneAbholZeiten{{"AbholZeitMin1", QVariant()}, {"AbholZeitMax1", QVariant()},
                                  {"AbholZeitMin2", QVariant()}, {"AbholZeitMax2", QVariant()}};

// Entries of b win over those of a under the same key. a is taken by value, so the caller's map
// stays unchanged.
QVariantMap Mit(QVariantMap a, const QVariantMap &b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

// The list drives the whole travel test: schema, catalogue rows, inserts, the expected line count
// and the expected conflicts. A table added here joins all of them; its position doesn't matter,
// as results are sorted.
const QList<TReiseTabelle> &ReiseTabellen()
{
    // The key texts follow each reader's own format. PreisTab joins its parts without separators
    // and with a decimal comma: 1, D, 5, A, 0.5 and 2.5 become 1D5A0,5-2,5. VSonder joins Intern 1
    // and SonderID 12 to 112. KBeweg drops the time of day. A Liefern row is listed under Auslief.
    static const QList<TReiseTabelle> Liste = {
        {"Vorgang", {{"AuftrNr", "A1"}}, "Vorgang", "Auftrag", "A1"},
        {"AbholAdr", {{"VScheinNr", "A1"}}, "AbholAdr", "Auftrag", "A1"},
        {"ScanDat", {{"ScanDatId", 1}, {"AuftrNr", "A1"}, {"Paket_Nr", 2}, {"ScanArtNr", 10}}, "ScanDat",
         "Auftrag / Scan / Paket", "A1 / 10 / 2"},
        {"Liefern", {{"Nr", 1}, {"AuftrNr", "L1"}}, "Auslief", "AuftrNr", "L1"},
        {"Auslief", {{"Nr", 2}, {"AuftrNr", "L2"}}, "Auslief", "AuftrNr", "L2"},
        {"Firmen", {{"FaNr", 12}, {"RabattZeit", "24.12.2004 13:05:07"}}, "Firmen", "FaNr", "12"},
        {"Empfaenger", {{"EmpfId", 3}}, "Empfaenger", "EmpfId", "3"},
        {"EmpFa", {{"EmpId", 3}, {"FaNr", 12}}, "EmpFa", "EmpId", "3"},
        {"Adressen", {{"AdrNr", 3}}, "Adressen", "AdrNr", "3"},
        {"Kontakt", {{"KontPersNr", 3}}, "Kontakt", "KontPersNr", "3"},
        {"Branchen", {{"BrancheNr", 3}}, "Branchen", "BrancheNr", "3"},
        {"BLZ", {{"BLZ", 3}}, "BLZ", "BLZ", "3"},
        {"VersandB", {{"Nr", 1}, {"Nr_Von", 1000}, {"Nr_Bis", 1999}}, "VersandB", "Nr", "1000-1999"},
        {"VersandS", {{"Nr", 1}, {"AuftrNr_Von", 3000}, {"AuftrNr_Bis", 3999}}, "VersandS", "Nr", "3000-3999"},
        {"CLVersB", {{"Nr", 1}, {"Nr_Von", 5000}, {"Nr_Bis", 5999}}, "CLVersB", "Nr", "5000-5999"},
        {"CLVersS", {{"Nr", 1}, {"AuftrNr_Von", 7000}, {"AuftrNr_Bis", 7999}}, "CLVersS", "Nr", "7000-7999"},
        {"Station", {{"StatNr", 3}}, "Station", "StatNr", "3"},
        {"PLZStat", Mit({{"PLZ", 4109}, {"Land", "D"}, {"Ort", "Leipzig"}}, OhneAbholZeiten), "PLZStat",
         "Land/PLZ/Ort", "D/4109/Leipzig"},
        {"PLZStatA", Mit({{"PLZ", "04109"}, {"Land", "D"}, {"Ort", "Leipzig"}}, OhneAbholZeiten), "PLZStatA",
         "Land/PLZ/Ort", "D/04109/Leipzig"},
        {"LandKenn", {{"LandKuerz", "A"}}, "LandKenn", "LandKuerz", "A"},
        {"Mitarbei", {{"MaNr", 3}}, "Mitarbei", "MaNr", "3"},
        {"MAStell", {{"MAStellung", 3}}, "MAStell", "MAStellung", "3"},
        {"Gefahren", {{"GefId", 3}}, "Gefahren", "GefId", "3"},
        {"RDat", {{"ReNr", 3}}, "RDat", "ReNr", "3"},
        {"Rahmen", {{"SteuerKtoNr", 3}}, "Rahmen", "SteuerKtoNr", "3"},
        {"Abholen", {{"Nr", 1}, {"Dat", Nikolaus}, {"FaNr", 12}, {"AuftrNr", "A1"}}, "Abholen", "Dat/FaNr",
         "01.12.2004/12"},
        {"AbholZ", {{"FaNr", 12}}, "AbholZ", "FaNr", "12"},
        {"KBeweg", {{"Datum", QDateTime(QDate(2004, 12, 24), QTime(13, 5, 7))}, {"KategorieNr", "5"}}, "KBeweg",
         "Datum/KategorieNr", "24.12.2004/5"},
        {"KKonten", {{"Nr", "5"}}, "KKonten", "Nr", "5"},
        {"EAKonten", {{"KategorieNr", "6"}}, "EAKonten", "KategorieNr", "6"},
        {"PaketInfo", {{"AuftrNr", "A1"}, {"PaketNr", 2}}, "PaketInfo", "Auftrag/Paket", "A1/2"},
        {"VSonder", {{"AuftrNr", "A1"}, {"Intern", 1}, {"SonderID", 12}}, "VSonder", "Auftrag/Intern/SonderId",
         "A1/112"},
        {"HspTalon", {{"AuftrNr", "A1"}, {"PaketNr", 3}}, "HspTalon", "Auftrag / Paket", "A13"},
        {"Preise", {{"Land", "D"}}, "Preise", "Land", "D"},
        {"Rabatte", {{"FaNr", 12}, {"Land", "D"}}, "Rabatte", "FaNr, Land", "12, D"},
        {"Kuriere", {{"KuNr", 3}}, "Kuriere", "KuNr", "3"},
        {"SettingExt", {{"KurierID", 3}}, "SettingExt", "KurierID", "3"},
        {"PreisTab", {{"KurierId", 1}, {"Land", "D"}, {"Produkt", 5}, {"Zone", "A"}, {"VonKg", 0.5}, {"BisKg", 2.5}},
         "PreisTab", "Kurier/Land/Prod/WZ/Gewicht", "1D5A0,5-2,5"},
        {"Produkte", {{"KurierId", 1}, {"ProduktId", 5}, {"Zonen", "123"}}, "Produkte", "Kurier/Zonen/Prod", "1/123/5"},
        {"SonderLstg", {{"SonderID", 3}}, "SonderLstg", "SonderId", "3"},
    };
    return Liste;
}

// Tables whose first value is a number each database gives itself.
const QStringList EigeneNummern = {"ScanDat", "Liefern", "Auslief", "Abholen", "VersandB", "VersandS", "CLVersB", "CLVersS"};

} // namespace

// Reuses the two stations with every table of ReiseTabellen() added. The tests of the base fixture
// aren't repeated, since TEST_P binds them to their own class.
class ReplReiseTest : public ReplLaufTest {
protected:
    void SetUp() override
    {
        // Must come first: it builds the databases and the TabDB table that the rows below go
        // into.
        ReplLaufTest::SetUp();
        QStringList Namen;
        for (const TReiseTabelle &T : ReiseTabellen())
            Namen << T.Tabelle;
        Namen << "Deleted" << "ScanBemerkung" << "PaketInfo";
        for (TStation *S : {&A, &B}) {
            for (const QString &s : SchemaStatements(Namen))
                if (!s.contains("TABLE Branchen") && !s.contains("TABLE Station ") && !s.contains("ON Branchen")
                    && !s.contains("ON Station "))
                    S->V->Exec(s);
            for (const TReiseTabelle &T : ReiseTabellen())
                if (QString(T.Tabelle) != "Branchen")
                    S->V->Exec("INSERT INTO TabDB (TabName, Zugriff, Route, FilterExport, FilterImport, Prozedur, ReplId, "
                           "SubModId) VALUES (:n, 1, 'RZ', 0, 0, 0, 0, 0)",
                           {{"n", QString(T.Tabelle)}});
            // Deletions travel as lines of the table Deleted, so it needs a catalogue row like the
            // others.
            S->V->Exec("INSERT INTO TabDB (TabName, Zugriff, Route, FilterExport, FilterImport, Prozedur, ReplId, "
                       "SubModId) VALUES ('Deleted', 1, 'RZ', 0, 0, 0, 0, 0)");
            // two trade sectors both sides hold
            for (int Nr : {97, 98})
                S->V->Exec("INSERT INTO Branchen (BrancheNr, Branche, ReplId, SubModId, KdModId) VALUES (:n, 'beide', 0, 0, 0)",
                           {{"n", Nr}});
        }
    }
    void Einfuegen(TStation &S, const QString &Tabelle, const QVariantMap &Werte)
    {
        // Column names and placeholders are collected in one pass over the map, so the two lists
        // match in number and order.
        QStringList Spalten, Platz;
        QVariantMap Gebunden;
        for (auto it = Werte.cbegin(); it != Werte.cend(); ++it) {
            if (!it.value().isValid())
                continue;
            Spalten << it.key();
            Platz << ":" + it.key();
            Gebunden.insert(it.key(), it.value());
        }
        S.V->Exec("INSERT INTO " + Tabelle + " (" + Spalten.join(", ") + ") VALUES (" + Platz.join(", ") + ")", Gebunden);
    }
    // The lines S writes for the rows of Tabelle, sorted; a number of the
    // database's own left out; deliveries of both tables as one set.
    QStringList Zeilen(TStation &S, const QString &Tabelle)
    {
        QStringList L;
        // The centre holds deliveries in Liefern and Auslief, the branch receives them all in
        // Auslief. The sides are comparable only as one set.
        for (const QString &T : Tabelle == "Auslief" ? QStringList{"Liefern", "Auslief"} : QStringList{Tabelle}) {
            TQuery Q;
            Q.SetDatabaseName(S.V->Name());
            Q.SQL().Add("SELECT * FROM " + T);
            Q.Open();
            for (Q.First(); !Q.Eof(); Q.Next()) {
                QStringList W = WriteReplZeile(T, Q).split(';');
                // Gives a Liefern row the same table name as its counterpart in Auslief.
                W[0] = Tabelle;
                // Field 0 is the table name, so field 1 is the first value. A line starting
                // Auslief;2; loses the 2, which may differ in the other database for the same
                // delivery.
                if (EigeneNummern.contains(T))
                    W.removeAt(1);
                L << W.join(';');
            }
        }
        // A delivery kept in Liefern that also comes back into Auslief counts once. Repeated rows
        // go unnoticed here, so the travel test counts them separately at its end.
        L.removeDuplicates();
        L.sort();
        return L;
    }
    void Gleich(const char *Wann)
    {
        QMap<QString, QStringList> Bei[2];
        int i = 0;
        for (TStation *S : {&A, &B}) {
            // Each station is made the running one before its lines are written, as it would be in
            // a real export.
            Wechsle(*S);
            for (const TReiseTabelle &T : ReiseTabellen())
                Bei[i][T.Tabelle] = Zeilen(*S, T.Tabelle);
            ++i;
        }
        for (const TReiseTabelle &T : ReiseTabellen()) {
            // Empty at the branch by design; its rows are compared under Auslief.
            if (QString(T.Tabelle) == "Liefern")
                continue;
            const QStringList a = Bei[0][T.Tabelle], b = Bei[1][T.Tabelle];
            // Two empty sides would be equal, so a table whose row got lost on both must fail
            // here.
            EXPECT_FALSE(a.isEmpty()) << T.Tabelle;
            EXPECT_EQ(a, b) << Wann << ": " << T.Tabelle << "\n" << a.join("\n").toStdString() << "\n"
                            << b.join("\n").toStdString();
        }
    }
    // Marks every row of the listed tables as changed, including those in Branchen that were there
    // from the start.
    void Stemple(TStation &S, int Stempel)
    {
        for (const TReiseTabelle &T : ReiseTabellen())
            S.V->Exec("UPDATE " + QString(T.Tabelle) + " SET ReplId = :r", {{"r", Stempel}});
    }
    bool Importiert(const QStringList &Meldungen, int n)
    {
        // Knows only the plural text, so n must not be 1.
        return Meldungen.contains(QString("%1 Sätze wurden importiert").arg(n));
    }
};

TEST_P(ReplReiseTest, EveryTableTravelsBothWaysAndTheDatabasesConverge)
{
    const int SA = StempelVon(A), SB = StempelVon(B);
    for (const TReiseTabelle &T : ReiseTabellen()) {
        QVariantMap W = ReplVolleZeile(T.Tabelle, Mit(T.Schluessel, {{"ReplId", SA}}));
        // Done after filling, so that it replaces whatever value the full row brought; tables
        // without the column are left alone.
        if (W.contains("SubModId"))
            W.insert("SubModId", 0);
        Einfuegen(A, T.Tabelle, W);
    }
    // a deletion at the centre
    A.V->Exec("DELETE FROM Branchen WHERE BrancheNr = 98");
    A.V->Exec("INSERT INTO Deleted (TabName, SQLText, ReplId, SubModId, KdModId) "
              "VALUES ('Branchen', 'WHERE BrancheNr = 98', :r, 0, 0)",
              {{"r", SA}});

    // One line for each table's row plus one for the deletion.
    const int Linien = ReiseTabellen().size() + 1;
    Lauf(A, 1);
    Lauf(A, 2);
    Lauf(B, 2);
    DialogSeam::ClearShown();
    const QStringList Import = Lauf(B, 0);
    EXPECT_TRUE(Importiert(Import, Linien)) << Import.join("\n").toStdString();
    EXPECT_EQ(Gezeigt("TFormRptView"), 0);
    EXPECT_EQ(B.V->Wert("SELECT COUNT(*) FROM Branchen WHERE BrancheNr = 98").toInt(), 0);
    EXPECT_EQ(B.V->Wert("SELECT COUNT(*) FROM Liefern").toInt(), 0); // deliveries arrive in Auslief
    Gleich("hin");

    // both sides change every row; the branch imports before it exports: each
    // line is kept back and listed under its key
    Stemple(A, SA);
    Stemple(B, SB);
    // The counterpart to 98: the centre deletes a row that the branch has changed and not yet
    // exported, so the deletion must be refused and listed.
    A.V->Exec("DELETE FROM Branchen WHERE BrancheNr = 97");
    A.V->Exec("INSERT INTO Deleted (TabName, SQLText, ReplId, SubModId, KdModId) "
              "VALUES ('Branchen', 'WHERE BrancheNr = 97', :r, 0, 0)",
              {{"r", SA}});
    B.V->Exec("UPDATE Branchen SET ReplId = :r WHERE BrancheNr = 97", {{"r", SB}});
    Lauf(A, 1);
    Lauf(A, 2);
    Lauf(B, 2);
    // Keeps earlier reports out of the comparison, so Ist holds this import's conflicts alone.
    Gelistet.clear();
    Lauf(B, 0);
    QStringList Erwartet, Ist;
    for (const TReiseTabelle &T : ReiseTabellen())
        Erwartet << QString("%1|%2|%3").arg(T.Gelistet, T.Bez, T.Text);
    // A refused deletion is listed under Deleted, with the affected table in the label and the
    // condition as the key.
    Erwartet << "Deleted|Löschen in Branchen|WHERE BrancheNr = 97";
    for (const ReplFehlerRec &F : Gelistet)
        Ist << F.Tabelle + "|" + F.SchluesselBez + "|" + F.SchluesselWert;
    // The order of import differs from the order of the list, so both are sorted before comparing.
    Erwartet.sort();
    Ist.sort();
    EXPECT_EQ(Ist, Erwartet);
    EXPECT_EQ(B.V->Wert("SELECT COUNT(*) FROM Branchen WHERE BrancheNr = 97").toInt(), 1);

    // the branch's rows go back to the centre, which takes them (97 again too)
    Lauf(B, 1);
    Lauf(B, 2);
    Lauf(A, 2);
    DialogSeam::ClearShown();
    const QStringList Zurueck = Lauf(A, 0);
    EXPECT_EQ(Gezeigt("TFormRptView"), 0) << Zurueck.join("\n").toStdString();
    EXPECT_EQ(A.V->Wert("SELECT COUNT(*) FROM Branchen WHERE BrancheNr = 97").toInt(), 1);
    Gleich("zurück");
    // Most of these get a number of their own in each database, so a returning row could be
    // inserted a second time instead of updating the first. Gleich would miss that, hence the
    // count of exactly one.
    for (const char *T : {"ScanDat", "Abholen", "VersandB", "VersandS", "CLVersB", "CLVersS", "Vorgang"})
        EXPECT_EQ(A.V->Wert(QString("SELECT COUNT(*) FROM %1").arg(T)).toInt(), 1) << T;
}

// Each parameterised fixture needs its own instantiation; without one its tests have no backend to
// run with.
INSTANTIATE_DB_TEST_SUITE(ReplReiseTest);
INSTANTIATE_DB_TEST_SUITE(ReplLaufTest);
