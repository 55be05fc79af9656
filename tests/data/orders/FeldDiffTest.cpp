// The field-change log: incoming records compared with the own order, logged in
// VorgDiff or written into the order, listed for the deviation report, and the
// record's scan booked.

#include "LiefernFixture.h"

#include "data/QovDivTexte.h"
#include "data/exchange/StatusReport.h"
#include "platform/sys/Folders.h"

#include <QFile>

// Sends imported records through UpdateVorgangAusLieferRec and checks where each difference ends
// up: in VorgDiff, in the order itself or in the status lines collected in S. OptVorgangDiff and
// the flags of the call decide between them, and the record's scan is booked as well. Auftrag
// first saves the own order and Satz builds a record to go with it. Feld, Diffs and Zeilen then
// turn the results into values that are easy to compare.
class FeldDiffTest : public LiefernTest {
protected:
    // Returns void because ASSERT_TRUE leaves the function with a plain return; a failed save ends
    // only this helper, not the test that called it.
    void Auftrag(const QString &A, int Anzahl, double Gewicht, int SendArtNr = 2, bool Gedruckt = false)
    {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = A;
        V.FaNr = 12;
        V.SendArtNr = SendArtNr;
        V.Anzahl = Anzahl;
        V.Gewicht = Gewicht;
        V.LiefName = "Alter Name";
        V.LiefPlz = "50667";
        V.LiefOrt = "Köln";
        V.LiefZeitBis = 12;
        V.LiefDatAv = Tag(2025, 3, 5);
        V.AuftrDat = Tag(2025, 3, 3);
        V.HandPreis = 0; // keeps the price calculation out of the weight updates
        ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
        // Set directly in the table after the save, so the flag does not pass through SaveVorgang.
        if (Gedruckt)
            Exec("UPDATE Vorgang SET Rech_Gedruckt = 1 WHERE AuftrNr = :A", {{"A", A}});
    }
    // A record that differs from the order only where a test sets it.
    static TLieferRec1 Satz(const QString &A, int PaketNr, int Anzahl, double Gewicht, int Station = 7)
    {
        TLieferRec1 R;
        R.AuftrNr = A;
        R.PaketNr = PaketNr;
        R.PaketAnzahl = Anzahl;
        R.PaketGewicht = Gewicht;
        R.ScanArtNr = 5;
        R.ScanDatumZeit = QDateTime(QDate(2025, 3, 5), QTime(7, 30));
        R.ScanFiliale = 7;
        R.Paket_ZustandNr = 1;
        R.AuftrStation = Station;
        R.Art1 = 2;
        // With -1 in these four fields the tests expect neither a difference nor a status line for
        // them.
        R.Art2 = -1;
        R.NNZahlArt = -1;
        R.AuftrSonderlstg = -1;
        R.QOVSonderleistung = -1;
        // The parcel is named twice, in the record and in its PaketInfo; both must stay the same.
        R.PaketInfo.AuftrNr = A;
        R.PaketInfo.PaketNr = PaketNr;
        return R;
    }
    // Gives an invalid QVariant when the order doesn't exist, which a test below uses to show that
    // none was made.
    QVariant Feld(const QString &Spalte, const QString &A)
    {
        return Scalar("SELECT " + Spalte + " FROM Vorgang WHERE AuftrNr = :A", {{"A", A}});
    }
    // Returns each row as "field=value", such as "Gewicht=12.5". Sorting by field name makes the
    // list comparable whatever order the database returns.
    QStringList Diffs(const QString &A)
    {
        QStringList r;
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add("SELECT FeldName, FeldWert FROM VorgDiff WHERE AuftrNr = :A ORDER BY FeldName");
        q.ParamByName("A").SetValue(A);
        q.Open();
        for (; !q.Eof(); q.Next())
            r << q.Fields(0).AsString() + "=" + q.Fields(1).AsString();
        return r;
    }
    // Writes a line as "field:old>new", such as "LieferZeit:12>14". The array's order is kept, so
    // comparing the lists checks the sequence too.
    static QStringList Zeilen(const MyStatusArray &S)
    {
        QStringList r;
        for (const MyStatusReportRec &z : S)
            r << z.Feld + ":" + z.Alt + ">" + z.Neu;
        return r;
    }
};

TEST_P(FeldDiffTest, WeightsWithTheLogOn)
{
    OptVorgangDiff = true;
    struct Fall {
        const char *Name;
        int Anzahl;
        double Gewicht, Paketgewicht, Neu;
        bool Gedruckt;
        QStringList Erwartet;
    };
    // In the fourth case 4.5 is less than the order's 9 but more than the 3 stored for parcel 2.
    // It is logged because the parcel's own weight counts, with the parcel number 02 before the
    // field name.
    const Fall Faelle[] = {
        {"one parcel, heavier", 1, 10, 0, 12.5, false, {"Gewicht=12.5"}},
        {"one parcel, lighter", 1, 10, 0, 8.0, false, {}},
        {"a tenth more is no difference", 1, 10, 0, 10.1, false, {}},
        {"three parcels: the parcel's own weight", 3, 9, 3, 4.5, false, {"02:Gewicht=4.5"}},
        {"invoice printed", 1, 10, 0, 12.5, true, {}},
    };
    // Each case gets its own order, 000700000500 to 000700000504, so no log row of one case shows
    // up in another. The single digit leaves room for ten cases.
    int i = 0;
    for (const Fall &f : Faelle) {
        const QString A = "00070000050" + QString::number(i++);
        Auftrag(A, f.Anzahl, f.Gewicht, 2, f.Gedruckt);
        // Stored before the update, which needs the parcel's weight to compare with. A weight of 0
        // in the table means that no parcel row is written.
        if (f.Paketgewicht > 0) {
            PaketInfoRec P;
            P.AuftrNr = A;
            P.PaketNr = 2;
            P.Gewicht = f.Paketgewicht;
            ASSERT_TRUE(Dm->SchreibePaketInfo(P, true, true, false));
        }
        MyStatusArray S;
        Dm->UpdateVorgangAusLieferRec(S, Satz(A, f.Anzahl > 1 ? 2 : 1, f.Anzahl, f.Neu), false, false, false);
        EXPECT_EQ(Diffs(A), f.Erwartet) << f.Name;
        EXPECT_EQ(Feld("Gewicht", A).toDouble(), f.Gewicht) << f.Name; // the order keeps its weight
        EXPECT_TRUE(S.isEmpty()) << f.Name;
    }
    // A newer difference replaces the older one.
    MyStatusArray S;
    // This is the order of the first case, whose row still says 12.5. The new value must replace
    // it, leaving one row for the field.
    Dm->UpdateVorgangAusLieferRec(S, Satz("000700000500", 1, 1, 14), false, false, false);
    EXPECT_EQ(Diffs("000700000500"), QStringList{"Gewicht=14"});
}

TEST_P(FeldDiffTest, CustomerModuleRecordUpdatesTheOrderWithTheLogOff)
{
    const QString A = "000700000510";
    Auftrag(A, 1, 10, 2, true); // even with the invoice printed
    TLieferRec1 R = Satz(A, 1, 1, 12.5);
    R.FaName = "Neuer Name";
    R.FaPlz = "0"; // "0" never overwrites
    R.FaOrt = "";
    R.AuftrLieferZeit = 14;
    R.AuftrLieferDat = Tag(2025, 3, 6);
    R.QOVWarteZeit = 15;
    MyStatusArray S;
    // The true here marks the customer module. With false in its place, name and weight of the
    // order stay as they are, as the test on other files shows.
    Dm->UpdateVorgangAusLieferRec(S, R, false, true, false);
    EXPECT_EQ(Feld("LiefName", A).toString(), "Neuer Name");
    EXPECT_EQ(Feld("LiefZeitBis", A).toInt(), 14);
    EXPECT_EQ(Feld("Gewicht", A).toDouble(), 12.5);
    EXPECT_EQ(Feld("LiefPlz", A).toString(), "50667");
    // An empty text leaves the stored town alone, just as "0" leaves the postcode.
    EXPECT_EQ(Feld("LiefOrt", A).toString(), "Köln");
    EXPECT_EQ(Feld("LiefDatAv", A).toDateTime().date(), QDate(2025, 3, 6));
    EXPECT_TRUE(Diffs(A).isEmpty());
    // Five fields changed, so five lines in this fixed order; postcode and town are missing
    // because they were not overwritten.
    EXPECT_EQ(Zeilen(S), (QStringList{"Gewicht:10>12.5", "LieferDatum:05.03.2025>06.03.2025", "LieferZeit:12>14",
                                      "Empfänger:Alter Name>Neuer Name", "Wartezeit:0>15"}));
    // Stops the test here, as S[0] must not be read from an empty list.
    ASSERT_FALSE(S.isEmpty());
    EXPECT_EQ(S[0].Datum, Tag(2025, 3, 3)); // the order's date

    // An order of another station is updated without status lines.
    const QString B = "000700000511";
    Auftrag(B, 1, 10);
    TLieferRec1 Rb = Satz(B, 1, 1, 10);
    // Only the record's station differs; the order number still starts with 0007. The status lines
    // therefore depend on this field and not on the number.
    Rb.AuftrStation = 12;
    Rb.FaName = "Fremd";
    MyStatusArray S2;
    Dm->UpdateVorgangAusLieferRec(S2, Rb, false, true, false);
    EXPECT_EQ(Feld("LiefName", B).toString(), "Fremd");
    EXPECT_TRUE(S2.isEmpty());

    // The weight of one parcel of three never replaces the order's total weight.
    const QString C = "000700000512";
    Auftrag(C, 3, 9);
    MyStatusArray S3;
    // The record brings 8 for parcel 2 while the order holds 9 for all three; taking it over would
    // lower the total to 8.
    Dm->UpdateVorgangAusLieferRec(S3, Satz(C, 2, 3, 8), false, true, false);
    EXPECT_EQ(Feld("Gewicht", C).toDouble(), 9);
    EXPECT_TRUE(S3.isEmpty());
}

TEST_P(FeldDiffTest, OtherFilesChangeOnlyTheCountOfPickUps)
{
    const QString A = "000700000520";
    Auftrag(A, 2, 10, 1); // a pick-up
    // Count, weight and name all differ from the order, so the checks show that only the count
    // goes through.
    TLieferRec1 R = Satz(A, 1, 3, 20);
    R.Art1 = 1;
    R.FaName = "Anderer";
    MyStatusArray S;
    Dm->UpdateVorgangAusLieferRec(S, R, false, false, false);
    EXPECT_EQ(Feld("Anzahl", A).toInt(), 3);
    EXPECT_EQ(Feld("LiefName", A).toString(), "Alter Name");
    EXPECT_EQ(Feld("Gewicht", A).toDouble(), 10);

    const QString B = "000700000521";
    Auftrag(B, 2, 10, 2); // a delivery: nothing
    // Built anew, so that the name and the pick-up kind set above don't carry over.
    R = Satz(B, 1, 3, 20);
    Dm->UpdateVorgangAusLieferRec(S, R, false, false, false);
    EXPECT_EQ(Feld("Anzahl", B).toInt(), 2);

    // A file that may create orders: a missing order is made at station 403.
    KundenModulAktiv = false;
    R = Satz("000700000522", 1, 1, 2, 403);
    R.FaName = "Neu";
    R.KundenNr = 12;
    // The first true allows missing orders to be made. The record of station 403 gets one; the
    // next, of station 12 and without name or customer number, does not.
    Dm->UpdateVorgangAusLieferRec(S, R, true, false, false);
    EXPECT_EQ(Feld("LiefName", "000700000522").toString(), "Neu");
    R = Satz("000700000523", 1, 1, 2, 12);
    Dm->UpdateVorgangAusLieferRec(S, R, true, false, false);
    EXPECT_FALSE(Feld("AuftrNr", "000700000523").isValid());
    EXPECT_EQ(ScanZahl("AuftrNr = \"000700000523\""), 1); // the scan is booked all the same
}

TEST_P(FeldDiffTest, ScansOfTheRecord)
{
    const QString A = "000700000530";
    Auftrag(A, 1, 10);
    // Count and weight match the order, so the calls below are about the scan alone.
    TLieferRec1 R = Satz(A, 1, 1, 10);
    R.ScanArtNr = 7;
    R.Scanbemerkung = "Frau Weiß";
    R.Status7 = 1;
    MyStatusArray S;
    Dm->UpdateVorgangAusLieferRec(S, R, false, false, false);
    EXPECT_EQ(Scalar("SELECT Scan_MaNr FROM ScanDat WHERE AuftrNr = :A", {{"A", A}}).toInt(), 3); // the employee
    // Kind and time are unchanged, so the row is found again. The employee number falling from 3
    // to 0 shows that it was really rewritten and not just skipped.
    Dm->UpdateVorgangAusLieferRec(S, R, false, false, false); // the same delivery again: rewritten, not added
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 7", {{"A", A}}), 1);
    EXPECT_EQ(Scalar("SELECT Scan_MaNr FROM ScanDat WHERE AuftrNr = :A", {{"A", A}}).toInt(), 0);
    EXPECT_EQ(Scalar("SELECT Bemerkung FROM ScanBemerkung").toString(), "Frau Weiß");
    // One minute later, 07:31 instead of 07:30, it is a different delivery and gets a row of its
    // own.
    R.ScanDatumZeit = R.ScanDatumZeit.addSecs(60);
    Dm->UpdateVorgangAusLieferRec(S, R, false, false, false);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 7", {{"A", A}}), 2);
    // Kinds above 7 count as 7.
    R.ScanArtNr = 9;
    // The time is still 07:31, but the condition is now 2, and a third row of kind 7 is expected.
    R.Paket_ZustandNr = 2;
    Dm->UpdateVorgangAusLieferRec(S, R, false, false, false);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 7", {{"A", A}}), 3);

    // An existing pick-up scan stays as it is; an arrival scan is rewritten.
    const QDateTime t = Jetzt();
    Dm->NewMakeNewScanDat(A, 2, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
    Dm->NewMakeNewScanDat(A, 5, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
    R.ScanArtNr = 2;
    // Both stored scans have condition 1, so the value read back tells whether the record replaced
    // them: 1 for the pick-up, 2 for the arrival.
    R.Paket_ZustandNr = 2;
    R.Scanbemerkung.clear();
    Dm->UpdateVorgangAusLieferRec(S, R, false, false, false);
    EXPECT_EQ(Scalar("SELECT Paket_ZustandNr FROM ScanDat WHERE AuftrNr = :A AND ScanArtNr = 2", {{"A", A}}).toInt(), 1);
    R.ScanArtNr = 5;
    Dm->UpdateVorgangAusLieferRec(S, R, false, false, false);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 5", {{"A", A}}), 1);
    EXPECT_EQ(Scalar("SELECT Paket_ZustandNr FROM ScanDat WHERE AuftrNr = :A AND ScanArtNr = 5", {{"A", A}}).toInt(), 2);
    EXPECT_EQ(Scalar("SELECT Scan_MaNr FROM ScanDat WHERE AuftrNr = :A AND ScanArtNr = 5", {{"A", A}}).toInt(), 0);
}

TEST_P(FeldDiffTest, FailedUpdateGoesToTheLogAndTheScanIsBooked)
{
    const QString A = "000700000540";
    Auftrag(A, 1, 10);
    // The trigger makes the database itself refuse every update of Vorgang. It is created after
    // the order is saved, and each backend needs its own way to raise the error.
    TQuery q;
    q.SetDatabaseName(Dm->DatabaseTWName);
    q.SQL().Add(Backend() == TDbBackend::SQLite
                    ? "CREATE TRIGGER Gesperrt BEFORE UPDATE ON Vorgang BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                    : "CREATE TRIGGER Gesperrt BEFORE UPDATE ON Vorgang FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                      "MESSAGE_TEXT = 'gesperrt'");
    q.ExecSQL();
    const QString AltOrdner = Folders::DataFolder();
    // Switched before the file name is fetched and before the update, so that the log is written
    // to and read from the temporary folder.
    Folders::SetDataFolder(Db->TempPath());
    const QString Log = ProtokollDateiName();
    TLieferRec1 R = Satz(A, 1, 1, 12.5);
    MyStatusArray S;
    Dm->UpdateVorgangAusLieferRec(S, R, false, true, false);
    EXPECT_EQ(Feld("Gewicht", A).toDouble(), 10);
    // The scan must not depend on the order's update: the weight stays 10, yet the scan is there.
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 5", {{"A", A}}), 1);
    QFile f(Log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Auftrag 000700000540 nicht aktualisiert: "));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    Folders::SetDataFolder(AltOrdner);
}

TEST_P(FeldDiffTest, ScanRemarksAndLogRows)
{
    Dm->UpdateScanBemerkung(5, 7, "Hof");
    Dm->UpdateScanBemerkung(5, 7, "Garage");
    // An id of -1 is ignored, and 0 finds nothing below. The count of one shows this, and also
    // that "Garage" replaced "Hof" under the same pair 5 and 7.
    Dm->UpdateScanBemerkung(-1, 7, "nichts");
    EXPECT_EQ(Dm->GetScanBemerkung(5, 7), "Garage");
    EXPECT_EQ(Dm->GetScanBemerkung(5, 8), "");
    EXPECT_EQ(Dm->GetScanBemerkung(0, 7), "");
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanBemerkung"), 1);
    // A remark of blanks alone deletes the row instead of storing an empty text.
    Dm->UpdateScanBemerkung(5, 7, "   ");
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanBemerkung"), 0);

    EXPECT_TRUE(Dm->SetVorgDiff("000700000550", "Gewicht", "3"));
    // The same field again overwrites the 3, and the quotes inside the value must come back
    // unchanged.
    EXPECT_TRUE(Dm->SetVorgDiff("000700000550", "Gewicht", "4 \"Zoll\""));
    EXPECT_EQ(Diffs("000700000550"), QStringList{"Gewicht=4 \"Zoll\""});

    // Inside a transaction of the caller the row belongs to that transaction.
    {
        // Ends without a commit, so leaving the block rolls it back. The row is visible inside and
        // gone afterwards, which would fail if SetVorgDiff committed by itself.
        TTransaction Tr(Dm->DatabaseTWName);
        EXPECT_TRUE(Dm->SetVorgDiff("000700000551", "Gewicht", "5"));
        EXPECT_EQ(Diffs("000700000551"), QStringList{"Gewicht=5"});
    } // rolled back
    EXPECT_TRUE(Diffs("000700000551").isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(FeldDiffTest);
