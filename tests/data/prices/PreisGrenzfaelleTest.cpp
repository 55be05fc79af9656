// Border cases of the price engine: the main order of an exchange by its day,
// postage and fuel inserted twice and removed again, values from outside that
// reach SQL, and a German workstation locale.
#include "PreisFixture.h"

#include "data/TDM.h"

#include <QColor>
#include <QLocale>

namespace {

class PreisGrenzfaelle : public PreisTest {
protected:
    void SetUp() override
    {
        PreisTest::SetUp();
        Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "D"}, {"Z2", 8.00}, {"G1kg", 1}, {"G1", 0.50}, {"G2kg", 5},
                          {"G2", 0.40}, {"T3", 6.00}, {"S1", 5.00}, {"S9", 3.00}, {"S17", 0}, {"RabattArt", 0},
                          {"W51", 10}, {"S12", 4.00}});
        Plz(12345, 2, 100, 7);
    }
};

// The main order is found by the day of the exchange leg, whatever time either
// date carries, and only on that day.
TEST_P(PreisGrenzfaelle, ExchangeFindsItsMainOrderByTheDay)
{
    const QDate Tag(2024, 3, 5);
    struct Fall {
        QDateTime HauptDatum;
        bool Gefunden;
    } Faelle[] = {
        {QDateTime(Tag, QTime(0, 0)), true},
        {QDateTime(Tag, QTime(23, 59, 59)), true},
        {QDateTime(Tag.addDays(1), QTime(0, 0)), false},
        {QDateTime(Tag.addDays(-1), QTime(23, 59, 59)), false},
    };
    for (const Fall &f : Faelle) {
        Exec("DELETE FROM Vorgang");
        DialogSeam::ClearShown();
        Zeile("Vorgang", {{"AuftrNr", "010000000001"}, {"AustauschVsNr", "010000000002"}, {"AuftragStatus", 1},
                          {"AuftrDat", f.HauptDatum}, {"Gewicht", 3.0}, {"GewichtDM", 1.00}, {"VolGew", 0}});
        TVorgang V = Auftrag();
        V.AuftrNr = "010000000002";
        V.SendArtNr = 32768;
        V.AustauschVsNr = "010000000001";
        V.AuftragStatus = 2;
        V.AuftrDat = QDateTime(Tag, QTime(8, 15));
        V.Gewicht = 7; // 2.80 for 7 kg, less the main order's 1.00
        DM->BerechneVorgangPreis(V, 0, false, true, false);
        const QString Datum = f.HauptDatum.toString(Qt::ISODate);
        EXPECT_NEAR(V.GewichtDM, f.Gefunden ? 1.80 : 0, 1e-9) << Datum.toStdString();
        EXPECT_EQ(Meldungen().isEmpty(), f.Gefunden) << Datum.toStdString();
    }
}

// Postage and fuel inserted a second time replace the first, and removing both
// gives the invoice back exactly as it was, cents included.
TEST_P(PreisGrenzfaelle, PostageAndFuelTwiceAndBackAgain)
{
    SettingMWST = 19;
    SettingPortoKosten = 5.00;
    SettingBenzinKosten = 10;
    struct Fall {
        int ReNr;
        double Soll, MwBetrag;              // the invoice before
        double SollDanach, MwDanach, Benzin; // with postage and fuel once
    } Faelle[] = {
        {100, 119.00, 19.00, 136.85, 21.85, 10.00},
        // net 33.33: fuel 3.333 -> 3.33 with VAT 0.63
        {101, 39.66, 6.33, 45.61 + 3.33 + 0.63, 7.28 + 0.63, 3.33},
        {102, 80.00, 0, 93.00, 0, 8.00},
        {103, 12.34, 0, 12.34 + 5.00 + 1.23, 0, 1.23},
    };
    const QDateTime ReDat(QDate(2024, 2, 1), QTime(0, 0));
    for (const Fall &f : Faelle)
        Zeile("RDat", {{"ReNr", f.ReNr}, {"ReDat", ReDat}, {"Soll", f.Soll}, {"MwBetrag", f.MwBetrag}, {"Porto", 0},
                       {"BenzinKosten", 0}, {"BenzinFaktor", 0}});
    const auto Wert = [&](const char *Spalte, int ReNr) {
        return Scalar(QStringLiteral("SELECT %1 FROM RDat WHERE ReNr = :n").arg(Spalte), {{"n", ReNr}}).toDouble();
    };
    for (const Fall &f : Faelle) {
        const std::string Name = std::to_string(f.ReNr);
        DM->InsertPortoPapier(f.ReNr);
        DM->InsertBenzinKosten(f.ReNr);
        for (int Mal = 1; Mal <= 2; ++Mal) {
            EXPECT_NEAR(Wert("Soll", f.ReNr), f.SollDanach, 1e-9) << Name << " " << Mal;
            EXPECT_NEAR(Wert("MwBetrag", f.ReNr), f.MwDanach, 1e-9) << Name << " " << Mal;
            EXPECT_NEAR(Wert("Porto", f.ReNr), 5.00, 1e-9) << Name << " " << Mal;
            EXPECT_NEAR(Wert("BenzinKosten", f.ReNr), f.Benzin, 1e-9) << Name << " " << Mal;
            DM->InsertBenzinKosten(f.ReNr);
            DM->InsertPortoPapier(f.ReNr);
        }
        DM->DeleteBenzinKosten(f.ReNr);
        DM->DeletePortoPapier(f.ReNr);
        EXPECT_NEAR(Wert("Soll", f.ReNr), f.Soll, 1e-9) << Name;
        EXPECT_NEAR(Wert("MwBetrag", f.ReNr), f.MwBetrag, 1e-9) << Name;
        EXPECT_DOUBLE_EQ(Wert("Porto", f.ReNr), 0) << Name;
        EXPECT_DOUBLE_EQ(Wert("BenzinKosten", f.ReNr), 0) << Name;
        // removing a second time changes nothing
        DM->DeleteBenzinKosten(f.ReNr);
        DM->DeletePortoPapier(f.ReNr);
        EXPECT_NEAR(Wert("Soll", f.ReNr), f.Soll, 1e-9) << Name;
    }
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
}

// Postcodes, places and countries reach SQL as values: a stored postcode with
// quotes is found, and text that looks like SQL finds nothing.
TEST_P(PreisGrenzfaelle, OutsideValuesAreBound)
{
    Zeile("PLZStatA", {{"PLZ", "O'1\"0"}, {"Land", "A"}, {"Ort", "Wien"}, {"Zone", 3}, {"Station", 510},
                       {"Tour", 4}, {"Laufzeit", 1}});
    struct Fall {
        const char *Land, *Plz;
        int Zone, Station, LiefStation;
    } Faelle[] = {
        {"A", "O'1\"0", 3, 510, 510},
        {"A", "x\" OR \"1\"=\"1", -1, 335, 335},
        {"A", "x' OR '1'='1", -1, 335, 335},
        {"D", "12345 OR 1=1", -1, -1, -1},
        {"D\" OR \"1\"=\"1", "12345", -1, 335, 335},
    };
    for (const Fall &f : Faelle) {
        int Tour = 0;
        EXPECT_EQ(DM->Get_Zone(f.Land, f.Plz), f.Zone) << f.Land << " " << f.Plz;
        EXPECT_EQ(DM->GetStation(f.Land, f.Plz), f.Station) << f.Land << " " << f.Plz;
        EXPECT_EQ(DM->GetLiefStation(f.Land, f.Plz, Tour), f.LiefStation) << f.Land << " " << f.Plz;
    }
    int Station = 0, Laufzeit = 0;
    QString Ort;
    DM->LadePlzInfo("A", "O'1\"0", "", QColor(), Station, Laufzeit, Ort);
    EXPECT_EQ(Ort, "Wien");
    DM->LadePlzInfo("A", "x\" OR \"1\"=\"1", "", QColor(), Station, Laufzeit, Ort);
    EXPECT_EQ(Ort, "");
    TPreisInfo P;
    bool IstKunde = true;
    EXPECT_FALSE(DM->GetPreisInfo(P, IstKunde, "D\" OR \"1\"=\"1", 4711));
    EXPECT_FALSE(DM->GetPreisInfo(P, IstKunde, "D' OR '1'='1", 4711));
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
}

// With the decimal comma of a German workstation the amounts reach the
// database unchanged, and pricing leaves the workstation's locale as it was.
TEST_P(PreisGrenzfaelle, GermanLocaleKeepsAmounts)
{
    const QLocale Vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TVorgang V = Auftrag();
    V.Gewicht = 6.4;
    V.LiefZeitBis = 10;
    V.Sonderleistung = 1 | 512;
    DM->BerechneVorgangPreis(V, 2, false, true, false);
    const QLocale Danach;
    QLocale::setDefault(Vorher);
    EXPECT_EQ(Danach.decimalPoint(), ",");
    const QVariantMap n{{"n", V.AuftrNr}};
    EXPECT_NEAR(Scalar("SELECT GewichtDM FROM Vorgang WHERE AuftrNr = :n", n).toDouble(), 2.80, 1e-9);
    EXPECT_NEAR(Scalar("SELECT RabattDM FROM Vorgang WHERE AuftrNr = :n", n).toDouble(), 2.48, 1e-9);
    EXPECT_NEAR(Scalar("SELECT Gewicht FROM Vorgang WHERE AuftrNr = :n", n).toDouble(), 6.4, 1e-9);
}

INSTANTIATE_DB_TEST_SUITE(PreisGrenzfaelle);

} // namespace
