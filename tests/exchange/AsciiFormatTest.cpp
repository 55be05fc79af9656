// The ASCII order layout: reading [Ascii-Import] and converting lines of the
// user's file into customer-module order lines.

#include "TestHilfen.h"

#include "data/Globals.h"
#include "data/exchange/AsciiFelder.h"
#include "data/exchange/asciiimport/AsciiFormat.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Codepage.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AsciiFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        FIni = IniDateiName;
        FDaten = DatenVerzeichnis;
        FStat = EigeneStatNr;
        FMa = AktMaNr;
        IniDateiName = Dir.filePath("Trambel.ini");
        DatenVerzeichnis = Dir.path() + "/";
        EigeneStatNr = 7;
        AktMaNr = 42;
        AsciiTrennzeichenText.clear();
        AsciiFeldTrenner = u';';
        AsciiFeldAnfuehrungszeichen = false;
    }
    void TearDown() override
    {
        IniDateiName = FIni;
        DatenVerzeichnis = FDaten;
        EigeneStatNr = FStat;
        AktMaNr = FMa;
        AsciiTrennzeichenText.clear();
        AsciiFeldTrenner = u';';
        AsciiFeldAnfuehrungszeichen = false;
    }
    // [Ascii-Import] with these keys, written as a Windows file.
    void Layout(const QStringList &Spalten, const QString &Trenner = ";", const QString &Maske = "TT.MM.JJJJ",
                bool Quote = false, const QStringList &Weitere = {})
    {
        QStringList Z = {"[Ascii-Import]", "DateiName=C:\\Kunden\\auftraege.txt", "Trennzeichen=" + Trenner,
                         "Datumsformat=" + Maske, QString("Anführungszeichen=") + (Quote ? "1" : "0"),
                         "Überschrift=1", "Spalten=" + QString::number(Spalten.size())};
        for (int i = 0; i < Spalten.size(); ++i)
            Z << QString("Spalte %1=%2").arg(i + 1).arg(Spalten.at(i));
        Z << Weitere;
        SchreibeTestDatei(IniDateiName, ToCp1252(Z.join("\r\n") + "\r\n"));
        AsciiTrennzeichenText.clear(); // the next conversion loads it
    }

    QTemporaryDir Dir;
    QString FIni, FDaten;
    int FStat = 0, FMa = 0;
};

// A converted line: 63 positions, each followed by the separator; position 7
// (the boolean "Unfrei") is "Falsch", 8 the employee (42) and 44 is "1"
// unless Werte says otherwise.
QString Zeile(QMap<int, QString> Werte, const QString &Trenner = ";")
{
    Werte.insert(7, Werte.value(7, "Falsch"));
    Werte.insert(8, Werte.value(8, "42"));
    Werte.insert(44, Werte.value(44, "1"));
    QString Z;
    for (int p = 1; p <= 63; ++p)
        Z += Werte.value(p) + Trenner;
    return Z;
}

} // namespace

TEST_F(AsciiFormatTest, LoadReadsTheLayout)
{
    struct Fall {
        const char *Name;
        QStringList Spalten;
        QList<QPair<int, int>> Soll; // catalogue number -> column
        QStringList Aufbau;
    };
    const Fall Faelle[] = {
        {"an old file's \"Lieferzeit\" is \"Lieferzeit bis\"", {"Versandscheinnr", "Lieferzeit"}, {{1, 1}, {13, 2}},
         {"Versandscheinnr", "Lieferzeit bis"}},
        {"a name in other case stays in the layout and feeds nothing", {"versandscheinnr", "Kundennr"},
         {{1, 0}, {2, 2}}, {"versandscheinnr", "Kundennr"}},
        {"a name twice: the later column wins", {"Kundennr", "Filler", "Kundennr"}, {{2, 3}},
         {"Kundennr", "Filler", "Kundennr"}},
        {"umlauts of the settings file", {"Empfänger PLZ", "Empfängername 1 Zusatz"}, {{10, 1}, {38, 2}},
         {"Empfänger PLZ", "Empfängername 1 Zusatz"}},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        Layout(F.Spalten);
        QStringList Variablen = {"Filler", "Kundennr", "Lieferzeit bis", "Produkt", "Versandscheinnr"};
        QStringList Aufbau = {"alt"};
        LoadAsciiFormat(&Variablen, &Aufbau);
        EXPECT_EQ(Aufbau, F.Aufbau);
        for (const auto &[Nr, Spalte] : F.Soll)
            EXPECT_EQ(AsciiSpalte[size_t(Nr)], Spalte) << "field " << Nr;
        EXPECT_TRUE(Variablen.contains("Filler"));
        EXPECT_TRUE(Variablen.contains("Produkt"));
        for (const QString &N : F.Aufbau)
            EXPECT_EQ(Variablen.contains(N), N == "Filler") << N.toStdString();
        EXPECT_EQ(GetAsciiDateiName(), "C:\\Kunden\\auftraege.txt");
        EXPECT_TRUE(GetAsciiUeberschrift());
    }
}

TEST_F(AsciiFormatTest, NoSectionGivesTheDefaults)
{
    SchreibeTestDatei(IniDateiName, "[Andere]\r\nSpalten=3\r\n");
    AsciiSpalte[2] = 5;
    QStringList Aufbau = {"alt"};
    LoadAsciiFormat(nullptr, &Aufbau);
    EXPECT_TRUE(Aufbau.isEmpty());
    EXPECT_EQ(AsciiSpalte[2], 0);
    EXPECT_EQ(GetAsciiDateiName(), Dir.path() + "/Import.txt");
    EXPECT_EQ(AsciiTrennzeichenText, ";");
    EXPECT_EQ(AsciiDatumsformat, "TT.MM.JJJJ");
    EXPECT_FALSE(AsciiAnfuehrungszeichen);
    EXPECT_FALSE(GetAsciiUeberschrift());
    EXPECT_EQ(GetAsciiTrennzeichen(), u';');
    AsciiTrennzeichenText = "  |";
    EXPECT_EQ(GetAsciiTrennzeichen(), u'|');
    AsciiTrennzeichenText = " ";
    EXPECT_EQ(GetAsciiTrennzeichen(), u';');
    EXPECT_EQ(FindAsciiFeld("Empfänger Hausnummer"), 40);
    EXPECT_EQ(FindAsciiFeld("Lieferzeit"), -1);
    EXPECT_EQ(FindAsciiFeld("Filler"), -1);
}

TEST_F(AsciiFormatTest, AFullLineAsGolden)
{
    QStringList Alle;
    QStringList Werte;
    for (const FmtRecTyp &F : AsciiFeldKatalog)
        Alle << QString::fromUtf8(F.Name);
    Layout(Alle);
    // one value per catalogue field, in catalogue order
    Werte << "12345678" << "4711" << "Kunde GmbH" << "03.02.2025" << "ja" << "Empfänger AG" << "Frau Roth"
          << "Hauptstr." << "D" << "10115" << "Berlin" << "04.02.2025" << "17:00" << "3" << "64" << "Bemerkung"
          << "Hinterhof" << "P-9" << "12,5" << "2" << "1" << "0" << "100" << "50" << "030 1234" << "Abholer"
          << "Herr Klein" << "Weg 1" << "A" << "1010" << "Wien" << "03.02.2025" << "8:30" << "12" << "99,90"
          << "REF-1" << "klingeln" << "c/o Meier" << "9" << "12  ";
    const QString Golden = "000712345678;;4711;Kunde GmbH;03.02.2025;;Wahr;42;;Empfänger AG;Frau Roth;"
                           "Hauptstr. 12;D;10115;Berlin;04.02.2025;17;;3;99,90;64;;;;;;;;;;;;;P-9;12,5;2;;;;"
                           "Bemerkung;Hinterhof;;;1;1;0;100;50;;Abholer;Herr Klein;Weg 1;A;1010;Wien;"
                           "03.02.2025;8;12;030 1234;REF-1;klingeln;c/o Meier;9;";
    EXPECT_EQ(AsciiToKdVorgangZeile(Werte.join(";")), Golden);
    EXPECT_EQ(Golden.count(';'), 63);
}

TEST_F(AsciiFormatTest, ConversionsAsATable)
{
    struct Fall {
        const char *Name;
        QStringList Spalten;
        QString Maske;
        QString Eingabe;
        QMap<int, QString> Soll;
    };
    const QStringList VsStr = {"Versandscheinnr", "Empfänger Str."};
    const QStringList VsStrNr = {"Versandscheinnr", "Empfänger Str.", "Empfänger Hausnummer"};
    const QStringList Datum = {"Versandscheinnr", "Auftragsdatum", "Lieferdatum", "Abholdatum"};
    const QStringList Bool = {"Versandscheinnr", "Unfrei"};
    const QStringList Stunden = {"Versandscheinnr", "Lieferzeit bis", "Lieferzeit von", "Abholzeit von",
                                 "Abholzeit bis"};
    const Fall Faelle[] = {
        {"the street alone without a house-number column", VsStr, "TT.MM.JJJJ", " 123456 ;Hauptstr.",
         {{1, "123456"}, {12, "Hauptstr."}}},
        {"street and trimmed house number", VsStrNr, "TT.MM.JJJJ", "1234567890;Hauptstr.;12   ",
         {{1, "1234567890"}, {12, "Hauptstr. 12"}}},
        {"an empty house number adds nothing", VsStrNr, "TT.MM.JJJJ", "12345678;Hauptstr.;  ",
         {{1, "000712345678"}, {12, "Hauptstr."}}},
        {"an 8-character number gets the station in front", VsStr, "TT.MM.JJJJ", "  12345678  ;x",
         {{1, "000712345678"}, {12, "x"}}},
        {"mask TT.MM.JJ", Datum, "TT.MM.JJ", "1;15.03.24;;01.12.99", {{1, "1"}, {5, "15.03.24"}, {56, "01.12.99"}}},
        {"mask TT.MM.JJJJ", Datum, "TT.MM.JJJJ", "1;15.03.2024;31.12.2024",
         {{1, "1"}, {5, "15.03.2024"}, {16, "31.12.2024"}}},
        {"mask JJ/MM/TT", Datum, "JJ/MM/TT", "1;24/03/15", {{1, "1"}, {5, "15.03.24"}}},
        {"mask JJJJ/MM/TT", Datum, "JJJJ/MM/TT", "1;2024/03/15", {{1, "1"}, {5, "15.03.2024"}}},
        {"a date narrower than its mask is cut by position", Datum, "TT.MM.JJJJ", "1;5.3.2024",
         {{1, "1"}, {5, "5...2.24"}}},
        {"a mask without MM gives month 00", Datum, "TT.JJJJ", "1;15.2024", {{1, "1"}, {5, "15.00.2024"}}},
        {"an empty date stays empty", Datum, "TT.MM.JJJJ", "1;;  ;", {{1, "1"}}},
        {"ja is Wahr", Bool, "", "1;ja", {{1, "1"}, {7, "Wahr"}}},
        {"1 is Wahr", Bool, "", "1; 1 ", {{1, "1"}, {7, "Wahr"}}},
        {"yes is Wahr", Bool, "", "1;Yes", {{1, "1"}, {7, "Wahr"}}},
        {"nein is Falsch", Bool, "", "1;nein", {{1, "1"}, {7, "Falsch"}}},
        {"0 is Falsch", Bool, "", "1;0", {{1, "1"}, {7, "Falsch"}}},
        {"an empty field is Falsch", Bool, "", "1;", {{1, "1"}, {7, "Falsch"}}},
        {"hours before the colon", Stunden, "", "1;17:00;8;9:15;", {{1, "1"}, {17, "17"}, {63, "8"}, {57, "9"}}},
        {"a short line leaves the missing fields empty", Stunden, "", "1;17", {{1, "1"}, {17, "17"}}},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        Layout(F.Spalten, ";", F.Maske.isEmpty() ? "TT.MM.JJJJ" : F.Maske);
        EXPECT_EQ(AsciiToKdVorgangZeile(F.Eingabe), Zeile(F.Soll));
    }
}

TEST_F(AsciiFormatTest, SeparatorAndQuoteModeOfTheLayout)
{
    struct Fall {
        const char *Name;
        QString Trenner;
        bool Quote;
        QString Eingabe;
        QString Soll;
    };
    const Fall Faelle[] = {
        {"the layout's separator inside quotes becomes a comma", "|", true, "\"A|B\"|4711|x;y",
         Zeile({{1, "A,B"}, {3, "4711"}, {4, "x,y"}}, "|")},
        {"a comma as separator: a comma inside quotes becomes a blank", ",", true, "1,\"Müller, Hans\",3",
         Zeile({{1, "1"}, {3, "Müller  Hans"}, {4, "3"}}, ",")},
        {"without quote mode the quotes are text", "|", false, "'1'|2|3",
         Zeile({{1, "\u00B41\u00B4"}, {3, "2"}, {4, "3"}}, "|")},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        Layout({"Versandscheinnr", "Kundennr", "Kundenname"}, F.Trenner, "TT.MM.JJJJ", F.Quote);
        // the readers' own values before and after
        AsciiFeldTrenner = u'#';
        AsciiFeldAnfuehrungszeichen = !F.Quote;
        EXPECT_EQ(AsciiToKdVorgangZeile(F.Eingabe), F.Soll);
        EXPECT_EQ(AsciiFeldTrenner, u'#');
        EXPECT_EQ(AsciiFeldAnfuehrungszeichen, !F.Quote);
    }
}

TEST_F(AsciiFormatTest, AnEmptyStoredSeparatorStillSeparatesThePositions)
{
    // the settings file keeps no blanks: a blank separator reads back empty
    Layout({"Versandscheinnr", "Kundennr", "Kundenname"}, " ");
    AsciiFeldTrenner = GetAsciiTrennzeichen(); // as the order import sets it
    EXPECT_EQ(AsciiToKdVorgangZeile("1;4711;Kunde"), Zeile({{1, "1"}, {3, "4711"}, {4, "Kunde"}}));
    EXPECT_EQ(AsciiTrennzeichenText, "");
    EXPECT_EQ(AsciiFeldTrenner, u';');
}

TEST_F(AsciiFormatTest, SavingReplacesTheSectionAndLoads)
{
    SchreibeTestDatei(IniDateiName, ToCp1252("[Station]\r\nNr=7\r\n\r\n[Ascii-Import]\r\nSpalten=5\r\n"
                                             "Spalte 5=Produkt\r\nAlt=1\r\n\r\n[Hub]\r\nHost=x\r\n"));
    TAsciiFormatDaten D;
    D.DateiName = "/daten/import.csv";
    D.Trennzeichen = "|";
    D.Datumsformat = "JJJJ/MM/TT";
    D.Anfuehrungszeichen = true;
    D.Spalten = {"Kundennr", "Filler", "Versandscheinnr"};
    QString Fehler;
    ASSERT_TRUE(SchreibeAsciiFormat(D, Fehler)) << Fehler.toStdString();
    const TIniFile Ini(IniDateiName);
    EXPECT_EQ(Ini.ReadSection("Ascii-Import"),
              QStringList({"DateiName", "Trennzeichen", "Datumsformat", "Anführungszeichen", "Überschrift", "Spalten",
                           "Spalte 1", "Spalte 2", "Spalte 3"}));
    EXPECT_EQ(Ini.ReadString("Ascii-Import", "Spalte 2", ""), "Filler");
    EXPECT_EQ(Ini.ReadString("Ascii-Import", "Anführungszeichen", ""), "1");
    EXPECT_EQ(Ini.ReadString("Ascii-Import", "Überschrift", ""), "0");
    EXPECT_EQ(Ini.ReadString("Hub", "Host", ""), "x");
    EXPECT_EQ(Ini.ReadString("Station", "Nr", ""), "7");
    // loaded again
    EXPECT_EQ(GetAsciiDateiName(), "/daten/import.csv");
    EXPECT_EQ(AsciiSpalte[1], 3);
    EXPECT_EQ(AsciiSpalte[2], 1);
    EXPECT_EQ(AsciiSpalte[14], 0);
    EXPECT_TRUE(AsciiAnfuehrungszeichen);
}
