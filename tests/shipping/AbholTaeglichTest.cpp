// The day's regular pick-ups and the previous-day check: trips from the
// customers' pick-up times, vanished customers, sub-stations, Sunday, two
// workstations at once; the trips of earlier days printed and deleted.

#include "AbholFixture.h"

#include "data/exchange/ReplStempel.h"
#include "shipping/UManifest.h"

#include <QPushButton>
#include <future>
#include <thread>

namespace {

// Reaches the daily run in two ways: through the button of TFManifest by way of Druecke, and
// directly through LeseTaeglicheAbholungen and ErstelleTaeglicheAbholungen on a TDM. The fixture's
// clock stands on a Wednesday, so the Mi columns of AbholZ decide which customers get a trip.
class AbholTaeglich : public AbholTest {
protected:
    void SetUp() override
    {
        AbholTest::SetUp();
        // The base fixture sets Abhol to 5 March, which is today on the test clock and would count
        // as already created. One day earlier lets the run start.
        Exec("UPDATE Setting SET Abhol = :Gestern", {{"Gestern", Tag(2025, 3, 4)}});
    }
    // A regular pick-up on Wednesday; Extra adds or overrides columns.
    void Mittwoch(int FaNr, const QVariantMap &Extra = {})
    {
        QVariantMap W{{"FaNr", FaNr}, {"MiTag", 1}, {"MiA", 1}, {"MiVon", Uhr(8)}, {"MiBis", Uhr(10)}};
        // An empty QVariant in Extra replaces a default too, which is how customer 400 gets NULL
        // in MiA, MiVon and MiBis.
        for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
            W.insert(it.key(), it.value());
        Zeile("AbholZ", W);
    }
    // The trips made, by customer: name, street, address choice and time window.
    QMap<int, QString> Fahrten()
    {
        // Keyed by customer, so two trips of one customer would fall into one entry. The COUNT(*)
        // queries in the tests count the rows themselves.
        QMap<int, QString> R;
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Q.SQL().Add("SELECT * FROM Abholen ORDER BY FaNr");
        Q.Open();
        for (; !Q.Eof(); Q.Next())
            R.insert(Q.FieldByName("FaNr").AsInteger(),
                     QStringList{Q.FieldByName("FaName").AsString(), Q.FieldByName("FaAdr").AsString(),
                                 Q.FieldByName("AbholAdrNr").AsString(), Q.FieldByName("FaTel").AsString(),
                                 Q.FieldByName("ZeitVon").AsDateTime().time().toString("hh:mm") + "-" +
                                     Q.FieldByName("ZeitBis").AsDateTime().time().toString("hh:mm")}
                         .join("|"));
        Q.Close();
        return R;
    }
    void Druecke(TFManifest &F)
    {
        F.FormShow();
        // Stopped once FormShow has run, so that no timer tick touches the board between the steps
        // of a test.
        F.Timer->stop();
        F.BitBtnTglAbholClick();
    }
};

TEST_P(AbholTaeglich, EachRegularPickUpOfTheDayBecomesOneQueueTrip)
{
    // The trip takes the number without its blanks: "030 12 34" is expected back as "0301234".
    Exec("UPDATE Firmen SET FaTelefon = '030 12 34' WHERE FaNr = 100");
    Mittwoch(100);
    Kunde(200, "Lager alt", {{"FaAbhol1", 555}});
    Mittwoch(200, {{"MiA", 2}});
    // MiA 3 stands for the address in FaAbhol2, so this trip must take name, street and phone from
    // row 301 of Adressen and not from Firmen.
    Kunde(300, "Zwei Adressen", {{"FaAbhol2", 301}});
    Zeile("Adressen", {{"AdrNr", 301}, {"Name", "Halle 3"}, {"AdrStrasse", "Hof 3"}, {"Land", "D"}, {"PLZ", "10119"},
                       {"Ort", "Berlin"}, {"Tel", "030 3"}});
    Mittwoch(300, {{"MiA", 3}});
    Kunde(400, "Ohne Zeiten");
    Mittwoch(400, {{"MiA", QVariant()}, {"MiVon", QVariant()}, {"MiBis", QVariant()}});
    Kunde(500, "Nur Montag");
    Zeile("AbholZ", {{"FaNr", 500}, {"MoTag", 1}, {"MiTag", 0}});
    Kunde(700, "Adresse fünf");
    Mittwoch(700, {{"MiA", 5}});
    // No customer stands behind this AbholZ row, which brings up the message and the removal
    // checked below.
    Mittwoch(600);
    Exec("DELETE FROM Firmen WHERE FaNr = 600");

    TFManifest F;
    Antworten({Mit(mrOk)});
    Druecke(F);
    EXPECT_EQ(Meldungen, QStringList{"Der Kunde 600 existiert nicht mehr !\nIch entferne jetzt die tägliche Abholung "
                                     "für diese Nummer"});
    // The third part is AbholAdrNr, one less than MiA: MiA 1 gives 0 and MiA 3 gives 2. Customer
    // 200 asked for MiA 2 but falls back to 0, because address 555 does not exist.
    const QMap<int, QString> Erwartet{
        {100, "Meier|Weg 100|0|0301234|08:00-10:00"},
        {200, "Lager alt|Weg 200|0|0301|08:00-10:00"},    // its pick-up address is gone: the main one
        {300, "Halle 3|Hof 3|2|0303|08:00-10:00"},
        {400, "Ohne Zeiten|Weg 400|0|0301|12:00-18:00"}, // no times: 12 to 18, no choice: the main address
        {700, "||0||08:00-10:00"},                       // an address number that is none: empty
    };
    EXPECT_EQ(Fahrten(), Erwartet);
    // FahrerNr 0 puts a trip in the queue, and ReplId 2 is the fixture's replication stamp. The
    // count covers rows, so a doubled trip would show here.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen WHERE FahrerNr = 0 AND Dat = :Heute AND ReplId = 2",
                     {{"Heute", Tag(2025, 3, 5)}}),
              5);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM AbholZ WHERE FaNr = 600"), 0);
    // Unlike the clearing of old trips, this removal is recorded in Deleted, with the condition
    // that finds the row again.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Deleted WHERE TabName = 'AbholZ' AND SQLText = 'WHERE FaNr = 600'"), 1);
    EXPECT_EQ(Scalar("SELECT Abhol FROM Setting").toDateTime().date(), QDate(2025, 3, 5));
    EXPECT_FALSE(F.BitBtnTglAbhol->isVisibleTo(&F));
    EXPECT_EQ(F.WarteModell->Abholungen.size(), 5);

    // pressed again: said once, nothing made twice
    Antworten({Mit(mrOk)});
    // The handler is called directly because the button is hidden by now. Setting.Abhol already
    // holds today's date, so the run ends with the message.
    F.BitBtnTglAbholClick();
    EXPECT_EQ(Meldungen, QStringList{"Die täglichen Abholungen wurden heute bereits erstellt !"});
    EXPECT_EQ(Fahrten().size(), 5);
    F.FormClose();
}

TEST_P(AbholTaeglich, TwoWorkstationsAtOnceMakeTheTripsOnce)
{
    Mittwoch(100);
    for (int Nr : {200, 300}) {
        Kunde(Nr, "Kunde");
        Mittwoch(Nr);
    }
    // both have read before either writes
    std::promise<void> Gelesen, Los;
    // Starts as Fehler, so the check for SchonErstellt cannot pass on a value the thread never
    // set.
    TDM::TTaeglichErgebnis ErgebnisZweit = TDM::TTaeglichErgebnis::Fehler;
    std::thread Andere([&] {
        // A TDM of its own gives the second workstation a separate connection, opened and closed
        // in the thread that uses it.
        TDM Zweit;
        Zweit.OpenStationDatabase(Db->Params());
        TTaeglicheAbholungen B;
        // 3 is Wednesday, and -1 matches no sub-station, so no customer is left out.
        Zweit.LeseTaeglicheAbholungen(3, {-1}, B);
        Gelesen.set_value();
        Los.get_future().wait();
        QStringList F;
        QVector<int> N;
        QString S;
        ErgebnisZweit = Zweit.ErstelleTaeglicheAbholungen(B, F, N, S);
        Zweit.CloseStationDatabase();
    });
    TTaeglicheAbholungen A;
    ASSERT_TRUE(Dm->LeseTaeglicheAbholungen(3, {-1}, A));
    // Writing starts only after both sides hold their own list of three trips. Neither list can
    // know of the other's rows, so it is left to ErstelleTaeglicheAbholungen to keep the trips
    // from being made twice.
    Gelesen.get_future().wait();
    Los.set_value();
    QStringList Fehler;
    QVector<int> NichtGeloescht;
    QString SettingFehler;
    const auto Ergebnis = Dm->ErstelleTaeglicheAbholungen(A, Fehler, NichtGeloescht, SettingFehler);
    // The join must come before ErgebnisZweit is read, since the other thread writes it.
    Andere.join();
    EXPECT_EQ(A.Fahrten.size(), 3);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), 3);
    EXPECT_EQ(Anzahl("SELECT COUNT(DISTINCT FaNr) FROM Abholen"), 3);
    // On two bools, != is an exclusive or: it is false when both sides created the trips and also
    // when neither did.
    const bool EinerVonBeiden = (Ergebnis == TDM::TTaeglichErgebnis::Erstellt) !=
                                (ErgebnisZweit == TDM::TTaeglichErgebnis::Erstellt);
    EXPECT_TRUE(EinerVonBeiden);
    // The side that came second must report SchonErstellt, not a plain failure. Which side that is
    // depends on timing, so both results are looked at.
    EXPECT_TRUE(Ergebnis == TDM::TTaeglichErgebnis::SchonErstellt ||
                ErgebnisZweit == TDM::TTaeglichErgebnis::SchonErstellt)
        << SettingFehler.toStdString();
}

TEST_P(AbholTaeglich, AFailingTripIsReportedAndTheOthersStay)
{
    Mittwoch(100);
    for (int Nr : {200, 300}) {
        Kunde(Nr, "Kunde");
        Mittwoch(Nr);
    }
    // Only the insert for the middle customer is refused, so the test also sees whether the run
    // goes on to 300 afterwards.
    Sperre("INSERT", "Abholen", "NEW.FaNr = 200");
    TFManifest F;
    Antworten({Mit(mrOk)});
    Druecke(F);
    ASSERT_EQ(Meldungen.size(), 1);
    EXPECT_TRUE(Meldungen[0].startsWith("Neue Anfahrt eintragen\n")) << Meldungen[0].toStdString();
    EXPECT_EQ(Fahrten().keys(), (QList<int>{100, 300}));
    // The day counts as done although one trip failed, so a later press would not try customer 200
    // again.
    EXPECT_EQ(Scalar("SELECT Abhol FROM Setting").toDateTime().date(), QDate(2025, 3, 5));
    F.FormClose();
}

TEST_P(AbholTaeglich, SubStationsSundayAndCancel)
{
    Mittwoch(100);
    Kunde(200, "Franchise");
    Mittwoch(200, {{"SubModId", 3}});
    Kunde(300, "Andere Franchise");
    Mittwoch(300, {{"SubModId", 4}});
    // Only reads the list and writes nothing, so it can be called with one selection after another
    // on the same rows.
    const auto Kunden = [this](const SubListenTyp &Subs) {
        TTaeglicheAbholungen A;
        EXPECT_TRUE(Dm->LeseTaeglicheAbholungen(3, Subs, A));
        QList<int> R;
        for (const TManAbholRec &T : A.Fahrten)
            R << T.FaNr;
        return R;
    };
    EXPECT_EQ(Kunden({-1}), (QList<int>{100, 200, 300})) << "without sub-databases every customer";
    EXPECT_EQ(Kunden({3, 4}), (QList<int>{100})) << "every sub-station left unticked: only customers without one";
    EXPECT_EQ(Kunden({}), (QList<int>{100, 200, 300})) << "every one ticked: all";
    // The list names the sub-stations to leave out. With {4}, customer 300 drops out, while 200
    // with SubModId 3 and 100 without any stay.
    EXPECT_EQ(Kunden({4}), (QList<int>{100, 200}));

    // the picker cancelled: nothing at all
    Dm->HatSubDBs = true;
    Zeile("SubDB", {{"StationsId", 7}, {"SubId", 3}, {"Name1", "Drei"}});
    TFManifest F;
    Antworten({Mit(mrCancel)});
    Druecke(F);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), 0);
    // A cancelled picker leaves the button in place, so the trips can still be made later that
    // day.
    EXPECT_TRUE(F.BitBtnTglAbhol->isVisibleTo(&F));
    Dm->HatSubDBs = false;
    F.FormClose();

    // on Sunday the button stays and makes nothing
    SetzeUhr(QDateTime(QDate(2025, 3, 9), QTime(10, 0)));
    // With SoTag set there is a Sunday pick-up on file, so the empty result comes from the refusal
    // and not from a lack of rows.
    Zeile("AbholZ", {{"FaNr", 400}, {"SoTag", 1}});
    TFManifest G;
    Antworten({Mit(mrOk)});
    Druecke(G);
    EXPECT_EQ(Meldungen, QStringList{"Sonntags können keine Abholungen erstellt werden"});
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), 0);
    EXPECT_TRUE(G.BitBtnTglAbhol->isVisibleTo(&G));
    G.FormClose();
}

TEST_P(AbholTaeglich, TheTripsOfEarlierDaysArePrintedAndDeletedBeforeTheBoardOpens)
{
    // Monday morning: Saturday's trips count as the day before
    SetzeUhr(QDateTime(QDate(2025, 3, 10), QTime(7, 0)));
    Zeile("Mitarbei", {{"MaNr", 9}, {"MaName", "Ida"}, {"MaStellung", 2}, {"MAAnmeld", "ida"}});
    Fahrt(1, 9, Tag(2025, 3, 8), {{"FaName", "Zugewiesen"}});
    Fahrt(2, 0, Tag(2025, 3, 8), {{"FaName", "Wartend"}});
    Fahrt(3, 0, Tag(2025, 3, 10), {{"FaName", "Heute"}});
    // Vorschauen answers Yes to message boxes unless FAntwort is set, so both the printing and the
    // deletion go ahead here.
    const QStringList Drucke = Vorschauen([] { EXPECT_TRUE(CheckManifestVortag()); });
    ASSERT_EQ(Drucke.size(), 2);
    EXPECT_TRUE(Drucke[0].contains("(zugewiesen)") && Drucke[0].contains("Zugewiesen") && Drucke[0].contains("ida"))
        << Drucke[0].toStdString();
    EXPECT_FALSE(Drucke[0].contains("Wartend"));
    EXPECT_TRUE(Drucke[1].contains("(nicht zugewiesen)") && Drucke[1].contains("Wartend")) << Drucke[1].toStdString();
    // Only trip 3 is left, as it is dated today; both Saturday trips are gone.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen"), 1);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Deleted"), 0) << "the old trips are not recorded";

    // No to the deletion keeps the board closed, except at station 7
    struct Fall {
        int Station;
        bool Oeffnet;
    } Faelle[] = {{8, false}, {7, true}};
    for (const Fall &C : Faelle) {
        Fahrt(10 + C.Station, 0, Tag(2025, 3, 7));
        EigeneStatNr = C.Station;
        // Station 8 uses all three answers, the last one for the refusal. Station 7 sees two boxes
        // only, and the third answer is left over.
        Antworten({Mit(mrNo), Mit(mrNo), Mit(mrOk)});
        EXPECT_EQ(CheckManifestVortag(), C.Oeffnet) << C.Station;
        EXPECT_EQ(Meldungen.size(), C.Oeffnet ? 2 : 3);
        if (!C.Oeffnet) {
            EXPECT_EQ(Meldungen.last(), QString("Das Fahrermanifest kann erst gestartet werden, wenn die Daten vom "
                                                "Vortag gelöscht werden !"));
        }
    }
    // Trips 18 and 17, one from each pass, are still there because the deletion was declined both
    // times.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Abholen WHERE Dat < :Heute", {{"Heute", Tag(2025, 3, 10)}}), 2);
    EigeneStatNr = 7;
}

// TEST_P bodies run only once instantiated; this line supplies the databases they run against.
INSTANTIATE_DB_TEST_SUITE(AbholTaeglich);

} // namespace
