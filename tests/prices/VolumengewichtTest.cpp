// The volume-weight dialog of one parcel: the figures it shows, the check of
// the dimensions, its buttons and what it hands back.

#include "data/Globals.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "prices/UVolumengewicht.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Runs the volume-weight dialog without a database, mostly by filling it with SetzeWerte, clicking
// its buttons and fetching the outcome with HoleWerte. The last part goes through
// EditVolumengewichtOhneAuftrag, where a script operates the dialog during the call. SetUp fixes
// the global factor and lets a script answer message boxes at once, so a refused input cannot
// block the run.
struct VolumengewichtTest : ::testing::Test {
    void SetUp() override
    {
        // This global is what the dialog falls back on when it is given the factor 0, so the
        // expected figures depend on it.
        VolumenFaktor = 6000;
        DialogSeam::ClearShown();
        DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return 1; });
    }
    void TearDown() override { DialogSeam::SetScript(nullptr); }
    void Masse(TFVolumengewicht &F, int L, int B, int H)
    {
        F.EdLaenge->SetAsInteger(L);
        F.EdBreite->SetAsInteger(B);
        F.EdHoehe->SetAsInteger(H);
    }
};

TEST_F(VolumengewichtTest, FiguresOfTheDimensions)
{
    struct Fall {
        int L, B, H, Faktor;
        const char *Volumen, *Gewicht;
        double Wert;
    };
    // Volume is the product in cm³ divided by a million, weight the product divided by the factor.
    // 60 x 40 x 30 = 72000 gives 0.072 m³, shown as 0,07, and 72000 / 6000 = 12 kg.
    const Fall Faelle[] = {
        {60, 40, 30, 6000, "0,07", "12,00", 12.0},
        {50, 50, 50, 6000, "0,13", "20,83", 125000.0 / 6000},
        {100, 100, 100, 6000, "1,00", "166,67", 1e6 / 6000},
        {100, 100, 100, 0, "1,00", "166,67", 1e6 / 6000},  // no factor: the domestic one
        {100, 100, 100, 5000, "1,00", "200,00", 200.0},
        {0, 0, 0, 6000, "0,00", "0,00", 0},
        {2000, 2000, 2000, 6000, "8.000,00", "1.333.333,33", 8e9 / 6000}, // beyond 32 bits
    };
    for (const Fall &C : Faelle) {
        TFVolumengewicht F;
        F.SetzeWerte(QString(), 0, 0, C.Faktor, C.L, C.B, C.H, 1.5, false, false, false, false);
        EXPECT_EQ(F.laVolumen->text(), QString(C.Volumen)) << C.L;
        EXPECT_EQ(F.laErgebnis->text(), QString(C.Gewicht)) << C.L;
        // The labels round to two places, but the value handed on is not rounded: 125000 / 6000
        // stays 20.8333... where the label says 20,83.
        EXPECT_DOUBLE_EQ(F.VolumenGewicht(), C.Wert) << C.L;
    }
    TFVolumengewicht F;
    F.SetzeWerte(QString(), 0, 0, 6000, 1, 1, 1, 0, false, false, false, false);
    EXPECT_EQ(F.laFaktor->text(), QString("(Volumengewicht bei Faktor 6.000)"));
    // An empty order number hides the panel with the order and parcel.
    EXPECT_FALSE(F.PanelAuftrag->isVisibleTo(&F));
    EXPECT_EQ(F.width(), 491);
    // typing recomputes
    Masse(F, 60, 40, 30);
    EXPECT_EQ(F.laErgebnis->text(), QString("12,00"));
}

TEST_F(VolumengewichtTest, TheDimensionsAreChecked)
{
    const QString Meldung = "Sie müssen hier einen gültigen Wert größer Null eingeben !";
    struct Fall {
        int L, B, H;
        bool Gueltig;
        int Feld; // 0 length, 1 width, 2 height
    };
    // Three zeros mean that no dimensions are given and are accepted. As soon as one is filled in,
    // a zero in another is refused, and Feld names the field that must get the focus.
    const Fall Faelle[] = {{0, 0, 0, true, -1}, {10, 0, 5, false, 1}, {0, 5, 5, false, 0}, {5, 5, 0, false, 2},
                           {5, 5, 5, true, -1}};
    for (const Fall &C : Faelle) {
        TFVolumengewicht F;
        F.SetzeWerte(QString(), 0, 0, 6000, C.L, C.B, C.H, 0, false, false, false, false);
        F.show();
        // Forgets the dialogs recorded so far, so that the count below belongs to this click
        // alone.
        DialogSeam::ClearShown();
        F.BtnOK->click();
        // A dialog's result starts as Rejected, so a refused OK shows up as that value being left
        // as it was.
        EXPECT_EQ(F.result(), C.Gueltig ? int(QDialog::Accepted) : int(QDialog::Rejected)) << C.L << C.B << C.H;
        EXPECT_EQ(DialogSeam::Shown().size(), C.Gueltig ? 0 : 1) << C.L << C.B << C.H;
        if (!C.Gueltig) {
            EXPECT_EQ(DialogSeam::Shown()[0].text, Meldung);
            QWidget *Feld[] = {F.EdLaenge, F.EdBreite, F.EdHoehe};
            EXPECT_EQ(F.focusWidget(), Feld[C.Feld]) << C.L << C.B << C.H;
        }
        F.hide();
    }
}

TEST_F(VolumengewichtTest, ButtonsAndResults)
{
    // parcel 1 of 3 has no way back, parcel 3 goes back to parcel 2
    {
        TFVolumengewicht F;
        F.SetzeWerte("010000000150", 1, 3, 6000, 1, 1, 1, 0, true, true, false, false);
        EXPECT_FALSE(F.BtnZurueck->isVisibleTo(&F));
        EXPECT_EQ(F.laPaket->text(), QString("1 von 3"));
        EXPECT_EQ(F.laAuftrag->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    {
        TFVolumengewicht F;
        F.SetzeWerte("01000015", 3, 3, 6000, 1, 1, 1, 0, true, true, false, false);
        EXPECT_TRUE(F.BtnZurueck->isVisibleTo(&F));
        // The button names the parcel it leads to, here 3 - 1 = 2.
        EXPECT_EQ(F.BtnZurueck->text(), QString("&Paket 2"));
        EXPECT_EQ(F.laAuftrag->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        F.BtnZurueck->click();
        int L, B, H;
        double VG, G;
        bool Zurueck = false, Berechnen = false;
        F.HoleWerte(L, B, H, VG, G, Zurueck, Berechnen);
        EXPECT_TRUE(Zurueck);
        EXPECT_TRUE(Berechnen);
    }
    // "Löschen" empties the dimensions and confirms; view only leaves the measures untouchable
    {
        TFVolumengewicht F;
        // The flags hide the box for calculating, yet have it checked, and ask for view only. The
        // number of parcels is 0, so the label shows just "2" without "von".
        F.SetzeWerte("4", 2, 0, 6000, 60, 40, 30, 2, false, true, true, false);
        EXPECT_EQ(F.laPaket->text(), QString("2"));
        EXPECT_FALSE(F.PanelMasse->isEnabled());
        EXPECT_FALSE(F.BtnKill->isEnabled());
        EXPECT_FALSE(F.CBBerechnen->isVisibleTo(&F));
        int L, B, H;
        double VG, G;
        // Both start as true so that a false afterwards proves that HoleWerte has written them.
        bool Zurueck = true, Berechnen = true;
        F.HoleWerte(L, B, H, VG, G, Zurueck, Berechnen);
        EXPECT_FALSE(Berechnen); // checked but not shown
        // click() does nothing on a disabled button, and view only has disabled this one, so the
        // test enables it by hand.
        F.BtnKill->setEnabled(true);
        F.BtnKill->click();
        EXPECT_EQ(F.result(), int(QDialog::Accepted));
        F.HoleWerte(L, B, H, VG, G, Zurueck, Berechnen);
        // HoleWerte reads the fields again, so the emptied dimensions arrive as zeros and the
        // volume weight with them.
        EXPECT_EQ(L + B + H, 0);
        EXPECT_DOUBLE_EQ(VG, 0);
        EXPECT_FALSE(Zurueck);
    }
    // the opener writes back only on OK
    int L = 60, B = 40, H = 30;
    // VG starts at -1, a value no calculation yields, to show below whether the opener has written
    // it.
    double VG = -1, G = 3;
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = static_cast<TFVolumengewicht *>(Dlg);
        F->EdHoehe->SetAsInteger(60);
        F->BtnAbbrechen->click();
        return F->result();
    });
    EXPECT_FALSE(EditVolumengewichtOhneAuftrag(L, B, H, VG, G, 6000));
    // The field already held 60 when the dialog was cancelled, but the caller's variable must keep
    // 30.
    EXPECT_EQ(H, 30);
    EXPECT_DOUBLE_EQ(VG, -1);
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = static_cast<TFVolumengewicht *>(Dlg);
        F->EdHoehe->SetAsInteger(60);
        F->EdGewicht->SetAsFloat(4.5);
        F->BtnOK->click();
        return F->result();
    });
    EXPECT_TRUE(EditVolumengewichtOhneAuftrag(L, B, H, VG, G, 6000));
    EXPECT_EQ(H, 60);
    // 60 x 40 x 60 = 144000, divided by 6000 gives 24. The actual weight typed in comes back
    // separately in G.
    EXPECT_DOUBLE_EQ(VG, 24.0);
    EXPECT_DOUBLE_EQ(G, 4.5);
}

} // namespace
