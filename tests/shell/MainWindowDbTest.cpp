// The main window with a station database: showing, station buttons, carrier
// captions, the session log of station 7 and the log-on window itself.

#include "ShellTestSupport.h"

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "shell/Anwendung.h"
#include "shell/UVoreinstellungen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace ShellTest;

namespace {

// A time client without network: a fixed time, or a failure that throws.
class TFesteZeit : public TZeitdienst {
public:
    explicit TFesteZeit(bool Wirft) : FWirft(Wirft) {}
    bool HoleZeit(QDateTime &Zeit, QString &) override
    {
        if (FWirft)
            throw std::runtime_error("Zeitserver nicht erreichbar");
        Zeit = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
        return true;
    }
private:
    bool FWirft;
};

class MainWindowDb : public DbTest {
protected:
    std::unique_ptr<MainWindowFixture> W;
    QString AltVorgabe;
    void SetUp() override
    {
        DbTest::SetUp();
        Exec("CREATE TABLE Mitarbei (MaNr INTEGER NOT NULL, MaName VARCHAR(40), MAAnmeld VARCHAR(8), "
             "MAPasswort VARCHAR(10), MAStatus INTEGER, MAStellung INTEGER, ReplId INTEGER, SubModId INTEGER, "
             "KdModId INTEGER, PRIMARY KEY (MaNr))");
        Exec("INSERT INTO Mitarbei (MaNr, MaName, MAAnmeld, MAPasswort, MAStatus) "
             "VALUES (1, 'Anna Meier', 'anna', 'geheim', 3)");
        W = std::make_unique<MainWindowFixture>();
        AltVorgabe = VorgabeName;
        VorgabeName = W->Temp.path() + "/Vorgabe";
    }
    void TearDown() override
    {
        VorgabeName = AltVorgabe;
        W.reset();
        DialogSeam::SetScript(nullptr);
        ResetReplStation();
        DbTest::TearDown();
    }
    TFMain &M() { return *W->Main; }
    QString SessionLog() const
    {
        QFile F(VorgabeName + "/Rdruck1.PX0");
        return F.open(QIODevice::ReadOnly) ? QString::fromLatin1(F.readAll()) : QString();
    }
};

TEST_P(MainWindowDb, ShowingSetsInfoItemsCallCentreTimerAndKepLabelItem)
{
    struct Fall {
        bool Info;
        bool CallCenter;
        int Intervall;
        int32_t Maske;
        int ErwartetMs; // 0: timer off
        bool LabelKdImport;
    };
    const Fall Faelle[] = {
        {true, false, 5, 1 | 4, 0, true},
        {false, true, 5, 16, 300000, false},          // KEP alone
        {false, true, 100000, 16 | 1, 600000, true}, // an interval out of range
    };
    for (const Fall &f : Faelle) {
        DBInfo = f.Info;
        CallCenterAktiv = f.CallCenter;
        CallCenterIntervall = f.Intervall;
        KurierMaske = f.Maske;
        M().CCTimer->stop();
        M().FormShow();
        for (const char *Name : {"ODBCKonfiguration1", "BDEKonfiguration1", "LeerZeile1", "DBInfo1"})
            EXPECT_EQ(M().Item(Name)->isVisible(), f.Info) << Name;
        EXPECT_EQ(M().CCTimer->isActive(), f.ErwartetMs != 0);
        if (f.ErwartetMs) {
            EXPECT_EQ(M().CCTimer->interval(), f.ErwartetMs);
        }
        EXPECT_EQ(M().ItemEnabled("meLabelKdImport"), f.LabelKdImport);
    }
    M().CCTimer->stop();
    DBInfo = false;
    CallCenterAktiv = false;
}

TEST_P(MainWindowDb, StationButtonsFollowReplicationAndStation)
{
    const QList<QPushButton *> Finanzen = {M().BitBtnFinRDruck, M().BitBtnFinRBearb, M().BitBtnFinZahl,
                                           M().BitBtnFinMahn};
    const QList<QPushButton *> Auftraege = {M().BitBtnAufMani1, M().BitBtnaufMani2, M().BitBtnAufMeld,
                                            M().BitBtnAufScan};
    struct Fall {
        int SubId;
        char Typ;
        int Station;
        bool Zentrale, KeinRG, Test307;
    };
    for (const Fall &f : {Fall{0, ' ', 100, true, true, false}, Fall{3, 'Z', 100, false, true, false},
                          Fall{0, 'R', 307, true, false, true}}) {
        SetReplStation(f.SubId, QChar(f.Typ), 7, 0);
        EigeneStatNr = f.Station;
        M().SetStationButtons();
        for (QPushButton *B : Finanzen)
            EXPECT_EQ(B->isEnabledTo(B->parentWidget()), f.Zentrale) << B->objectName().toStdString();
        EXPECT_EQ(M().ItemEnabled("meDatev"), f.Zentrale);
        EXPECT_TRUE(M().BitBtnFinRWesen->isEnabledTo(M().PanelFinanzen));
        EXPECT_TRUE(M().BitBtnFinStat->isEnabledTo(M().PanelFinanzen));
        for (QPushButton *B : Auftraege)
            EXPECT_EQ(B->isEnabledTo(B->parentWidget()), f.KeinRG) << B->objectName().toStdString();
        EXPECT_EQ(M().Item("TestdruckRechnung1")->isVisible(), f.Test307);
        EXPECT_EQ(M().Item("N9")->isVisible(), f.Test307);
    }
    EigeneStatNr = 100;
}

TEST_P(MainWindowDb, CarrierCaptionsComeFromKuriereAndStayWithoutIt)
{
    M().SetCarrierCaptions(); // no table: silently as designed
    EXPECT_EQ(M().Item("meETL")->text(), "ETL");
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    Exec("CREATE TABLE Kuriere (KuNr INTEGER, Name VARCHAR(40))");
    Exec("INSERT INTO Kuriere (KuNr, Name) VALUES (4, 'Euro Trans Logistik')");
    Exec("INSERT INTO Kuriere (KuNr, Name) VALUES (512, 'United Parcel')");
    Exec("INSERT INTO Kuriere (KuNr, Name) VALUES (0, 'Niemand')");
    M().SetCarrierCaptions();
    EXPECT_EQ(M().Item("meETL")->text(), "Euro Trans Logistik");
    EXPECT_EQ(M().Item("meUPS")->text(), "United Parcel");
    EXPECT_EQ(M().Item("meHestrup")->text(), "Hestrup") << "a carrier without a row keeps its caption";
}

TEST_P(MainWindowDb, StationSevenWritesTheSessionLogAndAFailureDoesNotStopTheLogOn)
{
    EigeneStatNr = 7;
    delete M().IdTime1;
    M().IdTime1 = new TFesteZeit(false);
    Answers({LogOn("anna", "geheim")});
    M().Anmelden1Click();
    ASSERT_TRUE(M().Angemeldet());
    EXPECT_TRUE(SessionLog().contains("01.03.2024 08.00.00"));
    EXPECT_TRUE(SessionLog().contains(") Anmeldung Anna Meier\r\n"));
    M().LogOff();
    EXPECT_TRUE(SessionLog().endsWith(") Abmeldung\r\n"));

    delete M().IdTime1;
    M().IdTime1 = new TFesteZeit(true);
    Answers({LogOn("anna", "geheim"), Result(mrCancel)});
    M().Anmelden1Click();
    EXPECT_TRUE(M().Angemeldet()) << "the log-on completes";
    EXPECT_EQ(ShownKinds(), (QStringList{"TFAnmeld", "Zeitserver nicht erreichbar"}));
    EXPECT_EQ(DialogSeam::Shown()[1].dlgType, mtError);
    EigeneStatNr = 100;
}

TEST_P(MainWindowDb, ClearingAndNewsItemsOpenTheirViewers)
{
    Answers({LogOn("anna", "geheim")});
    M().Anmelden1Click();
    ASSERT_TRUE(M().Angemeldet());
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({1});
    M().Item("ClearingInformationenansehen1")->trigger();
    M().Item("Neuigkeitenansehen1")->trigger();
    QStringList Arten;
    for (const auto &R : DialogSeam::Shown())
        Arten << R.kind;
    EXPECT_EQ(Arten, (QStringList{"TFClearingAnzeiger", "TFNewsAnzeiger"}));
}

TEST_P(MainWindowDb, SettingsAndInformationItemsOpenTheirWindows)
{
    Answers({LogOn("anna", "geheim")});
    M().Anmelden1Click();
    ASSERT_TRUE(M().Angemeldet());
    DialogSeam::ClearShown();
    bool NurLesen = false;
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (auto *F = qobject_cast<TFVoreinstellungen *>(D))
            NurLesen = !F->CbxVollbild->isEnabled();
        return R.kind == "TFDrucker" ? 0 : 1;
    });
    for (const char *Name : {"meArbeitsplatz", "meStandarddrucker1", "mePDFDrucker", "WindowsVersion", "Info1"})
        M().Item(Name)->trigger();
    QStringList Arten;
    for (const auto &R : DialogSeam::Shown())
        Arten << R.kind;
    EXPECT_EQ(Arten, (QStringList{"TFVoreinstellungen", "TFDrucker", "TFDrucker", "TFWinVersion", "TFInfo1"}));
    EXPECT_EQ(NurLesen, AktMaStatus < 3);
    DialogSeam::SetScript(nullptr);
}

TEST_P(MainWindowDb, LogOnWindowCaptionsColoursMaskAndPlace)
{
    TFAnmeld &F = *FAnmeld;
    // main log-on: no caption, "Anmelden" in 14 pt, silver with black text
    F.InitAnmeldung("", "", "", clSilver);
    EXPECT_EQ(F.windowTitle(), "");
    EXPECT_EQ(F.Panel1Caption->text(), "Anmelden");
    EXPECT_EQ(F.Panel1Caption->font().pointSize(), 14);
    EXPECT_FALSE(F.laFixText->isVisibleTo(&F));
    EXPECT_EQ(F.Panel1Caption->palette().color(QPalette::WindowText), QColor(Qt::black));
    // a confirmation: "Legitimation", module text, white text on another colour
    F.InitAnmeldung("x", "", "  Rabattvergabe ", QColor(Qt::darkBlue));
    EXPECT_EQ(F.windowTitle(), "Legitimation");
    EXPECT_EQ(F.laVarText->text(), "  Rabattvergabe :");
    EXPECT_TRUE(F.laFixText->isVisibleTo(&F));
    EXPECT_EQ(F.laFixText->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(F.Panel1->palette().color(QPalette::Window), QColor(Qt::darkBlue));

    // every password character shows as "*"
    F.EditPasswort->setText("Ärger1");
    F.ensurePolished();
    F.EditPasswort->ensurePolished();
    EXPECT_EQ(F.EditPasswort->displayText(), "******");

    // Enter moves on and does not confirm
    F.show();
    F.EditBenutzer->setFocus();
    QApplication::setActiveWindow(&F);
    QTest::keyClick(F.EditBenutzer, Qt::Key_Return);
    EXPECT_TRUE(F.isVisible());
    EXPECT_TRUE(F.EditPasswort->hasFocus());
    // ... to OK, and on OK it logs on: name, password, OK with three Returns
    F.EditBenutzer->setText("Erwin");
    QTest::keyClick(F.EditPasswort, Qt::Key_Return);
    EXPECT_TRUE(F.BitBtnOK->hasFocus());
    QTest::keyClick(F.BitBtnOK, Qt::Key_Return);
    EXPECT_FALSE(F.isVisible());
    EXPECT_EQ(F.result(), int(mrOk));
    // on Abbrechen Return cancels
    F.setResult(0);
    F.show();
    QApplication::setActiveWindow(&F);
    F.BitBtnCancel->setFocus();
    QTest::keyClick(F.BitBtnCancel, Qt::Key_Return);
    EXPECT_FALSE(F.isVisible());
    EXPECT_EQ(F.result(), int(mrCancel));
    F.hide();

    // a private instance is centred on the main window
    M().setGeometry(300, 200, 900, 700);
    QPoint Mitte;
    Answers({[&Mitte](QDialog *Dlg, DialogSeam::DialogRecord &) {
        Mitte = Dlg->frameGeometry().center();
        return int(mrCancel);
    }});
    QString MaName;
    EXPECT_FALSE(CheckLegitimation(MaName, "", "", "Modul", 0, QColor(Qt::black)));
    EXPECT_LE((Mitte - M().frameGeometry().center()).manhattanLength(), 4);
}

} // namespace

// While the message loop runs, a failed invoice-number lookup ends the process
// with exit code 1 right after its message: the application's event dispatch
// guards every handler.
TEST_P(MainWindowDb, FatalErrorOfARoutineInAHandlerEndsTheProcess)
{
    EXPECT_EXIT(
        {
            DialogSeam::AnswerWith({mrOk});
            QTimer::singleShot(0, [] {
                TApplication::Bewache([] {
                    DM->GetLastRechNr(); // no table RDat here
                    return true;
                });
                std::exit(7); // not reached
            });
            QEventLoop Schleife;
            Schleife.exec();
            std::exit(8);
        },
        ::testing::ExitedWithCode(1), "");
}

INSTANTIATE_DB_TEST_SUITE(MainWindowDb);
