// Log-on, log-off and the confirmation by name and password, on both backends.

#include "ShellTestSupport.h"

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "shell/ErsterMitarbeiter.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

using namespace ShellTest;

namespace {
class LogOnTest : public DbTest {
protected:
    std::unique_ptr<MainWindowFixture> W;
    void SetUp() override
    {
        DbTest::SetUp();
        Exec("CREATE TABLE Mitarbei (MaNr INTEGER NOT NULL, MaName VARCHAR(40), MAAnmeld VARCHAR(8), "
             "MAPasswort VARCHAR(10), MAStatus INTEGER, MAStellung INTEGER, ReplId INTEGER, SubModId INTEGER, "
             "KdModId INTEGER, PRIMARY KEY (MaNr))");
        W = std::make_unique<MainWindowFixture>();
        ErsterMitarbeiterGefragt = false;
    }
    void TearDown() override
    {
        W.reset();
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
    void Employee(int Nr, const QString &Name, const QString &Anmeld, const QString &Passwort, int Status)
    {
        Exec("INSERT INTO Mitarbei (MaNr, MaName, MAAnmeld, MAPasswort, MAStatus) VALUES (:N, :Name, :A, :P, :S)",
             {{"N", Nr}, {"Name", Name}, {"A", Anmeld}, {"P", Passwort}, {"S", Status}});
    }
    TFMain &M() { return *W->Main; }
};

TEST_P(LogOnTest, RightNameAndPasswordLogOn)
{
    Employee(1, "Anna Meier", "anna", "geheim", 3);
    Answers({LogOn("anna", "geheim")});
    M().Anmelden1Click();
    EXPECT_TRUE(M().Angemeldet());
    EXPECT_EQ(AktMaName, "Anna Meier");
    EXPECT_EQ(AktMaStatus, 3);
    EXPECT_EQ(AktMaNr, 1);
    EXPECT_EQ(M().PanelAnmelden->text(), "Angemeldet: Anna Meier");
    EXPECT_FALSE(M().Anmelden1->isEnabled());
    EXPECT_TRUE(M().Abmelden1->isEnabled());
    EXPECT_FALSE(M().Terminiert());
    EXPECT_TRUE(FAnmeld->EditPasswort->text().isEmpty()) << "the password must not stay in the field";
}

TEST_P(LogOnTest, FailedAttemptsLeaveNobodyLoggedOnWithoutMessage)
{
    Employee(1, "Anna Meier", "Anna", "geheim", 3);
    Employee(2, "Bodo Zweiter", "Anna", "anders", 5);
    const struct {
        const char *Name, *Passwort, *Warum;
    } Faelle[] = {
        {"Anna", "GEHEIM", "password compared with case"},
        {"anna", "geheim", "log-on name compared with case"},
        {"Anna ", "geheim", "no trimming"},
        {"Anna", "anders", "only the first row of a doubled name is tried"},
        {"Anna' OR '1'='1", "x' OR '1'='1", "typed text cannot change the statement"},
        {"Nobody", "geheim", "unknown name"},
    };
    for (const auto &F : Faelle) {
        Answers({LogOn(F.Name, F.Passwort)});
        M().Anmelden1Click();
        EXPECT_FALSE(M().Angemeldet()) << F.Warum;
        EXPECT_EQ(M().PanelAnmelden->text(), "Bitte melden Sie sich an !") << F.Warum;
        EXPECT_EQ(ShownKinds(), QStringList{"TFAnmeld"}) << F.Warum;
        EXPECT_FALSE(M().Terminiert());
    }
}

// Nobody is logged on until a log-on succeeds: after a failed first log-on
// "Abmelden" stays disabled and neither the update check nor the automatic
// import starts.
TEST_P(LogOnTest, FailedFirstLogOnStartsNothing)
{
    Employee(1, "Anna Meier", "anna", "geheim", 3);
    EXPECT_TRUE(M().Anmelden1->isEnabled());
    EXPECT_FALSE(M().Abmelden1->isEnabled());
    SettingKuerzel = "XYZ";
    AutoImportAktiv = true;
    AutoImportIntervall = 10;
    Answers({LogOn("anna", "falsch")});
    M().FormActivate();
    AutoImportAktiv = false;
    EXPECT_FALSE(M().Angemeldet());
    EXPECT_TRUE(M().Anmelden1->isEnabled());
    EXPECT_FALSE(M().Abmelden1->isEnabled());
    EXPECT_FALSE(M().TimerAutoImport->isActive());
    EXPECT_EQ(ShownKinds(), QStringList{"TFAnmeld"}); // no transfer window of the update check
}

TEST_P(LogOnTest, ShortNameIsRefusedInTheWindow)
{
    Employee(1, "Anna Meier", "anna", "geheim", 3);
    Answers({LogOn("a", "geheim"), Result(mrOk)});
    M().Anmelden1Click();
    EXPECT_TRUE(ShownKinds().contains("Ihr Benutzername muß mindestens 2 Zeichen lang sein!"));
    EXPECT_FALSE(M().Angemeldet());
}

TEST_P(LogOnTest, CancelEndsTheProgramAlsoAfterLogOff)
{
    Employee(1, "Anna Meier", "anna", "geheim", 3);
    Answers({LogOn("anna", "geheim")});
    M().Anmelden1Click();
    ASSERT_TRUE(M().Angemeldet());
    // log-off: "really?" yes, then the new log-on window is cancelled
    Answers({Result(mrYes), Result(mrCancel)});
    M().Abmelden(QTime(10, 0));
    EXPECT_TRUE(M().Terminiert());
    EXPECT_FALSE(M().Angemeldet());
    EXPECT_EQ(AktMaStatus, 0);
    EXPECT_EQ(AktMaName, "");
    EXPECT_EQ(AktMaNr, 0);
}

TEST_P(LogOnTest, LogOffAsksForTheExportFromSevenInTheEvening)
{
    Employee(1, "Disponent", "dispo", "pw", 3);
    Employee(2, "Annahme", "annahme", "pw", 2);
    const struct {
        const char *Name;
        QTime Zeit;
        bool Frage;
    } Faelle[] = {
        {"dispo", QTime(18, 59), false},
        {"dispo", QTime(19, 0), true},
        {"dispo", QTime(23, 59), true},
        {"annahme", QTime(20, 0), false},
    };
    for (const auto &F : Faelle) {
        Answers({LogOn(F.Name, "pw")});
        M().Anmelden1Click();
        ASSERT_TRUE(M().Angemeldet());
        // export question "No" (when asked), log-off "No": stays logged on
        Answers({Result(mrNo), Result(mrNo)});
        M().Abmelden(F.Zeit);
        const QStringList Gezeigt = ShownKinds();
        const QString Letzte = "Wollen Sie sich wirklich abmelden?";
        if (F.Frage)
            EXPECT_EQ(Gezeigt, (QStringList{"Möchten Sie noch den Datenexport durchführen?", Letzte}));
        else
            EXPECT_EQ(Gezeigt, QStringList{Letzte});
        EXPECT_TRUE(M().Angemeldet());
        M().LogOff();
    }
}

TEST_P(LogOnTest, LogOffClearsTheEmployeeAndLogsOnAgain)
{
    Employee(1, "Anna Meier", "anna", "geheim", 5);
    Employee(2, "Bernd", "bernd", "pw", 1);
    Answers({LogOn("anna", "geheim")});
    M().Anmelden1Click();
    ASSERT_TRUE(M().DarfAusfuehren("meProduktverwaltung"));
    Answers({Result(mrYes), LogOn("bernd", "pw")});
    M().Abmelden(QTime(9, 0));
    EXPECT_EQ(AktMaName, "Bernd");
    EXPECT_EQ(AktMaStatus, 1);
    EXPECT_FALSE(M().DarfAusfuehren("meProduktverwaltung"));
    M().LogOff();
    EXPECT_FALSE(M().Angemeldet());
    EXPECT_EQ(AktMaStatus, 0);
    EXPECT_TRUE(AktMaName.isEmpty());
    EXPECT_TRUE(M().Anmelden1->isEnabled());
    EXPECT_FALSE(M().Abmelden1->isEnabled());
    EXPECT_FALSE(M().DarfAusfuehren("meStammdatenexportieren"));
}

TEST_P(LogOnTest, EmptyTableAsksOnceForTheFirstEmployee)
{
    auto Erster = [](QDialog *Dlg, DialogSeam::DialogRecord &) -> int {
        auto *F = qobject_cast<TFErsterMitarbeiter *>(Dlg);
        if (!F)
            return 2;
        F->EditAnmeld->setText("chef");
        F->EditName->setText("Chefin Groß");
        F->EditPasswort->setText("Ärger1");
        F->EditPasswort2->setText("Ärger2");
        F->setResult(0);
        F->BitBtnOK->click(); // passwords differ: message, stays open
        if (F->result() == mrOk)
            return mrOk;
        F->EditPasswort2->setText("Ärger1");
        F->BitBtnOK->click();
        return F->result();
    };
    Answers({Erster, Result(mrOk), LogOn("chef", "Ärger1")});
    M().Anmelden1Click();
    // a dialog is recorded when it closes, so the message within comes first
    EXPECT_EQ(ShownKinds(), (QStringList{"Die beiden Passwörter stimmen nicht überein.", "TFErsterMitarbeiter",
                                        "TFAnmeld"}));
    EXPECT_TRUE(M().Angemeldet());
    EXPECT_EQ(AktMaName, "Chefin Groß");
    EXPECT_EQ(AktMaStatus, 5);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Mitarbei").toInt(), 1);
}

TEST_P(LogOnTest, FirstEmployeeIsNotAskedWhenTheTableHasOne)
{
    Employee(1, "Anna Meier", "anna", "geheim", 3);
    Answers({LogOn("anna", "geheim")});
    M().Anmelden1Click();
    EXPECT_EQ(ShownKinds(), QStringList{"TFAnmeld"});
}

TEST_P(LogOnTest, NewerVersionWithoutTransferEndsBeforeTheLogOnWindow)
{
    NeuereVersionRegistriert = true;
    Answers({Result(mrOk)});
    M().Anmelden1Click();
    NeuereVersionRegistriert = false;
    EXPECT_TRUE(M().Terminiert());
    for (const auto &R : DialogSeam::Shown())
        EXPECT_NE(R.kind, "TFAnmeld");
}

// ---- CheckLegitimation ----

TEST_P(LogOnTest, LegitimationWithAttemptsAndLevels)
{
    Employee(1, "Anna Meier", "Anna", "geheim", 3);
    QString MaName;
    // wrong, then right
    Answers({LogOn("Anna", "falsch"), Result(mrCancel), LogOn("Anna", "geheim")});
    EXPECT_TRUE(CheckLegitimation(MaName, "", "", "Rabattvergabe", 0, QColor(Qt::darkBlue)));
    EXPECT_EQ(MaName, "Anna Meier");
    EXPECT_EQ(ShownKinds(), (QStringList{"TFAnmeld", "Benutzername oder Kennwort falsch !", "TFAnmeld"}));
    EXPECT_EQ(DialogSeam::Shown()[0].caption, "Legitimation");
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Rabattvergabe:");

    // level too low: refused at once
    Answers({LogOn("Anna", "geheim"), Result(mrCancel)});
    EXPECT_FALSE(CheckLegitimation(MaName, "", "", "Modul", 4, QColor(Qt::black)));
    EXPECT_EQ(ShownKinds(), (QStringList{"TFAnmeld", "Sie haben nicht die erforderliche Berechtigung !"}));
    EXPECT_TRUE(MaName.isEmpty());

    // three failures
    Answers({LogOn("Anna", "x"), Result(mrCancel), LogOn("Anna", "y"), Result(mrCancel), LogOn("Anna", "' OR ''='"),
             Result(mrCancel), LogOn("Anna", "geheim")});
    EXPECT_FALSE(CheckLegitimation(MaName, "", "", "Modul", 0, QColor(Qt::black)));
    EXPECT_EQ(DialogSeam::Shown().size(), 6);

    // cancel at the second attempt: no further message
    Answers({LogOn("Anna", "x"), Result(mrCancel), Result(mrCancel)});
    EXPECT_FALSE(CheckLegitimation(MaName, "", "", "Modul", 0, QColor(Qt::black)));
    EXPECT_EQ(ShownKinds(), (QStringList{"TFAnmeld", "Benutzername oder Kennwort falsch !", "TFAnmeld"}));
}

TEST_P(LogOnTest, LegitimationLeavesCaseToTheDatabase)
{
    Employee(1, "Anna Meier", "Anna", "geheim", 3);
    QString MaName;
    Answers({LogOn("anna", "geheim"), Result(mrCancel)});
    const bool Ok = CheckLegitimation(MaName, "", "", "Modul", 0, QColor(Qt::black));
    // the database's collation decides
    const bool DbOhneCase = Scalar("SELECT COUNT(*) FROM Mitarbei WHERE MAAnmeld = 'anna'").toInt() == 1;
    EXPECT_EQ(Ok, DbOhneCase);
    // the main log-on stays case-sensitive on both
    Answers({LogOn("anna", "geheim")});
    M().Anmelden1Click();
    EXPECT_FALSE(M().Angemeldet()) << AktMaName.toStdString() << ShownKinds().join("|").toStdString();
}

TEST_P(LogOnTest, AnmeldDialogReturnsTheTypedCredentials)
{
    QString Benutzer, Passwort = "alt";
    Answers({[](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFAnmeld *>(Dlg);
        EXPECT_EQ(F->EditPasswort->text(), "alt");
        EXPECT_TRUE(F->laFixText->isVisibleTo(F));
        return LogOnAnswer(Dlg, "sa", "neu");
    }});
    EXPECT_TRUE(AnmeldDialog(Benutzer, Passwort, "SQL-Admin"));
    EXPECT_EQ(Benutzer, "sa");
    EXPECT_EQ(Passwort, "neu");
    Benutzer = "unverändert";
    Answers({Result(mrCancel)});
    EXPECT_FALSE(AnmeldDialog(Benutzer, Passwort, "SQL-Admin"));
    EXPECT_EQ(Benutzer, "unverändert");
}

// ---- character set check ----

TEST_P(LogOnTest, CharacterSetCheckIsQuietWhenUmlautsComeBack)
{
    Answers({});
    M().CheckLangDriver();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(LogOnTest);
