// The replication window: its catalogue grid over mode, partners, call
// centre, station type and route; the routing of a row's line by the
// table's procedure; archive names and partner folders.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "records/Kuriere.h"
#include "data/exchange/ReplStempel.h"
#include "exchange/hub/TransferServer.h"
#include "data/exchange/replication/ReplLaufDaten.h"
#include "exchange/replication/UReplImpExp.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ReplFensterTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &s : SchemaStatements({"TabDB", "SubDB", "Vorgang", "EmpFa", "Empfaenger", "Preise", "ScanDat"}))
            Exec(s);
        FAlt = {OptDataTransfer, CallCenterAktiv};
        FStat = EigeneStatNr;
    }
    void TearDown() override
    {
        OptDataTransfer = FAlt.first;
        CallCenterAktiv = FAlt.second;
        EigeneStatNr = FStat;
        ResetReplStation();
        DbTest::TearDown();
    }
    void Station(QChar Typ, bool Partner, bool CC)
    {
        OptDataTransfer = true;
        CallCenterAktiv = CC;
        SetReplStation(Typ == 'R' || Typ == 'F' ? 0 : 3, Typ, 7, 0);
        OptDataTransfer = Partner;
        Dm->SubDBListe = Partner ? QStringList{"Eigen", "Drei (Sub 3)", "Fünf (Sub 5)"} : QStringList{};
    }
    std::pair<bool, bool> FAlt;
    int FStat = 0;
};

TEST_P(ReplFensterTest, CatalogueGridAsATable)
{
    struct Fall {
        int Modus;
        bool Partner, CC;
        char Typ;
        const char *Route;
        int Filter;
        const char *CCRoute;
        QStringList Kopf, Zelle;
    };
    const QList<Fall> Faelle = {
        {0, true, true, 'R', "RZ", 0, "C", {"Tabelle", "Import", "Call-Center"}, {"Vorgang", "JA", "JA"}},
        {0, true, false, 'Z', "R", 0, "", {"Tabelle", "Import"}, {"Vorgang", "nein"}},
        {0, false, true, 'Z', "R", 0, "S", {"Tabelle", "Call-Center"}, {"Vorgang", "nein"}},
        {1, true, false, 'R', "RZ", 0, "", {"Tabelle", "Export Station", "Export Sub"}, {"Vorgang", "JA", "JA"}},
        {1, true, false, 'R', "R", 0, "", {"Tabelle", "Export Station", "Export Sub"}, {"Vorgang", "nein", "JA"}},
        {1, true, false, 'Z', "RZ", 0, "", {"Tabelle", "Export Station", "Export Sub"}, {"Vorgang", "JA", "nein"}},
        {1, true, false, 'Z', "RZ", 2, "", {"Tabelle", "Export Station", "Export Sub"}, {"Vorgang", "JA", "JA"}},
        {1, true, false, 'Z', "R", 3, "", {"Tabelle", "Export Station", "Export Sub"}, {"Vorgang", "nein", "nein"}},
        {1, true, false, 'C', "RZS", 0, "", {"Tabelle", "Export Station", "Export Sub"}, {"Vorgang", "JA", "JA"}},
        {1, true, false, 'F', "FS", 0, "", {"Tabelle", "Export Station", "Export Sub"}, {"Vorgang", "nein", "JA"}},
        {1, true, false, 'F', "F", 1, "", {"Tabelle", "Export Station", "Export Sub"}, {"Vorgang", "JA", "nein"}},
        {1, true, false, 'S', "SF", 0, "", {"Tabelle", "Export Station", "Export Sub"}, {"Vorgang", "JA", "nein"}},
        {1, true, true, 'S', "SF", 0, "CS",
         {"Tabelle", "Export Station", "Export Sub", "Call-Center"}, {"Vorgang", "JA", "nein", "JA"}},
        {1, false, true, 'R', "RZ", 0, "C", {"Tabelle", "Call-Center"}, {"Vorgang", "nein"}},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(QString("Modus %1 %2 %3 %4").arg(F.Modus).arg(F.Typ).arg(F.Route).arg(F.Filter).toStdString());
        Exec("DELETE FROM TabDB");
        Zeile("TabDB", {{"TabName", "Vorgang"}, {"Route", F.Route}, {"FilterExport", F.Filter}, {"CCRoute", F.CCRoute},
                        {"ReplId", 0}});
        Station(QChar(F.Typ), F.Partner, F.CC);
        TFReplImpExp W;
        W.SetModus(F.Modus);
        ASSERT_EQ(W.TabGrid->columnCount(), F.Kopf.size());
        ASSERT_EQ(W.TabGrid->rowCount(), 2);
        QStringList Kopf, Zelle;
        for (int S = 0; S < W.TabGrid->columnCount(); ++S) {
            Kopf << W.TabGrid->item(0, S)->text();
            Zelle << W.TabGrid->item(1, S)->text();
        }
        EXPECT_EQ(Kopf, F.Kopf);
        EXPECT_EQ(Zelle, F.Zelle);
    }
    // the transfer fills no grid
    Station('R', true, true);
    TFReplImpExp W;
    W.SetModus(2);
    EXPECT_EQ(W.TabGrid->rowCount(), 0);
}

TEST_P(ReplFensterTest, TargetsOfTheStationTypes)
{
    ReplDateiArrayTyp Z;
    Station('F', true, true);
    TFReplImpExp::BaueZiele(Z, true, true);
    ASSERT_EQ(Z.size(), 4u);
    EXPECT_EQ(Z[0].Ziel, -1); // a franchise centre's main entry takes no part
    EXPECT_EQ(Z[0].SubDB, 0);
    EXPECT_EQ(Z[1].Ziel, 3);
    EXPECT_EQ(Z[3].Art, 2);
    EXPECT_TRUE(Z[3].AlleSaetze);
    Station('C', true, false);
    TFReplImpExp::BaueZiele(Z, true, false);
    ASSERT_EQ(Z.size(), 3u);
    EXPECT_EQ(Z[0].Ziel, 0);
}

// Which targets a row's line reaches, by procedure, row and station type.
TEST_P(ReplFensterTest, RoutingByProcedureAsATable)
{
    Zeile("Vorgang", {{"AuftrNr", "A44"}, {"LiefStation", 44}});
    Zeile("Vorgang", {{"AuftrNr", "A12"}, {"LiefStation", 12}});
    Exec("CREATE TABLE Quelle (SubModId INTEGER, SubID INTEGER, FaNr INTEGER, AdrNr INTEGER, AuftrNr VARCHAR(20))");
    struct Fall {
        const char *Name;
        int Prozedur;
        char Typ;
        QVariantMap Satz;
        bool Pickup;
        int Auswahl;
        QString Erwartet; // targets that got the line: "0", "3", "5", "C"
    };
    const QList<Fall> Faelle = {
        {"own sub and the centre", 0, 'R', {{"SubModId", 3}}, false, 1, "03"},
        {"call centre bit", 0, 'R', {{"SubModId", 3}}, false, 3, "03C"},
        {"only the call centre", 0, 'R', {{"SubModId", 3}}, false, 2, "C"},
        {"order delivered in a sub's area", 101, 'R', {{"SubModId", 3}, {"AuftrNr", "A44"}}, false, 1, ""},
        {"order delivered elsewhere", 101, 'R', {{"SubModId", 3}, {"AuftrNr", "A12"}}, false, 1, "03"},
        {"order at a branch", 101, 'Z', {{"SubModId", 3}, {"AuftrNr", "A44"}}, false, 1, "03"},
        {"order of the centre", 101, 'R', {{"SubModId", 0}, {"AuftrNr", "A44"}}, false, 1, "0"},
        {"by SubID", 901, 'R', {{"SubModId", 3}, {"SubID", 5}}, false, 1, "05"},
        {"SubID 0", 901, 'R', {{"SubModId", 3}, {"SubID", 0}}, false, 1, ""},
        {"customer", 902, 'F', {{"SubModId", 3}, {"FaNr", 500}}, false, 1, "03"},
        {"pick-up customer at a centre", 902, 'F', {{"SubModId", 3}, {"FaNr", 99012}}, false, 3, "35C"},
        {"pick-up customer at a branch", 902, 'Z', {{"SubModId", 3}, {"FaNr", 99012}}, false, 3, ""},
        {"pick-up address", 903, 'R', {{"SubModId", 0}, {"AdrNr", 99001}, {"FaNr", 1}}, false, 1, "35"},
        {"pick-up recipients pass", 905, 'F', {{"SubModId", 3}}, true, 1, "35"},
        {"recipients outside the pass", 905, 'F', {{"SubModId", 3}}, false, 1, "03"},
        {"deleted instead", 999, 'R', {{"SubModId", 3}}, false, 3, ""},
        {"unknown code", 42, 'R', {{"SubModId", 3}}, false, 3, ""},
    };
    QTemporaryDir T;
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        Station(QChar(F.Typ), true, true);
        Dm->HatSubDBs = true;
        Dm->SubStationListe = {44};
        Exec("DELETE FROM Quelle");
        Zeile("Quelle", F.Satz);
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Q.SQL().Add("SELECT * FROM Quelle");
        Q.Open();
        TFReplImpExp W;
        W.SetModus(1);
        W.Ziele().clear();
        const QList<std::pair<int, QString>> Ziele = {{0, "0"}, {3, "3"}, {5, "5"}, {3, "C"}};
        for (const auto &[Id, Name] : Ziele) {
            ReplDateiRec R;
            R.Ziel = R.SubDB = Id;
            R.Art = Name == "C" ? 2 : 1;
            R.AlleSaetze = R.Art == 2;
            R.Pfad = T.filePath(Name + ".txt");
            QFile::remove(R.Pfad);
            R.Datei = std::make_unique<QFile>(R.Pfad);
            ASSERT_TRUE(R.Datei->open(QIODevice::WriteOnly));
            W.Ziele().push_back(std::move(R));
        }
        const bool Geschrieben = W.SchreibeNachProzedur(Q, F.Prozedur, "Zeile;1", F.Pickup, F.Auswahl);
        TFReplImpExp::SchliesseReplDateien(W.Ziele());
        QString Erreicht;
        for (const auto &[Id, Name] : Ziele)
            if (QFileInfo(T.filePath(Name + ".txt")).size() > 0)
                Erreicht += Name;
        EXPECT_EQ(Erreicht, F.Erwartet);
        EXPECT_EQ(Geschrieben, !F.Erwartet.isEmpty());
    }
}

TEST_P(ReplFensterTest, ArchiveNamesAndPartnerFolders)
{
    EXPECT_EQ(TFReplImpExp::ReplZielAusName("20260301120000-03.ZIP"), 3);
    EXPECT_EQ(TFReplImpExp::ReplZielAusName("20260301120000-13_2.ZIP"), 13);
    EXPECT_EQ(TFReplImpExp::ReplZielAusName("2026030112-3.ZIP"), -1); // 16 characters
    EXPECT_EQ(TFReplImpExp::ReplZielAusName("20260301120000-xy.ZIP"), -1);
    for (const auto &[Nr, Ordner] : QList<std::pair<int, QString>>{{7, "0013"}, {13, "0007"}, {123, ""}}) {
        EigeneStatNr = Nr;
        EXPECT_EQ(TFReplImpExp::ReplPartnerOrdner(), Ordner);
    }
    // two targets packed within one second get names of their own
    QTemporaryDir T;
    TFReplImpExp W;
    const QString Erster = W.ReplArchivName(T.path(), 3);
    QFile F(Erster + ".TXT");
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.close();
    const QString Zweiter = W.ReplArchivName(T.path(), 3);
    EXPECT_NE(Erster, Zweiter);
    EXPECT_EQ(TFReplImpExp::ReplZielAusName(QFileInfo(Zweiter).fileName() + ".ZIP"), 3);
}

TEST_P(ReplFensterTest, WithoutReplicationNoWindowOpens)
{
    OptDataTransfer = false;
    CallCenterAktiv = false;
    DialogSeam::ClearShown();
    EXPECT_TRUE(RunReplication(0));
    EXPECT_FALSE(AskSendExportData());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(TFReplImpExp::AnzahlText(1234, "%s Satz wurde", "%s importiert", "%s Sätze wurden"),
              "1.234 Sätze wurden importiert");
    EXPECT_EQ(TFReplImpExp::AnzahlText(1, "%s Satz wurde", "%s exportiert.", "%s Sätze wurden"),
              "1 Satz wurde exportiert.");
}

// The recipients of pick-up customers go out with their assignments only.
TEST_P(ReplFensterTest, PickupRecipientsTravelWithTheirCustomers)
{
    Station('F', true, false);
    const int Stempel = GetReplId(0);
    Zeile("Empfaenger", {{"EmpfId", 5}, {"Name1", "Empfänger"}, {"ReplId", Stempel}});
    Zeile("EmpFa", {{"EmpId", 5}, {"FaNr", 99012}, {"ReplId", Stempel}});
    Zeile("EmpFa", {{"EmpId", 6}, {"FaNr", 500}, {"ReplId", Stempel}});
    EXPECT_EQ(ReplPickupEmpfaenger(), QList<int>{5});

    TFReplImpExp W;
    W.SetModus(1);
    W.SetLaeuft(true);
    W.ExportierePickupEmpfaenger("Empfaenger", 1);
    // the recipient and its assignment went out; the other assignment waits
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM EmpFa WHERE ReplId = " + QString::number(Stempel)).toInt(), 1);
    EXPECT_EQ(Scalar("SELECT ReplId FROM Empfaenger").toInt(), 0);
    for (int i = 0; i < W.ListBox1->count(); ++i)
        EXPECT_NE(W.ListBox1->item(i)->text(), "Keine Replikationszeile für EmpFa !");
}

// A centre sends each sub the scans of kinds 1 and 2 of the orders that
// other databases hold and that the own network delivers in the sub's area
// after today; the orders themselves stay as they are.
TEST_P(ReplFensterTest, OwnAreaOrdersGoToTheirSubAsScanLines)
{
    Station('F', true, false);
    Zeile("SubDB", {{"StationsID", EigeneStatNr}, {"SubID", 3}, {"PLZIndex", 40}});
    Zeile("SubDB", {{"StationsID", EigeneStatNr}, {"SubID", 5}, {"PLZIndex", 41}});
    const QDateTime Morgen = QDateTime(QDate::currentDate().addDays(1), QTime(10, 0));
    const QDateTime Gestern = QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0));
    struct Auftrag {
        const char *Nr;
        int SubModId, LiefStation, Kurier;
        QDateTime Lieferung;
    };
    for (const Auftrag &A : {Auftrag{"000700000001", 0, 40, KurierQov, Morgen},  // goes
                             Auftrag{"000700000002", 3, 40, KurierQov, Morgen},  // the sub's own
                             Auftrag{"000700000003", 0, 41, KurierQov, Morgen},  // another area
                             Auftrag{"000700000004", 0, 40, KurierQov + 1, Morgen}, // a partner carrier
                             Auftrag{"000700000005", 0, 40, KurierQov, Gestern}}) { // delivered
        Zeile("Vorgang", {{"AuftrNr", A.Nr}, {"SubModId", A.SubModId}, {"LiefStation", A.LiefStation},
                          {"KurierId", A.Kurier}, {"LiefDatAV", A.Lieferung}, {"AuftrStation", 0},
                          {"SendArtNr", 2}, {"Art1", 3}, {"Art2", 1}, {"Sonderleistung", -1}, {"Anzahl", 2},
                          {"Gewicht", 6.4}, {"FaNr", 4711}, {"FaName", "Kunde"}, {"LiefName", "Müller GmbH"},
                          {"LiefAnweisung", "klingeln"}, {"LiefPLZ", "12345"}, {"ReplId", 0}});
        int Id = 0;
        for (const auto &[Art, Paket] : QList<std::pair<int, int>>{{2, 2}, {1, 2}, {1, 1}, {5, 1}})
            Zeile("ScanDat", {{"ScanDatId", QString(A.Nr).right(1).toInt() * 10 + ++Id}, {"AuftrNr", A.Nr},
                              {"ScanArtNr", Art}, {"Paket_Nr", Paket}, {"Paket_ZustandNr", 1}, {"ScanFiliale", 7},
                              {"Scan_MaNr", 12}, {"Scan_BeNr", 3}, {"ScanDatumZeit", Gestern}});
    }
    EXPECT_EQ(ReplGebietsIndex(3), 40);
    EXPECT_EQ(ReplGebietsIndex(5), 41);
    EXPECT_EQ(ReplGebietsIndex(6), 0);

    QStringList Zeilen;
    int Gezaehlt = -1;
    TReplGebietsLauf Lauf;
    Lauf.Schreibe = [&](const QString &L) { Zeilen << L; return true; };
    Lauf.Gezaehlt = [&](int n) { Gezaehlt = n; };
    EXPECT_EQ(ExportiereGebietsAuftraege(3, 40, Lauf), 1);
    EXPECT_EQ(Gezaehlt, 1);
    ASSERT_EQ(Zeilen.size(), 3);
    // kind 1 by parcel, then kind 2
    const QList<std::pair<QString, QString>> Erwartet{{"1", "1"}, {"1", "2"}, {"2", "2"}};
    for (int i = 0; i < 3; ++i) {
        const QStringList W = Zeilen[i].split(';');
        ASSERT_GE(W.size(), 40) << Zeilen[i].toStdString();
        EXPECT_EQ(W[0], "EigenesGebiet");
        EXPECT_EQ(W[1], Erwartet[i].first);
        EXPECT_EQ(W[5], "12");             // the scanning employee
        EXPECT_EQ(W[6], "000700000001");
        EXPECT_EQ(W[8], QString::number(EigeneStatNr)); // order station 0 is this station
        EXPECT_EQ(W[9], "40");
        EXPECT_EQ(W[10], "2");             // product
        EXPECT_EQ(W[12], "0");             // services -1
        EXPECT_EQ(W[15], "3");             // zone
        EXPECT_EQ(W[18], "klingeln");
        EXPECT_EQ(W[19], Erwartet[i].second);
        EXPECT_EQ(W[20], Erwartet[i].second);
        EXPECT_EQ(W[22], "6");             // weight as a whole number
        EXPECT_EQ(W[25], "Kunde");
        EXPECT_EQ(W[26], QString::fromUtf8("Müller GmbH"));
    }

    // cancelled before the first order: nothing sent, nothing counted
    Zeilen.clear();
    Lauf.Weiter = [] { return false; };
    EXPECT_EQ(ExportiereGebietsAuftraege(3, 40, Lauf), 0);
    EXPECT_TRUE(Zeilen.isEmpty());

    // through the window: each sub gets the orders of its own area, at every
    // export again; a sub without a postcode index gets nothing
    QTemporaryDir T;
    TFReplImpExp W;
    W.SetModus(1);
    W.Ziele().clear();
    for (int Id : {3, 6, 5}) {
        ReplDateiRec R;
        R.Ziel = R.SubDB = Id;
        R.Pfad = T.filePath(QString::number(Id) + ".txt");
        R.Datei = std::make_unique<QFile>(R.Pfad);
        ASSERT_TRUE(R.Datei->open(QIODevice::WriteOnly));
        W.Ziele().push_back(std::move(R));
    }
    const auto Durchlauf = [&W](bool Laeuft) {
        W.ListBox1->clear();
        W.SetLaeuft(Laeuft);
        W.ExportiereEigenesGebiet(1);
        QStringList M;
        for (int i = 0; i < W.ListBox1->count(); ++i)
            M << W.ListBox1->item(i)->text();
        return M;
    };
    const QString Suche = QString::fromUtf8("Suche Aufträge für eigenes Gebiet bei Sub...");
    const QString Einer = QString::fromUtf8("1 Auftrag für eigenes Gebiet bei Sub");
    for (int Mal = 0; Mal < 2; ++Mal) // sent again at every export
        EXPECT_EQ(Durchlauf(true), QStringList({Suche, Einer, Einer}));
    EXPECT_EQ(W.laTabelle->text(), "Eigenes Gebiet");
    EXPECT_EQ(W.PBTabelle->maximum(), 1);
    EXPECT_EQ(W.PBTabelle->value(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang WHERE ReplId = 0").toInt(), 5);

    EXPECT_EQ(Durchlauf(false), QStringList{Suche}); // cancelled
    // a database error ends the pass with its message
    Exec("DROP TABLE ScanDat");
    const QStringList Fehler = Durchlauf(true);
    ASSERT_EQ(Fehler.size(), 2) << Fehler.join('|').toStdString();
    EXPECT_TRUE(Fehler[1].startsWith("EG: ")) << Fehler[1].toStdString();

    TFReplImpExp::SchliesseReplDateien(W.Ziele());
    for (const auto &[Id, Nr] : QList<std::pair<int, QString>>{{3, "000700000001"}, {5, "000700000003"}, {6, ""}}) {
        QFile F(T.filePath(QString::number(Id) + ".txt"));
        ASSERT_TRUE(F.open(QIODevice::ReadOnly));
        const QStringList L = FromCp1252(F.readAll()).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(L.size(), Nr.isEmpty() ? 0 : 6) << Id;
        for (const QString &Z : L)
            EXPECT_EQ(Z.split(';').value(6), Nr) << Id;
    }
}

// Every table of the list has its writer now: a price row goes out and
// loses its stamp; a name outside the list reaches no statement.
TEST_P(ReplFensterTest, AStampedRowGoesOutAndAStrangeNameReachesNoStatement)
{
    Station('F', true, false);
    const int Stempel = GetReplId(0);
    Zeile("Preise", {{"Land", "D"}, {"ReplId", Stempel}});
    TReplExportZaehler Z;
    TReplExportLauf Lauf;
    QStringList Zeilen;
    QStringList Meldungen;
    Lauf.Schreibe = [&](const QString &L, const TDataSet &) { Zeilen << L; return true; };
    Lauf.Meldung = [&](const QString &T) { Meldungen << T; };
    EXPECT_EQ(ExportiereReplTabelle("Preise", 0, Lauf, Z), TReplExportErgebnis::Fertig);
    ASSERT_EQ(Zeilen.size(), 1);
    EXPECT_TRUE(Zeilen[0].startsWith("Preise;D;"));
    EXPECT_EQ(Z.Exportiert, 1);
    EXPECT_EQ(Scalar("SELECT ReplId FROM Preise").toInt(), 0);
    EXPECT_EQ(ExportiereReplTabelle("EmpFa; DROP TABLE EmpFa", 0, Lauf, Z), TReplExportErgebnis::KeineSaetze);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM EmpFa").toInt(), 0);
}

// A catalogue table missing here shows the query error and the export
// goes on with the next table.
TEST_P(ReplFensterTest, AnUnreadableTableIsPassedOver)
{
    Station('F', true, false);
    TReplExportZaehler Z;
    TReplExportLauf Lauf;
    QStringList Meldungen;
    Lauf.Schreibe = [](const QString &, const TDataSet &) { return true; };
    Lauf.Meldung = [&](const QString &T) { Meldungen << T; };
    DialogSeam::AnswerWith({mrCancel});
    DialogSeam::ClearShown();
    EXPECT_EQ(ExportiereReplTabelle("Setting", 0, Lauf, Z), TReplExportErgebnis::KeineSaetze);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler bei Abfrage:\n"));
    EXPECT_EQ(Meldungen, QStringList{"Keine Sätze für Export gefunden !"});
}

TEST_P(ReplFensterTest, CancellingARunAsksTwice)
{
    Station('R', true, false);
    struct Fall {
        QList<int> Antworten;
        bool LaeuftNoch;
        int Fragen;
    };
    for (const Fall &F : {Fall{{mrNo}, true, 1}, Fall{{mrYes, mrNo}, true, 2}, Fall{{mrYes, mrYes}, false, 2}}) {
        TFReplImpExp W;
        W.SetModus(1);
        W.show();
        W.SetLaeuft(true);
        DialogSeam::AnswerWith(F.Antworten);
        DialogSeam::ClearShown();
        W.close();
        EXPECT_TRUE(W.isVisible()); // stays open in every case
        EXPECT_EQ(W.Laeuft(), F.LaeuftNoch);
        ASSERT_EQ(DialogSeam::Shown().size(), F.Fragen);
        EXPECT_EQ(DialogSeam::Shown()[0].text, "Möchten Sie den Transfer jetzt abbrechen ?");
        W.SetLaeuft(false);
        W.close();
        EXPECT_FALSE(W.isVisible());
    }
}

// At a branch acting as franchise centre an imported line passes on by its
// SubModId, never back to its sender.
TEST_P(ReplFensterTest, ABranchAsCentrePassesLinesOn)
{
    QTemporaryDir T;
    Station('C', true, false);
    Zeile("TabDB", {{"TabName", "TabDB"}, {"Route", "RZ"}, {"ReplId", 0}});
    ReplImportPfad = T.filePath("ein");
    ReplExportPfad = T.filePath("aus");
    FtpHost = "127.0.0.1:1"; // no server: nothing to fetch
    QDir().mkpath(ReplImportPfad);
    QFile F(ReplImportPfad + "/RepTrans.Txt");
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("TabDB;Firmen;1;RZ;0;0;0;False;0;3\r\nTabDB;Kontakt;1;RZ;0;0;0;False;0;0\r\n");
    F.close();
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        if (Rec.kind == "TFReplImpExp") {
            auto *W = static_cast<TFReplImpExp *>(Dlg);
            W->show();
            W->Starte();
        }
        return 1;
    });
    EXPECT_TRUE(RunReplication(0));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TabDB").toInt(), 3);
    QFile Weiter(ReplExportPfad + "/RepTrans.Txt");
    ASSERT_TRUE(Weiter.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(Weiter.readAll()), "TabDB;Firmen;1;RZ;0;0;0;False;0;3\r\n");
    ReplImportPfad.clear();
    ReplExportPfad.clear();
    FtpHost.clear();
}

TEST_P(ReplFensterTest, TheMessageListIsSavedAsText)
{
    QTemporaryDir T;
    Station('R', true, false);
    TFReplImpExp W;
    W.SetModus(1);
    W.Meldung("Start Export Firmen");
    W.Meldung("");
    W.MeldeAnzahl(2, "%s Satz wurde", "%s exportiert.", "%s Sätze wurden");
    W.PageControl->setTabVisible(3, true);
    W.PageControl->setCurrentIndex(3);
    EXPECT_EQ(W.BtnSave->text(), "&Speichern");
    const QString Datei = T.filePath("Protokoll.TXT");
    DialogSeam::SetScript([&Datei](QDialog *, DialogSeam::DialogRecord &Rec) {
        Rec.reply = Datei;
        return Rec.kind == "TSaveDialog" ? 1 : 2;
    });
    W.BtnSaveClick();
    QFile F(Datei);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(F.readAll()), "Start Export Firmen\n\n2 Sätze wurden exportiert.\n");
}

INSTANTIATE_DB_TEST_SUITE(ReplFensterTest);
