// The consignment number typed into the order window: which numbers open or
// create an order, with which customer, and which are refused.

#include "AuftragFixture.h"

namespace {

class AuftragNummerTest : public AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        Zeile("Station", {{"StatNr", 0}, {"StatName", "Zentrale"}, {"StatKennung", "ZEN"}});
        Zeigen();
    }
};

TEST_P(AuftragNummerTest, NumberEntryTable)
{
    const QDate HeuteDatum = Heute();
    auto Vorhanden = [&](const QString &Nr, int FaNr, int TageAlt) {
        Zeile("Vorgang", {{"AuftrNr", Nr}, {"FaNr", FaNr}, {"SendArtNr", 0}, {"Anzahl", 1}, {"Gewicht", 1.0},
                          {"LiefLand", "D"}, {"AuftrDat", QDateTime(HeuteDatum.addDays(-TageAlt), QTime(0, 0))},
                          {"LiefDatAv", QDateTime(HeuteDatum.addDays(2 - TageAlt), QTime(0, 0))},
                          {"AuftrStation", 100}, {"HandPreis", -1.0}, {"FestPreis", -1.0}});
    };
    Vorhanden("00000150", 4711, 1);
    Vorhanden("030000000002", 4711, 10);
    Vorhanden("030000000003", 4711, 10);
    Vorhanden("030000000004", 4711, 400);
    Zeile("ScanDat", {{"ScanDatId", 1}, {"AuftrNr", "010000000600"}, {"ScanArtNr", 5}, {"Paket_Nr", 1}});
    Zeile("ScanDat", {{"ScanDatId", 2}, {"AuftrNr", "010000000601"}, {"ScanArtNr", 5}, {"Paket_Nr", 1}});
    Zeile("ScanDat", {{"ScanDatId", 3}, {"AuftrNr", "010000000602"}, {"ScanArtNr", 5}, {"Paket_Nr", 1}});
    const QString Pickup = QString::fromUtf8("Sie möchten jetzt einen PickUp-Auftrag anlegen ?");
    const QString Gescannt =
        QString::fromUtf8("Diese VS-Nr. wurde schon von einer anderen Station verwendet!");
    const QString Ungueltig300 =
        QString::fromUtf8("Diese Auftragsnummer kann nicht bearbeitet werden !\n300 ist keine gültige Station !");

    struct Fall {
        const char *Was;
        QString Nr;
        QList<Schritt> Antworten;
        QString Gespeichert; // the row that must exist afterwards (empty: none is made)
        int FaNr;            // its customer
        bool Offen;          // an order is open afterwards
        QStringList Dialoge; // what was shown, in order (texts up to their first line break, window kinds)
        bool Geloescht = false; // the existing order of the number is deleted
    };
    const QList<Fall> Faelle = {
        {"own station, range with recipient", "010000000150", {}, "010000000150", 4711, true, {}},
        {"own station, range without recipient", "010000000250", {}, "010000000250", 4711, true, {}},
        {"own station, no range: customer chosen", "010000000500", {Antwort("4711")}, "010000000500", 4711, true,
         {"TFKundenWahl"}},
        {"own station, no range: choice cancelled", "010000000501", {Mit(2)}, "", 0, false, {"TFKundenWahl"}},
        {"another station: pick-up order", "020000000001", {Mit(mrYes)}, "020000000001", 99200, true, {Pickup}},
        {"another station: refused", "020000000002", {Mit(mrNo)}, "", 0, false, {Pickup}},
        {"return number", "R10000000150", {Mit(1)}, "", 0, false, {"TFRetourenBearbeitung"}},
        {"return number typed small", "r10000000151", {Mit(1)}, "", 0, false, {"TFRetourenBearbeitung"}},
        {"0000 and an existing order", "000000000150", {}, "00000150", 4711, true, {}},
        {"0000 and a new number", "000000000160", {Mit(mrYes)}, "00000160", 4711, true, {Pickup}},
        {"eleven characters", "01000000015", {}, "", 0, false, {}},
        {"unknown station, no order", "030000000001", {Mit(1)}, "", 0, false, {Ungueltig300}},
        {"unknown station, order kept", "030000000002", {Mit(mrNo), Mit(1)}, "030000000002", 4711, false,
         {"300 ist keine gültige Station,", Ungueltig300}},
        {"unknown station, order deleted", "030000000003", {Mit(mrYes)}, "", 0, false,
         {"300 ist keine gültige Station,"}, true},
        {"unknown station, old order", "030000000004", {Mit(1)}, "030000000004", 4711, true,
         {"Alter Auftrag: Nichts ändern !!"}},
        {"scanned elsewhere, past date", "010000000600", {Mit(mrYes), Kalender(HeuteDatum.addDays(-1)), Antwort("4711")},
         "010000000600", 4711, true, {Gescannt, "TFKalend", "TFKundenWahl"}},
        {"scanned elsewhere, today refused", "010000000601", {Mit(mrYes), Kalender(HeuteDatum)}, "",
         0, false, {Gescannt, "TFKalend"}},
        {"scanned elsewhere, question refused", "010000000602", {Mit(mrNo)}, "", 0, false, {Gescannt}},
    };
    for (const Fall &C : Faelle) {
        const int Vorher = Anzahl("SELECT COUNT(*) FROM Vorgang");
        Antworten(C.Antworten);
        Tippe(C.Nr);
        QStringList Dialoge;
        for (const QString &T : Gezeigt())
            Dialoge << T.section('\n', 0, 0);
        QStringList Erwartet;
        for (const QString &T : C.Dialoge)
            Erwartet << T.section('\n', 0, 0);
        EXPECT_EQ(Dialoge, Erwartet) << C.Was;
        EXPECT_EQ(F->AuftragOffen(), C.Offen) << C.Was;
        if (C.Geloescht) {
            EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang"), Vorher - 1) << C.Was;
            EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = :Nr", {{"Nr", C.Nr}}), 0) << C.Was;
        } else if (C.Gespeichert.isEmpty()) {
            EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang"), Vorher) << C.Was;
        } else {
            const TVorgang V = Lade(C.Gespeichert);
            EXPECT_EQ(V.AuftrNr, C.Gespeichert) << C.Was;
            EXPECT_EQ(V.FaNr, C.FaNr) << C.Was;
            if (C.Offen) {
                EXPECT_EQ(F->VRec.AuftrNr, C.Gespeichert) << C.Was;
                EXPECT_EQ(F->EditVS->text(), C.Gespeichert) << C.Was;
            }
        }
        if (!C.Offen) {
            EXPECT_EQ(F->VRec.AuftrNr, QString()) << C.Was;
        }
        // leave the order without saving
        Antworten({Mit(mrNo)});
        F->ClearAuftrag(true);
    }
    EXPECT_EQ(Lade("010000000600").AuftrDat.date(), HeuteDatum.addDays(-1));
    EXPECT_EQ(Lade("010000000500").AuftrDat.date(), HeuteDatum);
}

TEST_P(AuftragNummerTest, NewOrdersCarryRangeRecipientCustomerAndDates)
{
    // today is the program's clock: a Friday, so the next working day is Monday
    SetzeUhr(QDateTime(QDate(2025, 3, 7), QTime(10, 0)));
    Tippe("010000000150");
    const TVorgang V = Lade("010000000150");
    EXPECT_EQ(V.FaNr, 4711);
    EXPECT_EQ(V.FaName, QString("Kunde Viertausend"));
    EXPECT_EQ(V.LiefName, QString::fromUtf8("Empfänger GmbH"));
    EXPECT_EQ(V.LiefName3, QString("Lager 3"));
    EXPECT_EQ(V.LiefAnsprech, QString("Frau Sommer"));
    EXPECT_EQ(V.LiefAdr, QString("Weg 5"));
    EXPECT_EQ(V.LiefPlz, QString("12345"));
    EXPECT_EQ(V.LiefOrt, QString("Musterstadt"));
    EXPECT_EQ(V.ProjektNr, QString("P-17"));
    EXPECT_EQ(V.LiefAnweisung, QString("klingeln"));
    EXPECT_EQ(V.LiefTel, QString("0123"));
    EXPECT_EQ(V.Art1, 2);
    EXPECT_EQ(V.LiefZeitBis, 12);
    EXPECT_EQ(V.KurierId, 1);
    EXPECT_EQ(V.AuftrStation, 100);
    EXPECT_EQ(V.AuftrDat.date(), QDate(2025, 3, 7));
    EXPECT_EQ(V.LiefDatAv.date(), QDate(2025, 3, 10));
    EXPECT_EQ(F->PanelAuftrDat1->Caption(), QString("07.03.2025"));
    EXPECT_GT(V.GrundDM, 0); // priced at once
    EXPECT_TRUE(F->NeuerAuftrag);
    EXPECT_TRUE(F->EmpfVorbelegt);
    EXPECT_TRUE(F->Geaendert);
    EXPECT_EQ(F->LabelFaNr->text(), QString("4711"));
    EXPECT_EQ(F->EditLiefName->currentText(), QString::fromUtf8("Empfänger GmbH"));
}

TEST_P(AuftragNummerTest, PickupOrderOfAnotherStation)
{
    Antworten({Mit(mrYes)});
    Tippe("020000000001");
    const TVorgang V = Lade("020000000001");
    EXPECT_EQ(V.FaNr, 99200);
    EXPECT_EQ(V.SendArtNr, 1);
    EXPECT_EQ(V.AbholName, QString("Abholer Hamburg"));
    EXPECT_EQ(V.Ort, QString("Hamburg"));
    EXPECT_EQ(AktFaNr, 99200);
    EXPECT_EQ(F->PanelTop->Caption(), QString("Auftragsbearbeitung  Pickup"));
    EXPECT_EQ(F->PanelTop->Farbe(), QColor(128, 128, 128));
    QStringList Produkte;
    for (int i = 0; i < F->ComboBoxProdukt->count(); ++i)
        Produkte << F->ComboBoxProdukt->itemText(i);
    QStringList Erwartet;
    for (int Nr : {1, 7, 3, 8, 4})
        Erwartet << GetProduktTabName(Nr);
    EXPECT_EQ(Produkte, Erwartet);
    EXPECT_TRUE(F->IstSeiteAktiv(1));
    EXPECT_EQ(F->BitBtnAbholDruck->text(), QString("Ab&holung"));
    EXPECT_TRUE(F->BitBtnVSDruck->isHidden());
    // the pick-up place on the pick-up page, the pick-up customer as recipient
    EXPECT_EQ(F->AbName->currentText(), QString("Abholer Hamburg"));
}

TEST_P(AuftragNummerTest, PresetNumberIsPaddedAndUsedOnce)
{
    F->hide();
    Zeile("Vorgang", {{"AuftrNr", "000000000150"}, {"FaNr", 4711}, {"SendArtNr", 0}, {"Anzahl", 1}, {"Gewicht", 1.0},
                      {"LiefLand", "D"}, {"AuftrDat", QDateTime(Heute(), QTime(0, 0))},
                      {"HandPreis", -1.0}, {"FestPreis", -1.0}});
    Zeile("Vorgang", {{"AuftrNr", "00000150"}, {"FaNr", 4711}, {"SendArtNr", 0}, {"Anzahl", 1}, {"Gewicht", 1.0},
                      {"LiefLand", "D"}, {"AuftrDat", QDateTime(Heute(), QTime(0, 0))},
                      {"HandPreis", -1.0}, {"FestPreis", -1.0}});
    F->VorgabeAuftrNr = "0000150";
    Zeigen();
    QTRY_VERIFY_WITH_TIMEOUT(F->AuftragOffen(), 2000);
    // five zeros in front, then the "0000" rule: the last eight digits
    EXPECT_EQ(F->VRec.AuftrNr, QString("00000150"));
    EXPECT_TRUE(F->VorgabeAuftrNr.isEmpty());
    EXPECT_FALSE(F->Geaendert);
    F->BitBtnCloseClick();
    EXPECT_FALSE(F->isVisible());
    Zeigen();
    QTest::qWait(150);
    EXPECT_FALSE(F->AuftragOffen());
    EXPECT_EQ(F->EditVS->text(), QString("0100"));
}

TEST_P(AuftragNummerTest, OrdersOfADayLeaveTheOpenOrder)
{
    Tippe("010000000150");
    Antworten({Mit(mrNo)}); // the preset recipient marked the order as changed
    Tippe("010000000250");
    ASSERT_EQ(F->VRec.AuftrNr, QString("010000000250"));
    // a chosen number opens its order
    Antworten({Antwort("010000000150")});
    F->BitBtnAuftragClick();
    EXPECT_EQ(F->VRec.AuftrNr, QString("010000000150"));
    EXPECT_EQ(F->EditVS->text(), QString("010000000150"));
    EXPECT_TRUE(F->AuftragOffen());
    // without a choice the window is empty and waits for a number of the own station
    Antworten({Mit(2)});
    F->BitBtnAuftragClick();
    EXPECT_EQ(Gezeigt(), QStringList({"TFAuftragWahl"}));
    EXPECT_FALSE(F->AuftragOffen());
    EXPECT_EQ(F->VRec.AuftrNr, QString());
    EXPECT_EQ(F->EditVS->text(), QString("0100"));
}

TEST_P(AuftragNummerTest, ShowingClearsTheWindowAndRemovesRowsWithoutNumber)
{
    F->hide();
    Zeile("Vorgang", {{"AuftrNr", ""}, {"FaNr", 1}});
    Zeile("Vorgang", {{"AuftrNr", "0"}, {"FaNr", 1}});
    Zeile("Vorgang", {{"AuftrNr", "00"}, {"FaNr", 1}});
    Zeigen();
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang"), 1);
    EXPECT_EQ(F->EditVS->text(), QString("0100"));
    EXPECT_FALSE(F->AuftragOffen());
    // every order button is disabled without an order
    for (QWidget *W : std::initializer_list<QWidget *>{F->BitBtnVSDruck, F->BitBtnAbholDruck, F->BitBtnDelete,
                                                        F->BitBtnKundenStamm, F->ButtonHandPreis, F->BtnKopie})
        EXPECT_FALSE(W->isEnabled()) << W->objectName().toStdString();
}

TEST_P(AuftragNummerTest, NextFreeNumberStaysBelowTheCustomerModuleAndStation7sLimit)
{
    F->hide();
    EigeneStatNr = 7;
    Zeile("Station", {{"StatNr", 7}, {"StatName", "Station 7"}, {"StatKennung", "SIE"}});
    for (const char *Nr : {"000710000005", "000795000001", "000810000009"})
        Zeile("Vorgang", {{"AuftrNr", Nr}, {"FaNr", 4711}, {"SendArtNr", 0}, {"Anzahl", 1}, {"Gewicht", 1.0},
                          {"LiefLand", "D"}, {"AuftrDat", QDateTime(Heute(), QTime(0, 0))},
                          {"HandPreis", -1.0}, {"FestPreis", -1.0}});
    TFAuftrag F7;
    F7.show();
    EXPECT_TRUE(F7.bbtnNaechsteVSNR->isVisibleTo(&F7));
    Antworten({Antwort("4711")});
    F7.SucheFreieVsNr();
    // the largest number below "0007" + "95" is 10000005: the next one is made and opened
    const TVorgang V = Lade("000710000006");
    EXPECT_EQ(V.AuftrNr, QString("000710000006"));
    EXPECT_EQ(V.LiefPlz, QString("10115"));
    EXPECT_EQ(V.LiefZeitBis, 12);
    EXPECT_EQ(F7.VRec.AuftrNr, QString("000710000006"));
    EXPECT_EQ(F7.NeuAuftrNr, QString("000710000006"));

    // a customer-module range that begins at or below the largest number: nothing is made
    F7.ClearAuftrag(true);
    Zeile("VersandKdMod", {{"FaNr", 0}, {"AuftragVon", 10000006}});
    const int Vorher = Anzahl("SELECT COUNT(*) FROM Vorgang");
    Antworten({});
    F7.SucheFreieVsNr();
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang"), Vorher);
    EXPECT_TRUE(Gezeigt().isEmpty()) << Gezeigt().join("|").toStdString();
    F7.hide();
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(AuftragNummerTest);
