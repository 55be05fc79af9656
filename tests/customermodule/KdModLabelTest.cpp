// The options of the label printing for imported orders: the flags come from
// the setting, go back into it on OK, and then the run asks its question.

#include "SettingsFixture.h"

#include "base/Msgdlg.h"
#include "customermodule/UKdModLabel.h"
#include "data/Globals.h"
#include "platform/ini/IniFile.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

class KdModLabel : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        IniDateiName = pfad("Trambel.ini");
        AuftragImportFlag = 8 | 4;
    }
};

} // namespace

TEST_F(KdModLabel, TheChosenFlagsAreStoredAndTheRunAsks)
{
    bool Vorbelegt = false;
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        if (auto *F = qobject_cast<TFLabelKdImport *>(Dlg)) {
            Vorbelegt = !F->CBLabel->isChecked() && !F->CBScan1->isChecked() && F->CBScan2->isChecked();
            F->CBLabel->setChecked(true);
            F->CBScan1->setChecked(true);
            F->CBScan2->setChecked(false);
            F->BtnOK->click();
            return F->result();
        }
        EXPECT_EQ(Rec.kind, "MessageBox");
        return int(mrNo);
    });
    StartLabelKdImport(QDate(2026, 12, 26));
    EXPECT_TRUE(Vorbelegt) << "the boxes start from [Auftrag] ImportFlag";
    EXPECT_EQ(AuftragImportFlag, 8 | 3) << "bits beyond the three stay";
    EXPECT_EQ(TIniFile(IniDateiName).ReadInteger("Auftrag", "ImportFlag", 0), 11);
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[1].text,
              QString::fromUtf8("Möchten Sie Label / Abholaufträge für alle importierten Pakete drucken ?"));
}

TEST_F(KdModLabel, CancelKeepsTheSetting)
{
    DialogSeam::AnswerWith({mrCancel});
    StartLabelKdImport(QDate(2026, 12, 26));
    EXPECT_EQ(AuftragImportFlag, 12);
    EXPECT_FALSE(QFile::exists(IniDateiName));
    EXPECT_EQ(DialogSeam::Shown().size(), 1);
}
