// The categories of the daily export: each kind of order lands in its
// category (or in none) by the category statements, on both backends; the
// total count leaves out UPS orders that have their tracking number.

#include "MeldungFixture.h"

#include "data/TDM.h"

#include <map>
#include <set>

namespace {

struct TFall {
    const char *Fall;
    QVariantMap Spalten;
    std::set<int> Bereiche;  // carrier bits and fixed tags (-1 .. -4)
    QVariantMap Abholung{};  // a pick-up address when not empty
    int ScanFiliale = 0;    // a pick-up scan at this station when above 0
    bool UpsTracking = false;
};

} // namespace

class MeldungBereicheTest : public MeldungTest {
protected:
    std::set<QString> Bereich(int Tag)
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Dm->SetzeMeldungBereichSql(Q, Tag, QDate(2015, 3, 5), QDate(2015, 3, 5));
        Q.Open();
        std::set<QString> r;
        for (; !Q.Eof(); Q.Next())
            r.insert(Q.FieldByName("AuftrNr").AsString());
        return r;
    }
};

TEST_P(MeldungBereicheTest, EachOrderLandsInItsCategory)
{
    const QVariantMap AbholHier{{"QOVStation", 7}, {"AbholKurier", 1}, {"DatumAv", Tag(5)}};
    const TFall Faelle[] = {
        {"own network", {}, {1}},
        {"no carrier, delivered by station 335", {{"KurierId", 0}, {"LiefStation", 335}}, {1, -4}},
        {"no carrier", {{"KurierId", 0}}, {-4}},
        {"pick-up address without carrier", {}, {1, -4}, {{"QOVStation", 7}, {"AbholKurier", 0}}},
        {"UPS", {{"KurierId", 512}}, {512}},
        {"UPS with its tracking number", {{"KurierId", 512}}, {}, {}, 0, true},
        {"UPS scanned at another station", {{"KurierId", 512}}, {}, {}, 12},
        {"own network scanned at another station", {}, {1}, {}, 12},
        {"international", {{"KurierId", 0}, {"LiefStation", -1}}, {-1}},
        {"international pick-up here", {{"KurierId", 0}, {"LiefStation", -1}, {"SendArtNr", 7}}, {-1}, AbholHier},
        {"own area", {{"EigenesGebiet", 1}, {"LiefStation", 7}}, {-2}},
        {"day product", {{"SendArtNr", 4}}, {-2}},
        {"exchange day product", {{"SendArtNr", 10}, {"KurierId", 0}, {"LiefStation", -1}}, {-2}},
        {"pick-up for the own station", {{"SendArtNr", 1}, {"LiefStation", 7}}, {-3}},
        {"exchange pick-up elsewhere", {{"SendArtNr", 32769}, {"KurierId", 512}}, {-3}},
        {"forwarding picked up by another station", {{"SendArtNr", 7}}, {-3}, {{"QOVStation", 12}, {"AbholKurier", 1}}},
        {"partner forwarding without scans", {{"SendArtNr", 8}, {"KurierId", 512}}, {-3}},
        {"partner forwarding scanned", {{"SendArtNr", 8}, {"KurierId", 512}}, {512}, {}, 7},
        {"kept out of the export", {{"Status", 1}}, {}},
        {"without status", {{"Status", QVariant()}}, {}},
        {"ordered too long ago", {{"AuftrDat", Tag(1)}}, {}},
        {"ordered before, picked up today here", {{"AuftrDat", Tag(1)}}, {1}, AbholHier},
        {"ordered before, picked up today elsewhere", {{"AuftrDat", Tag(1)}}, {}, {{"QOVStation", 12},
                                                                                 {"AbholKurier", 1},
                                                                                 {"DatumAv", Tag(5)}}},
        // either date in the range is enough
        {"ordered today, picked up tomorrow here", {}, {1}, {{"QOVStation", 7}, {"AbholKurier", 1},
                                                             {"DatumAv", Tag(6)}}},
    };
    std::map<int, std::set<QString>> Erwartet;
    int n = 0, ImZeitraum = 0;
    for (const TFall &F : Faelle) {
        const QString Nr = QString("0007%1").arg(++n, 8, 10, QChar('0'));
        Auftrag(Nr, F.Spalten);
        if (!F.Abholung.isEmpty()) {
            QVariantMap A = F.Abholung;
            A["VScheinNr"] = Nr;
            Zeile("AbholAdr", A);
        }
        if (F.ScanFiliale > 0)
            Scan(n, Nr, 1, 1, Tag(5, 9), {{"ScanFiliale", F.ScanFiliale}});
        if (F.UpsTracking)
            Zeile("PaketUPS", {{"AuftrNr", Nr}, {"PaketID", 1}, {"UPSTracking", "1Z999"}});
        for (int Tag : F.Bereiche)
            Erwartet[Tag].insert(Nr);
        if (!F.Spalten.contains("AuftrDat") && !F.UpsTracking)
            ++ImZeitraum;
    }
    for (int Tag : {1, 512, -1, -2, -3, -4}) {
        const std::set<QString> Ist = Bereich(Tag);
        for (const TFall &F : Faelle) {
            const QString Nr = QString("0007%1").arg(int(&F - Faelle) + 1, 8, 10, QChar('0'));
            EXPECT_EQ(Ist.count(Nr), Erwartet[Tag].count(Nr)) << F.Fall << " in category " << Tag;
        }
    }

    // the total count of the range: every order of it except UPS orders with tracking
    int Sendungen = 0, Pakete = 0;
    Dm->ZaehleMeldungSendungen(QDate(2015, 3, 5), QDate(2015, 3, 5), Sendungen, Pakete);
    EXPECT_EQ(Sendungen, ImZeitraum + 1); // picked up today here, ordered before
    EXPECT_EQ(Pakete, Sendungen);
}

TEST_P(MeldungBereicheTest, TheBisDayCountsWholeWhateverTimeADateCarries)
{
    struct {
        const char *Fall;
        QDateTime AuftrDat, DatumAv; // DatumAv: a pick-up here when valid
        bool Drin;
    } Faelle[] = {
        {"ordered late on the day", Tag(5, 16, 45), {}, true},
        {"ordered just before midnight", Tag(5, 23, 59), {}, true},
        {"ordered the next morning", Tag(6, 0, 0), {}, false},
        {"ordered before, picked up late here", Tag(3, 9), Tag(5, 18), true},
        {"ordered ten days on, picked up here", Tag(15, 10), Tag(5, 18), true},
        {"ordered eleven days on, picked up here", Tag(16, 0), Tag(5, 18), false},
    };
    std::set<QString> Erwartet;
    int n = 0;
    for (const auto &F : Faelle) {
        const QString Nr = QString("0007%1").arg(++n, 8, 10, QChar('0'));
        Auftrag(Nr, {{"AuftrDat", F.AuftrDat}});
        if (F.DatumAv.isValid())
            Zeile("AbholAdr", {{"VScheinNr", Nr}, {"QOVStation", 7}, {"AbholKurier", 1}, {"DatumAv", F.DatumAv}});
        if (F.Drin)
            Erwartet.insert(Nr);
    }
    const std::set<QString> Ist = Bereich(1);
    n = 0;
    for (const auto &F : Faelle) {
        const QString Nr = QString("0007%1").arg(++n, 8, 10, QChar('0'));
        EXPECT_EQ(Ist.count(Nr), Erwartet.count(Nr)) << F.Fall;
    }
    int Sendungen = 0, Pakete = 0;
    Dm->ZaehleMeldungSendungen(QDate(2015, 3, 5), QDate(2015, 3, 5), Sendungen, Pakete);
    EXPECT_EQ(Sendungen, int(Erwartet.size()));
}

TEST_P(MeldungBereicheTest, AtACentreStationTheHubCategoryLeavesOutOrdersScannedElsewhere)
{
    Auftrag("000700000001", {});
    Scan(1, "000700000001", 1, 1, Tag(5, 9), {{"ScanFiliale", 12}});
    Auftrag("000700000002", {});
    Scan(2, "000700000002", 1, 1, Tag(5, 9));
    EXPECT_EQ(Bereich(1), (std::set<QString>{"000700000001", "000700000002"}));
    StatTyp = QLatin1Char('C');
    EXPECT_EQ(Bereich(1), std::set<QString>{"000700000002"});
    ResetReplStation();
}

TEST_P(MeldungBereicheTest, SubStationsCountAsTheOwnStation)
{
    Dm->SubStationListe = {13};
    Auftrag("000700000001", {{"SendArtNr", 3}, {"LiefStation", 13}});
    Auftrag("000700000002", {{"SendArtNr", 3}, {"LiefStation", 14}});
    EXPECT_EQ(Bereich(-3), std::set<QString>{"000700000001"});
    EXPECT_EQ(Bereich(1), std::set<QString>{"000700000002"});
}

INSTANTIATE_DB_TEST_SUITE(MeldungBereicheTest);
