// The import of hub files: every kind into its rows, tour planning, broken
// lines, the archive and the questions of the comparison import.

#include "ImportFixture.h"

#include "base/Msgdlg.h"
#include "data/PickupZeile.h"
#include "exchange/hub/TransferDienste.h"
#include "exchange/hub/UImportZentrale.h"
#include "masterdata/UFahrerWahl.h"
#include "masterdata/UTourZuweisen.h"
#include "data/masterdata/TourTabellen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString Golden = QStringLiteral(TRAMBEL_TEST_EXCHANGE_GOLDEN_DIR);

// A hub delivery line (".EX2") with the fields the import looks at.
QString Ex2(int ScanArt, const QString &AuftrNr, int PaketNr, int Anzahl, const QString &Plz,
            const QString &Gewicht = "1,5", const QString &LiefDat = "05.03.2025")
{
    // Fields that are not set stay empty but keep their semicolon, so every value stays at the
    // position where the import expects it. Adding or dropping a field here shifts the ones after
    // it.
    QStringList F(70);
    F[0] = QString::number(ScanArt);
    F[1] = "04.03.2025 09:00:00";
    F[2] = "12";
    F[5] = AuftrNr;
    F[6] = "03.03.2025";
    F[7] = "12";
    F[15] = LiefDat;
    F[19] = QString::number(PaketNr);
    F[20] = QString::number(Anzahl);
    F[21] = Gewicht;
    F[25] = QString::fromUtf8("Empfänger");
    F[27] = "Domstr. 1";
    F[28] = "D";
    F[29] = Plz;
    F[30] = QString::fromUtf8("Köln");
    return F.join(';');
}

// A hub scan line (".EX4", ".EXS", ".EXP").
QString Ex4(int ScanArt, const QString &AuftrNr, int PaketNr, int Anzahl, int FaNr, const QString &Gewicht = "1,5")
{
    // The line is longer than the fields filled here on purpose: the measures test later writes
    // fields 44 to 46 of the same line and needs them to exist. The receiver's postcode is fixed
    // to 12345, the one Auftrag() stores too.
    QStringList F(75);
    F[0] = QString::number(ScanArt);
    F[1] = "04.03.2025 09:00:00";
    F[2] = "03.03.2025";
    F[3] = AuftrNr;
    F[4] = QString::number(PaketNr);
    F[5] = QString::number(Anzahl);
    F[6] = QString::number(FaNr);
    F[7] = "Kunde";
    F[8] = QString::fromUtf8("Empfänger");
    F[10] = "Domstr. 1";
    F[11] = "D";
    F[12] = "12345";
    F[13] = QString::fromUtf8("Köln");
    F[15] = "05.03.2025";
    F[16] = "12";
    F[17] = "12";
    F[18] = Gewicht;
    F[19] = "1";
    F[20] = "12";
    return F.join(';');
}

} // namespace

// Runs the import without a user. Importiere() opens the import window, the dialog seam hands it
// to Antwort, and Antwort starts the run, answers its questions from Fragen and copies the outcome
// into Status, Saetze and Fehlzeilen. A test therefore writes its files and fills Fragen before it
// calls Importiere(), and checks members, rows and folders afterwards.
class ImportZentraleTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // Stands in for the modal run of each dialog. It is called again from within itself,
        // because questions and messages that come up during BtnStartClick() pass through the same
        // handler while the outer call is still waiting.
        Antwort = [this](QDialog *D, DialogSeam::DialogRecord &R) -> int {
            if (R.kind == "TFImportZentrale") {
                auto *F = static_cast<TFImportZentrale *>(D);
                F->FormShow();
                // FormShow() starts the timer only when it found files. Calling the click directly
                // saves waiting for the timer, and the check keeps a window without files from
                // being started.
                if (F->StartTimer->isActive())
                    F->BtnStartClick();
                // The results are copied here, while the window is at hand; the test body only
                // sees the members.
                Status = F->laStatus->text();
                Saetze = F->EingeleseneSaetze();
                Fehlzeilen = F->Fehlermeldungen();
                return 0;
            }
            // Questions take their answers from the front of Fragen, in the order they are asked.
            // An empty list means No, so a question the test did not foresee cannot block it, but
            // it also does not fail it.
            if (R.dlgType == mtConfirmation)
                return Fragen.isEmpty() ? int(mrNo) : Fragen.takeFirst();
            return mrOk;
        };
    }
    void TearDown() override
    {
        // The hook and the two tour lists are global and outlive a test. The hooks set below
        // capture local variables by reference, so one left in place would reach into a finished
        // test.
        TransferDienste.TourZuweisen = nullptr;
        ClearTourFahrer();
        ClearTourenFeld();
        ImportTest::TearDown();
    }
    // A file of lines in the hub's code page, each ending in CR LF.
    static void Datei(const QString &Pfad, const QStringList &Zeilen)
    {
        // The file is written as bytes, not as text, so that the umlauts take one byte each and
        // the tests on the error copies can compare the content exactly.
        QByteArray B;
        for (const QString &Z : Zeilen)
            B += ToCp1252(Z) + "\r\n";
        Schreibe(Pfad, B);
    }
    void Importiere(int Art, const QString &Beschreibung = "Test")
    {
        Status.clear();
        // -1 tells "the window never opened" apart from 0 lines read, since only the handler for
        // the window sets a real count.
        Saetze = -1;
        ShowImportZentrale(Art, Beschreibung, false);
    }
    // The order of customer 4711 to 12345, priced and stored.
    void Auftrag(const QString &AuftrNr, double Gewicht, int Anzahl)
    {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = AuftrNr;
        V.FaNr = 4711;
        V.AuftrDat = Tag(2025, 3, 3);
        V.LiefName = QString::fromUtf8("Empfänger");
        V.LiefAdr = "Domstr. 1";
        V.LiefLand = "D";
        V.LiefPlz = "12345";
        V.LiefOrt = QString::fromUtf8("Köln");
        V.LiefDatAv = Tag(2025, 3, 5);
        V.LiefZeitBis = 12;
        V.LiefStation = 12;
        V.Gewicht = Gewicht;
        V.Anzahl = Anzahl;
        V.HandPreis = -1;
        V.FestPreis = -1;
        V.VersicherungsKosten = -1;
        V.KurierId = 1;
        Dm->LetzterAuftragAngelegt = false;
        // This call prices the order and also writes it; nothing else here stores the row. Rates,
        // postcodes and customers that the price depends on must be in the tables before.
        Dm->BerechneVorgangPreis(V, 2, false, false, true);
        // A failed ASSERT in a helper leaves only the helper. The test that called it goes on, but
        // is marked as failed.
        ASSERT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = :A", {{"A", AuftrNr}}), 1);
    }
    // Lists files only, so subfolders such as Replik or Archive do not count when a test asks
    // whether the inbound folder is empty. The names are sorted, which lets tests compare whole
    // lists.
    QStringList Ordner(const QString &Pfad) const { return QDir(Pfad).entryList(QDir::Files, QDir::Name); }

    // Answers for the coming confirmations, used up from the front. A delivery import asks two:
    // tour planning first, then the list per driver.
    QList<int> Fragen;
    QString Status;
    int Saetze = -1;
    QStringList Fehlzeilen;
};

TEST_P(ImportZentraleTest, EveryKindLandsInItsRowsAndItsFileIsRemoved)
{
    const QString A = "001200000061", B = "001200000062";
    // deliveries: a 10-character line is skipped, one in quotes loses them,
    // one with a leading quote only keeps it (its first field is no number)
    Datei(FromServerDir + "T1.EX2", {"1234567890", Ex2(2, A, 1, 2, "50667"), "\"" + Ex2(2, A, 2, 2, "50667") + "\"",
                                     "\"" + Ex2(2, A, 3, 3, "50667")});
    ASSERT_TRUE(ImportDateienVorhanden(idaLieferungen));
    Fragen = {mrNo, mrNo}; // no tour planning, no list per driver
    Importiere(idaLieferungen, "Sendungen aus der Zentrale");
    // Four lines are in the file, but the one of 10 characters is not counted. The line with the
    // stray leading quote does count and gets its delivery row; only its scan kind is lost.
    EXPECT_EQ(Saetze, 3);
    EXPECT_EQ(Status, QString::fromUtf8("Es wurden 3 Sätze eingelesen."));
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = :A", {{"A", A}}), 3);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :A AND ScanArtNr = 2", {{"A", A}}), 2);
    EXPECT_EQ(Zahl("SELECT ScanArtNr FROM ScanDat WHERE AuftrNr = :A AND Paket_Nr = 3", {{"A", A}}), 0);
    EXPECT_EQ(Zahl("SELECT FahrerNr FROM Liefern WHERE AuftrNr = :A AND PaketNr = 2", {{"A", A}}), 0); // the queue
    EXPECT_FALSE(QFile::exists(FromServerDir + "T1.EX2"));
    EXPECT_TRUE(Meldungen().contains(QString::fromUtf8("Möchten Sie die Tourenplanung einsetzen\nund alle Touren gleich "
                                                       "den entsprechenden Fahrern zuweisen ?")));
    EXPECT_TRUE(Meldungen().contains(QString::fromUtf8("Möchten Sie eine Übersicht aller Touren je Fahrer ?")));

    // hub scans and the customer module's scans
    Datei(FromServerDir + "T2.EX4", {Ex4(5, B, 1, 1, 4711), Ex4(0, B, 1, 1, 4711)});
    Datei(FromServerDir + "T3.EXS", {Ex4(6, B, 1, 1, 4711)});
    Importiere(idaScans);
    Importiere(idaKdModScans);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :B AND ScanArtNr = 5", {{"B", B}}), 1);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :B AND ScanArtNr = 6", {{"B", B}}), 1);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :B", {{"B", B}}), 2); // scan kind 0 is ignored
    EXPECT_TRUE(Ordner(FromServerDir).isEmpty()) << Ordner(FromServerDir).join(",").toStdString();

    // a pick-up order file of format version 2
    const QString Name = MakePickupDateiName("001300000042", 13, 2, false);
    Schreibe(FromServerDir + Name, Lies(Golden + "/Pickup3Pakete.pickup"));
    Importiere(idaPickup, QString::fromUtf8("Pickup-Aufträge"));
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = '001300000042'"), 1);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM PaketInfo WHERE AuftrNr = '001300000042' AND PaketNr = 3").toDouble(),
                     3.0);
    EXPECT_FALSE(QFile::exists(FromServerDir + Name));

    // with nothing waiting the window is not shown
    DialogSeam::ClearShown();
    Importiere(idaScans);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(Saetze, -1);
}

// The bars move a few times a second, and end where every line's step puts
// them: the file bar full after each file (after the tour list with tour
// planning), the total bar at the bytes of every file.
TEST_P(ImportZentraleTest, TheBarsEndAtTheLastLineOfEachFile)
{
    int Datei_ = -1, DateiMax = -1, Gesamt = -1, GesamtMax = -1;
    // Must be a copy. The new handler calls the old one, and a reference to Antwort would make it
    // call itself without end.
    const auto Vorher = Antwort;
    Antwort = [&](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        // The earlier handler runs the whole import, so the bars have to be read after it to show
        // their final position.
        const int Ergebnis = Vorher(D, R);
        if (R.kind == "TFImportZentrale") {
            auto *F = static_cast<TFImportZentrale *>(D);
            Datei_ = F->PBarDatei->value();
            DateiMax = F->PBarDatei->maximum();
            Gesamt = F->PBarGesamt->value();
            GesamtMax = F->PBarGesamt->maximum();
        }
        return Ergebnis;
    };
    QStringList Z1, Z2;
    for (int i = 0; i < 450; ++i)
        Z1 << Ex2(2, QString("0012%1").arg(100000 + i, 8, 10, QChar('0')), 1, 1, "50667");
    for (int i = 0; i < 30; ++i)
        Z2 << Ex2(2, QString("0013%1").arg(100000 + i, 8, 10, QChar('0')), 1, 1, "50667");
    Datei(FromServerDir + "T1.EX2", Z1);
    Datei(FromServerDir + "T2.EX2", Z2);
    // The sizes have to be taken now, as the import removes the files.
    const qint64 Groesse2 = QFileInfo(FromServerDir + "T2.EX2").size();
    const qint64 Bytes = QFileInfo(FromServerDir + "T1.EX2").size() + Groesse2;
    Fragen = {mrNo, mrNo};
    Importiere(idaLieferungen);
    EXPECT_EQ(Saetze, 480);
    // The file bar starts anew with each file, so after two files its maximum is the size of T2
    // alone. The total bar runs over the bytes of both.
    EXPECT_EQ(DateiMax, Groesse2);
    EXPECT_EQ(Datei_, Groesse2);
    EXPECT_EQ(GesamtMax, Bytes);
    EXPECT_EQ(Gesamt, Bytes);

    Datei(FromServerDir + "T3.EX2", Z2.mid(0, 7));
    // Yes to tour planning: the file bar then runs a second time, over the records of the tour
    // list, and ends at 7 records instead of at the file's bytes.
    Fragen = {mrYes, mrNo};
    Importiere(idaLieferungen);
    EXPECT_EQ(Saetze, 7);
    EXPECT_EQ(DateiMax, 7); // the tour list's records
    EXPECT_EQ(Datei_, 7);
    EXPECT_EQ(Gesamt, GesamtMax);
}

TEST_P(ImportZentraleTest, WaitingFilesByKindAndALoneDepotList)
{
    EXPECT_EQ(GetImportDateiMaske(idaPickup), "*.pickup*");
    // 3 stands for a kind that has no mask. It yields an empty mask and, further down, no waiting
    // files, rather than matching everything.
    EXPECT_EQ(GetImportDateiMaske(3), "");
    EXPECT_EQ(GetImportOrdner(idaKundenmodul), FromServerDir + "Replik/");
    EXPECT_EQ(GetImportOrdner(idaAbgleich), FromServerDir + "Save_Exx/");
    EXPECT_FALSE(ImportDateienVorhanden(idaPickupXml));
    // A depot list alone does not count as waiting. Only the order file that joins it below turns
    // the answer to true, although both match as XML files.
    Schreibe(FromServerDir + "Depots.xml", "<x/>");
    EXPECT_FALSE(ImportDateienVorhanden(idaPickupXml));
    Schreibe(FromServerDir + "0013Auftrag.xml", "<x/>");
    EXPECT_TRUE(ImportDateienVorhanden(idaPickupXml));
    // an EX4 in the inbound folder is no file for the comparison
    Schreibe(FromServerDir + "a.EX4", "x");
    EXPECT_FALSE(ImportDateienVorhanden(idaAbgleich));
    EXPECT_FALSE(ImportDateienVorhanden(3));
}

TEST_P(ImportZentraleTest, CustomerModuleOrdersGetTheLargerWeightSumAndANewPrice)
{
    // The customer needs a rate before Auftrag() runs, because the order is priced when it is
    // stored. The rate has to depend on the weight, or the comparison of the price before and
    // after would show nothing.
    Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "D"}, {"Z2", 8.00}, {"G1kg", 1}, {"G1", 0.50}, {"RabattArt", 0}});
    Zeile("PLZStat", {{"PLZ", 12345}, {"Land", "D"}, {"Ort", "Berlin"}, {"Zone", 2}, {"Station", 12}, {"Tour", 7}});
    Zeile("Firmen", {{"FaNr", 4711}, {"FaName", "Kunde aus dem Stamm"}});
    const QString C = "001200000071", D = "001200000072";
    Auftrag(C, 2.0, 3);
    Auftrag(D, 9.0, 1);
    // Taken before the import, which overwrites the price in the same row.
    const double PreisVorher = Scalar("SELECT GewichtDM FROM Vorgang WHERE AuftrNr = :C", {{"C", C}}).toDouble();
    // For C only the lines of kind 1 are summed: 3.5 + 4.0 = 7.5, more than the stored 2.0, so it
    // replaces it. The kind 2 line with 5.0 is left out, or the sum would be 12.5. For D the sum
    // equals the stored 9.0 and nothing changes.
    Datei(FromServerDir + "Replik/0012_KMOD_1.EXP",
          {Ex4(1, C, 1, 3, 4711, "3,5"), Ex4(1, C, 2, 3, 4711, "4,0"), Ex4(2, C, 3, 3, 4711, "5,0"),
           Ex4(1, D, 1, 1, 4711, "9,0")});
    Importiere(idaKundenmodul, "Import aus Kundenmodul");
    EXPECT_EQ(Saetze, 4);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM Vorgang WHERE AuftrNr = :C", {{"C", C}}).toDouble(), 7.5);
    const double PreisNachher = Scalar("SELECT GewichtDM FROM Vorgang WHERE AuftrNr = :C", {{"C", C}}).toDouble();
    EXPECT_GT(PreisNachher, PreisVorher);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM Vorgang WHERE AuftrNr = :D", {{"D", D}}).toDouble(), 9.0);
    // Both orders get the mark, also D, whose weight stayed the same. The mark therefore says that
    // the order was in a customer-module file, not that it was changed.
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang WHERE SonderZ2 = 1"), 2);
    // the recorded weight differences below the new weight are gone
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM VorgDiff WHERE AuftrNr = :C AND FeldName = 'Gewicht'", {{"C", C}}), 0);
    EXPECT_TRUE(Ordner(FromServerDir + "Replik").isEmpty());

    // a file without "_KMOD" is no customer-module file: no mark, no weight step
    Exec("UPDATE Vorgang SET SonderZ2 = 0, Gewicht = 2");
    Datei(FromServerDir + "Replik/0012_1.EXP", {Ex4(1, C, 1, 3, 4711, "3,5"), Ex4(1, C, 2, 3, 4711, "4,0")});
    Importiere(idaKundenmodul);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang WHERE SonderZ2 = 1"), 0);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM Vorgang WHERE AuftrNr = :C", {{"C", C}}).toDouble(), 2.0);
}

TEST_P(ImportZentraleTest, AtStation330EveryCustomerModuleOrderGetsOnePickUpStopADay)
{
    // The pick-up stop for customer-module orders belongs to this station, so the own station
    // number has to be set before the import.
    EigeneStatNr = 330;
    // The stop takes its name and address from this row and not from the scan line, which calls
    // the customer just "Kunde". Customer 4712 further down has no such row and runs into the
    // message.
    Zeile("Firmen", {{"FaNr", 4711}, {"FaName", "Kunde aus dem Stamm"}, {"FaAdrStrasse", "Ring 2"}, {"FaAdrLand", "D"},
                     {"FaAdrPLZ", "10115"}, {"FaAdrOrt", "Berlin"}});
    const QString E = "033000000081";
    Datei(FromServerDir + "Replik/0330_KMOD_1.EXP", {Ex4(1, E, 1, 1, 4711)});
    Importiere(idaKundenmodul);
    ASSERT_EQ(Zahl("SELECT COUNT(*) FROM Abholen WHERE FaNr = 4711"), 1) << Meldungen().join("|").toStdString();
    EXPECT_EQ(Scalar("SELECT FaName FROM Abholen WHERE FaNr = 4711").toString(), "Kunde aus dem Stamm");
    // the order date lies in the past: the stop is today's
    EXPECT_EQ(Scalar("SELECT Dat FROM Abholen WHERE FaNr = 4711").toDateTime().date(), QDate(2025, 3, 5));
    // a second file of the same day finds the stop
    Datei(FromServerDir + "Replik/0330_KMOD_2.EXP", {Ex4(1, E, 1, 1, 4711)});
    Importiere(idaKundenmodul);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Abholen WHERE FaNr = 4711"), 1);
    // a customer without address is named
    DialogSeam::ClearShown();
    Datei(FromServerDir + "Replik/0330_KMOD_3.EXP", {Ex4(1, "033000000082", 1, 1, 4712)});
    Importiere(idaKundenmodul);
    EXPECT_TRUE(Meldungen().contains("Fehler beim Anlegen einer Abholung:\nAdresse kann nicht ermittelt werden!"))
        << Meldungen().join("|").toStdString();
}

TEST_P(ImportZentraleTest, TourPlanningGivesDriversAndSequenceNumbersAfterTheHighest)
{
    Zeile("PLZStat", {{"PLZ", 50667}, {"Land", "D"}, {"Ort", "Ort"}, {"Station", 7}, {"Tour", 12}});
    Zeile("PLZStat", {{"PLZ", 50668}, {"Land", "D"}, {"Ort", "Ort"}, {"Station", 7}, {"Tour", 12}});
    Zeile("PLZStat", {{"PLZ", 10115}, {"Land", "D"}, {"Ort", "Ort"}, {"Station", 7}, {"Tour", 1}});
    Zeile("PLZStat", {{"PLZ", 20095}, {"Land", "D"}, {"Ort", "Ort"}, {"Station", 7}, {"Tour", 13}});
    // Driver 5 already has the sequence numbers 7 and 3. The new ones must follow the highest, not
    // the count of rows or the last row written, so they start at 8.
    LiefernZeile("Liefern", 1, "000700000001", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 7}});
    LiefernZeile("Liefern", 2, "000700000002", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 3}});
    // the assignment window, as the dispatcher leaves it: tour 12 to driver 5
    int Gezeigt = 0;
    // Takes the place of the assignment window. It is called after the file has been read into
    // TourenFeld and before anything is booked; returning true accepts the assignment left in
    // TourFahrerTab.
    TransferDienste.TourZuweisen = [&] {
        ++Gezeigt;
        EXPECT_EQ(TourenFeld.size(), 6);
        TourFahrerRec T;
        T.Tour = 12;
        // Every slot gets the same driver, so the result does not depend on the day of the week.
        std::fill(std::begin(T.Fahrer), std::end(T.Fahrer), 5);
        TourFahrerTab = {T};
        return true;
    };
    // The lines are deliberately not in the order in which they are booked. The fifth has a
    // delivery date of 20 March, about two weeks after the test's day.
    Datei(FromServerDir + "T.EX2",
          {Ex2(2, "001200000093", 1, 1, "50668"), Ex2(2, "001200000091", 1, 1, "50667"),
           Ex2(2, "001200000092", 1, 1, "10115"), Ex2(2, "001200000094", 1, 1, "20095"),
           Ex2(2, "001200000095", 1, 1, "50668", "1,5", "20.03.2025"), Ex2(2, "001200000096", 1, 1, "50667")});
    Fragen = {mrYes, mrNo};
    Importiere(idaLieferungen);
    EXPECT_EQ(Gezeigt, 1);
    const auto Fahrer = [&](const QString &A) {
        return QString("%1/%2")
            .arg(Zahl("SELECT FahrerNr FROM Liefern WHERE AuftrNr = :A", {{"A", A}}))
            .arg(Zahl("SELECT FahrerReiheNr FROM Liefern WHERE AuftrNr = :A", {{"A", A}}));
    };
    // in key order: 10115 (tour 1: no driver), 20095 (tour 13: not assigned),
    // then tour 12 three times, and last a record too far ahead; rows
    // without a driver are stored in the queue (0)
    const QStringList Erwartet{"0/1", "0/2", "5/8", "5/9", "5/10", "0/1"};
    QStringList Ist;
    for (const char *A : {"001200000092", "001200000094", "001200000091", "001200000096", "001200000093", "001200000095"})
        Ist << Fahrer(A);
    EXPECT_EQ(Ist, Erwartet);
    // Six records were read, but only the three of tour 12 count as assigned; those put into the
    // queue do not.
    EXPECT_TRUE(Meldungen().contains(QString::fromUtf8("Eingelesene Sätze: 6\ndavon zugewiesene Touren: 3")))
        << Meldungen().join("|").toStdString();
    EXPECT_TRUE(TourenFeld.isEmpty());
    EXPECT_TRUE(TourFahrerTab.isEmpty()); // emptied with the window
}

TEST_P(ImportZentraleTest, TourPlanningCountsTheSequenceOnAcrossItsBlocksOfRecords)
{
    // more records than one block of the booking: the driver's sequence goes
    // on without a gap and each record's driver is counted once
    Zeile("PLZStat", {{"PLZ", 50667}, {"Land", "D"}, {"Ort", "Ort"}, {"Station", 7}, {"Tour", 12}});
    LiefernZeile("Liefern", 1, "000700000001", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 7}});
    TransferDienste.TourZuweisen = [&] {
        TourFahrerRec T;
        T.Tour = 12;
        std::fill(std::begin(T.Fahrer), std::end(T.Fahrer), 5);
        TourFahrerTab = {T};
        return true;
    };
    constexpr int Anzahl = 450;
    QStringList Zeilen;
    // All lines share one postcode and thus one tour, so only the consignment number decides the
    // order: 001200000000 comes first, 001200000449 last.
    for (int i = 0; i < Anzahl; ++i)
        Zeilen << Ex2(2, QString("0012%1").arg(i, 8, 10, QLatin1Char('0')), 1, 1, "50667");
    Datei(FromServerDir + "T.EX2", Zeilen);
    Fragen = {mrYes, mrNo};
    Importiere(idaLieferungen);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Liefern WHERE FahrerNr = 5 AND AuftrNr LIKE '0012%'"), Anzahl);
    // Lowest, highest and the number of different values together prove there is no gap and no
    // duplicate: 8 to 457 are exactly 450 numbers. The pattern '0012%' keeps out the row with
    // number 7 that was there before.
    EXPECT_EQ(Zahl("SELECT MIN(FahrerReiheNr) FROM Liefern WHERE AuftrNr LIKE '0012%'"), 8);
    EXPECT_EQ(Zahl("SELECT MAX(FahrerReiheNr) FROM Liefern WHERE AuftrNr LIKE '0012%'"), 7 + Anzahl);
    EXPECT_EQ(Zahl("SELECT COUNT(DISTINCT FahrerReiheNr) FROM Liefern WHERE AuftrNr LIKE '0012%'"), Anzahl);
    // in key order: the consignment numbers rise with the sequence
    EXPECT_EQ(Zahl("SELECT FahrerReiheNr FROM Liefern WHERE AuftrNr = '001200000449'"), 7 + Anzahl);
    // The text has the same place marker twice, and one arg() fills both, since the number read
    // and the number assigned must be equal.
    EXPECT_TRUE(Meldungen().contains(
        QString::fromUtf8("Eingelesene Sätze: %1\ndavon zugewiesene Touren: %1").arg(Anzahl)))
        << Meldungen().join("|").toStdString();
    EXPECT_TRUE(Fehlzeilen.isEmpty()) << Fehlzeilen.join("|").toStdString();
}

TEST_P(ImportZentraleTest, TourPlanningBooksOnRowsWrittenWhileTheToursWereAssigned)
{
    // the file's rows are read before the tours are assigned: a delivery-list
    // row and a parcel row written in between are the ones the booking finds
    Zeile("PLZStat", {{"PLZ", 50667}, {"Land", "D"}, {"Ort", "Ort"}, {"Station", 7}, {"Tour", 12}});
    // The hook is used here as a moment in time: whatever it writes arrives after the file was
    // read and before the booking, as if another workstation had been at work meanwhile.
    TransferDienste.TourZuweisen = [&] {
        LiefernZeile("Liefern", 1, "001200000091", 1, {{"FaName", "Schon da"}, {"FaPLZ", "50667"}, {"PaketGewicht", 9}});
        Zeile("PaketInfo", {{"AuftrNr", "001200000092"}, {"PaketNr", 1}, {"Gewicht", 1.5}, {"LaengeCM", 0},
                            {"BreiteCM", 0}, {"HoeheCM", 0}, {"LaengeIst", 33}, {"BreiteIst", 22}, {"HoeheIst", 11}});
        TourFahrerRec T;
        T.Tour = 12;
        std::fill(std::begin(T.Fahrer), std::end(T.Fahrer), 5);
        TourFahrerTab = {T};
        return true;
    };
    Datei(FromServerDir + "T.EX2", {Ex2(2, "001200000091", 1, 1, "50667"), Ex2(2, "001200000092", 1, 1, "50667")});
    Fragen = {mrYes, mrNo};
    Importiere(idaLieferungen);
    EXPECT_TRUE(Fehlzeilen.isEmpty()) << Fehlzeilen.join("|").toStdString();
    // the row that was there is kept and not made a second time
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = '001200000091'"), 1);
    // The number 1 is the one given in the hook, so the row is the same one and was not deleted
    // and written anew.
    EXPECT_EQ(Zahl("SELECT Nr FROM Liefern WHERE AuftrNr = '001200000091'"), 1);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = '001200000092'"), 1);
    // the line brings no sizes: the parcel row found goes
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM PaketInfo WHERE AuftrNr = '001200000092'"), 0);
}

TEST_P(ImportZentraleTest, TourPlanningBooksTheDriversChosenInTheAssignmentWindow)
{
    Zeile("PLZStat", {{"PLZ", 50667}, {"Land", "D"}, {"Ort", "Ort"}, {"Station", 7}, {"Tour", 12}});
    Zeile("PLZStat", {{"PLZ", 20095}, {"Land", "D"}, {"Ort", "Ort"}, {"Station", 7}, {"Tour", 13}});
    Zeile("Mitarbei", {{"MaNr", 5}, {"MaName", "Erwin"}, {"MAStellung", 2}});
    Zeile("Mitarbei", {{"MaNr", 6}, {"MaName", "Berta"}, {"MAStellung", 2}});
    // tour 12 goes to Berta on Wednesdays (today), tour 13 has no driver
    Zeile("Touren", {{"TourNr", 12}, {"TourName", "Nord"}, {"Fahrer_1", 0}, {"Fahrer_2", 0}, {"Fahrer_3", 6},
                     {"Fahrer_4", 0}, {"Fahrer_5", 0}, {"Fahrer_6", 0}, {"Fahrer_7", 0}});
    Zeile("Touren", {{"TourNr", 13}, {"TourName", "Süd"}, {"Fahrer_1", 0}, {"Fahrer_2", 0}, {"Fahrer_3", 0},
                     {"Fahrer_4", 0}, {"Fahrer_5", 0}, {"Fahrer_6", 0}, {"Fahrer_7", 0}});
    TransferDienste.TourZuweisen = ShowTourZuweisen;
    const auto Import = Antwort;
    // The handler is entered three levels deep: the import window opens the assignment window, and
    // the click on the arrow there opens the choice of driver. Everything else goes on to the
    // copied handler of SetUp().
    Antwort = [&](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        if (R.kind == "TFTourZuweisen") {
            // the dispatcher gives tour 13 to Erwin for today at the cell's arrow
            auto *F = static_cast<TFTourZuweisen *>(D);
            // The window is not really run here, so the steps of showing it are done by hand. They
            // must come before PfeilX is used for the click.
            F->FormShow();
            F->SetzeSpaltenbreiten();
            EXPECT_EQ(F->Grid->rowCount(), 2);
            // Row 1 is the second tour, 13. The 2 pixels put the click inside the arrow rather
            // than on its edge.
            F->GridMouseDown(F->PfeilX[0] + 2, 1);
            F->BtnOKClick();
            // Returns what BtnOKClick() left as the result, as exec() would, so that the caller
            // sees the window as confirmed.
            return F->result();
        }
        if (R.kind == "TFFahrerWahl") {
            auto *W = static_cast<TFFahrerWahl *>(D);
            // The driver is found by name, so the order of the list does not matter. value(0)
            // gives a null pointer instead of a bad access if the name is not listed.
            W->ListBox->setCurrentRow(W->ListBox->row(W->ListBox->findItems("Erwin", Qt::MatchExactly).value(0)));
            return mrOk;
        }
        return Import(D, R);
    };
    Datei(FromServerDir + "T.EX2", {Ex2(2, "001200000091", 1, 1, "50667"), Ex2(2, "001200000094", 1, 1, "20095")});
    Fragen = {mrYes, mrNo};
    Importiere(idaLieferungen);
    // Tour 12 keeps Berta (6) from the table, and tour 13 has Erwin (5) from the click; a choice
    // for one tour must not touch the other.
    EXPECT_EQ(Zahl("SELECT FahrerNr FROM Liefern WHERE AuftrNr = '001200000091'"), 6);
    EXPECT_EQ(Zahl("SELECT FahrerNr FROM Liefern WHERE AuftrNr = '001200000094'"), 5);
}

TEST_P(ImportZentraleTest, ABrokenLineIsNamedTheOthersAreInAndTheFileIsNotReadAgain)
{
    // A line with all its fields except the consignment number. The short line before it fails for
    // the same reason, but is only looked at because 11 characters are just over the limit for
    // skipping.
    const QString Kaputt = Ex2(2, "", 1, 1, "50667");
    Datei(FromServerDir + "K.EX2", {Ex2(2, "001200000101", 1, 1, "50667"), "12345678901", Kaputt,
                                    Ex2(2, "001200000102", 1, 1, "50667")});
    Fragen = {mrNo, mrNo};
    Importiere(idaLieferungen);
    EXPECT_EQ(Saetze, 4); // the line of 11 characters is read and counted
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Liefern"), 2);
    EXPECT_EQ(Fehlzeilen, (QStringList{"Zeile 2: keine Sendungsnummer", "Zeile 3: keine Sendungsnummer"}));
    const QString Kopie = FromServerDir + "Fehler/K.EX2";
    // The copy holds just the two broken lines, byte for byte and with their line ends, so it can
    // be corrected and handed in again without repeating the good ones.
    EXPECT_EQ(Lies(Kopie), ToCp1252("12345678901\r\n" + Kaputt + "\r\n"));
    bool Genannt = false;
    for (const QString &M : Meldungen())
        Genannt |= M.startsWith(QString::fromUtf8("In der Datei \"K.EX2\" konnten diese Zeilen nicht eingelesen werden:\n"
                                                  "Zeile 2: keine Sendungsnummer\nZeile 3: keine Sendungsnummer"));
    EXPECT_TRUE(Genannt) << Meldungen().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(FromServerDir + "K.EX2"));
    // The copy in the Fehler folder has the same extension but does not count as waiting, so the
    // broken lines are not read over and over.
    EXPECT_FALSE(ImportDateienVorhanden(idaLieferungen));
}

TEST_P(ImportZentraleTest, ABrokenScanLineInItsBlockIsNamedAndEveryOtherLineIsInOnce)
{
    const QString A = "001200000151", B = "001200000152";
    Auftrag(A, 3, 2);
    Auftrag(B, 2, 1);
    // B's invoice is printed: its declared measures stay
    Exec("UPDATE Vorgang SET Rech_Gedruckt = 1 WHERE AuftrNr = :B", {{"B", B}});
    Exec("INSERT INTO PaketInfo (AuftrNr, PaketNr, Gewicht, LaengeCM, BreiteCM, HoeheCM, LaengeIst, BreiteIst, HoeheIst) "
         "VALUES (:B, 1, 2, 10, 10, 10, 0, 0, 0)",
         {{"B", B}});
    // Sets length, width and height in a finished scan line. The line must have at least 47
    // fields, which Ex4() provides.
    const auto Mass = [](const QString &Zeile, int L, int Br, int H) {
        QStringList F = Zeile.split(';');
        F[44] = QString::number(L);
        F[45] = QString::number(Br);
        F[46] = QString::number(H);
        return F.join(';');
    };
    // the second line of A's parcel 1 finds the row its first line wrote; a line
    // in quotes loses them
    Datei(FromServerDir + "S.EX4", {Mass(Ex4(5, A, 1, 2, 4711), 40, 30, 20), Mass(Ex4(5, B, 1, 1, 4711), 60, 50, 40),
                                    Ex4(5, "", 1, 1, 4711), Mass(Ex4(6, A, 1, 2, 4711), 50, 20, 20),
                                    "\"" + Ex4(5, A, 2, 2, 4711) + "\"", Mass(Ex4(5, A, 1, 2, 4711), 30, 30, 30)});
    Importiere(idaScans);
    // The count covers lines read, including the broken one.
    EXPECT_EQ(Saetze, 6);
    EXPECT_EQ(Fehlzeilen, QStringList{"Zeile 3: keine Sendungsnummer"});
    const auto Scans = [&](const QString &Nr, int Paket, int Art) {
        return Zahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :A AND Paket_Nr = :P AND ScanArtNr = :S",
                    {{"A", Nr}, {"P", Paket}, {"S", Art}});
    };
    // The first and the last line are the same scan of the same parcel, yet only one row may come
    // of them. The line of kind 6 in between is a scan of its own.
    EXPECT_EQ(Scans(A, 1, 5), 1);
    EXPECT_EQ(Scans(A, 1, 6), 1);
    EXPECT_EQ(Scans(A, 2, 5), 1);
    EXPECT_EQ(Scans(B, 1, 5), 1);
    const auto Masse = [&](const QString &Nr, int Paket) {
        QStringList M;
        // Column names cannot be bound as SQL parameters, so they are put into the text. The
        // declared measures come first, then the actual ones.
        for (const char *Spalte : {"LaengeCM", "BreiteCM", "HoeheCM", "LaengeIst", "BreiteIst", "HoeheIst"})
            M << QString::number(Zahl(QString("SELECT %1 FROM PaketInfo WHERE AuftrNr = :A AND PaketNr = :P").arg(Spalte),
                                      {{"A", Nr}, {"P", Paket}}));
        return M.join(' ');
    };
    EXPECT_EQ(Masse(A, 1), "50 30 30 50 30 30"); // the largest of each
    // B's declared measures stay at 10 because its invoice is printed, while the actual ones still
    // take the scanned values. For A both sets follow the scan.
    EXPECT_EQ(Masse(B, 1), "10 10 10 60 50 40");
    EXPECT_EQ(Lies(FromServerDir + "Fehler/S.EX4"), ToCp1252(Ex4(5, "", 1, 1, 4711) + "\r\n"));
}

TEST_P(ImportZentraleTest, EachImportedFileIsArchivedByDayAndKind)
{
    OptImportArchiv = true;
    // Two answers for each of the two delivery imports; the import of the scans in between the
    // checks asks nothing.
    Fragen = {mrNo, mrNo, mrNo, mrNo};
    Datei(FromServerDir + "A.EX2", {Ex2(2, "001200000111", 1, 1, "50667")});
    Importiere(idaLieferungen);
    // Five seconds later, so that the second file of the same name gets an entry of its own in the
    // day's archive: _100005 next to _100000.
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0, 5)));
    Datei(FromServerDir + "A.EX2", {Ex2(2, "001200000112", 1, 1, "50667")});
    Importiere(idaLieferungen);
    Datei(FromServerDir + "B.EX4", {Ex4(5, "001200000111", 1, 1, 4711)});
    Importiere(idaScans);
    EXPECT_EQ(Ordner(FromServerDir + "Archive"), (QStringList{"20250305_EX2.ZIP", "20250305_EX4.ZIP"}));
    QProcess P;
    // The archive is read with the system's unzip, independent of the code that wrote it. The tool
    // has to be installed where the tests run.
    P.start("unzip", {"-l", FromServerDir + "Archive/20250305_EX2.ZIP"});
    ASSERT_TRUE(P.waitForFinished(10000));
    const QString Liste = QString::fromLocal8Bit(P.readAllStandardOutput());
    EXPECT_TRUE(Liste.contains("A.EX2_20250305_100000")) << Liste.toStdString();
    EXPECT_TRUE(Liste.contains("A.EX2_20250305_100005")) << Liste.toStdString();
    EXPECT_TRUE(Liste.contains("2 files")) << Liste.toStdString();
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Liefern"), 2);
    // the archives hold customers' data: readable by the owner only
    for (const QString &A : {QStringLiteral("20250305_EX2.ZIP"), QStringLiteral("20250305_EX4.ZIP")})
        EXPECT_EQ(QFileInfo(FromServerDir + "Archive/" + A).permissions() &
                      (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                  QFileDevice::Permissions())
            << A.toStdString();
}

TEST_P(ImportZentraleTest, AnArchiveThatCannotBeWrittenIsReportedAndTheFileIsStillImported)
{
    OptImportArchiv = true;
    Fragen = {mrNo, mrNo};
    // A plain file takes the name of the folder, so creating the folder fails on every platform
    // and for every user, without playing with permissions.
    Datei(FromServerDir + "Archive", {"kein Ordner"}); // the archive folder cannot be made
    Datei(FromServerDir + "A.EX2", {Ex2(2, "001200000113", 1, 1, "50667")});
    Importiere(idaLieferungen);
    bool Gemeldet = false;
    // Goes through the recorded dialogs and not just their texts, because the buttons are checked
    // too: the message only informs and offers no way to stop the import.
    for (const auto &R : DialogSeam::Shown())
        if (R.text.startsWith("Fehler bei ") && R.text.endsWith("Datei=" + FromServerDir + "A.EX2")) {
            Gemeldet = true;
            EXPECT_EQ(R.buttons, QStringList{"&OK"});
        }
    EXPECT_TRUE(Gemeldet) << Meldungen().join("|").toStdString();
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Liefern"), 1);
    EXPECT_FALSE(QFile::exists(FromServerDir + "A.EX2"));
}

TEST_P(ImportZentraleTest, TheComparisonImportAsksBeforeEachFurtherFileAndNoKeepsTheRest)
{
    const QString Save = FromServerDir + "Save_Exx/";
    for (int i = 1; i <= 3; ++i)
        Datei(Save + QString("S%1.EX4").arg(i), {Ex4(5, QString("00120000012%1").arg(i), 1, 1, 4711)});
    // The first file is read without a question. Yes then brings in the second, and No leaves S3
    // where it is, so two questions are enough for three files.
    Fragen = {mrYes, mrNo};
    Importiere(idaAbgleich, "Scan-Daten zum Abgleich");
    const QStringList M = Meldungen();
    EXPECT_TRUE(M.contains(QString::fromUtf8("Es sind noch 2 Dateien zu bearbeiten.\nMöchten Sie jetzt die nächste Datei "
                                             "einlesen ?")))
        << M.join("|").toStdString();
    EXPECT_TRUE(M.contains(QString::fromUtf8("Es ist noch eine Datei zu bearbeiten.\nMöchten Sie jetzt die nächste Datei "
                                             "einlesen ?")));
    EXPECT_EQ(Ordner(Save), QStringList{"S3.EX4"});
    EXPECT_EQ(Saetze, 2);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM ScanDat WHERE ScanArtNr = 5"), 2);
    // All answers the questions that follow
    Datei(Save + "S4.EX4", {Ex4(5, "001200000124", 1, 1, 4711)});
    Datei(Save + "S5.EX4", {Ex4(5, "001200000125", 1, 1, 4711)});
    // One answer only. If All did not hold for the rest, the next question would find the list
    // empty, get No and leave files behind.
    Fragen = {mrAll};
    DialogSeam::ClearShown();
    Importiere(idaAbgleich);
    EXPECT_TRUE(Ordner(Save).isEmpty());
    int Gefragt = 0;
    for (const QString &T : Meldungen())
        Gefragt += T.contains("zu bearbeiten") ? 1 : 0;
    EXPECT_EQ(Gefragt, 1);
}

TEST_P(ImportZentraleTest, TheUnattendedRunStartsAndClosesItselfWithoutAMessage)
{
    Datei(FromServerDir + "U.EX4", {Ex4(5, "001200000131", 1, 1, 4711)});
    QStringList Texte;
    bool BleibtOffen = true;
    // Called with each status text while the import is running, which is the only moment at which
    // closing the window during a run can be tried.
    ImportZentraleStatus = [&](const QString &T) {
        Texte << T;
        // Escape during the run is refused
        if (auto *W = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // QDialog turns the Escape key into reject(), so this call does the same as the key.
            W->reject();
            BleibtOffen &= W->isVisible();
        }
    };
    bool Geschlossen = false;
    // Replaces the handler of SetUp(), which never runs the window's event loop. Here the timers
    // themselves have to start and end the run.
    Antwort = [&](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        if (R.kind != "TFImportZentrale")
            return mrOk;
        // the real window with its timers: it imports and closes by itself
        QTimer::singleShot(5000, D, [D] { D->reject(); });
        QElapsedTimer Uhr;
        Uhr.start();
        const int Ergebnis = D->exec();
        Geschlossen = Uhr.elapsed() < 4000;
        return Ergebnis;
    };
    ShowImportZentrale(idaScans, "Scan-Daten aus der Zentrale", true);
    // The callback is global and captures local variables by reference, so it must be gone before
    // the test ends.
    ImportZentraleStatus = nullptr;
    EXPECT_TRUE(Geschlossen);
    EXPECT_TRUE(BleibtOffen);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = '001200000131'"), 1);
    EXPECT_EQ(Meldungen(), QStringList{"Scan-Daten aus der Zentrale"}); // the window only
    ASSERT_EQ(Texte.size(), 2);
    EXPECT_TRUE(Texte[0].startsWith(QString::fromUtf8("Öffne ")) && Texte[0].endsWith("U.EX4..."));
    EXPECT_TRUE(Texte[1].startsWith(QString::fromUtf8("Schließe ")));
}

TEST_P(ImportZentraleTest, WhenTheFilesAreGoneTheWindowSaysSo)
{
    // The window is driven directly, without ShowImportZentrale(), which does not open it when
    // there is nothing to read.
    TFImportZentrale F;
    F.Setup(FromServerDir, "*.EX4", "Scan-Daten", idaScans, false);
    F.FormShow();
    EXPECT_EQ(F.laStatus->text(), "Keine Dateien zum Einlesen vorhanden !");
    EXPECT_FALSE(F.BtnStart->isEnabled());
    EXPECT_FALSE(F.StartTimer->isActive());
    // with files: the counter and the start 10 ms later
    Datei(FromServerDir + "a.EX4", {Ex4(5, "001200000141", 1, 1, 4711)});
    // Showing the window again looks for files anew, so the same window goes from "nothing there"
    // to ready to start.
    F.FormShow();
    EXPECT_EQ(F.laStatus->text(), "Einlesen der Scan-Daten");
    EXPECT_EQ(F.laZaehler->text(), "Datei 0 von 1");
    EXPECT_TRUE(F.StartTimer->isActive());
    F.BtnStartClick();
    EXPECT_EQ(F.BtnAbbruch->text(), "&Ende");
    // isHidden() and not isVisible(): the window itself was never shown, so isVisible() would be
    // false for the button in any case.
    EXPECT_TRUE(F.BtnStart->isHidden());
    EXPECT_EQ(F.laStatus->text(), "Es wurde ein Satz eingelesen.");
    EXPECT_TRUE(F.laDatei->text().isEmpty());
}

TEST_P(ImportZentraleTest, ARunKilledInMidFileLeavesNoRowOfThatFileAndTheFileStays)
{
    const QByteArray Zeile = Lies(Golden + "/Pickup3Pakete.pickup");
    const QString Name = MakePickupDateiName("001300000042", 13, 2, false);
    // The same order line twice, so that the run can be killed after the first line has been
    // written and before the file is finished.
    Schreibe(FromServerDir + Name, Zeile + Zeile);
    // The import runs in a process of its own, as a kill would otherwise end the test too. The
    // helper learns through the environment which database and folder to use, and so works on the
    // same data as the checks below.
    const TDbConnectParams &P = Db->Params();
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("IMPORT_BACKEND", P.Backend == TDbBackend::MariaDB ? "MariaDB" : "SQLite");
    Env.insert("IMPORT_DATEI", P.FilePath);
    Env.insert("IMPORT_HOST", P.Host);
    Env.insert("IMPORT_PORT", QString::number(P.Port));
    Env.insert("IMPORT_DATENBANK", P.DatabaseName);
    Env.insert("IMPORT_BENUTZER", P.User);
    Env.insert("IMPORT_KENNWORT", P.Password);
    Env.insert("IMPORT_ORDNER", FromServerDir);
    QProcess Lauf;
    Lauf.setProcessEnvironment(Env);
    Lauf.start(TRAMBEL_IMPORT_HELFER, QStringList{});
    ASSERT_TRUE(Lauf.waitForFinished(60000));
    const QString Ausgabe = QString::fromUtf8(Lauf.readAllStandardError());
    // the first line was written, with its pick-up stop, before the kill
    ASSERT_EQ(Lauf.exitStatus(), QProcess::CrashExit) << Ausgabe.toStdString();
    EXPECT_TRUE(Ausgabe.contains("Soll jetzt eine Anfahrt")) << Ausgabe.toStdString();
    EXPECT_TRUE(QFile::exists(FromServerDir + Name));
    // Rows written for the first line must vanish with the broken connection. This holds only as
    // long as a file's rows are committed together and the file is removed after that, not before.
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang"), 0);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM PaketInfo"), 0);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Abholen"), 0);
    // the next run reads the file
    Importiere(idaPickup);
    // Both lines are read, but they carry the same order number, so one order results. Leftovers
    // of the killed run would show up in these counts.
    EXPECT_EQ(Saetze, 2);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang"), 1);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM PaketInfo"), 2);
    EXPECT_FALSE(QFile::exists(FromServerDir + Name));
}

// Supplies the database parameter for the TEST_P bodies above; without it they would not be run.
INSTANTIATE_DB_TEST_SUITE(ImportZentraleTest);
