// The carrier list and the delivery-status table.

#include "records/Kuriere.h"

#include <gtest/gtest.h>

namespace {

// Checks the lookups over the global carrier list and the status table. The carrier tests first
// fill KurierListe through SetzeListe, as the functions under test read the globals and take no
// list; the status test needs no such setup. Carrier ids are single bits, so one number can hold a
// set of carriers.
void SetzeListe(std::initializer_list<KurierRec> Liste)
{
    InitKurierGlobals();
    KurierListe = QVector<KurierRec>(Liste);
    // The count is a global of its own and has to be kept equal to the size of the list.
    KurierAnzahl = KurierListe.size();
}

} // namespace

TEST(Kuriere, NamenIndexUndAnzahl)
{
    SetzeListe({{1, "Wendrel Nachtexpress", "WXN", 42, 0, false}, {2, "Hestrup", "HSP", 815, 0, false},
                {4, "Euro Trans Log", "ETL", 7, 0, true}});
    EXPECT_EQ(GetKurierName(2, true), "Hestrup");
    EXPECT_EQ(GetKurierName(2, false), "HSP");
    EXPECT_EQ(GetKurierName(8, true), "???");
    EXPECT_EQ(GetKurierNamen(1 | 4 | 64, false), "WXN, ETL");
    EXPECT_EQ(GetKurierNamen(64, false), "");
    // The old entry shows that loading replaces the contents instead of appending.
    QStringList l{"alt"};
    LadeKurierListe(l, false);
    EXPECT_EQ(l, QStringList({"WXN", "HSP", "ETL"}));
    // The search ignores case, and the flag decides whether it looks at codes or names; 0 means
    // not found.
    EXPECT_EQ(GetKurierID("hsp", false), 2);
    EXPECT_EQ(GetKurierID("hestrup", false), 0);
    EXPECT_EQ(GetKurierID("hestrup", true), 2);
    EXPECT_EQ(GetKurierIndex(4), 2);
    EXPECT_EQ(GetKurierIndex(8), -1);
    // 7 is 1 | 2 | 4, hence three carriers.
    EXPECT_EQ(GetKurierAnzahl(7), 3);
    EXPECT_EQ(GetKurierEigeneNr(2), 815);
    EXPECT_EQ(GetKurierEigeneNr(16), 0);
    // the first of several carriers; a single or unknown one comes back unchanged
    EXPECT_EQ(GetErstenKurier(2 | 4), 2);
    EXPECT_EQ(GetErstenKurier(4), 4);
    EXPECT_EQ(GetErstenKurier(64 | 4), 64 | 4);
    EXPECT_EQ(GetErstenKurier(64), 64);
    EXPECT_TRUE(IstGleicherKurier(4, 4));
    // Two missing carriers do not count as the same one.
    EXPECT_FALSE(IstGleicherKurier(0, 0));
    EXPECT_FALSE(IstGleicherKurier(2, 4));
    // The number of digits depends on the carrier: four for 1, three for 4.
    EXPECT_EQ(FmtStatNr(7, 1), "0007");
    EXPECT_EQ(FmtStatNr(7, 4), "007");
}

TEST(Kuriere, KurierFilter)
{
    SetzeListe({{1, "A", "A", 0, 0, false}, {2, "B", "B", 0, 0, false}, {4, "C", "C", 0, 0, false}});
    // Three carriers allow the sets 1 to 7, and the filter lists those containing the wanted bit:
    // 1, 3, 5 and 7.
    EXPECT_EQ(MakeKurierFilter("Kuriere", 1), "(Kuriere = 1 OR Kuriere = 3 OR Kuriere = 5 OR Kuriere = 7)");
    // One shared bit is enough: for 6 = 2 | 4 only the set 1 drops out.
    EXPECT_EQ(MakeKurierFilter("K", 6), "(K = 2 OR K = 3 OR K = 4 OR K = 5 OR K = 6 OR K = 7)");
    EXPECT_EQ(MakeKurierFilter("Kuriere", 8), "()");
}

TEST(Kuriere, Status7Tabelle)
{
    EXPECT_EQ(Status7Tabelle.size(), 11);
    EXPECT_EQ(GetStatus7Nr("retoure"), 99);
    EXPECT_EQ(GetStatus7Nr("übergabe an nachbarn"), 4);
    EXPECT_EQ(GetStatus7Nr("gibt es nicht"), -1);
    EXPECT_EQ(GetStatus7Name(3), "Empfänger nicht angetroffen");
    EXPECT_EQ(GetStatus7Name(10), "");
    EXPECT_EQ(GetStatus7Gruppe(9), 1);
    // An unknown number gives 0, which is also a real group, so the result alone does not tell
    // whether the number exists.
    EXPECT_EQ(GetStatus7Gruppe(10), 0);
    EXPECT_EQ(MakeStatus7Filter(1, false), " (Status7 IN (1, 4, 9)) ");
    // The flag adds status 0 to the numbers of the group.
    EXPECT_EQ(MakeStatus7Filter(1, true), " (Status7 IN (0, 1, 4, 9)) ");
    EXPECT_EQ(MakeStatus7Filter(0, false), " (Status7 IN (2, 3, 5, 6, 7, 8, 99)) ");
    EXPECT_EQ(MakeStatus7Filter(5, true), " (Status7 IN ()) ");
}
