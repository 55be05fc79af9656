// The order window with an order open: read-only and lock states, rights by
// level, the save results, record to controls and back, and the price panel.

#include "AuftragFixture.h"

#include "data/AllgFunktionen.h"
#include "orders/UFestPreis.h"
#include "orders/UFrageAuftragspeichern.h"
#include "orders/UHandpreis.h"

#include <QGroupBox>

namespace {

const QColor Weiss(255, 255, 255), Silber(192, 192, 192), Gelb(255, 255, 0);

class AuftragFensterTest : public AuftragTest {
protected:
    // The order 010000000150 of customer 4711, stored and opened in the window.
    TVorgang Beispiel()
    {
        TVorgang V = BeispielAuftrag();
        V.FaName = "Kunde Viertausend";
        V.MwSatz = 19;
        return V;
    }
    void Oeffne(const TVorgang &V)
    {
        ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
        Antworten({});
        Tippe(V.AuftrNr);
        ASSERT_TRUE(F->AuftragOffen());
        ASSERT_EQ(F->VRec.AuftrNr, V.AuftrNr);
    }
};

TEST_P(AuftragFensterTest, ReadOnlyExchangeAndLockStates)
{
    Zeigen();
    Oeffne(Beispiel());
    struct Fall {
        bool R, X, A, L, Fix;
        bool Lock, Kopie, KundeChange, VSDruck, HandPreis, Produkt, GruppeProdukt, Austausch;
        bool LiefAdrRo, LiefPlzRo, AbAdrRo, AbPlzRo, LiefNameAn, KuStatSichtbar;
        QColor LiefName, AbName, ProjektNr;
        int Tag;
    };
    const QList<Fall> Faelle = {
        // R  X  A  L  F | lock kopie kunde vs hand prod gruppe aust | adr plz abadr abplz name kustat | colours | tag
        {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, Weiss, Weiss, Weiss, 1},
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 0, Silber, Silber, Silber, 0},
        {0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, Gelb, Gelb, Weiss, 1},
        {0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1, Weiss, Gelb, Weiss, 1},
        {0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, Weiss, Weiss, Weiss, 0},
        {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 1, Weiss, Weiss, Weiss, 1},
        {1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, Silber, Silber, Silber, 0},
    };
    int Zeile = 0;
    for (const Fall &C : Faelle) {
        ++Zeile;
        F->Austausch->setChecked(C.X);
        F->VRec.AuftragStatus = C.A ? 2 : 0;
        F->sbtnLock->setChecked(C.L);
        F->VRec.Fixed = C.Fix;
        F->SetReadOnly(C.R);
        EXPECT_EQ(F->sbtnLock->isEnabled(), C.Lock) << Zeile;
        EXPECT_EQ(F->BtnKopie->isEnabled(), C.Kopie) << Zeile;
        EXPECT_EQ(F->BitBtnKundeChange->isEnabled(), C.KundeChange) << Zeile;
        EXPECT_EQ(F->BitBtnVSDruck->isEnabled(), C.VSDruck) << Zeile;
        EXPECT_EQ(F->ButtonHandPreis->isEnabled(), C.HandPreis) << Zeile;
        EXPECT_EQ(F->ComboBoxProdukt->isEnabled(), C.Produkt) << Zeile;
        EXPECT_EQ(F->GroupBoxProdukt->isEnabled(), C.GruppeProdukt) << Zeile;
        EXPECT_EQ(F->Austausch->isEnabledTo(F->GroupBoxProdukt), C.Austausch) << Zeile;
        EXPECT_EQ(F->EditLiefAdr->isReadOnly(), C.LiefAdrRo) << Zeile;
        EXPECT_EQ(F->EditLiefPlz->isReadOnly(), C.LiefPlzRo) << Zeile;
        EXPECT_EQ(F->AbAdr->isReadOnly(), C.AbAdrRo) << Zeile;
        EXPECT_EQ(F->AbPLZ->isReadOnly(), C.AbPlzRo) << Zeile;
        EXPECT_EQ(F->EditLiefName->isEnabled(), C.LiefNameAn) << Zeile;
        EXPECT_EQ(F->BtnKuStatLiefern->isVisibleTo(F.get()), C.KuStatSichtbar) << Zeile;
        EXPECT_EQ(F->EditLiefName->palette().color(QPalette::Base), C.LiefName) << Zeile;
        EXPECT_EQ(F->AbName->palette().color(QPalette::Base), C.AbName) << Zeile;
        EXPECT_EQ(F->EditProjektNr->palette().color(QPalette::Base), C.ProjektNr) << Zeile;
        EXPECT_EQ(F->laGrundpreis->Tag, C.Tag) << Zeile;
        EXPECT_EQ(F->NumFieldGewicht->isReadOnly(), C.R) << Zeile;
    }
}

TEST_P(AuftragFensterTest, TheLockNeedsDestinationAndCarrier)
{
    Zeigen();
    TVorgang V = Beispiel();
    V.Fixed = true;
    V.KurierId = 0;
    Oeffne(V);
    // a stored lock without carrier is dropped with the message
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_TRUE(Gezeigt()[0].startsWith(QString::fromUtf8("Sie können den Auftrag erst schützen,")));
    EXPECT_FALSE(F->sbtnLock->isChecked());
    EXPECT_FALSE(F->VRec.Fixed);
    EXPECT_EQ(F->sbtnLock->text(), QString("frei"));

    // without a carrier the station was determined as none (-1): carrier and station given
    F->VRec.KurierId = 1;
    F->VRec.LiefStation = 100;
    Antworten({});
    F->sbtnLock->click();
    EXPECT_TRUE(Gezeigt().isEmpty());
    EXPECT_TRUE(F->VRec.Fixed);
    EXPECT_EQ(F->sbtnLock->text(), QString::fromUtf8("geschützt"));
    EXPECT_TRUE(F->Geaendert);
    EXPECT_FALSE(F->EditLiefPlz->isEnabled());
}

TEST_P(AuftragFensterTest, RightsAreDecidedAtEachShowingAndCheckedInTheHandlers)
{
    struct {
        int Stufe;
        bool Preise, Kunde, Kopie, EkPreise, VScheine;
    } Faelle[] = {{3, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 1}, {3, 1, 1, 1, 1, 1}};
    for (const auto &C : Faelle) {
        F->hide();
        AktMaStatus = C.Stufe;
        Zeigen();
        EXPECT_EQ(F->PanelPreise->isVisibleTo(F.get()), C.Preise) << C.Stufe;
        EXPECT_EQ(F->BitBtnKundeChange->isVisibleTo(F.get()), C.Kunde) << C.Stufe;
        EXPECT_EQ(F->BitBtnKundenStamm->isVisibleTo(F.get()), C.Kunde) << C.Stufe;
        EXPECT_EQ(F->BitBtnAuftrDat2->isVisibleTo(F.get()), C.Kunde) << C.Stufe;
        EXPECT_EQ(F->BtnEmpfaenger->isVisibleTo(F.get()), C.Kunde) << C.Stufe;
        EXPECT_EQ(F->BtnKopie->isVisibleTo(F.get()), C.Kopie) << C.Stufe;
        EXPECT_EQ(F->BtnPreisListe->isVisibleTo(F.get()), C.EkPreise) << C.Stufe;
        EXPECT_EQ(F->BitBtnVScheine->isVisibleTo(F.get()), C.VScheine) << C.Stufe;
        EXPECT_TRUE(F->BitBtnAuftrDat1->isVisibleTo(F.get())) << C.Stufe;
    }
    // the handlers check the level again: a window left open across a log-off
    Oeffne(Beispiel());
    AktMaStatus = 2;
    Antworten({});
    F->ButtonHandPreisClick();
    F->BtnKopieClick();
    F->BtnPreisListeClick();
    const QString Recht = QString::fromUtf8("Sie haben nicht die erforderliche Berechtigung !");
    EXPECT_EQ(Gezeigt(), QStringList({Recht, Recht, Recht}));
    EXPECT_LT(F->VRec.HandPreis, 0);

    // station 400: "Scan 1" in place of the consignment-note forms
    F->hide();
    EigeneStatNr = 400;
    AktMaStatus = 3;
    TFAuftrag F400;
    F400.show();
    EXPECT_TRUE(F400.bbtnScan1->isVisibleTo(&F400));
    EXPECT_FALSE(F400.BitBtnVScheine->isVisibleTo(&F400));
    EXPECT_TRUE(F400.bbtnNaechsteVSNR->isVisibleTo(&F400));
    EXPECT_FALSE(F->bbtnNaechsteVSNR->isVisibleTo(F.get()));
    F400.hide();
}

TEST_P(AuftragFensterTest, SaveResults)
{
    Zeigen();
    EXPECT_EQ(F->UpdateVRec(true), int(mrOk)); // no order open
    Oeffne(Beispiel());
    EXPECT_EQ(F->UpdateVRec(true), int(mrOk)); // unchanged: nothing asked
    EXPECT_TRUE(Gezeigt().isEmpty());

    const QString Frage = QString::fromUtf8("Sollen die Änderungen gespeichert werden ?");
    F->EditLiefAdr->setText("Neuer Weg 1");
    ASSERT_TRUE(F->Geaendert);
    Antworten({Mit(mrNo)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrNo));
    EXPECT_EQ(Gezeigt(), QStringList({Frage}));
    EXPECT_FALSE(F->Geaendert);
    EXPECT_EQ(Lade("010000000150").LiefAdr, QString("Weg 5"));

    F->EditLiefAdr->setText("Neuer Weg 2");
    Antworten({Mit(mrCancel)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrCancel));
    EXPECT_TRUE(F->Geaendert);
    // closing with Cancel keeps the window open on the order
    Antworten({Mit(mrCancel)});
    F->BitBtnCloseClick();
    EXPECT_TRUE(F->isVisible());
    EXPECT_TRUE(F->AuftragOffen());

    Antworten({Mit(mrYes)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrYes));
    EXPECT_EQ(Lade("010000000150").LiefAdr, QString("Neuer Weg 2"));
    EXPECT_FALSE(F->Geaendert);

    // a value without the value product is removed when saved interactively
    F->VRec.GefahrDM = 50;
    F->Geaendert = true;
    Antworten({Mit(mrYes), Mit(1)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrYes));
    ASSERT_EQ(Gezeigt().size(), 2);
    EXPECT_TRUE(Gezeigt()[1].startsWith("Sie haben einen Wertbetrag erfasst, aber nicht"));
    EXPECT_DOUBLE_EQ(Lade("010000000150").GefahrDM, 0);

    // a value shipment above its limit is refused and stays unsaved
    SelectProduktInComboBox(F->ComboBoxProdukt, 21);
    F->EdWertSumme->SetAsFloat(3000);
    F->Geaendert = true;
    Antworten({Mit(mrYes), Mit(1)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrCancel));
    ASSERT_EQ(Gezeigt().size(), 2);
    EXPECT_TRUE(Gezeigt()[1].startsWith("Dieser Auftrag kann keine Wertsendung sein !"));
    EXPECT_EQ(Lade("010000000150").SendArtNr, 0);
    EXPECT_TRUE(F->Geaendert);

    // an invoiced order is never stored by the window
    F->VRec.Rech_Gedruckt = true;
    Antworten({});
    EXPECT_EQ(F->UpdateVRec(true), int(mrOk));
    EXPECT_EQ(F->UpdateVRec(false), int(mrOk));
    EXPECT_TRUE(Gezeigt().isEmpty());
    EXPECT_EQ(Lade("010000000150").SendArtNr, 0);
}

TEST_P(AuftragFensterTest, TypingANewNumberAsksAtOnceAndCancelKeepsTheOrder)
{
    Zeigen();
    Oeffne(Beispiel());
    F->EditLiefAdr->setText("Gasse 7");
    // Cancel: the order stays and its number goes back into the field
    Antworten({Mit(mrCancel)});
    F->EditVS->setFocus();
    F->TimerEditVS->stop();
    F->EditVS->setSelection(4, 8);
    QTest::keyClicks(F->EditVS, "2");
    EXPECT_EQ(Gezeigt(), QStringList({QString::fromUtf8("Sollen die Änderungen gespeichert werden ?")}));
    EXPECT_TRUE(F->AuftragOffen());
    EXPECT_EQ(F->EditVS->text(), QString("010000000150"));
    EXPECT_TRUE(F->Geaendert);
    // Yes: stored first, then the shown order is cleared while the new number is typed
    Antworten({Mit(mrYes)});
    F->EditVS->setSelection(4, 8);
    QTest::keyClicks(F->EditVS, "0");
    EXPECT_FALSE(F->AuftragOffen());
    EXPECT_EQ(F->EditVS->text(), QString("01000"));
    EXPECT_EQ(Lade("010000000150").LiefAdr, QString("Gasse 7"));
    // the new number is looked up with its twelfth character
    Antworten({});
    QTest::keyClicks(F->EditVS, "000019");
    EXPECT_FALSE(F->AuftragOffen());
    QTest::keyClicks(F->EditVS, "0");
    EXPECT_TRUE(F->AuftragOffen());
    EXPECT_EQ(F->VRec.AuftrNr, QString("010000000190"));
}

TEST_P(AuftragFensterTest, AProductChangeRefusedKeepsTheOrderOpenAndUnsaved)
{
    OptProduktPruefung = true;
    Zeigen();
    Oeffne(Beispiel());
    SelectProduktInComboBox(F->ComboBoxProdukt, 1); // Abholung: a pick-up product
    F->Geaendert = true;
    Antworten({Mit(mrYes), Mit(mrNo), Mit(1)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrCancel));
    ASSERT_EQ(Gezeigt().size(), 3);
    EXPECT_TRUE(Gezeigt()[1].startsWith(QString::fromUtf8("Möchten Sie tatsächlich das Produkt von ")));
    EXPECT_EQ(Gezeigt()[2], QString("Der Auftrag wird nicht gespeichert !"));
    EXPECT_EQ(Lade("010000000150").SendArtNr, 0);
    EXPECT_TRUE(F->AuftragOffen());
    // confirmed, it is stored
    Antworten({Mit(mrYes), Mit(mrYes)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrYes));
    EXPECT_EQ(Lade("010000000150").SendArtNr, 1);
}

TEST_P(AuftragFensterTest, NewOrdersLabelQuestionPickupStopAndVatWarning)
{
    Zeigen();
    // with AutoLabel a new order without pick-up scan gets the question with the label choice
    OptAutoLabel = true;
    Tippe("010000000250");
    ASSERT_TRUE(F->NeuerAuftrag);
    F->EditLiefAdr->setText("Am Markt 3");
    Antworten({Mit(mrNo)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrNo));
    EXPECT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, QString("TFFrageAuftragspeichern"));
    OptAutoLabel = false;

    // a new order of a pick-up customer answered No still gets the pick-up stop offer
    F->ClearAuftrag(true);
    Antworten({Mit(mrYes)});
    Tippe("020000000009");
    ASSERT_TRUE(F->NeuerAuftrag);
    ASSERT_EQ(F->VRec.FaNr, 99200);
    F->EditLiefAdr->setText("Kai 1");
    Antworten({Mit(mrNo), Mit(mrNo)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrNo));
    const QString Anfahrt = "Soll jetzt eine Anfahrt im Fahrermanifest Abholen erstellt werden ?";
    EXPECT_EQ(Gezeigt(), QStringList({QString::fromUtf8("Sollen die Änderungen gespeichert werden ?"), Anfahrt}));
    // left unchanged afterwards, the same order is not offered again
    Antworten({Mit(mrNo)});
    F->UpdateVRec(true);
    EXPECT_FALSE(Gezeigt().contains(Anfahrt)) << Gezeigt().join(" | ").toStdString();
    // answered Yes, the stop stands in the pick-up manifest
    for (const QString &S : SchemaStatements({"Abholen"}))
        Exec(S);
    F->ClearAuftrag(true);
    Antworten({Mit(mrYes)});
    Tippe("020000000010");
    ASSERT_TRUE(F->NeuerAuftrag);
    F->EditLiefAdr->setText("Kai 2");
    // Yes to saving, to the fixture's messages on the partner's missing tables and to the stop
    Antworten(QList<Schritt>(8, Mit(mrYes)));
    F->UpdateVRec(true);
    EXPECT_EQ(Gezeigt().count(Anfahrt), 1) << "asked once: " << Gezeigt().join(" | ").toStdString();
    EXPECT_FALSE(Gezeigt().contains(QString::fromUtf8("Diese Funktion ist in dieser Version noch nicht verfügbar.")));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen WHERE AuftrNr = '020000000010' AND FaNr = 99200"), 1);
    // a new order of any other customer never gets it
    F->ClearAuftrag(true);
    Tippe("010000000260");
    F->EditLiefAdr->setText("Am Markt 4");
    Antworten({Mit(mrYes)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrYes));
    EXPECT_FALSE(Gezeigt().contains(Anfahrt));

    // station 7: an order without VAT is stored after the warning
    EigeneStatNr = 7;
    F->VRec.MwSatz = 0;
    F->VRec.LiefOrt = "Ohne Steuer";
    Antworten({Mit(1)});
    F->SpeichereVorgang(F->VRec, false);
    EXPECT_EQ(Gezeigt(), QStringList({"Auftrag ohne Mehrwertsteuer !   Bitte prüfen !!"}));
    EXPECT_EQ(Lade("010000000260").LiefOrt, QString("Ohne Steuer"));
}

TEST_P(AuftragFensterTest, ThePickUpBoardsOrderWindowIsRestoredAlsoAfterAnException)
{
    AktMaStatus = 3;
    Zeigen();
    F->hide();
    QStringList Vorher;
    for (int i = 0; i < F->ComboBoxProdukt->count(); ++i)
        Vorher << F->ComboBoxProdukt->itemText(i);
    ASSERT_GT(Vorher.size(), 4);
    QStringList Abhol;
    FillProduktItems(Abhol, {1, 3, 7, 8});
    FAuftrag = F.get();
    for (const bool Ausnahme : {false, true}) {
        SCOPED_TRACE(Ausnahme);
        bool Gezeigt = false;
        DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &) {
            if (D != F.get())
                return int(mrOk);
            Gezeigt = true;
            QStringList Produkte;
            for (int i = 0; i < F->ComboBoxProdukt->count(); ++i)
                Produkte << F->ComboBoxProdukt->itemText(i);
            EXPECT_EQ(Produkte, Abhol);
            EXPECT_EQ(F->VorgabeAuftrNr, QString("000700000601"));
            EXPECT_TRUE(F->ScanLoeschErlaubt);
            EXPECT_FALSE(F->BitBtnAuftrag->isVisibleTo(F.get()));
            EXPECT_FALSE(F->BitBtnAuftrDat1->isVisibleTo(F.get()));
            EXPECT_EQ(F->BitBtnKundeChange->isVisibleTo(F.get()), !Ausnahme) << "hidden only when asked";
            if (Ausnahme)
                throw EDatabaseError("weg");
            return int(mrCancel);
        });
        try {
            ShowAbholAuftrag("000700000601", Ausnahme);
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(Ausnahme) << e.Message().toStdString();
        }
        DialogSeam::SetScript(nullptr);
        EXPECT_TRUE(Gezeigt);
        QStringList Nachher;
        for (int i = 0; i < F->ComboBoxProdukt->count(); ++i)
            Nachher << F->ComboBoxProdukt->itemText(i);
        EXPECT_EQ(Nachher, Vorher);
        EXPECT_FALSE(F->ScanLoeschErlaubt);
        EXPECT_TRUE(F->VorgabeAuftrNr.isEmpty());
        EXPECT_TRUE(F->Ausgeblendet.isEmpty());
        EXPECT_TRUE(F->BitBtnAuftrag->isVisibleTo(F.get()));
        EXPECT_TRUE(F->BitBtnAuftrDat1->isVisibleTo(F.get()));
        EXPECT_TRUE(F->BitBtnKundeChange->isVisibleTo(F.get()));
    }
    FAuftrag = nullptr;
}

TEST_P(AuftragFensterTest, SetDataThenGetDataGivesTheRecordBack)
{
    Zeigen();
    // an order of another station's pick-up customer keeps its pick-up row
    TVorgang V = Beispiel();
    V.FaNr = 99200;
    V.LiefName = QString(60, 'N');
    V.LiefName3 = "Halle 2";
    V.LiefAnsprech = QString(35, 'a');
    V.LiefAdr = QString(45, 's');
    V.LiefLand = "A";
    V.LiefPlz = "1010";
    V.LiefOrt = "Wien";
    V.LiefZeitVon = 9;
    V.LiefZeitBis = 10;
    V.Gewicht = 6.4;
    V.Anzahl = 3;
    V.LiefTel = "0043 1";
    V.Bemerkung = "Tor 4";
    V.ProjektNr = "P-9";
    V.RechEmpf = true;
    V.EigenesGebiet = true;
    V.SendArtNr = 7;
    V.Art2 = 1;
    V.LiefDatAv = QDateTime(QDate(2025, 3, 8), QTime(0, 0)); // the Saturday of a Saturday delivery
    V.RefAuftragNr = "REF-1";
    V.AbholName = "Absender AG";
    V.AbholName3 = "Tor B";
    V.Ansprech = "Herr Winter";
    V.Adresse = "Ring 9";
    V.Land = "D";
    V.PLZ = "12345";
    V.Ort = "Musterstadt";
    V.DatumAv = V.AuftrDat;
    V.ZeitVon = 10;
    V.ZeitBis = 15;
    V.AbholTel = "030 5";
    V.AbholAnweisung = "Rampe";
    V.Sonderleistung = 2048;
    V.NNPreis = 1234.5;
    V.LiefAnweisung = "Hof";
    Oeffne(V);

    TVorgang W = F->VRec;
    F->GetData(W);
    EXPECT_EQ(W.LiefName, QString(50, 'N'));
    EXPECT_EQ(W.LiefName3, QString("Halle 2"));
    EXPECT_EQ(W.LiefAnsprech, QString(30, 'a'));
    EXPECT_EQ(W.LiefAdr, QString(40, 's')); // the field takes 40 characters
    EXPECT_EQ(W.LiefLand, QString("A"));
    EXPECT_EQ(W.LiefPlz, QString("1010"));
    EXPECT_EQ(W.LiefOrt, QString("Wien"));
    EXPECT_EQ(W.LiefZeitVon, 9);
    EXPECT_EQ(W.LiefZeitBis, 10);
    EXPECT_DOUBLE_EQ(W.Gewicht, 6.4);
    EXPECT_EQ(W.Anzahl, 3);
    EXPECT_EQ(W.LiefTel, QString("0043 1"));
    EXPECT_EQ(W.Bemerkung, QString("Tor 4"));
    EXPECT_EQ(W.ProjektNr, QString("P-9"));
    EXPECT_TRUE(W.EigenesGebiet);
    EXPECT_EQ(W.SendArtNr, 8); // a forwarding to Austria is shown as the international one
    EXPECT_TRUE(W.RechEmpf);
    EXPECT_EQ(W.Art2, 1);
    EXPECT_EQ(W.LiefDatAv.date(), V.LiefDatAv.date());
    EXPECT_EQ(W.RefAuftragNr, QString("REF-1"));
    EXPECT_EQ(W.AbholName, QString("Absender AG"));
    EXPECT_EQ(W.AbholName3, QString("Tor B"));
    EXPECT_EQ(W.Ansprech, QString("Herr Winter"));
    EXPECT_EQ(W.Adresse, QString("Ring 9"));
    EXPECT_EQ(W.PLZ, QString("12345"));
    EXPECT_EQ(W.Ort, QString("Musterstadt"));
    EXPECT_EQ(W.DatumAv.date(), V.DatumAv.date());
    EXPECT_EQ(W.ZeitVon, 10);
    EXPECT_EQ(W.ZeitBis, 15);
    EXPECT_EQ(W.AbholTel, QString("030 5"));
    EXPECT_EQ(W.AbholAnweisung, QString("Rampe"));
    // cash on delivery leads the instruction, once
    EXPECT_EQ(W.LiefAnweisung, QString::fromUtf8("NN 1.234,50 EUR Hof"));
    F->VRec = W;
    F->Geaendert = true;
    F->SetData(F->VRec);
    EXPECT_FALSE(F->Geaendert || F->Aktualisierung) << "SetData ends unchanged";
    TVorgang W2 = F->VRec;
    F->GetData(W2);
    EXPECT_EQ(W2.LiefAnweisung, W.LiefAnweisung);
    F->EditLiefAnweisung->clear();
    F->GetData(W2);
    EXPECT_EQ(W2.LiefAnweisung, QString::fromUtf8("NN 1.234,50 EUR "));
    // an hour that is no number gives the standard window
    F->ComboBoxTerminVon->setEditText("x");
    F->ComboBoxTerminBis->setEditText("");
    F->GetData(W2);
    EXPECT_EQ(W2.LiefZeitVon, 8);
    EXPECT_EQ(W2.LiefZeitBis, 12);
}

TEST_P(AuftragFensterTest, APickupOrderWithoutPickupRowSwapsTheAddresses)
{
    Zeigen();
    TVorgang V = Beispiel();
    V.AuftrNr = "020000000005";
    V.FaNr = 99200;
    V.SendArtNr = 1;
    V.LiefName = "Lieferant Nord";
    V.LiefAdr = "Deich 1";
    V.LiefPlz = "12345";
    V.LiefOrt = "Musterstadt";
    ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
    Exec("DELETE FROM AbholAdr");
    Antworten({});
    Tippe(V.AuftrNr);
    ASSERT_TRUE(F->AuftragOffen());
    EXPECT_EQ(F->VRec.AbholName, QString("Lieferant Nord"));
    EXPECT_EQ(F->VRec.Adresse, QString("Deich 1"));
    EXPECT_EQ(F->VRec.LiefName, QString("Abholer Hamburg"));
    EXPECT_EQ(F->VRec.LiefOrt, QString("Hamburg"));
    EXPECT_EQ(F->AbName->currentText(), QString("Lieferant Nord"));
    EXPECT_EQ(F->EditLiefName->currentText(), QString("Abholer Hamburg"));
}

TEST_P(AuftragFensterTest, PricePanel)
{
    Zeigen();
    Oeffne(Beispiel());
    Exec("UPDATE Firmen SET Benzin = 1 WHERE FaNr = 4711");
    struct Fall {
        const char *Was;
        int Station;
        bool Benzin;
        double Grund, Gewicht, Termin, Sonder, Warte, Spaet, Rabatt, Hand, Fest, Kosten;
        const char *LGrund, *LTermin, *LSonder, *LSumme, *LRabatt, *LNetto, *LBenzin, *LMWSt, *LBrutto;
        bool GewichtSichtbar, NettoRot;
    };
    const QList<Fall> Faelle = {
        {"calculated", 100, false, 8, 2.8, 6, 5, 1, 3, 2.48, -1, -1, -1, "8,00", "6,00", "9,00", "25,80", "2,48",
         "23,32", "0,00", "4,43", "27,75", true, false},
        {"manual price", 100, false, 8, 2.8, 6, 5, 1, 3, 2.48, 25, -1, -1, "8,00", "6,00", "9,00", "25,00", "0,00",
         "25,00", "0,00", "4,75", "29,75", true, true},
        {"fuel on the net", 100, true, 8, 2.8, 6, 5, 1, 3, 2.48, -1, -1, -1, "8,00", "6,00", "9,00", "25,80", "2,48",
         "23,32", "2,33", "4,87", "30,52", true, false},
        {"fixed price, fuel on the base at 123", 123, true, 8, 2.8, 6, 5, 1, 3, 0, -1, 40, 3.6, "40,00", "3,60",
         "0,00", "43,60", "0,00", "43,60", "4,00", "9,04", "56,64", false, false},
        {"fixed price switch off elsewhere", 100, false, 8, 2.8, 6, 0, 0, 0, 0, -1, 40, 3.5, "8,00", "6,00", "0,00",
         "16,80", "0,00", "16,80", "0,00", "3,19", "19,99", true, false},
        {"a discount of 1.234,56", 100, false, 2000, 0, 0, 0, 0, 0, 1234.56, -1, -1, -1, "2.000,00", "0,00", "0,00",
         "2.000,00", "1.234,56", "765,44", "0,00", "145,43", "910,87", true, false},
    };
    for (const Fall &C : Faelle) {
        EigeneStatNr = C.Station;
        OptBenzin = C.Benzin;
        SettingBenzinKosten = C.Benzin ? 10 : 0;
        TVorgang &V = F->VRec;
        V.GrundDM = C.Grund;
        V.GewichtDM = C.Gewicht;
        V.TerminDM = C.Termin;
        V.SonderDM = C.Sonder;
        V.WarteDM = C.Warte;
        V.SpaetDM = C.Spaet;
        V.Sonderleistung = C.Spaet > 0 ? 512 : 0;
        V.VSummeDM = 0;
        V.RabattDM = C.Rabatt;
        V.HandPreis = C.Hand;
        V.FestPreis = C.Fest;
        V.VersicherungsKosten = C.Kosten;
        V.MwSatz = 19;
        F->ShowPreis();
        EXPECT_EQ(F->LGrund->text(), QString(C.LGrund)) << C.Was;
        EXPECT_EQ(F->LTermin->text(), QString(C.LTermin)) << C.Was;
        EXPECT_EQ(F->LSonder->text(), QString(C.LSonder)) << C.Was;
        EXPECT_EQ(F->LSumme->text(), QString(C.LSumme)) << C.Was;
        EXPECT_EQ(F->LRabatt->text(), QString(C.LRabatt)) << C.Was;
        EXPECT_EQ(F->LNetto->text(), QString(C.LNetto)) << C.Was;
        if (C.Benzin) {
            EXPECT_TRUE(F->LBenzin->isVisibleTo(F.get())) << C.Was;
            EXPECT_EQ(F->LBenzin->text(), QString(C.LBenzin)) << C.Was;
        } else {
            EXPECT_FALSE(F->LBenzin->isVisibleTo(F.get())) << C.Was;
        }
        EXPECT_EQ(F->LMWSt->text(), QString(C.LMWSt)) << C.Was;
        EXPECT_EQ(F->LBrutto->text(), QString(C.LBrutto)) << C.Was;
        EXPECT_EQ(F->LGewicht->isVisibleTo(F.get()), C.GewichtSichtbar) << C.Was;
        EXPECT_EQ(F->LNetto->palette().color(QPalette::WindowText) == QColor(255, 0, 0), C.NettoRot) << C.Was;
        EXPECT_EQ(F->ButtonHandPreis->text(), QString(C.Hand >= 0 ? "Handpreis!!!" : "Ersetzen durch Handpreis"))
            << C.Was;
        EXPECT_EQ(F->laGrundpreis->text(), QString(C.Station == 123 && C.Fest >= 0 ? "Festpreis !" : "Grundpreis"))
            << C.Was;
    }
}

TEST_P(AuftragFensterTest, ManualAndFixedPriceDialogsFromThePanel)
{
    Zeigen();
    Oeffne(Beispiel());
    // a manual price of 0 must be confirmed
    Antworten({[](QDialog *Dlg, DialogSeam::DialogRecord &) {
                   static_cast<TFHandpreis *>(Dlg)->NumFieldPreis->SetAsFloat(0);
                   return int(mrOk);
               },
               Mit(mrNo)});
    F->ButtonHandPreisClick();
    ASSERT_EQ(Gezeigt().size(), 2);
    EXPECT_EQ(Gezeigt()[0], QString("TFHandpreis"));
    EXPECT_TRUE(Gezeigt()[1].startsWith(QString::fromUtf8("Wollen Sie wirklich einen Handpreis von 0.00 EUR übernehmen?")));
    EXPECT_LT(F->VRec.HandPreis, 0);
    EXPECT_TRUE(F->Geaendert);
    Antworten({[](QDialog *Dlg, DialogSeam::DialogRecord &) {
        static_cast<TFHandpreis *>(Dlg)->NumFieldPreis->SetAsFloat(19.9);
        return int(mrOk);
    }});
    F->ButtonHandPreisClick();
    EXPECT_DOUBLE_EQ(F->VRec.HandPreis, 19.9);
    EXPECT_EQ(F->LNetto->text(), QString("19,90"));
    // the same window the next time, showing the price
    double Gezeigter = 0;
    Antworten({[&](QDialog *Dlg, DialogSeam::DialogRecord &) {
        Gezeigter = static_cast<TFHandpreis *>(Dlg)->NumFieldPreis->AsFloat();
        return int(mrCancel);
    }});
    F->ButtonHandPreisClick();
    EXPECT_DOUBLE_EQ(Gezeigter, 19.9);
    EXPECT_EQ(FHandpreis != nullptr, true);

    // the fixed price: only at a fixed-price station, by a click on the base price
    Antworten({Mit(mrOk)});
    F->laGrundpreisClick();
    EXPECT_TRUE(Gezeigt().isEmpty());
    EigeneStatNr = 123;
    F->SetReadOnly(false);
    Antworten({[](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *D = static_cast<TFFestpreis *>(Dlg);
        D->CBoxFestpreis->click();
        D->EdFestPreis->SetAsFloat(40);
        D->EdVersicherung->SetAsFloat(2);
        D->BtnSpeichern->click();
        return D->result();
    }});
    F->laGrundpreisClick();
    EXPECT_DOUBLE_EQ(F->VRec.FestPreis, 40);
    EXPECT_DOUBLE_EQ(F->VRec.VersicherungsKosten, 2);
    EXPECT_EQ(F->LGrund->text(), QString("40,00"));
}

// The road of the program's first order, offscreen: the number of the range
// stores the order at once; weight, latest hour and manual price are typed,
// "&Beenden" and "&Ja" store them with the example's price components.
TEST_P(AuftragFensterTest, TypedOrderIsStoredWithThePriceOfTheExample)
{
    Zeigen();
    Tippe("010000000150");
    ASSERT_TRUE(F->AuftragOffen());
    EXPECT_EQ(Lade("010000000150").FaNr, 4711);
    EXPECT_EQ(Lade("010000000150").LiefName, QString::fromUtf8("Empfänger GmbH"));

    F->NumFieldGewicht->setFocus();
    F->NumFieldGewicht->selectAll();
    QTest::keyClicks(F->NumFieldGewicht, "6,4");
    F->ComboBoxTerminBis->setFocus();
    F->ComboBoxTerminBis->setCurrentIndex(F->ComboBoxTerminBis->findText("10"));
    Antworten({[](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *H = static_cast<TFHandpreis *>(Dlg);
        H->NumFieldPreis->selectAll();
        QTest::keyClicks(H->NumFieldPreis, "25,00");
        H->BtnOK->click();
        return H->result();
    }});
    F->ButtonHandPreis->click();
    EXPECT_EQ(F->LNetto->text(), QString("25,00"));
    EXPECT_EQ(F->LGrund->text(), QString("8,00"));
    Antworten({Mit(mrYes)});
    F->BitBtnClose->click();
    EXPECT_EQ(Gezeigt(), QStringList({QString::fromUtf8("Sollen die Änderungen gespeichert werden ?")}));
    EXPECT_FALSE(F->isVisible());
    const TVorgang V = Lade("010000000150");
    EXPECT_DOUBLE_EQ(V.Gewicht, 6.4);
    EXPECT_EQ(V.LiefZeitBis, 10);
    EXPECT_DOUBLE_EQ(V.HandPreis, 25.00);
    EXPECT_DOUBLE_EQ(V.GrundDM, 8.00);
    EXPECT_NEAR(V.GewichtDM, 2.80, 1e-9);
    EXPECT_DOUBLE_EQ(V.TerminDM, 6.00);
    EXPECT_EQ(V.FaNr, 4711);
    EXPECT_EQ(V.LiefPlz, QString("12345"));
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(AuftragFensterTest);
