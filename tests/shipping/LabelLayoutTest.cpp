// The label layouts of every carrier: ZPL byte for byte against labels written
// out by hand from their element tables, received on a printer's raw port and
// once through a CUPS raw queue; the drawn forms as PDF with their texts and
// barcodes read back.

#include "PdfText.h"
#include "RohDrucker.h"
#include "TestCups.h"
#include "TestHilfen.h"

#include "base/Msgdlg.h"
#include "base/NORV_Printer.h"
#include "data/Globals.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/print/Spooler.h"
#include "records/Kuriere.h"
#include "shipping/UZebraLabel.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QByteArray Golden(const QString &Name)
{
    QFile F(QStringLiteral(TRAMBEL_TEST_GOLDEN_DIR) + "/" + Name);
    // A file that cannot be opened gives an empty array. The comparing test therefore checks for
    // empty first, so that a missing file is reported by its name.
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// One label's data; the defaults are the sample the golden files were written from.
struct TLabel {
    // The defaults fit together: order 123412345678 as parcel 1 of 2 gives the code
    // 1234123456780102 that many tests expect. Changing one of them changes the golden files and
    // the expected texts of the drawn labels.
    int32_t Kurier = 1;
    int PaketNr = 1, Anzahl = 2;
    // Twelve digits do not fit into 32 bits.
    int64_t AuftrNr = 123412345678;
    int Tour = 0, PartnerStation = 5;
    QString KurierKundenNr = "100 KS", KurierStatName = "7", KdNr = "4711", Druckdatum = "26.12.2026",
            LiefDatum = "28.12.2026", Von = "8", Bis = "12";
    double Gewicht = 2.36;
    QString Land = "D", Plz = "53111", Ort = "Bonn", StationsCode = "047", TagText = "Feiertag",
            Anweisung = "Bitte klingeln", Tel = "0228 1", AbsName = "Kasseler Kurierdienst GmbH", AbsTel = "0561 1",
            ZielName = QString::fromUtf8("Bonn Süd"), ZielTel = "0228 9", PaketBarcode = "123456789012",
            LiefName = QString::fromUtf8("Müller GmbH"), Ansprech = QString::fromUtf8("Frau Weiß"),
            Name3 = "Lager 3", Adr = QString::fromUtf8("Hauptstraße 5"), AbsStrasse = "Am Hof 1",
            AbsPlzOrt = "34117-Kassel", StatKennung = "BONX";
    int Produkt = 5;
    // Filled by a function called on the spot, because the record needs three assignments and
    // TLabel should still work as a plain default value.
    PaketInfoRec Info = [] {
        PaketInfoRec I;
        I.LaengeCM = 40, I.BreiteCM = 30, I.HoeheCM = 20;
        return I;
    }();
    int AuftrStation = 7, QOVStation = 100, LiefStation = 47, Status = 0;
    QString Linie = "0042";
};

// The one place where the fields meet the long parameter list of SetLabelDaten. Most parameters
// are strings side by side, so two in the wrong order would compile and only show up as wrong text
// on a label.
void Fuelle(TGenericLabel &L, const TLabel &D)
{
    L.SetLabelDaten(D.Kurier, D.PaketNr, D.AuftrNr, D.Anzahl, D.Tour, D.PartnerStation, D.KurierKundenNr,
                    D.KurierStatName, D.KdNr, D.Druckdatum, D.LiefDatum, D.Von, D.Bis, D.Gewicht, D.Land, D.Plz,
                    D.Ort, D.StationsCode, D.TagText, D.Anweisung, D.Tel, D.AbsName, D.AbsTel, D.ZielName,
                    D.ZielTel, D.PaketBarcode, D.LiefName, D.Ansprech, D.Name3, D.Adr, D.AbsStrasse, D.AbsPlzOrt,
                    D.StatKennung, D.Produkt, D.Info, D.AuftrStation, D.QOVStation, D.LiefStation, D.Status,
                    D.Linie);
}

// Which layout a case prints (PrintLabel chooses by carrier; the slots held
// ready for the program's switches are called directly).
enum class Layout { NachKurier, Zustell, Linie, DeKuScan, Wert, Depot };

void Drucke(TGenericLabel &L, Layout Art)
{
    // Without a default branch the compiler can warn when a new Layout value is not handled here.
    switch (Art) {
    case Layout::NachKurier: L.PrintLabel(); break;
    case Layout::Zustell: L.PrintZustellLabel(); break;
    case Layout::Linie: L.PrintLinienLabel(); break;
    case Layout::DeKuScan: L.PrintDeKuLabel(); break;
    case Layout::Wert: L.PrintWertLabel(); break;
    case Layout::Depot: L.PrintDepotLabel(); break;
    }
}

// Starts from the sample and changes only what the function touches, so a case can be written
// inline and shows just what is special about it.
TLabel Mit(std::function<void(TLabel &)> Aendern)
{
    TLabel D;
    Aendern(D);
    return D;
}

// The cases that the golden files hold, label by label.
struct TFall {
    // One case is one print job: its labels go through the same label object one after another,
    // and the golden file holds them in that order.
    const char *Golden;
    Layout Art;
    int RandRechts, RandOben;
    QList<TLabel> Labels;
};

QList<TFall> ZplFaelle()
{
    // ETL and ILO get the same data and stand in one golden file, so only the carrier can make a
    // difference between the two labels.
    const auto Etl = [](int32_t Kurier) {
        return Mit([=](TLabel &D) {
            D.Kurier = Kurier, D.PaketBarcode = "12345678901234", D.PaketNr = 3, D.Anzahl = 12, D.Bis = "16",
            D.KurierStatName = "WWW/987", D.StatKennung = "German Swap";
        });
    };
    const auto Tof = [](const QString &Land, const QString &Plz, const QString &Ort) {
        return Mit([=](TLabel &D) {
            // The number is given with dashes as it is read by people; the test below expects the
            // barcode field to hold the bare digits 123456789.
            D.Kurier = 32, D.PaketBarcode = "123-456-789", D.PaketNr = 3, D.Anzahl = 4, D.KurierStatName = "DS",
            D.Land = Land, D.Plz = Plz, D.Ort = Ort;
        });
    };
    const auto Ncl = [](const QString &Land, const QString &Plz, const QString &Ort) {
        return Mit([=](TLabel &D) {
            D.Kurier = 8, D.AuftrNr = 12345678, D.PaketBarcode = "123456", D.PartnerStation = 5123,
            D.KurierStatName = "BER", D.StatKennung = "12", D.Land = Land, D.Plz = Plz, D.Ort = Ort;
        });
    };
    const auto Abhol = [](int Nr, int Anzahl, const QString &Von, const QString &Bis, const QString &Land,
                          const QString &Plz, const QString &Ort) {
        return Mit([=](TLabel &D) {
            // Used once with a delivery window and once with empty times, and for a parcel at home
            // and one abroad, so that both branches stand in the same job.
            D.Kurier = 256, D.PaketBarcode = "12345678901", D.StatKennung = "12345678901", D.KurierKundenNr = "4711",
            D.PaketNr = Nr, D.Anzahl = Anzahl, D.Von = Von, D.Bis = Bis, D.Land = Land, D.Plz = Plz, D.Ort = Ort;
        });
    };
    // Only the delivery label is printed with margins, 25 and 13, so its golden positions include
    // them. The others are written without margins.
    return {
        {"Zustell.zpl", Layout::Zustell, 25, 13,
         {TLabel(), Mit([](TLabel &D) { D.PaketNr = 2, D.Produkt = 21, D.Status = 1; }),
          Mit([](TLabel &D) { D.PaketNr = 2, D.Produkt = 19; })}},
        {"Linie.zpl", Layout::Linie, 0, 0, {Mit([](TLabel &D) { D.Status = 2; })}},
        {"Hestrup.zpl", Layout::NachKurier, 0, 0, {Mit([](TLabel &D) { D.Kurier = 2; })}},
        {"DeKuScan.zpl", Layout::DeKuScan, 0, 0,
         {Mit([](TLabel &D) { D.Kurier = 256, D.Land = "A", D.Plz = "1010", D.Ort = "Wien", D.Tour = 12; }),
          Mit([](TLabel &D) { D.Kurier = 256, D.PaketNr = 2, D.KurierStatName = "BER", D.Tour = 12; })}},
        {"Wert.zpl", Layout::Wert, 0, 0, {Mit([](TLabel &D) { D.PaketBarcode = "WS123456", D.PartnerStation = 7; })}},
        {"EtlIlo.zpl", Layout::NachKurier, 0, 0, {Etl(4), Etl(128)}},
        {"Tof.zpl", Layout::NachKurier, 0, 0, {Tof("D", "12345", "Berlin"), Tof("A", "1010", "Wien")}},
        {"Ncl.zpl", Layout::NachKurier, 0, 0, {Ncl("D", "53111", "Bonn"), Ncl("A", "1010", "Wien")}},
        {"Abhol.zpl", Layout::NachKurier, 0, 0,
         {Abhol(1, 1, "8", "12", "D", "53111", "Bonn"), Abhol(2, 3, "", "", "A", "1010", "Wien")}},
    };
}

class LabelLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitKurierGlobals();
        // Has to be the number that trans-o-flex has in KurierListe and in the cases below.
        KurierTrans = 32;
        KurierListe = {{1, "Wendrel Nachtexpress", "WXN", 100, 0, false}, {2, "Hestrup", "HSP", 0, 0, false},
                       {4, "Euro Transport Logistik", "ETL", 0, 0, false}, {8, "NCL", "NCL", 0, 0, false},
                       {32, "trans-o-flex", "TOF", 0, 0, false}, {128, "ILO Logistik", "ILO", 0, 0, false},
                       {256, "DeKu", "DKU", 0, 0, false}, {512, "UPS", "UPS", 0, 0, false}};
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({1});
        // Process-wide state, like Station760 below, that an earlier test could have left behind;
        // the golden files hold for the cleared state.
        ZplErsterParameter().clear();
        Station760 = false;
    }
    void TearDown() override
    {
        InitKurierGlobals();
        // The queues of this test's server go away with it, so the shared printer unit reads its
        // list again and drops the page size set by the labels.
        Printer()->Refresh();
        Printer()->SetPageSizeMM(QSizeF());
        DialogSeam::SetScript(nullptr);
    }
    // One ZPL object on Drucker printing the case's labels.
    static void Zpl(const QString &Drucker, const TFall &F)
    {
        // All labels of a case run between one Create and one Destroy, so they reach the printer
        // as a single job. Reading Fehler after Destroy also catches an error from the end of the
        // run.
        TZebraLabel Z;
        Z.Create(Drucker, 970, 1490, F.RandRechts, F.RandOben, 0, 0, true, true);
        ASSERT_TRUE(Z.Bereit);
        for (const TLabel &D : F.Labels) {
            Fuelle(Z, D);
            Drucke(Z, F.Art);
        }
        Z.Destroy();
        EXPECT_EQ(Z.Fehler, "") << F.Golden;
    }
};

} // namespace

TEST_F(LabelLayout, ZplOfEveryLayoutByteForByte)
{
    RohDrucker D;
    ASSERT_TRUE(D.Starte());
    const QList<TFall> Faelle = ZplFaelle();
    for (const TFall &F : Faelle)
        Zpl(D.Adresse(), F);
    const QList<QByteArray> Jobs = D.WarteAufJobs(int(Faelle.size()));
    // Jobs are matched to cases by position, as the cases are printed one after another. One job
    // too many or too few would make each later comparison meaningless, so the test stops here.
    ASSERT_EQ(Jobs.size(), Faelle.size());
    for (int i = 0; i < Faelle.size(); ++i) {
        const QByteArray Soll = Golden(Faelle[i].Golden);
        ASSERT_FALSE(Soll.isEmpty()) << Faelle[i].Golden;
        EXPECT_EQ(Jobs[i], Soll) << Faelle[i].Golden;
    }
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    // what the cases are about, found in the labels as written out
    const QByteArray Zustell = Golden("Zustell.zpl");
    // ^FWR turns the text by a quarter, so the next line lies at a smaller x: 268 for the first
    // part, 220 for the second, with y unchanged.
    EXPECT_TRUE(Zustell.contains("^FO268,40^A0,30,30^FDWendrel^FS^FO220,40^A0,30,30^FDLetter WZ^FS"))
        << "a long product name split at its first blank, margins added";
    EXPECT_TRUE(Zustell.contains("^FDWertsendung^FS^FO220,40^A0,30,30^FDAustausch^FS"));
    // The station code BONX is cut to three letters on this label.
    EXPECT_TRUE(Zustell.contains("^FDBON^FS"));
    EXPECT_FALSE(Zustell.contains("^FDBONX^FS"));
    // \xdb is a solid block in the printer's character set and frames the word on both sides.
    EXPECT_TRUE(Golden("Tof.zpl").contains("^FD\xdb  EURODIS  \xdb^FS"));
    // The dashes of 123-456-789 are gone in the barcode; N, N, N leaves out the printed digits.
    EXPECT_TRUE(Golden("Tof.zpl").contains("^B2R,280,N,N,N^FD>:123456789^FS"));
    const QByteArray Wert = Golden("Wert.zpl");
    // ~DG loads the picture into the printer: 4096 bytes in rows of 16 make 256 rows of 128 dots.
    // ^XG then places it, and ^ID at the end deletes it again.
    EXPECT_TRUE(Wert.startsWith("^XA^CI6^FWR~DG001.GRF,04096,016,"));
    EXPECT_TRUE(Wert.contains("^FT656,1056^XG001.GRF,1,1^FS"));
    EXPECT_TRUE(Wert.endsWith("^XZ^XA^ID001.GRF^FS^XZ")) << "no graphic stays in the printer";
}

TEST_F(LabelLayout, AJobThroughTheCupsRawQueueArrivesUnchanged)
{
    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    RohDrucker D;
    ASSERT_TRUE(D.Starte());
    // The queue forwards to the same kind of receiver as the direct test, so the golden file can
    // be used unchanged; a filter that altered the data would show here.
    ASSERT_TRUE(Cups.AddQueue("Zebra-Port", "socket://" + D.Adresse()));
    Printer()->Refresh();
    // One case is enough, as the way through the queue is tested here and not the layout. The
    // printer is named in small letters on purpose.
    for (const TFall &F : ZplFaelle())
        if (QByteArray(F.Golden) == "Abhol.zpl")
            Zpl("zebra-port", F);
    // The print server stands in between and needs longer than a direct connection, hence the
    // longer wait.
    const QList<QByteArray> Jobs = D.WarteAufJobs(1, 20000);
    ASSERT_EQ(Jobs.size(), 1);
    EXPECT_EQ(Jobs[0], Golden("Abhol.zpl"));
}

namespace {

// Runs pdftoppm and zbarimg on the first page: the decoded codes, sorted.
// With TRAMBEL_LABEL_BILDER set to a folder, the pictures stay there to be looked at.
QStringList Barcodes(const QString &Pdf, const QStringList &Mehr = {})
{
    const QString Ordner = qEnvironmentVariable("TRAMBEL_LABEL_BILDER");
    const QString Png = Ordner.isEmpty() ? Pdf + "-bild"
                                         : Ordner + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                               "-" + QFileInfo(Pdf).baseName();
    QProcess R;
    // -singlefile writes exactly one picture under the given name plus .png, without a page
    // number, so the next step can name it.
    R.start("pdftoppm", {"-r", "600", "-png", "-singlefile", Pdf, Png});
    R.waitForFinished(60000);
    QProcess Z;
    // All kinds of code are switched off and only Code 128 and interleaved 2 of 5 allowed again,
    // the latter from four digits up, so that lines and text are less likely to be read as a code.
    Z.start("zbarimg", QStringList{"--quiet", "--raw", "-Sdisable", "-Scode128.enable", "-Si25.enable", "-Si25.min=4"} +
                           Mehr + QStringList{Png + ".png"});
    Z.waitForFinished(60000);
    QStringList Codes = QString::fromUtf8(Z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The order in which codes are found depends on the picture. Sorted here and in Codes, two
    // lists can be compared directly. If a tool fails the list is empty and the comparison fails
    // too.
    Codes.sort();
    return Codes;
}

class DrawnLabel : public LabelLayout {
protected:
    void SetUp() override
    {
        // The base sets carriers and dialog answers first; the server and its queue come after
        // that, and Refresh last, when the default printer is known.
        LabelLayout::SetUp();
        ASSERT_TRUE(Cups.Start());
        ASSERT_TRUE(Cups.AddQueue("Zebra"));
        QString Fehler;
        ASSERT_TRUE(Spooler::SetzeStandardDrucker("Zebra", Fehler));
        Printer()->Refresh();
    }
    // The PDFs of the labels of one run (one document each).
    QStringList Zeichne(const QList<TLabel> &Labels, Layout Art = Layout::NachKurier, bool Standard = true,
                        bool Quer = true, int RandRechts = 0, int RandOben = 0)
    {
        TGenericLabel L;
        L.Create("Zebra", 970, 1490, RandRechts, RandOben, 0, 0, Quer, Standard);
        for (const TLabel &D : Labels) {
            Fuelle(L, D);
            Drucke(L, Art);
        }
        L.Destroy();
        EXPECT_EQ(L.Fehler, "");
        // WaitForJobs is given the total on the queue, so the count runs on over the whole test.
        // After one label, a run of two waits for three jobs, and mid(1) returns the two new ones.
        Anzahl += int(Labels.size());
        const QStringList Jobs = Cups.WaitForJobs("Zebra", Anzahl);
        return Jobs.mid(Anzahl - int(Labels.size()));
    }
    QString Zeichne1(const TLabel &D, Layout Art = Layout::NachKurier, bool Standard = true, bool Quer = true)
    {
        // If no job arrived this gives an empty name, and the checks on texts and codes then fail
        // instead of an index running out of range.
        return Zeichne({D}, Art, Standard, Quer).value(0);
    }
    static void EnthaeltAlle(const QString &Pdf, const QStringList &Texte)
    {
        const QString Text = PdfText(Pdf);
        for (const QString &Soll : Texte)
            EXPECT_TRUE(Text.contains(Soll)) << Soll.toStdString() << "\n" << Text.toStdString();
    }
    TestCups Cups;
    // Labels sent to the queue so far. A test that prints without Zeichne has to add its own, or
    // the next call would return the wrong PDFs.
    int Anzahl = 0;
};

// Expected codes in the order Barcodes gives them.
QStringList Codes(QStringList C)
{
    C.sort();
    return C;
}

QStringList U(std::initializer_list<const char *> Texte)
{
    QStringList L;
    for (const char *T : Texte)
        L << QString::fromUtf8(T);
    return L;
}

} // namespace

TEST_F(DrawnLabel, OwnNetworkDeliveryLineSmallAndDepotLabels)
{
    const QString Zustell = Zeichne1(TLabel(), Layout::Zustell);
    // Values derived from the sample: times 8 and 12 become 08:00-12:00h, 2.36 becomes 2,36 kg
    // with a comma, parcel 1 of 2 becomes 01/02. The sender's name is looked for only up to its
    // 20th character.
    EnthaeltAlle(Zustell, U({"Kasseler Kurierdiens", "Liefer-", "Datum:", "Termin:", "0042", "28.12.2026",
                             "Feiertag", "08:00-12:00h", "Station:", "047", "Kunden-Nr.: 4711", "Scandatum:",
                             "26.12.2026", "Gewicht:", "Anzahl", "2,36 kg", "01/02", "Volumen: (cm)", "40 x 30 x 20",
                             "Ausgeliefert durch:", "Bonn Süd", "0228 9", "Exportstation:", "100 KS", "Wendrel",
                             "Letter WZ", "D -53111", "Bonn", "Bitte klingeln", "Müller GmbH", "Lager 3",
                             "Frau Weiß", "Hauptstraße 5", "BON"}));
    EXPECT_FALSE(PdfText(Zustell).contains("BONX"));
    EXPECT_EQ(Barcodes(Zustell), Codes({"1234123456780102"}));

    const QString Linie = Zeichne1(Mit([](TLabel &D) { D.Status = 1; }), Layout::Linie);
    EnthaeltAlle(Linie, U({"0007 123412345678 0102", "Express", "Line", "Wendrel Letter WZ", "Austausch",
                           "40 x 30 x 20 cm", "Empfangsdepot:", "BONX", "Masterdepot", "Linie", "00", "Depot",
                           "0047", "Versender:", "34117-Kassel", "Empfänger:", "D-53111 Bonn", "Lieferdatum:",
                           "Sendung:", "1234123456780102", "bis:", "12:00h"}));
    // The line code puts the ordering station in front, 7 padded to four digits: 0007, then
    // 123412345678, 01 and 02.
    EXPECT_EQ(Barcodes(Linie), Codes({"00071234123456780102"}));

    // the small routing label: short date, window without minutes, the third name line for the contact
    const QString Klein = Zeichne1(Mit([](TLabel &D) {
                                       // Station 7 must appear as 0007 in the delivery depot. The
                                       // contact is emptied so that the third name line can take
                                       // its place.
                                       D.LiefDatum = "24.12.2014", D.Ansprech.clear(), D.LiefStation = 7;
                                   }),
                                   Layout::NachKurier, false);
    EnthaeltAlle(Klein, U({"DoriziLinienScan", "WendrelDepotScan", "ML-Routing", "530", "Zustellung am:",
                           "24.12.14", "08-12", "Müller GmbH", "Lager 3", "Hauptstraße 5", "D-53111 Bonn",
                           "Feiertag", "0042", "Zustelldepot: 0007", "1234 12345678 01 02 530"}));
    EXPECT_FALSE(PdfText(Klein).contains("24.12.2014"));
    // The two codes differ only at the end: the longer one is the parcel code with 530 added, as
    // in the printed line with blanks.
    EXPECT_EQ(Barcodes(Klein), Codes({"1234123456780102", "1234123456780102530"}));

    const QString Depot = Zeichne1(TLabel(), Layout::Depot, false);
    EnthaeltAlle(Depot, U({"0007 123412345678 0102", "Depot", "0047"}));
    EXPECT_EQ(Barcodes(Depot), Codes({"00071234123456780102"}));
}

TEST_F(DrawnLabel, PartnerLabelsWithTheirTextsAndBarcodes)
{
    const QString Hsp = Zeichne1(Mit([](TLabel &D) { D.Kurier = 2; }));
    // The number 123456789012 is printed in three parts, 123, 45678901 and 2, while the barcode
    // holds it whole. Partner station 5 and station 7 are both padded to three digits.
    EnthaeltAlle(Hsp, U({"123", "45678901", "2", "53111", "Gewicht:", "Packstücke:", "01 von 02",
                         "1234123456780102", "Versender:", "Kasseler Kurierdienst GmbH", "Empfänger:", "53111 Bonn",
                         "005", "Zustelldatum:", "ScanDatum:", "Exportstation:", "Sendung:",
                         "12345678901", "007"}));
    EXPECT_EQ(Barcodes(Hsp), Codes({"123456789012", "1234123456780102"}));

    const QString Etl = Zeichne1(Mit([](TLabel &D) {
        D.Kurier = 4, D.PaketBarcode = "12345678901234", D.PaketNr = 3, D.Anzahl = 12, D.Bis = "16",
        D.KurierStatName = "BER", D.StatKennung = "German Swap";
    }));
    EnthaeltAlle(Etl, U({"123-456-789012 34", "03 von 12", "BER", "German Swap", "D-53111 Bonn",
                         "Zustelldatum: 28.12.2026", "1234123456780312", "ETL", "Termin", "16:00h", "Feiertag",
                         "Bitte klingeln"}));
    EXPECT_FALSE(PdfText(Etl).contains("ILO")) << "an ETL parcel is marked with its own network";
    // Parcel 3 of 12 ends the second code with 0312; the partner's number stays complete in the
    // code although the print breaks it up.
    EXPECT_EQ(Barcodes(Etl), Codes({"12345678901234", "1234123456780312"}));

    const QString Ncl = Zeichne1(Mit([](TLabel &D) {
        D.Kurier = 8, D.AuftrNr = 12345678, D.PaketBarcode = "123456", D.PartnerStation = 5123,
        D.KurierStatName = "BER", D.StatKennung = "12", D.Land = "A", D.Plz = "1010", D.Ort = "Wien";
    }));
    // Both numbers start with the ordering station as 0007: followed by the partner number 123456
    // it is the SDG number, followed by the order number 12345678 the consignment note.
    EnthaeltAlle(Ncl, U({"SDG-NR:", "0007123456", "Frachtbrief:", "000712345678", "Gewicht kg:", "2,36",
                         "Packstücke:", "Info:", "Termin: 12:00h", "Abs:", "Debitor 5123", ".BER.", "Wien",
                         "Linie:", "Destination:", "EXP", "A-1010 Wien", "123456"}));
    // The order number has only eight digits here and is filled up to twelve, so the parcel code
    // keeps its length of sixteen.
    EXPECT_EQ(Barcodes(Ncl), Codes({"0000123456780102", "123456"}));

    const QString DeKu = Zeichne1(Mit([](TLabel &D) {
                                      D.Kurier = 256, D.PaketBarcode = "12345678901", D.KurierStatName = "7",
                                      D.Land = "A", D.Plz = "1010", D.Ort = "Wien", D.Tour = 12;
                                  }),
                                  Layout::DeKuScan);
    EnthaeltAlle(DeKu, U({"Auftragsstation:", "Kasseler Kurierdienst GmbH 100 KS", "A-1010 Wien", "007",
                          "Wendrel Nachtexpress", "Depot 135", "135", "12", "005", "Zustelldatum: 28.12.2026"}));
    EXPECT_EQ(Barcodes(DeKu), Codes({"123456789012", "1234123456780102"}))
        << "the partner number with its check digit";
    // A station name that is not a number is printed as it stands, where the 7 above became 007.
    const QString DeKuBer =
        Zeichne1(Mit([](TLabel &D) { D.Kurier = 256, D.KurierStatName = "BER"; }), Layout::DeKuScan);
    EnthaeltAlle(DeKuBer, U({"BER", "53111 Bonn"}));

    const QString Wert =
        Zeichne1(Mit([](TLabel &D) { D.PaketBarcode = "WS123456", D.PartnerStation = 7, D.Linie = ""; }),
                 Layout::Wert);
    EnthaeltAlle(Wert, U({"Absender", "Kasseler Kurierdienst GmbH", "NEXT DAY", "Datum: 28.12.2026",
                          "Gewicht: 2,36", "Wertsendung", "007", "Müller GmbH", "D-53111 Bonn", "WS123456"}));
    // zbarimg names a code it finds twice once: each direction on its own
    EXPECT_EQ(Barcodes(Wert, {"-Sx-density=0"}), Codes({"WS123456"})) << "the turned code";
    EXPECT_EQ(Barcodes(Wert, {"-Sy-density=0"}), Codes({"WS123456"})) << "the upright code";
}

TEST_F(DrawnLabel, PickUpLabelsOfARunStandAlike)
{
    const auto Abhol = [](int Nr, int Anzahl, const QString &Von, const QString &Bis, const QString &Barcode) {
        return Mit([=](TLabel &D) {
            D.Kurier = 256, D.PaketBarcode = Barcode, D.StatKennung = "12345678901", D.KurierKundenNr = "4711",
            D.PaketNr = Nr, D.Anzahl = Anzahl, D.Von = Von, D.Bis = Bis;
        });
    };
    // portrait, as the label printing turns DeKu labels; margins that the drawn labels would exchange
    const QStringList Pdfs = [&] {
        // Both labels go through one object, because the test is about what the first label leaves
        // behind for the second.
        TGenericLabel L;
        L.Create("Zebra", 970, 1490, 40, 20, 0, 0, false, true);
        for (const TLabel &D : {Abhol(1, 1, "8", "12", "12345678901"), Abhol(2, 3, "", "", "1234")}) {
            Fuelle(L, D);
            L.PrintLabel();
        }
        L.Destroy();
        EXPECT_EQ(L.Fehler, "");
        // Printed without Zeichne, so the running count is raised by hand; Zeichne1 further down
        // relies on it.
        Anzahl += 2;
        return Cups.WaitForJobs("Zebra", 2);
    }();
    ASSERT_EQ(Pdfs.size(), 2);
    EnthaeltAlle(Pdfs[0], U({"12345678901", "005", "0000", "DE", "53111", "1 von 1", "Absender:", "Auftraggeber:",
                             "Abholer:", "4711", "Kasseler Kurierdienst GmbH", "Am Hof 1", "34117-Kassel",
                             "28.12.2026", "08:00 - 12:00", "Empfänger:", "DE-53111 Bonn", "Gewicht (Packstück):",
                             "Sendung besteht aus", "2,36 kg", "1 Paket", "Sendungsnummer:"}));
    // An empty window is printed as 00:00 - 17:00, and the word for the parcels changes from 1
    // Paket to 3 Paketen.
    EnthaeltAlle(Pdfs[1], U({"2 von 3", "00:00 - 17:00", "3 Paketen"}));
    EXPECT_FALSE(PdfText(Pdfs[0]).contains("Keine Alternativzustellung"));
    EXPECT_EQ(Barcodes(Pdfs[0]), Codes({"123456789012", "1234123456780101"}));
    // 1234 with its check digit 2; an odd count of digits gets a leading 0 in interleaved 2 of 5
    EXPECT_EQ(Barcodes(Pdfs[1]), Codes({"012342", "1234123456780203"}));

    // both at the place the configured margins give
    auto Platz = [](const QString &Pdf, const QString &Wort) {
        for (const PdfWort &W : PdfWoerter(Pdf))
            if (W.Text == Wort)
                return W.Box.topLeft();
        return QPointF(-1, -1);
    };
    const QPointF Erstes = Platz(Pdfs[0], "Absender:");
    const QPointF Zweites = Platz(Pdfs[1], "Absender:");
    ASSERT_GE(Erstes.x(), 0);
    EXPECT_NEAR(Erstes.x(), Zweites.x(), 0.1);
    EXPECT_NEAR(Erstes.y(), Zweites.y(), 0.1);
    // X 40 and the right margin's 32 dots, not the top margin's 16
    EXPECT_NEAR(Erstes.x(), 4.0 + 3.2, 0.3);

    // The 4096 added to tour 3 is what brings the note against alternative delivery onto the
    // label; the labels above, with tour 0, must not have it.
    const QString Ka = Zeichne1(Mit([](TLabel &D) { D.Kurier = 256, D.Tour = 4096 + 3; }), Layout::NachKurier,
                                true, false);
    EnthaeltAlle(Ka, U({"Keine Alternativzustellung", "KA"}));
}

TEST_F(DrawnLabel, TransOFlexOnlyShowsItsMessageAndUpsPrintsNothing)
{
    // Made here and not through Zeichne, since that would wait for jobs that never come and the
    // counter has to be read from the object.
    TGenericLabel L;
    L.Create("Zebra", 970, 1490, 0, 0, 0, 0, true, true);
    for (int i = 1; i <= 2; ++i) {
        Fuelle(L, Mit([&](TLabel &D) { D.Kurier = 32, D.PaketNr = i; }));
        L.PrintLabel();
    }
    Fuelle(L, Mit([](TLabel &D) { D.Kurier = 512; }));
    L.PrintLabel();
    L.Destroy();
    // Two and not three: the UPS label counts as nothing to do, not as a label that failed to
    // print.
    EXPECT_EQ(L.NichtGedruckt, 2);
    ASSERT_EQ(DialogSeam::Shown().size(), 2) << "once per parcel";
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Noch nicht implementiert!");
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "StandardMessageBox") << "the plain box, not the program's own";
    EXPECT_EQ(DialogSeam::Shown()[0].dlgType, int(mtCustom));
    EXPECT_EQ(DialogSeam::Shown()[0].buttons, QStringList{"OK"});
    // There is no event to wait for when nothing is printed, so a job that was sent by mistake
    // gets half a second to appear.
    QThread::msleep(500);
    EXPECT_TRUE(Cups.Jobs("Zebra").isEmpty());
}
