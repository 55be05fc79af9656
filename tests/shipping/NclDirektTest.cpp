// The NCL partner database as a database of the tests' MariaDB server behind
// an ODBC data source (odbc-mariadb): the window "NCL Direkt" offscreen
// importing depots and routing (zones C, H, G; a second run updates; an
// aborted run rolls back and skips the routing), the line and weekend
// surcharge lookups, and the number series (NrMax gives NrMin; two
// connections drawing 50 numbers each never share one).

#include "PartnerFixture.h"

#include "TestVerbindung.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "shipping/UNCLDirekt.h"

#include "base/Msgdlg.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <thread>

// Keeps two databases apart: the fixture's own, which receives the imports, and a partner database
// on MariaDB that SetUp fills with a few depots, routes, surcharges and one number series. The
// code under test reaches the partner through ODBC, while the member Partner is a direct
// connection for preparing rows and checking what was really stored. The ODBC file, the
// environment variable and the NCL globals must be in place before the first connection. TearDown
// closes that connection before the partner database is dropped.
class NclDirektTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        // MariaDB whatever parameter the test runs with; only the fixture's own database depends
        // on it.
        Ncl = std::make_unique<TestDatabase>(TDbBackend::MariaDB);
        Partner = std::make_unique<TestVerbindung>(Ncl->Params(), "NclPartner");
        for (const char *Sql :
             {"CREATE TABLE Depot (NR VARCHAR(10), DepNr INTEGER, Name1 VARCHAR(50), Name2 VARCHAR(50), Str VARCHAR(50), "
              "LKZ VARCHAR(3), PLZ VARCHAR(10), Ort VARCHAR(50), Tel1 VARCHAR(30), TF VARCHAR(30), TNot1 VARCHAR(30), "
              "TNot2 VARCHAR(30), Linie INTEGER, AusKz VARCHAR(1))",
              "CREATE TABLE routing_neu (LKZ VARCHAR(3), PLZVon VARCHAR(10), PLZBis VARCHAR(10), Gebiet VARCHAR(10), "
              "Zone VARCHAR(3))",
              "CREATE TABLE svkz (kz VARCHAR(2), Preis DOUBLE)",
              "CREATE TABLE NoSeries (IdentNr INTEGER, NrAktuell BIGINT, NrMin BIGINT, NrMax BIGINT)"})
            Partner->Exec(Sql);
        // The quotation marks in the second name are there on purpose: the import has to turn them
        // into ´.
        Partner->Exec("INSERT INTO Depot VALUES ('31', 31, 'NCL Berlin', 'Herr \"Chef\"', 'Depotweg 1', 'D', '10115', "
                      "'Berlin', '030 1', '030 2', '0171', '0172', 5, 'J')");
        // NR and DepNr differ, which shows that StatNr comes from the first (44) and StatKennung
        // from the second (4, stored as 004). The semicolon has to become a comma.
        Partner->Exec("INSERT INTO Depot VALUES ('44', 4, 'NCL Köln', '', 'Domplatz;2', 'D', '50667', 'Köln', '', '', "
                      "'', '', 7, 'J')");
        // AusKz is N, so this depot must not appear among the imported stations.
        Partner->Exec("INSERT INTO Depot VALUES ('99', 99, 'Alt', '', '', 'D', '', '', '', '', '', '', 9, 'N')");
        // One route for each zone letter, to be stored as a number: A as 1, C and G as 2, H as 3.
        Partner->Exec("INSERT INTO routing_neu VALUES ('D', '10000', '19999', '31', 'C'), ('D', '50000', '50999', '4', "
                      "'H'), ('D', '60000', '60999', '4', 'G'), ('A', '1000', '1999', '4', 'A')");
        Partner->Exec("INSERT INTO svkz VALUES ('SA', 5.5), ('SO', 7), ('FT', 9.25)");
        // The current number 99 is one below NrMax 100, so the second draw already has to start
        // again at NrMin 10.
        Partner->Exec("INSERT INTO NoSeries VALUES (0, 99, 10, 100)");

        OdbcIni = Db->TempPath() + "/odbc.ini";
        QFile F(OdbcIni);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        // The section name is the data source name that NCLODBC refers to below.
        F.write(QString("[NclTest]\nDriver=MariaDB Unicode\nServer=127.0.0.1\nPort=%1\nDatabase=%2\n")
                    .arg(Ncl->Params().Port)
                    .arg(Ncl->Params().DatabaseName)
                    .toUtf8());
        F.close();
        // Kept so that TearDown can put the old value back, as the variable holds for the whole
        // process.
        AltOdbcIni = qgetenv("ODBCINI");
        // The ODBC driver manager finds the data source through this variable, so it is set before
        // anything connects.
        qputenv("ODBCINI", OdbcIni.toUtf8());
        NCLDirekt = true;
        NCLDatenbank = Ncl->Params().DatabaseName;
        NCLODBC = "NclTest";
        NCLBenutzer = Ncl->Params().User;
        NCLKennwort = Ncl->Params().Password;
        // The first value, 3101, comes back as the prefix of the long shipment number.
        Einstellungen(KurierNCL, {"3101", "4711"});
    }
    void TearDown() override
    {
        // A test may have connected through Dm; that connection has to be closed while its
        // database still exists.
        if (!Dm->DataBaseNCLName.isEmpty())
            CloseDatabase(Dm->DataBaseNCLName);
        NCLDirekt = false;
        NCLODBC.clear();
        qputenv("ODBCINI", AltOdbcIni);
        // The direct connection goes before the database it is connected to.
        Partner.reset();
        Ncl.reset();
        PartnerTest::TearDown();
    }
    TDbConnectParams OdbcParams() const
    {
        TDbConnectParams P;
        // The ODBC route is chosen by this backend value, even though the server behind the data
        // source is MariaDB.
        P.Backend = TDbBackend::MSSQL;
        P.OdbcConnectString = "NclTest;DATABASE=" + Ncl->Params().DatabaseName;
        P.User = Ncl->Params().User;
        P.Password = Ncl->Params().Password;
        return P;
    }
    QStringList Zeilen(const QString &Sql)
    {
        TQuery Q;
        // Reads the database that the import writes to, not the partner's.
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Q.SQL().Add(Sql);
        Q.Open();
        QStringList r;
        for (; !Q.Eof(); Q.Next()) {
            QStringList z;
            for (int i = 0; i < Q.FieldCount(); ++i)
                z << Q.Fields(i).AsString();
            r << z.join('|');
        }
        return r;
    }
    std::unique_ptr<TestDatabase> Ncl;
    std::unique_ptr<TestVerbindung> Partner;
    QString OdbcIni;
    QByteArray AltOdbcIni;
};

TEST_P(NclDirektTest, DepotsAndRoutingAreImported)
{
    TFNCLDirekt F;
    // The window is started by hand here, so the connection that the opener would make has to be
    // made first.
    ASSERT_TRUE(Dm->ConnectNCL(NCLDatenbank, NCLODBC)) << Meldungen().join(" | ").toStdString();
    F.SetzeModus(true);
    F.BtnStartClick();
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
    const QString Stationen = "SELECT KurierId, StatNr, StatKennung, StatName, StatStatLeiter, StatStrasse, StatLand, "
                              "StatPLZ, StatOrt, StatTelefon, StatFax, StatNotTelefon1, StatNotTelefon2 FROM StationExt "
                              "ORDER BY StatNr";
    EXPECT_EQ(Zeilen(Stationen), (QStringList{QString::fromUtf8("8|31|031|NCL Berlin|Herr ´Chef´|Depotweg 1|D|10115|"
                                                                "Berlin|030 1|030 2|0171|0172"),
                                              QString::fromUtf8("8|44|004|NCL Köln||Domplatz,2|D|50667|Köln||||")}));
    // The letter is kept in NCLZone while Zone holds its number, and the order of the rows is
    // fixed by the ORDER BY.
    EXPECT_EQ(Zeilen("SELECT Land, PLZVon, PLZBis, Routing, Zone, NCLZone FROM NCLPLZ ORDER BY Land, PLZVon"),
              (QStringList{"A|1000|1999|4|1|A", "D|10000|19999|31|2|C", "D|50000|50999|4|3|H",
                           "D|60000|60999|4|2|G"}));
    const QString Log = F.Memo1->toPlainText();
    EXPECT_TRUE(Log.contains("Sätze hinzugefügt : 2")) << Log.toStdString();
    // The two imported depots and the four routes add up to 6; the depot marked N is not among
    // them.
    EXPECT_TRUE(Log.contains("6 wurden verarbeitet."));
    EXPECT_TRUE(F.BtnEnde->isEnabled());
    // After a finished run the window can only be closed, which is why the second run uses a new
    // one.
    EXPECT_FALSE(F.BtnStart->isEnabled());
    Foto(&F, "TFNCLDirekt");

    // a second run replaces NCL's stations: added again, none twice
    TFNCLDirekt G;
    G.SetzeModus(true);
    // Leaves out the routing, so the second run concerns the stations alone.
    G.CBRouting->setChecked(false);
    G.BtnStartClick();
    EXPECT_TRUE(G.Memo1->toPlainText().contains("Sätze hinzugefügt : 2"));
    // Still 2 and not 4: the old rows of the partner were removed before the new ones were added.
    EXPECT_EQ(Zeilen("SELECT COUNT(*) FROM StationExt").value(0), "2");
}

TEST_P(NclDirektTest, AnAbortedImportRollsBackAndSkipsTheRouting)
{
    // Rows from an earlier import, which the aborted run has to leave as they were.
    Zeile("StationExt", {{"KurierId", 8}, {"StatNr", "77"}, {"StatName", "vorher"}});
    Zeile("NCLPLZ", {{"Land", "D"}, {"PLZVon", "1"}, {"PLZBis", "2"}, {"Zone", 2}, {"NCLZone", "X"}});
    ASSERT_TRUE(Dm->ConnectNCL(NCLDatenbank, NCLODBC));
    TFNCLDirekt F;
    F.SetzeModus(true);
    // "&Abbruch" while the first depot is written, answered Yes
    DialogSeam::AnswerWith({mrYes});
    // With a delay of 0 the click comes as soon as the import lets events through, so it falls
    // into the running BtnStartClick below and not before it.
    QTimer::singleShot(0, &F, [&F] { F.BtnAbbruchClick(); });
    F.BtnStartClick();
    const QString Log = F.Memo1->toPlainText();
    EXPECT_TRUE(Log.contains("** Abbruch durch Benutzer **")) << Log.toStdString();
    EXPECT_FALSE(Log.contains("Routinginformationen"));
    EXPECT_FALSE(Log.contains("wurden verarbeitet"));
    // The old station is back and no new depot remains, so both the deleting and the adding were
    // undone.
    EXPECT_EQ(Zeilen("SELECT StatNr, StatName FROM StationExt"), QStringList{"77|vorher"});
    // The old route is still there because the routing step was never begun.
    EXPECT_EQ(Zeilen("SELECT NCLZone FROM NCLPLZ"), QStringList{"X"});
    // After an abort the end button stays off, unlike after a finished run.
    EXPECT_FALSE(F.BtnEnde->isEnabled());
    DialogSeam::SetScript(nullptr);
}

TEST_P(NclDirektTest, LookupsOfTheLabelsAndTheExport)
{
    // Nothing in this test connects beforehand, so the lookups have to open the connection
    // themselves. The results are the Linie values of the two depots, and 0 when no depot fits.
    EXPECT_EQ(GetNCLLinie("10115"), 5);
    EXPECT_EQ(GetNCLLinie("50667"), 7);
    EXPECT_EQ(GetNCLLinie("99999"), 0);
    // 1, 2 and 3 stand for the rows SA, SO and FT; another number such as 4 gives 0.
    EXPECT_DOUBLE_EQ(Dm->GetNCLWochenendZuschlag(1), 5.5);
    EXPECT_DOUBLE_EQ(Dm->GetNCLWochenendZuschlag(2), 7.0);
    EXPECT_DOUBLE_EQ(Dm->GetNCLWochenendZuschlag(3), 9.25);
    EXPECT_DOUBLE_EQ(Dm->GetNCLWochenendZuschlag(4), 0.0);
    // NrMax gives NrMin, and it is stored
    QString Nr;
    Dm->NextNCLNummer(true, Nr);
    // With true the number is the prefix 3101 followed by eight digits: 99 + 1 = 100 becomes
    // 00000100.
    EXPECT_EQ(Nr, "310100000100");
    Dm->NextNCLNummer(false, Nr);
    // With false only the eight digits come back. The last number was NrMax, so this one is NrMin,
    // 10.
    EXPECT_EQ(Nr, "00000010");
    // Read over the other connection, so the new value is really stored and not just held by the
    // drawing side.
    EXPECT_EQ(Partner->Wert("SELECT NrAktuell FROM NoSeries").toInt(), 10);
    Partner->Exec("DELETE FROM NoSeries");
    Dm->NextNCLNummer(false, Nr);
    // On failure the number is emptied, so the caller cannot go on with the previous one.
    EXPECT_TRUE(Nr.isEmpty());
    EXPECT_EQ(Meldungen(), QStringList{"Fehler beim Generieren der nächsten VS-Nr für NCL:\nNCL-Nummerndatei ist leer !!!"});
    // The password must not appear in the message. An empty one is let through, because an empty
    // string is found in any text.
    EXPECT_TRUE(Meldungen().join("").indexOf(Ncl->Params().Password) < 0 || Ncl->Params().Password.isEmpty());
    // A route without a letter gets zone 2.
    EXPECT_EQ(NclZoneNummer(""), 2);
    // the opener connects and shows the window; "&Ende" gives true
    DialogSeam::ClearShown();
    EXPECT_TRUE(ShowNCLDirekt(true));
    EXPECT_EQ(DialogSeam::Shown().value(0).kind, "TFNCLDirekt");
}

TEST_P(NclDirektTest, TwoConnectionsDrawingNeverShareANumber)
{
    Partner->Exec("UPDATE NoSeries SET NrAktuell = 1000, NrMin = 1000, NrMax = 99999");
    QStringList A, B;
    QString FehlerA, FehlerB;
    const auto Ziehe = [this](QStringList &Nummern, QString &Fehler, const QString &Name) {
        // An exception leaving a thread function would end the whole program, so the text is
        // handed to the main thread and checked there.
        try {
            // Each thread opens a connection under its own name, so the server sees two separate
            // clients drawing from one row.
            OpenDatabase(Name, OdbcParams());
            for (int i = 0; i < 50; ++i)
                Nummern << TDM::ZieheNCLNummer(Name);
        } catch (const EDatabaseError &e) {
            Fehler = e.Message();
        }
        CloseDatabase(Name);
    };
    // The threads write to different lists and strings, which are read only after both joins, so
    // no lock is needed here.
    std::thread T1([&] { Ziehe(A, FehlerA, "NclZiehen1"); });
    std::thread T2([&] { Ziehe(B, FehlerB, "NclZiehen2"); });
    T1.join();
    T2.join();
    ASSERT_TRUE(FehlerA.isEmpty() && FehlerB.isEmpty()) << FehlerA.toStdString() << FehlerB.toStdString();
    // Being a set, it would shrink if the first thread had drawn a number twice, and the sum below
    // would then miss 100.
    const QSet<QString> Alle(A.begin(), A.end());
    QSet<QString> Gemeinsam = Alle;
    Gemeinsam.intersect(QSet<QString>(B.begin(), B.end()));
    EXPECT_TRUE(Gemeinsam.isEmpty());
    EXPECT_EQ(Alle.size() + B.size(), 100);
    // 1000 plus 100 draws: no number was skipped, and no update was lost.
    EXPECT_EQ(Partner->Wert("SELECT NrAktuell FROM NoSeries").toInt(), 1100);
}

TEST_P(NclDirektTest, WithoutConnectionTheWindowDoesNotOpen)
{
    NCLODBC = "GibtEsNicht";
    // Cancel ends the connection attempt if a dialog asks how to go on.
    DialogSeam::AnswerWith({mrCancel});
    EXPECT_FALSE(ShowNCLDirekt(true));
    for (const auto &D : DialogSeam::Shown())
        EXPECT_NE(D.kind, "TFNCLDirekt");
    EXPECT_TRUE(Meldungen().value(0).startsWith("Fehler beim Verbinden mit NCL-Datenbank"));
    // The same postal code gives 5 when connected; without a connection the lookup falls back to
    // 0.
    EXPECT_EQ(GetNCLLinie("10115"), 0);
    DialogSeam::SetScript(nullptr);
}

INSTANTIATE_DB_TEST_SUITE(NclDirektTest);
