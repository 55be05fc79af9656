// Parcels of an order, scan records and scan queries, saving with pick-up scans.

#include "OrdersFixture.h"

#include "base/Msgdlg.h"
#include "records/Kuriere.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

namespace {
// Builds the record in memory and writes nothing. L, B and H are the declared dimensions, LI, BI
// and HI the measured ones; left at 0 they describe a parcel of which just the weight is known.
PaketInfoRec Paket(const QString &AuftrNr, int Nr, double Gewicht, int L = 0, int B = 0, int H = 0, int LI = 0,
                   int BI = 0, int HI = 0)
{
    PaketInfoRec P;
    P.AuftrNr = AuftrNr;
    P.PaketNr = Nr;
    P.Gewicht = Gewicht;
    P.LaengeCM = L;
    P.BreiteCM = B;
    P.HoeheCM = H;
    P.LaengeIst = LI;
    P.BreiteIst = BI;
    P.HoeheIst = HI;
    return P;
}
} // namespace

class PaketScanTest : public OrdersTest {};

// The steps build on each other: each parcel row written here stays and counts in the sums further
// down, so moving a step changes the expected numbers.
TEST_P(PaketScanTest, ParcelWeightRules)
{
    const QString A = "000700000010";
    // A single-parcel order without volume: the order weight, no database needed.
    EXPECT_EQ(Dm->GetPaketGewicht("kein", 1, 1, 7.5, "D", false), 7.5);
    // No row: a share of the order weight; a count of 0 gives the whole weight.
    EXPECT_DOUBLE_EQ(Dm->GetPaketGewicht(A, 2, 3, 10, "D", false), 10.0 / 3);
    EXPECT_EQ(Dm->GetPaketGewicht(A, 1, 0, 10, "D", true), 10);
    // 2 kg, 60 x 40 x 30 cm to "D" with 6000: 12.00 kg; measured 50 x 40 x 30 leaves 12.00.
    ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(A, 1, 2, 60, 40, 30), true, true, false));
    // With the last argument true the larger of weight and volume weight counts: 60 * 40 * 30 /
    // 6000 = 12 against 2 kg. With false the plain 2 kg come back.
    EXPECT_EQ(Dm->GetPaketGewicht(A, 1, 2, 10, "D", true), 12.0);
    EXPECT_EQ(Dm->GetPaketGewicht(A, 1, 2, 10, "D", false), 2.0);
    // The measured size alone would give 50 * 40 * 30 / 6000 = 10, so the 12 below shows that the
    // larger declared volume still decides.
    ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(A, 1, 2, -1, 0, 0, 50, 40, 30), false, true, false));
    EXPECT_EQ(Dm->GetPaketGewicht(A, 1, 2, 10, "D", true), 12.0);
    // Abroad: 5000 gives 14.40.
    EXPECT_EQ(Dm->GetAbrechnungsGewichtPaket(A, "AT", 1), 14.4);
    // Sums: parcel 2 has 3 kg and no dimensions.
    ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(A, 2, 3), true, true, false));
    EXPECT_EQ(Dm->GetPaketGewichtSumme(A), 5.0);
    // The order-level value compares the sums: 2 + 3 = 5 kg against a volume weight of 12 + 0,
    // which gives 12.
    EXPECT_EQ(Dm->GetVolumenGewichtSumme(A, "D", 3), 12.0);
    EXPECT_EQ(Dm->GetAbrechnungsGewicht(A, "D", 3), 12.0);
    // Here the larger value is taken per parcel before adding: 12 for parcel 1 and 3 for parcel 2,
    // together 15.
    EXPECT_EQ(Dm->GetAbrechnungsGewichtJePaket(A, "D", 3), 15.0);
    EXPECT_EQ(Dm->GetPaketGewichtSumme("000700000099"), 0.0);
    // Large dimensions are multiplied in 64 bits: 2000 x 2000 x 2000 / 6000.
    ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(A, 3, 1, 2000, 2000, 2000), true, true, false));
    // The product is 8,000,000,000, beyond a 32-bit int. The quotient 1333333.333... is expected
    // rounded to two decimals.
    EXPECT_DOUBLE_EQ(Dm->GetAbrechnungsGewichtPaket(A, "D", 3), 1333333.33);

    TVorgang V;
    Dm->ClearTVorgang(V);
    V.AuftrNr = A;
    V.Anzahl = 2;
    Dm->BerechneAbrechnungsGewicht(V);
    // Parcel 3 is stored but lies beyond Anzahl = 2, so its huge volume must not count. The 15 is
    // the per-parcel sum of 12 and 3; with the divisor 5000 it would be 17.4.
    EXPECT_EQ(V.VolGew, 15.0);
}

TEST_P(PaketScanTest, VolumeDivisorByCountry)
{
    struct Fall {
        const char *Land;
        int Ausland;
        int Erwartet;
    };
    // "D", "DE" and an empty country take the inland divisor. Another country takes the foreign
    // one, unless that is 0: then the inland divisor steps in, which also avoids a division by
    // zero.
    for (const Fall &f : {Fall{"D", 5000, 6000}, Fall{"DE", 5000, 6000}, Fall{"", 5000, 6000},
                          Fall{"AT", 5000, 5000}, Fall{"AT", 0, 6000}}) {
        VolumenFaktorAusland = f.Ausland;
        EXPECT_EQ(Dm->GetVolumenDivisor("x", f.Land, 0), f.Erwartet) << f.Land << " " << f.Ausland;
    }
}

TEST_P(PaketScanTest, WritingParcelRows)
{
    const QString A = "000700000011";
    // Empty and not found: nothing written.
    EXPECT_FALSE(Dm->SchreibePaketInfo(Paket(A, 1, 0), true, true, false));
    EXPECT_FALSE(Dm->AuftragHatPaketInfo(A));
    // Insert writes SubModId; an update leaves it.
    ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(A, 1, 4, 50, 40, 30), true, true, false));
    // 77 is a marker set behind the store's back. If the next write replaced the row or set the
    // column again, the check further down would no longer find it.
    Exec("UPDATE PaketInfo SET SubModId = 77");
    // Negative declared length with SetzeCM keeps the stored declared dimensions.
    ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(A, 1, 5, -1, 9, 9, 20, 20, 20), true, true, false));
    PaketInfoRec P;
    ASSERT_TRUE(Dm->GetPaketInfo(P, A, 1));
    EXPECT_EQ(P.Gewicht, 5);
    EXPECT_EQ(P.LaengeCM, 50);
    // The record passed 9 as width, yet 40 stays: a negative length holds back the other declared
    // dimensions too, while weight and measured size are updated.
    EXPECT_EQ(P.BreiteCM, 40);
    EXPECT_EQ(P.LaengeIst, 20);
    EXPECT_EQ(Anzahl("SELECT SubModId FROM PaketInfo"), 77);
    // Maximum with SetzeCM: stored 50/40/30, given 40/50/30 gives 50/50/30.
    ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(A, 1, 5, 40, 50, 30), true, false, true));
    ASSERT_TRUE(Dm->GetPaketInfo(P, A, 1));
    EXPECT_EQ(QList<int>({P.LaengeCM, P.BreiteCM, P.HoeheCM}), QList<int>({50, 50, 30}));
    // Weight 0 and both lengths 0: the row is deleted and the deletion recorded.
    ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(A, 1, 0), true, true, false));
    EXPECT_FALSE(Dm->ExistsPaketInfo(A, 1));
    // The log holds the condition that identifies the deleted row, not the row itself. It is
    // written because the fixture has replication switched on.
    EXPECT_EQ(DeletedTexte("PaketInfo"), QStringList{"WHERE AuftrNr = \"000700000011\" AND PaketNr = 1"});
    // A number that would break out of its literal stays inside it.
    const QString Boese = "1\" OR \"1\" = \"1";
    ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(Boese, 1, 2), true, true, false));
    ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(Boese, 1, 0), true, true, false));
    // The log still holds the deletion from above, hence contains instead of a comparison with the
    // whole list. Each quote inside the number is spelled as Char(34) and joined with +, so the
    // condition compares with the complete number.
    EXPECT_TRUE(DeletedTexte("PaketInfo").contains("WHERE AuftrNr = \"1\" + Char(34) + \" OR \" + Char(34) + \"1\" + "
                                                   "Char(34) + \" = \" + Char(34) + \"1\" AND PaketNr = 1"))
        << DeletedTexte("PaketInfo").join("|").toStdString();
}

TEST_P(PaketScanTest, SurplusRowsCopiesAndExternalServices)
{
    const QString A = "000700000012";
    // Parcel i weighs i kg, so a later sum reveals which rows are left.
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(Dm->SchreibePaketInfo(Paket(A, i, i), true, true, false));
    TVorgang V;
    Dm->ClearTVorgang(V);
    V.AuftrNr = A;
    V.Anzahl = 2;
    Dm->LoeschePaketInfoUeberAnzahl(V);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM PaketInfo"), 2);
    TVorgang Z = V;
    Z.AuftrNr = "000700000013";
    EXPECT_TRUE(Dm->KopierePaketInfos(V, Z));
    EXPECT_TRUE(Dm->AuftragHatPaketInfo(Z.AuftrNr));
    // 1 + 2 = 3 kg: the surplus deletion kept parcels 1 and 2 and the copy took over both. Had
    // parcels 3 and 4 been left, the sum would be 7.
    EXPECT_EQ(Dm->GetPaketGewichtSumme(Z.AuftrNr), 3.0);

    // The ids are powers of two so that one number can name several services. The amounts are 1.5,
    // 3, 6 and 12.
    for (int Id : {1, 2, 4, 8})
        Exec("INSERT INTO VSonder (AuftrNr, Intern, SonderID, Betrag) VALUES (:A, 2, :Id, :B)",
             {{"A", A}, {"Id", Id}, {"B", Id * 1.5}});
    // A last argument of 0 sums all four amounts, 22.5; 4 picks the single row with that id, 6.
    EXPECT_EQ(Dm->GetExterneSonderleistungen(A, 2, 0), 22.5);
    EXPECT_EQ(Dm->GetExterneSonderleistungen(A, 2, 4), 6.0);
    // The argument names the services to keep, not those to delete: 5 = 1 + 4 leaves ids 1 and 4,
    // while 2 and 8 go.
    EXPECT_TRUE(Dm->LoescheExterneSonderleistungen(A, 5));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VSonder WHERE SonderID IN (1, 4)"), 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VSonder"), 2);
}

TEST_P(PaketScanTest, ScanQueriesAndDeletion)
{
    const QString A = "000700000020";
    const QDateTime t = QDateTime::currentDateTime();
    // The second argument is the scan type and the third the parcel. The table starts empty, so
    // the returned ids run 1, 2, 3, and later checks rely on them.
    EXPECT_EQ(Dm->NewMakeNewScanDat(A, 1, 2, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, ""), 1); // first id 1
    EXPECT_EQ(Dm->MakeNewScanDat(A, 2, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, "", 0, "   ", 0, 0, 0, false), 2);
    EXPECT_EQ(Dm->MakeNewScanDat(A, 2, 3, 1, 7, 3, 3, t, t, 0, QString::fromUtf8("Müller"), 0, 0, "", 0,
                                 QString::fromUtf8("Karton \"nass\""), 0, 0, 0, false),
              3);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanBemerkung"), 1); // the blank remark is not stored
    EXPECT_TRUE(Dm->ThisScanExists(1, A));
    EXPECT_FALSE(Dm->ThisScanExists(5, A));
    int Id = 0;
    EXPECT_TRUE(Dm->ScanExists(Id, 2, A, 3));
    EXPECT_EQ(Id, 3);
    EXPECT_FALSE(Dm->ScanExists(Id, 2, A, 2));
    // A miss overwrites the id found before with -1, so a caller can't go on with a stale one.
    EXPECT_EQ(Id, -1);
    EXPECT_EQ(Dm->GetScanDatCount(A), 3);
    EXPECT_EQ(Dm->GetScanDatCount("000700000099"), 0);
    EXPECT_TRUE(Dm->AnyScanExists(A));

    // Parcel 0 stands for all parcels here: both scans of type 2 get the value, the pick-up scan
    // doesn't.
    Dm->WriteKdModIdInScanDat(A, 2, 0, 42);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE KdModId = 42"), 2);

    int Status = 0;
    // The line-haul scans belong to parcels 1 and 3, so their number is what matches the highest
    // pick-up parcel, not the parcel numbers. Status is -1 on success and 1 for the order without
    // scans.
    EXPECT_TRUE(Dm->Scan1Und2OK(A, Status)); // highest pick-up parcel 2, two line-haul scans
    EXPECT_EQ(Status, -1);
    EXPECT_FALSE(Dm->Scan1Und2OK("000700000099", Status));
    EXPECT_EQ(Status, 1);

    Dm->DelScanDat(2, A, 9); // nothing to delete, still recorded
    Dm->DelScanDat(2, A, 3);
    EXPECT_EQ(Dm->GetScanDatCount(A), 2);
    // Parcel 3 comes first although it was deleted last, because DeletedTexte sorts by text.
    EXPECT_EQ(DeletedTexte("ScanDat"),
              QStringList({"WHERE AuftrNr = \"000700000020\" AND Paket_Nr = 3 AND ScanArtNr = 2",
                           "WHERE AuftrNr = \"000700000020\" AND Paket_Nr = 9 AND ScanArtNr = 2"}));

    // Delivery-inbound scan copied once as delivery-outbound scan.
    const QDateTime t5(QDate(2015, 3, 3), QTime(23, 59, 30));
    Dm->NewMakeNewScanDat(A, 5, 1, 2, 7, 3, 3, t5, t5, 0, "Meier", 0, 0, 3, "R1");
    Dm->DupliziereScan5Auf6(A, 1, 9);
    // The second call finds the copy already there and must not add another.
    Dm->DupliziereScan5Auf6(A, 1, 9);
    // Condition, name, status and return number come from the scan of type 5; the staff number 9
    // comes from the call, where the source has 3.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE ScanArtNr = 6 AND Paket_ZustandNr = 2 AND Scan_MaNr = 9 "
                     "AND EName = \"Meier\" AND Status7 = 3 AND RetVersNr = \"R1\""),
              1);
    // 43.2 seconds later; the date is that of the new time (the next day here).
    TQuery s6;
    s6.SetDatabaseName(Dm->DatabaseTWName);
    s6.SQL().Add("SELECT ScanDatumZeit, ScanDatum FROM ScanDat WHERE ScanArtNr = 6");
    s6.Open();
    // 23:59:30 plus 43.2 seconds is 00:00:13.2 on the next day; secsTo counts whole seconds, hence
    // 43.
    EXPECT_EQ(t5.secsTo(s6.FieldByName("ScanDatumZeit").AsDateTime()), 43);
    EXPECT_EQ(s6.FieldByName("ScanDatum").AsDateTime(), QDateTime(QDate(2015, 3, 4), QTime(0, 0)));
}

TEST_P(PaketScanTest, FailingScanInsertAsksAfterTenFailures)
{
    Exec("DROP TABLE ScanDat");
    // The new table lacks most of the columns a scan needs, so the insert fails on each attempt,
    // whereas the id column is still there to be read.
    Exec("CREATE TABLE ScanDat (ScanDatId INTEGER NOT NULL PRIMARY KEY, AuftrNr VARCHAR(20))");
    // The answers are used in order: No to the question whether to go on trying, then OK to the
    // closing message. The call gives up with -1.
    DialogSeam::AnswerWith({mrNo, mrOk});
    const QDateTime t = QDateTime::currentDateTime();
    EXPECT_EQ(Dm->MakeNewScanDat("000700000021", 1, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, "", 0, "", 0, 0, 0, false), -1);
    // This must be an ASSERT, since the lines below index both entries.
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Vorgang \"Neuer Scan\": Dateioperation fehlgeschlagen."));
    EXPECT_EQ(DialogSeam::Shown()[1].text, "Der Scan konnte nicht angelegt werden !");
}

// Saving with pick-up scans and labels, as the station settings say.
TEST_P(PaketScanTest, SavingWritesPickUpScansOnceAndAsksBeforeReprinting)
{
    EigeneStatNr = 800;
    OptAutoScan1 = OptAutoLabel = true;
    TVorgang V;
    Dm->ClearTVorgang(V);
    V.AuftrNr = "080000000001";
    V.FaNr = 100;
    V.Anzahl = 2;
    V.Bemerkung = "Obacht";
    ASSERT_TRUE(Dm->SaveVorgang(V, true, true));
    // OptAutoScan1 is on and OptAutoScan2 is still off from SetUp, yet this save gives each of the
    // two parcels a scan of type 1 and one of type 2, four rows in all.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE ScanArtNr = 1"), 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE ScanArtNr = 2"), 2);
    TQuery q;
    q.SetDatabaseName(Dm->DatabaseTWName);
    q.SQL().Add("SELECT ScanArtNr, ScanDatumZeit FROM ScanDat WHERE Paket_Nr = 1 ORDER BY ScanArtNr");
    q.Open();
    const QDateTime t1 = q.FieldByName("ScanDatumZeit").AsDateTime();
    q.Next();
    // Sorted by type, the first row is the pick-up scan and the second the line-haul scan, dated
    // 432 seconds (7 min 12 s) later.
    EXPECT_EQ(t1.secsTo(q.FieldByName("ScanDatumZeit").AsDateTime()), 432);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    DialogSeam::AnswerWith({mrNo});
    // Saving the same order again finds its scans, so the count stays 4. The labels were printed
    // before, so this time the user is asked, and the scripted answer is No.
    ASSERT_TRUE(Dm->SaveVorgang(V, true, true));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 4);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8("Möchten Sie 2 Label jetzt noch einmal drucken ?"));

    // Collected by another station: neither scans nor labels.
    EigeneStatNr = 7;
    DialogSeam::ClearShown();
    TVorgang F = V;
    F.AuftrNr = "000700000030";
    F.FaNr = 99012;
    F.SendArtNr = 2;
    F.QOVStation = 12;
    // Checks the precondition first: without it, the missing scans below could have another cause.
    // OptAutoScan1 is still on, so collection by the other station is what suppresses them.
    ASSERT_TRUE(Dm->IstAbholungDurchFremdStation(F));
    ASSERT_TRUE(Dm->SaveVorgang(F, true, true));
    EXPECT_EQ(Dm->GetScanDatCount(F.AuftrNr), 0);

    // A failed save writes no scans.
    TVorgang K = V;
    // The number "0" makes the save fail, and the scans must depend on its success.
    K.AuftrNr = "0";
    EXPECT_FALSE(Dm->SaveVorgang(K, true, true));
    EXPECT_EQ(Dm->GetScanDatCount("0"), 0);
}

TEST_P(PaketScanTest, UpdatingAKepOrderDeletesItsLineHaulScans)
{
    KurierKEP = 16;
    TVorgang V;
    Dm->ClearTVorgang(V);
    V.AuftrNr = "000700000040";
    V.FaNr = 100;
    V.Anzahl = 2;
    V.KurierId = KurierKEP;
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    const QDateTime t = QDateTime::currentDateTime();
    // Type 2 scans for parcels 1 to 3, one more than Anzahl. The first save above inserted the
    // order; the next one is the update that removes the scans of parcels 1 and 2.
    for (int i = 1; i <= 3; ++i)
        Dm->NewMakeNewScanDat(V.AuftrNr, 2, i, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 1); // parcel 3 is beyond the count

    // Without a KEP carrier an order with no carrier chosen keeps its scans.
    KurierKEP = 0;
    V.AuftrNr = "000700000041";
    V.KurierId = 0;
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    Dm->NewMakeNewScanDat(V.AuftrNr, 2, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    EXPECT_EQ(Dm->GetScanDatCount(V.AuftrNr), 1);
}

INSTANTIATE_DB_TEST_SUITE(PaketScanTest);

// Two workstations writing scans at the same time both succeed with different numbers.
class ScanNummernTest : public OrdersTest {};

TEST_P(ScanNummernTest, TwoConnectionsInsertScansConcurrently)
{
    constexpr int N = 60;
    // Both threads count failures, hence the atomic. Ids2 needs no lock: the second thread alone
    // fills it, and it is read after the join.
    std::atomic<int> Fehler{0};
    std::set<int> Ids2;
    std::thread Zweiter([&] {
        // The thread has a TDM and a connection of its own, opened and closed inside it, so the
        // two writers compete for numbers in the database as two workstations would.
        TDM Zweit;
        Zweit.OpenStationDatabase(Db->Params());
        const QDateTime t = QDateTime::currentDateTime();
        for (int i = 0; i < N; ++i) {
            const int Id = Zweit.NewMakeNewScanDat("000700000050", 1, i, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
            if (Id <= 0)
                ++Fehler;
            Ids2.insert(Id);
        }
        Zweit.CloseStationDatabase();
    });
    std::set<int> Ids1;
    const QDateTime t = QDateTime::currentDateTime();
    for (int i = 0; i < N; ++i) {
        const int Id = Dm->NewMakeNewScanDat("000700000051", 1, i, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
        if (Id <= 0)
            ++Fehler;
        Ids1.insert(Id);
    }
    // Must come before Ids2 and the row count are read, or the second writer could still be
    // running.
    Zweiter.join();
    EXPECT_EQ(Fehler.load(), 0);
    EXPECT_EQ(Ids1.size(), size_t(N));
    EXPECT_EQ(Ids2.size(), size_t(N));
    std::set<int> Alle = Ids1;
    Alle.insert(Ids2.begin(), Ids2.end());
    // The set sizes above rule out repeats within one writer; a union of 60 + 60 = 120 also rules
    // out a number given to both.
    EXPECT_EQ(Alle.size(), size_t(2 * N));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 2 * N);
}

// Four workstations as processes of their own, each writing 60 scans at once:
// every scan gets in, under a number of its own, without a question.
TEST_P(ScanNummernTest, FourProcessesWriteAllTheirScans)
{
    constexpr int N = 60;
    const TDbConnectParams &P = Db->Params();
    // SQLite is reached by file path, a server by host, port and database name in one argument.
    const QString Ziel = P.Backend == TDbBackend::SQLite
                             ? P.FilePath
                             : P.Host + ":" + QString::number(P.Port) + "/" + P.DatabaseName;
    // The children inherit the normal environment. User and password are added there, so the
    // argument list carries just backend, target, order number and count.
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("QT_QPA_PLATFORM", "offscreen");
    Env.insert("TRAMBEL_SCHREIBER_BENUTZER", P.User);
    Env.insert("TRAMBEL_SCHREIBER_PASSWORT", P.Password);
    // A QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> Laeufe;
    // All four are started before the first is waited for; waiting inside this loop would run them
    // one after another and remove the contention.
    for (int k = 0; k < 4; ++k) {
        Laeufe.push_back(std::make_unique<QProcess>());
        Laeufe.back()->setProcessEnvironment(Env);
        Laeufe.back()->start(TRAMBEL_SCAN_SCHREIBER, {P.Backend == TDbBackend::SQLite ? "sqlite" : "mariadb", Ziel,
                                                      QStringLiteral("00070000006%1").arg(k), QString::number(N)});
    }
    for (auto &p : Laeufe) {
        // Up to two minutes per process. On a timeout the test returns here, and the QProcess
        // destructors kill what is still running.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        // The exit code is the number of messages the helper showed, so 0 means no scan needed a
        // question. The message texts arrive on standard error.
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 4 * N);
    // 240 rows with 240 different ids; the loop below then checks 60 for each order number from
    // 000700000060 to 000700000063.
    EXPECT_EQ(Anzahl("SELECT COUNT(DISTINCT ScanDatId) FROM ScanDat"), 4 * N);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :Nr", {{"Nr", QStringLiteral("00070000006%1").arg(k)}}), N);
}

INSTANTIATE_DB_TEST_SUITE(ScanNummernTest);
