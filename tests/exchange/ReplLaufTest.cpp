// Two station databases replicate through the real chain: the window's
// export, ZIP, FTP to the test server on 127.0.0.1, import. Station 7 is the
// centre (sub-database 0), station 13 its branch (sub-database 13).

#include "ServerFixtures.h"
#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "exchange/ReplStempel.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/replication/ReplFehler.h"
#include "exchange/replication/UReplImpExp.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct TStation {
    std::unique_ptr<TestDatabase> Db;
    std::unique_ptr<TestVerbindung> V;
    int Nr = 0;
    QString Ein, Aus;
};

} // namespace

class ReplLaufTest : public ::testing::TestWithParam<TDbBackend> {
protected:
    void SetUp() override
    {
        FAlt = {OptDataTransfer, CallCenterAktiv};
        FZip = ZipPasswort;
        ZipPasswort = "kovel";
        QDir().mkpath(Root.filePath("transfer.echt/replikation/0013"));
        QDir().mkpath(Root.filePath("transfer.echt/replikation/0007"));
        Ftp = std::make_unique<TFtpTestServer>(Root.path(), "repl", "repl-Geheim1");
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
        DialogSeam::SetScript(nullptr);
        DialogSeam::ClearShown();
        Dm.reset();
        DM = nullptr;
        A.V.reset();
        B.V.reset();
        OptDataTransfer = FAlt.first;
        CallCenterAktiv = FAlt.second;
        ZipPasswort = FZip;
        ResetReplStation();
    }
    QString Ordner(int Nr, const QString &Teil) const { return Root.filePath(QString("st%1/%2").arg(Nr).arg(Teil)); }
    void Baue(TStation &S, int Nr, int EigeneSub)
    {
        S.Db = std::make_unique<TestDatabase>(GetParam());
        S.V = std::make_unique<TestVerbindung>(S.Db->Params());
        S.Nr = Nr;
        S.Ein = Ordner(Nr, "ein");
        S.Aus = Ordner(Nr, "aus");
        for (const QString &s : SchemaStatements({"SubDB", "TabDB", "Setting", "Station", "Branchen"}))
            S.V->Exec(s);
        // the own row first
        const QList<int> Subs = EigeneSub == 0 ? QList<int>{0, 13} : QList<int>{13, 0};
        int Sort = 1;
        for (int Sub : Subs) {
            const int St = Sub == 0 ? 7 : 13;
            S.V->Exec("INSERT INTO SubDB (SortId, StationsId, SubId, StatTyp, Name1, ImportPfad, ExportPfad, ReplId, "
                      "SubModId) VALUES (:s, 7, :sub, :t, :n, :e, :a, 0, :sub)",
                      {{"s", Sort++}, {"sub", Sub}, {"t", Sub == 0 ? "R" : "Z"},
                       {"n", Sub == 0 ? "Zentrale" : "Zweig"}, {"e", Ordner(St, "ein")}, {"a", Ordner(St, "aus")}});
        }
        for (const char *T : {"Setting", "TabDB", "SubDB", "Branchen"})
            S.V->Exec("INSERT INTO TabDB (TabName, Zugriff, Route, FilterExport, FilterImport, Prozedur, ReplId, "
                      "SubModId) VALUES (:n, 1, 'RZ', 0, 0, 0, 0, 0)",
                      {{"n", T}});
        S.V->Exec("INSERT INTO Setting (MwSt, S_Name, ReplId, SubModId) VALUES (16, :n, 0, 0)", {{"n", "Eigen"}});
    }
    // Makes S the running station.
    void Wechsle(TStation &S)
    {
        Dm.reset();
        Dm = std::make_unique<TDM>();
        DM = Dm.get();
        Dm->OpenStationDatabase(S.Db->Params());
        EigeneStatNr = S.Nr;
        OptDataTransfer = true;
        CallCenterAktiv = false;
        ResetReplStation();
        Dm->LoadSubDBListe();
    }
    // Runs the window of the mode at S; the texts of its message list.
    QStringList Lauf(TStation &S, int Modus)
    {
        Wechsle(S);
        QStringList Meldungen;
        DialogSeam::SetScript([&Meldungen](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
            if (Rec.kind == "TFUnzipper" && Dlg)
                return Dlg->exec();
            if (Rec.kind == "TFReplImpExp") {
                auto *F = static_cast<TFReplImpExp *>(Dlg);
                F->show();
                F->Starte();
                for (int i = 0; i < F->ListBox1->count(); ++i)
                    Meldungen << F->ListBox1->item(i)->text();
                F->hide();
                return 1;
            }
            return Rec.buttons.contains("&Ja") ? int(mrYes) : 1;
        });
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
    int StempelVon(TStation &S)
    {
        Wechsle(S);
        return GetReplId(0);
    }
    QString Katalog(TStation &S)
    {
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
    int Gezeigt(const QString &Kind)
    {
        int n = 0;
        for (const auto &R : DialogSeam::Shown())
            n += R.kind == Kind;
        return n;
    }

    QTemporaryDir Root;
    std::unique_ptr<TFtpTestServer> Ftp;
    TStation A, B;
    std::unique_ptr<TDM> Dm;
    std::pair<bool, bool> FAlt;
    QString FZip;
};

TEST_P(ReplLaufTest, ChangesOnBothSidesArriveAndNothingComesBack)
{
    const int SA = StempelVon(A), SB = StempelVon(B);
    A.V->Exec("UPDATE Setting SET MwSt = 19, ReplId = :r", {{"r", SA}});
    A.V->Exec("UPDATE SubDB SET Name1 = 'Zweig Neu', SortId = 9, ReplId = :r WHERE SubId = 13", {{"r", SA}});
    B.V->Exec("INSERT INTO TabDB (TabName, Zugriff, Route, FilterExport, FilterImport, Prozedur, ReplId, SubModId) "
              "VALUES ('Firmen', 1, 'X', 0, 0, 0, :r, 13)",
              {{"r", SB}});

    const QStringList Export = Lauf(A, 1);
    EXPECT_TRUE(Export.contains("1 Satz wurde exportiert.")) << Export.join("\n").toStdString();
    EXPECT_TRUE(Export.contains("Keine Sätze für Export gefunden !"));
    const QStringList Transfer = Lauf(A, 2);
    EXPECT_TRUE(Transfer.contains("FTP: Die Datei wurde gesendet!")) << Transfer.join("\n").toStdString();
    // the archive waits in the branch's folder; unzip reads it with the password
    const QStringList Archive = QDir(Root.filePath("transfer.echt/replikation/0013")).entryList({"*.ZIP"});
    ASSERT_EQ(Archive.size(), 1);
    EXPECT_EQ(TFReplImpExp::ReplZielAusName(Archive[0]), 0);
    QProcess Unzip;
    Unzip.start("unzip", {"-P", "kovel", "-p", Root.filePath("transfer.echt/replikation/0013/" + Archive[0])});
    ASSERT_TRUE(Unzip.waitForFinished(10000));
    const QString Inhalt = QString::fromUtf8(Unzip.readAllStandardOutput());
    EXPECT_TRUE(Inhalt.contains("Setting;19;")) << Inhalt.toStdString();
    EXPECT_TRUE(Inhalt.contains("SubDB;9;7;13;Z;Zweig Neu;")) << Inhalt.toStdString();
    EXPECT_TRUE(QDir(A.Aus + "/RAS").entryList({"*.TXT"}).size() == 1); // the dated text stays
    EXPECT_FALSE(QFile::exists(A.Aus + "/RepTrans.Txt"));

    Lauf(B, 1);
    Lauf(B, 2);
    EXPECT_TRUE(QDir(Root.filePath("transfer.echt/replikation/0013")).entryList({"*.ZIP"}).isEmpty());
    EXPECT_EQ(QDir(Root.filePath("transfer.echt/replikation/0007")).entryList({"*.ZIP"}).size(), 1);
    const QStringList ImportB = Lauf(B, 0);
    EXPECT_TRUE(ImportB.contains("2 Sätze wurden importiert")) << ImportB.join("\n").toStdString();
    const QStringList ImportA = Lauf(A, 0);
    EXPECT_TRUE(ImportA.contains("1 Satz wurde importiert")) << ImportA.join("\n").toStdString();

    EXPECT_DOUBLE_EQ(B.V->Wert("SELECT MwSt FROM Setting").toDouble(), 19);
    EXPECT_EQ(B.V->Wert("SELECT S_Name FROM Setting").toString(), "Eigen");
    EXPECT_EQ(B.V->Wert("SELECT Name1 FROM SubDB WHERE SubId = 13").toString(), "Zweig Neu");
    EXPECT_EQ(B.V->Wert("SELECT SortId FROM SubDB WHERE SubId = 13").toInt(), 1); // the local order stays
    EXPECT_EQ(Katalog(A), Katalog(B));
    EXPECT_TRUE(Katalog(A).contains("Firmen/X/0/0"));
    EXPECT_EQ(Gezeigt("TFormRptView"), 0); // nothing kept back
    for (TStation *S : {&A, &B})
        EXPECT_TRUE(QDir(S->Ein).entryList(QDir::Files).isEmpty()) << S->Ein.toStdString();

    // a second round exports nothing
    for (TStation *S : {&A, &B}) {
        const QStringList Noch = Lauf(*S, 1);
        EXPECT_FALSE(Noch.join("\n").contains("exportiert.")) << Noch.join("\n").toStdString();
        EXPECT_FALSE(QFile::exists(S->Aus + "/RepTrans.Txt"));
    }
}

TEST_P(ReplLaufTest, ARowChangedHereIsKeptAndListedOnEitherSide)
{
    // each side imports the other's line while its own change waits for export
    const int SA = StempelVon(A), SB = StempelVon(B);
    const QString Aendere = "UPDATE TabDB SET FilterImport = :f, ReplId = :r WHERE TabName = 'Branchen'";
    A.V->Exec(Aendere, {{"f", 1}, {"r", SA}});
    Lauf(A, 1);
    Lauf(A, 2);
    B.V->Exec(Aendere, {{"f", 2}, {"r", SB}});
    DialogSeam::ClearShown();
    Lauf(B, 0);
    EXPECT_EQ(Gezeigt("TFormRptView"), 1);
    EXPECT_EQ(B.V->Wert("SELECT FilterImport FROM TabDB WHERE TabName = 'Branchen'").toInt(), 2);
    EXPECT_EQ(B.V->Wert("SELECT ReplId FROM TabDB WHERE TabName = 'Branchen'").toInt(), SB);
    Lauf(B, 1);
    Lauf(B, 2);
    A.V->Exec(Aendere, {{"f", 3}, {"r", SA}});
    Lauf(A, 0);
    EXPECT_EQ(Gezeigt("TFormRptView"), 2);
    EXPECT_EQ(A.V->Wert("SELECT FilterImport FROM TabDB WHERE TabName = 'Branchen'").toInt(), 3);
}

TEST_P(ReplLaufTest, ARefusedLineLeavesTheOthersAppliedAndAnErrorCopy)
{
    QDir().mkpath(B.Ein);
    QFile F(B.Ein + "/RepTrans.Txt");
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("Setting;20\r\nUnbekannt;1;2\r\nTabDB;Kontakt;1;RZ;0;0;0;False;2;0\r\n");
    F.close();
    DialogSeam::ClearShown();
    const QStringList M = Lauf(B, 0);
    EXPECT_TRUE(M.contains("2 Sätze wurden importiert")) << M.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(B.V->Wert("SELECT MwSt FROM Setting").toDouble(), 20);
    EXPECT_EQ(B.V->Wert("SELECT COUNT(*) FROM TabDB WHERE TabName = 'Kontakt'").toInt(), 1);
    EXPECT_FALSE(QFile::exists(B.Ein + "/RepTrans.Txt"));
    const QStringList Kopien = QDir(B.Ein + "/Fehler").entryList(QDir::Files);
    ASSERT_EQ(Kopien.size(), 1);
    EXPECT_TRUE(Kopien[0].startsWith("0013_") && Kopien[0].endsWith("_RepTrans.Txt")) << Kopien[0].toStdString();
    EXPECT_EQ(QFile(B.Ein + "/Fehler/" + Kopien[0]).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    bool Gemeldet = false;
    for (const auto &R : DialogSeam::Shown())
        Gemeldet |= R.text.contains("1 Datenfehler beim Import festgestellt.");
    EXPECT_TRUE(Gemeldet);
}

TEST_P(ReplLaufTest, AFailedUploadLeavesTheArchiveForTheNextTransfer)
{
    const int SA = StempelVon(A);
    A.V->Exec("UPDATE Setting SET MwSt = 7, ReplId = :r", {{"r", SA}});
    Lauf(A, 1);
    ReplKennwort = "falsch";
    QStringList M = Lauf(A, 2);
    EXPECT_TRUE(M.contains("Fehler bei FTP-Transfer !")) << M.join("\n").toStdString();
    ASSERT_EQ(QDir(A.Aus + "/RAS").entryList({"*.ZIP"}).size(), 1);

    // asked again: No and No keep it
    ReplKennwort = "repl-Geheim1";
    Wechsle(A);
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        if (Rec.kind == "TFReplImpExp") {
            auto *F = static_cast<TFReplImpExp *>(Dlg);
            F->show();
            F->Starte();
            return 1;
        }
        return Rec.text.contains("alte") ? int(mrNo) : 1;
    });
    DialogSeam::ClearShown();
    EXPECT_TRUE(RunReplication(2));
    EXPECT_EQ(QDir(A.Aus + "/RAS").entryList({"*.ZIP"}).size(), 1);
    EXPECT_TRUE(QDir(Root.filePath("transfer.echt/replikation/0013")).entryList({"*.ZIP"}).isEmpty());
    // Yes sends it
    M = Lauf(A, 2);
    EXPECT_TRUE(QDir(A.Aus + "/RAS").entryList({"*.ZIP"}).isEmpty()) << M.join("\n").toStdString();
    EXPECT_EQ(QDir(Root.filePath("transfer.echt/replikation/0013")).entryList({"*.ZIP"}).size(), 1);
}

TEST_P(ReplLaufTest, ArchivesAreMergedOldestFirstAndAnEmptyImportSaysSo)
{
    DialogSeam::ClearShown();
    Lauf(B, 0);
    bool Keine = false;
    for (const auto &R : DialogSeam::Shown())
        Keine |= R.text == "Keine Importdateien vorhanden !";
    EXPECT_TRUE(Keine);

    // two archives of the centre: the later one's value wins
    QTemporaryDir T;
    QDir().mkpath(B.Ein);
    for (const auto &[Name, MwSt] : QList<std::pair<QString, QString>>{{"20260305080000-00", "21"}, {"20260301080000-00", "17"}}) {
        QFile F(T.filePath(Name + ".TXT"));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(("Setting;" + MwSt + "\r\n").toUtf8());
        F.close();
        QString Fehler;
        ASSERT_TRUE(Zip::ErstelleArchiv(B.Ein + "/" + Name + ".ZIP", {{F.fileName(), Name + ".TXT"}}, "kovel", Fehler))
            << Fehler.toStdString();
    }
    const QStringList M = Lauf(B, 0);
    EXPECT_TRUE(M.contains("2 Sätze wurden importiert")) << M.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(B.V->Wert("SELECT MwSt FROM Setting").toDouble(), 21);
    EXPECT_TRUE(QDir(B.Ein).entryList(QDir::Files).isEmpty());
}

// The special services have no sub-database column: their rows go out like
// those of sub-database 0, and the tables after them in the catalogue still
// go. The long price lines travel the same road.
TEST_P(ReplLaufTest, ATableWithoutSubDatabaseTravelsAndTheExportGoesOn)
{
    for (TStation *S : {&A, &B}) {
        for (const QString &s : SchemaStatements({"SonderLstg", "Preise"}))
            S->V->Exec(s);
        for (const char *T : {"SonderLstg", "Preise"})
            S->V->Exec("INSERT INTO TabDB (TabName, Zugriff, Route, FilterExport, FilterImport, Prozedur, ReplId, "
                       "SubModId) VALUES (:n, 1, 'RZ', 0, 0, 0, 0, 0)",
                       {{"n", T}});
    }
    const int SA = StempelVon(A);
    A.V->Exec("INSERT INTO SonderLstg (SonderID, Aktiv, Bezeichnung, KurzText, ReplId) VALUES (4, 1, 'Nachnahme', 'NN', :r)",
              {{"r", SA}});
    A.V->Exec("INSERT INTO Preise (Land, Z1, GLPreisZX, Sox31, TZ_58, ReplId, SubModId) VALUES ('D', 12.5, 1.5, 7, 9.25, :r, 0)",
              {{"r", SA}});
    A.V->Exec("UPDATE TabDB SET FilterImport = 5, ReplId = :r WHERE TabName = 'TabDB'", {{"r", SA}});
    const QStringList Export = Lauf(A, 1);
    EXPECT_EQ(Export.filter("exportiert.").size(), 3) << Export.join("\n").toStdString();
    EXPECT_EQ(A.V->Wert("SELECT ReplId FROM SonderLstg").toInt(), 0);
    Lauf(A, 2);
    Lauf(B, 0);
    EXPECT_EQ(B.V->Wert("SELECT Bezeichnung FROM SonderLstg WHERE SonderID = 4").toString(), "Nachnahme");
    EXPECT_EQ(B.V->Wert("SELECT FilterImport FROM TabDB WHERE TabName = 'TabDB'").toInt(), 5);
    for (const auto &[Spalte, Wert] : {std::pair{"Z1", 12.5}, {"GLPreisZX", 1.5}, {"Sox31", 7.0}, {"TZ_58", 9.25}})
        EXPECT_DOUBLE_EQ(B.V->Wert(QString("SELECT %1 FROM Preise WHERE Land = 'D'").arg(Spalte)).toDouble(), Wert) << Spalte;
    EXPECT_EQ(B.V->Wert("SELECT ReplId FROM Preise").toInt(), 0);
}

INSTANTIATE_DB_TEST_SUITE(ReplLaufTest);
