// The main window's customer buttons, after a log-on: the kept customer
// window on no particular customer, the customer list and the forms.

#include "ShellTestSupport.h"
#include "TestDb.h"

#include "masterdata/UKunden.h"
#include "masterdata/UKundenWahl.h"

#include <QLabel>
#include <QPushButton>

using namespace ShellTest;

namespace {
class KundenEintraege : public DbTest {
protected:
    std::unique_ptr<MainWindowFixture> W;
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Mitarbei", "Station", "Firmen", "Branchen", "FirmenInfo"}))
            Exec(S);
        Exec("INSERT INTO Mitarbei (MaNr, MaName, MAAnmeld, MAPasswort, MAStatus) VALUES (1, \"Anna\", \"anna\", "
             "\"geheim\", 3)");
        Exec("INSERT INTO Firmen (FaNr, FaName) VALUES (100, \"Meier\")");
        Exec("INSERT INTO Firmen (FaNr, FaName) VALUES (200, \"Schulze\")");
        W = std::make_unique<MainWindowFixture>();
        Answers({LogOn("anna", "geheim")});
        W->Main->Anmelden1Click();
    }
    void TearDown() override
    {
        W.reset();
        delete FKunden;
        FKunden = nullptr;
        AktKundenNr = 0;
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
};
} // namespace

TEST_P(KundenEintraege, TheButtonsOpenTheirWindows)
{
    AktKundenNr = 200;
    QString Gezeigt;
    Answers({[&](QDialog *, DialogSeam::DialogRecord &R) {
                 Gezeigt = FKunden ? FKunden->LabelFaNr->text() : QString();
                 return int(R.kind == "TFKunden" ? 1 : 2);
             },
             Result(1), Result(1), Result(1)});
    W->Main->BitBtnKunErfass->click();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "TFKunden");
    EXPECT_EQ(Gezeigt, QString("100")) << "on no particular customer: the first";
    EXPECT_EQ(AktKundenNr, 0);
    TFKunden *Erster = FKunden;
    W->Main->BitBtnKunErfass->click();
    EXPECT_EQ(FKunden, Erster) << "one kept window";
    W->Main->BitBtnKunListe->click();
    W->Main->BitBtnkunForm->click();
    ASSERT_EQ(DialogSeam::Shown().size(), 4);
    EXPECT_EQ(DialogSeam::Shown()[2].kind, "TFKundenliste");
    EXPECT_EQ(DialogSeam::Shown()[3].kind, "TFFormulare");
}

INSTANTIATE_DB_TEST_SUITE(KundenEintraege);
