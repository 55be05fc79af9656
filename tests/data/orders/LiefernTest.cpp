// The delivery list: rows created empty or from a record, brought back from the
// archive, completed, given to drivers, archived; numbers over both tables.

#include "LiefernFixture.h"

#include "base/Msgdlg.h"

#include <set>
#include <thread>

class LiefernListeTest : public LiefernTest {
protected:
    TLieferRec1 Satz(const QString &AuftrNr, int PaketNr)
    {
        TLieferRec1 L;
        L.AuftrNr = AuftrNr;
        L.PaketNr = PaketNr;
        L.PaketAnzahl = 2;
        L.Art1 = 2;
        L.Art2 = 1;
        L.AuftrDat = Tag(2025, 3, 4);
        L.AuftrLieferDat = Tag(2025, 3, 5);
        L.AuftrLieferZeit = 12;
        L.PaketGewicht = 3.25;
        L.FaName = "Ein Empfängername, der länger als dreißig Zeichen ist";
        L.FaOrt = "Köln";
        L.FaAdr = "Domstraße 1";
        L.FaPlz = "50667";
        L.FaLand = "D";
        L.Tour = 4;
        L.QOVZone = 3;
        L.PaketInfo.LaengeCM = 60;
        L.PaketInfo.BreiteCM = 40;
        L.PaketInfo.HoeheCM = 30;
        L.PaketInfo.RefPaketNr = "RP";
        L.AbholName = "Absender";
        L.AbholDatum = QDateTime(QDate(2025, 3, 3), QTime(8, 30)); // stored as its day
        return L;
    }
    QVariant Wert(const QString &Spalte, const QString &AuftrNr, int PaketNr, const QString &Tabelle = "Liefern")
    {
        return Scalar("SELECT " + Spalte + " FROM " + Tabelle + " WHERE AuftrNr = :A AND PaketNr = :P",
                      {{"A", AuftrNr}, {"P", PaketNr}});
    }
};

TEST_P(LiefernListeTest, NewEmptyRowIsDatedThePreviousWorkingDayWithVortag)
{
    struct Fall {
        QDate Heute;
        bool Vortag;
        QDate Erwartet;
    };
    const Fall Faelle[] = {{QDate(2025, 3, 10), true, QDate(2025, 3, 7)},   // Monday: Friday
                           {QDate(2025, 3, 11), true, QDate(2025, 3, 10)},  // Tuesday: Monday
                           {QDate(2025, 3, 10), false, QDate(2025, 3, 10)}};
    int i = 0;
    for (const Fall &f : Faelle) {
        SetzeUhr(QDateTime(f.Heute, QTime(9, 0)));
        const QString A = "00070000020" + QString::number(i++);
        Dm->MakeNewEmptyLiefern(A, 1, 2, f.Vortag);
        EXPECT_EQ(Wert("AuftrDat", A, 1).toDateTime().date(), f.Erwartet) << f.Heute.toString().toStdString();
        EXPECT_EQ(Wert("AuftrLieferDat", A, 1).toDateTime().date(), f.Heute);
    }
    const QString A = "000700000200";
    EXPECT_EQ(Wert("Nr", A, 1).toInt(), 1);
    EXPECT_EQ(Wert("FahrerNr", A, 1).toInt(), 0);
    EXPECT_EQ(Wert("FahrerReiheNr", A, 1).toInt(), -1);
    EXPECT_EQ(Wert("AuftrStatus1", A, 1).toInt(), 0);
    EXPECT_EQ(Wert("AuftrStatus2", A, 1).toInt(), -1);
    EXPECT_EQ(Wert("AuftrLieferZeit", A, 1).toInt(), 12);
    EXPECT_EQ(Wert("SendArtNr", A, 1).toInt(), -1);
    EXPECT_EQ(Wert("PaketAnzahl", A, 1).toInt(), 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern"), 3);
}

TEST_P(LiefernListeTest, ParcelArchivedYesterdayComesBackUnderANewNumber)
{
    const QString A = "000700000210";
    LiefernZeile("Auslief", 17, A, 1,
                 {{"FaName", "Müller"}, {"FahrerNr", 4}, {"FahrerReiheNr", 3}, {"Erledigt", 1}, {"AuftrStatus1", 100},
                  {"AuftrLieferDat", Tag(2025, 3, 4)}});
    LiefernZeile("Liefern", 23, "000700000299", 1);
    Dm->MakeNewEmptyLiefern(A, 1, 1, false);
    EXPECT_EQ(Wert("Nr", A, 1).toInt(), 24);
    EXPECT_EQ(Wert("FaName", A, 1).toString(), "Müller");
    EXPECT_EQ(Wert("AuftrStatus1", A, 1).toInt(), 1);
    EXPECT_EQ(Wert("FahrerNr", A, 1).toInt(), 0);
    EXPECT_EQ(Wert("FahrerReiheNr", A, 1).toInt(), -1);
    EXPECT_EQ(Wert("Erledigt", A, 1).toInt(), 0);
    // The archive row stays as it was.
    EXPECT_EQ(Wert("Nr", A, 1, "Auslief").toInt(), 17);
    EXPECT_EQ(Wert("FahrerNr", A, 1, "Auslief").toInt(), 4);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE Nr = 17"), 0);
}

TEST_P(LiefernListeTest, LostParcelScannedInLosesItsRemarkAndLostScans)
{
    const QString A = "000700000220";
    LiefernZeile("Liefern", 5, A, 1, {{"AuftrBemerkung", "Verlustsendung!!! gemeldet"}, {"AuftrStatus1", -1}});
    const QDateTime t = Jetzt();
    for (int Zustand : {4, 1})
        Dm->NewMakeNewScanDat(A, 5, 1, Zustand, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
    Dm->NewMakeNewScanDat(A, 5, 2, 4, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
    Dm->MakeNewEmptyLiefern(A, 1, 2, false);
    EXPECT_EQ(Wert("AuftrBemerkung", A, 1).toString(), "");
    EXPECT_EQ(Wert("AuftrStatus1", A, 1).toInt(), 1);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND Paket_Nr = 1 AND Paket_ZustandNr = 4", {{"A", A}}), 0);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND Paket_Nr = 1 AND Paket_ZustandNr = 1", {{"A", A}}), 1);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND Paket_Nr = 2", {{"A", A}}), 1);
    EXPECT_EQ(DeletedTexte("ScanDat"),
              QStringList{"WHERE Auftrnr = \"000700000220\" AND Paket_Nr = 1 AND Paket_ZustandNr = 4"});

    // A row without that mark keeps its remark.
    LiefernZeile("Liefern", 6, A, 2, {{"AuftrBemerkung", "Hintereingang"}});
    Dm->MakeNewEmptyLiefern(A, 2, 2, false);
    EXPECT_EQ(Wert("AuftrBemerkung", A, 2).toString(), "Hintereingang");
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND Paket_Nr = 2", {{"A", A}}), 1);
}

TEST_P(LiefernListeTest, NewRowFromARecord)
{
    const QString A = "000700000230";
    const QDateTime t = Jetzt();
    Dm->NewMakeNewScanDat(A, 5, 2, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, ""); // parcel 2 is in, parcel 1 not
    TLieferRec1 L = Satz(A, 1);
    ASSERT_TRUE(Dm->MakeNewLiefern(L, 3, true, 77, -5, 9));
    EXPECT_EQ(Wert("AuftrStatus1", A, 1).toInt(), -1);
    EXPECT_EQ(Wert("FahrerNr", A, 1).toInt(), 0);
    EXPECT_EQ(Wert("FahrerReiheNr", A, 1).toInt(), 9);
    EXPECT_EQ(Wert("Flag", A, 1).toInt(), 3);
    EXPECT_EQ(Wert("SendArtNr", A, 1).toInt(), 2);
    EXPECT_EQ(Wert("AuftrStatus2", A, 1).toInt(), -1);
    EXPECT_EQ(Wert("FaName", A, 1).toString(), L.FaName.left(30));
    EXPECT_EQ(Wert("PaketGewicht", A, 1).toDouble(), 3.25);
    EXPECT_EQ(Wert("LaengeCM", A, 1).toInt(), 60); // declared: nothing measured
    EXPECT_EQ(Wert("RefPaketNr", A, 1).toString(), "RP");
    EXPECT_EQ(Wert("AbholName", A, 1).toString(), "Absender");
    EXPECT_EQ(Wert("AbholDatum", A, 1).toDateTime(), Tag(2025, 3, 3));

    L = Satz(A, 2);
    L.PaketInfo.LaengeIst = 61;
    L.PaketInfo.BreiteIst = 41;
    L.PaketInfo.HoeheIst = 31;
    ASSERT_TRUE(Dm->MakeNewLiefern(L, 0, true, 0, 2, 1));
    EXPECT_EQ(Wert("AuftrStatus1", A, 2).toInt(), 1);
    EXPECT_EQ(Wert("LaengeCM", A, 2).toInt(), 61);
    EXPECT_EQ(Wert("HoeheCM", A, 2).toInt(), 31);

    // Without the network columns and below script 96 those groups stay out.
    Dm->NetzSpaltenAktiv = false;
    AktScriptNr = 95;
    ASSERT_TRUE(Dm->MakeNewLiefern(Satz(A, 3), 0, false, 2, 0, -1));
    EXPECT_EQ(Wert("AuftrStatus1", A, 3).toInt(), 2);
    EXPECT_TRUE(Wert("LaengeCM", A, 3).isNull());
    EXPECT_TRUE(Wert("QOVZone", A, 3).isNull());
    EXPECT_TRUE(Wert("AbholName", A, 3).isNull());
    EXPECT_EQ(Wert("Tour", A, 3).toInt(), 4);
    EXPECT_EQ(Anzahl("SELECT COUNT(DISTINCT Nr) FROM Liefern"), 3);
}

TEST_P(LiefernListeTest, UpdatesKeepStateDriverAndReceipt)
{
    const QString A = "000700000240";
    LiefernZeile("Liefern", 8, A, 1,
                 {{"FahrerNr", 5}, {"AuftrStatus1", 3}, {"EName", "Herr X"}, {"NNZahlArt", 9}, {"Tour", 1}});
    TLieferRec1 L = Satz(A, 1);
    L.NNZahlArt = 2;
    L.Tour = 7;
    Dm->NetzSpaltenAktiv = false;
    AktScriptNr = 95;
    Dm->UpDateLiefern(A, 1, L);
    EXPECT_EQ(Wert("FaOrt", A, 1).toString(), "Köln");
    EXPECT_EQ(Wert("NNZahlArt", A, 1).toInt(), 9); // left out without the network columns
    EXPECT_EQ(Wert("Tour", A, 1).toInt(), 1);
    EXPECT_EQ(Wert("RefPaketNr", A, 1).toString(), "");
    EXPECT_TRUE(Wert("AbholName", A, 1).isNull()); // the pick-up group needs script 96
    Dm->NetzSpaltenAktiv = true;
    AktScriptNr = 120;
    L.RefPaketNr = "R9";
    Dm->UpDateLiefern(A, 1, L);
    EXPECT_EQ(Wert("NNZahlArt", A, 1).toInt(), 2);
    EXPECT_EQ(Wert("Tour", A, 1).toInt(), 7);
    EXPECT_EQ(Wert("RefPaketNr", A, 1).toString(), "R9");
    EXPECT_EQ(Wert("AbholName", A, 1).toString(), "Absender");
    EXPECT_EQ(Wert("AbholDatum", A, 1).toDateTime(), Tag(2025, 3, 3));
    EXPECT_EQ(Wert("FahrerNr", A, 1).toInt(), 5);
    EXPECT_EQ(Wert("AuftrStatus1", A, 1).toInt(), 3);
    EXPECT_EQ(Wert("EName", A, 1).toString(), "Herr X");

    L.FaOrt = "Bonn";
    L.Tour = 8;
    Dm->UpDateLiefernOhneStatus(8, L);
    EXPECT_EQ(Wert("FaOrt", A, 1).toString(), "Bonn");
    EXPECT_EQ(Wert("Tour", A, 1).toInt(), 8);
    Dm->UpDateLiefernAuftrStatus1(8, 100);
    EXPECT_EQ(Wert("AuftrStatus1", A, 1).toInt(), 100);

    // A receipt is stamped only where there is none.
    Dm->SetLiefernAuftrStatus1(A, 1, 101);
    EXPECT_EQ(Wert("AuftrStatus1", A, 1).toInt(), 101);
    EXPECT_EQ(Wert("EZeit", A, 1).toString(), "12:00");
    EXPECT_EQ(Wert("EDatum", A, 1).toDateTime().date(), QDate(2025, 3, 5));
    EXPECT_EQ(Wert("EName", A, 1).toString(), "");
    Exec("UPDATE Liefern SET EZeit = \"09:15\", EName = \"Frau Y\" WHERE Nr = 8");
    Dm->SetLiefernAuftrStatus1(A, 1, 102);
    EXPECT_EQ(Wert("EZeit", A, 1).toString(), "09:15");
    EXPECT_EQ(Wert("EName", A, 1).toString(), "Frau Y");
}

TEST_P(LiefernListeTest, DriversPositionsAndCounts)
{
    const QString A = "000700000250";
    EXPECT_EQ(Dm->GetLiefernFaReiheNr(12), 1);
    EXPECT_EQ(Dm->GetPaketFahrer(A, 1), -1);
    for (int p = 1; p <= 3; ++p)
        LiefernZeile("Liefern", p, A, p, {{"PaketAnzahl", 3}});
    EXPECT_TRUE(Dm->SetPaketFahrer(A, 1, 12));
    EXPECT_TRUE(Dm->SetPaketFahrer(A, 3, 12));
    EXPECT_EQ(Dm->GetPaketFahrer(A, 3), 12);
    EXPECT_EQ(Wert("FahrerReiheNr", A, 3).toInt(), 2);
    EXPECT_EQ(Dm->GetLiefernFaReiheNr(12), 3);
    EXPECT_EQ(Dm->GetAuslieferPaketAnzahl(A, "12"), 2);
    Exec("UPDATE Liefern SET Erledigt = 1 WHERE Nr = 1");
    EXPECT_EQ(Dm->GetAuslieferPaketAnzahl(A, "12"), 1);
    EXPECT_EQ(Dm->GetAuslieferStatus1Anzahl("12", 0, 1), 1);
    EXPECT_EQ(Dm->GetAuslieferStatus1Anzahl("12", 1, 1), 0);
    EXPECT_EQ(Dm->GetAuslieferPaketAnzahl(A, "zwölf"), 0);
    EXPECT_TRUE(Dm->LiefernExists(A, 2));
    EXPECT_FALSE(Dm->AusliefExists(A, 2));
    EXPECT_TRUE(Dm->LiefernOderAusliefExists(A, 2));
    EXPECT_FALSE(Dm->LiefernOderAusliefExists(A, 4));

    EXPECT_EQ(TDM::GetPaketAnzahl(3, 12), "03 / 12");
    EXPECT_EQ(TDM::GetPaketAnzahl(100, 120), "100 / 120");
    PaketInfoRec I;
    I.LaengeCM = 50;
    I.BreiteCM = 40;
    I.HoeheCM = 30;
    int l = 0, b = 0, h = 0;
    TDM::GetPaketAbmessungen(l, b, h, 5, I); // nothing measured, but declared: declared
    EXPECT_EQ(l, 50);
    I.LaengeIst = 55;
    I.BreiteIst = 45;
    TDM::GetPaketAbmessungen(l, b, h, 5, I);
    EXPECT_EQ(b, 45);
    TDM::GetPaketAbmessungen(l, b, h, 2, I); // line-haul: always declared
    EXPECT_EQ(b, 40);
}

TEST_P(LiefernListeTest, AddressCompletion)
{
    const QString A = "000700000260";
    LiefernZeile("Liefern", 1, A, 1, {{"AuftrStatus1", -1}});
    LiefernZeile("Liefern", 2, A, 2,
                 {{"FaName", "Weiß"}, {"FaOrt", "Essen"}, {"FaAdr", "Ring 1"}, {"FaPLZ", "45127"},
                  {"AuftrLieferDat", Tag(2025, 3, 6)}, {"AuftrLieferZeit", 10}, {"AuftrStationVon", 42}});
    LiefernZeile("Liefern", 3, A, 3, {{"FaName", "Andere"}, {"FaOrt", "Bonn"}, {"FaAdr", "Weg 2"}});
    EXPECT_FALSE(Dm->LiefernAdrOK(A, 1));
    EXPECT_TRUE(Dm->LiefernAdrOK(A, 2));
    EXPECT_TRUE(Dm->LiefernAdrGefunden(A, 1));
    EXPECT_EQ(Wert("FaName", A, 1).toString(), "Weiß");
    EXPECT_EQ(Wert("AuftrStatus1", A, 1).toInt(), 1);
    EXPECT_EQ(Wert("AuftrLieferDat", A, 1).toDateTime().date(), QDate(2025, 3, 6));
    EXPECT_EQ(Wert("AuftrStationVon", A, 1).toInt(), 42);
    EXPECT_EQ(Wert("FaName", A, 3).toString(), "Andere"); // rows with an address keep it
    EXPECT_FALSE(Dm->LiefernAdrGefunden("000700000269", 1));
    // A delivery date that is no date becomes today.
    Exec("UPDATE Liefern SET FaName = NULL WHERE Nr = 1");
    Dm->FuelleLieferAdressen(A, "N", "", "Adr", "D", "1", "Ort", "", "kein Datum", 0, 0, 0);
    EXPECT_EQ(Wert("AuftrLieferDat", A, 1).toDateTime().date(), QDate(2025, 3, 5));
}

TEST_P(LiefernListeTest, RepairAsksAndRemovesRowsWithoutNumber)
{
    Exec("INSERT INTO Liefern (Nr, AuftrNr, PaketNr) VALUES (0, \"000700000270\", 1)");
    LiefernZeile("Liefern", 4, "000700000271", 1);
    // Nothing while the scratch query is open.
    Dm->TmpQuery.Close();
    Dm->TmpQuery.SQL().SetText("SELECT 1 AS X FROM Liefern");
    Dm->TmpQuery.Open();
    DialogSeam::AnswerWith({mrYes});
    Dm->RepairLiefern();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    Dm->TmpQuery.Close();
    Dm->RepairLiefern();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("In der Tabelle Liefern sind ungültige Sätze !"));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern"), 1);
}

TEST_P(LiefernListeTest, MoveArchivesDoneRowsOfPastDays)
{
    const QString A = "000700000280";
    LiefernZeile("Liefern", 1, A, 1, {{"Erledigt", 1}, {"AuftrLieferDat", Tag(2025, 3, 4)}});
    LiefernZeile("Liefern", 2, A, 2, {{"AuftrStatus1", 100}, {"AuftrLieferDat", Tag(2025, 3, 3)}});
    LiefernZeile("Liefern", 3, A, 3, {{"Erledigt", 1}, {"AuftrLieferDat", Tag(2025, 3, 5)}}); // today
    LiefernZeile("Liefern", 4, A, 4, {{"AuftrLieferDat", Tag(2025, 3, 4)}});                    // not done
    LiefernZeile("Liefern", 5, "000700000281", 1, {{"Erledigt", 1}, {"AuftrLieferDat", Tag(2025, 3, 4)}});
    LiefernZeile("Auslief", 5, "000700000281", 1, {{"FaName", "schon archiviert"}});
    const QDateTime t = Jetzt();
    Dm->NewMakeNewScanDat("000700000281", 5, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
    SetReplStation(5, 'S', 7, 0);
    Dm->MoveLiefern();
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern"), 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE Nr IN (3, 4)"), 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Auslief"), 3);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Auslief WHERE Nr = 5"), 1);
    EXPECT_EQ(Scalar("SELECT FaName FROM Auslief WHERE Nr = 5").toString(), "schon archiviert");
    EXPECT_EQ(Anzahl("SELECT SubModId FROM Auslief WHERE Nr = 1"), 5);
    // The done parcel without any delivery inbound scan of its consignment gets one.
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 5 AND Paket_Nr = 1", {{"A", A}}), 1);
    EXPECT_EQ(ScanZahl("AuftrNr = :A", {{"A", A}}), 1);
    EXPECT_EQ(ScanZahl("AuftrNr = \"000700000281\""), 1);
    ASSERT_FALSE(DialogSeam::ShownWindows().isEmpty());
    EXPECT_EQ(DialogSeam::ShownWindows().last().text.trimmed(), "Auslieferdaten werdern aktualisiert!");
}

TEST_P(LiefernListeTest, NewNumberIsAboveBothTables)
{
    EXPECT_EQ(Dm->GetNewLiefernNr(), 1);
    LiefernZeile("Liefern", 17, "000700000290", 1);
    LiefernZeile("Auslief", 23, "000700000291", 1);
    EXPECT_EQ(Dm->GetNewLiefernNr(), 24);
    EXPECT_TRUE(Dm->IsEigenesGebiet("000700000299") == false);
}

// Two workstations insert rows at the same time: every row gets a number of its own.
TEST_P(LiefernListeTest, ParallelInsertsGetDifferentNumbers)
{
    constexpr int N = 40;
    std::atomic<int> Fehler2{0};
    std::thread Zweiter([&] {
        TDM Zweit;
        Zweit.OpenStationDatabase(Db->Params());
        for (int i = 1; i <= N; ++i) {
            if (i % 2)
                Zweit.MakeNewEmptyLiefern("000700000301", i, N, false);
            else if (!Zweit.MakeNewLiefern(Satz("000700000301", i), 0, false, 1, 0, -1))
                ++Fehler2;
        }
        Zweit.CloseStationDatabase();
    });
    int Fehler1 = 0;
    for (int i = 1; i <= N; ++i) {
        if (i % 2)
            Dm->MakeNewEmptyLiefern("000700000300", i, N, false);
        else if (!Dm->MakeNewLiefern(Satz("000700000300", i), 0, false, 1, 0, -1))
            ++Fehler1;
    }
    Zweiter.join();
    EXPECT_EQ(Fehler1, 0);
    EXPECT_EQ(Fehler2.load(), 0);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern"), 2 * N);
    EXPECT_EQ(Anzahl("SELECT COUNT(DISTINCT Nr) FROM Liefern"), 2 * N);
}

INSTANTIATE_DB_TEST_SUITE(LiefernListeTest);
