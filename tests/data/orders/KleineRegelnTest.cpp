// Small rules of the order store that read the database: VAT rate, next
// delivery day, invoice marks and lookups.

#include "OrdersFixture.h"

#include "data/SettingsTabelle.h"

class AuftragRegelnDbTest : public OrdersTest {};

TEST_P(AuftragRegelnDbTest, VatRateAndNextDeliveryDay)
{
    AltMwSt = 7;
    SettingMWST = 19;
    EXPECT_EQ(Dm->GetMwSt(QDateTime(QDate(2006, 12, 31), QTime(23, 0))), 16);
    EXPECT_EQ(Dm->GetMwSt(QDateTime(QDate(2007, 1, 1), QTime(0, 0))), 19);
    AltMwSt = 16;
    const QDateTime Freitag(QDate(2015, 3, 6), QTime(10, 30));
    EXPECT_EQ(Dm->GetNextTWDay(0, Freitag), QDateTime(QDate(2015, 3, 9), QTime(10, 30)));
    EXPECT_EQ(Dm->GetNextTWDay(1, Freitag).date(), QDate(2015, 3, 7));
    EXPECT_EQ(Dm->GetNextTWDay(2, Freitag).date(), QDate(2015, 3, 8));
    EXPECT_EQ(Dm->GetNextTWDay(1, QDateTime(QDate(2015, 3, 7), QTime(0, 0))).date(), QDate(2015, 3, 14));
    // Good Friday 2015 is a holiday: Thursday 2 April goes to Tuesday 7 April (Easter Monday too).
    EXPECT_EQ(Dm->GetNextTWDay(0, QDateTime(QDate(2015, 4, 2), QTime(0, 0))).date(), QDate(2015, 4, 7));
}

TEST_P(AuftragRegelnDbTest, InvoiceMarksAndLookups)
{
    TVorgang V;
    Dm->ClearTVorgang(V);
    V.AuftrNr = "000700000060";
    V.FaNr = 100;
    V.RechNr = "123";
    ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
    EXPECT_FALSE(Dm->IsRechnungGedruckt(V.AuftrNr));
    Dm->SetVorgang(V.AuftrNr, "555", QDateTime(QDate(2015, 3, 31), QTime(0, 0)), true);
    EXPECT_TRUE(Dm->IsRechnungGedruckt(V.AuftrNr));
    EXPECT_FALSE(Dm->IsRechnungGedruckt("000700000099"));

    DialogSeam::ClearShown();
    Dm->SetKomplettGutschrift("999");
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Es wurde KEINE Rechnungsposition freigegeben!");
    Dm->SetKomplettGutschrift("555");
    EXPECT_EQ(DialogSeam::Shown().last().text, "Die Rechnungspositionen wurden freigegeben!");
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G));
    EXPECT_TRUE(G.RechNr.isEmpty());
    EXPECT_FALSE(G.Rech_Gedruckt);

    Exec("INSERT INTO Mitarbei (MaNr, MaName) VALUES (5, \" Müller \")");
    EXPECT_EQ(Dm->GetMaNr(QString::fromUtf8("  müller")), 5);
    EXPECT_EQ(Dm->GetMaNr("Meier"), -1);

    Exec("INSERT INTO Branchen (BrancheNr, Branche) VALUES (2, \"Bäcker\")");
    Exec("INSERT INTO Branchen (BrancheNr, Branche) VALUES (1, \"Apotheke\")");
    QStringList L;
    Dm->LadeBranchen(L);
    EXPECT_EQ(L, QStringList({"Apotheke", QString::fromUtf8("Bäcker")}));
    EXPECT_EQ(Dm->GetBrancheNr(QString::fromUtf8("Bäcker")), 2);
    QString Name;
    EXPECT_EQ(Dm->GetBranche(1, Name), "Apotheke");

    Exec("INSERT INTO BLZ (BLZ, Bank) VALUES (37050198, \"Sparkasse \"\"Köln\"\"\")");
    EXPECT_EQ(Dm->Bank2BLZ(QString::fromUtf8("Sparkasse \"Köln\"")), 37050198);
    EXPECT_EQ(Dm->BLZ2Bank(37050198), QString::fromUtf8("Sparkasse \"Köln\""));
}

INSTANTIATE_DB_TEST_SUITE(AuftragRegelnDbTest);
