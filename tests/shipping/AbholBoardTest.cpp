// The pick-up board: captions and navigation, the day's trips only, the date
// check, the selection kept over a reload, station accounts and the checks of
// the main window's button.

#include "BoardFixture.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "shipping/UManifest.h"
#include "data/shipping/VersandEinstellungen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class AbholBoardTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Fahrer(5, "Erwin");
        Zeile("Setting", {{"Abhol", Tag(2025, 3, 5)}});
    }
    void Fahrt(int Nr, int FahrerNr, const QDateTime &Dat, const QVariantMap &Extra = {})
    {
        QVariantMap W{{"Nr", Nr},          {"Dat", Dat},           {"FaNr", 100},
                      {"FaName", "Kunde " + QString::number(Nr)}, {"FahrerNr", FahrerNr},
                      {"FahrerReiheNr", Nr}, {"Erledigt", 0},      {"ZeitVon", Tag(2025, 3, 5).addSecs(9 * 3600)},
                      {"ZeitBis", Tag(2025, 3, 5).addSecs(17 * 3600)}, {"FaLand", "D"}, {"FaPLZ", "10115"},
                      {"FaOrt", "Berlin"}, {"ZuArtId", 0}};
        for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
            W.insert(it.key(), it.value());
        Zeile("Abholen", W);
    }
    static QStringList Namen(const TAbholModell *M)
    {
        QStringList R;
        for (const auto &A : M->Abholungen)
            R << A.FaName;
        return R;
    }
};

TEST_P(AbholBoardTest, CaptionsNavigationAndTheDaysTripsOnly)
{
    EXPECT_EQ(TFManifest::ListenTitel("Warteschlange", 1), QString("Warteschlange (Eine Anfahrt)"));
    EXPECT_EQ(TFManifest::ListenTitel("Fahrer", 0), QString("Fahrer (0)"));
    EXPECT_EQ(TFManifest::ListenTitel("Fahrer", 1234), QString("Fahrer (1.234)"));
    Fahrt(1, 0, Tag(2025, 3, 5).addSecs(23 * 3600 + 1800));
    Fahrt(2, 0, Tag(2025, 3, 6));
    Fahrt(3, 0, Tag(2025, 3, 4).addSecs(3600));
    Fahrt(4, 0, Tag(2025, 3, 5), {{"FaName", "?"}});  // a placeholder goes
    TFManifest F;
    F.FormShow();
    EXPECT_EQ(F.FahrerNr, 5);
    EXPECT_EQ(F.LabelWarte->text(), QString("Warteschlange (Eine Anfahrt)"));
    EXPECT_EQ(Namen(F.WarteModell), QStringList{"Kunde 1"});
    EXPECT_EQ(F.LabelFahrer->text(), QString("Fahrer (0)"));
    EXPECT_FALSE(F.BtnFahrerErster->isVisibleTo(&F));
    EXPECT_FALSE(F.RadioErledigt->isVisibleTo(&F));
    EXPECT_TRUE(F.BtnWarteErster->isVisibleTo(&F));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Abholen WHERE FaName = '?'").toInt(), 0);
    // the daily pick-ups were made today
    EXPECT_FALSE(F.BitBtnTglAbhol->isVisibleTo(&F));
    EXPECT_TRUE(F.Timer->isActive());
    F.FormClose();
    EXPECT_FALSE(F.Timer->isActive());
}

TEST_P(AbholBoardTest, DatesBeforeTodayAreRefusedAndLaterDaysHideTheMoves)
{
    Fahrt(1, 5, Tag(2025, 3, 7));
    TFManifest F;
    F.FormShow();
    EXPECT_TRUE(F.FahrerModell->Abholungen.isEmpty());
    DialogSeam::AnswerWith({mrOk});
    F.EditDatum->setText("04.03.2025");
    F.EditDatumExit();
    EXPECT_EQ(DialogSeam::Shown().last().text, QString("Das ausgewählte Datum darf nicht in der Vergangenheit liegen!"));
    EXPECT_EQ(F.Arbeitsdatum, QDate(2025, 3, 5));
    EXPECT_EQ(F.EditDatum->text(), QString("05.03.2025"));
    EXPECT_TRUE(F.BtnDrucken->isVisibleTo(&F));
    F.EditDatum->setText("07.03.2025");
    F.EditDatumExit();
    EXPECT_EQ(F.Arbeitsdatum, QDate(2025, 3, 7));
    EXPECT_EQ(F.FahrerModell->Abholungen.size(), 1);
    EXPECT_EQ(F.LabelFahrer->text(), QString("Fahrer (Eine Anfahrt)"));
    for (QWidget *W : std::initializer_list<QWidget *>{F.BtnDrucken, F.BtnHoch, F.BtnRunter, F.BtnEinfuegen,
                                                       F.BtnEntfernen})
        EXPECT_FALSE(W->isVisibleTo(&F)) << W->objectName().toStdString();
    EXPECT_TRUE(F.BtnNeu->isVisibleTo(&F));
    EXPECT_TRUE(F.RadioErledigt->isVisibleTo(&F));
    F.FormClose();
}

TEST_P(AbholBoardTest, SelectionStaysOrMovesToItsNeighbour)
{
    for (int i = 1; i <= 4; ++i)
        Fahrt(i, 5, Tag(2025, 3, 5), {{"Erledigt", i == 1 ? 1 : 0}});
    Zeile("Firmen", {{"FaNr", 99008}, {"FaName", "Station Acht"}});
    Fahrt(9, 5, Tag(2025, 3, 5), {{"FaNr", 99008}, {"FahrerReiheNr", 9}});
    TFManifest F;
    F.FormShow();
    // the first trip that is not done
    EXPECT_EQ(F.FahrerZeile(), 1);
    EXPECT_EQ(F.FahrerModell->Abholungen.last().PickupName, QString("Station Acht"));
    F.FahrerGrid->setCurrentIndex(F.FahrerModell->index(2, 0));
    F.LadeAbholungen(true);
    EXPECT_EQ(F.FahrerModell->Abholungen[F.FahrerZeile()].Nr, 3);
    Exec("DELETE FROM Abholen WHERE Nr = 3");
    F.LadeAbholungen(true);
    EXPECT_EQ(F.FahrerModell->Abholungen[F.FahrerZeile()].Nr, 4);
    // a done trip shows in the radio group
    F.FahrerGrid->setCurrentIndex(F.FahrerModell->index(0, 0));
    F.FahrerGridClick();
    EXPECT_TRUE(F.RadioJa->isChecked());
    F.FormClose();
}

TEST_P(AbholBoardTest, AnotherWorkstationsTripShowsAfterTheNextTick)
{
    const int AltIntervall = ManifestInterval;
    ManifestInterval = 100;
    TFManifest F;
    F.FormShow();
    EXPECT_TRUE(F.WarteModell->Abholungen.isEmpty());
    Fahrt(1, 0, Tag(2025, 3, 5));
    QTRY_COMPARE_WITH_TIMEOUT(F.WarteModell->Abholungen.size(), 1, 5000);
    F.FormClose();
    ManifestInterval = AltIntervall;
}

INSTANTIATE_DB_TEST_SUITE(AbholBoardTest);

} // namespace
