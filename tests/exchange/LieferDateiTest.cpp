// A hub file of delivery lines: a broken line is named and the others are read.

#include "TestDb.h"

#include "data/Globals.h"
#include "exchange/LieferDatei.h"
#include "platform/dialogs/DialogSeam.h"

#include <QFile>

class LieferDateiTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &b : SchemaStatements({"PLZStat", "PLZStatA", "PaketInfo", "Firmen"}))
            Exec(b);
        EigeneStatNr = 7;
    }
};

TEST_P(LieferDateiTest, BrokenLineIsNamedAndTheOthersAreRead)
{
    const QString Datei = QStringLiteral(TRAMBEL_TEST_GOLDEN_DIR) + "/Lieferungen.EX2";
    QVector<TLieferRec1> Saetze;
    QStringList Fehler;
    ASSERT_TRUE(LeseLieferDatei(Datei, TLieferZeilenArt::Lieferung, false, Saetze, Fehler));
    ASSERT_EQ(Saetze.size(), 3);
    EXPECT_EQ(Saetze[0].AuftrNr, "001200000042");
    EXPECT_EQ(Saetze[2].AuftrNr, "001200000044");
    EXPECT_EQ(Fehler, QStringList{"Zeile 4: keine Sendungsnummer"});
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              QString::fromUtf8("In der Datei \"Lieferungen.EX2\" wurden diese Zeile nicht übernommen:\nZeile 4: keine "
                                "Sendungsnummer"));

    // The scan layout of the same reader.
    ASSERT_TRUE(LeseLieferDatei(QStringLiteral(TRAMBEL_TEST_GOLDEN_DIR) + "/Scans.EX4", TLieferZeilenArt::Scan, false,
                                Saetze, Fehler));
    ASSERT_EQ(Saetze.size(), 1);
    EXPECT_TRUE(Fehler.isEmpty());
    EXPECT_EQ(Saetze[0].AbholTel, "030 123");

    EXPECT_FALSE(LeseLieferDatei(Db->TempPath() + "/fehlt.EX2", TLieferZeilenArt::Lieferung, false, Saetze, Fehler));
}

INSTANTIATE_DB_TEST_SUITE(LieferDateiTest);
