// The order window's addresses: leaving a postcode or country routes the side
// to its station and carrier and re-prices; station labels, the own-area box,
// the key filter of the address texts, recipients, and the checks and
// cleaning before saving.

#include "AuftragFixture.h"

#include "data/AllgFunktionen.h"

namespace {

class AuftragAdressen : public AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        // 01234: zone 1, delivered by station 200
        Zeile("PLZStat", {{"PLZ", 1234}, {"Land", "D"}, {"Ort", "Dresden"}, {"Zone", 1}, {"Station", 200},
                          {"Tour", 2}, {"Laufzeit", 1}, {"Kuriere", 1}});
        Zeile("PLZStat", {{"PLZ", 23456}, {"Land", "D"}, {"Ort", "Kiel"}, {"Zone", 2}, {"Station", 200},
                          {"Tour", 4}, {"Laufzeit", 1}, {"Kuriere", 1}});
        Exec("UPDATE Rabatte SET Z1 = 6.5 WHERE FaNr = 4711");
        for (int Nr : {42, 1234})
            Zeile("Station", {{"StatNr", Nr}, {"StatName", QString("Station %1").arg(Nr)}});
        Zeile("Empfaenger", {{"EmpfId", 3}, {"Name1", "Wiener Kunde"}, {"Name2", "Halle 2"}, {"Ansprech", "Herr Bauer"},
                             {"Adresse", "Ring 1"}, {"Land", "A"}, {"PLZ", "1010"}, {"Ort", "Wien"}, {"Tel", "0043"}});
        Zeile("EmpFa", {{"EmpId", 3}, {"FaNr", 4711}});
        Zeigen();
    }
    // The order 010000000150 of customer 4711 to 12345 (zone 2, station 100), opened.
    void Oeffne()
    {
        TVorgang V = BeispielAuftrag();
        V.Gewicht = 1;
        V.Anzahl = 1;
        V.MwSatz = 19;
        ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
        Antworten({});
        Tippe(V.AuftrNr);
        ASSERT_TRUE(F->AuftragOffen());
        F->PageControl1->setCurrentWidget(F->PageLiefern);
        Antworten({});
    }
    // Types the postcode and leaves the field, as the user does.
    void VerlassePlz(const QString &Plz)
    {
        F->EditLiefPlz->setFocus();
        F->EditLiefPlz->setText(Plz);
        F->EditLiefOrt->setFocus();
    }
};

TEST_P(AuftragAdressen, LeavingTheDeliveryPostcode)
{
    Oeffne();
    EXPECT_EQ(F->LStatName->text(), "100 Station 100");
    EXPECT_EQ(F->laLiefKurier->text(), "Wendrel Zone 2");
    struct Fall {
        const char *Eingabe;
        const char *Feld;     // the postcode field afterwards
        const char *Meldung;  // the one message, or none
        const char *Station;  // the station label afterwards
        int Art1;
        const char *Grund;
    };
    const Fall Faelle[] = {
        {"123456", "123456", "Die Postleitzahl ist ungültig !", "100 Station 100", 0, "0,00"},
        {"12a45", "12a45", "Die Postleitzahl ist ungültig !", "100 Station 100", 0, "0,00"},
        // four digits: padded, routed to station 200 in zone 1, re-priced
        {"1234", "01234", "", "200 Station 200", 1, "6,50"},
        {"12345", "12345", "", "100 Station 100", 2, "8,00"},
    };
    for (const Fall &f : Faelle) {
        Antworten({});
        VerlassePlz(f.Eingabe);
        EXPECT_EQ(F->EditLiefPlz->text(), QString(f.Feld)) << f.Eingabe;
        EXPECT_EQ(Gezeigt(), QString(f.Meldung).isEmpty() ? QStringList() : QStringList({f.Meldung})) << f.Eingabe;
        EXPECT_EQ(F->LStatName->text(), QString(f.Station)) << f.Eingabe;
        EXPECT_EQ(F->VRec.Art1, f.Art1) << f.Eingabe;
        EXPECT_EQ(F->LGrund->text(), QString(f.Grund)) << f.Eingabe;
    }
    EXPECT_EQ(F->VRec.LiefStation, 100);
    EXPECT_EQ(F->VRec.Tour, 7);
    // leaving it unchanged routes and prices nothing
    F->LStatName->setText("unberührt");
    F->LGrund->setText("unberührt");
    VerlassePlz("12345");
    EXPECT_EQ(F->LStatName->text(), "unberührt");
    EXPECT_EQ(F->LGrund->text(), "unberührt");
}

TEST_P(AuftragAdressen, StationLabels)
{
    Oeffne();
    KurierTrans = 32;
    KurierListe.append(KurierRec{32, "trans-o-flex", "TOF", 0, 0x0000FF, true});
    KurierMaske |= 32;
    struct Fall {
        int Kurier, Station;
        const char *Land, *Plz;
        const char *StatLabel, *KurierLabel;
        int StationDanach;
    };
    const Fall Faelle[] = {
        {1, 42, "D", "99999", "042 Station 42", "Wendrel Zone 2", 42},     // a station by hand survives
        {1, 1234, "D", "99999", "1234 Station 1234", "Wendrel Zone 2", 1234},
        {1, 0, "D", "01234", "200 Station 200", "Wendrel Zone 1", 200},
        {0, 335, "A", "1010", "Wendrel International", "WNI", 335},
        {0, 7, "D", "12345", "???", "Fremdkurier", -1},
        {32, 0, "A", "1010", "TOF International", "trans-o-flex", 99},
    };
    for (const Fall &f : Faelle) {
        int Station = f.Station, Tour = 0;
        QString Text;
        F->VRec.KurierId = f.Kurier;
        F->CheckBoxEigenesGebiet->setChecked(false);
        F->BestimmeStation(Station, Text, Tour, f.Kurier, f.Land, f.Plz, F->LStatName, F->laLiefKurier,
                           F->CheckBoxEigenesGebiet, true);
        EXPECT_EQ(F->LStatName->text(), QString(f.StatLabel)) << f.Kurier << "/" << f.Station;
        EXPECT_EQ(F->laLiefKurier->text(), QString(f.KurierLabel)) << f.Kurier << "/" << f.Station;
        EXPECT_EQ(Station, f.StationDanach) << f.Kurier << "/" << f.Station;
    }
}

TEST_P(AuftragAdressen, OwnAreaBoxAndCountry)
{
    Oeffne();
    VerlassePlz("1234"); // station 200
    EXPECT_FALSE(F->CheckBoxEigenesGebiet->isChecked());
    F->VRec.KurierId = 0;
    F->CheckBoxEigenesGebiet->click();
    EXPECT_EQ(F->VRec.KurierId, 1);
    EXPECT_EQ(F->VRec.LiefStation, 100); // the own station
    EXPECT_TRUE(F->VRec.EigenesGebiet);
    EXPECT_EQ(F->LStatName->text(), "100 Station 100");
    EXPECT_EQ(F->CheckBoxEigenesGebiet->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(F->Geaendert);
    // another postcode unticks it and routes again
    VerlassePlz("23456");
    EXPECT_FALSE(F->CheckBoxEigenesGebiet->isChecked());
    EXPECT_FALSE(F->VRec.EigenesGebiet);
    // a foreign country: the latest hour becomes 17, the network's international station
    F->WaehleComboEintrag(F->ComboBoxLand, "A");
    F->ComboBoxLandExit();
    EXPECT_EQ(F->ComboBoxTerminBis->currentText(), "17");
    EXPECT_EQ(F->VRec.LiefStation, 335);
    // a station check before saving tells nothing abroad
    Antworten({});
    F->GetData(F->VRec);
    EXPECT_TRUE(F->PruefeStationen(true));
    EXPECT_TRUE(Gezeigt().isEmpty());
}

TEST_P(AuftragAdressen, KeyFilterAndThePastedSemicolon)
{
    Oeffne();
    F->EditLiefOrt->clear();
    F->EditLiefOrt->setFocus();
    QTest::keyClicks(F->EditLiefOrt, "a;b\"c'd*e`f");
    for (const QString &Zeichen : {QString(QChar(0x20AC)), QString(QChar(0x00B4)), QString("ö")})
        QTest::sendKeyEvent(QTest::Click, F->EditLiefOrt, Qt::Key_unknown, Zeichen, Qt::NoModifier);
    EXPECT_EQ(F->EditLiefOrt->text(), "abcdefö");
    F->EditLiefAnweisung->setFocus();
    QTest::keyClicks(F->EditLiefAnweisung, "2;OG");
    EXPECT_EQ(F->EditLiefAnweisung->text(), "2OG");
    // a ";" pasted into a field is stored as "/"
    F->EditLiefOrt->setText("Ober;Unterdorf");
    F->EditLiefAdr->setText("Weg 5;Hinterhaus");
    ASSERT_TRUE(F->Geaendert);
    Antworten({Mit(mrYes)});
    EXPECT_EQ(F->UpdateVRec(true), int(mrYes));
    const TVorgang V = Lade("010000000150");
    EXPECT_EQ(V.LiefOrt, "Ober/Unterdorf");
    EXPECT_EQ(V.LiefAdr, "Weg 5/Hinterhaus");
}

TEST_P(AuftragAdressen, RecipientsOfTheCustomer)
{
    Oeffne();
    ASSERT_EQ(F->EmpfaengerIds, QStringList({"3"}));
    // choosing the stored recipient fills the address; abroad the hour may move to 17
    F->ComboBoxTerminBis->setEditText("12");
    Antworten({Mit(mrYes)});
    F->EditLiefName->setCurrentIndex(0);
    F->EditLiefNameClick(F->EditLiefName);
    EXPECT_EQ(F->EditLiefAnsprech->text(), "Herr Bauer");
    EXPECT_EQ(F->EditLiefName3->text(), "Halle 2");
    EXPECT_EQ(F->ComboBoxLand->currentText(), "A");
    EXPECT_EQ(F->EditLiefPlz->text(), "1010");
    EXPECT_EQ(F->EdLiefTel->text(), "0043");
    EXPECT_EQ(Gezeigt(), QStringList({"Die Lieferzeit steht momentan auf 12 Uhr.\nMöchten Sie die Zeit auf 17 Uhr "
                                      "ändern ?"}));
    EXPECT_EQ(F->ComboBoxTerminBis->currentText(), "17");

    // a typed address stored as a new recipient, once
    F->EditLiefName->setEditText("Neu & Co");
    F->EditLiefAnsprech->setText("Frau Kern");
    F->WaehleComboEintrag(F->ComboBoxLand, "D");
    F->EditLiefPlz->setText("12345");
    F->EditLiefOrt->setText("Musterstadt");
    Antworten({Mit(mrYes)});
    F->BtnEmpfaengerClick();
    EXPECT_EQ(Gezeigt(), QStringList({"Möchten Sie diesen Empfänger jetzt speichern ?"}));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Empfaenger"), 2);
    EXPECT_EQ(F->EmpfaengerIds.size(), 2);
    Antworten({Mit(mrYes), Mit(1)});
    F->BtnEmpfaengerClick();
    EXPECT_EQ(Gezeigt(), QStringList({"Möchten Sie diesen Empfänger jetzt speichern ?",
                                      "Dieser Empfänger wurde schon gespeichert !"}));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Empfaenger"), 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM EmpFa"), 2);
    // an incomplete address is not asked for
    F->EditLiefOrt->clear();
    Antworten({Mit(1)});
    F->BtnEmpfaengerClick();
    EXPECT_EQ(Gezeigt(), QStringList({"Sie müssen vorher bei den Auslieferdaten eine komplette Adresse eingeben !"}));
}

TEST_P(AuftragAdressen, StationCheckBeforeSaving)
{
    Oeffne();
    F->VRec.KurierId = 0;
    F->CheckLieferStation(true); // no carrier: no station
    EXPECT_EQ(F->LStatName->text(), "???");
    Antworten({Mit(1)});
    EXPECT_FALSE(F->PruefeStationen(false));
    EXPECT_EQ(Gezeigt(), QStringList({"Folgende Angaben fehlen oder sind unvollständig:\n\nLieferstation ist nicht "
                                      "definiert."}));
    // a value shipment needs no delivery station; neither does an order without a name unless asked
    F->VRec.SendArtNr = 21;
    Antworten({});
    EXPECT_TRUE(F->PruefeStationen(false));
    F->VRec.SendArtNr = 0;
    F->VRec.LiefName = " ";
    EXPECT_TRUE(F->PruefeStationen(false));
    EXPECT_TRUE(Gezeigt().isEmpty());
    // the cleaning of the record
    TVorgang V;
    V.LiefName = "a;b";
    V.LiefLand = "D;";
    V.Ort = ";";
    V.Bemerkung = "x;y;z";
    F->BereinigeAdressen(V);
    EXPECT_EQ(V.LiefName, "a/b");
    EXPECT_EQ(V.LiefLand, "D;"); // the country is not touched
    EXPECT_EQ(V.Ort, "/");
    EXPECT_EQ(V.Bemerkung, "x/y/z");
}

TEST_P(AuftragAdressen, UpAndDownAtStation330)
{
    Oeffne();
    F->EditLiefName->setCurrentIndex(0);
    F->EditLiefName->addItem("Zweiter");
    EigeneStatNr = 330;
    QTest::keyClick(F->EditLiefName, Qt::Key_Down);
    EXPECT_EQ(F->EditLiefName->currentIndex(), 0);
    EigeneStatNr = 100;
    QTest::keyClick(F->EditLiefName, Qt::Key_Down);
    EXPECT_EQ(F->EditLiefName->currentIndex(), 1);
}

INSTANTIATE_DB_TEST_SUITE(AuftragAdressen);

} // namespace
