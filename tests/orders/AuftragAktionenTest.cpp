// The further actions on the open order: deleting it (an exchange pair and
// the pick-up stops with it), the exchange pair, copies, the export
// exclusion, notes, the delivery confirmation, the pick-up scan, the direct
// trip, the UPS popup, the upload of a pick-up order and the consignment
// note printed from the order.

#include "AuftragFixture.h"
#include "PdfText.h"
#include "TestCups.h"

#include "base/NORV_Printer.h"
#include "data/DMFenster.h"
#include "data/LieferTage.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/exchange/ReplStempel.h"
#include "orders/AuftragsDienste.h"
#include "orders/UAuftragInfo.h"
#include "orders/UEditScan7.h"
#include "orders/USendung.h"
#include "orders/UZweiteVsNr.h"
#include "platform/print/Spooler.h"
#include "prices/UPreiseKfz.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <stdexcept>

namespace {

const QString Gespeichert = QString::fromUtf8("Sollen die Änderungen gespeichert werden ?");

// Expectations read the stored rows through Da, Wert and Anzahl wherever saving matters, because
// the window's VRec can hold changes that were not yet written.
class AuftragAktionenTest : public AuftragTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the statements below run on the database it prepares, and
        // Zeigen comes last so that the window starts with the tables and switches already set.
        AuftragTest::SetUp();
        for (const QString &S : SchemaStatements({"Abholen", "PaketUPS", "KfzTab", "KfzPreise"}))
            Exec(S);
        HatTabelleVorgangInfo = true;
        // Level 4 lets the tests change the export exclusion; one test drops to 3 to see it
        // refused.
        AktMaStatus = 4;
        Zeigen();
    }
    // These globals outlive a single test, so a value left on would change the next one.
    void TearDown() override
    {
        OptDataTransfer = false;
        KurierUPS = 0;
        // Deleting null does nothing, so this also serves tests that never open the tracking
        // window. Setting the pointer to null keeps later code from using the freed window.
        delete FSendung;
        FSendung = nullptr;
        AuftragTest::TearDown();
    }
    // A stored order of customer 4711 to 12345 Musterstadt, opened in the window.
    void Oeffne(const QString &Nr, const std::function<void(TVorgang &)> &Aendern = {})
    {
        // An ASSERT in here ends this helper and not the calling test, which goes on after the
        // failure is recorded.
        TVorgang V = BeispielAuftrag();
        V.AuftrNr = Nr;
        V.FaName = "Kunde Viertausend";
        V.MwSatz = 19;
        V.LiefZeitVon = 8;
        V.LiefZeitBis = 12;
        // The caller's changes come after the defaults so that they win, for example an emptied
        // LiefOrt or SendArtNr 6.
        if (Aendern)
            Aendern(V);
        // A number that is already stored is opened as it stands; Aendern then has no effect on
        // the row.
        if (!Dm->ExistsVorgang(Nr))
            ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
        F->Geaendert = false; // the order open before is left without its question
        // Antworten also begins a new record of shown dialogs, so a later Gezeigt() does not list
        // what earlier steps opened.
        Antworten({});
        Tippe(Nr);
        ASSERT_TRUE(F->AuftragOffen());
        ASSERT_EQ(F->VRec.AuftrNr, Nr);
    }
    // The number input answered with Nr.
    static Schritt VsNr(const QString &Nr)
    {
        // Nr is captured by value because the step runs later, when the dialog opens and the
        // argument of VsNr may be gone.
        return [Nr](QDialog *D, DialogSeam::DialogRecord &) {
            auto *W = qobject_cast<TFZweiteVsNr *>(D);
            // If some other dialog comes up at this point it is cancelled, so a wrong order of
            // questions is not confirmed by accident.
            if (!W)
                return int(mrCancel);
            W->EditVsNr->setText(Nr);
            return int(mrOk);
        };
    }
    bool Da(const QString &Nr) { return Anzahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = :Nr", {{"Nr", Nr}}) > 0; }
    QVariant Wert(const QString &Nr, const QString &Spalte)
    {
        // A column name cannot be a bound parameter, so it is joined into the text; the order
        // number is bound.
        return Scalar("SELECT " + Spalte + " FROM Vorgang WHERE AuftrNr = :Nr", {{"Nr", Nr}});
    }
    // The first order of an exchange pair with its second leg, both stored.
    void Paar(const QString &Erster, const QString &Zweiter, int FaNr = 4711)
    {
        // A pair is recognised by bit 0x8000 in both SendArtNr and HubProduktID, by AuftragStatus
        // 1 on the first leg and 2 on the second, and by AustauschVsNr pointing to the other
        // number on each side.
        TVorgang V = BeispielAuftrag(FaNr);
        V.AuftrNr = Erster;
        V.SendArtNr = 0x8000;
        V.HubProduktID = 0x8000;
        V.AuftragStatus = 1;
        V.AustauschVsNr = Zweiter;
        ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
        // The same record is reused, so the second leg shares customer, address and the 0x8000
        // marks, and differs in number, status and partner.
        V.AuftrNr = Zweiter;
        V.AuftragStatus = 2;
        V.AustauschVsNr = Erster;
        ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
    }
};

TEST_P(AuftragAktionenTest, DeletingAnOrderAPairAndTheirPickupStops)
{
    // The rows expected in Deleted at the end are counted with this switch on.
    OptDataTransfer = true;
    Zeile("VorgangInfo", {{"AuftrNr", "010000000160"}, {"ID", 1}, {"Bemerkung", "Notiz"}});
    Oeffne("010000000160");
    // No must leave the order stored; the same click answered with Yes then removes the order and
    // its note from VorgangInfo.
    Antworten({Mit(mrNo)});
    F->BitBtnDeleteClick();
    EXPECT_EQ(Gezeigt(), QStringList{QString::fromUtf8("Wollen Sie diesen Versandauftrag wirklich löschen?")});
    EXPECT_TRUE(Da("010000000160"));
    Antworten({Mit(mrYes)});
    F->BitBtnDeleteClick();
    EXPECT_FALSE(Da("010000000160"));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VorgangInfo"), 0);
    EXPECT_FALSE(F->AuftragOffen());
    // After the deletion the number field holds just the leading 0100 that the order numbers here
    // share, ready for the next number.
    EXPECT_EQ(F->EditVS->text(), "0100");

    // a pair of a pick-up customer: both orders and both numbers' stops
    Paar("010000000170", "010000000171", 99200);
    // Stops 1 and 2 belong to the two legs. Stop 3 has the same customer but another order number,
    // so it shows that stops are removed by order and not by customer.
    Zeile("Abholen", {{"Nr", 1}, {"AuftrNr", "010000000170"}, {"FaNr", 99200}});
    Zeile("Abholen", {{"Nr", 2}, {"AuftrNr", "010000000171"}, {"FaNr", 99200}});
    Zeile("Abholen", {{"Nr", 3}, {"AuftrNr", "010000000999"}, {"FaNr", 99200}});
    // Emptied so that the count of 2 at the end comes from the pair's stops alone.
    Exec("DELETE FROM Deleted");
    Antworten({});
    Tippe("010000000170");
    ASSERT_TRUE(F->AuftragOffen());
    // The window keeps the partner as a number without the leading 0100 and the zeros after it:
    // 010000000171 becomes 171.
    ASSERT_EQ(F->AustauschNr, 171);
    // The first answer is for the question about both orders, the second for the notice that the
    // pick-up stop is being deleted.
    Antworten({Mit(mrYes), Mit(mrOk)});
    F->BitBtnDeleteClick();
    EXPECT_EQ(Gezeigt(), (QStringList{QString::fromUtf8("Wollen Sie diese beiden Austauschaufträge wirklich löschen?"),
                                      "Lösche jetzt die Anfahrt für diesen Auftrag..."}));
    EXPECT_FALSE(Da("010000000170"));
    EXPECT_FALSE(Da("010000000171"));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), 1) << "another order's stop stays";
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Deleted WHERE TabName = 'Abholen'"), 2);
}

TEST_P(AuftragAktionenTest, TheExchangeCheckBox)
{
    // an order without delivery place cannot become an exchange order
    Oeffne("010000000160", [](TVorgang &V) { V.LiefOrt.clear(); });
    Antworten({Mit(mrCancel)});
    // click() ticks the box before the handler runs, so a refusal has to untick it again.
    F->Austausch->click();
    EXPECT_EQ(Gezeigt(), QStringList{QString::fromUtf8("Bitte vervollständigen Sie erst die Auftragsdaten !")});
    EXPECT_FALSE(F->Austausch->isChecked());

    // the number input cancelled: unchecked, neither marked nor saved
    Oeffne("010000000161");
    Antworten({Mit(mrCancel)});
    F->Austausch->click();
    EXPECT_EQ(Gezeigt(), QStringList{"TFZweiteVsNr"});
    EXPECT_FALSE(F->Austausch->isChecked());
    // Cancelling must leave no trace either in the open record or in the stored row, so both are
    // looked at.
    EXPECT_EQ(F->VRec.SendArtNr & 0x8000, 0);
    EXPECT_EQ(Wert("010000000161", "AuftragStatus").toInt(), 0);

    // a regional tariff order: Standard first, then the marks and the second leg
    Oeffne("010000000162", [](TVorgang &V) { V.SendArtNr = 6; });
    Antworten({VsNr("010000000163")});
    F->Austausch->click();
    EXPECT_TRUE(F->Austausch->isChecked());
    EXPECT_FALSE(F->GetAustauschBtn->isHidden());
    // The whole value is compared, not just the bit: had the old type 6 been kept, this would be
    // 0x8006.
    EXPECT_EQ(Wert("010000000162", "SendArtNr").toInt(), 0x8000);
    EXPECT_EQ(Wert("010000000162", "HubProduktID").toInt() & 0x8000, 0x8000);
    EXPECT_EQ(Wert("010000000162", "AuftragStatus").toInt(), 1);
    EXPECT_EQ(Wert("010000000162", "AustauschVsNr").toString(), "010000000163");
    ASSERT_TRUE(Da("010000000163"));
    // On the second leg just bit 2 of the status is checked; other bits may be set there.
    EXPECT_EQ(Wert("010000000163", "AuftragStatus").toInt() & 2, 2);
    EXPECT_EQ(Wert("010000000163", "AustauschVsNr").toString(), "010000000162");

    // the second leg keeps its box; the first dissolves the pair
    F->Geaendert = false;
    // The flag was cleared above so that moving on to the other leg brings no question about
    // saving.
    Antworten({});
    Tippe("010000000163");
    ASSERT_EQ(F->VRec.AuftrNr, "010000000163");
    Antworten({Mit(mrOk)});
    // setChecked() emits no clicked(), so the handler is called directly afterwards.
    F->Austausch->setChecked(false);
    F->AustauschClick();
    EXPECT_EQ(Gezeigt(), QStringList{QString::fromUtf8("Bitte löschen Sie den Austausch im 1. Auftrag !")});
    EXPECT_TRUE(F->Austausch->isChecked());
    F->Geaendert = false;
    Antworten({});
    Tippe("010000000162");
    Antworten({Mit(mrNo)});
    F->Austausch->click();
    EXPECT_TRUE(F->Austausch->isChecked()) << "No keeps the pair";
    // Yes deletes the second leg and takes the marks off the first, which stays as an ordinary
    // order with AustauschNr 0.
    Antworten({Mit(mrYes)});
    F->Austausch->click();
    EXPECT_FALSE(Da("010000000163"));
    EXPECT_EQ(Wert("010000000162", "AustauschVsNr").toString(), "");
    EXPECT_EQ(Wert("010000000162", "AuftragStatus").toInt(), 0);
    EXPECT_EQ(Wert("010000000162", "SendArtNr").toInt() & 0x8000, 0);
    EXPECT_EQ(F->AustauschNr, 0);
}

TEST_P(AuftragAktionenTest, AFailedSecondLegTakesTheMarksOffAgain)
{
    // The trigger rejects the insert of number 010000000165 alone, so the first order can still be
    // stored, marked and changed back. SQLite and the other backend need different syntax to raise
    // the error.
    Exec(Backend() == TDbBackend::SQLite
             ? "CREATE TRIGGER Gesperrt BEFORE INSERT ON Vorgang WHEN NEW.AuftrNr = '010000000165' BEGIN SELECT "
               "RAISE(ABORT, 'gesperrt'); END"
             : "CREATE TRIGGER Gesperrt BEFORE INSERT ON Vorgang FOR EACH ROW IF NEW.AuftrNr = '010000000165' THEN "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF");
    Oeffne("010000000164");
    Antworten({VsNr("010000000165")});
    F->Austausch->click();
    // Only the presence of this message is required, since the database error may be reported in a
    // dialog of its own; the full list is printed on failure.
    EXPECT_TRUE(Gezeigt().contains("Der 2. Auftrag konnte nicht angelegt werden !")) << Gezeigt().join("|").toStdString();
    EXPECT_FALSE(F->Austausch->isChecked());
    EXPECT_FALSE(Da("010000000165"));
    // The values come from the table, so resetting the marks in the window alone would not be
    // enough.
    EXPECT_EQ(Wert("010000000164", "AustauschVsNr").toString(), "");
    EXPECT_EQ(Wert("010000000164", "AuftragStatus").toInt(), 0);
    EXPECT_EQ(Wert("010000000164", "SendArtNr").toInt() & 0x8000, 0);
    EXPECT_EQ(Wert("010000000164", "HubProduktID").toInt() & 0x8000, 0);
    Exec("DROP TRIGGER Gesperrt");
}

TEST_P(AuftragAktionenTest, ACopyIsAnOrderOfItsOwn)
{
    Paar("010000000180", "010000000181");
    // Two parcels of 2.5 and 5.0, to be carried over when the weights question is answered with
    // Yes.
    for (int p = 1; p <= 2; ++p)
        Zeile("PaketInfo", {{"AuftrNr", "010000000180"}, {"PaketNr", p}, {"Gewicht", 2.5 * p}, {"LaengeCM", 40},
                            {"SubModId", 0}});
    // Changed directly in the table before the order is opened, so the window loads it. Anzahl
    // matches the two parcels, and RechNr gives the copy a value it must not take over.
    Exec("UPDATE Vorgang SET Anzahl = 2, RechNr = '777' WHERE AuftrNr = '010000000180'");
    Antworten({});
    Tippe("010000000180");
    ASSERT_TRUE(F->AuftragOffen());

    // Cancel at the weights question changes nothing
    Antworten({VsNr("010000000190"), Mit(mrCancel)});
    // The new number is asked for first and the weights second, so Cancel arrives when a number
    // has already been entered; still no row may exist.
    F->BtnKopieClick();
    EXPECT_EQ(Gezeigt(), (QStringList{"TFZweiteVsNr", "Sollen Gewichte / Volumen auch kopiert werden ?"}));
    EXPECT_FALSE(Da("010000000190"));

    Antworten({VsNr("010000000190"), Mit(mrYes)});
    F->BtnKopieClick();
    ASSERT_TRUE(Da("010000000190"));
    // The window moves on to the copy, so what follows acts on 010000000190 and not on the copied
    // order.
    EXPECT_EQ(F->VRec.AuftrNr, "010000000190");
    EXPECT_TRUE(F->NeuerAuftrag);
    EXPECT_TRUE(F->Geaendert);
    EXPECT_EQ(Wert("010000000190", "SendArtNr").toInt() & 0x8000, 0) << "a copy is no exchange order";
    EXPECT_EQ(Wert("010000000190", "HubProduktID").toInt() & 0x8000, 0);
    EXPECT_EQ(Wert("010000000190", "AustauschVsNr").toString(), "");
    EXPECT_EQ(Wert("010000000190", "AuftragStatus").toInt(), 0);
    EXPECT_EQ(Wert("010000000190", "RechNr").toString(), "");
    // Both parcels now exist under the new number as well.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM PaketInfo WHERE AuftrNr = '010000000190'"), 2);
    EXPECT_FALSE(F->Austausch->isChecked());

    // deleting the copy leaves the copied order's partner
    Antworten({Mit(mrYes)});
    // If the window still held the partner of the order that was open before, this would delete
    // 010000000181 too.
    F->BitBtnDeleteClick();
    EXPECT_FALSE(Da("010000000190"));
    EXPECT_TRUE(Da("010000000180"));
    EXPECT_TRUE(Da("010000000181"));
}

TEST_P(AuftragAktionenTest, TheExportExclusionNeedsANote)
{
    Oeffne("010000000200");
    const QString Raus = QString::fromUtf8("Möchten Sie diesen Auftrag aus dem täglichen Export herausnehmen?");
    const QString Depot = QString::fromUtf8("Dieses Paket bleibt u.U. im Depot!\nTrotzdem weitermachen ?\n\nWenn Sie auf "
                                            "'JA' klicken, müssen Sie einen Grund\nfür dese Aktion in der "
                                            "Auftrags-Information eintragen");
    // the notes window closed without a note: the order stays in the export
    Antworten({Mit(mrYes), Mit(mrYes), Mit(mrOk)});
    // The notes window is answered with OK but nothing was written, so its result alone does not
    // take the order out.
    F->btnKeinExport->click();
    EXPECT_EQ(Gezeigt(), (QStringList{Raus, Depot, "TFAuftragInfo"}));
    // Bit 1 of Status marks the order as excluded from the export; the button has to agree with
    // it.
    EXPECT_EQ(F->VRec.Status & 1, 0);
    EXPECT_FALSE(F->btnKeinExport->isChecked());

    // a note written there takes it out
    Antworten({Mit(mrYes), Mit(mrYes), [](QDialog *D, DialogSeam::DialogRecord &) {
                   auto *W = qobject_cast<TFAuftragInfo *>(D);
                   W->BtnNeuClick();
                   W->Memo1->setPlainText("Kunde holt selbst ab");
                   W->BtnSpeichernClick();
                   W->BtnEndeClick();
                   return W->result();
               }});
    F->btnKeinExport->click();
    EXPECT_EQ(F->VRec.Status & 1, 1);
    EXPECT_TRUE(F->btnKeinExport->isChecked());
    EXPECT_TRUE(F->Geaendert);
    EXPECT_TRUE(F->btnInfo->font().underline()) << "the Info button shows the notes";

    // below level 4 nothing changes, the state is told
    AktMaStatus = 3;
    // The order is excluded at this point. The click toggles the button first, so the handler has
    // to put it back to checked.
    Antworten({Mit(mrOk)});
    F->btnKeinExport->click();
    EXPECT_EQ(Gezeigt(), QStringList{"Bitte bechten Sie:\nDieser Auftrag wird abends nicht exportiert !"});
    EXPECT_TRUE(F->btnKeinExport->isChecked());
    AktMaStatus = 4;
    // Putting the order back into the export takes one question and no note.
    Antworten({Mit(mrYes)});
    F->btnKeinExport->click();
    EXPECT_EQ(Gezeigt(), QStringList{QString::fromUtf8("Möchten Sie diesen Auftrag wieder für den Export freigeben?")});
    EXPECT_EQ(F->VRec.Status & 1, 0);
    EXPECT_FALSE(F->btnKeinExport->isChecked());
    // The same refusal from the other state: the order is in the export, and the message says so.
    AktMaStatus = 3;
    Antworten({Mit(mrOk)});
    F->btnKeinExport->click();
    EXPECT_EQ(Gezeigt(), QStringList{"Dieser Auftrag wird ganz normal exportiert"});
}

TEST_P(AuftragAktionenTest, NotesDeliveryConfirmationAndTracking)
{
    // The ID also serves as the minute, so the notes are stamped 08:01 to 08:04 and differ in
    // time. Spelling out std::tuple once fixes the element type for the other entries.
    for (auto [Id, Status, Text] : {std::tuple{1, 0, "angerufen"}, {2, 1, "Kunde will Termin 10 Uhr"},
                                    {3, 2, "erledigt am Telefon"}, {4, 5, "aus alter Version"}})
        Zeile("VorgangInfo", {{"AuftrNr", "010000000210"}, {"ID", Id}, {"Status", Status}, {"Bemerkung", Text},
                              {"ZeitStempel", QDateTime(QDate(2025, 3, 4), QTime(8, Id))}});
    Oeffne("010000000210");
    EXPECT_TRUE(F->btnInfo->font().underline()) << "an order with notes marks its Info button";
    // the notes of a protected order open read-only
    F->sbtnLock->setChecked(true);
    // The window's state is taken while the script runs, because that is when the dialog is known
    // to be alive.
    bool NurLesen = false;
    Antworten({[&](QDialog *D, DialogSeam::DialogRecord &) {
        NurLesen = qobject_cast<TFAuftragInfo *>(D)->NurLesen;
        return int(mrOk);
    }});
    F->btnInfoClick();
    EXPECT_TRUE(NurLesen);
    F->sbtnLock->setChecked(false);
    // With the flag off the button shows a message instead of the notes; it is switched on again
    // afterwards.
    HatTabelleVorgangInfo = false;
    Antworten({Mit(mrOk)});
    F->btnInfoClick();
    // Only the first line is compared, so the rest of the message may change without breaking the
    // test.
    EXPECT_EQ(Gezeigt().value(0).section('\n', 0, 0),
              "Das Datenbank-Update hat offensichtlich nicht richtig funktioniert.");
    HatTabelleVorgangInfo = true;

    // "E-Scan" opens the confirmation entry on the order's number
    QString Nummer;
    // The number is read from the entry field inside the step and compared after the call returns.
    Antworten({[&](QDialog *D, DialogSeam::DialogRecord &) {
        Nummer = qobject_cast<TFEditScan7 *>(D)->EdAuftrag->text();
        return int(mrOk);
    }});
    F->sbtnEScanClick();
    EXPECT_EQ(Nummer, "010000000210");
    // "S-Verfolgung" the tracking window
    Antworten({Mit(mrOk)});
    // The window opened here is kept in FSendung, which TearDown frees.
    F->BtnVerfolgungClick();
    EXPECT_TRUE(Gezeigt().contains("TFSendung"));
}

TEST_P(AuftragAktionenTest, TheScan1StepRestoresBothSwitches)
{
    // Two parcels, so the step has to write two scan rows.
    Oeffne("010000000220", [](TVorgang &V) { V.Anzahl = 2; });
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(11, 30)));
    // The switches start with opposite values, so a step that left both on or both off would be
    // noticed at the end.
    OptAutoScan1 = false;
    OptAutoLabel = true;
    int Labels = 0;
    // The label printing is replaced by a counter that takes any arguments. It refers to the local
    // Labels, so the saved function has to be put back before the test ends.
    const auto Vorher = VorgangLabelsDruck;
    VorgangLabelsDruck = [&](auto &&...) { ++Labels; };
    Antworten({});
    F->bbtnScan1Click();
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = '010000000220' AND ScanArtNr = 1"), 2);
    EXPECT_EQ(Scalar("SELECT MIN(ScanDatumZeit) FROM ScanDat WHERE AuftrNr = '010000000220'").toDateTime(),
              QDateTime(QDate(2025, 3, 5), QTime(11, 30)))
        << "the program clock";
    EXPECT_EQ(Labels, 1);
    EXPECT_FALSE(OptAutoScan1);
    EXPECT_TRUE(OptAutoLabel);

    // a UPS order prints no label and goes to the UPS export; an error in the step restores them too
    KurierUPS = 512;
    F->VRec.KurierId = 512;
    // Without the earlier scans the step starts afresh on the same order.
    Exec("DELETE FROM ScanDat");
    Antworten({Mit(mrOk)});
    F->bbtnScan1Click();
    // The count stays at 1, the label of the first run.
    EXPECT_EQ(Labels, 1);
    EXPECT_EQ(Gezeigt().value(0).section('\n', 0, 0), "\"Export nach UPS\":");
    // Back to the ordinary carrier, so that the step reaches the label printing, which now throws.
    F->VRec.KurierId = 1;
    Exec("DELETE FROM ScanDat");
    VorgangLabelsDruck = [](auto &&...) { throw std::runtime_error("Drucker weg"); };
    // The exception has to get through to the caller, and both switches must be back at their old
    // values even so.
    EXPECT_THROW(F->bbtnScan1Click(), std::runtime_error);
    EXPECT_FALSE(OptAutoScan1);
    EXPECT_TRUE(OptAutoLabel);
    VorgangLabelsDruck = Vorher;
}

TEST_P(AuftragAktionenTest, TheDirectTripIsChosenStoredAndPriced)
{
    Zeile("KfzTab", {{"KfzID", 1}, {"KurzName", "PKW"}, {"Bezeichnung", "PKW"}});
    Zeile("KfzPreise", {{"KfzId", 1}, {"Land", "D"}, {"FaNr", 0}, {"Anfahrt", 25.0}, {"kmPreis", 0.85}});
    // The vehicles are loaded after the rows were inserted; a list read earlier would lack them.
    Dm->LadeKfzTab();
    // With SendArtNr 4 the window shows the page on which the direct trip is chosen.
    Oeffne("010000000230", [](TVorgang &V) { V.SendArtNr = 4; });
    ASSERT_FALSE(F->PageControlDay->isHidden());
    // The script picks the first vehicle and enters 125 km; saving in the window sets the result
    // that is returned.
    Antworten({[](QDialog *D, DialogSeam::DialogRecord &) {
        auto *W = qobject_cast<TFPreiseKfz *>(D);
        W->DBGrid1->setCurrentCell(0, 1);
        W->EdKm->setText("125");
        W->BtnSpeichernClick();
        return W->result();
    }});
    F->BtnDayDirektClick();
    EXPECT_EQ(F->laDDKfz->text(), "PKW");
    EXPECT_EQ(F->laDDKm->text(), "125 km");
    // The fixed charge plus the distance: 25.00 + 125 * 0.85 = 25.00 + 106.25 = 131.25.
    EXPECT_EQ(F->LGrund->text(), "131,25");
    EXPECT_TRUE(F->Geaendert);
    // Up to here the trip is held in the window; closing it with Yes writes it. The price then
    // stands in both DirektPreis and GrundDM.
    Antworten({Mit(mrYes)});
    F->BitBtnCloseClick();
    EXPECT_EQ(Wert("010000000230", "DirektKfz").toInt(), 1);
    EXPECT_EQ(Wert("010000000230", "km").toInt(), 125);
    EXPECT_DOUBLE_EQ(Wert("010000000230", "kmPreis").toDouble(), 0.85);
    EXPECT_DOUBLE_EQ(Wert("010000000230", "DirektPreis").toDouble(), 131.25);
    EXPECT_DOUBLE_EQ(Wert("010000000230", "GrundDM").toDouble(), 131.25);
}

TEST_P(AuftragAktionenTest, TheUpsPopup)
{
    Oeffne("010000000240");
    KurierUPS = 512;
    // Erste and Letzte are the first and last line of the popup text.
    struct Fall {
        const char *Was;
        int Anzahl, Exportiert; // parcels with a tracking number: 1 .. Exportiert
        QString Erste, Letzte;
    };
    // Parcel numbers are padded to the width of the count: 12 parcels give 01 to 12, 3 parcels
    // give 1 to 3. A parcel without a tracking number shows ---, while an order with none at all
    // gets a single sentence, which is first and last line at once.
    for (const Fall &C : {Fall{"12 parcels", 12, 12, "Paket 01 1Z01", "Paket 12 1Z12"},
                          Fall{"3 parcels, the second without", 3, 1, "Paket 1 1Z01", "Paket 3 ---"},
                          Fall{"nothing exported", 2, 0, "Dieser Auftrag wurde noch nicht nach UPS exportiert.",
                               "Dieser Auftrag wurde noch nicht nach UPS exportiert."}}) {
        Exec("DELETE FROM PaketUPS");
        for (int p = 1; p <= C.Exportiert; ++p)
            Zeile("PaketUPS", {{"AuftrNr", "010000000240"}, {"PaketID", p}, {"UPSTracking", QString("1Z%1").arg(p, 2, 10, QChar('0'))}});
        const QStringList Z = F->UpsTrackingText("010000000240", C.Anzahl).split("\r\n");
        EXPECT_EQ(Z.first(), C.Erste) << C.Was;
        EXPECT_EQ(Z.last(), C.Letzte) << C.Was;
    }
    // tracking numbers only for a UPS delivery, the export only at stations 330 and 400
    F->acUPSTrackingInfoUpdate();
    // The order still has its ordinary carrier here, so knowing the UPS carrier number is not
    // enough.
    EXPECT_FALSE(F->acUPSTrackingInfo->isEnabled());
    F->VRec.KurierId = 512;
    F->acUPSTrackingInfoUpdate();
    EXPECT_TRUE(F->acUPSTrackingInfo->isEnabled());
    F->acUPSExportUpdate();
    // The order is now a UPS delivery, but the own station is still 100; changing it to 400 is
    // what enables the export.
    EXPECT_FALSE(F->acUPSExport->isEnabled());
    EigeneStatNr = 400;
    F->acUPSExportUpdate();
    EXPECT_TRUE(F->acUPSExport->isEnabled());
    // The station number is a global, so it is set back after the check.
    EigeneStatNr = 100;
}

TEST_P(AuftragAktionenTest, WhichPickupOrdersAreUploaded)
{
    QStringList Gesendet;
    const auto Vorher = PickupAuftragSenden;
    PickupAuftragSenden = [&](const TVorgang &V) {
        Gesendet << V.AuftrNr;
        return true;
    };
    const QString Hochladen = QString::fromUtf8("Möchten Sie diese Abholung/Weiterleitung jetzt zum Server hochladen ?");
    // Ergebnis and Gesendet are separate because true does not mean sent: an order that needs no
    // upload also returns true.
    struct Fall {
        const char *Was;
        QString AuftrNr;
        int FaNr, SendArtNr, AbholKurier, QOVStation, LiefStation;
        QList<Schritt> Antworten;
        bool Ergebnis;
        QStringList Dialoge;
        bool Gesendet;
    };
    // The checks come in stages. The first three rows end without a dialog, the fourth at the
    // question, and the next two after a Yes, over the stations. In the last row the stations 100
    // and 200 differ and the order is sent, here with SendArtNr 7 instead of 1.
    const QList<Fall> Faelle = {
        {"a delivery order needs no upload", "010000000250", 4711, 0, 1, 100, 200, {}, true, {}, false},
        {"another carrier picks up", "010000000250", 99200, 1, 4, 100, 200, {}, true, {}, false},
        {"another station's number is never uploaded here", "020000000250", 99200, 1, 1, 100, 200, {}, false, {},
         false},
        {"the question refused", "010000000250", 99200, 1, 1, 100, 200, {Mit(mrNo)}, false, {Hochladen}, false},
        {"no pick-up station", "010000000250", 99200, 1, 1, -1, 200, {Mit(mrYes), Mit(mrOk)}, false,
         {Hochladen, QString::fromUtf8("Die Abholstation ist nicht definiert !")}, false},
        {"the same station on both sides, refused", "010000000250", 99200, 1, 1, 200, 200, {Mit(mrYes), Mit(mrNo)},
         false, {Hochladen, QString::fromUtf8("Die Bestimmung der Lieferstation scheint gescheitert !")}, false},
        {"sent", "010000000250", 99200, 7, 1, 100, 200, {Mit(mrYes)}, true, {Hochladen}, true},
    };
    for (const Fall &C : Faelle) {
        TVorgang R = BeispielAuftrag(C.FaNr);
        R.AuftrNr = C.AuftrNr;
        R.SendArtNr = C.SendArtNr;
        R.AbholKurier = C.AbholKurier;
        R.QOVStation = C.QOVStation;
        R.LiefStation = C.LiefStation;
        Gesendet.clear();
        Antworten(C.Antworten);
        EXPECT_EQ(F->SendePickupAuftrag(R, false), C.Ergebnis) << C.Was;
        QStringList Erste;
        // Messages are cut to their first line before the comparison, as some go on with further
        // explanation.
        for (const QString &T : Gezeigt())
            Erste << T.section('\n', 0, 0);
        EXPECT_EQ(Erste, C.Dialoge) << C.Was;
        EXPECT_EQ(Gesendet.size(), C.Gesendet ? 1 : 0) << C.Was;
    }
    PickupAuftragSenden = Vorher;
}

TEST_P(AuftragAktionenTest, TheConsignmentNoteOfASaturdayDelivery)
{
    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    // The queue has to exist before the printer list is refreshed, because the setting below
    // stores the position of "Versand" in that list.
    ASSERT_TRUE(Cups.AddQueue("Versand"));
    Printer()->Refresh();
    VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
    VersandscheinDruckerEinstellung.Drucker = int(Printer()->GetPrinters().indexOf("Versand"));
    OptStandardAendern = false;
    Oeffne("010000000260");
    QString Samstag;
    // The entry is looked up by the program's own text, so the test does not depend on its place
    // in the box.
    GetPrSaText(1, Samstag);
    F->ComboBoxSendeArt->setCurrentIndex(F->ComboBoxSendeArt->findText(Samstag));
    Antworten({});
    F->BitBtnVSDruckClick();
    // The job reaches the queue some time after the click, so the test waits for it before reading
    // the PDF.
    const QStringList Jobs = Cups.WaitForJobs("Versand", 1);
    ASSERT_EQ(Jobs.size(), 1);
    const QList<PdfWort> W = PdfWoerter(Jobs.first());
    // layout A: the cross of a weekend delivery at 128.0 / 18.0 mm, the deadline cross of 12 o'clock at 97.0 / 35.0
    auto Kreuz = [&](double X, double Y) {
        // A cross is a word "X" whose left and bottom edges are each within 1 mm of the expected
        // place.
        for (const PdfWort &P : W)
            if (P.Text == "X" && std::abs(P.Box.left() - X) <= 1.0 && std::abs(P.Box.bottom() - Y) <= 1.0)
                return true;
        return false;
    };
    EXPECT_TRUE(Kreuz(128.0, 18.0));
    // The 12 o'clock comes from LiefZeitBis, which Oeffne sets by default.
    EXPECT_TRUE(Kreuz(97.0, 35.0));
    bool Empfaenger = false;
    for (const PdfWort &P : W)
        Empfaenger = Empfaenger || P.Text == "Musterstadt";
    EXPECT_TRUE(Empfaenger);
    // The setting holds a position in the test's printer list and would be wrong for later tests.
    VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
    Printer()->Refresh();
}

// TEST_P bodies run only through an instantiation; this one supplies the database backends that
// Backend() tells apart.
INSTANTIATE_DB_TEST_SUITE(AuftragAktionenTest);

} // namespace
