// Small data-module operations: the exclusive use of a work table, the
// trans-o-flex talon number, the dunning level; lookups of the order store.

#include "OrdersFixture.h"

#include "data/AllgFunktionen.h"
#include "data/KurierCodes.h"
#include "platform/db/Database.h"
#include "records/Adresse.h"
#include "records/Kuriere.h"
#include "records/UProduktListe.h"

class KleineOperationenTest : public OrdersTest {};

// A second workstation writing into the work table holds it: the guard says no
// and shows both messages; once it is done the table is given free and emptied.
TEST_P(KleineOperationenTest, CanExclusiveOpenWithASecondWorkstation)
{
    DBUser.clear();
    Exec("CREATE TABLE Buchung (Nr INTEGER NOT NULL PRIMARY KEY, Text VARCHAR(20))");
    Exec("INSERT INTO Buchung (Nr, Text) VALUES (1, \"a\")");
    {
        TestVerbindung Zweite(Db->Params(), "Zweite");
        TTransaction Schreibt(Zweite.Name());
        Zweite.Exec("INSERT INTO Buchung (Nr, Text) VALUES (2, 'b')");

        DialogSeam::ClearShown();
        EXPECT_FALSE(Dm->CanExclusiveOpen("Buchung", true));
        ASSERT_EQ(DialogSeam::Shown().size(), 2);
        EXPECT_TRUE(DialogSeam::Shown()[0].text.contains(QString::fromUtf8("GÜLTIG")));
        EXPECT_EQ(DialogSeam::Shown()[1].text,
                  QString::fromUtf8("Diese Funktion kann nur an einer Arbeitsstation zur gleichen Zeit ausgeführt werden!"));
        // Without the empty-it flag only the lock message.
        DialogSeam::ClearShown();
        EXPECT_FALSE(Dm->CanExclusiveOpen("Buchung", false));
        EXPECT_EQ(DialogSeam::Shown().size(), 1);
        Schreibt.Commit();
    }

    DialogSeam::ClearShown();
    EXPECT_TRUE(Dm->CanExclusiveOpen("Buchung", false));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Buchung"), 2);
    EXPECT_TRUE(Dm->CanExclusiveOpen("Buchung", true));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Buchung"), 0);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    // An error without the word lets the caller go on; a name that cannot be used does not.
    EXPECT_TRUE(Dm->CanExclusiveOpen("Fehlt", true));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_FALSE(Dm->CanExclusiveOpen("Buchung; DROP TABLE Vorgang", true));
    EXPECT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang"), 0); // the table is still there
}

TEST_P(KleineOperationenTest, TransTalonNumber)
{
    const int Alt = KurierTrans;
    KurierTrans = 32;
    Exec("INSERT INTO SettingExt (KurierID, FeldWert09) VALUES (32, \" 123 \")");
    Exec("INSERT INTO TransPLZ (Land, PLZVon, PLZBis, LandNr) VALUES (\"A\", \"1000\", \"1999\", 4)");
    const QString AuftrNr = "000712345678";
    QStringList T = Dm->MakeTransTalonNr(AuftrNr, 45, "X", "1010").split('-');
    ASSERT_EQ(T.size(), 5);
    EXPECT_EQ(T[0], "00123");
    EXPECT_EQ(T[1], GetKurierAuftrNr(KurierTrans, 0, AuftrNr));
    EXPECT_EQ(T[2], "000045");
    EXPECT_EQ(T[3], "00");
    EXPECT_EQ(T[4], GetPlzZiffernTeil("1010", QString()));
    EXPECT_EQ(Dm->MakeTransTalonNr(AuftrNr, 45, "A", "1010").split('-')[3], "04");

    // No number in the setting, no country table: zeros, and nothing shown.
    Exec("UPDATE SettingExt SET FeldWert09 = \"abc\"");
    Exec("DROP TABLE TransPLZ");
    DialogSeam::ClearShown();
    T = Dm->MakeTransTalonNr(AuftrNr, 1, "A", "1010").split('-');
    EXPECT_EQ(T[0], "00000");
    EXPECT_EQ(T[3], "00");
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    KurierTrans = Alt;
}

TEST_P(KleineOperationenTest, DunningLevelWritesLevelAndStampOnly)
{
    Exec("INSERT INTO RDat (ReNr, MahnStufe, ReplId, Soll) VALUES (4711, 0, 0, 12.5)");
    Exec("INSERT INTO RDat (ReNr, MahnStufe, ReplId, Soll) VALUES (4712, 0, 0, 1)");
    Dm->SetMahnStufe(4711, 2);
    EXPECT_EQ(Anzahl("SELECT MahnStufe FROM RDat WHERE ReNr = 4711"), 2);
    EXPECT_EQ(Anzahl("SELECT ReplId FROM RDat WHERE ReNr = 4711"), GetReplId(0));
    EXPECT_EQ(Scalar("SELECT Soll FROM RDat WHERE ReNr = 4711").toDouble(), 12.5);
    EXPECT_EQ(Anzahl("SELECT MahnStufe FROM RDat WHERE ReNr = 4712"), 0);
}

TEST_P(KleineOperationenTest, OrderLookups)
{
    // Deadline capped by the product's preset in the zone.
    const TProduktRecListe Alt = ProduktRecListe;
    ProduktListenRec P;
    P.ProduktID = 5;
    P.Zone = 2;
    P.TerminVorgabe = 12;
    ProduktRecListe = {P};
    P.Zone = 3;
    P.TerminVorgabe = 0;
    ProduktRecListe.append(P);
    EXPECT_EQ(TDM::GetProduktMaxTermin(5, 18, 2), 12);
    EXPECT_EQ(TDM::GetProduktMaxTermin(5, 10, 2), 10);
    EXPECT_EQ(TDM::GetProduktMaxTermin(5, 18, 3), 18);
    EXPECT_EQ(TDM::GetProduktMaxTermin(6, 18, 2), 18);
    ProduktRecListe = Alt;

    // Delivery address of an order.
    TVorgang V;
    Dm->ClearTVorgang(V);
    V.AuftrNr = "000700000080";
    V.FaNr = 100;
    V.LiefName = "Empfänger";
    V.LiefAdr = "Weg 2";
    V.LiefLand = "D";
    V.LiefPlz = "50667";
    V.LiefOrt = QString::fromUtf8("Köln");
    V.LiefDatAv = QDateTime(QDate(2015, 3, 4), QTime(0, 0));
    ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
    TAdresse A;
    A.Telefon = "alt";
    EXPECT_TRUE(Dm->GetLieferAdresse(V.AuftrNr, A));
    EXPECT_EQ(A.Name, V.LiefName);
    EXPECT_EQ(A.Strasse, "Weg 2");
    EXPECT_EQ(A.LandPlzOrt, QString::fromUtf8("D-50667 Köln"));
    EXPECT_EQ(A.CLZeit, "??:??");
    EXPECT_EQ(A.LiefDatAv.date(), QDate(2015, 3, 4));
    EXPECT_TRUE(A.Telefon.isEmpty());
    EXPECT_TRUE(Dm->GetLieferAdresse("000700000099", A));
    EXPECT_TRUE(A.Name.isEmpty());

    // Tax account: key 0 stands for key 1.
    Exec("INSERT INTO Firmen (FaNr, FaName, SteuerKtoNr) VALUES (100, \"Kunde\", 0)");
    Exec("INSERT INTO Rahmen (SteuerKtoNr, KtoNummer) VALUES (1, \"1400\")");
    EXPECT_EQ(Dm->GetStKtoNummer(100), "1400");
    EXPECT_EQ(Dm->GetStKtoNummer(101), "");

    // Delivery-station data: the line through the label format; none without postcode.
    const bool AltLinie = HatSpalteStationLinie;
    HatSpalteStationLinie = true;
    Exec("DROP TABLE Station");
    Exec("CREATE TABLE Station (StatNr INTEGER NOT NULL PRIMARY KEY, StatName VARCHAR(30), StatTelefon VARCHAR(30), "
         "Linie VARCHAR(10))");
    Exec("INSERT INTO Station (StatNr, StatName, StatTelefon, Linie) VALUES (7, \"Köln\", \"0221\", \"A1\")");
    Exec("INSERT INTO Station (StatNr, StatName, StatTelefon, Linie) VALUES (8, \"Bonn\", \"0228\", \"12\")");
    QString Name, Tel, Nr, Linie;
    int Tour = 5;
    Dm->GetAuslieferDaten("D", "50667", 7, Name, Tel, Nr, Tour, Linie);
    EXPECT_EQ(Name, QString::fromUtf8("Köln"));
    EXPECT_EQ(Nr, "7");
    EXPECT_EQ(Linie, "A1");
    EXPECT_EQ(Tour, 5);
    Dm->GetAuslieferDaten("D", "53111", 8, Name, Tel, Nr, Tour, Linie);
    EXPECT_EQ(Linie, "0012");
    Dm->GetAuslieferDaten("D", "", 7, Name, Tel, Nr, Tour, Linie);
    EXPECT_EQ(Name, "International");
    EXPECT_TRUE(Tel.isEmpty());
    EXPECT_TRUE(Nr.isEmpty());
    EXPECT_EQ(Linie, "L__?");
    DialogSeam::ClearShown();
    EXPECT_EQ(Dm->GetLinie(-1), -1);
    EXPECT_EQ(Dm->GetLinie(8), 12);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    HatSpalteStationLinie = AltLinie;
}

INSTANTIATE_DB_TEST_SUITE(KleineOperationenTest);
