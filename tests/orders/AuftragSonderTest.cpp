// The special services of an order: the further services window with its
// VSonder rows, the special-services window filled from the order and read
// back into it, the cash-on-delivery text, the services a country without
// price row or a letter product allow, insurance, KEP best price and a
// printed invoice; and the worked example typed in from number to close.

#include "AuftragFixture.h"

#include "data/AllgFunktionen.h"
#include "data/Regionaltarif.h"
#include "data/SqlRun.h"
#include "orders/USonder.h"
#include "orders/UWeitereSL.h"
#include "platform/controls/NumField.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// The tests put scripted steps in a queue with Antworten and then click or call whatever opens a
// dialog. A step from Weitere or Sonder receives that dialog, works its controls and hands back
// its result. Afterwards a test compares Gezeigt, which lists what was shown since the last
// Antworten, the record in memory, and what reached the database through VSonder or Lade. The
// further services tests call WeitereSonderleistungen on a bare record, while the others store an
// order with Oeffne or type one into the window. The queue has to be filled before the click,
// because the dialog runs inside it.
class AuftragSonderTest : public AuftragTest {
protected:
    // The UPDATE statements change nothing for an id that has no row, so PruefeSonderLstgIds runs
    // before them. Service 4 gets a name but is not activated, which is why the selection list
    // later counts two entries.
    void SetUp() override
    {
        AuftragTest::SetUp();
        Dm->PruefeSonderLstgIds();
        Exec("UPDATE SonderLstg SET Aktiv = 1, Bezeichnung = 'Etikett' WHERE SonderId = 1");
        Exec("UPDATE SonderLstg SET Aktiv = 1, Bezeichnung = 'Avis' WHERE SonderId = 2");
        Exec("UPDATE SonderLstg SET Bezeichnung = 'Ruhend' WHERE SonderId = 4");
        // This customer amount comes back as the list price that the window fills in for
        // "Etikett".
        Exec("UPDATE Rabatte SET SoX1 = 2.5 WHERE FaNr = 4711");
        // Only "D" gets a price row here. The tests with "F" and "PL" depend on that, and the
        // letter product test switches glAlleSonderLstg off in this row.
        Zeile("Preise", {{"Land", "D"}, {"S9", 1.0}, {"glAlleSonderLstg", 1}});
    }
    // FSonder and KurierKEP are global and would carry over into the next test. Deleting a null
    // FSonder does nothing, so tests that never opened that window pass through here as well.
    void TearDown() override
    {
        delete FSonder;
        FSonder = nullptr;
        KurierKEP = 0;
        AuftragTest::TearDown();
    }
    // A record that is filled but not stored, enough for calling WeitereSonderleistungen directly.
    // The failing insert test relies on SonderExt starting at 0.
    static TVorgang Vorgang()
    {
        TVorgang V;
        V.AuftrNr = "010000000150";
        V.FaNr = 4711;
        V.LiefLand = "D";
        return V;
    }
    // The further services window: Tue works on it, its result answers.
    static Schritt Weitere(std::function<void(TFWeitereSL &)> Tue)
    {
        // Tue is captured by value because the step runs later, when the dialog opens. For a
        // dialog of another class the cast gives null and Tue is skipped, so the expectations
        // inside it are not checked; the test must notice that from the result or the stored data.
        return [Tue](QDialog *Dlg, DialogSeam::DialogRecord &) {
            auto *W = qobject_cast<TFWeitereSL *>(Dlg);
            if (!W)
                return int(mrNone);
            Tue(*W);
            // The result was set by the button Tue clicked; it is still 0 if no click closed the
            // window.
            return W->result();
        };
    }
    // Same pattern as Weitere, for the special-services window.
    static Schritt Sonder(std::function<void(TFSonder &)> Tue)
    {
        return [Tue](QDialog *Dlg, DialogSeam::DialogRecord &) {
            auto *W = qobject_cast<TFSonder *>(Dlg);
            if (!W)
                return int(mrNone);
            Tue(*W);
            return W->result();
        };
    }
    // The text goes in first because choosing a known service fills in its list price, which would
    // otherwise replace the amount given here. A negative Betrag leaves that price alone, whereas
    // 0 is a real amount and is written.
    static void Setze(TFWeitereSL &W, int Zeile, const QString &Text, double Betrag = -1)
    {
        W.CBox[Zeile]->setEditText(Text);
        if (Betrag >= 0)
            W.edBetrag[Zeile]->SetAsFloat(Betrag);
    }
    // Reads the whole table without filtering by order, so stray rows show up too. Numbers use the
    // short default format: an amount of 3.0 reads "3" and 7.5 stays "7.5", giving for example
    // "3/1/7.5/Eigene Fahrt".
    QStringList VSonder()
    {
        QStringList L;
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        SqlRun::Oeffne(Q, "SELECT Intern, SonderID, Betrag, Bezeichnung FROM VSonder ORDER BY Intern, SonderID");
        for (; !Q.Eof(); Q.Next())
            L << QString("%1/%2/%3/%4")
                     .arg(Q.Fields(0).AsInteger())
                     .arg(Q.Fields(1).AsInteger())
                     .arg(Q.Fields(2).AsFloat())
                     .arg(Q.Fields(3).AsString());
        return L;
    }

    // The carriers as the program loads them at start, from the set-up's row.
    void KuriereWieDasProgramm()
    {
        for (const QString &S : SchemaStatements({"Kuriere", "Produkte", "PreisTab", "KepPLZ", "HspPLZ", "EtlPLZ",
                                                  "IloPLZ", "NCLPLZ", "DeKuRouting", "StationExt", "PLZZonen"}))
            Exec(S);
        // The row has to exist before LadeKuriere reads the table. Its KuNr 1 is the carrier id
        // used by the product and price rows below and expected in the finished orders.
        Zeile("Kuriere", {{"KuNr", 1}, {"Kuerzel", "WXN"}, {"Name", "Wendrel Nachtexpress"}});
        InitKurierGlobals();
        Dm->LadeKuriere();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(KurierMaske, 1);
        ASSERT_EQ(KurierQov, 1);
    }
    // SonderTage is a bit mask of permitted day types: the callers pass 1 for Standard and 1 | 4
    // to add Sunday to Monday. The zero maxima set no limit, since an order of 6.4 kg still fits.
    // SonderLstg has its 31 value bits set, so no special service rules the product out.
    void EigenesProdukt(int SonderTage)
    {
        Zeile("Produkte", {{"KurierId", 1}, {"ProduktId", 0}, {"Zonen", "12"}, {"ProduktName", "Standard"},
                           {"MaxAnzahl", 0}, {"MaxGewicht", 0.0}, {"MaxTermin", 0}, {"TerminVorgabe", 0},
                           {"SonderTage", SonderTage}, {"SonderLstg", 2147483647}, {"Inland", 0}, {"Optionen", 0},
                           {"ZeitFenster", 0}, {"MinTermin", 0}});
    }
    // Carrier, product and zone repeat the values of EigenesProdukt, which is how the price is
    // matched to the product. The range of 0 to 100 kg covers the 6.4 kg of the worked example.
    void EigenerPreis()
    {
        Zeile("PreisTab", {{"KurierId", 1}, {"Land", "D"}, {"Produkt", 0}, {"Zone", "12"}, {"VonKg", 0},
                           {"BisKg", 100}, {"PreisKg", 1.0}, {"Pauschale", 0}, {"Linie", "0"}, {"Clearing", "0"},
                           {"Ausliefern", "0"}});
    }

    // An order of 4711 to Musterstadt, open in the window on the delivery page.
    void Oeffne(const std::function<void(TVorgang &)> &Aendere = {})
    {
        TVorgang V = BeispielAuftrag();
        V.Anzahl = 1;
        V.Gewicht = 2;
        V.MwSatz = 19;
        V.LiefAnweisung = "klingeln";
        // Runs after the defaults so that a test can override them. An empty function tests as
        // false and is skipped.
        if (Aendere)
            Aendere(V);
        // The order must be stored before its number is typed, because the window loads it from
        // the database. A failed ASSERT ends only Oeffne, not the test that called it.
        ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
        Zeigen();
        Antworten({});
        Tippe(V.AuftrNr);
        ASSERT_TRUE(F->AuftragOffen());
        // Clears the record of shown dialogs, so that the test sees only what its own actions
        // bring up.
        Antworten({});
    }
};

TEST_P(AuftragSonderTest, FurtherServicesAreStoredOncePerSaving)
{
    // The same record goes through three savings, so each one starts from the SonderExt and the
    // rows the previous one left.
    TVorgang V = Vorgang();
    Antworten({Weitere([](TFWeitereSL &W) {
        EXPECT_EQ(W.CBox[0]->count(), 2); // the active services
        Setze(W, 0, "Etikett");
        EXPECT_DOUBLE_EQ(W.edBetrag[0]->AsFloat(), 2.5); // the list price
        // The property tells a service from the list apart from free text, which is stored
        // differently below.
        EXPECT_TRUE(W.CBox[0]->property("Standard").toBool());
        Setze(W, 1, "Avis", 3);
        Setze(W, 2, "Eigene Fahrt", 7.5);
        EXPECT_FALSE(W.CBox[2]->property("Standard").toBool());
        Setze(W, 3, "Zweite Sache", 1.25);
        W.BtnSpeichern->click();
    })});
    ASSERT_TRUE(WeitereSonderleistungen(V, false));
    // Services 1 and 2 are kept as bits: 1 | 2 = 3. Free texts add no bit.
    EXPECT_EQ(V.SonderExt, 3);
    // "Etikett" at its list price has no row and lives only in its bit. "Avis" with its own amount
    // of 3 is stored under Intern 2 with its service id, and the free texts are stored under
    // Intern 3, numbered from 1.
    const QStringList Erwartet{"2/2/3/", "3/1/7.5/Eigene Fahrt", "3/2/1.25/Zweite Sache"};
    EXPECT_EQ(VSonder(), Erwartet);

    // shown again as stored; saving again makes no duplicates
    Antworten({Weitere([](TFWeitereSL &W) {
        QStringList Texte;
        for (int i = 0; i < 5; ++i)
            Texte << W.CBox[i]->currentText();
        EXPECT_EQ(Texte, (QStringList{"Etikett", "Avis", "Eigene Fahrt", "Zweite Sache", ""}));
        EXPECT_DOUBLE_EQ(W.edBetrag[1]->AsFloat(), 3);
        W.BtnSpeichern->click();
    })});
    ASSERT_TRUE(WeitereSonderleistungen(V, false));
    EXPECT_EQ(VSonder(), Erwartet);
    // Inserted rows must carry both of these columns, which the row comparison above does not look
    // at.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VSonder WHERE SubModId IS NULL OR ReplId IS NULL"), 0);

    // a free text equal to a service's name is that service; a deleted row is gone
    Antworten({Weitere([](TFWeitereSL &W) {
        // The button clears the row of "Avis", and the name is then typed over "Eigene Fahrt" in
        // the next row. The service therefore keeps its bit, the replaced free text disappears,
        // and "Zweite Sache" moves up from number 2 to 1. With the amount 0, "Avis" gets no row of
        // its own.
        W.PngSpeedButton[1]->click();
        EXPECT_EQ(W.CBox[1]->currentText(), "");
        Setze(W, 2, "Avis", 0);
        W.BtnSpeichern->click();
    })});
    ASSERT_TRUE(WeitereSonderleistungen(V, false));
    EXPECT_EQ(V.SonderExt, 3);
    EXPECT_EQ(VSonder(), (QStringList{"3/1/1.25/Zweite Sache"}));
}

TEST_P(AuftragSonderTest, AFailingInsertKeepsTheOldRowsAndTheWindowOpen)
{
    // An older free text that must survive the failed saving, which shows that deleting and
    // inserting succeed or fail together.
    Zeile("VSonder", {{"AuftrNr", "010000000150"}, {"Intern", 3}, {"SonderID", 1}, {"Betrag", 4.0},
                      {"Bezeichnung", "Alt"}});
    TVorgang V = Vorgang();
    Antworten({Weitere([](TFWeitereSL &W) {
                   Setze(W, 1, "Avis", 3);
                   // Both entries would become Intern 2 with SonderID 2, so the second insert is
                   // refused.
                   Setze(W, 2, "Avis", 4); // the same service twice
                   W.BtnSpeichern->click();
                   // A result of 0 means that the window has not closed. The step must then cancel
                   // it, or the call would not return.
                   EXPECT_EQ(W.result(), 0);
                   W.BtnAbbruch->click();
               }),
               Mit(mrCancel)});
    EXPECT_FALSE(WeitereSonderleistungen(V, false));
    // The error box opens and closes inside the click on save, while the window's own step is
    // still running, so it is recorded ahead of the window.
    EXPECT_EQ(Gezeigt().first(), "Fehler beim Schreibe der SL:\nIn VSonder(E) kann nicht geschrieben werden !");
    EXPECT_EQ(VSonder(), QStringList{"3/1/4/Alt"});
    EXPECT_EQ(V.SonderExt, 0);
}

TEST_P(AuftragSonderTest, ReadOnlyNoPriceRowAndTheBarredCharacters)
{
    TVorgang V = Vorgang();
    // The bit alone, without a VSonder row, is enough to make the window show "Etikett".
    V.SonderExt = 1;
    Antworten({Weitere([](TFWeitereSL &W) {
        EXPECT_EQ(W.CBox[0]->currentText(), "Etikett");
        EXPECT_FALSE(W.CBox[0]->isEnabled());
        EXPECT_FALSE(W.BtnSpeichern->isEnabled());
        // Qt ignores click() on a disabled button, so nothing is saved and the window stays open
        // until the cancel below.
        W.BtnSpeichern->click();
        W.BtnAbbruch->click();
    })});
    EXPECT_FALSE(WeitereSonderleistungen(V, true));
    EXPECT_EQ(V.SonderExt, 1);

    V.FaNr = 4712;
    V.LiefLand = "PL";
    // The notice about the price information comes before the window opens, so its answer must
    // stand first in the queue.
    Antworten({Mit(mrCancel), Weitere([](TFWeitereSL &W) {
                   // Real key presses are used because the barred characters are dropped during
                   // typing. The five marks between the letters vanish and "abcdef" remains.
                   QTest::keyClicks(W.CBox[1]->lineEdit(), "a\"b;c'd*e`f");
                   EXPECT_EQ(W.CBox[1]->currentText(), "abcdef");
                   W.BtnAbbruch->click();
               })});
    EXPECT_FALSE(WeitereSonderleistungen(V, false));
    EXPECT_EQ(Gezeigt().first(), "Keine Preisinformationen für die Sonderleistungen gefunden!");
}

TEST_P(AuftragSonderTest, CashOnDeliveryLeadsTheInstructionAndGoesWithItsBox)
{
    Oeffne([](TVorgang &V) {
        // The bit 0x800 and the amount belong together: the window shows the amount field only
        // while the box is ticked.
        V.Sonderleistung = 0x800;
        V.NNPreis = 150;
    });
    Antworten({Sonder([](TFSonder &W) {
        EXPECT_TRUE(W.CheckBox11->isChecked());
        EXPECT_DOUBLE_EQ(W.NumFieldNN->AsFloat(), 150);
        // isHidden asks for the field's own state, whereas isVisible would also depend on its
        // parents being shown.
        EXPECT_FALSE(W.NumFieldNN->isHidden());
        W.BtnOK->click();
    })});
    F->ButtonSonder->click();
    EXPECT_EQ(F->EditLiefAnweisung->text(), "NN 150,00 EUR klingeln");
    EXPECT_EQ(Lade("010000000150").LiefAnweisung, "NN 150,00 EUR klingeln");

    Antworten({Sonder([](TFSonder &W) {
        W.CheckBox11->click();
        EXPECT_TRUE(W.NumFieldNN->isHidden());
        W.BtnOK->click();
    })});
    F->ButtonSonder->click();
    // Unticking takes away only the leading amount text and keeps what the user had written behind
    // it.
    EXPECT_EQ(F->EditLiefAnweisung->text(), "klingeln");
    const TVorgang V = Lade("010000000150");
    EXPECT_DOUBLE_EQ(V.NNPreis, 0);
    EXPECT_EQ(V.Sonderleistung & 0x800, 0);
    EXPECT_EQ(V.LiefAnweisung, "klingeln");
}

TEST_P(AuftragSonderTest, BoxesAndAmountsGoIntoTheOrder)
{
    Oeffne([](TVorgang &V) { V.Sonderleistung = 0x1 | 0x4000; V.WarteDM = 4; });
    Antworten({Sonder([](TFSonder &W) {
        EXPECT_TRUE(W.CheckBox1->isChecked());
        EXPECT_TRUE(W.CBWarteZeit->isChecked());
        EXPECT_FALSE(W.CheckBoxSpaetDM->isChecked());
        // The field offers the preset although its box is off. Since the box is never ticked,
        // SpaetDM is still stored as 0 further down.
        EXPECT_DOUBLE_EQ(W.NumFieldSpaetDM->AsFloat(), 3); // the customer's late pick-up amount
        W.CheckBoxVSummeDM->click();
        W.NumFieldVSummeDM->SetAsFloat(5000);
        W.CheckBox10->click();
        W.CheckBox1->click();
        W.cbBriefkastenOK->click();
        W.BtnOK->click();
    })});
    F->ButtonSonder->click();
    const TVorgang V = Lade("010000000150");
    // 0x1 goes with its unticked box, 0x4000 stays with the waiting time, and the boxes ticked
    // here bring in 0x400 and 0x2000.
    EXPECT_EQ(V.Sonderleistung, 0x400 | 0x2000 | 0x4000);
    EXPECT_DOUBLE_EQ(V.WWPreis, 5000);
    // WWPreis holds the insured value, VSummeDM the charge calculated from it.
    EXPECT_DOUBLE_EQ(V.VSummeDM, BerechneVersicherung(5000));
    EXPECT_DOUBLE_EQ(V.WarteDM, 4);
    EXPECT_DOUBLE_EQ(V.SpaetDM, 0);
    EXPECT_DOUBLE_EQ(V.MwSatz, 0);

    // unchecking the insurance clears the insured value; VAT from the order date
    Antworten({Sonder([](TFSonder &W) {
        W.CheckBoxVSummeDM->click();
        W.CheckBox10->click();
        W.BtnOK->click();
    })});
    F->ButtonSonder->click();
    EXPECT_DOUBLE_EQ(Lade("010000000150").WWPreis, 0);
    // The rate was overwritten with 0 by the first saving, so it cannot be restored from the
    // order's former 19 and is looked up by date again.
    EXPECT_DOUBLE_EQ(Lade("010000000150").MwSatz, Dm->GetMwSt(QDateTime(Heute(), QTime(0, 0))));
}

TEST_P(AuftragSonderTest, ACountryWithoutPriceRowKeepsOnlyWaitingLatePickupAndInsurance)
{
    Oeffne([](TVorgang &V) {
        V.LiefLand = "F";
        // Of the three bits only 0x200, the late pick-up, survives OK. The other two boxes come up
        // unticked, so their bits are dropped, and the 40 of the cash on delivery goes with them.
        V.Sonderleistung = 0x1 | 0x200 | 0x800;
        V.SpaetDM = 2;
        V.NNPreis = 40;
    });
    Antworten({Sonder([](TFSonder &W) {
        EXPECT_FALSE(W.CheckBox1->isChecked());
        EXPECT_FALSE(W.CheckBox1->isEnabled());
        EXPECT_TRUE(W.CheckBoxSpaetDM->isChecked());
        EXPECT_TRUE(W.CheckBoxSpaetDM->isEnabled());
        W.BtnOK->click();
    })});
    F->ButtonSonder->click();
    const TVorgang V = Lade("010000000150");
    EXPECT_EQ(V.Sonderleistung, 0x200);
    EXPECT_DOUBLE_EQ(V.SpaetDM, 2);
    EXPECT_DOUBLE_EQ(V.NNPreis, 0);
}

TEST_P(AuftragSonderTest, WithoutPriceRowTheLatePickupTakesTheCustomersPreset)
{
    // The preset for this country is 4, different from the stray 2 in the order, so the test can
    // tell which of the two was used. An amount whose bit is set is kept instead, as the test
    // before shows.
    Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "F"}, {"S9", 4.0}});
    Oeffne([](TVorgang &V) {
        V.LiefLand = "F";
        V.SpaetDM = 2; // a stray amount without its bit
    });
    Antworten({Sonder([](TFSonder &W) {
        EXPECT_FALSE(W.CheckBoxSpaetDM->isChecked());
        EXPECT_DOUBLE_EQ(W.NumFieldSpaetDM->AsFloat(), 4);
        W.CheckBoxSpaetDM->click();
        W.BtnOK->click();
    })});
    F->ButtonSonder->click();
    const TVorgang V = Lade("010000000150");
    EXPECT_EQ(V.Sonderleistung, 0x200);
    EXPECT_DOUBLE_EQ(V.SpaetDM, 4);
}

TEST_P(AuftragSonderTest, ALetterProductAllowsOnlyThreeServicesAndCancelStillSaves)
{
    // With this flag off, the price row no longer opens the full range of services to the letter
    // product.
    Exec("UPDATE Preise SET glAlleSonderLstg = 0");
    Oeffne([](TVorgang &V) {
        V.SendArtNr = 5;
        V.Sonderleistung = 0x1 | 0x20 | 0x800;
        V.NNPreis = 20;
        V.LiefAnweisung = "NN 20,00 EUR klingeln";
    });
    Antworten({Sonder([](TFSonder &W) {
        QStringList Offen;
        // Boxen gives the order in which the captions are compared, so a change in its sequence
        // fails here as well.
        for (const TFSonder::TBox &B : W.Boxen())
            if (B.Box->isEnabled())
                Offen << B.Box->text();
        EXPECT_EQ(Offen, (QStringList{"Adressenservice", "Rechnungsbearbeitung", "Fehlanfahrt"}));
        EXPECT_TRUE(W.CheckBox6->isChecked());
        EXPECT_FALSE(W.CheckBox1->isChecked());
        // The window already shows two of the stored services unticked. Cancelling must not carry
        // that display into the order.
        W.BtnAbbrechen->click();
    })});
    F->ButtonSonder->click();
    // cancelled: the services stay, the order is stored with its instruction renewed
    EXPECT_EQ(Lade("010000000150").Sonderleistung, 0x1 | 0x20 | 0x800);
    // The instruction already began with the amount text; renewing it must not put the text there
    // twice.
    EXPECT_EQ(F->EditLiefAnweisung->text(), "NN 20,00 EUR klingeln");
}

TEST_P(AuftragSonderTest, KepBestPriceAndAPrintedInvoice)
{
    // The best price box is shown when the order's carrier is this one, so both are set to 16.
    KurierKEP = 16;
    Oeffne([](TVorgang &V) { V.KurierId = 16; });
    Antworten({Sonder([](TFSonder &W) {
        EXPECT_FALSE(W.cbBestschick->isHidden());
        W.cbBestschick->click();
        W.EdBestschick->SetAsFloat(12.5);
        W.BtnOK->click();
    })});
    F->ButtonSonder->click();
    // Stored with a decimal point and two places, unlike the comma used in the display: 12.5
    // becomes "12.50".
    EXPECT_EQ(F->VRec.KepFeld, "_BEST_=12.50");
    Antworten({Sonder([](TFSonder &W) {
        EXPECT_TRUE(W.cbBestschick->isChecked());
        W.cbBestschick->click();
        W.BtnOK->click();
    })});
    F->ButtonSonder->click();
    EXPECT_EQ(F->VRec.KepFeld, "");
    // KepFeld can hold other content. Switching the best price off clears only its own entry and
    // leaves foreign text alone.
    F->VRec.KepFeld = "Sendung 77";
    SetzeKepBestWert(F->VRec, false, 0);
    EXPECT_EQ(F->VRec.KepFeld, "Sendung 77");

    F->VRec.Rech_Gedruckt = true;
    F->VRec.Sonderleistung = 0x1;
    Antworten({Sonder([](TFSonder &W) {
        EXPECT_FALSE(W.CheckBox1->isEnabled());
        // setChecked works on a disabled box too. The bit staying set therefore proves that OK
        // itself does not write the services of a printed invoice, and not merely that the box is
        // locked.
        W.CheckBox1->setChecked(false);
        W.BtnOK->click();
    })});
    F->ButtonSonder->click();
    EXPECT_EQ(F->VRec.Sonderleistung, 0x1);
}

TEST_P(AuftragSonderTest, TheWorkedExampleTypedIn)
{
    KuriereWieDasProgramm();
    // one own-network product priced in PreisTab: the carrier needs no window
    EigenesProdukt(1);
    EigenerPreis();

    const QString Speichern = "Sollen die Änderungen gespeichert werden ?";
    const QString OhneStation = "Folgende Angaben fehlen oder sind unvollständig:";
    const QString KeinKurier = "Für diese Sendung findet sich kein Kurier, sie erhält keine Lieferstation:";
    // An order typed on a Sunday delivers "So auf Mo (SoM)": the product must
    // allow that day type, or no product fits and the order keeps no carrier.
    struct Fall {
        const char *Name;
        QDate Tag;
        int SonderTage, Art2, Kurier, Station;
        bool OhneStationAmEnde;
    } Faelle[] = {
        {"Wednesday", QDate(2025, 3, 5), 1, 0, 1, 100, false},
        {"Sunday, product for SoM", QDate(2025, 3, 9), 1 | 4, 7, 1, 100, false},
        {"Sunday, product for Standard only", QDate(2025, 3, 9), 1, 7, 0, -1, true},
    };
    // Each case takes the next number, starting with "010000000250", so it opens a new order
    // instead of the one stored before.
    int Nr = 250;
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Name);
        // The clock is set before the window is created and the number typed, because the day
        // decides the delivery type of the new order.
        SetzeUhr(QDateTime(C.Tag, QTime(10, 0)));
        Exec("UPDATE Produkte SET SonderTage = :t", {{"t", C.SonderTage}});
        const QString AuftrNr = "010000000" + QString::number(Nr++);
        Antworten({});
        F = std::make_unique<TFAuftrag>();
        Zeigen();
        Tippe(AuftrNr);
        ASSERT_TRUE(F->AuftragOffen());
        Antworten({});
        // Moving the focus matters here: leaving a field is what makes the window take over the
        // entry. Leaving the postcode looks up the town and checks whether a carrier can be found.
        F->EditLiefName->setFocus();
        QTest::keyClicks(F->EditLiefName, "Messe GmbH");
        F->EditLiefAdr->setFocus();
        QTest::keyClicks(F->EditLiefAdr, "Halle 4");
        F->EditLiefPlz->setFocus();
        QTest::keyClicks(F->EditLiefPlz, "12345");
        F->EditLiefOrt->setFocus();
        EXPECT_EQ(F->EditLiefOrt->text(), "Musterstadt");
        // a product that cannot carry the order is named as soon as the recipient is typed
        if (C.OhneStationAmEnde) {
            EXPECT_EQ(Gezeigt(), QStringList{KeinKurier + "\nWXN: kein Produkt für die Sendeart \"So auf Mo (SoM)\""});
            Antworten({});
        }
        EXPECT_EQ(Gezeigt(), QStringList{});
        F->ComboBoxTerminBis->setFocus();
        F->ComboBoxTerminBis->setCurrentIndex(F->ComboBoxTerminBis->findText("10"));
        F->NumFieldGewicht->setFocus();
        // Typing replaces the selected text instead of being added to it.
        F->NumFieldGewicht->selectAll();
        QTest::keyClicks(F->NumFieldGewicht, "6,4");
        // click() does not move the focus, so the weight field is left explicitly and its value
        // counts before the order is priced.
        F->EditLiefAnweisung->setFocus();
        Antworten({Sonder([](TFSonder &W) {
            W.CheckBox1->click();
            W.CheckBoxSpaetDM->click();
            EXPECT_EQ(W.NumFieldSpaetDM->text(), "3,00");
            W.BtnOK->click();
        })});
        F->ButtonSonder->click();
        // the order is stored at once; its carrier, and so its station, is chosen only at the end
        ASSERT_EQ(Gezeigt().size(), 2);
        EXPECT_EQ(Gezeigt()[0], "TFSonder");
        EXPECT_TRUE(Gezeigt()[1].startsWith(OhneStation));
        EXPECT_TRUE(Gezeigt()[1].endsWith("Lieferstation ist nicht definiert."));
        // 8.00 + 2.80 + 6.00 + 5.00 + 3.00 make 24.80; less the discount of 2.48, which is ten
        // percent, 22.32 remain. The single amounts are checked after loading.
        EXPECT_EQ(F->LNetto->text(), "22,32");
        // Pictures of the window are saved only if the environment variable names a folder.
        if (const QString Bilder = qEnvironmentVariable("TRAMBEL_DIALOG_BILDER"); !Bilder.isEmpty())
            F->grab().save(Bilder + "/Auftrag-Beispiel-" + AuftrNr + ".png");
        Antworten({Mit(mrYes)});
        F->BitBtnClose->click();
        // no carrier window; without a carrier the station stays undefined
        const QStringList AmEnde = Gezeigt();
        // Guards the index accesses below; a shorter list would otherwise be read past its end.
        ASSERT_EQ(AmEnde.size(), C.OhneStationAmEnde ? 2 : 1);
        EXPECT_EQ(AmEnde[0], Speichern);
        if (C.OhneStationAmEnde) {
            EXPECT_TRUE(AmEnde[1].endsWith("Lieferstation ist nicht definiert."));
        }
        const TVorgang V = Lade(AuftrNr);
        EXPECT_DOUBLE_EQ(V.GrundDM, 8.00);
        EXPECT_NEAR(V.GewichtDM, 2.80, 1e-9);
        EXPECT_DOUBLE_EQ(V.TerminDM, 6.00);
        EXPECT_DOUBLE_EQ(V.SonderDM, 5.00);
        EXPECT_DOUBLE_EQ(V.SpaetDM, 3.00);
        EXPECT_NEAR(V.RabattDM, 2.48, 1e-9);
        // 513 is 0x1 | 0x200, the two boxes ticked in the window.
        EXPECT_EQ(V.Sonderleistung, 513);
        EXPECT_EQ(V.Art2, C.Art2);
        EXPECT_EQ(V.KurierId, C.Kurier);
        EXPECT_EQ(V.LiefStation, C.Station);
        EXPECT_EQ(V.LiefOrt, "Musterstadt");
    }
}

TEST_P(AuftragSonderTest, ATypedRecipientIsToldWhyNoCarrierTakesTheOrder)
{
    // a station as it is set up: the own network's carrier row, and products as the cases give
    KuriereWieDasProgramm();
    Zeile("Station", {{"StatNr", 42}, {"StatName", "Kassel"}, {"StatKennung", "KAS"}});
    // The postcode leads to station 42 and not to the 100 of the other tests, so a default station
    // would be noticed.
    Zeile("PLZStat", {{"PLZ", 34117}, {"Land", "D"}, {"Ort", "Kassel"}, {"Zone", 2}, {"Station", 42}, {"Tour", 3},
                      {"Laufzeit", 1}, {"Kuriere", 1}});
    const QString KeinKurier = "Für diese Sendung findet sich kein Kurier, sie erhält keine Lieferstation:\n";
    const QDate Mittwoch(2025, 3, 5), Sonntag(2025, 3, 9);
    // The cases show which reason wins: having no products at all is reported before the day type,
    // and an unsuitable day type before a price is looked for.
    struct Fall {
        const char *Name;
        QDate Tag;
        int SonderTage; // 0: no product row
        bool Preis;
        const char *Grund; // empty: a carrier is found
    } Faelle[] = {
        {"fresh station on a Wednesday", Mittwoch, 0, false, "WXN: keine Produkte angelegt"},
        {"fresh station on a Sunday", Sonntag, 0, false, "WXN: keine Produkte angelegt"},
        {"Sunday, a product for Standard only", Sonntag, 1, true,
         "WXN: kein Produkt für die Sendeart \"So auf Mo (SoM)\""},
        {"Wednesday, a product without price", Mittwoch, 1, false,
         "WXN: kein Preis für das Produkt \"Standard\" in der Preistabelle"},
        {"Sunday, a priced product for SoM", Sonntag, 1 | 4, true, ""},
        {"Wednesday, a priced product", Mittwoch, 1, true, ""},
    };
    int Nr = 250;
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Name);
        // The rows of the previous case would otherwise decide this one, since a fresh station
        // must start without products and prices.
        Exec("DELETE FROM Produkte");
        Exec("DELETE FROM PreisTab");
        if (C.SonderTage > 0)
            EigenesProdukt(C.SonderTage);
        if (C.Preis)
            EigenerPreis();
        SetzeUhr(QDateTime(C.Tag, QTime(10, 0)));
        const QString AuftrNr = "010000000" + QString::number(Nr++);
        Antworten({});
        F = std::make_unique<TFAuftrag>();
        Zeigen();
        Tippe(AuftrNr);
        ASSERT_TRUE(F->AuftragOffen());
        Antworten({});
        F->EditLiefName->setFocus();
        QTest::keyClicks(F->EditLiefName, "Messe GmbH");
        F->EditLiefAdr->setFocus();
        QTest::keyClicks(F->EditLiefAdr, "Halle 4");
        F->EditLiefPlz->setFocus();
        QTest::keyClicks(F->EditLiefPlz, "34117");
        F->EditLiefOrt->setFocus();
        EXPECT_EQ(F->EditLiefOrt->text(), "Kassel");
        const QString Grund = QString::fromUtf8(C.Grund);
        // A suitable carrier must bring up no message at all, not just a different one.
        EXPECT_EQ(Gezeigt(), Grund.isEmpty() ? QStringList{} : QStringList{KeinKurier + Grund});
        // the carrier is chosen at the end; without one the station stays undefined
        Antworten({Mit(mrYes)});
        F->BitBtnClose->click();
        const TVorgang V = Lade(AuftrNr);
        EXPECT_EQ(V.KurierId, Grund.isEmpty() ? 1 : 0);
        EXPECT_EQ(V.LiefStation, Grund.isEmpty() ? 42 : -1);
        // The day type follows from the date alone and is stored even if no carrier was found.
        EXPECT_EQ(V.Art2, C.Tag == Sonntag ? 7 : 0);
    }
}

} // namespace

// The TEST_P bodies run only through this instantiation, which supplies their parameter.
INSTANTIATE_DB_TEST_SUITE(AuftragSonderTest);
