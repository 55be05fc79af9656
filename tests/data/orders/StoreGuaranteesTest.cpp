// What the order store promises its callers: stamps of new and changed rows,
// the widths of the insert, failed saves, deletion-log conditions that peers
// can replay, re-pricing after a weight change and concurrent scan numbers.

#include "OrdersFixture.h"

#include "base/Msgdlg.h"
#include "records/Kuriere.h"

#include <functional>
#include <set>
#include <thread>

class StoreGuaranteesTest : public OrdersTest {
protected:
    // A foreign order (another station's pick-up customer) with a pick-up address.
    TVorgang Fremdauftrag(const QString &AuftrNr)
    {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = AuftrNr;
        V.FaNr = 99012;
        V.SendArtNr = 2;
        V.AbholName = "Absender";
        V.QOVStation = 7;
        return V;
    }
    int Spalte(const QString &Tab, const QString &Col, const QString &Schl, const QString &Wert)
    {
        return Scalar("SELECT " + Col + " FROM " + Tab + " WHERE " + Schl + " = :W", {{"W", Wert}}).toInt();
    }
    int ScanZahl() { return Anzahl("SELECT COUNT(*) FROM ScanDat"); }
};

// Inserts write ReplId, SubModId and KdModId; updates only a new ReplId;
// without the stamp flag no stamps are written.
TEST_P(StoreGuaranteesTest, NewRowsCarryTheirStampsAndUpdatesOnlyANewReplId)
{
    const QString A = "000700000101";
    SetReplStation(5, 'S', 7, 0); // a branch: ReplId 1, sub-database 5
    ASSERT_EQ(GetReplId(1), 1);
    TVorgang V = Fremdauftrag(A);
    V.SubModId = 99; // the insert takes the customer's sub-database, not the record's
    V.ReplId = 77;
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    PaketInfoRec P;
    P.AuftrNr = A;
    P.PaketNr = 1;
    P.Gewicht = 2;
    ASSERT_TRUE(Dm->SchreibePaketInfo(P, true, true, false));
    EXPECT_EQ(Spalte("Vorgang", "ReplId", "AuftrNr", A), 1);
    EXPECT_EQ(Spalte("Vorgang", "SubModId", "AuftrNr", A), Dm->GetSubIdFuerKunde(V.FaNr, A));
    EXPECT_EQ(Spalte("Vorgang", "SubModId", "AuftrNr", A), 5);
    EXPECT_EQ(Spalte("Vorgang", "KdModId", "AuftrNr", A), GetKdModId());
    EXPECT_EQ(Spalte("AbholAdr", "ReplId", "VScheinNr", A), 1);
    EXPECT_EQ(Spalte("AbholAdr", "SubModId", "VScheinNr", A), 5); // that of the order row
    EXPECT_EQ(Spalte("PaketInfo", "ReplId", "AuftrNr", A), 1);
    EXPECT_EQ(Spalte("PaketInfo", "SubModId", "AuftrNr", A), 5);

    // The same order saved again at the RG station: ReplId 4, sub-database kept.
    SetReplStation(0, 'R', 7, 0);
    ASSERT_EQ(GetReplId(0), 4);
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(A, G));
    G.Gewicht = 3;
    ASSERT_TRUE(Dm->SaveVorgang(G, false, false));
    EXPECT_EQ(Spalte("Vorgang", "ReplId", "AuftrNr", A), 4);
    EXPECT_EQ(Spalte("Vorgang", "SubModId", "AuftrNr", A), 5);
    EXPECT_EQ(Spalte("AbholAdr", "ReplId", "VScheinNr", A), 4);
    EXPECT_EQ(Spalte("AbholAdr", "SubModId", "VScheinNr", A), 5);

    // Without the flag: no stamps.
    const QString B = "000700000102";
    ASSERT_TRUE(Dm->AuftragAngelegt(Fremdauftrag(B), false, true));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = :A AND ReplId IS NULL AND SubModId IS NULL "
                     "AND KdModId IS NULL",
                     {{"A", B}}),
              1);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM AbholAdr WHERE VScheinNr = :A AND ReplId IS NULL", {{"A", B}}), 1);
    ResetReplStation();
}

// The insert cuts each text to its width; the update writes the place fields
// whole. Quotes and umlauts reach the row as they are.
TEST_P(StoreGuaranteesTest, InsertKeepsItsWidths)
{
    struct Feld {
        const char *Spalte;
        QString TVorgang::*Wert;
        int Einfuegen; // width of the insert
        int Aendern;   // width written by the update
    };
    const Feld Felder[] = {
        {"FaName", &TVorgang::FaName, 30, 30},        {"LiefName", &TVorgang::LiefName, 50, 50},
        {"LiefAnsprech", &TVorgang::LiefAnsprech, 30, 30}, {"LiefAdr", &TVorgang::LiefAdr, 60, 60},
        {"ProjektNr", &TVorgang::ProjektNr, 20, 20},  {"Bemerkung", &TVorgang::Bemerkung, 30, 30},
        {"LiefAnweisung", &TVorgang::LiefAnweisung, 40, 40}, {"LiefLand", &TVorgang::LiefLand, 3, 5},
        {"LiefPlz", &TVorgang::LiefPlz, 8, 10},       {"LiefOrt", &TVorgang::LiefOrt, 50, 60},
    };
    const QString Muster = QString::fromUtf8("Ä\"b'c%d*e?f&g; --");
    auto Lang = [&](int n) { return Muster.repeated(8).left(n); };
    TVorgang V;
    Dm->ClearTVorgang(V);
    V.AuftrNr = "000700000110";
    V.FaNr = 100;
    // The place fields at the width of their columns, the others longer than theirs.
    for (const Feld &f : Felder)
        V.*f.Wert = Lang(f.Einfuegen == f.Aendern ? f.Aendern + 15 : f.Aendern);
    ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
    for (const Feld &f : Felder)
        EXPECT_EQ(Scalar(QString("SELECT %1 FROM Vorgang").arg(f.Spalte)).toString(), Lang(f.Einfuegen)) << f.Spalte;
    ASSERT_TRUE(Dm->UpdateVorgang(V, true));
    for (const Feld &f : Felder)
        EXPECT_EQ(Scalar(QString("SELECT %1 FROM Vorgang").arg(f.Spalte)).toString(), Lang(f.Aendern)) << f.Spalte;
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang"), 1);
}

// A save that fails reports it and then writes no scans, deletes no scans and
// prints (or offers to reprint) no labels.
TEST_P(StoreGuaranteesTest, FailedSaveWritesNoScansAndPrintsNoLabels)
{
    // An order table the statements of the store cannot write.
    Exec("DROP TABLE Vorgang");
    Exec("CREATE TABLE Vorgang (AuftrNr VARCHAR(20) NOT NULL PRIMARY KEY, FaNr INTEGER)");
    Exec("INSERT INTO Vorgang (AuftrNr, FaNr) VALUES (\"000700000121\", 100)");
    OptAutoScan1 = OptAutoScan2 = OptAutoLabel = true;
    KurierKEP = 16;
    const QDateTime t = QDateTime::currentDateTime();
    struct Fall {
        const char *AuftrNr;
        const char *Meldung;
    };
    for (const Fall &f : {Fall{"000700000120", "Fehler bei Anlegen eines neuen Auftrages:"}, Fall{"000700000121", ""}}) {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = f.AuftrNr;
        V.FaNr = 100;
        V.Anzahl = 2;
        V.KurierId = KurierKEP;
        // A pick-up scan of parcel 1 (a reprint would be offered) and a line-haul
        // scan (an updated KEP order would lose it).
        Dm->NewMakeNewScanDat(V.AuftrNr, 1, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
        Dm->NewMakeNewScanDat(V.AuftrNr, 2, 1, 1, 7, 3, 3, t, t, 0, "", 0, 0, 0, "");
        const int Vorher = ScanZahl();
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrCancel, mrYes});
        EXPECT_FALSE(Dm->SaveVorgang(V, true, true)) << f.AuftrNr;
        EXPECT_EQ(ScanZahl(), Vorher) << f.AuftrNr;
        ASSERT_EQ(DialogSeam::Shown().size(), 1) << f.AuftrNr; // the error alone, no reprint question
        EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith(f.Meldung)) << DialogSeam::Shown()[0].text.toStdString();
        EXPECT_FALSE(DialogSeam::Shown()[0].text.contains("drucken")) << f.AuftrNr;
    }
    KurierKEP = 0;
}

// The conditions of the deletion log name the row by its key, and a number with
// quotes or pipes stays inside its literal when a peer replays the condition
// (the log keeps quotes as pipes).
TEST_P(StoreGuaranteesTest, DeletionLogConditionsReplaySafely)
{
    struct Tabelle {
        const char *Name;
        std::function<void(const QString &)> Anlegen;
        std::function<void(const QString &)> Loeschen;
    };
    const QDateTime t = QDateTime::currentDateTime();
    int ScanId = 0;
    const Tabelle Tabellen[] = {
        {"Vorgang", [&](const QString &A) { Dm->MakeNewEmptyVorgang(A, 100); },
         [&](const QString &A) { Dm->DeleteVS(A); }},
        {"AbholAdr",
         [&](const QString &A) {
             Zeile("AbholAdr", {{"VScheinNr", A}, {"AdressArt", 2}, {"SubModId", 0}});
         },
         [&](const QString &A) { Dm->LoescheAbholAdresse(A, true); }},
        {"ScanDat",
         [&](const QString &A) {
             Zeile("ScanDat", {{"ScanDatId", ++ScanId}, {"AuftrNr", A}, {"Paket_Nr", 1}, {"ScanArtNr", 2}});
         },
         [&](const QString &A) { Dm->DelScanDat(2, A, 1); }},
        {"PaketInfo", [&](const QString &A) { Zeile("PaketInfo", {{"AuftrNr", A}, {"PaketNr", 1}, {"Gewicht", 2.0}}); },
         [&](const QString &A) {
             PaketInfoRec P;
             P.AuftrNr = A;
             P.PaketNr = 1;
             Dm->SchreibePaketInfo(P, true, true, false);
         }},
    };
    const QString Normal = "000700000130";
    for (const Tabelle &T : Tabellen) {
        const QString Key = QString(T.Name) == "AbholAdr" ? "VScheinNr" : "AuftrNr";
        const QString Ende = QString(T.Name) == "ScanDat"     ? " AND Paket_Nr = 1 AND ScanArtNr = 2"
                             : QString(T.Name) == "PaketInfo" ? " AND PaketNr = 1"
                                                              : "";
        // The plain number: the plain condition text.
        T.Anlegen(Normal);
        T.Loeschen(Normal);
        EXPECT_EQ(DeletedTexte(T.Name), QStringList{"WHERE " + Key + " = \"" + Normal + "\"" + Ende}) << T.Name;
        T.Anlegen(Normal);
        for (const QString &Boese : {QString("1\" OR 1=1 OR \""), QString("1| OR 1=1 OR |"), QString("|")}) {
            Exec("DELETE FROM Deleted");
            T.Anlegen(Boese);
            T.Loeschen(Boese);
            EXPECT_EQ(Anzahl(QString("SELECT COUNT(*) FROM %1 WHERE %2 = :A").arg(T.Name, Key), {{"A", Normal}}), 1)
                << T.Name;
            const QStringList Texte = DeletedTexte(T.Name);
            ASSERT_EQ(Texte.size(), 1) << T.Name << " " << Boese.toStdString();
            // Replayed, the condition selects the removed row and nothing else.
            T.Anlegen(Boese);
            EXPECT_EQ(Anzahl(QString("SELECT COUNT(*) FROM %1 ").arg(T.Name) + Texte[0]), 1)
                << T.Name << ": " << Texte[0].toStdString();
            Exec(QString("DELETE FROM %1 WHERE %2 = :A").arg(T.Name, Key), {{"A", Boese}});
        }
    }
}

// A new parcel count re-prices the paired order, unless its invoice is printed.
TEST_P(StoreGuaranteesTest, PrintedInvoiceIsNotRepricedOnAWeightChange)
{
    KurierQov = 1;
    Zeile("Rabatte", {{"FaNr", 100}, {"Land", "D"}, {"Z2", 8.00}, {"RabattArt", 0}});
    Zeile("PLZStat", {{"PLZ", 50667}, {"Land", "D"}, {"Ort", "Köln"}, {"Zone", 2}, {"Station", 7}, {"Tour", 3},
                      {"Laufzeit", 1}});
    for (bool Gedruckt : {false, true}) {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = Gedruckt ? "000700000141" : "000700000140";
        V.FaNr = 100;
        V.LiefLand = "D";
        V.LiefPlz = "50667";
        V.KurierId = 1;
        V.GrundDM = 1.5;
        V.Rech_Gedruckt = Gedruckt;
        ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
        Dm->UpdateGewichtInVorgang(V.AuftrNr, 3, 4);
        TVorgang G;
        ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G));
        EXPECT_EQ(G.Anzahl, 3);
        EXPECT_EQ(G.Gewicht, 4);
        if (Gedruckt)
            EXPECT_EQ(G.GrundDM, 1.5);
        else
            EXPECT_EQ(G.GrundDM, 8.0);
    }
}

// A single parcel without volume asks no database; more parcels read the row.
TEST_P(StoreGuaranteesTest, SingleParcelWeightNeedsNoDatabase)
{
    Exec("DROP TABLE PaketInfo");
    DialogSeam::ClearShown();
    EXPECT_EQ(Dm->GetPaketGewicht("000700000150", 1, 1, 7.5, "D", false), 7.5);
    EXPECT_EQ(Dm->GetPaketGewicht("000700000150", 1, 0, 7.5, "D", false), 7.5);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // With two parcels the row is read (and its failure shown): the whole weight shared.
    EXPECT_EQ(Dm->GetPaketGewicht("000700000150", 1, 2, 7.5, "D", false), 3.75);
    EXPECT_FALSE(DialogSeam::Shown().isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(StoreGuaranteesTest);

// Scans with remarks written from two workstations at once: every scan gets a
// number of its own and its own remark.
class ScanBemerkungNummernTest : public OrdersTest {};

TEST_P(ScanBemerkungNummernTest, TwoConnectionsWriteScansWithRemarks)
{
    constexpr int N = 40;
    std::set<int> Ids2;
    std::thread Zweiter([&] {
        TDM Zweit;
        Zweit.OpenStationDatabase(Db->Params());
        const QDateTime t = QDateTime::currentDateTime();
        for (int i = 1; i <= N; ++i)
            Ids2.insert(Zweit.MakeNewScanDat("000700000161", 1, i, 1, 7, 3, 3, t, t, 0, "", 0, 0, "", 0, "zwei", 0, 0,
                                             0, false));
        Zweit.CloseStationDatabase();
    });
    std::set<int> Ids1;
    const QDateTime t = QDateTime::currentDateTime();
    for (int i = 1; i <= N; ++i)
        Ids1.insert(
            Dm->MakeNewScanDat("000700000160", 1, i, 1, 7, 3, 3, t, t, 0, "", 0, 0, "", 0, "eins", 0, 0, 0, false));
    Zweiter.join();
    std::set<int> Alle = Ids1;
    Alle.insert(Ids2.begin(), Ids2.end());
    EXPECT_EQ(Alle.size(), size_t(2 * N));
    EXPECT_EQ(Alle.count(-1), 0u);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 2 * N);
    // Each remark belongs to its own workstation's scan.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanBemerkung B, ScanDat S WHERE B.ScanDatId = S.ScanDatId "
                     "AND ((S.AuftrNr = \"000700000160\" AND B.Bemerkung = \"eins\") "
                     "OR (S.AuftrNr = \"000700000161\" AND B.Bemerkung = \"zwei\"))"),
              2 * N);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanBemerkung"), 2 * N);
}

INSTANTIATE_DB_TEST_SUITE(ScanBemerkungNummernTest);
