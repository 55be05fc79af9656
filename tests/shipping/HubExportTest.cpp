// The hub file ".EXP" of the fixture's evening against the golden files, its
// name, the parcel weights, a second export, and the runs that fail: the
// outbound folder is left as it was and no order is written.

#include "../data/shipping/MeldungFixture.h"

#include "data/TDM.h"
#include "shipping/MeldungExport.h"

class HubExportTest : public MeldungTest {
protected:
    // Exports the hub category of 5 March.
    bool Exportiere(bool &Da, TMeldungExport &E)
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Dm->SetzeMeldungBereichSql(Q, KurierQov, QDate(2015, 3, 5), QDate(2015, 3, 5));
        Q.Open();
        E.BisDatum = QDate(2015, 3, 5);
        return E.ErstelleExpDatei(0, Q, Da);
    }
    bool Exportiere(bool &Da)
    {
        TMeldungExport E;
        return Exportiere(Da, E);
    }
    // Every order row as text, to see that the export changes none.
    QStringList Auftraege()
    {
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add("SELECT * FROM Vorgang ORDER BY AuftrNr");
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next()) {
            QStringList z;
            for (int i = 0; i < q.FieldCount(); ++i)
                z << q.Fields(i).AsString();
            r << z.join('|');
        }
        return r;
    }
    QString Datei() const { return ToServerDir + "0503150007.EXP"; }
};

TEST_P(HubExportTest, FileMatchesTheGoldenFileAndChangesNoOrder)
{
    Fixture();
    const QStringList Vorher = Auftraege();
    TMeldungExport E;
    int Schritte = 0;
    E.Schritt = [&Schritte] { ++Schritte; };
    bool Da = false;
    ASSERT_TRUE(Exportiere(Da, E));
    EXPECT_TRUE(Da);
    EXPECT_EQ(Ausgang(), QStringList{"0503150007.EXP"});
    EXPECT_EQ(Inhalt(Datei()), Golden("0503150007.EXP"));
    // every order counts, also the one without scans
    EXPECT_EQ(E.ExportierteSendungen, 4);
    EXPECT_EQ(E.ExportiertePakete, 7);
    EXPECT_EQ(Schritte, 4);
    // the zone of a postcode is read once per run
    EXPECT_EQ(E.ZonenAbfragen(), 4);
    EXPECT_EQ(Auftraege(), Vorher);
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();

    // a second export of the day writes the file anew: the same bytes
    ASSERT_TRUE(Exportiere(Da));
    EXPECT_EQ(Inhalt(Datei()), Golden("0503150007.EXP"));
    EXPECT_EQ(Ausgang(), QStringList{"0503150007.EXP"});
}

TEST_P(HubExportTest, WithoutNetworkColumnsEachLineEndsAfterField37)
{
    Fixture();
    Dm->NetzSpaltenAktiv = false;
    bool Da = false;
    ASSERT_TRUE(Exportiere(Da));
    EXPECT_EQ(Inhalt(Datei()), Golden("0503150007_47.EXP"));
}

TEST_P(HubExportTest, FileNameCarriesTheExchangeMarkWhereTheCustomerModuleRuns)
{
    Fixture();
    KundenModulAktiv = true;
    ReplKennung = "A";
    VersionsZusatz = ".1=1.";
    bool Da = false;
    ASSERT_TRUE(Exportiere(Da));
    EXPECT_EQ(Ausgang(), QStringList{"0503150007A.EXP"});
    const QList<QByteArray> Zeilen = Inhalt(ToServerDir + "0503150007A.EXP").split('\n');
    EXPECT_TRUE(Zeilen.first().contains(";V.1=1./4/8.0.18;"));
    // the other files keep the plain name
    EXPECT_EQ(Dm->GetExpFileNameAusStation(7, ".RET", QDate(2015, 3, 5)), ToServerDir + "0503150007.RET");
}

TEST_P(HubExportTest, ParcelWeightsShareTheOrderWeight)
{
    struct {
        const char *Fall;
        int Anzahl;
        double Gesamt;
        QList<std::pair<int, double>> Infos; // parcel, weight of its row
        QVector<double> Erwartet;            // parcels 1..n
    } Faelle[] = {
        {"one parcel carries the whole weight", 3, 10.0, {{1, 10.0}}, {3.33, 3.33, 3.33}},
        {"own weights, the rest shares", 2, 10.0, {{1, 4.0}}, {4.0, 5.0}},
        {"no rows", 2, 7.0, {}, {3.5, 3.5}},
        {"every parcel its weight", 2, 3.0, {{1, 1.0}, {2, 2.0}}, {1.0, 2.0}},
        {"rounded half up", 3, 0.05, {}, {0.02, 0.02, 0.02}},
        {"no parcel", 0, 5.0, {}, {}},
    };
    int n = 0;
    for (const auto &F : Faelle) {
        const QString AuftrNr = QString("00070000%1").arg(++n, 4, 10, QChar('0'));
        for (const auto &[Paket, Gewicht] : F.Infos)
            Zeile("PaketInfo", {{"AuftrNr", AuftrNr}, {"PaketNr", Paket}, {"Gewicht", Gewicht}});
        TMeldungExport E;
        QVector<double> W;
        QVector<PaketInfoRec> Infos;
        E.VerteilePaketGewichte(AuftrNr, F.Anzahl, F.Gesamt, W, Infos);
        EXPECT_EQ(W.mid(1), F.Erwartet) << F.Fall;
    }
}

TEST_P(HubExportTest, ExportWithoutLinesLeavesNoFile)
{
    Auftrag("000700000004", {});
    QFile f(Datei());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("von vorhin\r\n");
    f.close();
    bool Da = true;
    EXPECT_TRUE(Exportiere(Da));
    EXPECT_FALSE(Da);
    EXPECT_TRUE(Ausgang().isEmpty());
}

TEST_P(HubExportTest, FailedWriteLeavesTheOutboundFolderAsItWas)
{
    Fixture();
    QFile f(Datei());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("von vorhin\r\n");
    f.close();
    TMeldungExport E;
    E.ZeilenPruefung = [](int Zeile) { return Zeile < 5; };
    bool Da = false;
    EXPECT_FALSE(Exportiere(Da, E));
    EXPECT_TRUE(Da);
    EXPECT_EQ(Ausgang(), QStringList{"0503150007.EXP"});
    EXPECT_EQ(Inhalt(Datei()), "von vorhin\r\n");
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen().first().startsWith("Fehler beim Schreiben in die Exportdatei !\nFehlercode: "))
        << Meldungen().first().toStdString();
    EXPECT_TRUE(Meldungen().first().contains("\nDateiname: 0503150007.EXP\nWertsendungen: 0503150007.EXW\n"
                                             "Verzeichnis: " + ToServerDir));

    // a stopped run is no file either
    f.remove();
    TMeldungExport Halt;
    int Zeilen = 0;
    Halt.Laeuft = [&Zeilen] { return ++Zeilen < 3; };
    EXPECT_FALSE(Exportiere(Da, Halt));
    EXPECT_FALSE(Da);
    EXPECT_TRUE(Ausgang().isEmpty());
}

TEST_P(HubExportTest, MissingOutboundFolderIsReportedAndWritesNothing)
{
    Fixture();
    ToServerDir = Db->TempPath() + "/fehlt/";
    bool Da = true;
    EXPECT_FALSE(Exportiere(Da));
    EXPECT_FALSE(Da);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen().first().startsWith("Fehler beim Erstellen der Exportdatei !"));
    EXPECT_FALSE(QDir(ToServerDir).exists());
}

TEST_P(HubExportTest, DailyClosePreparationHandsOtherStationsDeliveryScansOn)
{
    OptScanExport = true;
    // delivery rows of another station's order and of an own one, each with an inbound and a driver scan
    for (const auto &[Nr, AuftrNr, Station] :
         {std::tuple{1, "001200000005", 12}, std::tuple{2, "000700000006", 7}}) {
        Zeile("Liefern", {{"Nr", Nr}, {"AuftrNr", AuftrNr}, {"PaketNr", 1}, {"PaketAnzahl", 1},
                          {"AuftrStation", Station}, {"AuftrStationVon", Station}, {"AuftrStationNach", 7},
                          {"AuftrDat", Tag(4)}, {"FaName", "Empf"}});
        Scan(10 * Nr, AuftrNr, 5, 1, Tag(5, 8, 0));
        Scan(10 * Nr + 1, AuftrNr, 6, 1, Tag(5, 9, 0));
        Scan(10 * Nr + 2, AuftrNr, 1, 1, Tag(4, 9, 0)); // a pick-up scan is no delivery scan
    }
    TMeldungExport E;
    E.BereiteTagesabschlussVor();
    const QList<QByteArray> Zeilen = Inhalt(Dm->GetExpFileName(".EX3")).split('\n');
    ASSERT_EQ(Zeilen.size(), 3) << Inhalt(Dm->GetExpFileName(".EX3")).toStdString();
    EXPECT_TRUE(Zeilen[0].startsWith("5;05.03.2015 08:00:00;"));
    EXPECT_TRUE(Zeilen[0].contains(";001200000005;"));
    EXPECT_TRUE(Zeilen[1].startsWith("6;05.03.2015 09:00:00;"));
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
}

INSTANTIATE_DB_TEST_SUITE(HubExportTest);
