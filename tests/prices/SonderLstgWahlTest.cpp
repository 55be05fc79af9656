// The check list of an order's special services: ticking by the set, the
// result of every service at once, turning the boxes round and the set as text.

#include "base/Msgdlg.h"
#include "platform/dialogs/DialogSeam.h"
#include "prices/USonderLstg.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Checks the tick list whose set of services travels as bits of one int32_t, or as that number in
// text. Fenster installs a script that receives the window when ShowSonderLstg or
// ShowSonderLstgText opens it, lets the test tick and click, and returns the window's result as
// the dialog's answer. The script must therefore be set before the call, and the changed set is
// read after it.
struct SonderLstgWahlTest : ::testing::Test {
    // Scripts here may capture a test's local variables by reference, so none may remain set after
    // the test.
    void TearDown() override { DialogSeam::SetScript(nullptr); }
    // The window gets Tue; its result answers.
    static void Fenster(std::function<void(TFSonderLstg &)> Tue)
    {
        DialogSeam::SetScript([Tue](QDialog *D, DialogSeam::DialogRecord &) {
            auto *W = qobject_cast<TFSonderLstg *>(D);
            Tue(*W);
            return W->result();
        });
    }
    static QStringList Getickt(const TFSonderLstg &W)
    {
        QStringList L;
        for (QCheckBox *B : W.Boxen)
            if (B->isChecked())
                L << B->text();
        return L;
    }
};

TEST_F(SonderLstgWahlTest, TheSetTicksItsBoxesAndComesBack)
{
    struct Fall {
        int32_t Vorher;
        int Getickt;
        int32_t Nachher;
    };
    // Each case gives the set, the number of boxes it ticks and the set that comes back. For
    // example 5 is 1 | 4 and ticks two boxes.
    const Fall Faelle[] = {{AlleSonderLstg, 16, AlleSonderLstg}, {5, 2, 5}, {512 | 4096, 2, 512 | 4096}, {0, 0, 0}};
    for (const Fall &C : Faelle) {
        int32_t M = C.Vorher;
        Fenster([&](TFSonderLstg &W) {
            EXPECT_EQ(Getickt(W).size(), C.Getickt) << C.Vorher;
            W.BtnOK->click();
        });
        EXPECT_TRUE(ShowSonderLstg(M));
        EXPECT_EQ(M, C.Nachher);
    }
    int32_t M = 5;
    Fenster([](TFSonderLstg &W) { EXPECT_EQ(Getickt(W), (QStringList{"Messeservice", "Verpackungsservice"})); });
    ShowSonderLstg(M);
}

TEST_F(SonderLstgWahlTest, AllBoxesByHandGiveEveryServiceAndTurningRoundInverts)
{
    int32_t M = 0;
    Fenster([](TFSonderLstg &W) {
        for (QCheckBox *B : W.Boxen)
            B->setChecked(true);
        W.BtnOK->click();
    });
    EXPECT_TRUE(ShowSonderLstg(M));
    EXPECT_EQ(M, AlleSonderLstg);

    // Two of the sixteen boxes are ticked, so turning round leaves fourteen.
    M = 1 | 2048;
    Fenster([](TFSonderLstg &W) {
        W.BtnUmdrehen->click();
        EXPECT_EQ(Getickt(W).size(), 14);
        W.BtnOK->click();
    });
    EXPECT_TRUE(ShowSonderLstg(M));
    // Only bits with a box can appear. 16, 16384 and 262144 have none and stay out, so the result
    // is not the plain complement of the number.
    EXPECT_EQ(M, 2 | 4 | 8 | 32 | 128 | 64 | 8192 | 512 | 1024 | 32768 | 65536 | 131072 | 524288 | 4096);
}

TEST_F(SonderLstgWahlTest, CancelLeavesTheSetAndTheTextIsAlwaysANumber)
{
    int32_t M = 64;
    Fenster([](TFSonderLstg &W) {
        W.BtnUmdrehen->click();
        W.BtnAbbrechen->click();
    });
    EXPECT_FALSE(ShowSonderLstg(M));
    // The boxes were inverted, but the caller's set is written on OK alone.
    EXPECT_EQ(M, 64);

    QString T = "abc";
    Fenster([](TFSonderLstg &W) { W.BtnAbbrechen->click(); });
    EXPECT_FALSE(ShowSonderLstgText(T));
    // Text that is no number counts as the empty set, and it is normalised to "0" even when the
    // window is cancelled.
    EXPECT_EQ(T, "0");
    T = "2048";
    Fenster([](TFSonderLstg &W) {
        EXPECT_EQ(Getickt(W), QStringList{"Nachnahme"});
        W.Boxen[0]->setChecked(true);
        W.BtnOK->click();
    });
    EXPECT_TRUE(ShowSonderLstgText(T));
    // The first box stands for bit 1, so 2048 becomes 2049.
    EXPECT_EQ(T, "2049");
}

} // namespace
