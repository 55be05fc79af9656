// The volume of an order: the walk through its parcels with the volume-weight
// dialog, what it stores in PaketInfo and in the order, going back to the
// previous parcel, view only, cancelling, the factor by country and the
// measured dimensions beside the typed ones.

#include "TestDb.h"

#include "base/Farben.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "prices/UVolumengewicht.h"
#include "records/VorgangRec.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

class VorgangVolumenTest : public DbTest {
protected:
    using Schritt = std::function<void(TFVolumengewicht &)>;

    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"PaketInfo", "Deleted"}))
            Exec(S);
        ResetReplStation();
        VolumenFaktor = 6000;
        VolumenFaktorAusland = 5000;
        V.AuftrNr = "010000000150";
        V.Anzahl = 2;
        V.LiefLand = "D";
        V.Gewicht = 9;
        V.KurierId = 1;
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        VolumenFaktorAusland = 6000;
        DbTest::TearDown();
    }
    // Each dialog in turn gets the next step; the dialogs' texts are kept.
    void Schritte(QList<Schritt> L)
    {
        auto Rest = std::make_shared<QList<Schritt>>(std::move(L));
        Texte.clear();
        DialogSeam::SetScript([this, Rest](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            auto *F = qobject_cast<TFVolumengewicht *>(Dlg);
            if (!F || Rest->isEmpty())
                return 2;
            Texte << R.text;
            Faktoren << F->laFaktor->text();
            Rest->takeFirst()(*F);
            return F->result();
        });
    }
    static Schritt Masse(int L, int B, int H, double G, QPushButton *TFVolumengewicht::*Knopf = &TFVolumengewicht::BtnOK,
                         bool Berechnen = false)
    {
        return [=](TFVolumengewicht &F) {
            F.EdLaenge->SetAsInteger(L);
            F.EdBreite->SetAsInteger(B);
            F.EdHoehe->SetAsInteger(H);
            F.EdGewicht->SetAsFloat(G);
            if (Berechnen)
                F.CBBerechnen->setChecked(true);
            (F.*Knopf)->click();
        };
    }
    PaketInfoRec Paket(int Nr)
    {
        PaketInfoRec P;
        Dm->GetPaketInfo(P, V.AuftrNr, Nr);
        return P;
    }
    TVorgang V;
    QStringList Texte, Faktoren;
};

TEST_P(VorgangVolumenTest, EveryParcelInTurnAndBackToThePreviousOne)
{
    int Gesehen[3] = {};
    Schritte({Masse(60, 40, 30, 4),
              Masse(50, 50, 50, 5, &TFVolumengewicht::BtnZurueck),
              [&](TFVolumengewicht &F) {
                  Gesehen[0] = F.EdLaenge->AsInteger(); // parcel 1 again, as stored
                  Masse(10, 10, 60, 4, &TFVolumengewicht::BtnOK, true)(F);
              },
              [&](TFVolumengewicht &F) {
                  Gesehen[1] = F.EdLaenge->AsInteger();
                  Gesehen[2] = F.CBBerechnen->isChecked();
                  F.BtnOK->click();
              }});
    ASSERT_TRUE(EditVorgangVolumen(V, false, false));
    EXPECT_EQ(Texte, QStringList({"010000000150 1 von 2", "010000000150 2 von 2", "010000000150 1 von 2",
                                  "010000000150 2 von 2"}));
    EXPECT_EQ(Gesehen[0], 60);
    EXPECT_EQ(Gesehen[1], 50);
    EXPECT_EQ(Gesehen[2], 1);
    // parcel 1 confirmed again replaces its volume weight in the sum
    EXPECT_DOUBLE_EQ(V.VolGew, 1.0 + 125000.0 / 6000);
    EXPECT_DOUBLE_EQ(V.Gewicht, 9);
    EXPECT_EQ(V.LaengeCM, 50);
    EXPECT_EQ(V.SonderZ1, 1);
    EXPECT_EQ(Paket(1).HoeheCM, 60);
    EXPECT_DOUBLE_EQ(Paket(1).Gewicht, 4);
    EXPECT_EQ(Paket(2).LaengeCM, 50);
    EXPECT_EQ(Paket(2).LaengeIst, 0);

    // the parcels' weights replace the order's weight
    Schritte({Masse(10, 10, 60, 6), Masse(50, 50, 50, 5)});
    ASSERT_TRUE(EditVorgangVolumen(V, false, false));
    EXPECT_DOUBLE_EQ(V.Gewicht, 11);

    // the measured dimensions: only they are written
    Schritte({Masse(70, 40, 30, 6), Masse(50, 50, 50, 5)});
    ASSERT_TRUE(EditVorgangVolumen(V, true, false));
    EXPECT_EQ(Paket(1).LaengeIst, 70);
    EXPECT_EQ(Paket(1).LaengeCM, 10);
}

TEST_P(VorgangVolumenTest, ViewOnlyCancelAndNoParcels)
{
    Schritte({Masse(60, 40, 30, 4), Masse(50, 50, 50, 5)});
    ASSERT_TRUE(EditVorgangVolumen(V, false, false));
    const TVorgang Vorher = V;

    // view only: confirmed everywhere, the record and the rows stay
    Schritte({Masse(1, 1, 1, 1), Masse(2, 2, 2, 2)});
    EXPECT_TRUE(EditVorgangVolumen(V, false, true));
    EXPECT_EQ(Texte.size(), 2);
    EXPECT_DOUBLE_EQ(V.VolGew, Vorher.VolGew);
    EXPECT_EQ(V.LaengeCM, Vorher.LaengeCM);
    EXPECT_EQ(Paket(1).LaengeCM, 60);

    // cancelled at parcel 2: parcel 1 is stored, the sum is not
    Schritte({Masse(30, 30, 30, 3), [](TFVolumengewicht &F) { F.BtnAbbrechen->click(); }});
    EXPECT_FALSE(EditVorgangVolumen(V, false, false));
    EXPECT_EQ(Paket(1).LaengeCM, 30);
    EXPECT_EQ(V.LaengeCM, 30);
    EXPECT_DOUBLE_EQ(V.VolGew, Vorher.VolGew);

    // an order without parcels shows nothing
    V.Anzahl = 0;
    Schritte({Masse(1, 1, 1, 1)});
    EXPECT_FALSE(EditVorgangVolumen(V, false, false));
    EXPECT_TRUE(Texte.isEmpty());
}

TEST_P(VorgangVolumenTest, TheFactorByCountryAndTheMeasuredDimensions)
{
    struct Fall {
        const char *Land;
        const char *Faktor;
    };
    const Fall Faelle[] = {{"D", "6.000"}, {"DE", "6.000"}, {"", "6.000"}, {"AT", "5.000"}};
    V.Anzahl = 1;
    for (const Fall &C : Faelle) {
        V.LiefLand = C.Land;
        Faktoren.clear();
        Schritte({[](TFVolumengewicht &F) { F.BtnAbbrechen->click(); }});
        EditVorgangVolumen(V, false, false);
        ASSERT_EQ(Faktoren.size(), 1);
        EXPECT_EQ(Faktoren[0], QString("(Volumengewicht bei Faktor %1)").arg(C.Faktor)) << C.Land;
    }
    VolumenFaktorAusland = 0;
    EXPECT_EQ(Dm->GetVolumenDivisor(V.AuftrNr, "AT", 1), 6000);

    // a measured dimension above the typed one is marked red
    Zeile("PaketInfo", {{"AuftrNr", V.AuftrNr}, {"PaketNr", 1}, {"Gewicht", 2.0}, {"LaengeCM", 60}, {"BreiteCM", 40},
                        {"HoeheCM", 30}, {"LaengeIst", 70}, {"BreiteIst", 40}, {"HoeheIst", 20}});
    TFVolumengewicht F;
    F.SetzeWerte(V.AuftrNr, 1, 1, 6000, 60, 40, 30, 2, true, false, false, true);
    EXPECT_EQ(F.width(), 591);
    EXPECT_EQ(F.laLaengeIst->text(), QString("70 cm"));
    EXPECT_EQ(F.laLaengeIst->palette().color(QPalette::Window), Farben::Rot);
    EXPECT_NE(F.laHoeheIst->palette().color(QPalette::Window), Farben::Rot);
    EXPECT_EQ(F.laVolumenIst->text(), QString("0,06 m³"));
    EXPECT_EQ(F.laErgebnisIst->text(), QString("9,33"));
    // view only has no measured column
    TFVolumengewicht G;
    G.SetzeWerte(V.AuftrNr, 1, 1, 6000, 60, 40, 30, 2, true, false, true, true);
    EXPECT_EQ(G.width(), 491);
    EXPECT_FALSE(G.PanelIst->isVisibleTo(&G));
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(VorgangVolumenTest);
