// The order window's product, delivery-day type and carriers: the addresses a
// product change keeps or clears, the dates a delivery-day type sets, and the
// carrier choice with its refusals and routing question.

#include "AuftragFixture.h"

#include "data/LieferTage.h"
#include "masterdata/UAuswahlKurier.h"

namespace {

class AuftragProdukteTest : public AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        for (const QString &S : SchemaStatements({"HspPLZ"}))
            Exec(S);
        // the own network and a partner carrier
        KurierListe = {KurierRec{1, "Wendrel", "WND", 100, 0, false}, KurierRec{2, "Hestrup", "HSP", 0, 0, false}};
        KurierAnzahl = 2;
        KurierMaske = 3;
        KurierHsp = 2;
        Zeile("HspPLZ", {{"Land", "D"}, {"PLZVon", "12000"}, {"PLZBis", "12999"}, {"ZielKurier", 77}});
        Zeile("PLZStat", {{"PLZ", 20095}, {"Land", "D"}, {"Ort", "Hamburg"}, {"Zone", 1}, {"Station", 200},
                          {"Tour", 1}, {"Laufzeit", 1}, {"Kuriere", 3}});
    }
    void TearDown() override
    {
        KurierHsp = 0;
        AuftragTest::TearDown();
    }
    // An order of customer FaNr with Produkt dated Datum (delivery the day after), stored and opened.
    void Oeffne(int Produkt, int FaNr = 4711, const QDate &Datum = QDate(2025, 3, 5), const QString &Nr = "010000000150")
    {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = Nr;
        V.FaNr = FaNr;
        V.AuftrDat = QDateTime(Datum, QTime(0, 0));
        V.LiefDatAv = QDateTime(Datum.addDays(1), QTime(0, 0));
        V.LiefName = "Empfänger GmbH";
        V.LiefAdr = "Weg 5";
        V.LiefLand = "D";
        V.LiefPlz = "20095";
        V.LiefOrt = "Hamburg";
        V.KurierId = 1;
        V.LiefStation = 100;
        V.AuftrStation = 100;
        V.SendArtNr = Produkt;
        V.AbholName = "Absender AG";
        V.Adresse = "Ring 9";
        V.Land = "D";
        V.PLZ = "12345";
        V.Ort = "Musterstadt";
        V.AbholKurier = 1;
        V.QOVStation = 100;
        ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
        Zeigen();
        Antworten({});
        Tippe(V.AuftrNr);
        ASSERT_TRUE(F->AuftragOffen());
        Antworten({});
    }
    void WaehleProdukt(int Produkt)
    {
        SelectProduktInComboBox(F->ComboBoxProdukt, Produkt);
        F->ComboBoxProduktChange();
    }
    // Both sides' carriers chosen by the carrier window's reply.
    // The carrier window answered with the pick-up and the delivery carrier ("1;2").
    static Schritt Kuriere(const QString &AbholUndLiefer)
    {
        return [AbholUndLiefer](QDialog *Dlg, DialogSeam::DialogRecord &) {
            auto *W = qobject_cast<TFAuswahlKurier *>(Dlg);
            if (!W)
                return int(mrNone);
            const auto Waehle = [](TFAuswahlKurier::TSeite &Seite, int Kurier) {
                for (QAbstractButton *B : Seite.Eintraege)
                    if (B->property("Kurier").toInt() == Kurier && !B->isChecked())
                        B->click();
            };
            Waehle(W->Links, AbholUndLiefer.section(';', 0, 0).toInt());
            Waehle(W->Rechts, AbholUndLiefer.section(';', 1).toInt());
            W->BtnOK->click();
            return W->result();
        };
    }
    bool KurierWahl(bool LieferSeite, bool Erzwingen, bool NeuPruefen)
    {
        TVorgang &V = F->VRec;
        F->HoleAdressOrte(V);
        return F->BestimmeKuriere(V.KurierId, V.AbholKurier, V.LiefLand, V.Land, V.LiefPlz, V.PLZ, V.LiefOrt, V.Ort,
                                  LieferSeite, Erzwingen, false, NeuPruefen);
    }
};

TEST_P(AuftragProdukteTest, AProductChangeKeepsOrClearsTheAddresses)
{
    struct Fall {
        int Von, Nach;
        bool Geleert, AbholSeite;
    };
    const QList<Fall> Faelle = {{1, 7, true, true}, {1, 3, false, true}, {7, 0, true, false}};
    for (const Fall &C : Faelle) {
        Exec("DELETE FROM Vorgang");
        Exec("DELETE FROM AbholAdr");
        F->ClearAuftrag(true);
        Oeffne(C.Von);
        ASSERT_TRUE(F->AbholSeiteSichtbar()) << C.Von;
        WaehleProdukt(C.Nach);
        if (C.Nach != 3) { // an international pick-up to a German address is shown as the domestic one
            EXPECT_EQ(F->VRec.SendArtNr, C.Nach) << C.Von << " > " << C.Nach;
        }
        EXPECT_EQ(F->EditLiefName->currentText().isEmpty(), C.Geleert) << C.Von << " > " << C.Nach;
        EXPECT_EQ(F->AbName->currentText().isEmpty(), C.Geleert) << C.Von << " > " << C.Nach;
        EXPECT_EQ(F->EditLiefPlz->text().isEmpty(), C.Geleert) << C.Von << " > " << C.Nach;
        EXPECT_EQ(F->VRec.AbholName.isEmpty(), C.Geleert) << C.Von << " > " << C.Nach;
        EXPECT_EQ(F->AbholSeiteSichtbar(), C.AbholSeite) << C.Von << " > " << C.Nach;
        EXPECT_TRUE(F->Geaendert);
    }

    // a suitcase product forbids other deliveries; leaving it lifts that with a message
    WaehleProdukt(27);
    EXPECT_TRUE(F->VRec.Sonderleistung & 0x1000);
    Antworten({Mit(1)});
    WaehleProdukt(0);
    EXPECT_FALSE(F->VRec.Sonderleistung & 0x1000);
    EXPECT_TRUE(Gezeigt().contains("Option 'Keine Alternative Zustellung' wurde entfernt !"));

    // a pick-up delivers to the customer; to anyone else it is a forwarding
    Exec("DELETE FROM Vorgang");
    Exec("DELETE FROM AbholAdr");
    F->ClearAuftrag(true);
    Oeffne(1);
    F->Aktualisierung = true; // the customer's own address, as shown
    F->EditLiefName->setEditText("Kunde Viertausend");
    F->EditLiefAdr->setText("Hauptstr. 1");
    F->EditLiefPlz->setText("10115");
    F->Aktualisierung = false;
    F->PruefeAbholungOderWeiterleitung();
    EXPECT_EQ(F->AktuellesProdukt(), 1);
    F->EditLiefPlz->setText("10117");
    F->PruefeAbholungOderWeiterleitung();
    EXPECT_EQ(F->AktuellesProdukt(), 7);

    // a Day product travels in the own network, without a carrier window
    Antworten({});
    WaehleProdukt(10);
    EXPECT_EQ(F->VRec.KurierId, 1);
    EXPECT_EQ(F->VRec.LiefStation, 100);
    EXPECT_TRUE(KurierWahl(true, true, false));
    EXPECT_EQ(F->VRec.AbholKurier, 1);
    EXPECT_FALSE(Gezeigt().contains("TFAuswahlKurier"));
}

TEST_P(AuftragProdukteTest, TheDeliveryDayTypeMovesTheDates)
{
    struct Fall {
        const char *Art;
        QDate AuftrDat, NeuAuftrDat, NeuLiefer;
    };
    const QDate Mi(2025, 3, 5), Fr(2025, 3, 7), Sa(2025, 3, 8), So(2025, 3, 9), Mo(2025, 3, 10), Di(2025, 3, 11);
    const QList<Fall> Faelle = {
        {"Standard", Sa, Mo, Di},
        {"Standard", Mi, Mi, Mi.addDays(1)},
        {"Standard", Fr, Fr, Mo},
        {"Sa auf Mo (SaM)", Mi, Sa, Mo},
        {"So auf Mo (SoM)", Mi, So, Mo},
        {"Samstag Zustellung", Mi, Mi, Sa},
        {"Sonntag Zustellung", Mi, Mi, So},
        {"Feiertag Zustellung", Mi, Mi, Mi.addDays(1)},
    };
    for (const Fall &C : Faelle) {
        Exec("DELETE FROM Vorgang");
        Exec("DELETE FROM AbholAdr");
        F->ClearAuftrag(true);
        Oeffne(0, 4711, C.AuftrDat);
        ASSERT_FALSE(F->AbholSeiteSichtbar());
        F->ComboBoxSendeArt->setCurrentIndex(F->ComboBoxSendeArt->findText(C.Art));
        Antworten({});
        F->ComboBoxSendeArtChange();
        EXPECT_EQ(F->VRec.AuftrDat.date(), C.NeuAuftrDat) << C.Art << " " << C.AuftrDat.toString().toStdString();
        EXPECT_EQ(F->LiefDatum->text(), C.NeuLiefer.toString("dd.MM.yyyy"))
            << C.Art << " " << C.AuftrDat.toString().toStdString();
        EXPECT_EQ(F->ComboBoxSendeArt->currentText(), QString(C.Art));
        EXPECT_EQ(F->VRec.Art2, GetPrSaId(C.Art));
        // the order date moved is stored at once
        EXPECT_EQ(Lade("010000000150").AuftrDat.date(), C.NeuAuftrDat) << C.Art;
        EXPECT_FALSE(Gezeigt().contains("Die Sendeart wurde korrigiert !")) << C.Art;
    }
}

TEST_P(AuftragProdukteTest, TheCarrierChoice)
{
    // a plain delivery order: no window when a postcode is left
    Oeffne(0);
    EXPECT_FALSE(KurierWahl(true, false, true));
    EXPECT_TRUE(Gezeigt().isEmpty());
    EXPECT_EQ(F->VRec.KurierId, 1);
    // a fixed order keeps its carriers
    F->VRec.Fixed = true;
    F->VRec.KurierId = 2;
    F->LStatNameClick();
    EXPECT_TRUE(Gezeigt().isEmpty());
    EXPECT_EQ(F->VRec.KurierId, 2);
    F->VRec.Fixed = false;

    // a pick-up for another station is carried by the own network only
    Exec("DELETE FROM Vorgang");
    F->ClearAuftrag(true);
    Oeffne(1, 99200, QDate(2025, 3, 5), "020000000005");
    ASSERT_TRUE(F->AbholSeiteSichtbar());
    // two different carriers are confirmed inside the carrier window
    Antworten({Kuriere("2;1"), Mit(mrYes), Mit(1)});
    EXPECT_FALSE(KurierWahl(false, true, true));
    ASSERT_EQ(Gezeigt().size(), 3);
    EXPECT_EQ(Gezeigt()[1], QString("TFAuswahlKurier"));
    EXPECT_TRUE(Gezeigt()[2].startsWith("Pickup-Aufträge können nur mit eigenen Stationen durchgeführt werden !"));
    EXPECT_EQ(F->VRec.AbholKurier, 1);
    EXPECT_EQ(F->VRec.KurierId, 1);
    // the own network on both sides is taken
    Antworten({Kuriere("1;1")});
    EXPECT_TRUE(KurierWahl(false, true, true));
    EXPECT_EQ(Gezeigt(), QStringList{"TFAuswahlKurier"});

    // a partner carrier without routing at the destination: the user decides
    Exec("DELETE FROM Vorgang");
    F->ClearAuftrag(true);
    Oeffne(1);
    struct Fall {
        const char *Was;
        QList<Schritt> Schritte;
        bool Ergebnis;
        int Liefer;
        QString Plz;
        int Station;
    };
    const QList<Fall> Faelle = {
        // ignored, the partner has no station there; another postcode is routed to its station
        {"Ignorieren", {Kuriere("1;2"), Mit(mrYes), Mit(mrIgnore)}, true, 2, "20095", 99},
        {"OK and another postcode", {Kuriere("1;2"), Mit(mrYes), Mit(mrOk), Antwort("12100;Teltow")}, true, 2, "12100", 77},
        {"OK and no postcode", {Kuriere("1;2"), Mit(mrYes), Mit(mrOk), Mit(mrCancel)}, true, 1, "20095", 200},
        {"Abbruch", {Kuriere("1;2"), Mit(mrYes), Mit(mrCancel)}, true, 1, "20095", 200},
    };
    for (const Fall &C : Faelle) {
        TVorgang &V = F->VRec;
        V.KurierId = 1;
        V.AbholKurier = 1;
        V.LiefPlz = "20095";
        V.LiefOrt = "Hamburg";
        V.LiefStation = 200;
        F->EditLiefPlz->setText("20095");
        F->EditLiefOrt->setText("Hamburg");
        Antworten(C.Schritte);
        F->HoleAdressOrte(V);
        EXPECT_EQ(F->BestimmeKuriere(V.KurierId, V.AbholKurier, V.LiefLand, V.Land, V.LiefPlz, V.PLZ, V.LiefOrt, V.Ort,
                                     true, true, false, true),
                  C.Ergebnis)
            << C.Was;
        EXPECT_EQ(V.KurierId, C.Liefer) << C.Was;
        EXPECT_EQ(V.LiefPlz, C.Plz) << C.Was;
        ASSERT_GE(Gezeigt().size(), 3) << C.Was;
        EXPECT_TRUE(Gezeigt()[2].startsWith("Der Kurier Hestrup\nhat keine Routing-Informationen für die Destination:\n"
                                            "D-20095 Hamburg !"))
            << C.Was << ": " << Gezeigt()[2].toStdString();
        EXPECT_EQ(F->EditLiefPlz->text(), C.Plz) << C.Was;
        EXPECT_EQ(V.LiefStation, C.Station) << C.Was;
    }
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(AuftragProdukteTest);
