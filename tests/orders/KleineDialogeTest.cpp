// The fixed-price window, the manual-price window and the save question of the
// order window, driven through the dialog seam.

#include "TestHilfen.h"
#include "base/Msgdlg.h"
#include "orders/UFestPreis.h"
#include "orders/UFrageAuftragspeichern.h"
#include "orders/UHandpreis.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs Schritte on the shown dialog of the given type and returns its result.
template <class F> void Antworte(std::function<void(F *)> Schritte)
{
    DialogSeam::ClearShown();
    DialogSeam::SetScript([Schritte](QDialog *Dlg, DialogSeam::DialogRecord &) -> int {
        auto *Fenster = qobject_cast<F *>(Dlg);
        if (!Fenster)
            return 0;
        Fenster->setResult(0);
        Fenster->show();
        QApplication::setActiveWindow(Fenster);
        Schritte(Fenster);
        const int Res = Fenster->result();
        Fenster->hide();
        return Res;
    });
}

struct SeamAus {
    ~SeamAus() { DialogSeam::SetScript(nullptr); }
};

} // namespace

TEST(Festpreis, SaveNeedsAPositivePriceWhileChecked)
{
    SeamAus Aus;
    bool Fixed = false;
    double Fest = -1, Kosten = -1;
    bool ErstGesperrt = false, BeiNullGesperrt = false, FelderZuerstAus = false;
    QPoint Ort;
    Antworte<TFFestpreis>([&](TFFestpreis *F) {
        Ort = F->pos();
        FelderZuerstAus = !F->EdFestPreis->isEnabled() && !F->EdVersicherung->isEnabled() &&
                          F->EdFestPreis->AsFloat() == 0;
        ErstGesperrt = !F->BtnSpeichern->isEnabled();
        F->CBoxFestpreis->click();
        BeiNullGesperrt = !F->BtnSpeichern->isEnabled();
        QTest::keyClicks(F->EdFestPreis, "0,01");
        F->EdFestPreis->SetAsFloat(149.5);
        F->EdVersicherung->SetAsFloat(-9999999);
        F->BtnSpeichern->click();
    });
    ASSERT_TRUE(EditFestpreis(Fixed, Fest, Kosten, 120, 80));
    EXPECT_EQ(Ort, QPoint(120, 80));
    EXPECT_TRUE(FelderZuerstAus);
    EXPECT_FALSE(ErstGesperrt); // unchecked: saving is allowed
    EXPECT_TRUE(BeiNullGesperrt);
    EXPECT_TRUE(Fixed);
    EXPECT_DOUBLE_EQ(Fest, 149.5);
    EXPECT_DOUBLE_EQ(Kosten, -9999999);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].caption, QString("Festpreis"));
}

TEST(Festpreis, UncheckingWritesMinusOneAndCancelChangesNothing)
{
    SeamAus Aus;
    bool Fixed = true;
    double Fest = 80, Kosten = 4.5;
    double Gezeigt = 0;
    Antworte<TFFestpreis>([&](TFFestpreis *F) {
        Gezeigt = F->EdFestPreis->AsFloat();
        F->CBoxFestpreis->click(); // off; the fields keep their numbers
        F->BtnSpeichern->click();
    });
    ASSERT_TRUE(EditFestpreis(Fixed, Fest, Kosten, 0, 0));
    EXPECT_DOUBLE_EQ(Gezeigt, 80);
    EXPECT_FALSE(Fixed);
    EXPECT_DOUBLE_EQ(Fest, -1.0);
    EXPECT_DOUBLE_EQ(Kosten, -1.0);

    Fixed = true;
    Fest = 80;
    Kosten = 4.5;
    Antworte<TFFestpreis>([](TFFestpreis *F) {
        F->EdFestPreis->SetAsFloat(1);
        F->BtnAbbruch->click();
    });
    EXPECT_FALSE(EditFestpreis(Fixed, Fest, Kosten, 0, 0));
    EXPECT_TRUE(Fixed);
    EXPECT_DOUBLE_EQ(Fest, 80);
    EXPECT_DOUBLE_EQ(Kosten, 4.5);

    // a script that closes with OK while a fixed price of 0 is checked saves nothing
    Fixed = false;
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &) {
        static_cast<TFFestpreis *>(Dlg)->CBoxFestpreis->click();
        return int(mrOk);
    });
    EXPECT_FALSE(EditFestpreis(Fixed, Fest, Kosten, 0, 0));
    EXPECT_FALSE(Fixed);
}

TEST(Handpreis, NoticeRangeAndFocus)
{
    SeamAus Aus;
    TFHandpreis F;
    EXPECT_EQ(F.windowTitle(), QString("Handpreiseingabe"));
    EXPECT_EQ(F.LabelHinweis->text(), QString::fromUtf8("Bitte beachten Sie, daß bei Handpreis \n\"nur der\" generelle "
                                                        "Rabatt \"nicht\"\nberücksichtigt werden kann!"));
    EXPECT_DOUBLE_EQ(F.NumFieldPreis->Minimum(), 0);
    EXPECT_DOUBLE_EQ(F.NumFieldPreis->Maximum(), 1000000);
    QWidget *Fokus = nullptr;
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &) {
        Dlg->show();
        QApplication::setActiveWindow(Dlg);
        QApplication::processEvents();
        Fokus = QApplication::focusWidget();
        QTest::keyClicks(F.NumFieldPreis, "25");
        QTest::keyClick(F.NumFieldPreis, Qt::Key_Escape); // Escape is "Abbrechen"
        return Dlg->result();
    });
    F.NumFieldPreis->SetAsFloat(0);
    EXPECT_EQ(F.ShowModal(), int(mrCancel));
    EXPECT_EQ(Fokus, F.NumFieldPreis);
}

TEST(FrageAuftragspeichern, AnswersAndTheLabelChoice)
{
    SeamAus Aus;
    struct {
        const char *Knopf;
        bool Haken;
        int Ergebnis;
        bool Drucken;
    } Faelle[] = {
        {"BtnJa", true, mrYes, true},   {"BtnJa", false, mrYes, false},     {"BtnNein", true, mrNo, false},
        {"BtnAbbruch", true, mrCancel, false},
    };
    for (const auto &Fall : Faelle) {
        bool Anfangs = false;
        Antworte<TFFrageAuftragspeichern>([&](TFFrageAuftragspeichern *F) {
            Anfangs = F->CBSollDrucken->isChecked();
            F->CBSollDrucken->setChecked(Fall.Haken);
            F->findChild<QPushButton *>(Fall.Knopf)->click();
        });
        bool Drucken = !Fall.Drucken;
        EXPECT_EQ(AskAuftragSpeichern(Drucken), Fall.Ergebnis) << Fall.Knopf;
        EXPECT_EQ(Drucken, Fall.Drucken) << Fall.Knopf << " " << Fall.Haken;
        EXPECT_TRUE(Anfangs);
    }
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].caption, QString::fromUtf8("Bestätigen Sie bitte"));
    EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8("Sollen die Änderungen gespeichert werden ?"));
}

TEST(FrageAuftragspeichern, EnterIsYesEscapeIsCancelAndTheBoxHandsFocusToYes)
{
    SeamAus Aus;
    QString NachHaken;
    Antworte<TFFrageAuftragspeichern>([&](TFFrageAuftragspeichern *F) {
        F->BtnNein->setFocus();
        F->CBSollDrucken->click();
        NachHaken = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        F->CBSollDrucken->setChecked(true);
        QTest::keyClick(F, Qt::Key_Return);
    });
    bool Drucken = false;
    EXPECT_EQ(AskAuftragSpeichern(Drucken), int(mrYes));
    EXPECT_TRUE(Drucken);
    EXPECT_EQ(NachHaken, QString("BtnJa"));
    Antworte<TFFrageAuftragspeichern>([](TFFrageAuftragspeichern *F) { QTest::keyClick(F, Qt::Key_Escape); });
    EXPECT_EQ(AskAuftragSpeichern(Drucken), int(mrCancel));
    EXPECT_FALSE(Drucken);
}
