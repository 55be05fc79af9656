// Booking incoming delivery records, the delivery scans of a settled manifest
// and the delivery list of the own area.

#include "LiefernFixture.h"

#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "data/orders/LieferVorschau.h"
#include "platform/db/PositionalWrite.h"
#include "records/Kuriere.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

class VerbuchenTest : public LiefernTest {
protected:
    void Auftrag(const QString &A, int Anzahl, double Gewicht, const QVariantMap &Extra = {})
    {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = A;
        V.FaNr = 12;
        V.SendArtNr = 2;
        V.Anzahl = Anzahl;
        V.Gewicht = Gewicht;
        V.LiefName = "Empfänger";
        V.LiefPlz = "50667";
        V.LiefLand = "D";
        V.LiefOrt = "Köln";
        V.LiefAdr = "Domstr. 1";
        V.LiefStation = 7;
        V.AuftrStation = 7;
        V.EigenesGebiet = true;
        V.LiefDatAv = Tag(2025, 3, 5);
        V.LiefZeitBis = 12;
        V.AuftrDat = Tag(2025, 3, 4);
        V.HandPreis = -1;
        ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
        if (!Extra.isEmpty()) {
            QStringList Set;
            QVariantMap W = Extra;
            for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
                Set << it.key() + " = :" + it.key();
            W.insert("A", A);
            Exec("UPDATE Vorgang SET " + Set.join(", ") + " WHERE AuftrNr = :A", W);
        }
    }
    static TLieferRec1 Satz(const QString &A, int Art, int PaketNr, int Anzahl, double Gewicht)
    {
        TLieferRec1 R;
        R.AuftrNr = A;
        R.ScanArtNr = Art;
        R.ScanDatumZeit = QDateTime(QDate(2025, 3, 5), QTime(6, 45));
        R.ScanFiliale = 12;
        R.Scan_BeNr = 4;
        R.PaketNr = PaketNr;
        R.PaketAnzahl = Anzahl;
        R.PaketGewicht = Gewicht;
        R.Paket_ZustandNr = 1;
        R.AuftrStation = 12;
        R.AuftrStationNach = 7;
        R.FaName = "Neu";
        R.FaOrt = "Bonn";
        R.FaPlz = "53111";
        R.FaLand = "D";
        R.Art1 = 2;
        R.Scanbemerkung = "vom Hub";
        R.PaketInfo.AuftrNr = A;
        R.PaketInfo.PaketNr = PaketNr;
        R.PaketInfo.Gewicht = Gewicht;
        R.PaketInfo.LaengeCM = 50;
        R.PaketInfo.BreiteCM = 40;
        R.PaketInfo.HoeheCM = 30;
        return R;
    }
    QVariant Lf(const QString &Spalte, const QString &A, int P)
    {
        return Scalar("SELECT " + Spalte + " FROM Liefern WHERE AuftrNr = :A AND PaketNr = :P", {{"A", A}, {"P", P}});
    }
    QVariant Sc(const QString &Spalte, const QString &A, int Art, int P = 1)
    {
        return Scalar("SELECT " + Spalte + " FROM ScanDat WHERE AuftrNr = :A AND ScanArtNr = :K AND Paket_Nr = :P",
                      {{"A", A}, {"K", Art}, {"P", P}});
    }
};

TEST_P(VerbuchenTest, IncomingRecords)
{
    const QString A = "000700000800";
    Auftrag(A, 2, 5);
    // A first record: its scan, a row not yet arrived, the parcel data, the order's weight.
    Dm->VerbucheLieferRec(Satz(A, 2, 1, 2, 6), 9, 4);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 2", {{"A", A}}), 1);
    EXPECT_EQ(Sc("Scan_MaNr", A, 2).toInt(), 0);
    EXPECT_EQ(Lf("AuftrStatus1", A, 1).toInt(), -1);
    EXPECT_EQ(Lf("FahrerNr", A, 1).toInt(), 9);
    EXPECT_EQ(Lf("FahrerReiheNr", A, 1).toInt(), 4);
    EXPECT_EQ(Scalar("SELECT LaengeIst FROM PaketInfo WHERE AuftrNr = :A AND PaketNr = 1", {{"A", A}}).toInt(), 50);
    EXPECT_EQ(Scalar("SELECT Bemerkung FROM ScanBemerkung").toString(), "vom Hub");
    EXPECT_EQ(Scalar("SELECT Gewicht FROM Vorgang WHERE AuftrNr = :A", {{"A", A}}).toDouble(), 6);

    // The same kind again before the parcel is here: the scan is rewritten.
    TLieferRec1 R = Satz(A, 2, 1, 2, 6);
    R.Paket_ZustandNr = 2;
    Dm->VerbucheLieferRec(R, -1, -1);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 2", {{"A", A}}), 1);
    EXPECT_EQ(Sc("Paket_ZustandNr", A, 2).toInt(), 2);

    // Scanned in at the station: a kind-2 record changes nothing of its scan and makes no row.
    const QDateTime t = Jetzt();
    Dm->NewMakeNewScanDat(A, 5, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
    Dm->NewMakeNewScanDat(A, 5, 2, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
    R.Paket_ZustandNr = 3;
    Dm->VerbucheLieferRec(R, -1, -1);
    EXPECT_EQ(Sc("Paket_ZustandNr", A, 2).toInt(), 2);
    R.PaketNr = 2;
    R.PaketInfo.PaketNr = 2;
    Dm->VerbucheLieferRec(R, -1, -1);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 2 AND Paket_Nr = 2", {{"A", A}}), 1);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = :A AND PaketNr = 2", {{"A", A}}), 0);
    // The existing row counts as arrived once the parcel has its kind-5 scan.
    EXPECT_EQ(Lf("AuftrStatus1", A, 1).toInt(), 1);

    // A heavier record raises the row's weight and the order's; a lighter one changes nothing.
    Dm->VerbucheLieferRec(Satz(A, 5, 1, 2, 8), -1, -1);
    EXPECT_EQ(Lf("PaketGewicht", A, 1).toDouble(), 8);
    EXPECT_EQ(Scalar("SELECT Gewicht FROM Vorgang WHERE AuftrNr = :A", {{"A", A}}).toDouble(), 8);
    Dm->VerbucheLieferRec(Satz(A, 5, 1, 2, 3), -1, -1);
    EXPECT_EQ(Lf("PaketGewicht", A, 1).toDouble(), 8);

    // A row without an address gets the record's.
    const QString B = "000700000801";
    LiefernZeile("Liefern", 50, B, 1, {{"AuftrStatus1", 100}, {"PaketGewicht", 1.0}});
    Dm->VerbucheLieferRec(Satz(B, 5, 1, 1, 1), -1, -1);
    EXPECT_EQ(Lf("FaName", B, 1).toString(), "Neu");
    EXPECT_EQ(Lf("AuftrStatus1", B, 1).toInt(), 100); // a finished row keeps its state
}

// Numbers and rows a transaction asks for again are answered from what it
// read only while it neither writes there nor rolls a part back.
TEST_P(VerbuchenTest, RepeatedLookupsOfATransactionFollowItsWritesAndRollbacks)
{
    const QString A = "000700000810";
    Auftrag(A, 1, 5);
    Zeile("PLZStat", {{"PLZ", 53111}, {"Land", "D"}, {"Ort", "Bonn"}, {"Station", 7}, {"Tour", 4}});
    const QDateTime t = Jetzt();
    const auto Scan = [&] { return Dm->MakeNewScanDat(A, 5, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, "", 0, "", 0, 0, 0, false); };
    TTransaction Aussen(Dm->DatabaseTWName);
    const int Erster = Scan();
    ASSERT_GT(Erster, 0);
    const int LiefernNr = Dm->GetNewLiefernNr();
    {
        // a part that goes again takes its numbers with it
        TTransaction Innen(Dm->DatabaseTWName);
        EXPECT_EQ(Scan(), Erster + 1);
        ASSERT_TRUE(Dm->MakeNewLiefern(Satz(A, 2, 1, 1, 5), 0, false, -1, 0, -1));
        EXPECT_EQ(Dm->GetNewLiefernNr(), LiefernNr + 1);
        PaketInfoRec P;
        P.AuftrNr = A;
        P.PaketNr = 1;
        P.LaengeCM = 77;
        ASSERT_TRUE(Dm->SchreibePaketInfo(P, true, true, false));
        PaketInfoRec Gelesen;
        ASSERT_TRUE(Dm->GetPaketInfo(Gelesen, A, 1));
        EXPECT_EQ(Gelesen.LaengeCM, 77);
        Exec("UPDATE PLZStat SET Tour = 9 WHERE PLZ = 53111");
        int Tour = 0;
        EXPECT_EQ(Dm->GetLiefStation("D", "53111", Tour), 7);
        EXPECT_EQ(Tour, 9);
    }
    EXPECT_EQ(Scan(), Erster + 1);
    EXPECT_EQ(Dm->GetNewLiefernNr(), LiefernNr);
    PaketInfoRec Gelesen;
    EXPECT_FALSE(Dm->GetPaketInfo(Gelesen, A, 1));
    int Tour = 0;
    EXPECT_EQ(Dm->GetLiefStation("D", "53111", Tour), 7);
    EXPECT_EQ(Tour, 4);
    // a write of the same table elsewhere: the numbers are read again
    Exec("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr) VALUES (:Id, :A, 2, 1)", {{"Id", Erster + 10}, {"A", A}});
    EXPECT_EQ(Scan(), Erster + 11);
    LiefernZeile("Auslief", LiefernNr + 20, A, 3);
    EXPECT_EQ(Dm->GetNewLiefernNr(), LiefernNr + 21);
    Exec("UPDATE PLZStat SET Tour = 5 WHERE PLZ = 53111");
    EXPECT_EQ(Dm->GetLiefStation("D", "53111", Tour), 7);
    EXPECT_EQ(Tour, 5);
    Aussen.Commit();
    // outside a transaction every lookup asks the database
    Exec("UPDATE PLZStat SET Tour = 6 WHERE PLZ = 53111");
    EXPECT_EQ(Dm->GetLiefStation("D", "53111", Tour), 7);
    EXPECT_EQ(Tour, 6);
}

// The rows of a batch read ahead give the bookings what the database gives:
// stored rows of every kind, a consignment booked twice, a write of another
// kind between two bookings, a number the server's collation matches in
// another spelling, and a booking that fails.
TEST_P(VerbuchenTest, RowsReadAheadBookAsTheDatabaseWould)
{
    const QString A = "000700000820", B = "000700000821", C = "000700000822", D = "AB0007";
    const auto Stand = [&] {
        Auftrag(A, 2, 5);
        Auftrag(B, 1, 5);
        Auftrag(C, 3, 2, {{"HandPreis", -1}});
        Auftrag(D, 1, 5);
        // A: a row without address, a kind-5 scan and a parcel row already there
        LiefernZeile("Liefern", 60, A, 1, {{"AuftrStatus1", -1}, {"PaketGewicht", 1.0}});
        const QDateTime t = Jetzt();
        ASSERT_GT(Dm->NewMakeNewScanDat(A, 5, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, ""), 0);
        PaketInfoRec P;
        P.AuftrNr = A;
        P.PaketNr = 1;
        P.LaengeCM = 11;
        P.LaengeIst = 12;
        ASSERT_TRUE(Dm->SchreibePaketInfo(P, true, true, false));
        // remarks left behind for scan numbers the bookings are about to take
        const int Max = Scalar("SELECT MAX(ScanDatId) FROM ScanDat").toInt();
        for (const int Id : {Max + 2, Max + 4})
            Zeile("ScanBemerkung", {{"StationsNr", 7}, {"ScanDatId", Id}, {"Bemerkung", "alt"}});
    };
    TLieferRec1 OhneBemerkung = Satz(C, 2, 1, 2, 7);
    OhneBemerkung.Scanbemerkung.clear();
    const QList<TLieferRec1> Saetze = {Satz(A, 2, 1, 2, 6), Satz(B, 2, 1, 1, 4), Satz(B, 5, 1, 1, 9),
                                       OhneBemerkung,       Satz("ab0007", 2, 1, 1, 3), Satz(A, 2, 2, 2, 6)};
    // every row the bookings may touch, without the change stamps
    const auto Inhalt = [&] {
        QStringList Zeilen;
        for (const QString &Sql :
             {QStringLiteral("SELECT * FROM Liefern ORDER BY Nr"), QStringLiteral("SELECT * FROM ScanDat ORDER BY ScanDatId"),
              QStringLiteral("SELECT * FROM PaketInfo ORDER BY AuftrNr, PaketNr"),
              QStringLiteral("SELECT * FROM ScanBemerkung ORDER BY ScanDatId"),
              QStringLiteral("SELECT AuftrNr, Anzahl, Gewicht, GewichtDM, GrundDM FROM Vorgang ORDER BY AuftrNr")}) {
            TQuery Q;
            Q.SetDatabaseName(Dm->DatabaseTWName);
            Q.SQL().Add(Sql);
            Q.Open();
            for (; !Q.Eof(); Q.Next()) {
                QStringList Felder;
                for (int k = 0; k < Q.FieldCount(); ++k)
                    if (!Q.Fields(k).FieldName().startsWith("Repl", Qt::CaseInsensitive))
                        Felder << Q.Fields(k).FieldName() + "=" + Q.Fields(k).AsString();
                Zeilen << Felder.join(";");
            }
            Q.Close();
        }
        return Zeilen;
    };
    const auto Buche = [&](bool Vorab) {
        for (int i = 0; i < Saetze.size(); ++i) {
            if (Vorab && i == 0)
                LieferVorschau::Lies(*Dm, {A, B, C, "ab0007"});
            if (i == 2) // another kind of write between two bookings
                Exec("UPDATE Liefern SET FaName = '' , FaPlz = '' WHERE AuftrNr = :B", {{"B", B}});
            if (i == 3) {
                // a booking that ends without Fertig (it failed) takes what was read ahead with it
                LieferVorschau::TBuchung Abgebrochen(Dm->DatabaseTWName, C);
            }
            TTransaction Zeile(Dm->DatabaseTWName);
            Dm->VerbucheLieferRec(Saetze[i], -1, -1);
            Zeile.Commit();
        }
    };
    QStringList Ohne, Mit;
    {
        TTransaction Lauf(Dm->DatabaseTWName);
        Stand();
        Buche(false);
        Ohne = Inhalt();
    }
    {
        TTransaction Lauf(Dm->DatabaseTWName);
        Stand();
        // what is read ahead answers until the consignment is booked
        LieferVorschau::Lies(*Dm, {A, B});
        LieferVorschau::TLiefernZeile Z;
        ASSERT_TRUE(LieferVorschau::Liefern(Dm->DatabaseTWName, A, 1, Z));
        EXPECT_TRUE(Z.Da);
        EXPECT_EQ(Z.Nr, 60);
        QVector<QPair<int, int>> Scans;
        ASSERT_TRUE(LieferVorschau::Scans(Dm->DatabaseTWName, B, 1, Scans));
        EXPECT_TRUE(Scans.isEmpty());
        Dm->VerbucheLieferRec(Saetze[1], -1, -1);
        EXPECT_FALSE(LieferVorschau::Scans(Dm->DatabaseTWName, B, 1, Scans));
        ASSERT_TRUE(LieferVorschau::Scans(Dm->DatabaseTWName, A, 1, Scans));
        EXPECT_EQ(Scans.size(), 1);
        EXPECT_TRUE(LieferVorschau::Liefern(Dm->DatabaseTWName, A, 1, Z));
        // a write outside the bookings: the table is asked again
        Exec("UPDATE ScanDat SET Status = 0 WHERE AuftrNr = :A", {{"A", A}});
        EXPECT_FALSE(LieferVorschau::Scans(Dm->DatabaseTWName, A, 1, Scans));
        EXPECT_TRUE(LieferVorschau::Liefern(Dm->DatabaseTWName, A, 1, Z));
    }
    {
        // after the transaction nothing read in it counts
        QVector<QPair<int, int>> Scans;
        EXPECT_FALSE(LieferVorschau::Scans(Dm->DatabaseTWName, B, 1, Scans));
    }
    {
        TTransaction Lauf(Dm->DatabaseTWName);
        Stand();
        Buche(true);
        Mit = Inhalt();
    }
    LieferVorschau::Vergiss();
    EXPECT_EQ(Mit, Ohne);
    EXPECT_GT(Ohne.size(), 8);
    // the remark left behind for the scan without one went, the other one was taken over
    EXPECT_EQ(Mit.filter("Bemerkung=alt").size(), 0);
    EXPECT_EQ(Mit.filter("Bemerkung=vom Hub").size(), 5);
}

// A batch read by the range of its numbers: the rows of a number between
// them that was not asked for stay out, each consignment's scans and
// delivery-list rows come in number order, and a range with many rows of
// other numbers is read by the numbers asked.
TEST_P(VerbuchenTest, RowsReadAheadByRangeAnswerOnlyTheNumbersAsked)
{
    const QString A = "000700000830", B = "000700000831", C = "000700000832";
    TTransaction Lauf(Dm->DatabaseTWName);
    for (const QString &a : {A, B, C})
        Auftrag(a, 1, 5);
    Exec("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr) VALUES (900100, :A, 1, 5)", {{"A", A}});
    Exec("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr) VALUES (900101, :A, 1, 2)", {{"A", A}});
    LiefernZeile("Liefern", 70, A, 1);
    LiefernZeile("Liefern", 65, A, 1, {{"AuftrStatus1", 100}});
    Exec("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr) VALUES (900102, :B, 1, 2)", {{"B", B}});
    LiefernZeile("Liefern", 71, B, 1);
    Zeile("PaketInfo", {{"AuftrNr", B}, {"PaketNr", 1}, {"Gewicht", 3}});
    const auto Pruefe = [&] {
        LieferVorschau::Lies(*Dm, {C, A});
        QVector<QPair<int, int>> Scans;
        ASSERT_TRUE(LieferVorschau::Scans(Dm->DatabaseTWName, A, 1, Scans));
        EXPECT_EQ(Scans, (QVector<QPair<int, int>>{{900100, 5}, {900101, 2}}));
        ASSERT_TRUE(LieferVorschau::Scans(Dm->DatabaseTWName, C, 1, Scans));
        EXPECT_TRUE(Scans.isEmpty());
        LieferVorschau::TLiefernZeile Z;
        ASSERT_TRUE(LieferVorschau::Liefern(Dm->DatabaseTWName, A, 1, Z));
        EXPECT_EQ(Z.Nr, 65);
        EXPECT_EQ(Z.AuftrStatus1, 100);
        ASSERT_TRUE(LieferVorschau::Liefern(Dm->DatabaseTWName, C, 1, Z));
        EXPECT_FALSE(Z.Da);
        PaketInfoRec P;
        bool Gefunden = true;
        ASSERT_TRUE(LieferVorschau::Paket(Dm->DatabaseTWName, C, 1, P, Gefunden));
        EXPECT_FALSE(Gefunden);
        LieferVorschau::TVorgangGewicht V;
        ASSERT_TRUE(LieferVorschau::Vorgang(Dm->DatabaseTWName, A, V));
        EXPECT_TRUE(V.Da);
        EXPECT_EQ(V.Anzahl, 1);
        // not asked for: the database answers
        EXPECT_FALSE(LieferVorschau::Scans(Dm->DatabaseTWName, B, 1, Scans));
        EXPECT_FALSE(LieferVorschau::Liefern(Dm->DatabaseTWName, B, 1, Z));
        LieferVorschau::Vergiss();
    };
    Pruefe();
    // many scans of the number between: more than a range is read for
    Exec("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr) WITH RECURSIVE N(i) AS (SELECT 1 UNION ALL "
         "SELECT i + 1 FROM N WHERE i < 1000) SELECT 901000 + i, :B, 2, 3 FROM N",
         {{"B", B}});
    Pruefe();
    // many orders between the numbers asked: the batch is read in parts, each
    // by its range or by its numbers
    Exec("INSERT INTO Vorgang (AuftrNr) WITH RECURSIVE N(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 300) "
         "SELECT '0007000008305' || substr('000' || i, -3) FROM N");
    QStringList Viele{A, C};
    const auto Gefragt = [](int i) { return i < 30 || (i >= 150 && i % 5 == 0); };
    for (int i = 1; i <= 300; ++i)
        if (Gefragt(i))
            Viele << QStringLiteral("0007000008305%1").arg(i, 3, 10, QLatin1Char('0'));
    Exec("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr) SELECT 902000 + CAST(substr(AuftrNr, 14) AS "
         "INTEGER), AuftrNr, 1, 2 FROM Vorgang WHERE AuftrNr LIKE '0007000008305%'");
    LieferVorschau::Lies(*Dm, Viele);
    QVector<QPair<int, int>> Scans;
    for (int i = 1; i <= 300; ++i) {
        const QString a = QStringLiteral("0007000008305%1").arg(i, 3, 10, QLatin1Char('0'));
        SCOPED_TRACE(a.toStdString());
        ASSERT_EQ(LieferVorschau::Scans(Dm->DatabaseTWName, a, 1, Scans), Gefragt(i));
        if (Gefragt(i))
            EXPECT_EQ(Scans, (QVector<QPair<int, int>>{{902000 + i, 2}}));
    }
    ASSERT_TRUE(LieferVorschau::Scans(Dm->DatabaseTWName, A, 1, Scans));
    EXPECT_EQ(Scans.size(), 2);
    LieferVorschau::TVorgangGewicht V;
    ASSERT_TRUE(LieferVorschau::Vorgang(Dm->DatabaseTWName, Viele.last(), V));
    EXPECT_TRUE(V.Da);
    LieferVorschau::Vergiss();
}

// What one batch found without rows holds for the next while only bookings
// wrote: a consignment booked since (in the batch or not) and a row written
// otherwise are read again.
TEST_P(VerbuchenTest, RangesWithoutRowsCarryOverOnlyWhileBookingsWrote)
{
    const QString A = "000700000840", B = "000700000841", C = "000700000842", D = "000700000843";
    TTransaction Lauf(Dm->DatabaseTWName);
    for (const QString &a : {A, B, C, D})
        Auftrag(a, 1, 5, {{"HandPreis", 0}}); // a booking leaves the order as it is
    // an answer read ahead is the database's
    const auto WieDieDatenbank = [&](const QString &a) {
        SCOPED_TRACE(a.toStdString());
        const QVariantMap W{{"A", a}};
        QVector<QPair<int, int>> Scans;
        if (LieferVorschau::Scans(Dm->DatabaseTWName, a, 1, Scans))
            EXPECT_EQ(Scans.size(), Scalar("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :A", W).toInt());
        LieferVorschau::TLiefernZeile Z;
        if (LieferVorschau::Liefern(Dm->DatabaseTWName, a, 1, Z))
            EXPECT_EQ(Z.Da, Scalar("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = :A", W).toInt() > 0);
        PaketInfoRec P;
        bool Gefunden = false;
        if (LieferVorschau::Paket(Dm->DatabaseTWName, a, 1, P, Gefunden))
            EXPECT_EQ(Gefunden, Scalar("SELECT COUNT(*) FROM PaketInfo WHERE AuftrNr = :A", W).toInt() > 0);
    };
    const auto Buche = [&](const QString &a) {
        TTransaction Zeile(Dm->DatabaseTWName);
        Dm->VerbucheLieferRec(Satz(a, 2, 1, 1, 4), -1, -1);
        Zeile.Commit();
    };
    LieferVorschau::Lies(*Dm, {A, D});
    Buche(A);
    Buche(B); // not in the batch
    LieferVorschau::Lies(*Dm, {B, C});
    for (const QString &a : {A, B, C})
        WieDieDatenbank(a);
    QVector<QPair<int, int>> Scans;
    ASSERT_TRUE(LieferVorschau::Scans(Dm->DatabaseTWName, B, 1, Scans));
    EXPECT_EQ(Scans.size(), 1);
    Exec("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr) VALUES (903000, :D, 1, 2)", {{"D", D}});
    LieferVorschau::Lies(*Dm, {C, D});
    for (const QString &a : {A, B, C, D})
        WieDieDatenbank(a);
    ASSERT_TRUE(LieferVorschau::Scans(Dm->DatabaseTWName, D, 1, Scans));
    EXPECT_EQ(Scans.size(), 1);
    LieferVorschau::Vergiss();
}

// Numbers of every spelling read ahead: what the read-ahead answers for each
// is what the database answers for it (blanks, case, prefixes, a number
// twice, numbers between them not asked for, one beyond ASCII).
TEST_P(VerbuchenTest, RowsReadAheadOfNumbersOfAnySpellingAreTheDatabases)
{
    const QStringList Gefragt = {"000700000850", "000700000850 ", "00070000085", "0007000008500", "abc0000851",
                                 "ABC0000851",   " 000700000853", "a bc0000852", "000700000854", "000700000854",
                                 "B",            "b",             "0007000008%",  "000700000855"};
    const QStringList Zwischen = {"000700000850!", "0007000008501", "000700000850  ", "Abc0000851", "abc0000851 ",
                                  "0007000008541", "a", "BB", "000700000854 "};
    TTransaction Lauf(Dm->DatabaseTWName);
    int Id = 904000, Nr = 500;
    QSet<QString> Da, Schluessel;
    for (const QStringList &Liste : {Gefragt, Zwischen})
        for (const QString &a : Liste) {
            if (Da.contains(a) || a == "000700000855")
                continue;
            Da.insert(a);
            // a server's key takes numbers apart by its collation (trailing blanks)
            QString k = a;
            while (Backend() != TDbBackend::SQLite && k.endsWith(u' '))
                k.chop(1);
            const bool Frei = !Schluessel.contains(k.toCaseFolded());
            Schluessel.insert(k.toCaseFolded());
            if (Frei)
                Zeile("Vorgang", {{"AuftrNr", a}, {"Anzahl", 1}});
            for (int Art : {2, 5})
                Zeile("ScanDat", {{"ScanDatId", ++Id}, {"AuftrNr", a}, {"Paket_Nr", 1}, {"ScanArtNr", Art}});
            LiefernZeile("Liefern", ++Nr, a, 1);
            if (Frei)
                Zeile("PaketInfo", {{"AuftrNr", a}, {"PaketNr", 1}, {"Gewicht", Nr}});
        }
    const auto WieDieDatenbank = [&](const QStringList &Nummern, bool Vergessen = true) {
        LieferVorschau::Lies(*Dm, Nummern);
        for (const QString &a : Nummern) {
            SCOPED_TRACE(("'" + a + "'").toStdString());
            const QVariantMap W{{"A", a}};
            QVector<QPair<int, int>> Scans, Erwartet;
            const bool Vorab = LieferVorschau::Scans(Dm->DatabaseTWName, a, 1, Scans);
            if (Backend() == TDbBackend::SQLite && Nummern == Gefragt && (a == "00070000085" || a == "0007000008%"))
                EXPECT_TRUE(Vorab); // read ahead
            if (Vorab) {
                SqlRun::Oeffne(Dm->TmpQuery, "SELECT ScanDatId, ScanArtNr FROM ScanDat WHERE AuftrNr = :A AND Paket_Nr = 1 "
                                     "ORDER BY ScanDatId", W);
                for (Dm->TmpQuery.First(); !Dm->TmpQuery.Eof(); Dm->TmpQuery.Next())
                    Erwartet.append({Dm->TmpQuery.FieldByName("ScanDatId").AsInteger(),
                                     Dm->TmpQuery.FieldByName("ScanArtNr").AsInteger()});
                Dm->TmpQuery.Close();
                EXPECT_EQ(Scans, Erwartet);
            }
            LieferVorschau::TLiefernZeile Z;
            if (LieferVorschau::Liefern(Dm->DatabaseTWName, a, 1, Z)) {
                const QVariant N = Scalar("SELECT MIN(Nr) FROM Liefern WHERE AuftrNr = :A AND PaketNr = 1", W);
                EXPECT_EQ(Z.Da, !N.isNull());
                if (Z.Da)
                    EXPECT_EQ(Z.Nr, N.toInt());
            }
            PaketInfoRec P;
            bool Gefunden = false;
            if (LieferVorschau::Paket(Dm->DatabaseTWName, a, 1, P, Gefunden)) {
                const QVariant G = Scalar("SELECT MIN(Gewicht) FROM PaketInfo WHERE AuftrNr = :A AND PaketNr = 1", W);
                EXPECT_EQ(Gefunden, !G.isNull());
                if (Gefunden)
                    EXPECT_EQ(P.Gewicht, G.toDouble());
            }
            LieferVorschau::TVorgangGewicht V;
            if (LieferVorschau::Vorgang(Dm->DatabaseTWName, a, V))
                EXPECT_EQ(V.Da, Anzahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = :A", W) > 0);
        }
        if (Vergessen)
            LieferVorschau::Vergiss();
    };
    WieDieDatenbank(Gefragt);
    WieDieDatenbank(Gefragt.mid(0, 6) + QStringList{"Äbc0000851"});
    // read twice in a row: what the first batch found without rows
    WieDieDatenbank({"000700000855", "0007000008551"}, false);
    WieDieDatenbank({"0007000008552", "000700000855", "0007000008501"});
}

// A row written between two batches into a range the first found without
// rows, by any way: the next batch's answers for it are the database's.
TEST_P(VerbuchenTest, RowsWrittenIntoRangesWithoutRowsAreSeenByTheNextBatch)
{
    const QString A = "000700000860", B = "000700000861", C = "000700000862", D = "000700000863";
    TTransaction Lauf(Dm->DatabaseTWName);
    for (const QString &a : {A, B, C, D})
        Auftrag(a, 1, 5, {{"HandPreis", 0}});
    int Id = 905000;
    const auto Scan = [&] {
        return QVariantMap{{"Id", ++Id}, {"C", C}};
    };
    const auto WieDieDatenbank = [&](const char *Weg) {
        SCOPED_TRACE(Weg);
        LieferVorschau::Lies(*Dm, {B, C});
        QVector<QPair<int, int>> Scans;
        if (LieferVorschau::Scans(Dm->DatabaseTWName, C, 1, Scans))
            EXPECT_EQ(Scans.size(), Anzahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :C AND Paket_Nr = 1", {{"C", C}}));
        LieferVorschau::TLiefernZeile Z;
        if (LieferVorschau::Liefern(Dm->DatabaseTWName, C, 1, Z))
            EXPECT_EQ(Z.Da, Anzahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = :C", {{"C", C}}) > 0);
        LieferVorschau::Vergiss();
    };
    const auto ErsterStapel = [&] {
        LieferVorschau::Lies(*Dm, {A, D});
        TTransaction Zeile(Dm->DatabaseTWName);
        Dm->VerbucheLieferRec(Satz(A, 2, 1, 1, 4), -1, -1);
        Zeile.Commit();
    };
    const QString Neu = "INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr) VALUES (:Id, :C, 1, 2)";
    ErsterStapel();
    {
        TPositionalWrite W("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr) VALUES (?, ?, 1, 2)");
        W.Exec(Dm->DatabaseTWName, {++Id, C});
    }
    WieDieDatenbank("a positional statement");
    ErsterStapel();
    LiefernZeile("Liefern", 910, C, 1);
    WieDieDatenbank("a dataset's write");
    Exec("DELETE FROM Liefern WHERE AuftrNr = :C", {{"C", C}});
    ErsterStapel();
    {
        TTransaction Zeile(Dm->DatabaseTWName);
        Dm->VerbucheLieferRec(Satz(C, 2, 1, 1, 4), -1, -1);
        Zeile.Commit();
    }
    WieDieDatenbank("a booking of a number not in the batch");
    // a row the first batch did not see as a savepoint had taken it away
    Exec("DELETE FROM ScanDat WHERE AuftrNr = :C", {{"C", C}});
    Exec("DELETE FROM Liefern WHERE AuftrNr = :C", {{"C", C}});
    Exec(Neu, Scan());
    {
        TTransaction Teil(Dm->DatabaseTWName);
        Exec("DELETE FROM ScanDat WHERE AuftrNr = :C", {{"C", C}});
        ErsterStapel();
    }
    WieDieDatenbank("a savepoint rolled back");
    // the scan lines' read-ahead between
    Exec("DELETE FROM ScanDat WHERE AuftrNr = :C", {{"C", C}});
    ErsterStapel();
    LieferVorschau::LiesScans(*Dm, {});
    Exec(Neu, Scan());
    WieDieDatenbank("scan lines read ahead between");
}

TEST_P(VerbuchenTest, DeliveryScansOfASettledManifest)
{
    const QString A = "000700000810";
    Auftrag(A, 4, 8);
    struct Fall {
        int PaketNr;
        const char *EZeit;
        QTime Erwartet;
    };
    const Fall Faelle[] = {{1, "14", QTime(14, 0)}, {2, "14:30", QTime(14, 30)}, {3, "", QTime(0, 0)},
                           {4, "25:99", QTime(0, 0)}};
    for (const Fall &f : Faelle)
        LiefernZeile("Liefern", f.PaketNr, A, f.PaketNr,
                     {{"Erledigt", 1}, {"FahrerNr", 5}, {"EName", "Frau Weiß"}, {"EZeit", f.EZeit},
                      {"EDatum", Tag(2025, 3, 5)}, {"PaketAnzahl", 4}});
    // Another driver's done row stays out of this settlement.
    LiefernZeile("Liefern", 9, "000700000811", 1, {{"Erledigt", 1}, {"FahrerNr", 6}, {"EDatum", Tag(2025, 3, 5)}});
    const QDateTime t = Jetzt();
    Dm->NewMakeNewScanDat(A, 5, 1, 4, 7, 3, 3, t, t, 0, "", 0, 0, 0, ""); // reported lost, then delivered
    Dm->NewMakeNewScanDat(A, 5, 2, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");

    Dm->MakeZustellScansErledigt(5);
    for (const Fall &f : Faelle) {
        EXPECT_EQ(Sc("ScanDatumZeit", A, 7, f.PaketNr).toDateTime(), QDateTime(QDate(2025, 3, 5), f.Erwartet)) << f.EZeit;
        EXPECT_EQ(Sc("ScanDatum", A, 7, f.PaketNr).toDateTime(), Tag(2025, 3, 5));
    }
    EXPECT_EQ(Sc("Scan_MaNr", A, 7, 1).toInt(), 5);
    EXPECT_EQ(Sc("Scan_BeNr", A, 7, 1).toInt(), 3);
    EXPECT_EQ(Sc("EName", A, 7, 1).toString(), "Frau Weiß");
    EXPECT_EQ(ScanZahl("AuftrNr = \"000700000811\""), 0);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND Paket_ZustandNr = 4", {{"A", A}}), 0);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 6", {{"A", A}}), 1); // outbound scan from the inbound one
    int Meldungen = 0;
    for (const auto &d : DialogSeam::Shown())
        Meldungen += d.text == "Ungültige Zeit bei Manifest bereinigen: 25:99:00";
    EXPECT_EQ(Meldungen, 1);

    // Settled again with another receiver: still one delivery scan per parcel, the latest receiver and time.
    Exec("UPDATE Liefern SET EName = \"Herr B\", EZeit = \"16:05\" WHERE AuftrNr = :A", {{"A", A}});
    Dm->MakeZustellScansAuftrag(A, 5);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 7", {{"A", A}}), 4);
    EXPECT_EQ(Sc("EName", A, 7, 2).toString(), "Herr B");
    EXPECT_EQ(Sc("ScanDatumZeit", A, 7, 2).toDateTime(), QDateTime(QDate(2025, 3, 5), QTime(16, 5)));
    // A row with Flag 0 writes no receipt into the order and leaves ScanReady.
    EXPECT_EQ(Scalar("SELECT LiefAnsprech FROM Vorgang WHERE AuftrNr = :A", {{"A", A}}).toString(), "");
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanReady = 100", {{"A", A}}), 0);
    ASSERT_FALSE(DialogSeam::ShownWindows().isEmpty());
    EXPECT_EQ(DialogSeam::ShownWindows().last().text.trimmed(), "Scandaten werden erstellt!");
}

TEST_P(VerbuchenTest, ReceiptIntoTheOrderAndTheScanExport)
{
    const QString A = "000700000820";
    Auftrag(A, 1, 2, {{"AuftrStation", 12}});
    OptScanExport = true;
    LiefernZeile("Liefern", 1, A, 1,
                 {{"Erledigt", 1}, {"FahrerNr", 5}, {"Flag", 1}, {"EName", "Frau Groß"}, {"EZeit", "11:20"},
                  {"EDatum", Tag(2025, 3, 5)}, {"AuftrStation", 12}});
    Dm->MakeZustellScansErledigt(5);
    EXPECT_EQ(Scalar("SELECT LiefAnsprech FROM Vorgang WHERE AuftrNr = :A", {{"A", A}}).toString(), "Frau Groß");
    EXPECT_EQ(Scalar("SELECT CLZeit FROM Vorgang WHERE AuftrNr = :A", {{"A", A}}).toString(), "11:20");
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanReady <> 100", {{"A", A}}), 0);
    // A scan stored with ScanReady 100 is not exported when it is made ...
    EXPECT_FALSE(QFile::exists(Dm->GetExpFileName(".EX3")));
    // ... but a second settlement exports the delivery scan on its own.
    Dm->MakeZustellScansErledigt(5);
    QFile f(Dm->GetExpFileName(".EX3"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> Z = f.readAll().split('\n');
    ASSERT_EQ(Z.size(), 2);
    EXPECT_TRUE(Z[0].startsWith("7;05.03.2025 11:20:00;"));
    EXPECT_TRUE(Dm->ExportEmpfangsScanAusScanDat(9999)); // no such scan: nothing, no error
    f.close();
    // a further settlement sends it no more
    Dm->MakeZustellScansErledigt(5);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 1);
}

// Each booked delivery scan reaches the day's scan file once: booking again
// sends nothing, a changed receiver or time sends the corrected line, and what
// a booking cut off between scan, line and mark left is finished by the next.
TEST_P(VerbuchenTest, EachDeliveryScanGoesIntoTheScanFileOnce)
{
    const QString A = "001200000830";
    Auftrag(A, 5, 5, {{"AuftrStation", 12}});
    OptScanExport = true;
    const auto Zeile = [&](int PaketNr) {
        LiefernZeile("Liefern", PaketNr, A, PaketNr,
                     {{"Erledigt", 1}, {"FahrerNr", 5}, {"EName", "Frau B"}, {"EZeit", "10:00"},
                      {"EDatum", Tag(2025, 3, 5)}, {"AuftrStation", 12}, {"PaketAnzahl", 5}});
    };
    const auto Zeilen = [&] {
        QFile f(Dm->GetExpFileName(".EX3"));
        QMap<int, QStringList> Z; // parcel -> receiver of each delivery line
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &z : f.readAll().split('\n')) {
                const QList<QByteArray> F = z.split(';');
                if (F.size() > 43 && F[0] == "7")
                    Z[F[4].toInt()] << QString::fromLatin1(F[42]).trimmed();
            }
        return Z;
    };
    for (int p : {1, 2, 3})
        Zeile(p);
    Dm->MakeZustellScansErledigt(5);
    Dm->MakeZustellScansErledigt(5);
    QMap<int, QStringList> Erwartet{{1, {"Frau B"}}, {2, {"Frau B"}}, {3, {"Frau B"}}};
    EXPECT_EQ(Zeilen(), Erwartet);

    Exec("UPDATE Liefern SET EName = \"Herr C\" WHERE AuftrNr = :A AND PaketNr = 2", {{"A", A}});
    Dm->MakeZustellScansErledigt(5);
    Erwartet[2] << "Herr C";
    EXPECT_EQ(Zeilen(), Erwartet);

    // cut off after the line, before its mark: not written again
    Exec("UPDATE ZustellExport SET Geschrieben = 0 WHERE AuftrNr = :A AND PaketNr = 1", {{"A", A}});
    // cut off after the scan, before its line: written now, once
    Zeile(4);
    const QDateTime Um10(QDate(2025, 3, 5), QTime(10, 0));
    Dm->NewMakeNewScanDat(A, 7, 4, 1, 7, 5, 3, Um10, Tag(2025, 3, 5), 0, "Frau B", 0, 0, 0, "");
    Zeile(5); // cut off after the mark, before the scan
    for (int p : {4, 5})
        Exec("INSERT INTO ZustellExport (AuftrNr, PaketNr, Geschrieben, NurDieseZeile, Datei, ScanDatumZeit, EName, "
             "Angelegt) VALUES (:A, :P, 0, 0, :D, :Z, \"Frau B\", :Z)",
             {{"A", A}, {"P", p}, {"D", QFileInfo(Dm->GetExpFileName(".EX3")).fileName()}, {"Z", Um10}});
    Dm->MakeZustellScansErledigt(5);
    Dm->MakeZustellScansErledigt(5);
    Erwartet[4] << "Frau B";
    Erwartet[5] << "Frau B";
    EXPECT_EQ(Zeilen(), Erwartet);
    EXPECT_EQ(ScanZahl("AuftrNr = :A AND ScanArtNr = 7", {{"A", A}}), 5);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ZustellExport WHERE Geschrieben = 1"), 5);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << DialogSeam::Shown().value(0).text.toStdString();
}

TEST_P(VerbuchenTest, OwnAreaRunsOverTheWeekend)
{
    // Wednesday 5 March: orders of Wednesday; Friday: up to Friday; Saturday and Sunday: up to Monday.
    struct Fall {
        QDate Heute;
        QStringList Erwartet;
    };
    const QString Mi = "000700000830", Fr = "000700000831", Sa = "000700000832", Mo = "000700000833",
                  Di = "000700000834";
    Auftrag(Mi, 1, 1, {{"LiefDatAv", Tag(2025, 3, 5)}});
    Auftrag(Fr, 1, 1, {{"LiefDatAv", QDateTime(QDate(2025, 3, 7), QTime(14, 0))}});
    Auftrag(Sa, 1, 1, {{"LiefDatAv", Tag(2025, 3, 8)}});
    Auftrag(Mo, 1, 1, {{"LiefDatAv", Tag(2025, 3, 10)}});
    Auftrag(Di, 1, 1, {{"LiefDatAv", Tag(2025, 3, 11)}});
    const Fall Faelle[] = {{QDate(2025, 3, 5), {Mi}},
                           {QDate(2025, 3, 7), {Fr}},
                           {QDate(2025, 3, 8), {Sa, Mo}},
                           {QDate(2025, 3, 9), {Mo}}};
    for (const Fall &f : Faelle) {
        Exec("DELETE FROM Liefern");
        SetzeUhr(QDateTime(f.Heute, QTime(8, 0)));
        Dm->MoveEigenesGebiet({});
        QStringList Da;
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add("SELECT AuftrNr FROM Liefern ORDER BY AuftrNr");
        q.Open();
        for (; !q.Eof(); q.Next())
            Da << q.Fields(0).AsString();
        EXPECT_EQ(Da, f.Erwartet) << f.Heute.toString().toStdString();
    }
}

TEST_P(VerbuchenTest, OwnAreaRows)
{
    const QString A = "000700000840", Fremd = "000700000841", Tag4 = "000700000842", P100 = "000700000843",
                  Partner = "000700000844", Anders = "000700000845";
    Auftrag(A, 3, 9);
    LiefernZeile("Auslief", 70, A, 2); // delivered already
    Auftrag(Fremd, 1, 2, {{"FaNr", 99012}});
    Exec("INSERT INTO AbholAdr (VScheinNr, QOVStation, TxAbholStation) VALUES (:A, 42, \"Hamburg\")", {{"A", Fremd}});
    Auftrag(Tag4, 1, 1, {{"SendArtNr", 4}});
    Auftrag(P100, 1, 1, {{"SendArtNr", 100}});
    Auftrag(Partner, 1, 1, {{"KurierId", 8}});
    Auftrag(Anders, 1, 1, {{"LiefStation", 50}}); // another station's delivery area
    Dm->MoveEigenesGebiet({});
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = :A", {{"A", A}}), 2);
    EXPECT_EQ(Lf("AuftrStatus1", A, 1).toInt(), 1);
    EXPECT_EQ(Lf("PaketGewicht", A, 3).toDouble(), 3);
    EXPECT_EQ(Lf("AuftrStationVon", A, 1).toInt(), 7);
    EXPECT_EQ(Lf("FaName", A, 1).toString(), "Empfänger");
    EXPECT_EQ(Lf("AuftrStatus1", Fremd, 1).toInt(), -1);
    EXPECT_EQ(Lf("AuftrStationVon", Fremd, 1).toInt(), 42);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr IN (:a, :b, :c, :d)",
                     {{"a", Tag4}, {"b", P100}, {"c", Partner}, {"d", Anders}}),
              0);

    // Run again: nothing doubles. A changed product follows the order, with a new ReplId.
    Exec("UPDATE Liefern SET SendArtNr = 9, ReplId = 0 WHERE AuftrNr = :A AND PaketNr = 1", {{"A", A}});
    Exec("UPDATE Liefern SET FaName = NULL, FaPLZ = NULL WHERE AuftrNr = :A AND PaketNr = 3", {{"A", A}});
    Dm->MoveEigenesGebiet({});
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = :A", {{"A", A}}), 2);
    EXPECT_EQ(Lf("SendArtNr", A, 1).toInt(), 2);
    EXPECT_EQ(Lf("ReplId", A, 1).toInt(), GetReplId(0));
    EXPECT_NE(GetReplId(0), 0);
    EXPECT_EQ(Lf("FaName", A, 3).toString(), "Empfänger"); // a row without address gets it again

    // Chosen sub-databases: orders of the own delivery area of those sub-databases too.
    Exec("DELETE FROM Liefern");
    Exec("UPDATE Vorgang SET EigenesGebiet = 0, SubModId = 3 WHERE AuftrNr = :A", {{"A", A}});
    Dm->MoveEigenesGebiet({-1, 3});
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = :A", {{"A", A}}), 2);
    Exec("DELETE FROM Liefern");
    Dm->MoveEigenesGebiet({4});
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = :A", {{"A", A}}), 0);
}

INSTANTIATE_DB_TEST_SUITE(VerbuchenTest);
