// Value shipments: the check, the fee and the price-file test.
#include "data/prices/UWertSendungen.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(WertSendung, Fee)
{
    // The value is rounded to whole euros first and the fee is then 0.50 for each thousand begun:
    // 999.49 becomes 999 and costs 0.50, while 999.50 becomes 1000, which already counts as the
    // second thousand and costs 1.00.
    for (const auto &[Wert, Gebuehr] : std::vector<std::pair<double, double>>{
             {999.49, 0.50}, {999.50, 1.00}, {1000.50, 1.00}, {1500.0, 1.00}, {2500.0, 1.50}, {0.01, 0.50}})
        EXPECT_DOUBLE_EQ(GetWertSendungGebuehr(Wert), Gebuehr) << Wert;
}

TEST(WertSendung, CheckCollectsMessagesInOrder)
{
    QString Text;
    // Starts at an impossible fee, so the 0.50 below can only come from the call.
    double Gebuehr = -1;
    EXPECT_TRUE(CheckWertSendung(800, "D", 1, Text, Gebuehr));
    EXPECT_EQ(Text, "");
    EXPECT_DOUBLE_EQ(Gebuehr, 0.50);

    EXPECT_FALSE(CheckWertSendung(0.01, "D", 1, Text, Gebuehr));
    EXPECT_EQ(Text, "Es wurde kein Wert eingegeben.");
    EXPECT_DOUBLE_EQ(Gebuehr, 0.50);

    // All three rules are broken at once, and the fee is still set. Text holds only this call's
    // messages, not the one left from before.
    EXPECT_FALSE(CheckWertSendung(3000, "A", 2, Text, Gebuehr));
    EXPECT_EQ(Text, "Nur Wertsendungen bis " + QLocale().toString(2500) +
                        " EUR zulässig.\r\nMehrteiler sind nicht erlaubt.\r\nNur nationale Sendungen erlaubt");
    EXPECT_DOUBLE_EQ(Gebuehr, 2.00);
    EXPECT_FALSE(CheckWertSendung(100, "d", 1, Text, Gebuehr)); // the country compare is exact
}

TEST(WertSendung, PriceFile)
{
    EXPECT_TRUE(IsPreisWertSDatei("preiswerts_0305.zip"));
    EXPECT_TRUE(IsPreisWertSDatei("C:\\Update\\PreisWertS.txt.bak"));
    EXPECT_TRUE(IsPreisWertSDatei("/tmp/upd/PREISWERTS.TXT"));
    EXPECT_FALSE(IsPreisWertSDatei("Preise.txt"));
    // Only the file name counts, not its folder.
    EXPECT_FALSE(IsPreisWertSDatei("PreisWertS/Preise.txt"));
}
