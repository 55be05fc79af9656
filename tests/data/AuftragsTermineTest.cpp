// Order dates, working days and the exchange order.

#include "TestHilfen.h"

#include "base/NV_Feiertage.h"
#include "data/AuftragsTermine.h"

#include <gtest/gtest.h>

namespace {
QDateTime T(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
} // namespace

// 2025-03-05 is a Wednesday, 2025-03-08 a Saturday.
TEST(AuftragsTermine, WeekendRules)
{
    struct Fall {
        const char *Name;
        QDateTime Auftr, Abhol, Lief, Fruehestens;
        int Art2;
        bool Verschieben;
        int Produkt, Kunde;
        QDateTime ErwAuftr, ErwAbhol, ErwLief;
        int ErwArt2;
        bool ErwUnveraendert;
    };
    const Fall Faelle[] = {
        {"yesterday's order delivered today", T(2025, 3, 4), {}, T(2025, 3, 5), T(2025, 3, 5), 0, false, 0, 12,
         T(2025, 3, 5), {}, T(2025, 3, 6), 0, false},
        {"nothing to change", T(2025, 3, 5), {}, T(2025, 3, 6), T(2025, 3, 5), 0, true, 0, 12, T(2025, 3, 5), {},
         T(2025, 3, 6), 0, true},
        {"Saturday pick-up without moving: code 6, Sunday delivery to Monday", T(2025, 3, 8), T(2025, 3, 8),
         T(2025, 3, 9), T(2025, 3, 8), 0, false, 1, 12, T(2025, 3, 8), T(2025, 3, 8), T(2025, 3, 10), 6, false},
        {"Saturday pick-up with moving and code 0: Monday and Tuesday", T(2025, 3, 8), {}, T(2025, 3, 9),
         T(2025, 3, 8), 0, true, 0, 12, T(2025, 3, 10), {}, T(2025, 3, 11), 0, false},
        {"Saturday delivery without moving: code 1", T(2025, 3, 7), {}, T(2025, 3, 8), T(2025, 3, 7), 0, false, 0,
         12, T(2025, 3, 7), {}, T(2025, 3, 8), 1, false},
        {"code 6 keeps a Saturday pick-up of a foreign customer when moving", T(2025, 3, 7), T(2025, 3, 8),
         T(2025, 3, 11), T(2025, 3, 7), 6, true, 0x8000 | 0, 99007, T(2025, 3, 7), T(2025, 3, 8), T(2025, 3, 11), 6,
         true},
        {"a foreign pick-up date before the order date moves up", T(2025, 3, 5), T(2025, 3, 3), T(2025, 3, 4),
         T(2025, 3, 5), 0, false, 0, 99007, T(2025, 3, 5), T(2025, 3, 5), T(2025, 3, 6), 0, false},
    };
    for (const Fall &f : Faelle) {
        QDateTime a = f.Auftr, b = f.Abhol, l = f.Lief;
        int Art2 = f.Art2;
        const bool r = CheckWochenendTermine(a, b, l, f.Fruehestens, Art2, f.Verschieben, f.Produkt, f.Kunde);
        EXPECT_EQ(a, f.ErwAuftr) << f.Name;
        EXPECT_EQ(b, f.ErwAbhol) << f.Name;
        EXPECT_EQ(l, f.ErwLief) << f.Name;
        EXPECT_EQ(Art2, f.ErwArt2) << f.Name;
        EXPECT_EQ(r, f.ErwUnveraendert) << f.Name;
    }
}

TEST(AuftragsTermine, NextDeliveryDayAndWorkingDays)
{
    const QDate Fr(2025, 3, 7), Sa(2025, 3, 8);
    EXPECT_EQ(GetNaechsterLiefertag(false, false, Fr), QDate(2025, 3, 10));
    EXPECT_EQ(GetNaechsterLiefertag(true, false, Fr), Sa);
    EXPECT_EQ(GetNaechsterLiefertag(false, false, Sa), QDate(2025, 3, 10));
    EXPECT_EQ(GetNaechsterLiefertag(false, true, Sa), QDate(2025, 3, 9));
    // Holidays are not skipped: the day after Maundy Thursday is Good Friday.
    EXPECT_EQ(GetNaechsterLiefertag(false, false, QDate(2025, 4, 17)), QDate(2025, 4, 18));
    // The time of day stays.
    EXPECT_EQ(GetNaechsterLiefertag(false, false, QDateTime(Fr, QTime(9, 30))), QDateTime(QDate(2025, 3, 10), QTime(9, 30)));

    FeiertagsRegion = 9;
    EXPECT_EQ(AddArbeitstage(2, Fr), QDate(2025, 3, 11));
    EXPECT_EQ(AddArbeitstage(0, Fr), Fr);
    EXPECT_EQ(AddArbeitstage(-3, Fr), Fr);
    // Good Friday, the weekend and Easter Monday are skipped; across the year end too.
    EXPECT_EQ(AddArbeitstage(1, QDate(2025, 4, 17)), QDate(2025, 4, 22));
    EXPECT_EQ(AddArbeitstage(1, QDate(2025, 12, 31)), QDate(2026, 1, 2));
    // The shared calendar keeps its region.
    EXPECT_EQ(FeiertagsRegion, 9);
}

TEST(AuftragsTermine, ExchangeOrderTurnsTheOrderRound)
{
    TVorgang O;
    O.AuftrNr = "000700000100";
    O.SendArtNr = 0;
    O.LiefName = "Empfänger";
    O.LiefName3 = "Haus B";
    O.LiefAnsprech = "Frau Groß";
    O.LiefAdr = "Lindenweg 2";
    O.LiefLand = "D";
    O.LiefPlz = "50667";
    O.LiefOrt = "Köln";
    O.LiefTel = "0221 1";
    O.LiefStation = 50;
    O.TxLiefStation = "Köln";
    O.LiefDatAv = T(2025, 3, 7); // a Friday
    O.LiefZeitVon = 7;
    O.LiefZeitBis = 8;
    O.AbholTel = "030 9";
    O.AuftragStatus = 1 | 4;
    O.KurierId = 1;
    O.AbholKurier = 0;
    O.SonderDM = 5;
    O.Sonderleistung = 3;
    O.EigenesGebiet = true;
    TAdresse Adr;
    Adr.Name = "Kunde";
    Adr.Name2 = "Kontakt";
    Adr.Strasse = "Kundenstr. 1";
    Adr.Land = "D";
    Adr.Plz = "10115";
    Adr.Ort = "Berlin";

    TVorgang E;
    MakeAustauschVorgang(E, O, Adr, "000700000101");
    EXPECT_EQ(E.AuftrNr, "000700000101");
    EXPECT_EQ(E.SendArtNr, 32769);
    EXPECT_EQ(E.HubProduktID, 32769);
    EXPECT_EQ(E.AbholName, "Empfänger");
    EXPECT_EQ(E.AbholName3, "Haus B");
    EXPECT_EQ(E.Ort, "Köln");
    EXPECT_EQ(E.QOVStation, 50);
    EXPECT_EQ(E.AuftrDat, O.LiefDatAv);
    EXPECT_EQ(E.ZeitVon, 8);  // at least 8
    EXPECT_EQ(E.ZeitBis, 10); // not after ZeitVon: ZeitVon + 2
    EXPECT_EQ(E.AbholTel, "0221 1");
    EXPECT_EQ(E.LiefTel, "030 9");
    // Without a pick-up name the given address is the delivery address.
    EXPECT_EQ(E.LiefName, "Kunde");
    EXPECT_EQ(E.LiefAnsprech, "Kontakt");
    EXPECT_EQ(E.LiefOrt, "Berlin");
    EXPECT_EQ(E.LiefName3, "");
    EXPECT_EQ(E.LiefStation, 50); // the delivery station stays
    EXPECT_EQ(E.LiefDatAv, T(2025, 3, 10));
    EXPECT_EQ(E.LiefZeitVon, 9);
    EXPECT_EQ(E.LiefZeitBis, 12);
    EXPECT_EQ(E.AuftragStatus, 2 | 4);
    EXPECT_EQ(E.AustauschVsNr, "000700000100");
    EXPECT_EQ(E.HandPreis, -1);
    EXPECT_EQ(E.SonderDM, 0);
    EXPECT_EQ(E.Sonderleistung, 0);
    EXPECT_FALSE(E.EigenesGebiet);
    EXPECT_EQ(E.KurierId, 1);
    EXPECT_EQ(E.AbholKurier, 1);

    // With a pick-up name the order's sender gets the return leg; products turn round.
    O.AbholName = "Absender";
    O.Ort = "Bonn";
    O.QOVStation = 53;
    O.AbholKurier = 4;
    const int Produkte[][2] = {{1, 0}, {2, 3}, {3, 2}, {7, 0}, {8, 2}, {6, 6}, {0x8000 | 2, 3}};
    for (const auto &p : Produkte) {
        O.SendArtNr = p[0];
        MakeAustauschVorgang(E, O, Adr, "000700000102");
        EXPECT_EQ(E.SendArtNr, p[1] | 0x8000) << p[0];
    }
    EXPECT_EQ(E.LiefName, "Absender");
    EXPECT_EQ(E.LiefOrt, "Bonn");
    EXPECT_EQ(E.LiefStation, 53);
    EXPECT_EQ(E.KurierId, 4);
    EXPECT_EQ(E.AbholKurier, 1);

    // The result may be the order itself.
    TVorgang S = O;
    S.SendArtNr = 0;
    MakeAustauschVorgang(S, S, Adr, "000700000103");
    EXPECT_EQ(S.AustauschVsNr, "000700000100");
    EXPECT_EQ(S.LiefName, "Absender");
}

TEST(AuftragsTermine, SwappedAddresses)
{
    TVorgang V;
    V.LiefName = "L";
    V.LiefTel = "1";
    V.LiefStation = 5;
    V.LiefName3 = "bleibt";
    V.AbholName = "A";
    V.AbholTel = "2";
    V.QOVStation = 6;
    TauscheVorgangAdressen(V);
    EXPECT_EQ(V.LiefName, "A");
    EXPECT_EQ(V.AbholName, "L");
    EXPECT_EQ(V.LiefTel, "2");
    EXPECT_EQ(V.AbholTel, "1");
    EXPECT_EQ(V.LiefStation, 6);
    EXPECT_EQ(V.QOVStation, 5);
    EXPECT_EQ(V.LiefName3, "bleibt");
}
