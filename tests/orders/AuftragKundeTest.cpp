// The order window's customer and order date buttons and the field checks:
// the product after a change of customer, the order date, a postcode that
// does not exist, the destination of a labelled order, the regional tariff
// and the letter products' destinations.

#include "AuftragFixture.h"

#include "data/Regionaltarif.h"

namespace {

class AuftragKundeTest : public AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        Zeile("Firmen", {{"FaNr", 99400}, {"FaName", "Abholer Vierhundert"}, {"FaAdrStrasse", "Allee 4"},
                         {"FaAdrLand", "D"}, {"FaAdrPLZ", "12345"}, {"FaAdrOrt", "Musterstadt"}});
        Zeigen();
    }
    void TearDown() override
    {
        RegionalTarifListe.clear();
        AuftragTest::TearDown();
    }
    void Oeffne(int FaNr = 4711, int Produkt = 0)
    {
        TVorgang V = BeispielAuftrag(FaNr);
        V.SendArtNr = Produkt;
        ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
        Antworten({});
        Tippe(V.AuftrNr);
        ASSERT_TRUE(F->AuftragOffen());
        F->PageControl1->setCurrentWidget(F->PageLiefern);
        Antworten({});
    }
    static bool Enthaelt(const QStringList &L, const QString &Teil)
    {
        for (const QString &s : L)
            if (s.contains(Teil))
                return true;
        return false;
    }
};

TEST_P(AuftragKundeTest, TheProductAfterAChangeOfCustomer)
{
    Oeffne();
    const QString Geaendert = "Das Produkt wurde geändert !";
    struct Fall {
        int Kunde, Produkt;
        bool ProduktZeile;
        const char *Pruefen;
        bool AbholSeite;
    };
    const QList<Fall> Faelle = {
        // a normal customer to a pick-up customer: the pick-up list's first product
        {99200, 1, false, "Abhol- und Lieferadresse.", true},
        // one pick-up customer to another: Abholung becomes Weiterleitung
        {99400, 7, true, "Abhol- und Lieferadresse.", true},
        // back to a normal customer: the normal list's first product
        {4711, 0, false, "die Lieferadresse.", false},
    };
    for (const Fall &C : Faelle) {
        F->BitBtnKundeChange->setFocus(); // as a click, the button takes the focus
        Antworten({Mit(mrYes), Antwort(QString::number(C.Kunde)), Mit(1)});
        F->BitBtnKundeChangeClick();
        const QStringList L = Gezeigt();
        ASSERT_GE(L.size(), 3) << C.Kunde;
        EXPECT_TRUE(L[0].startsWith("Wollen Sie den Auftrag wirklich einem anderen Kunden zuordnen ?")) << C.Kunde;
        EXPECT_EQ(L[1], QString("TFKundenWahl")) << C.Kunde;
        EXPECT_EQ(Enthaelt(L, Geaendert), C.ProduktZeile) << C.Kunde << ": " << L.join(" | ").toStdString();
        EXPECT_TRUE(Enthaelt(L, QString("Bitte prüfen Sie  ") + C.Pruefen)) << C.Kunde;
        EXPECT_EQ(F->AktuellesProdukt(), C.Produkt) << C.Kunde;
        EXPECT_EQ(F->AbholSeiteSichtbar(), C.AbholSeite) << C.Kunde;
        EXPECT_EQ(AktFaNr, C.Kunde);
        // stored at once
        const TVorgang V = Lade("010000000150");
        EXPECT_EQ(V.FaNr, C.Kunde);
        EXPECT_EQ(V.SendArtNr & 0x7FFF, C.Produkt);
        EXPECT_EQ(F->LabelFaNr->text(), QString::number(C.Kunde));
    }
    // No or a cancelled choice changes nothing
    Antworten({Mit(mrNo)});
    F->BitBtnKundeChangeClick();
    Antworten({Mit(mrYes), Mit(mrCancel)});
    F->BitBtnKundeChangeClick();
    EXPECT_EQ(F->VRec.FaNr, 4711);
    // the buttons check the rights level again
    AktMaStatus = 2;
    Antworten({});
    F->BitBtnKundeChangeClick();
    F->BitBtnKundenStammClick();
    F->BitBtnAuftrDat2Click();
    const QString Recht = "Sie haben nicht die erforderliche Berechtigung !";
    EXPECT_EQ(Gezeigt(), QStringList({Recht, Recht, Recht}));
}

TEST_P(AuftragKundeTest, OrderDates)
{
    Oeffne();
    // the open order's date, after the question, moves the delivery date and is stored
    Antworten({Mit(mrYes), Kalender(QDate(2025, 3, 10))});
    F->BitBtnAuftrDat2Click();
    EXPECT_EQ(F->VRec.AuftrDat.date(), QDate(2025, 3, 10));
    EXPECT_EQ(Lade("010000000150").AuftrDat.date(), QDate(2025, 3, 10));
    EXPECT_EQ(F->LiefDatum->text(), QString("11.03.2025"));
    EXPECT_EQ(F->PanelAuftrDat1->Caption(), QString("10.03.2025"));
    Antworten({Mit(mrNo)});
    F->BitBtnAuftrDat2Click();
    EXPECT_EQ(Gezeigt().size(), 1);

    // the date of new orders: the same date does nothing, another one clears the window
    Antworten({Kalender(QDate(2025, 3, 10))});
    F->BitBtnAuftrDat1Click();
    EXPECT_TRUE(F->AuftragOffen());
    Antworten({Kalender(QDate(2025, 3, 12))});
    F->BitBtnAuftrDat1Click();
    EXPECT_FALSE(F->AuftragOffen());
    EXPECT_EQ(F->NeuAuftrDat.date(), QDate(2025, 3, 12));
    EXPECT_EQ(F->PanelAuftrDat1->Caption(), QString("12.03.2025"));
}

TEST_P(AuftragKundeTest, APostcodeThatDoesNotExist)
{
    Oeffne();
    const QString Frage = "Die PLZ \"%1\" existiert nicht.";
    struct Fall {
        const char *Land, *Plz;
        QList<Schritt> Schritte;
        bool Ergebnis;
        const char *NeuPlz, *NeuOrt;
        bool Gefragt;
    };
    const QList<Fall> Faelle = {
        {"D", "12345", {}, true, "12345", "Musterstadt", false},
        {"D", "99999", {Mit(mrNo)}, true, "", "", true},   // a German one is emptied
        {"A", "9999", {Mit(mrNo)}, true, "9999", "", true}, // a foreign one stays as typed
        {"D", "99999", {Mit(mrYes), Antwort("12345;Musterstadt")}, true, "12345", "Musterstadt", true},
        {"D", "99999", {Mit(mrYes), Mit(mrCancel)}, false, "", "", true},
    };
    for (const Fall &C : Faelle) {
        QString Ort, Plz = C.Plz;
        int Station = 0;
        Antworten(C.Schritte);
        EXPECT_EQ(F->PruefePlz(Ort, Plz, Station, C.Land, false), C.Ergebnis) << C.Land << "-" << C.Plz;
        EXPECT_EQ(Plz, QString(C.NeuPlz)) << C.Land << "-" << C.Plz;
        EXPECT_EQ(Ort, QString(C.NeuOrt)) << C.Land << "-" << C.Plz;
        EXPECT_EQ(!Gezeigt().isEmpty() && Gezeigt()[0].startsWith(Frage.arg(QString(C.Land) + "-" + C.Plz)),
                  C.Gefragt)
            << C.Land << "-" << C.Plz;
    }
}

TEST_P(AuftragKundeTest, TheDestinationOfAnOrderScannedToday)
{
    Zeile("ScanDat", {{"ScanDatId", 1}, {"AuftrNr", "010000000150"}, {"ScanArtNr", 1}, {"Paket_Nr", 1},
                      {"ScanDatumZeit", QDateTime(Heute(), QTime(9, 0))}});
    Oeffne();
    ASSERT_TRUE(F->AbholScanVorhanden);
    // leaving a new postcode is refused and the old one comes back
    Antworten({Mit(1)});
    F->EditLiefPlz->setFocus();
    F->EditLiefPlz->setText("12346");
    F->EditLiefOrt->setFocus();
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_EQ(Gezeigt()[0], QString("Es existiert bereits ein Label mit der Destination\nD-12345.\n\n"
                                    "Aktuelle Aufträge können daher nicht verändert werden !"));
    EXPECT_EQ(F->EditLiefPlz->text(), QString("12345"));
    // on the next day the destination may change
    SetzeUhr(QDateTime(Heute().addDays(1), QTime(8, 0)));
    Antworten({});
    EXPECT_TRUE(F->PruefeLabelDestination("D", "12345"));
    EXPECT_TRUE(Gezeigt().isEmpty());
    SetzeUhr(QDateTime(Heute().addDays(-1), QTime(8, 0)));
    // opened from the pick-up manifest the scans go first; kept, it stays refused
    F->ScanLoeschErlaubt = true;
    Antworten({Mit(mrNo)});
    EXPECT_FALSE(F->PruefeLabelDestination("D", "12345"));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 1);
    Antworten({Mit(mrYes)});
    EXPECT_TRUE(F->PruefeLabelDestination("D", "12345"));
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_TRUE(Gezeigt()[0].endsWith("Möchten Sie die Scans nun löschen ?"));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 0);
    EXPECT_FALSE(F->AbholScanVorhanden);
    F->ScanLoeschErlaubt = false;
}

TEST_P(AuftragKundeTest, RegionalTariffAndLetterProducts)
{
    Oeffne();
    RegionalTarifListe = {TRegionalTarifBereich{12000, 12999}};
    F->PruefeRegionaltarif();
    EXPECT_EQ(F->AktuellesProdukt(), 6);
    RegionalTarifListe.clear();
    F->PruefeRegionaltarif();
    EXPECT_EQ(F->AktuellesProdukt(), 0);
    // an exchange order keeps its product
    RegionalTarifListe = {TRegionalTarifBereich{12000, 12999}};
    F->Austausch->setChecked(true);
    F->PruefeRegionaltarif();
    EXPECT_EQ(F->AktuellesProdukt(), 0);
    F->Austausch->setChecked(false);

    // letter products: the one of its zone, and only in the country
    Zeile("Preise", {{"Land", "D"}, {"GLNameZ1", "GL Zentrum"}, {"GLNameZX", "GL Fläche"}});
    Antworten({Mit(1), Mit(1)});
    EXPECT_TRUE(F->PruefeProduktZiel(0));
    EXPECT_TRUE(F->PruefeProduktZiel(9));
    EXPECT_FALSE(F->PruefeProduktZiel(5)); // 12345 lies in zone 2
    TFAuftrag::WaehleComboEintrag(F->ComboBoxLand, "A");
    EXPECT_FALSE(F->PruefeProduktZiel(5));
    EXPECT_EQ(Gezeigt(), QStringList({"In der Fläche (Zone 2) ist nur das Produkt " + GetSendArtName(9) + " erlaubt !",
                                      "Produkt nur im Inland erlaubt !"}));
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(AuftragKundeTest);
