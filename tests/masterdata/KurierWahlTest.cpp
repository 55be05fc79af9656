// The carrier choice on SQLite and MariaDB: when no window is needed, the
// one-sided choice with radio buttons and check boxes, and the pick-up and
// delivery sides with zones, grey unavailable carriers and the questions of OK.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "masterdata/UAuswahlKurier.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Tests the carrier choice, from the functions that callers use down to the entries of its window.
// The carriers live in globals that SetUp fills, and a choice of several is a sum of their bits.
// Fenster turns a test's actions into the script that plays the user; it must be set first,
// because the select functions return after the dialog is done. The tests then compare the
// returned value, the reference parameters and the record of dialogs shown. TearDown resets the
// globals, which would otherwise reach into later tests.
class KurierWahl : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"PLZStat", "PLZStatA", "LandKenn", "HspPLZ", "EtlPLZ", "IloPLZ",
                                                  "KepPLZ", "NCLPLZ", "TransPLZ", "DeKuRouting", "SettingExt"}))
            Exec(S);
        InitKurierGlobals();
        // The numbers 1, 2 and 4 are single bits, so KurierMaske is 1 + 2 + 4 = 7 for all three
        // carriers.
        KurierListe = {{1, "Wendrel Nachtexpress", "WXN", 100, 0x00FF00, false},
                       {2, "Hestrup", "HSP", 0, 0x0000FF, true},
                       {4, "ETL Express", "ETL", 0, 0xFFFF00, false}};
        KurierMaske = 7;
        KurierAnzahl = 3;
        // Dresden has Zone 3 but QOVZone 2, so the label "(2)" expected further down shows that
        // the second column is used. The number 1067 is also found by the text 01067.
        Zeile("PLZStat", {{"PLZ", 1067}, {"Land", "D"}, {"Ort", "Dresden"}, {"Zone", 3}, {"QOVZone", 2},
                          {"Station", 7}, {"Kuriere", 1}});
        Zeile("PLZStat", {{"PLZ", 34117}, {"Land", "D"}, {"Ort", "Kassel"}, {"Zone", 1}, {"QOVZone", 1},
                          {"Station", 100}, {"Kuriere", 1}});
    }
    void TearDown() override
    {
        InitKurierGlobals();
        DbTest::TearDown();
    }
    static QStringList Texte(const TFAuswahlKurier::TSeite &S)
    {
        QStringList T;
        for (QAbstractButton *B : S.Eintraege)
            T << B->text();
        return T;
    }
    // Answers the carrier window with Aktion, every other dialog with Sonst.
    void Fenster(std::function<void(TFAuswahlKurier *)> Aktion, QList<int> Sonst = {int(mrOk)})
    {
        // Sonst is captured by copy and the lambda is mutable, so that takeFirst can use up the
        // answers from call to call.
        DialogSeam::SetScript([=](QDialog *Dlg, DialogSeam::DialogRecord &) mutable {
            if (auto *F = qobject_cast<TFAuswahlKurier *>(Dlg)) {
                F->show();
                Aktion(F);
                // A result of 0 means that Aktion left the window open; it then counts as
                // cancelled.
                return F->result() == 0 ? int(mrCancel) : F->result();
            }
            // The last answer is kept and serves all further dialogs, so the list does not run
            // empty. Sonst needs at least one entry.
            const int R = Sonst.size() > 1 ? Sonst.takeFirst() : Sonst.first();
            return R;
        });
    }
    QStringList Gezeigt() const
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            T << R.kind + ": " + R.text;
        return T;
    }
};

} // namespace

TEST_P(KurierWahl, NoWindowForOneCarrierOrNone)
{
    // The offered mask 4 holds a single bit, so the carrier is returned without asking.
    EXPECT_EQ(SelectKurier(0, 4, true, true, "Test"), 4);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    bool International = false;
    EXPECT_EQ(SelectKuriere(true, 0, 0, true, true, "Test", International), 0) << "International alone";
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    DialogSeam::AnswerWith({mrYes});
    // A mask of 0 offers nothing: Yes to the question gives KurierQov, No gives 0.
    EXPECT_EQ(SelectKurier(0, 0, true, true, "Test"), KurierQov);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              QString::fromUtf8("Für das gewünschte Ziel wurde kein Kurier hinterlegt !\nSoll ich als Vorgabe  nehmen ?"));
    DialogSeam::AnswerWith({mrNo});
    EXPECT_EQ(SelectKurier(0, 0, true, true, "Test"), 0);
}

TEST_P(KurierWahl, OneSidedRadioButtonsAndCheckBoxes)
{
    Fenster([](TFAuswahlKurier *F) {
        // The mask 5 is 1 + 4, so Hestrup with bit 2 is missing.
        EXPECT_EQ(Texte(F->Links), (QStringList{"Wendrel Nachtexpress", "ETL Express"})) << "only the offered";
        EXPECT_EQ(F->LabelTitel->text(), QString::fromUtf8("Wählen Sie einen Kurier"));
        EXPECT_EQ(F->LabelZweck->text(), QString::fromUtf8("für den neuen Ort"));
        EXPECT_EQ(F->Links.Eintraege[0]->geometry(), QRect(32, 14, 281, 22));
        EXPECT_EQ(F->Links.Eintraege[1]->geometry().top(), 40);
        EXPECT_TRUE(F->Links.Eintraege[1]->isChecked()) << "the preset";
        EXPECT_TRUE(F->BtnAbbrechen->isVisible());
        EXPECT_FALSE(F->BtnUmdrehen->isVisible());
        EXPECT_EQ(F->width(), 478);
        QTest::keyClick(F->Links.Eintraege[0], Qt::Key_Return);
        EXPECT_TRUE(F->isVisible()) << "Enter does not confirm";
        F->Links.Eintraege[0]->click();
        F->BtnOK->click();
    });
    EXPECT_EQ(SelectKurier(4, 5, true, true, QString::fromUtf8("für den neuen Ort")), 1);

    Fenster([](TFAuswahlKurier *F) {
        EXPECT_EQ(F->LabelTitel->text(), QString::fromUtf8("Wählen Sie einen oder mehrere Kuriere"));
        ASSERT_EQ(F->Links.Eintraege.size(), 4);
        EXPECT_EQ(F->Links.Eintraege.last()->text(), "International");
        EXPECT_TRUE(F->Links.Eintraege.last()->isChecked());
        EXPECT_EQ(F->Links.Eintraege.last()->property("Tab").toInt(), 99);
        // Hestrup gives 2 beside the preset International; turned, it is 1 + 4 = 5 without
        // International, which the next click adds again.
        F->Links.Eintraege[1]->click(); // Hestrup on
        F->BtnUmdrehen->click();        // everything turned: WXN and ETL on, Hestrup and International off
        F->Links.Eintraege[3]->click(); // International on again
        F->BtnOK->click();
    });
    bool International = true;
    EXPECT_EQ(SelectKuriere(true, 0, 7, false, true, "", International), 5);
    EXPECT_TRUE(International) << "reported beside the carriers";

    // radio buttons: International gives 0
    Fenster([](TFAuswahlKurier *F) {
        F->Links.Eintraege.last()->click();
        F->BtnOK->click();
    });
    // Set to false so that the true expected below must come from the window.
    International = false;
    EXPECT_EQ(SelectKuriere(true, 1, 7, true, true, "", International), 0);
    EXPECT_TRUE(International);

    // The preset 1 is not returned after cancelling; the result is 0.
    Fenster([](TFAuswahlKurier *F) { F->BtnAbbrechen->click(); });
    EXPECT_EQ(SelectKurier(1, 7, true, true, ""), 0);
}

TEST_P(KurierWahl, TwoSidesWithZonesAndTheQuestionsOfOk)
{
    TVorgang V;
    Dm->ClearTVorgang(V);
    V.Land = "D", V.PLZ = "34117", V.LiefLand = "D", V.LiefPlz = "01067";
    int Abhol = 0, Liefer = 0;
    // The answers in order: OK for the message about the empty side, No and then Yes for the
    // question about two different carriers.
    Fenster(
        [](TFAuswahlKurier *F) {
            EXPECT_EQ(Texte(F->Links).first(), "Wendrel Nachtexpress (1)") << "the pick-up address's zone";
            EXPECT_EQ(Texte(F->Rechts).first(), "Wendrel Nachtexpress (2)") << "the delivery address's zone";
            EXPECT_EQ(F->Links.Eintraege.size(), 3) << "every carrier, also the unavailable";
            // The pick-up mask is 1, so ETL with bit 4 is grey; it is listed and can still be
            // chosen.
            EXPECT_EQ(F->Links.Eintraege[2]->palette().color(QPalette::WindowText), QColor(128, 128, 128));
            EXPECT_EQ(F->Links.Eintraege[0]->geometry().top(), 40);
            EXPECT_EQ(F->Rechts.Eintraege[0]->geometry().top(), 38);
            EXPECT_FALSE(F->BtnAbbrechen->isVisible());
            EXPECT_EQ(F->width(), 2 * 478 - 103);
            EXPECT_TRUE(F->Links.Eintraege[0]->isChecked()) << "the pick-up side takes the delivery preset";
            // the delivery side left empty
            F->Rechts.Eintraege[0]->setChecked(false);
            // A click cannot take a radio button's check away, so the empty side is made by
            // clearing Maske directly.
            F->Rechts.Maske = 0;
            F->BtnOK->click();
            EXPECT_TRUE(F->isVisible());
            // ETL, unavailable on the left, chosen there; a different carrier on the right
            F->Links.Eintraege[2]->click();
            F->Rechts.Eintraege[1]->click();
            F->BtnOK->click(); // the question: No
            EXPECT_TRUE(F->isVisible());
            F->BtnOK->click(); // Yes
        },
        {int(mrOk), int(mrNo), int(mrYes)});
    // The pick-up side brings preset 0 and the delivery side 1, which is why the left half starts
    // on carrier 1.
    ASSERT_TRUE(SelectAbholLieferKurier(Abhol, 1, 0, Liefer, 3, 1, false, 0, false, V, "Test"));
    EXPECT_EQ(Abhol, 4);
    EXPECT_EQ(Liefer, 2);
    QStringList T = Gezeigt();
    // the window's own record comes after what it showed
    ASSERT_EQ(T.size(), 4) << T.join("|").toStdString();
    EXPECT_EQ(T[0], QString::fromUtf8("MessageBox: Sie müssen auf beiden Seiten einen Kurier auswählen !"));
    EXPECT_TRUE(T[1].contains("zwei verschiedene Kuriere"));
    // One message, the question twice and the window itself make four records; the window is the
    // last.
    EXPECT_TRUE(T[3].startsWith("TFAuswahlKurier"));

    // the same carrier on both sides confirms at once; check boxes start lower on the right
    DialogSeam::ClearShown();
    Fenster([](TFAuswahlKurier *F) {
        EXPECT_EQ(F->Rechts.Eintraege[0]->geometry().top(), 66);
        F->BtnOK->click();
    });
    ASSERT_TRUE(SelectAbholLieferKurier(Abhol, 1, 1, Liefer, 1, 1, true, 0, false, V, ""));
    EXPECT_EQ(Abhol, 1);
    EXPECT_EQ(Liefer, 1);
    EXPECT_EQ(DialogSeam::Shown().size(), 1);

    // International starts checked when both incoming values are 0; that side gives 0
    Abhol = 0, Liefer = 0;
    Fenster([](TFAuswahlKurier *F) {
        EXPECT_TRUE(F->Links.Eintraege.last()->isChecked());
        F->Rechts.Eintraege[0]->click();
        F->BtnOK->click();
    }, {int(mrYes)});
    ASSERT_TRUE(SelectAbholLieferKurier(Abhol, 1, 0, Liefer, 1, 0, false, 0, true, V, ""));
    // 0 is the value of International here, not a missing choice; the side counts as filled.
    EXPECT_EQ(Abhol, 0);
    EXPECT_EQ(Liefer, 1);

    // left otherwise: false, the variables unchanged
    Abhol = 2, Liefer = 2;
    DialogSeam::AnswerWith({mrCancel});
    EXPECT_FALSE(SelectAbholLieferKurier(Abhol, 1, 1, Liefer, 1, 1, false, 0, false, V, ""));
    // 2 differs from the presets, which are 1, so a variable overwritten on cancelling would show.
    EXPECT_EQ(Abhol, 2);
    EXPECT_EQ(Liefer, 2);
}

INSTANTIATE_DB_TEST_SUITE(KurierWahl);
