// The scan line of the hub exchange, held to hand-written golden lines, and the
// day's scan export file with its counterpart lines and concurrent writers.

#include "LiefernFixture.h"

#include "platform/text/Codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {
// Returns the raw bytes, so the comparison covers encoding and line endings too. A golden file
// that can't be opened gives "(fehlt)" rather than nothing; otherwise a missing one would equal
// the empty result Inhalt() gives for an export file that was never written.
QByteArray Golden(const QString &Name)
{
    QFile f(QStringLiteral(TRAMBEL_TEST_GOLDEN_DIR) + "/" + Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}
} // namespace

// The tests write through Dm and then read the day file back through Tagesdatei(), Inhalt() and
// Zeilen(), so they check bytes on disk. A test that counts lines depends on every earlier write
// to that file in the same test.
class ScanZeileTest : public LiefernTest {
protected:
    void SetUp() override
    {
        LiefernTest::SetUp();
        // Voll() leaves AuftrZone and QOVZone unset; zones 3 and 2 of this row, which has its
        // country and postcode, are what the first test reads back for them.
        Zeile("PLZStat", {{"PLZ", 12345}, {"Land", "D"}, {"Ort", "Düsseldorf"}, {"Zone", 3}, {"QOVZone", 2}});
    }
    QString Tagesdatei() { return Dm->GetExpFileName(".EX3"); }
    // A missing file and an empty one look the same here, so tests that expect no export ask
    // QFile::exists instead.
    QByteArray Inhalt()
    {
        QFile f(Tagesdatei());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QList<QByteArray> Zeilen()
    {
        // Splitting at the line feed alone leaves the carriage return on each line, which lets the
        // tests check the ending. "a\r\nb\r\n" gives "a\r", "b\r" and an empty piece, which is
        // dropped below. A last line without its line feed stays in the list, and an empty file
        // gives no lines.
        QList<QByteArray> z = Inhalt().split('\n');
        if (!z.isEmpty() && z.last().isEmpty())
            z.removeLast();
        return z;
    }
    // A record with every field of the line set.
    static TLieferRec1 Voll()
    {
        TLieferRec1 L;
        L.AuftrDat = Tag(2025, 2, 28);
        L.AuftrNr = "001200000042";
        L.PaketNr = 2;
        L.PaketAnzahl = 3;
        L.KundenNr = 12;
        L.KundenName = "Müller & Söhne";
        L.FaName = "Jürgen Weiß";
        L.FaAnsprech = "Frau Öztürk";
        L.FaAdr = "Hauptstraße 5";
        L.FaLand = "D";
        L.FaPlz = "12345";
        L.FaOrt = "Düsseldorf";
        // The semicolon is also the field separator, so this value shows that the writer replaces
        // it: it comes back as a comma.
        L.AuftrBemerkung = "Bitte klingeln; Hinterhof";
        L.AuftrLieferDat = Tag(2025, 3, 4);
        L.AuftrLieferZeit = 12;
        L.AuftrStationNach = 7;
        L.PaketGewicht = 12.5;
        L.Art1 = 2;
        L.Art2 = 1;
        L.AuftrSonderlstg = 5;
        L.AuftrNNPreis = 99.9;
        L.AuftrWWPreis = 1000;
        L.NNZahlArt = 1;
        L.Waehrung = 978;
        L.AuftrStation = 12;
        L.FaTel = "0211/123456";
        L.Status7 = 1;
        L.RetVersNr = "R1234567";
        L.Tour = 15;
        L.AuftrStatus2 = 4;
        L.QOVWarteZeit = 10;
        L.QOVSonderleistung = 8;
        L.QOVEndpreis = 23.4;
        L.QOVEndpreisManuell = true;
        L.ScanExtraKosten = 7;
        L.PaketInfo.LaengeIst = 40;
        L.PaketInfo.BreiteIst = 30;
        L.PaketInfo.HoeheIst = 20;
        L.PaketInfo.RefPaketNr = "RP-2";
        L.AbholLand = "A";
        L.AbholPLZ = "1010";
        L.AbholOrt = "Wien";
        L.AbholZone = 4;
        L.ProjektNr = "P-77";
        L.AustauschVSNr = "001200000043";
        L.AuftragStatus = 2;
        L.RefAuftragNr = "REF-1";
        L.AbholName = "Bäckerei Groß";
        L.AbholAnsprech = "Herr Maß";
        L.AbholName3 = "Hinterhaus";
        L.AbholStrasse = "Ringstraße";
        L.AbholHausNr = "12a";
        L.AbholDatum = Tag(2025, 2, 27);
        L.AbholZeitVon = 8;
        L.AbholZeitBis = 12;
        L.LieferName3 = "2. OG";
        L.LieferHausNr = "5";
        L.LieferZeitVon = 9;
        L.Bemerkung = "Zerbrechlich";
        return L;
    }
};

TEST_P(ScanZeileTest, LineWithEveryFieldMatchesTheGoldenLine)
{
    // The number 55 is the scan number handed to ErstelleZeileEX3 below, which ties this remark to
    // the line. It is joined to the receiver with a blank: "Frau Weiß" and "Garage; links" read
    // back as "Frau Weiß Garage, links".
    Zeile("ScanBemerkung", {{"StationsNr", 7}, {"ScanDatId", 55}, {"Bemerkung", "Garage; links"}});
    QString Z;
    Dm->ErstelleZeileEX3(Voll(), 55, 6, 2, 7, 3, 4, QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9)), Tag(2025, 3, 3), 0,
                         "Frau Weiß", Z);
    // 68 separators make 69 fields. The two semicolons inside the order and scan remarks would
    // bring the count to 70 if they were left in.
    EXPECT_EQ(Z.count(u';'), 68);
    // ErstelleZeileEX3 gives the line without its ending, so the ending is added before the bytes
    // are compared in the export's code page.
    EXPECT_EQ(ToCp1252(Z) + "\r\n", Golden("ScanZeileVoll.EX3"));

    // Read back, the line gives the fields it carries.
    TLieferRec1 R;
    Dm->EX4ToLieferRec1(Z, false, R);
    const TLieferRec1 L = Voll();
    EXPECT_EQ(R.ScanArtNr, 6);
    EXPECT_EQ(R.ScanDatumZeit, QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9)));
    EXPECT_EQ(R.AuftrNr, L.AuftrNr);
    EXPECT_EQ(R.AuftrDat, L.AuftrDat);
    EXPECT_EQ(R.KundenName, "Müller & Söhne");
    EXPECT_EQ(R.FaName, L.FaName);
    EXPECT_EQ(R.AuftrBemerkung, "Bitte klingeln, Hinterhof");
    EXPECT_EQ(R.PaketGewicht, 12.5);
    EXPECT_EQ(R.AuftrNNPreis, 99.9);
    EXPECT_EQ(R.Paket_ZustandNr, 2);
    EXPECT_EQ(R.ScanFiliale, 7);
    EXPECT_EQ(R.Scan_BeNr, 4);
    EXPECT_EQ(R.AuftrZone, 3);
    EXPECT_EQ(R.QOVZone, 2);
    EXPECT_EQ(R.RetVersNr, L.RetVersNr);
    EXPECT_EQ(R.Tour, 15);
    EXPECT_EQ(R.QOVEndpreis, 23.4);
    EXPECT_TRUE(R.QOVEndpreisManuell);
    EXPECT_EQ(R.Scanbemerkung, "Frau Weiß Garage, links");
    EXPECT_EQ(R.PaketInfo.LaengeIst, 40);
    EXPECT_EQ(R.PaketInfo.RefPaketNr, "RP-2");
    EXPECT_EQ(R.ProjektNr, "P-77");
    EXPECT_EQ(R.AbholName, L.AbholName);
    EXPECT_EQ(R.AbholDatum, L.AbholDatum);
    EXPECT_EQ(R.AbholZeitBis, 12);
    EXPECT_EQ(R.LieferName3, "2. OG");
    EXPECT_EQ(R.VersionsInfo, "V/4/8.0.18");
    EXPECT_EQ(R.Bemerkung, L.Bemerkung);

    // A line break inside a value becomes a blank.
    TLieferRec1 M = Voll();
    // Both kinds of break are covered; the carriage return and line feed together must give one
    // blank, not two.
    M.FaName = "Zeile 1\r\nZeile 2\nZeile 3";
    Dm->ErstelleZeileEX3(M, 0, 6, 2, 7, 3, 4, QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9)), Tag(2025, 3, 3), 0, "",
                         Z);
    // Sections count from 0, so this is the ninth field, the one that carries FaName.
    EXPECT_EQ(Z.section(u';', 8, 8), "Zeile 1 Zeile 2 Zeile 3");
    EXPECT_FALSE(Z.contains(u'\n'));
}

TEST_P(ScanZeileTest, ParcelWithoutDeliveryRowWritesTheGoldenLine)
{
    OptScanExport = true;
    const QDateTime t(QDate(2025, 3, 3), QTime(8, 15));
    Dm->WriteTxtScanDat(0, "001200000099", 5, 1, 1, 7, 3, 3, t, Tag(2025, 3, 3), 0, "", 0, "", 0, 0, 0, 0, false,
                        false);
    // The name holds 05 03 25 and then 0007, while the scan is dated 3 March: the day in the name
    // is not the scan's.
    EXPECT_EQ(Tagesdatei(), ToServerDir + "0503250007.EX3");
    EXPECT_EQ(Inhalt(), Golden("ScanZeileOhneLiefern.EX3"));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    // customers' data: readable by the owner only, also a file that was readable by all
    const QFileDevice::Permissions Andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther;
    // Masking leaves only the group and other bits, so the result must be empty whatever the
    // owner's bits are.
    EXPECT_EQ(QFileInfo(Tagesdatei()).permissions() & Andere, QFileDevice::Permissions());
    // Opens up the existing file, so the next write has to restrict it again; setting permissions
    // only on creation would fail the check after it.
    QFile::setPermissions(Tagesdatei(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther);
    Dm->WriteTxtScanDat(0, "001200000099", 5, 1, 1, 7, 3, 3, t, Tag(2025, 3, 3), 0, "", 0, "", 0, 0, 0, 0, false,
                        false);
    EXPECT_EQ(QFileInfo(Tagesdatei()).permissions() & Andere, QFileDevice::Permissions());
}

TEST_P(ScanZeileTest, OutForDeliveryScanIsFollowedByItsDeliveredScan)
{
    OptScanExport = true;
    const QString A = "001200000060";
    LiefernZeile("Liefern", 1, A, 1, {{"AuftrStation", 12}, {"FaLand", "D"}, {"FaPLZ", "12345"}});
    LiefernZeile("Liefern", 2, A, 2, {{"AuftrStation", 12}});
    const QDateTime t7(QDate(2025, 3, 5), QTime(9, 30));
    // Both kind-7 scans are stored before the kind-6 lines are written, and storing them adds no
    // line: the first line in the file is the kind-6 one. They differ in receiver and in the
    // second last argument, 1 against 3, and only the first is later written as a counterpart.
    Dm->NewMakeNewScanDat(A, 7, 1, 1, 7, 5, 5, t7, Tag(2025, 3, 5), 0, "Frau A", 0, 0, 1, ""); // handed over
    Dm->NewMakeNewScanDat(A, 7, 2, 1, 7, 5, 5, t7, Tag(2025, 3, 5), 0, "", 0, 0, 3, "");       // not met
    const QDateTime t6(QDate(2025, 3, 5), QTime(8, 0));
    Dm->WriteTxtScanDat(90, A, 6, 1, 1, 7, 5, 5, t6, Tag(2025, 3, 5), 0, "", 0, "", 0, 0, 0, 0, false, false);
    Dm->WriteTxtScanDat(91, A, 6, 2, 1, 7, 5, 5, t6, Tag(2025, 3, 5), 0, "", 0, "", 0, 0, 0, 0, false, false);
    const QList<QByteArray> Z = Zeilen();
    // Parcel 1 gives its kind-6 line and the kind-7 counterpart, parcel 2 only its kind-6 line: 2
    // + 1 = 3. The assertion stops the test before the indexed checks could run past the list.
    ASSERT_EQ(Z.size(), 3);
    EXPECT_TRUE(Z[0].startsWith("6;05.03.2025 08:00:00;"));
    EXPECT_TRUE(Z[1].startsWith("7;05.03.2025 09:30:00;"));
    // The blank after the name is the joint between receiver and remark; it stays when the remark
    // is empty.
    EXPECT_TRUE(Z[1].contains(";Frau A ;"));
    EXPECT_TRUE(Z[2].startsWith("6;"));
    EXPECT_TRUE(FromCp1252(Z[2]).section(u';', 4, 4) == "2");
    for (const QByteArray &z : Z) {
        EXPECT_TRUE(z.endsWith('\r'));
        EXPECT_EQ(z.count(';'), 68);
    }

    // Only this line: no counterpart.
    QFile::remove(Tagesdatei());
    // The same call as for parcel 1 above except for the last argument, which holds the
    // counterpart back. The file was removed first so that the count starts at zero.
    Dm->WriteTxtScanDat(90, A, 6, 1, 1, 7, 5, 5, t6, Tag(2025, 3, 5), 0, "", 0, "", 0, 0, 0, 0, false, true);
    EXPECT_EQ(Zeilen().size(), 1);
}

TEST_P(ScanZeileTest, WhatWritesNoLine)
{
    const QString A = "001200000070";
    const QDateTime t = Jetzt();
    LiefernZeile("Liefern", 1, A, 1, {{"AuftrStation", 7}}); // an order of the own station
    LiefernZeile("Liefern", 2, A, 2, {{"AuftrStation", 12}});
    OptScanExport = false;
    // Parcel 2 belongs to station 12 and would qualify for export, so the switch alone keeps the
    // file from being made.
    Dm->WriteTxtScanDat(0, A, 5, 2, 1, 7, 3, 3, t, t, 0, "", 0, "", 0, 0, 0, 0, false, false);
    EXPECT_FALSE(QFile::exists(Tagesdatei()));
    OptScanExport = true;
    // With the switch on, two other reasons remain: this parcel's order is of station 7 itself,
    // and the next call is a kind-1 scan without the export flag.
    Dm->WriteTxtScanDat(0, A, 5, 1, 1, 7, 3, 3, t, t, 0, "", 0, "", 0, 0, 0, 0, false, false);
    Dm->WriteTxtScanDat(0, A, 1, 2, 1, 7, 3, 3, t, t, 0, "", 0, "", 0, 0, 0, 0, false, false);
    EXPECT_FALSE(QFile::exists(Tagesdatei()));
    // A pick-up scan with the export flag goes out, its dimensions as declared ones.
    Dm->WriteTxtScanDat(0, A, 1, 2, 1, 7, 3, 3, t, t, 0, "", 0, "", 0, 50, 40, 30, true, false);
    ASSERT_EQ(Zeilen().size(), 1);
    // The call passed 50, 40 and 30, yet these three fields stay 0 for a kind-1 scan. The kind-6
    // scan further down fills the same fields with 51;41;31.
    EXPECT_EQ(FromCp1252(Zeilen()[0]).section(u';', 44, 46), "0;0;0");
    // Through the scan insert: a new delivery scan with ScanReady 0 writes its line, with 100 not.
    Dm->MakeNewScanDat(A, 6, 2, 1, 7, 3, 3, t, t, 0, "", 0, 0, "", 0, "", 51, 41, 31, false);
    // The count rises only from 1 to 2 over both inserts, so this one, with ScanReady 100, added
    // nothing.
    Dm->MakeNewScanDat(A, 6, 2, 1, 7, 3, 3, t, t, 100, "", 0, 0, "", 0, "", 0, 0, 0, false);
    ASSERT_EQ(Zeilen().size(), 2);
    EXPECT_EQ(FromCp1252(Zeilen()[1]).section(u';', 44, 46), "51;41;31");
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

// Two workstations append to one day file at once: every line arrives whole.
TEST_P(ScanZeileTest, TwoProcessesAppendWholeLines)
{
    constexpr int N = 1000;
    const TDbConnectParams &P = Db->Params();
    // Must match what SchreiberDatenbank takes apart: a plain file path for SQLite, otherwise
    // host, port and database split at the colon and the slash.
    const QString Ziel = P.Backend == TDbBackend::SQLite
                             ? P.FilePath
                             : P.Host + ":" + QString::number(P.Port) + "/" + P.DatabaseName;
    // Starting from the inherited environment keeps what the helper needs to load and run. User
    // and password go through the two variables the helper reads, not through its arguments.
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("QT_QPA_PLATFORM", "offscreen");
    Env.insert("TRAMBEL_SCHREIBER_BENUTZER", P.User);
    Env.insert("TRAMBEL_SCHREIBER_PASSWORT", P.Password);
    QProcess Eins, Zwei;
    for (QProcess *p : {&Eins, &Zwei})
        p->setProcessEnvironment(Env);
    const QString Art = P.Backend == TDbBackend::SQLite ? "sqlite" : "mariadb";
    // Both are started before either is waited for, so that their writes can overlap. The helper
    // sets its clock and station itself, so both append to the file Inhalt() reads, and each has
    // its own consignment number to tell the lines apart.
    Eins.start(TRAMBEL_SCANZEILEN_SCHREIBER, {Art, Ziel, ToServerDir, "001200000081", QString::number(N)});
    Zwei.start(TRAMBEL_SCANZEILEN_SCHREIBER, {Art, Ziel, ToServerDir, "001200000082", QString::number(N)});
    for (QProcess *p : {&Eins, &Zwei}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        // The exit code counts the messages shown while writing; 100 means a wrong number of
        // arguments and 101 a database that did not open.
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QByteArray Alles = Inhalt();
    EXPECT_TRUE(Alles.endsWith("\r\n"));
    const QList<QByteArray> Z = Zeilen();
    // The helper passes true as the last argument, so no counterpart lines are added and each call
    // accounts for one line: 2 * 1000 = 2000.
    ASSERT_EQ(Z.size(), 2 * N);
    int Von1 = 0, Von2 = 0;
    for (const QByteArray &z : Z) {
        EXPECT_EQ(z.count(';'), 68);
        EXPECT_TRUE(z.endsWith('\r'));
        // The semicolons on both sides match the number as a whole field. Each hit adds 1, so a
        // lost or mixed-up line shows in the two sums even when the total is right.
        Von1 += z.contains(";001200000081;");
        Von2 += z.contains(";001200000082;");
    }
    EXPECT_EQ(Von1, N);
    EXPECT_EQ(Von2, N);
}

INSTANTIATE_DB_TEST_SUITE(ScanZeileTest);
