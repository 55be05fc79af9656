// DeKu: tour and depot, the delivery-time checks, parcel references from the
// number pool (also drawn by two connections at once), and the parcel lists
// of the carriers.
#include "PartnerFixture.h"

#include "base/Msgdlg.h"
#include "records/UProdukt.h"

#include <QSet>
#include <mutex>
#include <thread>

namespace {

// Fixture for the tests below: before each one, the depot number is 150, routing checks are on,
// and the pool holds one row in use, one with room to spare and one used up.
class DeKu : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        DeKuDepotNr = 150;
        DM->HatDeKuRouting = true;
        // Aktuell holds the number drawn last, not the next free one, so from 5 the first draw
        // yields 6. A row whose Aktuell equals its Ende has nothing left to give.
        Zeile("DeKuPool", {{"Start", 1}, {"Ende", 1000}, {"Aktuell", 5}});
        Zeile("DeKuPool", {{"Start", 5000}, {"Ende", 6000}, {"Aktuell", 5500}});
        Zeile("DeKuPool", {{"Start", 7000}, {"Ende", 7000}, {"Aktuell", 7000}}); // used up
    }
    void TearDown() override
    {
        // Put back to 0 so that depot 150 does not carry over into tests that run later.
        DeKuDepotNr = 0;
        PartnerTest::TearDown();
    }
    // Start identifies the pool row, so Pool(1) tells how far the row 1 to 1000 has been drawn.
    int Pool(int Start) { return Scalar("SELECT Aktuell FROM DeKuPool WHERE Start = :S", {{"S", Start}}).toInt(); }
    int Referenzen() { return Scalar("SELECT COUNT(*) FROM DeKuAuftrag").toInt(); }
};

TEST_P(DeKu, TourAndDepot)
{
    QString Depot = "alt", Tour = "alt";
    EXPECT_TRUE(DM->GetDeKuTourDepot(Depot, Tour, "1234", "D")); // padded to 01234
    EXPECT_EQ(Depot, "150");
    EXPECT_EQ(Tour, "0815");
    EXPECT_TRUE(DM->GetDeKuTourDepot(Depot, Tour, "1500", "A")); // the next PLZ of AT
    EXPECT_EQ(Depot, "8");
    EXPECT_EQ(Tour, "13");
    // Both outputs are reset to a marker, because the failed lookups below must leave them
    // untouched rather than empty them.
    Depot = Tour = "alt";
    EXPECT_FALSE(DM->GetDeKuTourDepot(Depot, Tour, "9999", "A"));
    EXPECT_FALSE(DM->GetDeKuTourDepot(Depot, Tour, "01235", "D"));
    EXPECT_EQ(Depot, "alt");
    EXPECT_EQ(Tour, "alt");
}

TEST_P(DeKu, DeliveryTimeAgainstTheRouting)
{
    const QDateTime Auftrag(QDate(2024, 3, 5), QTime(0, 0)); // a Tuesday
    // Not const, unlike the order date: the check may move the delivery date, as the 72-hour case
    // further down shows.
    QDateTime Lieferung(QDate(2024, 3, 6), QTime(0, 0));
    QString Meldung;
    // "1601" at hour 16 names 17:00h
    EXPECT_TRUE(DM->PruefeDeKuLieferzeit("D", "01234", Meldung, 16, Lieferung, Auftrag, "Dresden"));
    // Hour 16 is compared as 1600, which is before 1601. The message names full hours only, so
    // 16:01 is rounded up to 17:00.
    EXPECT_EQ(Meldung, "Die früheste Auslieferung in 01234 Dresden ist 17:00h !");
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen()[0], "Hinweis:\nDie früheste Auslieferung in 01234 Dresden ist 17:00h !");
    EXPECT_EQ(DialogSeam::Shown()[0].dlgType, int(mtConfirmation));
    EXPECT_TRUE(DM->PruefeDeKuLieferzeit("D", "01234", Meldung, 17, Lieferung, Auftrag, "Dresden"));
    // The text of the previous call is still in Meldung here, so this also shows that a passed
    // check clears it.
    EXPECT_TRUE(Meldung.isEmpty());
    // MinTermin compared as four-digit hhmm, one minute past 23 as 23:59
    struct Fall {
        const char *MinTermin;
        int Stunde;
        const char *Meldung;
    };
    // "900" against hour 10 must compare as 0900 with 1000; as plain text "900" would sort after
    // "1000" and raise a message. "2301" would round up to 24:00, hence 23:59. Values that are no
    // number, or empty, set no limit.
    const Fall Faelle[] = {{"900", 10, ""},
                           {"900", 8, "Die früheste Auslieferung in 01234 Dresden ist 09:00h !"},
                           {"2301", 23, "Die früheste Auslieferung in 01234 Dresden ist 23:59h !"},
                           {"0801", 8, "Die früheste Auslieferung in 01234 Dresden ist 09:00h !"},
                           {"ab", 8, ""},
                           {"", 8, ""}};
    for (const Fall &f : Faelle) {
        Exec("UPDATE DeKuRouting SET MinTermin = :M WHERE PLZ = \"01234\"", {{"M", f.MinTermin}});
        DM->PruefeDeKuLieferzeit("D", "01234", Meldung, f.Stunde, Lieferung, Auftrag, "Dresden");
        EXPECT_EQ(Meldung, QString(f.Meldung)) << f.MinTermin << " " << f.Stunde;
    }
    // beyond the last PLZ of the country: 72 hours and three working days after the order
    EXPECT_TRUE(DM->PruefeDeKuLieferzeit("D", "99999", Meldung, 12, Lieferung, Auftrag, "Irgendwo"));
    EXPECT_EQ(Meldung, "Lieferzeit beträgt mindestens 72 Stunden,\r\nSendungsentgelt wird pro Packstück berechnet !");
    // Three working days after Tuesday 5 March is Friday 8 March, so the requested 6 March is
    // moved.
    EXPECT_EQ(Lieferung.date(), QDate(2024, 3, 8));
    QDateTime Spaeter(QDate(2024, 3, 11), QTime(0, 0));
    DM->PruefeDeKuLieferzeit("A", "9999", Meldung, 12, Spaeter, Auftrag, "Wien");
    // 11 March is already later than the earliest possible date, so it stays: the check only moves
    // a date forward.
    EXPECT_EQ(Spaeter.date(), QDate(2024, 3, 11));
    // without routing data nothing is checked
    DM->HatDeKuRouting = false;
    // Earlier calls have left messages behind; they must go, or the checks for no message and for
    // exactly one message below would count them.
    DialogSeam::ClearShown();
    EXPECT_TRUE(DM->PruefeDeKuLieferzeit("D", "99999", Meldung, 12, Lieferung, Auftrag, "Irgendwo"));
    EXPECT_TRUE(Meldung.isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    DM->HatDeKuRouting = true;
    Exec("DROP TABLE DeKuRouting");
    // A failed query is reported, but the result stays true, so a read error does not reject the
    // delivery time.
    EXPECT_TRUE(DM->PruefeDeKuLieferzeit("D", "01234", Meldung, 12, Lieferung, Auftrag, "Dresden"));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Fehler beim Prüfen der Lieferkonditionen:\n"));
}

TEST_P(DeKu, EarliestDeliveryOfTheOwnNetwork)
{
    Exec("UPDATE PLZStat SET MaxAnfahrtZeit = 930 WHERE PLZ = 1234");
    Zeile("PLZStatA", {{"PLZ", "1020"}, {"Land", "A"}, {"Ort", "Wien"}, {"MaxAnfahrtZeit", 1100}});
    const QDateTime Tag(QDate(2024, 3, 5), QTime(0, 0));
    QString Meldung;
    EXPECT_TRUE(DM->GetMaxAnfahrtZeit(0, "D", Meldung, 9, Tag, Tag, "Dresden", "01234"));
    // The limit 930 is read as hhmm and shown to the minute, not rounded up to a full hour as with
    // the DeKu routing. Hour 9 (900) is below it, hour 10 (1000) is not.
    EXPECT_EQ(Meldung, "Die früheste Auslieferung in 01234 Dresden ist 09:30h !");
    DM->GetMaxAnfahrtZeit(0, "D", Meldung, 10, Tag, Tag, "Dresden", "01234");
    EXPECT_TRUE(Meldung.isEmpty());
    DM->GetMaxAnfahrtZeit(0, "A", Meldung, 10, Tag, Tag, "Wien", "1020");
    EXPECT_EQ(Meldung, "Die früheste Auslieferung in 1020 Wien ist 11:00h !");
    DialogSeam::ClearShown();
    // The same arguments with 0 as the first value gave a message above; with these values the
    // check stays silent.
    for (int Day : {4, 10, 11}) {
        DM->GetMaxAnfahrtZeit(Day, "D", Meldung, 9, Tag, Tag, "Dresden", "01234");
        EXPECT_TRUE(Meldung.isEmpty()) << Day;
    }
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(DeKu, ParcelReferencesFromThePool)
{
    const QString Nr = "010012345678";
    QString Ref;
    // parcel 1 is the consignment's own DeKu number and never touches the pool
    DM->GetDeKuPaketRef(Nr, "15012345678", Ref, 1);
    EXPECT_EQ(Ref, "15012345678");
    EXPECT_EQ(Pool(1), 5);
    // parcel 2 draws the next number, and reuses its stored reference afterwards
    DM->GetDeKuPaketRef(Nr, "15012345678", Ref, 2);
    // The drawn number 6 is padded to eight digits behind 150.
    EXPECT_EQ(Ref, "15000000006");
    DM->GetDeKuPaketRef(Nr, "15012345678", Ref, 2);
    EXPECT_EQ(Ref, "15000000006");
    EXPECT_EQ(Pool(1), 6);
    EXPECT_EQ(Referenzen(), 1);
    // without a DeKu number nothing is drawn
    DM->GetDeKuPaketRef(Nr, "", Ref, 3);
    EXPECT_TRUE(Ref.isEmpty());
    EXPECT_EQ(Pool(1), 6);
    // a reference that exists already is skipped by drawing again
    Zeile("DeKuAuftrag", {{"AuftrNr", "x"}, {"PaketNr", 1}, {"PaketRef", "15000000007"}});
    // The pool stands at 6, so the first draw gives 7, which the row above already holds; the
    // second gives 8. The skipped number stays used.
    DM->NeueDeKuPaketRef(Nr, "15012345678", Ref, 3);
    EXPECT_EQ(Ref, "15000000008");
    // only the drawn pool row moves
    EXPECT_EQ(Pool(1), 8);
    EXPECT_EQ(Pool(5000), 5500);
    EXPECT_EQ(Pool(7000), 7000);
    // a used-up pool gives no reference and no message
    Exec("UPDATE DeKuPool SET Aktuell = Ende");
    DM->NeueDeKuPaketRef(Nr, "15012345678", Ref, 4);
    // Ref still held 15000000008, so the failed draw has to empty it; otherwise a caller would go
    // on with the reference of another parcel.
    EXPECT_TRUE(Ref.isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(DeKu, TwoConnectionsDrawDifferentReferences)
{
    constexpr int JeVerbindung = 25;
    QStringList Gezogen[2];
    // Guards only the opening and closing of the connections. The draws run without it, so that
    // the two connections really compete for the pool row.
    std::mutex Anlegen;
    auto Ziehe = [&](int i) {
        std::unique_ptr<TDM> Eigenes;
        {
            std::lock_guard<std::mutex> l(Anlegen);
            Eigenes = std::make_unique<TDM>();
            Eigenes->OpenStationDatabase(Db->Params());
        }
        for (int n = 0; n < JeVerbindung; ++n) {
            QString Ref;
            // Parcel numbers run from 2 to 26 because parcel 1 does not draw; V0 and V1 keep the
            // stored rows of the two threads apart.
            Eigenes->NeueDeKuPaketRef(QString("V%1").arg(i), "X", Ref, n + 2);
            // Needs no lock: each thread appends to its own list, and the lists are read only
            // after both joins.
            Gezogen[i] << Ref;
        }
        std::lock_guard<std::mutex> l(Anlegen);
        // Closed explicitly while the lock is held. Left to the end of the scope, the lock,
        // declared later, would be released first and the connection closed unguarded.
        Eigenes.reset();
    };
    std::thread a(Ziehe, 0), b(Ziehe, 1);
    a.join();
    b.join();
    QSet<QString> Alle;
    for (const QStringList &l : Gezogen)
        for (const QString &r : l) {
            EXPECT_FALSE(r.isEmpty());
            Alle.insert(r);
        }
    // The set drops duplicates, so a number drawn twice would leave fewer than 50 entries.
    EXPECT_EQ(Alle.size(), 2 * JeVerbindung);
    EXPECT_EQ(Referenzen(), 2 * JeVerbindung);
    // 5 + 50 = 55: the pool moved by exactly one per reference, with no number lost or wasted on a
    // retry.
    EXPECT_EQ(Pool(1), 5 + 2 * JeVerbindung);
    EXPECT_EQ(Pool(5000), 5500);
}

TEST_P(DeKu, ParcelListsOfTheCarriers)
{
    const QString Nr = "010012345678";
    PackStueckArray P;
    // Captures P by reference, so it gives the texts of the latest GetTalons call.
    auto Texte = [&] {
        QStringList l;
        for (const PackStueckRec &r : P)
            l << r.Text;
        return l;
    };
    DM->GetTalons(P, 4, Nr, "X", "D", "01234", 3, 3.0); // ETL
    EXPECT_EQ(Texte(), QStringList({"X", "X2", "X3"}));
    // The total weight is split evenly: 3.0 kg over three parcels.
    EXPECT_DOUBLE_EQ(P[2].Gewicht, 1.0);
    EXPECT_EQ(P[2].Nr, 3);
    DM->GetTalons(P, 1, Nr, "X", "D", "01234", 0, 2.0); // below one parcel counts as one
    ASSERT_EQ(P.size(), 1);
    EXPECT_EQ(P[0].Text, Nr);
    EXPECT_DOUBLE_EQ(P[0].Gewicht, 2.0);
    // the own network takes the weights of stored parcels
    Zeile("PaketInfo", {{"AuftrNr", Nr}, {"PaketNr", 2}, {"Gewicht", 4.5}, {"LaengeCM", 10}});
    DM->GetTalons(P, 1, Nr, "X", "D", "01234", 2, 3.0);
    // Parcel 1 has no stored row and keeps its even share, 3.0 / 2. The stored 4.5 of parcel 2 is
    // not offset against it, so the sum may exceed the total.
    EXPECT_DOUBLE_EQ(P[0].Gewicht, 1.5);
    EXPECT_DOUBLE_EQ(P[1].Gewicht, 4.5);
    EXPECT_EQ(P[1].PaketInfo.LaengeCM, 10);
    // Hestrup: talon rows 1..count count, others are ignored; a single parcel ignores them
    Zeile("HspTalon", {{"AuftrNr", Nr}, {"PaketNr", 0}, {"TalonNr", "H0"}, {"Gewicht", 9.0}});
    Zeile("HspTalon", {{"AuftrNr", Nr}, {"PaketNr", 2}, {"TalonNr", "H2"}, {"Gewicht", 2.5}});
    Zeile("HspTalon", {{"AuftrNr", Nr}, {"PaketNr", 3}, {"TalonNr", "H3"}, {"Gewicht", 7.0}});
    DM->GetTalons(P, 2, Nr, "HX", "D", "01234", 2, 3.0);
    EXPECT_EQ(Texte(), QStringList({"HX", "H2"}));
    // Parcel 2 also has a stored weight of 4.5, but here the 2.5 of the talon row counts.
    EXPECT_DOUBLE_EQ(P[1].Gewicht, 2.5);
    DM->GetTalons(P, 2, Nr, "HX", "D", "01234", 1, 3.0);
    EXPECT_EQ(Texte(), QStringList({"HX"}));
    // DeKu: parcel references
    DM->GetTalons(P, 256, Nr, "15012345678", "D", "01234", 2, 3.0);
    // The pool is untouched so far in this test, so parcel 2 draws number 6.
    EXPECT_EQ(Texte(), QStringList({"15012345678", "15000000006"}));
    EXPECT_DOUBLE_EQ(P[1].Gewicht, 4.5);
    // a talon read error keeps the plain values
    Exec("DROP TABLE TransTalon");
    DM->GetTalons(P, 32, Nr, "", "D", "01234", 2, 3.0);
    // Stops the test here if the list is too short, since the next line indexes both entries.
    ASSERT_EQ(P.size(), 2);
    EXPECT_EQ(P[0].Text, P[1].Text);
    EXPECT_TRUE(Meldungen().last().startsWith("Fehler beim Lesen der Trans-o-flex Talons:\n"));
}

INSTANTIATE_DB_TEST_SUITE(DeKu);

} // namespace
