// The tour list of a hub import and the tour-driver table.

#include "base/NV_Datum.h"
#include "data/masterdata/TourTabellen.h"

#include <gtest/gtest.h>

namespace {
struct TUhr {
    TUhr() { SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0))); }
    ~TUhr()
    {
        SetzeUhr(QDateTime());
        ClearTourenFeld();
        ClearTourFahrer();
    }
};
TLieferRec1 Satz(const QString &Plz, const QString &AuftrNr, int PaketNr, int Tour = 0)
{
    TLieferRec1 R;
    R.FaPlz = Plz;
    R.AuftrNr = AuftrNr;
    R.PaketNr = PaketNr;
    R.Tour = Tour;
    return R;
}
QDateTime Tag(int d) { return QDateTime(QDate(2025, 3, d), QTime(0, 0)); }
} // namespace

TEST(TourTabellen, TheListKeepsItsKeyOrderAndEqualKeysTheirArrival)
{
    TUhr Uhr;
    ASSERT_TRUE(InsertTourenFeld(Satz("50667", "000700000002", 2, 1)));
    ASSERT_TRUE(InsertTourenFeld(Satz("50667", "000700000002", 10, 2)));
    ASSERT_TRUE(InsertTourenFeld(Satz("10115", "000700000009", 1, 3)));
    ASSERT_TRUE(InsertTourenFeld(Satz("50667", "000700000002", 2, 4))); // same key as the first
    ASSERT_TRUE(InsertTourenFeld(Satz("50667", "000700000001", 1, 5)));
    QList<int> Folge;
    for (const TLieferRec1 &R : TourenFeld)
        Folge << R.Tour;
    // "10" sorts before "2" as text
    EXPECT_EQ(Folge, (QList<int>{3, 5, 2, 1, 4}));
    // postcode and number cut to 28 characters before the parcel number
    EXPECT_EQ(TourenFeldSchluessel(Satz("12345678901234567890", "ABCDEFGHIJKL", 3)),
              "12345678901234567890ABCDEFGH3");
    ClearTourenFeld();
    EXPECT_TRUE(TourenFeld.isEmpty());
}

TEST(TourTabellen, TheDriverOfATourByDayAndTheCounter)
{
    TUhr Uhr;
    TourFahrerRec T;
    T.Tour = 12;
    for (int d = 0; d < 7; ++d)
        T.Fahrer[d] = 100 + d;
    T.Fahrer[2] = -1; // the queue on Friday
    TourFahrerTab << T;
    struct Fall {
        int Tour;
        QDateTime Datum;
        int Fahrer;
    };
    const Fall Faelle[] = {
        {12, Tag(5), 100},         // today
        {12, Tag(1), 100},         // a day in the past counts as today
        {12, QDateTime(), 100},    // no date: today
        {12, Tag(6), 101},
        {12, Tag(7), -1},          // the queue
        {12, Tag(11), 106},        // today + 6
        {12, Tag(12), -1},         // seven days ahead
        {13, Tag(5), -1},          // a tour not in the table
    };
    for (const Fall &F : Faelle)
        EXPECT_EQ(GetTourFahrer(F.Tour, false, F.Datum), F.Fahrer) << F.Tour << " " << F.Datum.toString().toStdString();
    EXPECT_EQ(GetTourZuweisungen(), 0);
    GetTourFahrer(12, true, Tag(6));
    GetTourFahrer(12, true, Tag(7));
    GetTourFahrer(13, true, Tag(6));
    GetTourFahrer(12, true, Tag(20)); // too far ahead: not counted
    EXPECT_EQ(GetTourZuweisungen(), 2);
    ClearTourFahrer();
    EXPECT_EQ(GetTourFahrer(12, false, Tag(5)), -1);
}
