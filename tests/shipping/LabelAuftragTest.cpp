// The labels of an order and of a customer-module import on SQLite and
// MariaDB: what the labels are given, which layout prints, the automatic scans
// and the mark of done orders; ZPL of a saved order on a printer's raw port.

#include "RohDrucker.h"
#include "TestDb.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "data/KurierCodes.h"
#include "masterdata/UAuswahlKurier.h"
#include "shipping/ULabelDruck.h"
#include "shipping/UTestlabel.h"
#include "shipping/UPaketLabel.h"
#include "shipping/UZebraLabel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// What one label was given, and the layout that printed it.
struct TGedruckt {
    // The member order matters: Nimm fills this struct with one braced list by position. A string
    // added or moved here has to move there too, because two swapped strings would still compile
    // and the tests would compare the wrong fields.
    QString Layout, StationsCode, LiefTagText, PaketBarcode, Gewicht, ZielStatName, Linie, LiefName, KurierKundenNr,
        StatKennung, LiefDatum;
    int Kurier = 0, PaketNr = 0, PaketAnzahl = 0;
    PaketInfoRec Info;
};
// Lives outside the label class because the printing code makes its label objects through
// LabelFabrik, where a test has no hold on them. SetUp empties the list, and a test that prints in
// several steps clears it in between.
QList<TGedruckt> Gedruckt;
// The answer BeginDruck gives; a test sets it to false to play a printer that cannot be used.
bool DruckerBereit = true;

// Replaces only the start and end of the print and four of the layout methods. The base class
// still takes the data and chooses the layout by carrier, so the record shows its real decision. A
// layout not overridden here runs the code of the base, which is how the trans-o-flex message
// appears in the tests.
class TAufnahme : public TGenericLabel {
public:
    bool BeginDruck(const QString &) override { return DruckerBereit; }
    void EndDruck() override { Bereit = false; }
    // Copies the fields at the moment a layout is called, since one label object can be filled
    // again for the next parcel. The list has to follow the member order of TGedruckt.
    void Nimm(const QString &Layout)
    {
        Gedruckt << TGedruckt{Layout,       StationsCode, LiefTagText,  PaketBarcode, Gewicht, ZielStatName, Linie,
                              LiefName,     KurierKundenNr, StatKennung, LiefDatum,    Kurier,  PaketNr,
                              PaketAnzahl,  PaketInfo};
    }
    void PrintRoutingLabel() override { Nimm("Routing"); }
    void PrintRoutingLabel2() override { Nimm("Routing2"); }
    void PrintHspLabel() override { Nimm("Hsp"); }
    void PrintAbholLabel() override { Nimm("Abhol"); }
};

// Runs on a database chosen by the test parameter. The tests compare whole texts and padded
// numbers, so the fixture sets up the globals and master rows those values come from.
class LabelAuftrag : public DbTest {
protected:
    void SetUp() override
    {
        // Saved before anything else in SetUp, so that TearDown and the tests with real ZPL output
        // have the true factory to go back to.
        AlteFabrik = LabelFabrik;
        DbTest::SetUp();
        for (const QString &s : SchemaStatements({"Vorgang", "AbholAdr", "PaketInfo", "ScanDat", "ScanBemerkung",
                                                  "Station", "PLZStat", "PLZStatA", "LandKenn", "SettingExt", "HspPLZ",
                                                  "EtlPLZ", "IloPLZ", "KepPLZ", "NCLPLZ", "TransPLZ", "DeKuRouting",
                                                  "DeKuAuftrag", "HspTalon", "TransTalon", "StationExt", "Deleted"}))
            Exec(s);
        // Comes before the assignments below, which have to hold over whatever this sets.
        InitKurierGlobals();
        KurierKEP = 16;
        KurierTrans = 32;
        KurierListe = {{1, "Wendrel Nachtexpress", "WXN", 100, 0, false}, {2, "Hestrup", "HSP", 0, 0, false},
                       {16, "KEP Kurier", "KEP", 0, 0, false}, {256, "DeKu", "DKU", 0, 0, false}};
        // The carrier numbers are single bits, so a set of carriers fits into one number: 1 + 2 +
        // 16 + 256 = 275, the same four as in KurierListe. KurierTrans, 32, is left out of both.
        KurierMaske = 1 | 2 | 16 | 256;
        KurierAnzahl = KurierListe.size();
        EigeneStatNr = 100;
        EigenerStatName = "Kassel";
        SettingKuerzel = "KS";
        SettingTel = "0561 1";
        SettingStrasse = "Am Hof 1";
        SettingPlz = "34117";
        SettingOrt = "Kassel";
        AktMaNr = 12;
        DeKuDepotNr = 0;
        HatSpalteStationLinie = true;
        AuftragImportFlag = 7;
        LabelDruckerEinstellung = TLabelDruckerEinstellung();
        // Fixes the clock on a Saturday, the date that the orders of Auftrag carry and the import
        // runs are started with. Without it the results would depend on the day the tests run.
        SetzeUhr(QDateTime(QDate(2026, 12, 26), QTime(10, 0)));
        Zeile("Station", {{"StatNr", 7}, {"StatName", "Dresden"}, {"StatTelefon", "0351 9"}, {"StatKennung", "DRS"},
                          {"Linie", 42}});
        Zeile("Station", {{"StatNr", 335}, {"StatName", "International"}, {"StatKennung", "INT"}});
        // The postcode is a number here, so 01067 is stored as 1067, while the orders carry it as
        // text with its leading zero.
        Zeile("PLZStat", {{"PLZ", 1067}, {"Land", "D"}, {"Ort", "Dresden"}, {"Zone", 1}, {"Station", 7},
                          {"Tour", 3}, {"Kuriere", 1}});
        Zeile("SettingExt", {{"KurierID", 2}, {"FeldWert02", "77"}});
        Gedruckt.clear();
        DruckerBereit = true;
        // The factory's bool is ignored: whichever kind of label the printing code asks for, it
        // gets the recorder. Tests that need real output put AlteFabrik back first.
        LabelFabrik = [](bool) { return std::make_unique<TAufnahme>(); };
        AbholAuftragTransfer = nullptr;
    }
    // Factory, transfer function, clock, printer settings and carrier tables belong to the whole
    // process. Left as they are, a later test in the same program would print into the recorder or
    // call a function whose captured variables are gone.
    void TearDown() override
    {
        LabelFabrik = AlteFabrik;
        AbholAuftragTransfer = nullptr;
        SetzeUhr(QDateTime());
        LabelDruckerEinstellung = TLabelDruckerEinstellung();
        InitKurierGlobals();
        DbTest::TearDown();
    }
    // Stores an order that is ready to print: own network, one parcel, delivery on a Monday, mark
    // 1. Mehr replaces single columns or adds new ones, so a test names only what makes its order
    // different; {"KurierId", 16} changes the carrier and nothing else.
    void Auftrag(const QString &Nr, QVariantMap Mehr = {})
    {
        QVariantMap W{{"AuftrNr", Nr}, {"FaNr", 4711}, {"AuftrDat", QDateTime(QDate(2026, 12, 26), QTime(9, 0))},
                      {"LiefName", QString::fromUtf8("Müller GmbH")}, {"LiefLand", "D"}, {"LiefPlz", "01067"},
                      {"LiefOrt", "Dresden"}, {"LiefStation", 7}, {"KurierId", 1}, {"SendArtNr", 0},
                      {"Anzahl", 1}, {"Gewicht", 2.0}, {"LiefZeitVon", 8}, {"LiefZeitBis", 12},
                      {"LiefDatAv", QDateTime(QDate(2026, 12, 28), QTime(0, 0))}, {"SonderZ2", 1},
                      {"RefAuftragNr", "REF-" + Nr}, {"AuftrStation", 100}};
        for (auto i = Mehr.begin(); i != Mehr.end(); ++i)
            W[i.key()] = i.value();
        Zeile("Vorgang", W);
    }
    // Cuts the long parameter list down to what the tests vary. The reference is built as "REF-"
    // plus the order number, the same value that Auftrag stores, and the weight of 2.0 is that of
    // the stored order as well.
    bool Drucke(int Kurier, const QString &Nr, const QDateTime &Datum, bool Feiertag, int Station, int Anzahl = 1,
                const QString &Land = "D", const QString &Plz = "01067")
    {
        return PrintVorgangLabels(Kurier, Nr, 0, 0, "4711", Land, Plz, "Dresden", "", "", Feiertag, Datum, 8, 12,
                                  Station, "", 100, Anzahl, 2.0, 0, 0, 0, "Zebra", "REF-" + Nr, 0, 100);
    }
    // Reads the mark of an order: in these tests 1 means still to be printed and 2 means done.
    int SonderZ2(const QString &Nr) { return Scalar("SELECT SonderZ2 FROM Vorgang WHERE AuftrNr = :N", {{"N", Nr}}).toInt(); }
    int Scans(const QString &Nr, int Art)
    {
        return Scalar("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :N AND ScanArtNr = :A", {{"N", Nr}, {"A", Art}})
            .toInt();
    }
    // Gives the texts in the order the dialogs were shown, so comparing the whole list also checks
    // their number and sequence.
    QStringList Texte() const
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            T << R.text;
        return T;
    }
    TLabelFabrik AlteFabrik;
};

} // namespace

TEST_P(LabelAuftrag, OwnNetworkLabelsCarryTheStationOfTheRouting)
{
    Auftrag("010000000001");
    ASSERT_TRUE(Drucke(KurierQov, "010000000001", QDateTime(QDate(2026, 12, 28), QTime(0, 0)), false, 7, 2));
    ASSERT_EQ(Gedruckt.size(), 2);
    const TGedruckt &E = Gedruckt[0];
    EXPECT_EQ(E.Layout, "Routing");
    EXPECT_EQ(E.StationsCode, "007") << "station 7 padded to three digits";
    EXPECT_EQ(E.ZielStatName, "Dresden");
    EXPECT_EQ(E.Linie, "0042");
    EXPECT_EQ(E.LiefName, QString::fromUtf8("Müller GmbH")) << "the recipient of the stored order";
    EXPECT_EQ(E.KurierKundenNr, "100 KS");
    EXPECT_EQ(E.StatKennung, "DRS");
    EXPECT_EQ(E.PaketBarcode, "REF-010000000001") << "the own network prints the reference number";
    EXPECT_EQ(E.LiefDatum, "28.12.2026");
    // 28 December 2026 is a Monday and the holiday flag is off, so there is no day to point out.
    EXPECT_EQ(E.LiefTagText, "");
    EXPECT_EQ(Gedruckt[1].PaketNr, 2);
    EXPECT_EQ(Gedruckt[1].PaketAnzahl, 2);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(LabelAuftrag, DeliveryDayTextsAndTheForeignDestinationWithoutRouting)
{
    Auftrag("010000000002");
    struct Fall {
        QDate Datum;
        bool Feiertag;
        QString Text;
    };
    // 27 December 2026 is a Sunday: without the flag the label says Sonntag, with it Feiertag, so
    // the holiday goes before the weekday. The 25th is a Friday and shows that the flag also works
    // on an ordinary weekday.
    for (const Fall &F : QList<Fall>{{QDate(2026, 12, 27), false, "Sonntag"},
                                     {QDate(2026, 12, 26), false, "Samstag"},
                                     {QDate(2026, 12, 27), true, "Feiertag"},
                                     {QDate(2026, 12, 25), true, "Feiertag"}}) {
        Gedruckt.clear();
        Drucke(KurierQov, "010000000002", QDateTime(F.Datum, QTime(0, 0)), F.Feiertag, 7);
        ASSERT_EQ(Gedruckt.size(), 1);
        EXPECT_EQ(Gedruckt[0].LiefTagText, F.Text) << F.Datum.toString().toStdString();
    }
    // station 335 without a carrier: the own network's label
    Gedruckt.clear();
    // Carrier 0 goes in and the label comes out with KurierQov. The name International is that of
    // the row for station 335 in SetUp; the Swiss postcode has no row in PLZStat.
    Drucke(0, "010000000002", QDateTime(QDate(2026, 12, 28), QTime(0, 0)), false, 335, 1, "CH", "8000");
    ASSERT_EQ(Gedruckt.size(), 1);
    EXPECT_EQ(Gedruckt[0].Layout, "Routing");
    EXPECT_EQ(Gedruckt[0].Kurier, KurierQov);
    EXPECT_EQ(Gedruckt[0].ZielStatName, "International");
}

TEST_P(LabelAuftrag, FourParcelsFromAOneElementArray)
{
    TPaketLabelDaten D;
    D.Kurier = KurierQov;
    D.PaketAnzahl = 4;
    D.AuftrNr = "010000000003";
    PackStueckRec P;
    // The entry has number 1, yet the four labels must be numbered 1 to 4, so the number comes
    // from the count and not from the entry. Text, size and weight are taken over unchanged: each
    // label shows 1,50, not a quarter of it.
    P.Nr = 1, P.Text = "ERSTES", P.Gewicht = 1.5, P.PaketInfo.LaengeCM = 40;
    D.Pakete = {P};
    EXPECT_TRUE(PrintPaketLabels(D));
    ASSERT_EQ(Gedruckt.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Gedruckt[i].PaketNr, i + 1);
        EXPECT_EQ(Gedruckt[i].PaketBarcode, "ERSTES");
        EXPECT_EQ(Gedruckt[i].Gewicht, "1,50");
        EXPECT_EQ(Gedruckt[i].Info.LaengeCM, 40);
    }
}

TEST_P(LabelAuftrag, EveryCarrierPrintsItsLayoutAndDrawnTransOFlexDoesNotCount)
{
    // This part needs the bytes of the real ZPL label, so the recorder is taken out until the
    // drawn case further down.
    LabelFabrik = AlteFabrik;
    LabelDruckerEinstellung.ZPL = true;
    RohDrucker R;
    ASSERT_TRUE(R.Starte());
    TPaketLabelDaten D;
    // The address of the test's own receiver takes the place of a printer name, so the jobs arrive
    // here without a print queue.
    D.PrinterName = R.Adresse();
    D.PaketAnzahl = 1;
    D.AuftrNr = "010000000004";
    D.Pakete = {PackStueckRec()};
    // Pairs a carrier bit with a text that its label must contain. Some carriers share a text, for
    // instance 1, 16 and 64, so this proves that a label of a fitting kind came out;
    // LabelLayoutTest compares layouts byte for byte.
    const QList<std::pair<int32_t, QByteArray>> Kuriere = {
        {1, "WendrelDepotScan"}, {2, "Zustelldatum:"}, {4, "Zustelldatum:"}, {8, "SDG-Nr.:"},
        {16, "WendrelDepotScan"}, {32, "Ref-Nr."}, {64, "WendrelDepotScan"}, {128, "Zustelldatum:"},
        {256, "Sendungsnummer:"}};
    for (const auto &[Kurier, Merkmal] : Kuriere) {
        D.Kurier = Kurier;
        EXPECT_TRUE(PrintPaketLabels(D)) << Kurier;
    }
    const QList<QByteArray> Jobs = R.WarteAufJobs(int(Kuriere.size()));
    // Each call makes one job, and the jobs are matched to the carriers by position. The sizes
    // must agree before the loop indexes both lists.
    ASSERT_EQ(Jobs.size(), Kuriere.size());
    for (int i = 0; i < Kuriere.size(); ++i)
        EXPECT_TRUE(Jobs[i].contains(Kuriere[i].second)) << Kuriere[i].first;
    // UPS prints its own labels: no job, but nothing failed either
    D.Kurier = 512;
    EXPECT_TRUE(PrintPaketLabels(D));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << Texte().join("|").toStdString();

    // drawn, a trans-o-flex label is only a message per parcel, and the run did not print
    LabelDruckerEinstellung.ZPL = false;
    // The recorder does not override the trans-o-flex layout, so the message comes from the base
    // class. Two parcels give two messages, and with nothing printed the result is false, although
    // the same carrier succeeded as ZPL above.
    LabelFabrik = [](bool) { return std::make_unique<TAufnahme>(); };
    D.Kurier = KurierTrans;
    D.PaketAnzahl = 2;
    EXPECT_FALSE(PrintPaketLabels(D));
    EXPECT_EQ(Texte(), (QStringList{"Noch nicht implementiert!", "Noch nicht implementiert!"}));
}

TEST_P(LabelAuftrag, ImportRunMarksOnlyPrintedOrdersAndCountsMissingCarriers)
{
    Auftrag("010000000010", {{"Anzahl", 2}});                    // printed, scans 1 and 2 for both parcels
    Auftrag("010000000011", {{"KurierId", 3}});                  // two carriers: missing
    Auftrag("010000000012", {{"KurierId", 0}});                  // no carrier: missing
    Auftrag("010000000013", {{"KurierId", 16}});                 // KEP
    Auftrag("010000000014", {{"KurierId", 16}});                 // KEP, no second message
    Auftrag("010000000015", {{"SendArtNr", 1}});                 // pick-up: sent
    Auftrag("010000000016", {{"SendArtNr", 3}});                 // forwarding: transfer fails
    Auftrag("010000000017", {{"AuftrDat", QDateTime(QDate(2026, 12, 20), QTime(0, 0))}}); // before the date
    Auftrag("010000000018", {{"SonderZ2", 2}});                  // done already
    Auftrag("010000000019", {{"KurierId", 32}});                 // trans-o-flex on a drawn printer: not printed
    // Only parcel 1 has this scan. The run looks at the order and not at the parcel, so parcel 2
    // gets no scan of kind 1 either and the count stays 1, while kind 2 is written for both
    // parcels.
    Zeile("ScanDat", {{"ScanDatId", 1}, {"AuftrNr", "010000000010"}, {"ScanArtNr", 1}, {"Paket_Nr", 1}});
    QStringList Gesendet;
    // Says yes to the first pick-up order only, so the second one plays a failed transfer and must
    // keep mark 1. The function refers to the local list Gesendet; TearDown clears it before
    // another test could call it.
    AbholAuftragTransfer = [&](const QString &Nr, bool Vorschau) {
        EXPECT_TRUE(Vorschau);
        Gesendet << Nr;
        return Nr == "010000000015";
    };
    // mrYes starts the run at the opening question; mrOk is for the messages that follow.
    DialogSeam::AnswerWith({mrYes, mrOk});
    PrintImportLabels("Zebra", QDate(2026, 12, 26));

    EXPECT_EQ(Gesendet, (QStringList{"010000000015", "010000000016"}));
    // Both labels belong to order 010000000010. The others drop out for their carrier, kind, date
    // or mark.
    ASSERT_EQ(Gedruckt.size(), 2);
    EXPECT_EQ(Gedruckt[0].PaketBarcode, "REF-010000000010");
    // The run changes two marks from 1 to 2: the printed order and the pick-up order that was
    // sent. Order 010000000018 had its 2 before.
    const QList<std::pair<QString, int>> Marken = {{"010000000010", 2}, {"010000000011", 1}, {"010000000012", 1},
                                                   {"010000000013", 1}, {"010000000014", 1}, {"010000000015", 2},
                                                   {"010000000016", 1}, {"010000000017", 1}, {"010000000018", 2},
                                                   {"010000000019", 1}};
    for (const auto &[Nr, Marke] : Marken)
        EXPECT_EQ(SonderZ2(Nr), Marke) << Nr.toStdString();
    EXPECT_EQ(Scans("010000000010", 1), 1) << "the order had a scan of kind 1: none is added";
    EXPECT_EQ(Scans("010000000010", 2), 2);
    EXPECT_EQ(Scans("010000000015", 1), 0) << "pick-up orders get no automatic scans";
    const QStringList T = Texte();
    ASSERT_EQ(T.size(), 4) << T.join("|").toStdString();
    EXPECT_EQ(T[0], QString::fromUtf8("Möchten Sie Label / Abholaufträge für alle importierten Pakete drucken ?"));
    EXPECT_EQ(T[1], QString::fromUtf8("Label für KEP AG können nur durch das Einscannen gedruckt werden !"));
    EXPECT_EQ(T[2], "Noch nicht implementiert!");
    // The first number counts orders, not labels: the order with two parcels is one, the sent
    // pick-up order the other. Missing carriers are the orders with 3, which is 1 | 2, and with 0.
    // KEP, the failed transfer and trans-o-flex are in neither number.
    EXPECT_EQ(T[3], "Gedruckte Label / Abholer : 2\nFehlende Kuriere: 2");
    // The one row without a stamp is order 010000000018, which the test itself stored as done; the
    // two that the run marked must both have one.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang WHERE SonderZ2 = 2 AND ReplId IS NULL").toInt(), 1)
        << "marked rows carry the replication stamp";
}

TEST_P(LabelAuftrag, ImportRunKeepsOrdersWhoseLabelsFailedAndStopsOnNo)
{
    Auftrag("010000000020");
    DialogSeam::AnswerWith({mrNo});
    PrintImportLabels("Zebra", QDate(2026, 12, 26));
    // After No there is just the question and no closing count, and the order stays open for the
    // second run below.
    EXPECT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(Gedruckt.isEmpty());

    DruckerBereit = false;
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrYes, mrOk});
    PrintImportLabels("Zebra", QDate(2026, 12, 26));
    // A failed label leaves the mark at 1, so a later run takes the order again.
    EXPECT_EQ(SonderZ2("010000000020"), 1);
    EXPECT_EQ(Scans("010000000020", 1), 1) << "the scans are written before the labels";
    EXPECT_EQ(Texte().last(), "Gedruckte Label / Abholer : 0\nFehlende Kuriere: 0");
}

TEST_P(LabelAuftrag, SavedOrderAsZplOnARawPort)
{
    LabelFabrik = AlteFabrik;
    RohDrucker R;
    ASSERT_TRUE(R.Starte());
    LabelDruckerEinstellung.ZPL = true;
    Auftrag("010000000030", {{"Anzahl", 2}});
    ASSERT_TRUE(PrintVorgangLabels(KurierQov, "010000000030", 0, 0, "4711", "D", "01067", "Dresden", "Klingeln",
                                   "030 1", false, QDateTime(QDate(2026, 12, 28), QTime(0, 0)), 8, 12, 7, "", 100,
                                   2, 3.0, 0, 0, 0, R.Adresse(), "REF", 0, 100));
    const QList<QByteArray> Jobs = R.WarteAufJobs(1);
    ASSERT_EQ(Jobs.size(), 1);
    EXPECT_EQ(Jobs[0].count("^XA^CI6^FWR"), 2) << "both parcels in one job";
    // The barcode is the order number with parcel and count, two digits each: 010000000030, 01,
    // 02. The bytes are those of the printer's character set, where \x81 is the ü of Müller. The
    // 3.0 kg passed for the order are shared by two parcels, hence 1,50 kg.
    for (const QByteArray &Soll : QList<QByteArray>{"^FD>;0100000000300102^FS", "^FD>;0100000000300202^FS",
                                                    "^FDM\x81ller GmbH^FS", "^FDDresden^FS", "^FD0042^FS",
                                                    "^FD530^FS", "^FDVersenderdepot: 0100^FS", "^FD1,50 kg^FS"})
        EXPECT_TRUE(Jobs[0].contains(Soll)) << Soll.toStdString();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(LabelAuftrag, TheTestPrintAsksForOneCarrierOfTheStation)
{
    // Wahl: the entry to choose (-1: cancel); what the carrier window offered
    auto Antwort = [](int Wahl, QStringList &Angeboten, QString &Zweck) {
        // The script keeps references to the caller's list and text, so both must outlive the last
        // dialog it answers. They are declared in the test body for that reason.
        DialogSeam::SetScript([=, &Angeboten, &Zweck](QDialog *Dlg, DialogSeam::DialogRecord &) {
            auto *F = qobject_cast<TFAuswahlKurier *>(Dlg);
            // The script is asked for every dialog, also for the test label window that opens
            // after the choice; anything but the carrier window is cancelled at once.
            if (!F)
                return int(mrCancel);
            Angeboten.clear();
            for (QAbstractButton *B : F->Links.Eintraege)
                Angeboten << B->text();
            Zweck = F->LabelZweck->text();
            EXPECT_TRUE(F->Einzeln());
            if (Wahl < 0)
                return int(mrCancel);
            // Chooses as a user would, entry first and then OK, so the window's own handlers set
            // the result. If that leaves it at 0, the script answers with cancel.
            F->Links.Eintraege[Wahl]->click();
            F->BtnOK->click();
            return F->result() == 0 ? int(mrCancel) : F->result();
        });
    };
    QStringList Angeboten;
    QString Zweck;
    Antwort(0, Angeboten, Zweck);
    EXPECT_TRUE(ShowTestlabel());
    EXPECT_EQ(Angeboten, (QStringList{"Wendrel Nachtexpress", "Hestrup", "KEP Kurier", "DeKu"})) << "the station's carriers";
    EXPECT_EQ(Zweck, QString::fromUtf8("für den Testdruck"));
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[1].kind, "TFTestlabel") << "the own network gets the window";
    EXPECT_TRUE(Gedruckt.isEmpty());

    DialogSeam::ClearShown();
    Antwort(1, Angeboten, Zweck);
    EXPECT_TRUE(ShowTestlabel());
    ASSERT_EQ(Gedruckt.size(), 1) << "another carrier prints at once";
    EXPECT_EQ(Gedruckt[0].Layout, "Hsp");
    EXPECT_EQ(Gedruckt[0].PaketBarcode, GetKurierAuftrNr(KurierHsp, 123, "12345678"));
    EXPECT_EQ(Gedruckt[0].ZielStatName, QString::fromUtf8("Übernacht Auslieferservice Kurier"));
    EXPECT_EQ(Gedruckt[0].StationsCode, "7") << "padded for the own network only";

    Gedruckt.clear();
    Antwort(-1, Angeboten, Zweck);
    // ShowTestlabel returns true on cancel too, so only the empty record shows that nothing was
    // printed.
    EXPECT_TRUE(ShowTestlabel());
    EXPECT_TRUE(Gedruckt.isEmpty());
}

// Gives the TEST_P cases above their databases; without this line they would have no parameter to
// run with.
INSTANTIATE_DB_TEST_SUITE(LabelAuftrag);
