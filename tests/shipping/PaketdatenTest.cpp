// The delivery record window: defaults on opening, the station check of OK,
// the postcode lookup, the reset of a done row, the internal services and the
// search of another row.

#include "BoardFixture.h"
#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "platform/controls/NumField.h"
#include "shipping/UMaLiefern1.h"
#include "shipping/USonderIntern.h"
#include "shipping/USucheLiefern.h"
#include "shipping/VersandFenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Shared ground for tests that drive the windows by calling their handlers directly. Most tests
// open a row of Liefern in Q and hand it to TFMaLiefern1 with SetupLiefern and FormShow. The
// window edits Q in place and does not post the current row, so a test ends with Post to check
// what was saved or with Cancel to drop it.
class PaketdatenTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // The three stations differ in DepotStatus, and the station list depends on it: 1 and 2
        // share a bit with 39 (32+4+2+1), 8 does not. So 7 and 330 are offered and 9 is left out.
        Zeile("Station", {{"StatNr", 7}, {"StatName", "Eigene Station"}, {"DepotStatus", 1}});
        Zeile("Station", {{"StatNr", 330}, {"StatName", "Dreidreissig"}, {"DepotStatus", 2}});
        Zeile("Station", {{"StatNr", 9}, {"StatName", "Mac"}, {"DepotStatus", 8}});
        Q = SqlRun::EigeneQuery(*Dm);
        // Post finds its row by the key alone, so other columns need not still hold the values
        // that were read.
        Q->SetUpdateMode(upWhereKeyOnly);
    }
    void Oeffne(int Nr) { SqlRun::Oeffne(*Q, "SELECT * FROM Liefern WHERE Nr = :Nr", {{"Nr", Nr}}); }
    std::unique_ptr<TQuery> Q;
};

// The expected dates count from 5 March 2025: 2 March is three days back and is replaced, 3 March
// is two days back and is kept, and a date ahead is kept too.
TEST_P(PaketdatenTest, DefaultsOnOpening)
{
    struct {
        QDate Lieferdatum;
        QDate Gezeigt;
    } Faelle[] = {{QDate(2025, 3, 2), QDate(2025, 3, 5)},  // three days ago: today
                  {QDate(2025, 3, 3), QDate(2025, 3, 3)},  // two days ago stays
                  {QDate(2025, 3, 4), QDate(2025, 3, 4)},  // yesterday stays
                  {QDate(2025, 3, 10), QDate(2025, 3, 10)}};
    int Nr = 0;
    for (const auto &Fall : Faelle) {
        ++Nr;
        // The row holds just the values that call for a default: weight 0 becomes 0.1, an empty
        // country "D", delivery hour 0 becomes 12. The number keeps its 12 digits only while Nr
        // has one digit.
        Lieferung(Nr, "00070000000" + QString::number(Nr), 1,
                  {{"PaketGewicht", 0}, {"FaLand", ""}, {"AuftrLieferZeit", 0},
                   {"AuftrLieferDat", QDateTime(Fall.Lieferdatum, QTime(0, 0))}});
        Oeffne(Nr);
        TFMaLiefern1 F;
        F.SetupLiefern(Q.get(), false, Qt::red, false, false, true, 0xFFFF);
        F.FormShow();
        EXPECT_EQ(Q->State(), dsEdit);
        EXPECT_EQ(F.EditLieferDat->date(), Fall.Gezeigt) << Fall.Lieferdatum.toString().toStdString();
        EXPECT_DOUBLE_EQ(F.EditGewicht->AsFloat(), 0.1);
        EXPECT_EQ(F.ComboLand->currentText(), QString("D"));
        EXPECT_EQ(F.ComboZeitBis->currentText(), QString("12"));
        // isVisibleTo asks whether the button would be visible if F were, so the check needs no
        // window on screen. The row is not done, so there is nothing to reset.
        EXPECT_FALSE(F.BtnUnerledigt->isVisibleTo(&F));
        // FormShow has put Q into edit state. Cancel drops the defaults before Q is opened on the
        // next row.
        Q->Cancel();
    }
}

TEST_P(PaketdatenTest, OKNeedsAValidSendingStation)
{
    const QString Bemerkung = "Hinterhof, zweites Tor links, bei Meier klingeln";
    Lieferung(1, "000700000001", 1, {{"AuftrStationVon", 0}, {"AuftrStation", 0}, {"AuftrBemerkung", Bemerkung}});
    Oeffne(1);
    TFMaLiefern1 F;
    F.SetupLiefern(Q.get(), false, Qt::red, false, false, true, 0xFFFF);
    F.FormShow();
    // a consignment number lists the stations of the bits 39 (not "MAC")
    EXPECT_EQ(F.ComboStation->count(), 2);
    // 0 and 4711 have no station row, 9 has one but with the wrong DepotStatus. The accepted 330
    // stands last because the checks after the loop read what its OK left in the combo box and in
    // Q.
    struct {
        int Station;
        bool Angenommen;
    } Faelle[] = {{0, false}, {4711, false}, {9, false}, {330, true}};
    for (const auto &Fall : Faelle) {
        // Without this a message from the previous round would still be the last one shown and
        // would count for this station.
        DialogSeam::ClearShown();
        F.EditStationVon->SetAsInteger(Fall.Station);
        F.BitBtnOKClick();
        EXPECT_EQ(F.result() == mrOk, Fall.Angenommen) << Fall.Station;
        const bool Meldung = !DialogSeam::Shown().isEmpty() &&
                             DialogSeam::Shown().last().text.startsWith("Sie haben keine gültige Absendestation");
        EXPECT_EQ(Meldung, !Fall.Angenommen) << Fall.Station;
    }
    EXPECT_EQ(F.ComboStation->currentText(), QString("Dreidreissig"));
    // the order station takes the sending station; the caller posts
    Q->Post();
    EXPECT_EQ(Anzahl("SELECT AuftrStationVon FROM Liefern WHERE Nr = 1"), 330);
    EXPECT_EQ(Anzahl("SELECT AuftrStation FROM Liefern WHERE Nr = 1"), 330);
    // the remark longer than its field is kept whole when left alone
    EXPECT_EQ(Scalar("SELECT AuftrBemerkung FROM Liefern WHERE Nr = 1").toString(), Bemerkung);
    // a return number lists the PL stations only
    Lieferung(2, "R00700000002", 1);
    Oeffne(2);
    TFMaLiefern1 R;
    R.SetupLiefern(Q.get(), false, Qt::red, false, false, true, 0xFFFF);
    R.FormShow();
    // None of the DepotStatus values 1, 2 and 8 makes a station eligible here, so the list stays
    // empty.
    EXPECT_EQ(R.ComboStation->count(), 0);
    Q->Cancel();
}

TEST_P(PaketdatenTest, UnknownPostcodeAsksForAnother)
{
    for (const QString &S : SchemaStatements({"PLZStat", "PLZStatA"}))
        Exec(S);
    Zeile("PLZStat", {{"Land", "D"}, {"PLZ", 10115}, {"Ort", "Berlin"}, {"Station", 7}});
    Lieferung(1, "000700000001", 1);
    Oeffne(1);
    TFMaLiefern1 F;
    F.SetupLiefern(Q.get(), false, Qt::red, false, false, true, 0xFFFF);
    F.FormShow();
    // With the place emptied first, "Berlin" can only come from the lookup.
    F.EditOrt->clear();
    F.EditPLZ->setText("10115");
    // setText moves no focus, so the exit handler is called by hand.
    F.EditPLZExit();
    EXPECT_EQ(F.EditOrt->text(), QString("Berlin"));
    // not found, No: a German postcode is emptied
    DialogSeam::AnswerWith({mrNo});
    F.EditPLZ->setText("99999");
    F.EditPLZExit();
    // An ASSERT, because last() on an empty list is invalid and the test must stop here.
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown().last().text,
              QString("Die PLZ \"D-99999\" existiert nicht.\nWollen sie eine andere PLZ wählen?"));
    EXPECT_TRUE(F.EditPLZ->text().isEmpty());
    // Yes: the choice, here cancelled, empties postcode and place
    DialogSeam::AnswerWith({mrYes, 2});
    F.EditPLZ->setText("99999");
    F.EditOrt->setText("Irgendwo");
    F.EditPLZExit();
    EXPECT_TRUE(F.EditPLZ->text().isEmpty());
    EXPECT_TRUE(F.EditOrt->text().isEmpty());
    Q->Cancel();
}

TEST_P(PaketdatenTest, ResetOfADoneRowAndInternalServices)
{
    // The order already carries service 0x800, cash on delivery, while the parcel's own
    // QOVSonderleistung is 0. The test later shows that the two stay apart.
    Lieferung(1, "000700000001", 1,
              {{"Erledigt", 1}, {"AuftrSonderLstg", 0x800}, {"QOVSonderleistung", 0}, {"QOVEndpreis", 0},
               {"AuftrStationVon", 7}, {"AuftrStation", 7}});
    Oeffne(1);
    TFMaLiefern1 F;
    F.SetupLiefern(Q.get(), false, Qt::red, false, false, true, 0xFFFF);
    F.FormShow();
    EXPECT_TRUE(F.BtnUnerledigt->isVisibleTo(&F));
    DialogSeam::AnswerWith({mrYes});
    F.BtnUnerledigtClick();
    EXPECT_FALSE(F.BtnUnerledigt->isVisibleTo(&F));
    // Only the edit buffer has changed so far; the table gets Erledigt = 0 with the Post at the
    // end.
    EXPECT_FALSE(Q->FieldByName("Erledigt").AsBoolean());

    // the order's cash on delivery is greyed; "Wartezeit" shows the amount
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &Rec) {
        auto *S = qobject_cast<TFSonderIntern *>(D);
        // The script answers every dialog, also the message box that the click on CheckNachnahme
        // raises while this script is still running. Anything but the services window is simply
        // answered with 1.
        if (!S)
            return 1;
        EXPECT_EQ(Rec.caption, QString("Sonderleistungen eingeben"));
        EXPECT_EQ(S->CheckNachnahme->checkState(), Qt::PartiallyChecked);
        EXPECT_FALSE(S->EditBetrag->isVisibleTo(S));
        // A click would normally move the check box on to its next state; the window puts it back
        // to grey and reports why.
        S->CheckNachnahme->click();
        EXPECT_EQ(S->CheckNachnahme->checkState(), Qt::PartiallyChecked);
        S->CheckWartezeit->click();
        EXPECT_TRUE(S->EditBetrag->isVisibleTo(S));
        S->EditBetrag->SetAsFloat(12.5);
        return 1;
    });
    F.BtnKostenClick();
    bool Gemeldet = false;
    // The whole record is searched, because it also holds the reset question and the services
    // window, so the message has no fixed place in it.
    for (const auto &R : DialogSeam::Shown())
        Gemeldet |= R.text == "Diese Sonderleistung ist bereits im Auftrag festgelegt !";
    EXPECT_TRUE(Gemeldet);
    // Only "Wartezeit" is stored: 0x4000 and not 0x4800, so the order's own 0x800 is not copied
    // into the parcel.
    EXPECT_EQ(Q->FieldByName("QOVSonderleistung").AsInteger(), 0x4000);
    EXPECT_DOUBLE_EQ(Q->FieldByName("QOVEndpreis").AsFloat(), 12.5);
    EXPECT_EQ(Q->FieldByName("QOVEndpreisManuell").AsInteger(), 1);
    EXPECT_EQ(Q->FieldByName("AuftrStatus2").AsInteger(), 3);
    Q->Post();
    EXPECT_EQ(Anzahl("SELECT QOVSonderleistung FROM Liefern WHERE Nr = 1"), 0x4000);
    EXPECT_EQ(Anzahl("SELECT Erledigt FROM Liefern WHERE Nr = 1"), 0);
}

TEST_P(PaketdatenTest, SearchByTheBeginningOfTheNumber)
{
    Lieferung(1, "000700000001", 1);
    Lieferung(2, "000700000001", 2);
    Lieferung(3, "033000000005", 1);
    Lieferung(4, "0_0700000009", 1);
    auto S = SqlRun::EigeneQuery(*Dm);
    TFSucheLiefern F(*S);
    // "0_07" must find one row: read as an SQL LIKE wildcard, the underscore would also match both
    // "0007" rows and give 3. "9" finds nothing although a number ends in 9, since only the
    // beginning counts. That case stays last, as the OK after the loop needs an empty grid.
    struct {
        const char *Text;
        int Zeilen;
    } Faelle[] = {{"", 4}, {"0007", 2}, {"0330", 1}, {"0_07", 1}, {"9", 0}};
    for (const auto &Fall : Faelle) {
        F.EditVersandschein->setText(Fall.Text);
        F.Suche();
        EXPECT_EQ(F.Modell->rowCount(), Fall.Zeilen) << Fall.Text;
    }
    // no row: OK says so and stays open
    F.BitBtnOKClick();
    EXPECT_EQ(DialogSeam::Shown().last().text, QString("Kein Auftrag verfügbar !"));
    EXPECT_NE(F.result(), int(mrOk));
    F.EditVersandschein->setText("0007");
    F.Suche();
    F.Grid->selectRow(1);
    F.BitBtnOKClick();
    EXPECT_EQ(F.result(), int(mrOk));
    // OK has moved the caller's query to the selected row: the second of the two hits is parcel 2.
    EXPECT_EQ(S->FieldByName("PaketNr").AsInteger(), 2);
}

TEST_P(PaketdatenTest, VolumeOfAllParcelsUntilOneIsCancelled)
{
    for (int p = 1; p <= 3; ++p)
        Lieferung(p, "000700000001", p, {{"PaketAnzahl", 3}, {"PaketGewicht", 2.0}});
    SqlRun::Oeffne(*Q, "SELECT * FROM Liefern ORDER BY Nr");
    Q->Next(); // the second parcel is edited
    int Aufrufe = 0;
    // Stands in for the volume window: it accepts parcel 1 and cancels at parcel 2. The weight 4.5
    // is deliberately not 40 x 30 x 20 / 6000 = 4.0, so the stored value can be told apart from a
    // calculated one.
    Volumengewicht = [&Aufrufe](int &L, int &B, int &H, double &, double &Gewicht, int Faktor, const QString &,
                                int PaketNr) {
        ++Aufrufe;
        EXPECT_EQ(Faktor, 6000);
        if (PaketNr == 2)
            return false; // cancelled: the walk ends
        L = 40;
        B = 30;
        H = 20;
        Gewicht = 4.5;
        return true;
    };
    VolumenFaktor = 6000;
    TFMaLiefern1 F;
    F.SetupLiefern(Q.get(), false, Qt::red, false, true, true, 0xFFFF);
    F.FormShow();
    F.BtnVolumenClick();
    // Two calls show that the walk starts at parcel 1, not at the edited parcel 2, where it would
    // have ended after one.
    EXPECT_EQ(Aufrufe, 2);
    EXPECT_EQ(Q->State(), dsEdit);
    // After the walk Q stands on the edited row again, still in edit state. Parcel 1 is already
    // saved by then, parcel 3 was not reached and keeps 2.0.
    EXPECT_EQ(Q->FieldByName("Nr").AsInteger(), 2);
    EXPECT_DOUBLE_EQ(Scalar("SELECT PaketGewicht FROM Liefern WHERE Nr = 1").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(Scalar("SELECT PaketGewicht FROM Liefern WHERE Nr = 3").toDouble(), 2.0);
    EXPECT_EQ(Anzahl("SELECT LaengeIst FROM PaketInfo WHERE AuftrNr = '000700000001' AND PaketNr = 1"), 40);
    Q->Cancel();
}

// TEST_P only defines the cases; without this line they get no database to run on and do not run.
INSTANTIATE_DB_TEST_SUITE(PaketdatenTest);

} // namespace
