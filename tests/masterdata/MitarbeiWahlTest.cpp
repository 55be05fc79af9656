// The employee picker's nearest-entry search by station, and the driver list
// that starts on its first entry when the preset is missing.

#include "TestDb.h"
#include "data/Globals.h"
#include "masterdata/UFahrerWahl.h"
#include "masterdata/UMitarbeiWahl.h"
#include "platform/dialogs/DialogSeam.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>

namespace {

class MitarbeiWahlTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Mitarbei"}))
            Exec(S);
        const QList<QPair<int, QString>> Leute = {
            {3, "Meier"}, {5, QString::fromUtf8("Müller")}, {8, "Schmidt"}, {12, "Albers"}, {20, QString::fromUtf8("Mürz")}};
        for (const auto &L : Leute)
            Zeile("Mitarbei", {{"MaNr", L.first}, {"MaName", L.second}, {"MaStellung", 0}});
        AltStation = EigeneStatNr;
    }
    void TearDown() override
    {
        EigeneStatNr = AltStation;
        DbTest::TearDown();
    }
    // The employee number of the current row after typing Text.
    static int Nach(TFMitarbeiWahl &F, const QString &Text)
    {
        F.EditSuche->setText(Text);
        const int Zeile = F.AktuelleZeile();
        return Zeile < 0 ? -1 : F.Modell->item(Zeile, 0)->data(Qt::UserRole).toInt();
    }
    int AltStation = 0;
};

TEST_P(MitarbeiWahlTest, NearestEntryByStation)
{
    struct {
        int Station;
        const char *Text;
        int MaNr;
    } Faelle[] = {
        // name order: the first name at or after the text
        {17, "Mü", 5}, {17, "Mürz", 20}, {17, "Mei", 3}, {280, "S", 8}, {17, "Zz", 8},
        // number order: digits seek the nearest number, a name the nearest name
        {7, "4", 5}, {7, "12", 12}, {7, "99", 20}, {7, "Schm", 8}, {7, "Mü", 5}, {7, "", 3},
    };
    for (const auto &Fall : Faelle) {
        EigeneStatNr = Fall.Station;
        TFMitarbeiWahl F;
        F.FormShow();
        EXPECT_EQ(Nach(F, QString::fromUtf8(Fall.Text)), Fall.MaNr) << Fall.Station << " " << Fall.Text;
    }
}

TEST_P(MitarbeiWahlTest, NameOrderAtStation17AndOKTakesTheRow)
{
    EigeneStatNr = 17;
    TFMitarbeiWahl F;
    DialogSeam::SetScript([&F](QDialog *, DialogSeam::DialogRecord &) {
        F.EditSuche->setText("Sch");
        F.BitBtnOKClick();
        return int(F.result());
    });
    EXPECT_EQ(F.ShowModal(), 1);
    EXPECT_EQ(F.Modell->item(0, 1)->text(), QString("Albers"));
    EXPECT_EQ(F.MaNr, 8);
    EXPECT_EQ(F.MaName, QString("Schmidt"));
    EXPECT_TRUE(F.EditSuche->text().isEmpty() || F.EditSuche->text() == "Sch");
    // shown again: the search field starts empty on the first row
    F.FormShow();
    EXPECT_TRUE(F.EditSuche->text().isEmpty());
    EXPECT_EQ(F.AktuelleZeile(), 0);
}

INSTANTIATE_DB_TEST_SUITE(MitarbeiWahlTest);

TEST(FahrerListeTest, PresetOrFirstEntry)
{
    TFFahrerWahl F;
    F.Init({"(Warteschlange)", "Meier", "Schmidt"}, "Schmidt", "Montag");
    EXPECT_EQ(F.Eintrag(), QString("Schmidt"));
    EXPECT_EQ(F.LabelHeader->text(), QString("Montag"));
    F.Init({"(Warteschlange)", "Meier", "Schmidt"}, "Nicht da", "Dienstag");
    EXPECT_EQ(F.Eintrag(), QString("(Warteschlange)"));
    F.ListBox->setCurrentRow(1);
    EXPECT_EQ(F.Eintrag(), QString("Meier"));
}

} // namespace
