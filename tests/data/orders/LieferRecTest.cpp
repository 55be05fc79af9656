// Delivery records from hub lines, from delivery-list rows and from the own order.

#include "LiefernFixture.h"

#include "data/SettingsTabelle.h"
#include "platform/text/Codepage.h"

#include <QFile>

namespace {
QStringList GoldeneZeilen(const QString &Datei)
{
    QFile f(QStringLiteral(TRAMBEL_TEST_GOLDEN_DIR) + "/" + Datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList Zeilen;
    for (QByteArray z : f.readAll().split('\n')) {
        if (z.endsWith('\r'))
            z.chop(1);
        if (!z.isEmpty())
            Zeilen << FromCp1252(z);
    }
    return Zeilen;
}
} // namespace

class LieferRecTest : public LiefernTest {
protected:
    void SetUp() override
    {
        LiefernTest::SetUp();
        Zeile("PLZStat", {{"PLZ", 50667}, {"Station", 50}, {"Tour", 12}, {"Land", "D"}, {"Ort", "Köln"}});
    }
};

// The repairs of the ".EX2" reader, line by line of a hand-written file.
TEST_P(LieferRecTest, DeliveryLinesAndTheirRepairs)
{
    const QStringList Z = GoldeneZeilen("Lieferungen.EX2");
    ASSERT_EQ(Z.size(), 4);
    // The stored parcel of the third line keeps its declared dimensions.
    PaketInfoRec P;
    P.AuftrNr = "001200000044";
    P.PaketNr = 1;
    P.Gewicht = 1;
    P.LaengeCM = 60;
    P.BreiteCM = 40;
    P.HoeheCM = 30;
    ASSERT_TRUE(Dm->SchreibePaketInfo(P, true, true, false));

    TLieferRec1 L;
    Dm->GetLieferRec1(Z[0], L);
    EXPECT_EQ(L.AuftrNr, "001200000042");
    EXPECT_EQ(L.ScanArtNr, 5);
    EXPECT_EQ(L.ScanDatumZeit, QDateTime(QDate(2025, 3, 3), QTime(14, 30)));
    EXPECT_EQ(L.EDatum, L.ScanDatumZeit);
    EXPECT_EQ(L.EZeit, "03.03.2025 14:30:00");
    EXPECT_EQ(L.PaketNr, 1); // parcel 0 of 0 becomes 1 of 1
    EXPECT_EQ(L.PaketAnzahl, 1);
    EXPECT_EQ(L.FaLand, "D"); // empty country
    EXPECT_EQ(L.AuftrStationNach, 7); // -1: the own station
    EXPECT_EQ(L.Art1, 0);
    EXPECT_EQ(L.AuftrSonderlstg, 0);
    EXPECT_EQ(L.NNZahlArt, 0);
    EXPECT_EQ(L.FaName, QString::fromUtf8("Jürgen Weiß")); // OEM umlauts
    EXPECT_EQ(L.FaOrt, QString::fromUtf8("Köln"));
    EXPECT_EQ(L.AuftrBemerkung, "Bitte klingeln");
    EXPECT_EQ(L.EName, "Bitte klingeln");
    EXPECT_EQ(L.PaketGewicht, 2.5);
    EXPECT_EQ(L.Tour, -1); // field 38 is ignored; a domestic postcode without row
    EXPECT_EQ(L.Scanbemerkung, "Scan");
    EXPECT_EQ(L.Nr, 0);

    Dm->GetLieferRec1(Z[1], L);
    EXPECT_EQ(L.ScanArtNr, 2);
    EXPECT_EQ(L.AuftrSonderlstg, -2); // only exactly -1 is repaired
    EXPECT_EQ(L.FaName, QString::fromUtf8("Älbert Österle Üti"));
    EXPECT_EQ(L.Tour, 0); // a foreign postcode without row
    EXPECT_EQ(L.QOVEndpreis, 23.4);
    EXPECT_TRUE(L.QOVEndpreisManuell);
    EXPECT_EQ(L.PaketInfo.LaengeCM, 30); // 30.5 to the even 30
    EXPECT_EQ(L.PaketInfo.BreiteCM, 20);
    EXPECT_EQ(L.PaketInfo.HoeheCM, 10);
    EXPECT_EQ(L.PaketInfo.LaengeIst, 0);
    EXPECT_EQ(L.PaketInfo.Gewicht, 4.0); // two parcels: the line's weight
    EXPECT_EQ(L.RefPaketNr, "RP1");
    EXPECT_EQ(L.PaketInfo.RefPaketNr, "RP1");
    EXPECT_EQ(L.AustauschVSNr, "001200000044");
    EXPECT_EQ(L.AbholName, "Absender");
    EXPECT_EQ(L.AbholZone, 2);

    Dm->GetLieferRec1(Z[2], L);
    EXPECT_EQ(L.Tour, 12);
    EXPECT_EQ(L.PaketInfo.LaengeIst, 32); // 31.5 to the even 32
    EXPECT_EQ(L.PaketInfo.BreiteIst, 20);
    EXPECT_EQ(L.PaketInfo.HoeheIst, 10);
    EXPECT_EQ(L.PaketInfo.LaengeCM, 60); // declared from the stored row
    EXPECT_EQ(L.PaketInfo.Gewicht, 0);
    EXPECT_EQ(L.AbholDatum, QDateTime(QDate(2025, 2, 27), QTime(8, 0)));
    EXPECT_EQ(L.AbholZeitVon, 8);
    EXPECT_EQ(L.Bemerkung, "Ende");

    // Without the network columns fields 40 to 53 are not read.
    Dm->NetzSpaltenAktiv = false;
    Dm->GetLieferRec1(Z[1], L);
    EXPECT_EQ(L.QOVZone, 0);
    EXPECT_EQ(L.Scanbemerkung, "");
    EXPECT_EQ(L.PaketInfo.LaengeCM, 0);
    EXPECT_EQ(L.AustauschVSNr, "");
    EXPECT_EQ(L.AbholName, "Absender");

    Dm->GetLieferRec1(Z[3], L);
    EXPECT_EQ(L.AuftrNr, "");
}

namespace {
// The line with field n (from 1) replaced by Wert.
QString MitFeld(const QString &Zeile, int n, const QString &Wert)
{
    QStringList F = Zeile.split(u';');
    while (F.size() < n)
        F << QString();
    F[n - 1] = Wert;
    return F.join(u';');
}
} // namespace

// Dimensions and weights that their columns cannot hold read 0, as other bad
// values do; the booked parcel row holds what was read.
TEST_P(LieferRecTest, OverflowingDimensionsAndWeightsReadZero)
{
    const QStringList Z = GoldeneZeilen("Lieferungen.EX2");
    ASSERT_EQ(Z.size(), 4);
    struct TFall {
        const char *Name;
        int Feld;
        const char *Wert;
        int Mass;       // the declared dimension read from field 47 to 49
        double Gewicht; // the weight of field 22
    };
    const TFall Faelle[] = {
        {"thirteen digits of length", 47, "1120000000000", 0, 4.0},
        {"a width below the smallest whole number", 48, "-2147483649", 0, 4.0},
        {"a height that rounds past the largest", 49, "2147483647.5", 0, 4.0},
        {"the largest height that fits", 49, "2147483647", 2147483647, 4.0},
        {"a weight of 10^12 kg", 22, "1000000000000", 30, 0},
        {"a negative weight of 10^8 kg", 22, "-100000000", 30, 0},
        {"the largest weight the parcel row takes", 22, "99999999.99", 30, 99999999.99},
    };
    for (const TFall &f : Faelle) {
        SCOPED_TRACE(f.Name);
        TLieferRec1 L;
        Dm->GetLieferRec1(MitFeld(Z[1], f.Feld, QString::fromLatin1(f.Wert)), L);
        const int Gelesen = f.Feld == 47 ? L.PaketInfo.LaengeCM
                            : f.Feld == 48 ? L.PaketInfo.BreiteCM
                            : f.Feld == 49 ? L.PaketInfo.HoeheCM
                                           : L.PaketInfo.LaengeCM;
        EXPECT_EQ(Gelesen, f.Mass);
        EXPECT_EQ(L.PaketGewicht, f.Gewicht);
        EXPECT_EQ(L.PaketInfo.Gewicht, f.Gewicht); // two parcels: the line's weight
        EXPECT_EQ(L.PaketInfo.LaengeIst, 0);
    }

    // Booked, the parcel row holds 0 where the line overflowed.
    const auto Gebucht = [this](const QString &Zeile) {
        TLieferRec1 L;
        Dm->GetLieferRec1(Zeile, L);
        EXPECT_TRUE(Dm->SchreibePaketInfo(L.PaketInfo, true, true, false));
        PaketInfoRec P;
        EXPECT_TRUE(Dm->GetPaketInfo(P, "001200000043", 1));
        return P;
    };
    PaketInfoRec P = Gebucht(MitFeld(Z[1], 47, "1120000000000"));
    EXPECT_EQ(P.LaengeCM, 0);
    EXPECT_EQ(P.BreiteCM, 20);
    EXPECT_EQ(P.Gewicht, 4.0);
    P = Gebucht(MitFeld(Z[1], 22, "1e12"));
    EXPECT_EQ(P.LaengeCM, 30);
    EXPECT_EQ(P.Gewicht, 0);
}

TEST_P(LieferRecTest, ScanLines)
{
    const QStringList Z = GoldeneZeilen("Scans.EX4");
    ASSERT_EQ(Z.size(), 1);
    Zeile("Firmen", {{"FaNr", 12}, {"FaName", "Firma aus dem Stamm"}});
    TLieferRec1 L;
    Dm->EX4ToLieferRec1(Z[0], false, L);
    EXPECT_EQ(L.ScanArtNr, 7);
    EXPECT_EQ(L.AuftrNr, "001200000050");
    EXPECT_EQ(L.KundenName, "Kundenname");
    EXPECT_EQ(L.FaName, QString::fromUtf8("Groß"));
    EXPECT_EQ(L.Scan_BeNr, 4); // field 23 over field 22
    EXPECT_EQ(L.ScanFiliale, 42);
    EXPECT_EQ(L.AuftrStationVon, 42);
    EXPECT_EQ(L.AuftrSonderlstg, 0);
    EXPECT_EQ(L.Tour, 5); // as read
    EXPECT_EQ(L.Scanbemerkung, QString::fromUtf8("Frau Groß Garage"));
    EXPECT_EQ(L.EName, QString::fromUtf8("Frau Groß Garage"));
    EXPECT_EQ(L.PaketInfo.LaengeCM, 40);
    EXPECT_EQ(L.PaketInfo.LaengeIst, 40); // both sets outside the customer module
    EXPECT_EQ(L.PaketInfo.HoeheIst, 20);
    EXPECT_EQ(L.PaketInfo.Gewicht, 3.5);
    EXPECT_EQ(L.PaketInfo.RefPaketNr, "RP-1");
    EXPECT_EQ(L.ProjektNr, "P-77");
    EXPECT_EQ(L.AbholTel, "030 123");
    EXPECT_EQ(L.AbholBemerkung, "Abholbemerkung");
    EXPECT_EQ(L.LieferName3, "3. OG");
    EXPECT_EQ(L.VersionsInfo, "V/4/8.0.18");
    EXPECT_EQ(L.AbholDatum, QDateTime(QDate(2025, 3, 3), QTime(0, 0)));
    EXPECT_TRUE(L.EZeit.isEmpty());
    EXPECT_FALSE(L.EDatum.isValid());

    Dm->EX4ToLieferRec1(Z[0], true, L);
    EXPECT_EQ(L.KundenName, "Firma aus dem Stamm");
    EXPECT_EQ(L.PaketInfo.LaengeCM, 40);
    EXPECT_EQ(L.PaketInfo.LaengeIst, 0); // the customer module's: declared only
    EXPECT_EQ(L.Art1, 2);                // the German Letter check leaves the product

    // At station 330 the project number of a customer-module line is the scan remark.
    EigeneStatNr = 330;
    Dm->EX4ToLieferRec1(Z[0], true, L);
    EXPECT_EQ(L.Scanbemerkung, "P-77");
    EXPECT_EQ(L.ProjektNr, "");
    EXPECT_EQ(L.EName, QString::fromUtf8("Frau Groß Garage"));

    // One pair of enclosing quotes is removed.
    Dm->EX4ToLieferRec1("\"" + Z[0] + "\"", false, L);
    EXPECT_EQ(L.ScanArtNr, 7);
    EXPECT_EQ(L.AbholBemerkung, "Abholbemerkung");
}

TEST_P(LieferRecTest, RecordsFromTheDeliveryListAndTheOrder)
{
    const QString A = "000700000400";
    SettingKuerzel = "KOE";
    LiefernZeile("Auslief", 9, A, 2,
                 {{"PaketAnzahl", 3}, {"FaName", "Archiv"}, {"PaketGewicht", 0.5}, {"QOVEndpreisManuell", 1},
                  {"RefPaketNr", "R2"}, {"AbholName", "Abholer"}, {"EZeit", "14:30"}});
    TLieferRec1 L;
    EXPECT_FALSE(Dm->GetLiefern(A, 2, L, false));
    EXPECT_EQ(L.Tour, -1);
    ASSERT_TRUE(Dm->GetLiefern(A, 2, L, true));
    EXPECT_EQ(L.Nr, 9);
    EXPECT_EQ(L.FaName, "Archiv");
    EXPECT_EQ(L.KundenNr, 7);
    EXPECT_EQ(L.KundenName, "KOE");
    EXPECT_EQ(L.PaketNrText, "000700000400");
    EXPECT_TRUE(L.QOVEndpreisManuell);
    EXPECT_EQ(L.PaketInfo.RefPaketNr, "R2");
    EXPECT_EQ(L.AbholName, "Abholer");
    EXPECT_EQ(L.EZeit, "14:30");

    // The order record from the delivery rows: the weights of all parcels.
    TVorgang V;
    V.AuftrNr = A;
    ASSERT_TRUE(Dm->GetLiefernTVorgang(V)); // only the archive has rows
    EXPECT_EQ(V.Gewicht, 0.5);
    EXPECT_EQ(V.LiefName, "Archiv");
    for (int p = 1; p <= 3; ++p)
        LiefernZeile("Liefern", 20 + p, A, p,
                     {{"PaketAnzahl", 3}, {"PaketGewicht", QList<double>{1.5, 2, 0.5}[p - 1]}, {"FaName", "Liste"},
                      {"AuftrStationVon", 42}, {"FaTel", "0221"}});
    TVorgang W;
    W.AuftrNr = A;
    ASSERT_TRUE(Dm->GetLiefernTVorgang(W));
    EXPECT_EQ(W.Gewicht, 4.0);
    EXPECT_EQ(W.LiefName, "Liste");
    EXPECT_EQ(W.U_Faktor, 42);
    EXPECT_EQ(W.Anzahl, 3);
    EXPECT_EQ(W.LiefTel, "0221");
    TVorgang Leer;
    Leer.AuftrNr = "000700000499";
    EXPECT_FALSE(Dm->GetLiefernTVorgang(Leer));

    // The own order without a pick-up address.
    TVorgang O;
    Dm->ClearTVorgang(O);
    O.AuftrNr = "000700000410";
    O.FaNr = 12;
    O.FaName = "Kunde";
    O.LiefName = "Empfänger";
    O.LiefAnweisung = "Klingeln";
    O.SendArtNr = 2;
    O.Art1 = 3;
    O.Anzahl = 2;
    O.Gewicht = 7;
    O.LiefStation = 50;
    ASSERT_TRUE(Dm->SaveVorgang(O, false, false));
    ASSERT_TRUE(Dm->GetLieferRecAusVorgang(O.AuftrNr, 2, L));
    EXPECT_EQ(L.AuftrStationVon, 0);
    EXPECT_EQ(L.Paket_ZustandNr, 1);
    EXPECT_EQ(L.PaketNr, 2);
    EXPECT_EQ(L.PaketAnzahl, 2);
    EXPECT_EQ(L.PaketNrText, "000700000410");
    EXPECT_EQ(L.Art1, 2);
    EXPECT_EQ(L.AuftrZone, 3);
    EXPECT_EQ(L.FaName, QString::fromUtf8("Empfänger"));
    EXPECT_EQ(L.AuftrBemerkung, "Klingeln");
    EXPECT_EQ(L.KundenNr, 12);
    EXPECT_EQ(L.PaketGewicht, 7);
    EXPECT_EQ(L.AuftrStationNach, 50);
    EXPECT_FALSE(Dm->GetLieferRecAusVorgang("000700000419", 1, L));
}

INSTANTIATE_DB_TEST_SUITE(LieferRecTest);
