// The UPS tracking import offscreen: the result files of the folder (".OUT"
// imported and ticked, ".XXX" listed unticked, both deleted, others kept),
// tracking numbers replaced on a second import, the worker that lists the
// day's UPS orders lacking numbers on a connection of its own and stops when
// the window closes, a broken file that stays, and the lists that open the order.

#include "PartnerFixture.h"

#include "data/TDM.h"
#include "shipping/UImportUPSTracking.h"
#include "shipping/VersandFenster.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThread>

namespace {
QByteArray Ergebnis(const QStringList &Nummern)
{
    QByteArray X = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<OpenShipments>\r\n  <OpenShipment>\r\n"
                   "    <ProcessMessage>\r\n      <ShipmentID>1</ShipmentID>\r\n      <TrackingNumbers>\r\n";
    for (const QString &N : Nummern)
        X += "        <TrackingNumber>" + N.toLatin1() + "</TrackingNumber>\r\n";
    return X + "      </TrackingNumbers>\r\n    </ProcessMessage>\r\n  </OpenShipment>\r\n</OpenShipments>\r\n";
}
} // namespace

class UpsTrackingTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        Einstellungen(KurierUPS, {"A12B34", "", "", Ordner + "UPS"});
        Auftraege(KurierUPS);
        AltAnzeigen = AuftragAnzeigen;
        AuftragAnzeigen = [this](const QString &Nr) { Geoeffnet << Nr; };
    }
    void TearDown() override
    {
        TPruefeUPSTracking::VorJederZeile = nullptr;
        AuftragAnzeigen = AltAnzeigen;
        PartnerTest::TearDown();
    }
    void Datei(const QString &Name, const QByteArray &Inhalt)
    {
        QFile F(Ordner + "UPS/" + Name);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Inhalt);
    }
    static QStringList Liste(QListWidget *L, bool MitHaken = false)
    {
        QStringList r;
        for (int i = 0; i < L->count(); ++i)
            r << L->item(i)->text() + (MitHaken ? (L->item(i)->checkState() == Qt::Checked ? "+" : "-") : "");
        return r;
    }
    static void WarteAufWorker(TFImpUPSTrack &F)
    {
        QDeadlineTimer Frist(10000);
        while (F.Worker && !Frist.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
    }
    QStringList Trackings(const QString &AuftrNr)
    {
        QStringList r;
        for (int i = 1; i <= 3; ++i)
            r << Scalar("SELECT UPSTracking FROM PaketUPS WHERE AuftrNr = :A AND PaketID = :P", {{"A", AuftrNr}, {"P", i}})
                     .toString();
        return r;
    }
    std::function<void(const QString &)> AltAnzeigen;
    QStringList Geoeffnet;
};

TEST_P(UpsTrackingTest, ResultFilesAreImportedAndTheWorkerListsWhatIsMissing)
{
    Datei("Export_" + Eigen + ".OUT", Ergebnis({"1Z001", "1Z002"}));
    Datei("Export_" + Fremd + ".XXX", "abgelehnt");
    Datei("Export_999999999999.xml", "<OpenShipments/>");
    TFImpUPSTrack F;
    F.FormActivate();
    ASSERT_TRUE(F.BtnStart->isEnabled());
    F.EditDatum->setText("05.03.2015");
    F.BtnStartClick();
    WarteAufWorker(F);
    EXPECT_EQ(Liste(F.CheckListBox1, true), (QStringList{Eigen + "+", Fremd + "-"}));
    EXPECT_EQ(Dateien("UPS"), QStringList{"Export_999999999999.xml"});
    EXPECT_EQ(Trackings(Eigen), (QStringList{"1Z001", "1Z002", ""}));
    // two of three parcels, and none of one
    EXPECT_EQ(Liste(F.ListBox1), (QStringList{Eigen, Fremd}));
    EXPECT_EQ(Meldungen(), QStringList{"Mindestens ein Auftrag konnte nicht korrekt von UPS importiert werden!\n"
                                       "Bitte prüfen Sie das Import-Protokoll der UPS-Software."});
    EXPECT_FALSE(F.laHinweis1->isHidden());
    Foto(&F, "TFImpUPSTrack");

    // importing it again replaces its numbers; now complete, it leaves the list
    Datei("Export_" + Eigen + ".OUT", Ergebnis({"1Z101", "1Z102", "1Z103"}));
    DialogSeam::ClearShown();
    F.BtnStartClick();
    WarteAufWorker(F);
    EXPECT_EQ(Trackings(Eigen), (QStringList{"1Z101", "1Z102", "1Z103"}));
    EXPECT_EQ(Liste(F.ListBox1), QStringList{Fremd});
    EXPECT_TRUE(Meldungen().isEmpty());

    // a click on either list opens the order; a tick clicked goes back
    F.ListeClick(F.ListBox1->item(0));
    F.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(F.CheckListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(Geoeffnet, (QStringList{Fremd, Eigen}));
}

TEST_P(UpsTrackingTest, ABrokenFileStaysAndTheDatabaseKeepsItsRows)
{
    Zeile("PaketUPS", {{"AuftrNr", Eigen}, {"PaketID", 1}, {"UPSTracking", "ALT"}});
    Datei("Export_" + Eigen + ".OUT", "<OpenShipments><OpenShipment>");
    TFImpUPSTrack F;
    F.FormActivate();
    F.BtnStartClick();
    WarteAufWorker(F);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].contains("ist fehlerhaft")) << Meldungen()[0].toStdString();
    EXPECT_EQ(Dateien("UPS"), QStringList{"Export_" + Eigen + ".OUT"});
    EXPECT_EQ(Trackings(Eigen).value(0), "ALT");
}

TEST_P(UpsTrackingTest, TheWorkerStopsWhenTheWindowCloses)
{
    std::atomic<int> Zeilen{0};
    TPruefeUPSTracking::VorJederZeile = [&Zeilen] {
        ++Zeilen;
        QThread::msleep(300);
    };
    QPointer<TPruefeUPSTracking> W;
    {
        TFImpUPSTrack F;
        F.FormActivate();
        F.EditDatum->setText("05.03.2015");
        F.BtnStartClick();
        W = F.Worker;
        ASSERT_TRUE(W);
        QThread::msleep(100);
        F.BtnEnde->click();
        EXPECT_TRUE(!F.Worker || F.Worker->isFinished());
    }
    // the worker stopped before its second row and frees itself
    EXPECT_LE(Zeilen.load(), 1);
    QDeadlineTimer Frist(5000);
    while (W && !Frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(W);
}

TEST_P(UpsTrackingTest, WithoutFolderStartStaysDisabled)
{
    Exec("DELETE FROM SettingExt");
    TFImpUPSTrack F;
    F.FormActivate();
    EXPECT_FALSE(F.BtnStart->isEnabled());
    EXPECT_EQ(Meldungen(), QStringList{"Die Konfiguration für UPS ist unvollständig !"});
    // the opener shows it through the dialog seam
    DialogSeam::ClearShown();
    ShowImpUPSTrack();
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown().last().kind, "TFImpUPSTrack");
}

INSTANTIATE_DB_TEST_SUITE(UpsTrackingTest);
