// Pick-up stops of single consignments and return rows.

#include "LiefernFixture.h"

#include "base/Msgdlg.h"
#include "data/QovDivTexte.h"
#include "platform/sys/Folders.h"

#include <QFile>
#include <atomic>
#include <thread>

// Makes rows in Abholen from an order at the screen, from an imported record and from two threads
// at once, then checks return rows and station names. Fremd fills an order in memory without
// saving it, and Wert reads one column of the stop back by its number. Answers to questions are
// queued in DialogSeam before a call and the texts shown are read from it afterwards. The station
// number and the data folder are shared state, so a test that changes them puts them back before
// its later steps.
class AbholenTest : public LiefernTest {
protected:
    TVorgang Fremd(const QString &A, int FaNr)
    {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = A;
        V.FaNr = FaNr;
        V.MaNr = 3;
        V.AbholName = "Absender GmbH";
        V.Ansprech = "Frau Groß";
        V.Adresse = "Lindenweg 3";
        V.Land = "D";
        V.PLZ = "10115";
        V.Ort = "Berlin";
        V.AbholTel = "030 1";
        V.AbholAnweisung = "Tor 2";
        V.DatumAv = QDateTime(QDate(2025, 3, 6), QTime(15, 0));
        V.ZeitVon = 8;
        V.ZeitBis = 12;
        return V;
    }
    // The column name is joined into the text because SQL can't bind names; only the number is a
    // parameter.
    QVariant Wert(const QString &Spalte, int Nr)
    {
        return Scalar("SELECT " + Spalte + " FROM Abholen WHERE Nr = :Nr", {{"Nr", Nr}});
    }
};

TEST_P(AbholenTest, StopForAnOrderOfAnotherStationsCustomer)
{
    // Number 3 is the MaNr that Fremd sets; this name must turn up as Username in the finished
    // stop.
    Zeile("Mitarbei", {{"MaNr", 3}, {"MaName", "Jürgen"}});
    // Below 99000: no question, no stop.
    Dm->MakeAbholAnfahrt(Fremd("000700000600", 98999));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // Asked and refused: no stop; at station 330 a line in the protocol.
    const QString AltOrdner = Folders::DataFolder();
    // The folder is switched before the refusal, so that the protocol line lands in the temporary
    // folder.
    Folders::SetDataFolder(Db->TempPath());
    EigeneStatNr = 330;
    // The answer must be queued first, as the question comes up inside the call.
    DialogSeam::AnswerWith({mrNo});
    Dm->MakeAbholAnfahrt(Fremd("000700000601", 99000));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Soll jetzt eine Anfahrt im Fahrermanifest Abholen erstellt werden ?");
    // Zero covers both calls so far, the one without a question and the refused one.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), 0);
    QFile Log(ProtokollDateiName());
    ASSERT_TRUE(Log.open(QIODevice::ReadOnly));
    // Latin-1 gives one character per byte, so umlauts elsewhere in the file can't disturb the
    // search for this ASCII text.
    EXPECT_TRUE(QString::fromLatin1(Log.readAll()).contains("Erstellen Abholung abgelehnt f"));
    Folders::SetDataFolder(AltOrdner);
    EigeneStatNr = 7;

    DialogSeam::AnswerWith({mrYes});
    Dm->MakeAbholAnfahrt(Fremd("000700000602", 99007));
    ASSERT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), 1);
    EXPECT_EQ(Wert("Nr", 1).toInt(), 1); // the first stop of an empty table
    EXPECT_EQ(Wert("AuftrNr", 1).toString(), "000700000602");
    EXPECT_EQ(Wert("FaNr", 1).toInt(), 99007);
    EXPECT_EQ(Wert("FaName", 1).toString(), "Absender GmbH");
    EXPECT_EQ(Wert("FaAdr", 1).toString(), "Lindenweg 3");
    EXPECT_EQ(Wert("Ansprech", 1).toString(), "Frau Groß");
    EXPECT_EQ(Wert("Bemerkung", 1).toString(), "Tor 2");
    // Only the day is kept: DatumAv was 15:00 on 6 March.
    EXPECT_EQ(Wert("Dat", 1).toDateTime(), QDateTime(QDate(2025, 3, 6), QTime(0, 0)));
    EXPECT_EQ(Wert("ZeitVon", 1).toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(Wert("ZeitBis", 1).toDateTime().time(), QTime(12, 0));
    // The same moment is stored twice, here as a date value and in UserTime as German text.
    EXPECT_EQ(Wert("Angelegt", 1).toDateTime(), QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    EXPECT_EQ(Wert("Username", 1).toString(), "Jürgen");
    EXPECT_EQ(Wert("UserTime", 1).toString(), "05.03.2025 10:00:00");
    EXPECT_EQ(Wert("StationsNr", 1).toInt(), 7);
    EXPECT_EQ(Wert("FahrerNr", 1).toInt(), 0);
    EXPECT_EQ(Wert("Erledigt", 1).toInt(), 0);
    EXPECT_EQ(Wert("KdBestell", 1).toString(), "");
}

TEST_P(AbholenTest, StopFromAnImportedRecord)
{
    TLieferRec1 R;
    R.KundenNr = 12;
    R.AbholName = "Kunde";
    R.AbholStrasse = "Weg 1";
    R.AbholTel = "0221";
    R.AbholBemerkung = "Hinterhof";
    R.AbholDatum = QDateTime(QDate(2025, 3, 7), QTime(0, 0));
    R.AbholZeitVon = 9;
    R.AbholZeitBis = 24; // no hour of a day: left empty
    // The same record twice makes two stops; no duplicate is looked for. The checks read the
    // second one.
    Dm->MakeAbholAnfahrtAusImport(R);
    Dm->MakeAbholAnfahrtAusImport(R);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), 2);
    EXPECT_EQ(Wert("AuftrNr", 2).toString(), "");
    EXPECT_EQ(Wert("Username", 2).toString(), "Import Kundenmodul");
    EXPECT_EQ(Wert("FaTel", 2).toString(), "0221");
    EXPECT_EQ(Wert("Bemerkung", 2).toString(), "Hinterhof");
    EXPECT_EQ(Wert("ZeitVon", 2).toDateTime().time(), QTime(9, 0));
    EXPECT_TRUE(Wert("ZeitBis", 2).isNull());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    // The stop has no order number, but the record's consignment names its sub-database.
    Dm->HatSubDBs = true;
    // Own station 12 and the prefix 0007 differ on purpose: SubModId 7 can then only come from the
    // order number.
    EigeneStatNr = 12;
    R.AuftrNr = "000700000650";
    Dm->MakeAbholAnfahrtAusImport(R);
    EigeneStatNr = 7;
    Dm->HatSubDBs = false;
    EXPECT_EQ(Wert("AuftrNr", 3).toString(), "");
    EXPECT_EQ(Wert("SubModId", 3).toInt(), 7);
}

TEST_P(AbholenTest, ParallelStopsGetDifferentNumbers)
{
    constexpr int N = 30;
    TLieferRec1 R;
    R.KundenNr = 12;
    R.AbholName = "Kunde";
    // The second thread opens and closes a data module of its own. R and Db are captured by
    // reference and must outlive the thread, which the join ensures.
    std::thread Zweiter([&] {
        TDM Zweit;
        Zweit.OpenStationDatabase(Db->Params());
        for (int i = 0; i < N; ++i)
            Zweit.MakeAbholAnfahrtAusImport(R);
        Zweit.CloseStationDatabase();
    });
    for (int i = 0; i < N; ++i)
        Dm->MakeAbholAnfahrtAusImport(R);
    // Without the join the count could miss rows, and destroying a running std::thread ends the
    // program.
    Zweiter.join();
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), 2 * N);
    // Both counts must be 60: the first shows that no stop was lost, this one that no number was
    // given twice.
    EXPECT_EQ(Anzahl("SELECT COUNT(DISTINCT Nr) FROM Abholen"), 2 * N);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // Prints the text of any dialog, so that a failure names its cause.
    for (const auto &d : DialogSeam::Shown())
        ADD_FAILURE() << d.text.toStdString();
}

TEST_P(AbholenTest, Returns)
{
    Zeile("Station", {{"StatNr", 42}, {"StatName", "Hamburg"}});
    const QDateTime t(QDate(2025, 3, 5), QTime(9, 12, 5));
    EXPECT_FALSE(Dm->ExistsRetoure("R00700000700"));
    ASSERT_TRUE(Dm->MakeRetoure(5, "R00700000700", 1, 2, 4, 7, 3, 3, t, "Müller", "R01234567"));
    EXPECT_TRUE(Dm->ExistsRetoure("R00700000700"));
    // The leading R becomes a 0: R01234567 is stored as 001234567.
    EXPECT_EQ(Scalar("SELECT RefVS FROM Retouren").toString(), "001234567");
    EXPECT_EQ(Scalar("SELECT ScanReady FROM Retouren").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT ScanDatumZeit FROM Retouren").toDateTime(), t);
    EXPECT_EQ(Scalar("SELECT EName FROM Retouren").toString(), "Müller");

    // The station is 042 after the R, or the first four digits 0042. Station 99 has no row and AB
    // is no number, so both give an empty name.
    EXPECT_EQ(Dm->GetStatNameEx("R0421234567"), "Hamburg");
    EXPECT_EQ(Dm->GetStatNameEx("004200000001"), "Hamburg");
    EXPECT_EQ(Dm->GetStatNameEx("00991234"), "");
    EXPECT_EQ(Dm->GetStatNameEx("AB12345678"), "");
    EXPECT_EQ(Dm->GetStatNameEx(""), "");
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(AbholenTest);
