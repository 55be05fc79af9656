// Country, time and amount texts, payment terms, the event log and the folders.

#include "data/QovDivTexte.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(QovDivTexte, LandUndPlz)
{
    struct Fall { QString Land, Plz, Erwartet; };
    const Fall Plz[] = {
        {"D", "1067", "01067"}, {"DE", "", "00000"}, {"A", "1010", "1010"}, {"D", "50667", "50667"},
        {"d", "1067", "1067"},  {"D", "123456", "123456"},
    };
    for (const Fall &f : Plz)
        EXPECT_EQ(FmtPlzDE(f.Land, f.Plz), f.Erwartet) << f.Land.toStdString() << "/" << f.Plz.toStdString();

    const std::pair<QString, QString> Iso[] = {
        {" vrc ", "CN"}, {"p", "PT"},  {"DK", "DK"}, {"A", "AT"},  {"D", "D"},    {"DE", "DE"},
        {"CH", "CH"},    {"ROK", "KR"}, {"CL", "LK"}, {"roc", "TW"}, {" nl", "NL"}, {"", ""},
    };
    for (const auto &[Ein, Aus] : Iso)
        EXPECT_EQ(LandKennzToISO(Ein), Aus) << Ein.toStdString();

    EXPECT_EQ(FmtLabelStation("  "), "L__?");
    EXPECT_EQ(FmtLabelStation(" 42 "), "0042");
    EXPECT_EQ(FmtLabelStation("12345"), "12345");
    EXPECT_EQ(FmtLabelStation(" B42 "), "B42");

    const std::pair<int, int> Depots[] = {{7, 530}, {90, 91}, {126, 926}, {8, 8}, {530, 530}};
    for (const auto &[Station, Depot] : Depots)
        EXPECT_EQ(GetLabelDepotNr(Station), Depot) << Station;
    EXPECT_EQ(GetPickupProduktID(0), 22);
    EXPECT_EQ(GetPickupProduktID(5), 5);
}

TEST(QovDivTexte, Zeittexte)
{
    EXPECT_EQ(FmtStundeVoll(8), "08:00");
    EXPECT_EQ(FmtStundeVollEx(17), "17:00");

    struct Uhr { int Zeit; bool Null; QString Erwartet; };
    const Uhr Uhrzeiten[] = {
        {0, false, ""}, {0, true, "00:00"}, {9, false, "09:00"}, {23, false, "23:00"},
        {24, false, "00:24"}, {730, false, "07:30"}, {1745, false, "17:45"},
    };
    for (const Uhr &f : Uhrzeiten)
        EXPECT_EQ(FmtUhrzeit(f.Zeit, f.Null), f.Erwartet) << f.Zeit;

    struct Fenster { int Von, Bis; bool Null; QString Erwartet; };
    const Fenster Fenster_[] = {
        {8, 0, false, "08:00-"},   {0, 0, false, ""},          {0, 0, true, "00:00-00:00"},
        {8, 17, false, "08:00-17:00"}, {0, 1730, false, "17:30"}, {-1, 12, true, "12:00"},
        {8, -1, true, "08:00-"},
    };
    for (const Fenster &f : Fenster_)
        EXPECT_EQ(FmtZeitfenster(f.Von, f.Bis, f.Null), f.Erwartet) << f.Von << "-" << f.Bis;
    EXPECT_EQ(FmtZeitfensterStr("8", "1730", false), "08:00-17:30");
    EXPECT_EQ(FmtZeitfensterStr("acht", "12", true), "12:00");
    EXPECT_EQ(FmtZeitfensterStr("0", "", true), "00:00-");

    const std::pair<int, QString> Vier[] = {{9, "0900"}, {17, "1700"}, {930, "0930"}, {1745, "1745"}};
    for (const auto &[Zeit, Text] : Vier)
        EXPECT_EQ(FmtUhrzeit4(Zeit), Text) << Zeit;
    EXPECT_EQ(StundeZuHHMM(9), 900);
    EXPECT_EQ(StundeZuHHMM(23), 2300);
    EXPECT_EQ(StundeZuHHMM(24), 24);
    EXPECT_EQ(StundeZuHHMM(1730), 1730);
}

TEST(QovDivTexte, BestWert)
{
    const QLocale Vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // comma workstation
    EXPECT_EQ(FmtBestWert(12.5), "_BEST_=12.50");
    EXPECT_EQ(FmtBestWert(1234.567), "_BEST_=1234.57");
    QLocale::setDefault(Vorher);

    EXPECT_TRUE(IstBestWert("_BEST_=1"));
    EXPECT_FALSE(IstBestWert(" _BEST_=1"));

    struct Fall { QString Text; bool Marke, Ergebnis; double Betrag; };
    const Fall Faelle[] = {
        {"_BEST_=12.50", true, true, 12.5}, {"_BEST_=12,5", true, true, 12.5}, {"_BEST_=7", true, true, 7},
        {"_BEST_=abc", true, false, 0},     {"_BEST_=", true, false, 0},       {"12.50", false, false, 0},
    };
    for (const Fall &f : Faelle) {
        bool Marke = !f.Marke;
        double Betrag = -99;
        EXPECT_EQ(ParseBestWert(f.Text, Marke, Betrag), f.Ergebnis) << f.Text.toStdString();
        EXPECT_EQ(Marke, f.Marke) << f.Text.toStdString();
        EXPECT_DOUBLE_EQ(Betrag, f.Betrag) << f.Text.toStdString();
    }
}

TEST(QovDivTexte, ZeichenUndKennung)
{
    EXPECT_EQ(FilterZeichen(QString::fromUtf8("a\"b'c*d;e`f€g´hÄ-ß")), QString::fromUtf8("a b c d e f g hÄ-ß"));
    EXPECT_EQ(StripQuotes("\"Text\""), "Text");
    EXPECT_EQ(StripQuotes("\"Text"), "Text");
    EXPECT_EQ(StripQuotes("\""), "");
    EXPECT_EQ(StripQuotes("\"\""), "");
    EXPECT_EQ(StripQuotes("Text\""), "Text\"");
    EXPECT_EQ(MakeVersionsKennung("8.0.18", "42"), "8.0.18/4/42");
}

TEST(QovDivTexte, Zahlungsziel)
{
    const QDate Freitag(2024, 3, 1);
    EXPECT_EQ(FmtZahlungsziel(14, Freitag, 0, 0), "Zahlbar bis zum 15.03.2024 rein netto.");
    EXPECT_EQ(FmtZahlungsziel(14, Freitag, 0.1, 5), "Zahlbar bis zum 15.03.2024 rein netto.");
    EXPECT_EQ(FmtZahlungsziel(14, Freitag, 2, 12.5),
              QString::fromUtf8("Zahlbar bis zum 15.03.2024 abzgl. 2 % Skonto (12,50 €)."));
    EXPECT_EQ(FmtZahlungsziel(14, Freitag, 2.5, 1234.5),
              QString::fromUtf8("Zahlbar bis zum 15.03.2024 abzgl. 2,5 % Skonto (1.234,50 €)."));
    // Due date on a weekend or holiday: forward, for a negative term backward.
    EXPECT_EQ(GetZahlungszielDatum(15, Freitag), QDate(2024, 3, 18));
    EXPECT_EQ(GetZahlungszielDatum(0, QDate(2024, 3, 2)), QDate(2024, 3, 4));
    EXPECT_EQ(GetZahlungszielDatum(-1, QDate(2024, 3, 4)), QDate(2024, 3, 1));
    EXPECT_EQ(GetZahlungszielDatum(5, QDate(2024, 12, 20)), QDate(2024, 12, 27));
}

class Protokoll : public ::testing::Test {
protected:
    void SetUp() override { FVorher = Folders::DataFolder(); }
    void TearDown() override { Folders::SetDataFolder(FVorher); }
    QString FVorher;
};

TEST_F(Protokoll, ZeilenAnhaengen)
{
    QTemporaryDir Dir;
    Folders::SetDataFolder(Dir.path() + "/");
    const QString Datei = Dir.path() + "/Trambelware.Log";
    EXPECT_EQ(ProtokollDateiName(), Datei);
    ASSERT_FALSE(QFile::exists(Datei));

    WriteProtokoll(QString::fromUtf8("Abholstopp gelöscht"));
    WriteProtokoll("Import fertig");

    QFile f(Datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray Inhalt = f.readAll();
    EXPECT_TRUE(Inhalt.endsWith("\r\n"));
    const QStringList Zeilen = FromCp1252(Inhalt).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(Zeilen.size(), 2);
    const QRegularExpression Muster("^(\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d): (.*)$");
    const auto z1 = Muster.match(Zeilen[0]), z2 = Muster.match(Zeilen[1]);
    ASSERT_TRUE(z1.hasMatch()) << Zeilen[0].toStdString();
    ASSERT_TRUE(z2.hasMatch()) << Zeilen[1].toStdString();
    EXPECT_EQ(z1.captured(2), QString::fromUtf8("Abholstopp gelöscht"));
    EXPECT_EQ(z2.captured(2), "Import fertig");
    EXPECT_TRUE(Inhalt.contains("gel\xF6scht")); // Windows-1252
    EXPECT_TRUE(QDateTime::fromString(z1.captured(1), "dd.MM.yyyy hh:mm:ss").isValid());
}

TEST_F(Protokoll, NichtSchreibbarStoertNicht)
{
    QTemporaryDir Dir;
    Folders::SetDataFolder(Dir.path() + "/fehlt/");
    WriteProtokoll("verloren");
    EXPECT_FALSE(QFile::exists(Dir.path() + "/fehlt/Trambelware.Log"));
    Folders::SetDataFolder(QString());
    WriteProtokoll("ohne Datenordner");
    EXPECT_TRUE(ProtokollDateiName().isEmpty());
}

TEST_F(Protokoll, Ordner)
{
    Folders::SetDataFolder("/daten/station/");
    EXPECT_EQ(ClearingVerzeichnis(), "/daten/station/Clearing/");
    EXPECT_EQ(NeuigkeitenVerzeichnis(), "/daten/station/Neuigkeiten/");
    EXPECT_GT(BildschirmFaktor(), 0);
}
