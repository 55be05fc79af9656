// The data comparison: the differences listed with the values stored now,
// decisions, applying them into Vorgang and PaketInfo with the weights kept
// consistent, and the failures that keep a difference.

#include "../data/orders/OrdersFixture.h"
#include "PdfText.h"
#include "TestHilfen.h"

#include "base/Msgdlg.h"
#include "base/NVPrev.h"
#include "base/NV_Datum.h"
#include "platform/report/QRPreview.h"
#include "data/orders/Datenabgleich.h"
#include "data/TDM.h"
#include "orders/UDatenabgleich.h"

#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

class DatenabgleichTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        AktMaStatus = 3;
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrOk});
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        OrdersTest::TearDown();
    }
    void Auftrag(const QString &Nr, int Anzahl = 1, double Gewicht = 3, const QDate &D = QDate(2026, 3, 4))
    {
        Zeile("Vorgang", {{"AuftrNr", Nr},        {"FaNr", 100},   {"SendArtNr", 2}, {"Anzahl", Anzahl},
                          {"Gewicht", Gewicht},   {"LiefName", "Alt"}, {"LiefLand", "D"}, {"LiefPlz", "50667"},
                          {"AuftrDat", QDateTime(D, QTime(0, 0))}, {"AuftrStation", 7}, {"HandPreis", -1}});
    }
    void Diff(const QString &Nr, const QString &Feld, const QString &Wert)
    {
        Zeile("VorgDiff", {{"AuftrNr", Nr}, {"FeldName", Feld}, {"FeldWert", Wert}});
    }
    QVariant Wert(const QString &Spalte, const QString &Nr)
    {
        return Scalar("SELECT " + Spalte + " FROM Vorgang WHERE AuftrNr = :o", {{"o", Nr}});
    }
    int Diffs() { return Anzahl("SELECT COUNT(*) FROM VorgDiff"); }
    QStringList Fehler() const
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            T << R.text;
        return T;
    }
};

} // namespace

TEST_P(DatenabgleichTest, RightsAndAnEmptyTable)
{
    AktMaStatus = 2;
    EXPECT_FALSE(ShowDatenabgleich(true));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    AktMaStatus = 3;
    EXPECT_FALSE(ShowDatenabgleich(true));
    EXPECT_EQ(Fehler(), QStringList({"Keine Differenzen zwischen Aufträgen und Datenimporten gefunden !"}));
    Auftrag("000700000001");
    Diff("000700000001", "LiefName", "Neu");
    DialogSeam::ClearShown();
    EXPECT_TRUE(ShowDatenabgleich(true)) << "left with Ende";
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "TFDatenabgleich");
}

TEST_P(DatenabgleichTest, ListShowsStoredValuesAndGroupsAnOrder)
{
    Auftrag("000700000001", 2, 7.5);
    Auftrag("000700000002", 1, 4, QDate(2026, 3, 1));
    Zeile("PaketInfo", {{"AuftrNr", "000700000001"}, {"PaketNr", 1}, {"Gewicht", 3.5}, {"LaengeCM", 40}});
    Diff("000700000001", "02:Gewicht", "4.5");
    Diff("000700000001", "01:LaengeCM", "50");
    Diff("000700000001", "LiefName", "Neu");
    Diff("000700000002", "SendArtNr", "5");
    Diff("000700000099", "LiefName", "ohne Auftrag");
    TFDatenabgleich F;
    ASSERT_TRUE(F.LadeDifferenzen());
    ASSERT_EQ(F.MyGrid->rowCount(), 4) << "an order that no longer exists is not listed";
    auto T = [&](int r, int c) { return F.MyGrid->item(r, c)->text(); };
    EXPECT_EQ(T(0, 0), "000700000002") << "the older order first";
    EXPECT_EQ(T(0, 1), "01.03.2026");
    EXPECT_EQ(T(0, 3), "2");
    EXPECT_EQ(T(1, 2), "01:LaengeCM");
    EXPECT_EQ(T(1, 3), "40");
    EXPECT_EQ(T(2, 2), "02:Gewicht");
    EXPECT_EQ(T(2, 3), "7.5") << "no row of parcel 2: the order's weight";
    EXPECT_EQ(T(3, 3), "Alt");
    EXPECT_EQ(T(3, 4), "Neu");
    EXPECT_EQ(T(3, 0), "000700000001") << "the grid keeps the number; drawing leaves it out below the first";

    // decisions: double click, invers, all, none
    F.MyGridDblClick(1);
    EXPECT_EQ(F.Entscheidung(1), "--");
    F.MyGridDblClick(1);
    EXPECT_EQ(F.Entscheidung(1), "JA");
    F.BtnInversClick();
    EXPECT_EQ(F.Entscheidung(1), "--");
    EXPECT_EQ(F.Entscheidung(2), " ") << "undecided rows stay undecided";
    F.BtnAlleClick();
    EXPECT_EQ(F.Entscheidung(4), "JA");
    F.BtnKeinerClick();
    EXPECT_EQ(F.Entscheidung(3), "--");
}

TEST_P(DatenabgleichTest, AppliesValuesInTheirColumnsTypes)
{
    Auftrag("000700000001");
    Zeile("PaketInfo", {{"AuftrNr", "000700000001"}, {"PaketNr", 1}, {"Gewicht", 3}});
    struct Fall {
        const char *Feld, *Wert;
    };
    Diff("000700000001", "Gewicht", "12.5");
    ASSERT_TRUE(Dm->UebernehmeVorgDiff("000700000001", "Gewicht", "12.5")) << Fehler().join("|").toStdString();
    EXPECT_DOUBLE_EQ(Wert("Gewicht", "000700000001").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM PaketInfo WHERE AuftrNr = \"000700000001\"").toDouble(), 12.5)
        << "the single parcel follows";
    EXPECT_EQ(Diffs(), 0);

    ASSERT_TRUE(Dm->UebernehmeVorgDiff("000700000001", "LiefName", "Schulz \"&\" Co"));
    EXPECT_EQ(Wert("LiefName", "000700000001").toString(), "Schulz \"&\" Co");
    ASSERT_TRUE(Dm->UebernehmeVorgDiff("000700000001", "SendArtNr", "5"));
    EXPECT_EQ(Wert("SendArtNr", "000700000001").toInt(), 5);
    ASSERT_TRUE(Dm->UebernehmeVorgDiff("000700000001", "AuftrDat", "24.12.2026"));
    TQuery Q;
    Q.SetDatabaseName(Dm->DatabaseTWName);
    Q.SQL().Add("SELECT AuftrDat FROM Vorgang");
    Q.Open();
    EXPECT_EQ(Q.Fields(0).AsDate(), QDate(2026, 12, 24));
    Q.Close();
    EXPECT_TRUE(Fehler().isEmpty()) << Fehler().join("|").toStdString();

    // a parcel weight for a parcel without row: inserted, the order weight the sum
    Exec("UPDATE Vorgang SET Anzahl = 2");
    ASSERT_TRUE(Dm->UebernehmeVorgDiff("000700000001", "02:Gewicht", "4.5"));
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM PaketInfo WHERE PaketNr = 2").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(Wert("Gewicht", "000700000001").toDouble(), 17.0);
}

TEST_P(DatenabgleichTest, UnknownFieldsAndUnfitValuesStay)
{
    Auftrag("000700000001");
    struct Fall {
        const char *Name, *Feld, *Wert;
    };
    const QList<Fall> Faelle = {
        {"no column of that name", "Foo", "1"},
        {"an attempt to name more than a column", "LiefName=\"x\", Gewicht", "1"},
        {"a text for a whole number", "SendArtNr", "fünf"},
        {"a date that is none", "AuftrDat", "31.02.2026"},
        {"a comma in a number", "Gewicht", "1,5"},
    };
    for (const Fall &F : Faelle) {
        Exec("DELETE FROM VorgDiff");
        Diff("000700000001", QString::fromUtf8(F.Feld), QString::fromUtf8(F.Wert));
        DialogSeam::ClearShown();
        EXPECT_FALSE(Dm->UebernehmeVorgDiff("000700000001", QString::fromUtf8(F.Feld), QString::fromUtf8(F.Wert)))
            << F.Name;
        ASSERT_EQ(DialogSeam::Shown().size(), 1) << F.Name;
        EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler beim Aktualisieren des Feldes ")) << F.Name;
        EXPECT_EQ(Diffs(), 1) << F.Name << ": the row stays";
    }
    EXPECT_EQ(Wert("LiefName", "000700000001").toString(), "Alt");
    EXPECT_EQ(Wert("SendArtNr", "000700000001").toInt(), 2);
}

TEST_P(DatenabgleichTest, ARunStopsAtTheFirstFailure)
{
    for (int i = 1; i <= 5; ++i)
        Auftrag(QString("00070000000%1").arg(i));
    for (int i = 1; i <= 5; ++i)
        Diff(QString("00070000000%1").arg(i), "LiefName", QString("Neu %1").arg(i));
    if (Dm->Backend() == TDbBackend::SQLite)
        Exec("CREATE TRIGGER Sperre BEFORE UPDATE ON Vorgang WHEN NEW.AuftrNr = '000700000003' "
             "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    else
        Exec("CREATE TRIGGER Sperre BEFORE UPDATE ON Vorgang FOR EACH ROW BEGIN IF NEW.AuftrNr = '000700000003' THEN "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF; END");
    TFDatenabgleich F;
    ASSERT_TRUE(F.LadeDifferenzen());
    ASSERT_EQ(F.MyGrid->rowCount(), 5);
    F.BtnAlleClick();
    DialogSeam::ClearShown();
    EXPECT_FALSE(F.BtnUebernehmenClick());
    ASSERT_EQ(Fehler().size(), 1);
    EXPECT_TRUE(Fehler()[0].startsWith("Fehler beim Aktualisieren des Feldes LiefName in Vorgang/PaketInfo:"));
    EXPECT_EQ(Wert("LiefName", "000700000001").toString(), "Neu 1");
    EXPECT_EQ(Wert("LiefName", "000700000002").toString(), "Neu 2");
    EXPECT_EQ(Wert("LiefName", "000700000003").toString(), "Alt");
    EXPECT_EQ(Wert("LiefName", "000700000004").toString(), "Alt");
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VorgDiff WHERE AuftrNr >= '000700000003'"), 3);
    EXPECT_EQ(Diffs(), 3);
    EXPECT_EQ(F.MyGrid->rowCount(), 5) << "the list shows the state before the run";
    Exec("DROP TRIGGER Sperre");

    // discarded rows go, undecided ones stay
    F.LadeDifferenzen();
    F.SetzeEntscheidung(1, "--");
    EXPECT_TRUE(F.BtnUebernehmenClick());
    EXPECT_EQ(Diffs(), 2);
    EXPECT_EQ(F.MyGrid->rowCount(), 2);
    EXPECT_EQ(Wert("LiefName", "000700000003").toString(), "Alt");
}

TEST_P(DatenabgleichTest, DruckPrintsTheListAsShownGroupedByOrder)
{
    SetzeUhr(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    Auftrag("000700000001", 1, 7.5);
    Auftrag("000700000002", 1, 4, QDate(2026, 3, 5));
    Diff("000700000001", "LiefName", "Neu");
    Diff("000700000001", "SendArtNr", "5");
    Diff("000700000002", "Gewicht", "4.5");
    TFDatenabgleich F;
    ASSERT_TRUE(F.LadeDifferenzen());
    F.SetzeEntscheidung(1, "JA");
    DialogSeam::ClearShownWindows();
    F.BtnDruckClick();
    ASSERT_EQ(DialogSeam::ShownWindows().size(), 1);
    EXPECT_EQ(DialogSeam::ShownWindows()[0].caption, "Auftragsabgleich");
    TNORVPreview *V = nullptr;
    for (QWidget *W : QApplication::topLevelWidgets())
        if (auto *P = qobject_cast<TNORVPreview *>(W); P && P->isVisible())
            V = P;
    ASSERT_TRUE(V);
    QTemporaryDir Dir(TestTempRoot() + "/abgleich-XXXXXX");
    const QString Datei = Dir.filePath("abgleich.pdf");
    QString Fehler;
    ASSERT_TRUE(V->QRPreview->QRPrinter()->ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
    V->close();
    delete V;
    SetzeUhr(QDateTime());

    const QString T = PdfText(Datei);
    for (const char *Text : {"Abgleich der Auftragsdaten nach Datenimport", "Auftrag", "Datum", "Datenfeld", "vorher",
                             "nachher", "Erstellt am 10.03.2026", "Seite 1", "LiefName", "SendArtNr", "Gewicht",
                             "4.5", "Neu", "Alt", "05.03.2026", "04.03.2026"})
        EXPECT_TRUE(T.contains(QString::fromUtf8(Text))) << Text << "\n" << T.toStdString();
    EXPECT_FALSE(T.contains("JA")) << "the decisions stay in the window";
    // each order's number once, on its first line; the older order (04.03.) first
    QList<double> Nummer1, Nummer2, Felder;
    for (const PdfWort &W : PdfWoerter(Datei)) {
        if (W.Text == "000700000001")
            Nummer1 << W.Box.top();
        if (W.Text == "000700000002")
            Nummer2 << W.Box.top();
        if (W.Text == "LiefName" || W.Text == "SendArtNr" || W.Text == "Gewicht")
            Felder << W.Box.top();
    }
    ASSERT_EQ(Nummer1.size(), 1);
    ASSERT_EQ(Nummer2.size(), 1);
    ASSERT_EQ(Felder.size(), 3);
    EXPECT_LT(Nummer1[0], Nummer2[0]);
    std::sort(Felder.begin(), Felder.end());
    EXPECT_NEAR(Felder[0], Nummer1[0], 1.0);
    EXPECT_GT(Felder[1], Nummer1[0] + 1.0) << "the second line of the order without its number";
    EXPECT_NEAR(Felder[2], Nummer2[0], 1.0);
}

INSTANTIATE_DB_TEST_SUITE(DatenabgleichTest);
