// The pick-up board's operations: moving trips between queue and driver,
// the trip order, the done flag, changing, new and deleted trips with their
// orders, and the web map.

#include "AbholFixture.h"

#include "data/exchange/ReplStempel.h"
#include "data/shipping/VersandEinstellungen.h"
#include "shipping/UMaLiefern.h"
#include "shipping/UManifest.h"
#include "shipping/UVorgang.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTimer>

namespace {

class AbholFahrten : public AbholTest {
protected:
    void SetUp() override
    {
        AbholTest::SetUp();
        AltKarte = KartenOeffnen;
        KartenOeffnen = [this](const QString &Url) {
            Karten << Url;
            return true;
        };
    }
    void TearDown() override
    {
        KartenOeffnen = AltKarte;
        AbholTest::TearDown();
    }
    // The board on today, without its refresh.
    std::unique_ptr<TFManifest> Board()
    {
        auto F = std::make_unique<TFManifest>();
        F->FormShow();
        F->Timer->stop();
        return F;
    }
    static void Waehle(TFManifest &F, bool Fahrer, int Nr)
    {
        const TAbholModell *M = Fahrer ? F.FahrerModell : F.WarteModell;
        for (int i = 0; i < M->Abholungen.size(); ++i)
            if (M->Abholungen[i].Nr == Nr)
                (Fahrer ? F.FahrerGrid : F.WarteGrid)->setCurrentIndex(M->index(i, 0));
    }
    QStringList Karten;
    decltype(::KartenOeffnen) AltKarte;
};

const QString Inzwischen = "Die Anfahrt wurde inzwischen an einem anderen Arbeitsplatz geändert !";

TEST_P(AbholFahrten, MovingBetweenQueueAndDriver)
{
    struct Fall {
        const char *Name;
        std::function<void()> Daten;
        bool ZumFahrer;
        std::function<void(TestVerbindung &)> Dazwischen; // another workstation after the board loaded
        int Fahrer, Position, ReplId;
        QString Meldung;
    };
    const auto Nichts = [](TestVerbindung &) {};
    const QList<Fall> Faelle = {
        {"a driver with trips on a later day: after his highest position of any day",
         [this] {
             Fahrt(1, 0, Tag(2025, 3, 5));
             Fahrt(2, 5, Tag(2025, 3, 5));
             Fahrt(3, 5, Tag(2025, 3, 7), {{"FahrerReiheNr", 9}});
         },
         true, Nichts, 5, 10, 2, ""},
        {"a driver without trips: position 1", [this] { Fahrt(1, 0, Tag(2025, 3, 5)); }, true, Nichts,
         5, 1, 2, ""},
        {"back to the queue", [this] { Fahrt(1, 5, Tag(2025, 3, 5), {{"FahrerReiheNr", 4}}); }, false,
         Nichts, 0, 0, 2, ""},
        {"a done trip stays",
         [this] { Fahrt(1, 5, Tag(2025, 3, 5), {{"FahrerReiheNr", 4}, {"Erledigt", 1}}); }, false,
         Nichts, 5, 4, 0, "Eine als 'erledigt' markierte Anfahrt kann nicht mehr bearbeitet werden!"},
        {"a trip marked done on another workstation stays",
         [this] { Fahrt(1, 5, Tag(2025, 3, 5), {{"FahrerReiheNr", 4}}); }, false,
         [](TestVerbindung &V) { V.Exec("UPDATE Abholen SET Erledigt = 1 WHERE Nr = 1"); }, 5, 4, 0, Inzwischen},
        {"a trip another workstation gave to a driver stays with him",
         [this] { Fahrt(1, 0, Tag(2025, 3, 5)); }, true,
         [](TestVerbindung &V) { V.Exec("UPDATE Abholen SET FahrerNr = 6, FahrerReiheNr = 3 WHERE Nr = 1"); }, 6, 3, 0,
         Inzwischen},
        {"a station account's trip goes without replication stamp",
         [this] {
             Kunde(99008, "Station Acht");
             Fahrt(1, 0, Tag(2025, 3, 5), {{"FaNr", 99008}, {"ReplId", 7}});
         },
         true, Nichts, 5, 1, 0, ""},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Name);
        Exec("DELETE FROM Abholen");
        C.Daten();
        auto F = Board();
        auto V = Zweiter();
        C.Dazwischen(*V);
        Waehle(*F, !C.ZumFahrer, 1);
        Antworten({Mit(mrOk)});
        F->ZuweiseAbholung(C.ZumFahrer);
        EXPECT_EQ(Wert(1, "FahrerNr").toInt(), C.Fahrer);
        EXPECT_EQ(Wert(1, "FahrerReiheNr").toInt(), C.Position);
        EXPECT_EQ(Wert(1, "ReplId").toInt(), C.ReplId);
        EXPECT_EQ(Meldungen, C.Meldung.isEmpty() ? QStringList() : QStringList{C.Meldung});
        if (C.Meldung.isEmpty()) {
            const TAbholModell *Ziel = C.ZumFahrer ? F->FahrerModell : F->WarteModell;
            const int Zeile = C.ZumFahrer ? F->FahrerZeile() : F->WarteZeile();
            ASSERT_GE(Zeile, 0);
            EXPECT_EQ(Ziel->Abholungen[Zeile].Nr, 1) << "the moved trip is selected where it went";
        }
        F->FormClose();
    }
}

TEST_P(AbholFahrten, TripOrderOfTheDayAndTheDoneFlag)
{
    Kunde(99008, "Station Acht");
    Fahrt(1, 5, Tag(2025, 3, 5), {{"FaNr", 99008}});
    Fahrt(2, 5, Tag(2025, 3, 5));
    Fahrt(3, 5, Tag(2025, 3, 5));
    Fahrt(4, 5, Tag(2025, 3, 7));
    const auto Reihe = [this] {
        QList<int> R;
        for (int Nr = 1; Nr <= 4; ++Nr)
            R << Wert(Nr, "FahrerReiheNr").toInt();
        return R;
    };
    auto F = Board();
    Antworten({});
    // the last of the day goes no further down, the first no further up
    Waehle(*F, true, 3);
    F->VerschiebeReihenfolge(false);
    Waehle(*F, true, 1);
    F->VerschiebeReihenfolge(true);
    EXPECT_EQ(Reihe(), (QList<int>{1, 2, 3, 4}));
    // down: a station account's trip changes places without stamp
    F->VerschiebeReihenfolge(false);
    EXPECT_EQ(Reihe(), (QList<int>{2, 1, 3, 4}));
    EXPECT_EQ(Wert(1, "ReplId").toInt(), 0);
    EXPECT_EQ(Wert(2, "ReplId").toInt(), 0);
    EXPECT_EQ(F->FahrerModell->Abholungen[F->FahrerZeile()].Nr, 1) << "the moved trip stays selected";
    Waehle(*F, true, 3);
    F->VerschiebeReihenfolge(true);
    EXPECT_EQ(Reihe(), (QList<int>{3, 1, 2, 4}));
    EXPECT_EQ(Wert(3, "ReplId").toInt(), 2);
    // another workstation moved the trip meanwhile: neither changes place
    Zweiter()->Exec("UPDATE Abholen SET FahrerReiheNr = 8 WHERE Nr = 3");
    Waehle(*F, true, 3);
    F->VerschiebeReihenfolge(true);
    EXPECT_EQ(Reihe(), (QList<int>{3, 1, 8, 4}));
    EXPECT_EQ(Meldungen, QStringList{Inzwischen});

    // done and not done again
    Waehle(*F, true, 2);
    F->FahrerGridClick();
    F->RadioJa->click();
    EXPECT_EQ(Wert(2, "Erledigt").toInt(), 1);
    EXPECT_TRUE(F->FahrerModell->Abholungen[F->FahrerZeile()].Erledigt);
    EXPECT_TRUE(F->RadioJa->isChecked());
    F->RadioNein->click();
    EXPECT_EQ(Wert(2, "Erledigt").toInt(), 0);
    F->FormClose();
}

TEST_P(AbholFahrten, DeletingAQueueTripTakesItsOrderAndScans)
{
    SetReplStation(3, 'S', 7, 0);
    const QString Nr = "000700000601";
    Zeile("Vorgang", {{"AuftrNr", Nr}, {"FaNr", 99008}});
    Zeile("ScanDat", {{"ScanDatId", 1}, {"AuftrNr", Nr}, {"Paket_Nr", 1}, {"ScanArtNr", 1}});
    Fahrt(1, 0, Tag(2025, 3, 5), {{"FaName", "Ohne"}});
    Fahrt(2, 0, Tag(2025, 3, 5), {{"FaName", "Mit"}, {"AuftrNr", Nr}});
    auto F = Board();
    struct Fall {
        int Nr;
        int Antwort;
        QStringList Meldungen;
        int Fahrten, Auftraege, Scans;
    };
    const QList<Fall> Faelle = {
        {1, mrNo, {"Wollen Sie die Anfahrt Ohne wirklich löschen ?"}, 2, 1, 1},
        {1, mrYes, {"Wollen Sie die Anfahrt Ohne wirklich löschen ?"}, 1, 1, 1},
        {2, mrYes,
         {"Wollen Sie die Anfahrt Mit  und den Auftrag " + Nr + " wirklich löschen ?",
          "Lösche jetzt den Auftrag und eventuell vorhandene Scandaten..."},
         0, 0, 0},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Nr);
        Waehle(*F, false, C.Nr);
        Antworten({Mit(C.Antwort), Mit(mrOk)});
        F->BtnLoeschenClick();
        EXPECT_EQ(Meldungen, C.Meldungen);
        EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), C.Fahrten);
        EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang"), C.Auftraege);
        EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), C.Scans);
        EXPECT_EQ(F->WarteModell->Abholungen.size(), C.Fahrten);
    }
    // the branch records each deleted trip as the board names it
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Deleted WHERE TabName = 'Abholen'"), 2);
    EXPECT_EQ(PipeToQuote(Scalar("SELECT SQLText FROM Deleted WHERE TabName = 'Abholen' ORDER BY SQLText").toString()),
              QString("WHERE Dat = \"05.03.2025\" AND FaNr = 100 AND Nr = 1"));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Deleted WHERE TabName = 'Vorgang'"), 1);
    F->FormClose();
}

TEST_P(AbholFahrten, ChangingWritesOnlyTheTripItWasDecidedOn)
{
    Fahrt(1, 0, Tag(2025, 3, 5), {{"Bemerkung", "alt"}});
    Fahrt(2, 0, Tag(2025, 3, 5), {{"Bemerkung", "alt"}});
    auto F = Board();
    const auto Aendern = [](const QString &Bemerkung) {
        return [Bemerkung](QDialog *D, DialogSeam::DialogRecord &) {
            auto *V = qobject_cast<TFVorgang *>(D);
            if (!V)
                return int(mrCancel);
            V->EditBemerkung->setText(Bemerkung);
            V->BtnOKClick();
            return V->result();
        };
    };
    Zweiter()->Exec("UPDATE Abholen SET FahrerNr = 6 WHERE Nr = 1");
    Waehle(*F, false, 1);
    Antworten({Aendern("neu"), Mit(mrOk)});
    F->AendereAnfahrt(false);
    EXPECT_EQ(Wert(1, "Bemerkung").toString(), QString("alt"));
    EXPECT_EQ(Wert(1, "FahrerNr").toInt(), 6);
    EXPECT_EQ(Meldungen, QStringList{Inzwischen});
    // the board shows what is there now
    EXPECT_EQ(F->WarteModell->Abholungen.size(), 1);
    Waehle(*F, false, 2);
    Antworten({Aendern("neu")});
    F->AendereAnfahrt(false);
    EXPECT_EQ(Wert(2, "Bemerkung").toString(), QString("neu"));
    EXPECT_EQ(Wert(2, "ZeitVon").toDateTime().time(), QTime(9, 0));
    F->FormClose();
}

TEST_P(AbholFahrten, ANewTripGoesIntoTheQueueOfTheShownDay)
{
    auto F = Board();
    F->EditDatum->setText("07.03.2025");
    F->EditDatumExit();
    Antworten({MitText(mrOk, "100"), [](QDialog *D, DialogSeam::DialogRecord &) {
                   auto *V = qobject_cast<TFVorgang *>(D);
                   V->ComboVon->setCurrentText("845");
                   V->BtnOKClick();
                   return V->result();
               }});
    F->BtnNeuClick();
    ASSERT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), 1);
    const int Nr = Scalar("SELECT Nr FROM Abholen").toInt();
    EXPECT_EQ(Wert(Nr, "FaName").toString(), QString("Meier"));
    EXPECT_EQ(Wert(Nr, "FaAdr").toString(), QString("Weg 100"));
    EXPECT_EQ(Wert(Nr, "Dat").toDateTime().date(), QDate(2025, 3, 7));
    EXPECT_EQ(Wert(Nr, "ZeitVon").toDateTime(), Uhr(8, 45));
    EXPECT_EQ(Wert(Nr, "ZeitBis").toDateTime(), Uhr(18, 0));
    EXPECT_EQ(Wert(Nr, "FahrerNr").toInt(), 0);
    EXPECT_EQ(Wert(Nr, "ReplId").toInt(), 2);
    EXPECT_EQ(Wert(Nr, "Angelegt").toDateTime(), QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    EXPECT_EQ(F->WarteModell->Abholungen.size(), 1);
    F->FormClose();
}

TEST_P(AbholFahrten, MapOfATripAndARouteOfTheOpenOnes)
{
    EXPECT_EQ(TFManifest::BuildMapQuery("Hauptstr. 5,12345 Berlin"), QString("Hauptstr.+%35%2c%31%32%33%34%35+Berlin"));
    Fahrt(1, 5, Tag(2025, 3, 5), {{"FaAdr", "Weg 1"}, {"FaPLZ", "10115"}});
    Fahrt(2, 5, Tag(2025, 3, 5), {{"FaAdr", "Platz 2"}, {"FaPLZ", "10117"}, {"Erledigt", 1}});
    Fahrt(3, 5, Tag(2025, 3, 5), {{"FaAdr", "Ring 3"}, {"FaPLZ", "10119"}});
    Fahrt(4, 5, Tag(2025, 3, 5), {{"FaAdr", "Damm 4"}, {"FaPLZ", "10178"}, {"FaOrt", "Berlin Mitte"}});
    Fahrt(5, 0, Tag(2025, 3, 5));
    auto F = Board();
    F->resize(1000, 700);
    F->show();
    QApplication::processEvents();
    Foto(*F, "Fahrermanifest");
    Antworten({Mit(mrOk)});
    // the row under the mouse
    const QRect Zeile2 = F->FahrerGrid->visualRect(F->FahrerModell->index(1, 0));
    F->GridKontextMenue(F->FahrerGrid, Zeile2.center());
    EXPECT_EQ(F->ItemKarte->text(), QString("Platz 2,10117 Berlin auf Karte zeigen"));
    F->ItemKarteClick();
    F->ItemRouteClick();
    ASSERT_EQ(Karten.size(), 2);
    EXPECT_EQ(Karten[0], QString("https://www.google.de/maps?f=q&source=s_q&hl=de&geocode=&q=%22Platz+%32%2c%31%30%31%31%37"
                                 "+Berlin%22"));
    EXPECT_EQ(Karten[1], QString("https://www.google.de/maps?saddr=%31%30%31%31%35,+Berlin,Weg+%31"
                                 "&daddr=%31%30%31%31%39,+Berlin,Ring+%33"
                                 "+to:%31%30%31%37%38,+Berlin+Mitte,Damm+%34"));
    // fewer than two open trips make no route
    Karten.clear();
    F->ItemZurueckClick();
    F->GridKontextMenue(F->WarteGrid, QPoint(-5, -5));
    EXPECT_EQ(F->ItemKarte->text(), QString("Ort auf Karte zeigen"));
    F->ItemRouteClick();
    EXPECT_TRUE(Karten.isEmpty());
    EXPECT_EQ(Meldungen, QStringList{"Für eine Route brauche ich mindestens 2 unerledigte Fahrten!"});
    // without a stored address the selected row of the list
    Waehle(*F, false, 5);
    F->ItemKarteClick();
    ASSERT_EQ(Karten.size(), 1);
    EXPECT_TRUE(Karten[0].endsWith("q=%22Weg+%35%2c%31%30%31%31%35+Berlin%22")) << Karten[0].toStdString();
    F->FormClose();
}

INSTANTIATE_DB_TEST_SUITE(AbholFahrten);

} // namespace
