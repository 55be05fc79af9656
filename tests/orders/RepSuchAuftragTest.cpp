// The order list: counts and totals, value shipments, returns, the pick-up
// line and the standard head, read back from its PDF.

#include "../data/orders/OrdersFixture.h"
#include "PdfText.h"

#include "data/Funktionen.h"
#include "data/KurierCodes.h"
#include "data/SqlRun.h"
#include "records/Kuriere.h"
#include "orders/RepSuchAuftrag.h"
#include "records/UProdukt.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Prints the order list to a PDF and checks the text read back from it. Auftrag() and Zeile()
// write the rows, then Liste() opens the search query, prepares a new report on it, exports it and
// returns the text. Query and report stay in members, so a test can go on working with the report
// after Liste() has returned. The test of the sender groups goes its own way, because that report
// reads from its own query.
class RepSuchAuftragTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        SettingName = QString::fromUtf8("Kurierdienst Lüdenscheid");
        InitProduktTabelle();
        Zeile("Station", {{"StatNr", 13}, {"StatName", QString::fromUtf8("Köln")}});
        Zeile("Station", {{"StatNr", 42}, {"StatName", "Hamburg"}});
    }
    // Writes one order. Customer, recipient and date are the same in each, so the tests tell
    // orders apart by number, product, count, weight or station.
    void Auftrag(const QString &Nr, int Produkt, int Anzahl, double Gewicht, int Station = 13)
    {
        Zeile("Vorgang", {{"AuftrNr", Nr},
                          {"FaNr", 4711},
                          {"FaName", QString::fromUtf8("Müller GmbH")},
                          {"SendArtNr", Produkt},
                          {"Anzahl", Anzahl},
                          {"Gewicht", Gewicht},
                          {"LiefName", "Schulz"},
                          {"LiefLand", "D"},
                          {"LiefPlz", "50667"},
                          {"LiefOrt", QString::fromUtf8("Köln")},
                          {"LiefStation", Station},
                          {"AuftrStation", 7},
                          {"AuftrDat", QDateTime(QDate(2025, 3, 4), QTime(0, 0))}});
    }
    // Prints the list of all orders as the order search does and returns its pages' text.
    QString Liste(uint8_t Wertsendungen = 0, bool MitAbholDaten = true, int Kurier = 0)
    {
        Q = SqlRun::EigeneQuery(*Dm);
        // SqlVorgabe() comes without a sort order, so the caller appends one that suits the
        // report.
        SqlRun::Oeffne(*Q, TFRepSuchAuftrag::SqlVorgabe() + " ORDER BY V.AuftrNr");
        Rep = std::make_unique<TFRepSuchAuftrag>();
        Rep->PrepareReport(MitAbholDaten, false, Q.get(), QString(), Kurier, true, false, Wertsendungen, false, false);
        const QString Datei = Dir.filePath("liste.pdf");
        QString Fehler;
        EXPECT_TRUE(Rep->QuickRep1.ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
        return PdfText(Datei);
    }
    QTemporaryDir Dir{TestTempRoot() + "/liste-XXXXXX"};
    // PrepareReport gets only the raw pointer, so the query has to live as long as the report may
    // read it. Being declared before Rep, it is destroyed after it.
    std::unique_ptr<TQuery> Q;
    std::unique_ptr<TFRepSuchAuftrag> Rep;
};

} // namespace

TEST_P(RepSuchAuftragTest, CountsOrdersParcelsAndWeight)
{
    Auftrag("000700000001", 1, 1, 2.5);
    // The word boundaries keep "11 Auftrag" and the title "Auftragsliste" from matching.
    EXPECT_TRUE(Liste().contains(QRegularExpression("\\b1 Auftrag\\b")));
    // Chosen so that both totals need a thousands separator: 1 + 1233 = 1234 parcels and 2.5 +
    // 1000 = 1002.5 for the weight.
    Auftrag("000700000002", 1, 1233, 1000);
    const QString T = Liste();
    EXPECT_TRUE(T.contains(QString::fromUtf8("2 Aufträge"))) << T.toStdString();
    EXPECT_TRUE(T.contains("1.234")) << "parcels with the thousands separator";
    EXPECT_TRUE(T.contains("1.002,5")) << "weight";
    EXPECT_TRUE(T.contains(QString::fromUtf8("Müller GmbH")));
    EXPECT_TRUE(T.contains(QString::fromUtf8("D-50667 Köln")));
    // the standard head and footer
    EXPECT_TRUE(T.contains("Auftragsliste"));
    EXPECT_TRUE(T.contains("Stand: " + QDate::currentDate().toString("dd.MM.yyyy")));
    EXPECT_TRUE(T.contains("Seite: 1"));
    EXPECT_TRUE(T.contains(QString::fromUtf8("Kurierdienst Lüdenscheid")));
    // a second run installs no second head
    const size_t Baender = Rep->QuickRep1.Bands().size();
    const QStringList Vorher = Rep->QuickRep1.QRPrinter()->PageTexts(0);
    // Runs on the same report and query. Equal page texts also show that the orders are read again
    // from the start and the totals are not added up twice.
    Rep->QuickRep1.Prepare();
    EXPECT_EQ(Rep->QuickRep1.Bands().size(), Baender);
    EXPECT_EQ(Rep->QuickRep1.QRPrinter()->PageTexts(0), Vorher);
    // the same pages from a report file
    const QString Qrp = Dir.filePath("liste.QRP");
    QString Fehler;
    ASSERT_TRUE(Rep->QuickRep1.QRPrinter()->Save(Qrp, Fehler));
    // A new printer object, so its pages can only come from the file.
    TQRPrinter Geladen;
    ASSERT_TRUE(Geladen.Load(Qrp, Fehler));
    EXPECT_EQ(Geladen.Pages, Rep->QuickRep1.QRPrinter()->Pages);
}

TEST_P(RepSuchAuftragTest, ValueShipmentsAndReturns)
{
    Auftrag("000700000003", 21, 2, 3); // value shipment
    Auftrag("000700000004", 21, 1, 1);
    // With 2 the value shipments are left out, which leaves no order here; with 1 they are listed
    // under their own title. Both orders have product 21.
    QString T = Liste(2);
    EXPECT_TRUE(T.contains(QString::fromUtf8("0 Aufträge"))) << T.toStdString();
    EXPECT_FALSE(T.contains("000700000003"));
    T = Liste(1);
    EXPECT_TRUE(T.contains("Wertsendungen"));
    EXPECT_TRUE(T.contains(QString::fromUtf8("2 Aufträge")));

    // Empties the table so that the next list holds nothing but the return.
    Dm->ExecSQL("DELETE FROM Vorgang", "");
    Auftrag("R00700000005", 1, 1, 1);
    T = Liste();
    // A return is printed with 0 in place of the leading R, so the word "Retoure" is what tells it
    // from a normal order.
    EXPECT_TRUE(T.contains("000700000005")) << T.toStdString();
    EXPECT_FALSE(T.contains("R00700000005"));
    EXPECT_TRUE(T.contains("Retoure"));
}

TEST_P(RepSuchAuftragTest, PickUpLineOnlyForOrdersWithPickUpData)
{
    Auftrag("000700000006", 1, 1, 1);
    Auftrag("000700000007", 1, 1, 1);
    // Only the second order gets pick-up data. One "Abholdaten:" in the text therefore means that
    // the first order prints no empty line for it.
    Zeile("AbholAdr", {{"VScheinNr", "000700000007"},
                       {"Land", "D"},
                       {"PLZ", "20095"},
                       {"Ort", "Hamburg"},
                       {"QOVStation", 42},
                       {"DatumAv", QDateTime(QDate(2025, 3, 5), QTime(0, 0))}});
    QString T = Liste();
    EXPECT_EQ(T.count("Abholdaten:"), 1) << T.toStdString();
    EXPECT_TRUE(T.contains("D-20095 Hamburg"));
    EXPECT_TRUE(T.contains("05.03.2025"));
    EXPECT_TRUE(T.contains("Hamburg"));
    T = Liste(0, false);
    EXPECT_FALSE(T.contains("Abholdaten:"));
    EXPECT_TRUE(T.contains(QRegularExpression(QString::fromUtf8("Auftragsliste +Kurierdienst Lüdenscheid"))))
        << "without pick-up data the title names the station";
}

TEST_P(RepSuchAuftragTest, DeKuLayoutShowsTheCarriersNumbers)
{
    for (const QString &S : SchemaStatements({"DeKuAuftrag"}))
        Exec(S);
    // The layout is chosen by handing this number to the report as its courier, so it must be set
    // before Liste() is called.
    KurierDeKu = 256;
    DeKuDepotNr = 123;
    Auftrag("000700000008", 1, 3, 6);
    Auftrag("000700000009", 1, 1, 1);
    // Parcel 1 of this order and the whole second order have no reference. A list that drew
    // numbers itself would raise the row count above 2.
    Zeile("DeKuAuftrag", {{"AuftrNr", "000700000008"}, {"PaketNr", 2}, {"PaketRef", "123000000501"}});
    Zeile("DeKuAuftrag", {{"AuftrNr", "000700000008"}, {"PaketNr", 3}, {"PaketRef", "123000000502"}});
    const QString T = Liste(0, true, KurierDeKu);
    KurierDeKu = 0;
    EXPECT_TRUE(T.contains("Sendung")) << T.toStdString();
    EXPECT_TRUE(T.contains("Referenznummern"));
    EXPECT_TRUE(T.contains(FmtDeKuAuftrNr(123, "000700000008")));
    // Consecutive references are printed as a range from the first to the last.
    EXPECT_TRUE(T.contains("123000000501 - 123000000502"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DeKuAuftrag").toInt(), 2) << "a list draws no new references";
}

TEST_P(RepSuchAuftragTest, SenderGroupsCloseWithTheirOwnTotals)
{
    Auftrag("000700000010", 1, 2, 1);
    Auftrag("000700000011", 1, 3, 1);
    Auftrag("000700000012", 1, 4, 1);
    // Gives two orders to sender 1 and one to sender 2, so the group counts differ from each other
    // and from the total of 3.
    Exec("UPDATE Vorgang SET KdModId = 1 WHERE AuftrNr <> \"000700000012\"");
    Exec("UPDATE Vorgang SET KdModId = 2 WHERE AuftrNr = \"000700000012\"");
    KdModAbsenderFeld = {TKdModAbsenderRec{1, "Absender Eins"}, TKdModAbsenderRec{2, "Absender Zwei"}};
    Rep = std::make_unique<TFRepSuchAuftrag>();
    ASSERT_TRUE(Rep->KdModQuery);
    // The sender must be the first sort field: a group ends when the sender changes, so mixed rows
    // would split one sender into several groups.
    SqlRun::Oeffne(*Rep->KdModQuery, TFRepSuchAuftrag::SqlVorgabe() + " ORDER BY V.KdModId, V.AuftrNr");
    // the given dataset is not used when grouping by sender; without the customer
    Rep->PrepareReport(false, false, nullptr, QString(), 0, true, true, 0, false, true);
    const QString Datei = Dir.filePath("gruppen.pdf");
    QString Fehler;
    ASSERT_TRUE(Rep->QuickRep1.ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
    const QString T = PdfText(Datei);
    // The names are needed only while printing; the global is emptied before the checks.
    KdModAbsenderFeld.clear();
    EXPECT_TRUE(T.contains(QString::fromUtf8("2 Aufträge"))) << T.toStdString();
    EXPECT_TRUE(T.contains(QRegularExpression("\\b1 Auftrag\\b")));
    // Three orders were printed in all, so this text would appear if an overall total were still
    // printed.
    EXPECT_FALSE(T.contains(QString::fromUtf8("3 Aufträge"))) << "group footers in place of the summary";
    EXPECT_TRUE(T.contains("000700000012"));
    EXPECT_FALSE(T.contains(QString::fromUtf8("Müller GmbH"))) << "no customer";
    EXPECT_FALSE(T.contains(QRegularExpression("\\bKunde\\b"))) << "nor its heading";
}

INSTANTIATE_DB_TEST_SUITE(RepSuchAuftragTest);
