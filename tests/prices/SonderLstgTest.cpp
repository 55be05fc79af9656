// The station's further special services: the table window that switches
// them on and off and keeps codes and names, and the prices of the active
// ones in a customer's or a country's price row with the copy to the
// discount customers.

#include "FensterFixture.h"

#include "base/Farben.h"
#include "data/SqlRun.h"
#include "platform/controls/NumField.h"
#include "prices/UPreisSonder.h"
#include "prices/USonderLgTab.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Opens two real windows on a test database and checks what they show, ask and store: the table of
// services and the price lines of the active ones. A test first queues its steps and answers with
// Antworten, then calls ShowSonderLgTab or EditPreisSonder; the queued steps run inside that call,
// so the order cannot be turned round. EditPreisSonder works on the row of a query that the test
// has opened beforehand, from Preise for a country or Rabatte for a customer. Afterwards Gezeigt
// gives the texts of the dialogs that appeared, and SQL reads back what was written.
class SonderLstgTest : public PreisFensterTest {
protected:
    void SetUp() override
    {
        // The base fixture has to come first, because the next line already works through Dm.
        PreisFensterTest::SetUp();
        Dm->PruefeSonderLstgIds(); // ten inactive services, as in a fresh database
    }
    void Aktiv(std::initializer_list<int> Nummern)
    {
        // Services are numbered from 1, but SonderId is a single bit: number 5 has the id 1 << 4 =
        // 16. The UPDATE needs existing rows, which SetUp has created.
        for (int N : Nummern)
            Exec("UPDATE SonderLstg SET Aktiv = 1, KurzText = :K, Bezeichnung = :B WHERE SonderId = :Id",
                 {{"K", QString("S%1").arg(N)}, {"B", QString("Dienst %1").arg(N)}, {"Id", 1 << (N - 1)}});
    }
    double Wert(const QString &Sql, const QVariantMap &P = {}) { return Scalar(Sql, P).toDouble(); }
    using Tab = TFSonderLgTab;
    using Preis = TFPreisSonder;
};

TEST_P(SonderLstgTest, AFreshDatabaseHasTenInactiveServices)
{
    Antworten({Fenster<Tab>([](Tab &W) {
        ASSERT_EQ(W.Grid->rowCount(), 10);
        for (int Z = 0; Z < 10; ++Z) {
            EXPECT_EQ(W.Grid->item(Z, 0)->text(), QString::number(Z + 1));
            EXPECT_EQ(W.Grid->item(Z, 1)->text(), "--");
            EXPECT_EQ(W.Grid->item(Z, 2)->text(), "");
        }
        W.BtnBeenden->click();
    })});
    EXPECT_TRUE(ShowSonderLgTab());
    // Nothing was changed, so leaving asks no question and the window itself is the one dialog
    // recorded.
    EXPECT_EQ(Gezeigt(), QStringList{"TFSonderLgTab"});

    auto Q = SqlRun::EigeneQuery(*Dm);
    SqlRun::Oeffne(*Q, "SELECT * FROM Preise WHERE Land = :Land", {{"Land", "D"}});
    Antworten({Fenster<Preis>([](Preis &W) {
        // The price window builds lines for active services, so with none switched on it opens
        // empty and still leaves with true.
        EXPECT_TRUE(W.Zeilen.isEmpty());
        W.BtnBeenden->click();
    })});
    EXPECT_TRUE(EditPreisSonder(*Q, 0, "D", Farben::Maroon));
}

TEST_P(SonderLstgTest, SwitchingWithoutTheRightToTypeAndSaving)
{
    // Status 3 may switch services on and off but not edit the code cells; the next test uses 4,
    // where the same cell is editable.
    AktMaStatus = 3;
    Antworten({Fenster<Tab>([](Tab &W) {
                   EXPECT_FALSE(W.Grid->item(0, 2)->flags() & Qt::ItemIsEditable);
                   EXPECT_FALSE(W.Grid->showGrid());
                   W.Grid->setCurrentCell(1, 1);
                   QTest::keyClick(W.Grid, Qt::Key_Space);
                   QTest::keyClick(W.Grid, Qt::Key_X); // swallowed
                   // Emits the grid's signal directly instead of simulating a mouse. Row 3 is
                   // service 4, so its id is 8.
                   W.Grid->cellDoubleClicked(3, 1);
                   EXPECT_EQ(W.Grid->item(1, 1)->text(), "JA");
                   EXPECT_TRUE(W.Geaendert);
                   W.BtnBeenden->click(); // answered No: stays
                   EXPECT_EQ(W.result(), 0);
                   W.BtnBeenden->click();
               }),
               Mit(mrNo), Mit(mrYes), Mit(mrOk)});
    EXPECT_TRUE(ShowSonderLgTab());
    // The window stands last because it is recorded when it closes, after the dialogs opened from
    // within it.
    EXPECT_EQ(Gezeigt(), (QStringList{"Möchten Sie die Änderungen jetzt speichern ?",
                                      "Möchten Sie die Änderungen jetzt speichern ?", "Änderungen wurden gespeichert !",
                                      "TFSonderLgTab"}));
    // The ids are distinct powers of two, so the sum names the exact set: rows 1 and 3 give 2 + 8
    // = 10.
    EXPECT_EQ(Scalar("SELECT SUM(SonderId) FROM SonderLstg WHERE Aktiv = 1").toInt(), 2 + 8);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SonderLstg").toInt(), 10);
}

TEST_P(SonderLstgTest, CodesAndNamesAreStoredAsTyped)
{
    AktMaStatus = 4;
    Antworten({Fenster<Tab>([](Tab &W) {
                   EXPECT_TRUE(W.Grid->item(0, 2)->flags() & Qt::ItemIsEditable);
                   // Quote and apostrophe would break SQL put together from text; here and in the
                   // name below they must come back unchanged.
                   W.Grid->item(0, 2)->setText("M\"X'");
                   W.Grid->item(0, 3)->setText("Messe & Größe 100%");
                   EXPECT_TRUE(W.Geaendert);
                   W.BtnSpeichern->click();
                   // Saving has cleared the pending change, so leaving asks nothing more and one
                   // OK for the saved message is enough.
                   W.BtnBeenden->click();
               }),
               Mit(mrOk)});
    EXPECT_TRUE(ShowSonderLgTab());
    EXPECT_EQ(Scalar("SELECT KurzText FROM SonderLstg WHERE SonderId = 1").toString(), "M\"X'");
    EXPECT_EQ(Scalar("SELECT Bezeichnung FROM SonderLstg WHERE SonderId = 1").toString(), "Messe & Größe 100%");
}

TEST_P(SonderLstgTest, AFailingSaveKeepsTheChangesAndCancelStillLeaves)
{
    AktMaStatus = 4;
    Antworten({Fenster<Tab>([this](Tab &W) {
                   W.SchalteAktiv(0);
                   // Without its table the save must fail, which leads into the error path while
                   // the window still holds a change.
                   Exec("DROP TABLE SonderLstg");
                   W.BtnAbbrechen->click();
               }),
               Mit(mrYes), Mit(mrCancel), Mit(mrYes)});
    EXPECT_FALSE(ShowSonderLgTab());
    const QStringList G = Gezeigt();
    ASSERT_EQ(G.size(), 4);
    EXPECT_TRUE(G[1].startsWith("Fehler beim Update in SonderLstg:\n"));
    EXPECT_EQ(G[2], "Möchten Sie die Änderungen tatsächlich verwerfen ?");
}

TEST_P(SonderLstgTest, ACustomerRowShowsTheListPriceWhereItHasNoneAndSavesIt)
{
    Aktiv({2, 3, 5});
    Zeile("Firmen", {{"FaNr", 4711}, {"FaName", "Müller KG"}});
    Zeile("Preise", {{"Land", "D"}, {"Sox3", 4.5}, {"Sox2", 9.0}});
    // Column SoxN belongs to service N. The customer has a price of its own for 2, a zero for 3
    // where the country has 4.5, and a zero for 5 where the country row was given no price either.
    Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "D"}, {"Sox2", 1.5}, {"Sox3", 0.0}, {"Sox5", 0.0}});
    auto Q = SqlRun::EigeneQuery(*Dm);
    SqlRun::Oeffne(*Q, "SELECT * FROM Rabatte WHERE FaNr = :FaNr AND Land = :Land", {{"FaNr", 4711}, {"Land", "D"}});
    Antworten({Fenster<Preis>([](Preis &W) {
                   EXPECT_EQ(W.windowTitle(), "Sonderleistungen für Kunde Müller KG");
                   EXPECT_TRUE(W.BtnRabatte->isHidden());
                   ASSERT_EQ(W.Zeilen.size(), 3);
                   QList<int> Nr;
                   QList<double> Werte;
                   for (const auto &Z : W.Zeilen) {
                       Nr << Z.Nr;
                       Werte << Z.Feld->AsFloat();
                   }
                   EXPECT_EQ(Nr, (QList<int>{2, 3, 5}));
                   // The customer's own 1.5 wins, the zero for service 3 is shown as the list
                   // price 4.5, and service 5 stays 0.
                   EXPECT_EQ(Werte, (QList<double>{1.5, 4.5, 0}));
                   // Filling in a list price does not count as a change by the user.
                   EXPECT_FALSE(W.Geaendert);
                   W.Zeilen[2].Feld->SetAsFloat(2.25);
                   W.Zeilen[2].Feld->Change();
                   W.BtnBeenden->click();
               }),
               Mit(mrYes), Mit(mrOk)});
    EXPECT_TRUE(EditPreisSonder(*Q, 4711, "D", Farben::Maroon));
    EXPECT_EQ(Gezeigt().first(), "Möchten Sie die Änderungen jetzt speichern ?");
    EXPECT_DOUBLE_EQ(Wert("SELECT Sox2 FROM Rabatte WHERE FaNr = 4711"), 1.5);
    // Saving writes what the lines show, so the list price that was merely displayed is now stored
    // in the customer's row.
    EXPECT_DOUBLE_EQ(Wert("SELECT Sox3 FROM Rabatte WHERE FaNr = 4711"), 4.5);
    EXPECT_DOUBLE_EQ(Wert("SELECT Sox5 FROM Rabatte WHERE FaNr = 4711"), 2.25);
}

TEST_P(SonderLstgTest, TheCountryPricesGoToItsDiscountCustomers)
{
    Aktiv({1, 4});
    Zeile("Preise", {{"Land", "D"}, {"Sox1", 3.0}, {"Sox4", 1.0}});
    // Of the three rows only 4711 may receive the copy: FaNr 0 is left out although its country
    // matches, and 4712 belongs to another country.
    for (const auto &[FaNr, Land] : QList<std::pair<int, QString>>{{0, "D"}, {4711, "D"}, {4712, "A"}})
        Zeile("Rabatte", {{"FaNr", FaNr}, {"Land", Land}, {"Sox1", 0.5}, {"Sox4", 0.5}});
    auto Q = SqlRun::EigeneQuery(*Dm);
    SqlRun::Oeffne(*Q, "SELECT * FROM Preise WHERE Land = :Land", {{"Land", "D"}});
    Antworten({Fenster<Preis>([](Preis &W) {
                   EXPECT_FALSE(W.BtnRabatte->isHidden());
                   // Lines follow the active services, not the service numbers: with 1 and 4
                   // active, index 1 is service 4.
                   W.Zeilen[1].Feld->SetAsFloat(12.75);
                   W.BtnRabatte->click();
                   W.Geaendert = false; // leave without saving the country row
                   W.BtnAbbrechen->click();
               }),
               Mit(mrYes), Mit(mrOk)});
    EXPECT_FALSE(EditPreisSonder(*Q, 0, "D", Farben::Maroon));
    EXPECT_EQ(Gezeigt()[0],
              "Sollen auch die Konditionen der Rabattkunden für die Rubrik Sonderleistungen aktualisiert werden ?");
    // The copy covers all lines, also the untouched one: Sox1 goes from 0.5 to the country's 3.0.
    EXPECT_DOUBLE_EQ(Wert("SELECT Sox1 FROM Rabatte WHERE FaNr = 4711"), 3.0);
    EXPECT_DOUBLE_EQ(Wert("SELECT Sox4 FROM Rabatte WHERE FaNr = 4711"), 12.75);
    for (int FaNr : {0, 4712})
        EXPECT_DOUBLE_EQ(Wert("SELECT Sox4 FROM Rabatte WHERE FaNr = :F", {{"F", FaNr}}), 0.5);
    // The copy took 12.75 from the field on the screen and wrote it straight to the customers,
    // while the country row keeps its 1.0 because the window was cancelled.
    EXPECT_DOUBLE_EQ(Wert("SELECT Sox4 FROM Preise WHERE Land = 'D'"), 1.0);
}

} // namespace

// googletest joins suites and their parameters when the tests are registered, so the TEST_P below
// this line runs for the same databases.
INSTANTIATE_DB_TEST_SUITE(SonderLstgTest);

TEST_P(SonderLstgTest, CaptionsFitTheirColumns)
{
    Antworten({Fenster<Tab>([](Tab &W) {
        W.show(); // laid out as on the screen
        QApplication::processEvents();
        // The captions are drawn in the header's font, so the widths have to be measured with that
        // one and not with the grid's.
        const QFontMetrics M(W.Grid->horizontalHeader()->font());
        for (int c = 0; c < W.Grid->columnCount(); ++c) {
            const QString T = W.Grid->horizontalHeaderItem(c)->text();
            // Twelve pixels are kept as a margin beside the text.
            EXPECT_GE(W.Grid->columnWidth(c), M.horizontalAdvance(T) + 12) << T.toStdString();
        }
        // the name takes what the others leave
        int Summe = 0;
        for (int c = 0; c < W.Grid->columnCount(); ++c)
            Summe += W.Grid->columnWidth(c);
        // The columns together must fill the visible width; two pixels of difference are
        // tolerated.
        EXPECT_GE(Summe, W.Grid->viewport()->width() - 2);
        W.BtnBeenden->click();
    })});
    EXPECT_TRUE(ShowSonderLgTab());
}
