// The scan list of the tracking report: its sort keys and how lines are
// inserted and merged.

#include "TestHilfen.h"

#include "orders/RSendung3.h"

#include <gtest/gtest.h>

// Feeds scans into the shared ScanListe through AddScan and checks order and merging.
// SortSchluessel rebuilds the key of each line, so the expected order can be read as plain texts.
TEST(ScanListe, KeysCompareAsTexts)
{
    // The key joins Fehler, ScanArt and a two-digit parcel. With Fehler 0 the parcel is written as
    // 99, so all parcels of a kind share one key and can merge.
    EXPECT_EQ(SortSchluessel(0, 6, 1), "0699");
    EXPECT_EQ(SortSchluessel(1, 5, 3), "1503");
    EXPECT_EQ(SortSchluessel(-1, 0, 0), "-1000");
    EXPECT_EQ(SortSchluessel(0, 10, 4), "01099");
    EXPECT_LT(SortSchluessel(0, 10, 1), SortSchluessel(0, 2, 1)) << "kind 10 sorts by its first digit";
}

TEST(ScanListe, LinesInsertSortedAndNormalOnesMerge)
{
    const QDateTime Frueh(QDate(2025, 3, 4), QTime(8, 0)), Spaet(QDate(2025, 3, 4), QTime(9, 30));
    // The list outlives a test, so it is emptied before and after.
    TReportSendung3::ClearScans();
    TReportSendung3::AddScan(0, 6, 1, Spaet, "Köln", 1, "Meier");
    TReportSendung3::AddScan(1, 6, 2, Frueh, "Köln", 2, "");
    TReportSendung3::AddScan(0, 5, 1, Frueh, "Hamburg", 1, "");
    TReportSendung3::AddScan(0, 6, 1, Frueh, "Köln", 3, "Zander");
    TReportSendung3::AddScan(1, 6, 2, Spaet, "Köln", 2, "");
    TReportSendung3::AddScan(0, 10, 1, Frueh, "Köln", 1, "");
    // Six calls give five lines, because the two normal scans of kind 6 become one.
    ASSERT_EQ(ScanListe.size(), 5);
    QStringList Schluessel;
    for (const RecTyp &R : ScanListe)
        Schluessel << SortSchluessel(R.Fehler, R.ScanArt, R.Paket);
    EXPECT_EQ(Schluessel, (QStringList{"01099", "0599", "0699", "1602", "1602"}));
    const RecTyp &Sechs = ScanListe.at(2);
    EXPECT_EQ(Sechs.Paket, 2) << "two merged scans";
    // Time, state and name are those of the second call, which is also the earlier scan.
    EXPECT_EQ(Sechs.Zeitpunkt, Frueh);
    EXPECT_EQ(Sechs.Zustand, 3);
    EXPECT_EQ(Sechs.EName, "Zander");
    EXPECT_EQ(ScanListe.at(4).Zeitpunkt, Spaet) << "the second error line of a parcel is appended";
    TReportSendung3::ClearScans();
    EXPECT_TRUE(ScanListe.isEmpty());
}
