// The order window's parcel count, weight and volume: the count taken when
// left and guarded by the pick-up scan, the weight stored at once, the colour
// of the volume panel and the volume entry of the parcels.

#include "AuftragFixture.h"

#include "base/Farben.h"
#include "prices/UVolumengewicht.h"

namespace {

class AuftragPaketeTest : public AuftragTest {
protected:
    void Oeffne(int Anzahl = 2, double Gewicht = 5)
    {
        TVorgang V = BeispielAuftrag();
        V.Anzahl = Anzahl;
        V.Gewicht = Gewicht;
        ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
        Zeigen();
        Antworten({});
        Tippe(V.AuftrNr);
        ASSERT_TRUE(F->AuftragOffen());
        F->PageControl1->setCurrentWidget(F->PageLiefern);
        F->EditLiefAnweisung->setFocus();
        Antworten({});
    }
    // Types Text into the number field and leaves it.
    void Tippe(TNumField *Feld, const QString &Text)
    {
        Feld->setFocus();
        Feld->selectAll();
        QTest::keyClicks(Feld, Text);
        F->EditLiefAnweisung->setFocus();
    }
    using AuftragTest::Tippe;
    QColor Panel() const { return F->VolGewPanel->palette().color(QPalette::Window); }
};

TEST_P(AuftragPaketeTest, TheCountIsTakenWhenLeft)
{
    Oeffne();
    Tippe(F->NumFieldAnzahl, "0");
    EXPECT_EQ(F->NumFieldAnzahl->AsInteger(), 1);
    EXPECT_EQ(F->VRec.Anzahl, 1);
    Tippe(F->NumFieldAnzahl, "2");
    EXPECT_EQ(F->VRec.Anzahl, 2);
    EXPECT_TRUE(F->Geaendert);

    // with a pick-up scan the count changes only after the scans are deleted
    Zeile("ScanDat", {{"ScanDatId", 1}, {"AuftrNr", "010000000150"}, {"ScanArtNr", 1}, {"Paket_Nr", 1}});
    Antworten({Mit(mrCancel)});
    Tippe(F->NumFieldAnzahl, "3");
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_TRUE(Gezeigt()[0].startsWith("Wenn Sie die Anzahl ändern, müssen die Scans und Volumeninfos gelöscht werden !"));
    EXPECT_EQ(F->NumFieldAnzahl->AsInteger(), 2);
    EXPECT_EQ(F->VRec.Anzahl, 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 1);
    // OK: the scans and the parcel rows go, then the count is taken
    Zeile("PaketInfo", {{"AuftrNr", "010000000150"}, {"PaketNr", 1}, {"Gewicht", 1.0}});
    Antworten({Mit(mrOk)});
    Tippe(F->NumFieldAnzahl, "3");
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 0);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM PaketInfo"), 0);
    EXPECT_EQ(F->NumFieldAnzahl->AsInteger(), 3);
    EXPECT_EQ(F->VRec.Anzahl, 3);
}

TEST_P(AuftragPaketeTest, TheWeightIsStoredAtOnceAndTheVolumePanelShowsTheVolumeWeight)
{
    Zeile("PaketInfo", {{"AuftrNr", "010000000150"}, {"PaketNr", 1}, {"Gewicht", 0.0}, {"LaengeCM", 50},
                        {"BreiteCM", 50}, {"HoeheCM", 30}, {"LaengeIst", 0}, {"BreiteIst", 0}, {"HoeheIst", 0}});
    Oeffne(1, 5);
    // left unchanged, nothing happens
    Tippe(F->NumFieldGewicht, "5");
    EXPECT_FALSE(F->Geaendert);
    struct Fall {
        const char *Gewicht;
        double Wert;
        QColor Farbe;
    };
    const QList<Fall> Faelle = {{"10", 10, Farben::Rot}, {"15", 15, Farben::Gelb}, {"12,5", 12.5, Farben::Gelb}};
    for (const Fall &C : Faelle) {
        Tippe(F->NumFieldGewicht, C.Gewicht);
        EXPECT_DOUBLE_EQ(Lade("010000000150").Gewicht, C.Wert) << C.Gewicht;
        EXPECT_DOUBLE_EQ(F->VRec.VolGew, 12.5) << C.Gewicht;
        EXPECT_EQ(Panel(), C.Farbe) << C.Gewicht;
        EXPECT_EQ(F->VolGewPanel->frameShadow(), QFrame::Sunken);
        EXPECT_FALSE(F->Geaendert) << C.Gewicht;
    }
    EXPECT_TRUE(Gezeigt().isEmpty());
    // without parcels with dimensions the panel has the face colour
    Exec("DELETE FROM PaketInfo");
    Tippe(F->NumFieldGewicht, "7");
    EXPECT_EQ(Panel(), Farben::ButtonFace);
    EXPECT_EQ(F->VolGewPanel->frameShadow(), QFrame::Raised);
}

TEST_P(AuftragPaketeTest, TheVolumeEntry)
{
    Oeffne(1, 5);
    Antworten({[](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *D = static_cast<TFVolumengewicht *>(Dlg);
        D->EdLaenge->SetAsInteger(60);
        D->EdBreite->SetAsInteger(40);
        D->EdHoehe->SetAsInteger(30);
        D->EdGewicht->SetAsFloat(8);
        D->BtnOK->click();
        return D->result();
    }});
    F->laVolGew->Clicked();
    EXPECT_EQ(Gezeigt(), QStringList{"TFVolumengewicht"});
    EXPECT_DOUBLE_EQ(F->VRec.VolGew, 12);
    EXPECT_DOUBLE_EQ(F->NumFieldGewicht->AsFloat(), 8); // the parcels' weights
    EXPECT_EQ(Panel(), Farben::Rot);
    EXPECT_TRUE(F->Geaendert);
    EXPECT_EQ(Anzahl("SELECT LaengeCM FROM PaketInfo WHERE AuftrNr = '010000000150' AND PaketNr = 1"), 60);

    // an invoiced order only shows its parcels
    F->VRec.Rech_Gedruckt = true;
    const double Vorher = F->VRec.VolGew;
    Antworten({[](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *D = static_cast<TFVolumengewicht *>(Dlg);
        D->EdLaenge->SetAsInteger(100);
        D->BtnOK->click();
        return D->result();
    }});
    F->ErfasseVolumen();
    EXPECT_DOUBLE_EQ(F->VRec.VolGew, Vorher);
    EXPECT_EQ(Anzahl("SELECT LaengeCM FROM PaketInfo WHERE AuftrNr = '010000000150' AND PaketNr = 1"), 60);
    F->VRec.Rech_Gedruckt = false;

    // in the data comparison the volume differences are shown instead
    F->DiffModus = true;
    Antworten({Mit(mrOk)});
    EXPECT_TRUE(F->ErfasseVolumen()) << "left with Beenden";
    EXPECT_EQ(Gezeigt(), QStringList({"TFVolumenDiff"}));
    F->DiffModus = false;

    // tabbing into the volume panel opens the entry, other focus does not
    F->NumFieldGewicht->setFocus();
    Antworten({Mit(mrCancel)});
    F->VolGewPanel->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Gezeigt(), QStringList{"TFVolumengewicht"});
    F->NumFieldGewicht->setFocus();
    Antworten({});
    F->VolGewPanel->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(Gezeigt().isEmpty());
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(AuftragPaketeTest);
