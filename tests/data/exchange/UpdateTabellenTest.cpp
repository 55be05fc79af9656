// Postcode, routing and value-shipment tables from update files, on SQLite and
// MariaDB: what each line writes, the marks of places no longer listed, the
// France question, and that a file failing anywhere leaves its table as it was.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/exchange/UpdateTabellen.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A line of the DeKu routing in its fixed columns.
QString DeKu(const QString &Land, const QString &Plz, const QString &Depot, const QString &Tour, const QString &Norm,
             const QString &Min, const QString &Routing, const QString &Insel, const QString &Zone)
{
    QString z(57, QLatin1Char(' '));
    const auto Setze = [&z](int Von, int Breite, const QString &Wert) { z.replace(Von - 1, Breite, Wert.leftJustified(Breite, ' ', true)); };
    Setze(2, 3, Land);
    Setze(5, 5, Plz);
    Setze(15, 3, Depot);
    Setze(18, 4, Tour);
    Setze(22, 4, Norm);
    Setze(26, 4, Min);
    Setze(30, 9, Routing);
    Setze(39, 1, Insel);
    Setze(57, 1, Zone);
    return z;
}

} // namespace

class UpdateTabellenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"PLZStat", "PLZStatA", "DeKuRouting", "DexRouting", "PreisWertS", "LandKenn"}))
            Exec(S);
        FAltNat = PLZNatAutoExport;
        FAltInt = PLZIntAutoExport;
        PLZNatAutoExport = true;
        PLZIntAutoExport = false;
        Ordner = Db->TempPath() + "/";
        Antworten(mrNo);
    }
    void TearDown() override
    {
        T.reset();
        PLZNatAutoExport = FAltNat;
        PLZIntAutoExport = FAltInt;
        DbTest::TearDown();
    }
    // The routing question gets Routing, the France question France; other
    // messages are noted.
    void Antworten(int Routing, int France = mrNo)
    {
        DialogSeam::SetScript([=](QDialog *, DialogSeam::DialogRecord &R) -> int {
            if (R.text.startsWith("Wie sollen Stationen"))
                return Routing;
            if (R.text.startsWith("In Ihrer Datenbank ist Frankreich"))
                return France;
            return mrOk;
        });
        T = std::make_unique<TUpdateTabellen>(*Dm);
    }
    void Plz(const QString &Land, int PLZ, const QString &Ort, int Station, int Kuriere)
    {
        Zeile("PLZStat", {{"Land", Land}, {"PLZ", PLZ}, {"Ort", Ort}, {"Station", Station}, {"Kuriere", Kuriere}});
    }
    // Writes the file and imports it as Art; the result of all three steps.
    bool Importiere(int Art, const QString &Name, const QStringList &Zeilen, int *Listen = nullptr)
    {
        QFile F(Ordner + Name);
        if (!F.open(QIODevice::WriteOnly))
            return false;
        F.write(ToCp1252(Zeilen.join("\r\n") + "\r\n"));
        F.close();
        int L = 0;
        const bool Ok = T->Vorbereiten(Art, Name) && T->LiesDatei(Art, Ordner, Name) && T->Abschliessen(Art, Name, L);
        if (!Ok)
            T->Verwerfen();
        if (Listen)
            *Listen = L;
        return Ok;
    }
    // Station and Kuriere of a place, "-" when it is not there.
    QString Ort(const QString &Tabelle, const QString &Land, const QVariant &PLZ, const QString &Ort)
    {
        auto Q = SqlRun::EigeneQuery(*Dm);
        SqlRun::Oeffne(*Q, "SELECT Station, Kuriere FROM " + Tabelle + " WHERE Land = :L AND PLZ = :P AND Ort = :O",
                       {{"L", Land}, {"P", PLZ}, {"O", Ort}});
        const QString s = Q->IsEmpty() ? QStringLiteral("-")
                                       : Q->FieldByName("Station").AsString() + "/" + Q->FieldByName("Kuriere").AsString();
        Q->Close();
        return s;
    }
    QString Inhalt(const QString &Sql)
    {
        auto Q = SqlRun::EigeneQuery(*Dm);
        SqlRun::Oeffne(*Q, Sql);
        QStringList L;
        while (!Q->Eof()) {
            QStringList Werte;
            for (int i = 0; i < Q->FieldCount(); ++i)
                Werte << Q->Fields(i).AsString();
            L << Werte.join("|");
            Q->Next();
        }
        Q->Close();
        return L.join("\n");
    }
    std::unique_ptr<TUpdateTabellen> T;
    QString Ordner;
    bool FAltNat = false, FAltInt = false;
};

TEST_P(UpdateTabellenTest, PostcodeRowsSetTheOwnNetworkByStationAndMode)
{
    // KurierQov is 1; 2 and 8 are other carriers
    struct Fall {
        const char *Name;
        int Routing;
        QString Berlin, Hamburg, Neu, Alt;
    };
    const Fall Faelle[] = {
        {"mode 2 keeps the other carriers' bits", mrNo, "12/3", "99/2", "3/1", "-99/8"},
        {"mode 1 gives the own network alone", mrYes, "12/1", "99/2", "3/1", "-99/8"},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        Exec("DELETE FROM PLZStat");
        Antworten(F.Routing);
        Plz("D", 10115, "Berlin", 5, 2 | KurierQov);
        Plz("D", 20095, "Hamburg", 7, 2 | KurierQov);
        Plz("D", 30159, "Hannover", 9, 8 | KurierQov);
        int Listen = 0;
        ASSERT_TRUE(Importiere(uaPlzZeilen, "PLZStat.txt",
                               {"D;10115;Berlin;2;12;1;30", "D;20095;Hamburg;2;99;1;30", "D;40210;Düsseldorf;4;3;2;45"},
                               &Listen));
        EXPECT_EQ(T->RoutingModus, F.Routing == mrYes ? 1 : 2);
        EXPECT_EQ(Ort("PLZStat", "D", 10115, "Berlin"), F.Berlin);
        EXPECT_EQ(Ort("PLZStat", "D", 20095, "Hamburg"), F.Hamburg) << "station 99 is no real station";
        EXPECT_EQ(Ort("PLZStat", "D", 40210, "Düsseldorf"), F.Neu);
        EXPECT_EQ(Ort("PLZStat", "D", 30159, "Hannover"), F.Alt) << "a place no longer listed";
        EXPECT_EQ(Listen, 1) << "PLZNatAutoExport asks for the national list";
        EXPECT_EQ(Inhalt("SELECT QOVZone, Laufzeit, MaxAnfahrtZeit, Zone FROM PLZStat WHERE PLZ = 40210"), "4|2|45|0");
    }
    // a later file that lists the place again gives it back its values and the bit
    ASSERT_TRUE(Importiere(uaPlzZeilen, "PLZStat2.txt", {"D;30159;Hannover;1;9;1;20"}));
    EXPECT_EQ(Ort("PLZStat", "D", 30159, "Hannover"), "9/1") << "mode 1 from the last case";
    EXPECT_EQ(Ort("PLZStat", "D", 10115, "Berlin"), "-99/0");
}

TEST_P(UpdateTabellenTest, AFileFailingAtItsLastLineLeavesTheTableAsItWas)
{
    Plz("D", 10115, "Berlin", 5, 2 | KurierQov);
    Plz("D", 30159, "Hannover", 9, 8 | KurierQov);
    const QString Vorher = Inhalt("SELECT * FROM PLZStat ORDER BY PLZ");
    EXPECT_FALSE(Importiere(uaPlzZeilen, "PLZStat.txt", {"D;10115;Berlin;2;12;1;30", "D;40210;Düsseldorf;4;3;2;45", "D;4x21;Kaputt;1;1;1;1"}));
    EXPECT_EQ(Inhalt("SELECT * FROM PLZStat ORDER BY PLZ"), Vorher) << "no -99 and no new place";
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().last().text.contains("4x21")) << DialogSeam::Shown().last().text.toStdString();

    // the DeKu routing is emptied in the same transaction as its lines
    Zeile("DeKuRouting", {{"Land", "D"}, {"PLZ", "10115"}, {"Depot", "111"}});
    EXPECT_FALSE(Importiere(uaDeKuRouting, "LieferKonditionen.txt",
                            {DeKu("D", "20095", "222", "T1", "0930", "1000", "ABC", "N", "1"),
                             DeKu("D", "20095", "333", "T1", "0930", "1000", "ABC", "N", "1")}));
    EXPECT_EQ(Inhalt("SELECT Land, PLZ, Depot FROM DeKuRouting"), "D|10115|111");
}

TEST_P(UpdateTabellenTest, PostcodeRangesInBothModes)
{
    Plz("D", 10115, "Berlin", 5, 2);
    Plz("D", 10117, "Berlin", 5, 2);
    Plz("D", 10200, "Berlin", 5, 2);
    Antworten(mrYes);
    ASSERT_TRUE(Importiere(uaPlzBereiche, "D_PLZStat.txt", {"D;10100;10199;3;12;1;30", "D;10200;10299;3;999;1;30"}));
    EXPECT_EQ(Ort("PLZStat", "D", 10115, "Berlin"), "12/1");
    EXPECT_EQ(Ort("PLZStat", "D", 10117, "Berlin"), "12/1");
    EXPECT_EQ(Ort("PLZStat", "D", 10200, "Berlin"), "-99/2") << "a range of station 999 is skipped";

    Antworten(mrNo);
    ASSERT_TRUE(Importiere(uaPlzBereiche, "D_PLZStat.txt", {"D;10200;10299;3;14;1;30"}));
    EXPECT_EQ(Ort("PLZStat", "D", 10200, "Berlin"), "14/3");
}

TEST_P(UpdateTabellenTest, FranceIsStoredUnderFRWhenAskedSo)
{
    Zeile("LandKenn", {{"LandKuerz", "F"}, {"Land", "Frankreich"}});
    Zeile("LandKenn", {{"LandKuerz", "FR"}, {"Land", "Frankreich"}});
    Zeile("PLZStatA", {{"Land", "F"}, {"PLZ", "13001"}, {"Ort", "Marseille"}, {"Station", 5}, {"Kuriere", 0}});
    Zeile("PLZStatA", {{"Land", "F"}, {"PLZ", "13002"}, {"Ort", "Marseille"}, {"Station", 5}, {"Kuriere", 0}});
    Antworten(mrYes, mrYes);
    int Listen = -1;
    ASSERT_TRUE(Importiere(uaPlzZeilen, "PLZStatA_F.txt", {"F;75001;Paris;2;40;3;60"}, &Listen));
    EXPECT_EQ(T->Tabelle, "PLZStatA");
    EXPECT_TRUE(T->Frankreich);
    EXPECT_EQ(Ort("PLZStatA", "FR", "75001", "Paris"), "40/1");
    EXPECT_EQ(Listen, 0) << "PLZIntAutoExport is off";

    // a range file whose name is international after "D_" goes to PLZStatA too
    ASSERT_TRUE(Importiere(uaPlzBereiche, "D_PLZStatA_F.txt", {"F;13000;13009;2;41;3;60"}));
    EXPECT_EQ(Ort("PLZStatA", "FR", "13001", "Marseille"), "41/1");
    EXPECT_EQ(Ort("PLZStatA", "FR", "13002", "Marseille"), "41/1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PLZStatA WHERE Land = \"F\"").toInt(), 0);

    // answered No, "F" stays "F"
    Antworten(mrYes, mrNo);
    ASSERT_TRUE(Importiere(uaPlzZeilen, "PLZStatA_F.txt", {"F;75002;Paris;2;40;3;60"}));
    EXPECT_EQ(Ort("PLZStatA", "F", "75002", "Paris"), "40/1");
}

TEST_P(UpdateTabellenTest, DeKuDexAndValueShipmentLines)
{
    const QString Zeile1 = DeKu("DE", "20095", "222", "T1", " 930", "", "ABCDEFGHI", "j", "3");
    const QString Zeile2 = DeKu("A", "1010", "333", "T2", "1000", "1100", "XY", "N", "").left(40);
    ASSERT_TRUE(Importiere(uaDeKuRouting, "LieferKonditionen.txt", {Zeile1, Zeile2}));
    EXPECT_EQ(Inhalt("SELECT Land, PLZ, Depot, Tour, NormTermin, MinTermin, Routing, Insel, Zone FROM DeKuRouting ORDER BY PLZ"),
              "A|1010|333|T2|1000|1100|XY|0|\n"
              "D|20095|222|T1|0930|0000|ABCDEFGHI|1|3");

    ASSERT_TRUE(Importiere(uaDexRouting, "route.csv", {"20095;17;L1", "10115;x;L2"}));
    EXPECT_EQ(Inhalt("SELECT Land, PLZ, Depot, Linie FROM DexRouting ORDER BY PLZ"), "D|10115|0|L2\nD|20095|17|L1");

    ASSERT_TRUE(Importiere(uaPreisWertS, "PreisWertS.txt", {"D;1.5;2,5;3;0.25;2;7;12.75"}));
    EXPECT_EQ(Inhalt("SELECT Land, Staffel1, Staffel2, Staffel3, KgZuschlag, Laufzeit, Flags, AbholPreis FROM PreisWertS"),
              "D|1.5|0|3|0.25|2|7|12.75")
        << "an amount with a decimal comma is 0";
    // the file replaces the table
    ASSERT_TRUE(Importiere(uaPreisWertS, "PreisWertS.txt", {"A;1;1;1;1;1;1;1"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PreisWertS").toInt(), 1);

    // without the table the file imports nothing and succeeds
    Exec("DROP TABLE PreisWertS");
    EXPECT_TRUE(Importiere(uaPreisWertS, "PreisWertS.txt", {"D;1;1;1;1;1;1;1"}));
}

INSTANTIATE_DB_TEST_SUITE(UpdateTabellenTest);
