/*
 * Pins down, byte for byte, the conversion between QString and the Windows-1252 and 850 code
 * pages, and the way TIniFile reads, changes and rewrites ini files in several encodings. The
 * code-page tests work purely in memory. The ini tests mostly put raw bytes on disk, read them
 * through a TIniFile, write through it and compare the resulting file bytes. Several TIniFile
 * objects, and in one test three processes, share a single file, so these tests also fix that a
 * write reaches the disk at once and keeps what others wrote.
 */
#include "SettingsFixture.h"

#include "platform/ini/IniFile.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <memory>
#include <sys/stat.h>

TEST(Codepage, Cp1252UmlauteUndEuro)
{
    const QString text = QStringLiteral("Größe ÄÖÜ äöü ß 12 €");
    const QByteArray b = ToCp1252(text);
    // The literal is split after \xDF because a hex escape takes every hex digit that follows;
    // unsplit, the "e" of "Größe" would become part of the escape.
    EXPECT_EQ(b, QByteArray("Gr\xF6\xDF" "e \xC4\xD6\xDC \xE4\xF6\xFC \xDF 12 \x80"));
    EXPECT_EQ(FromCp1252(b), text);
    // not in the code page
    EXPECT_EQ(ToCp1252(QStringLiteral("Łódź ✓")), QByteArray("?\xF3" "d? ?"));
    // the undefined bytes survive a round trip
    EXPECT_EQ(ToCp1252(FromCp1252(QByteArray("\x81\x8D"))), QByteArray("\x81\x8D"));
}

TEST(Codepage, Cp1252JedesByteEinZeichenUndZurueck)
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle += char(b);
    const QString text = FromCp1252(alle);
    // An ASSERT, since the at() calls below need all 256 positions to exist.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x41), QChar(u'A'));
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x8A), QChar(0x0160));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0x9D), QChar(0x009D)); // undefined: the control of the same number
    EXPECT_EQ(text.at(0xE4), QChar(0x00E4));
    // Getting all 256 bytes back means that no two bytes may share a character.
    EXPECT_EQ(ToCp1252(text), alle);
    // Empty input must give a null result, not merely an empty one; isNull() tells the two apart.
    EXPECT_TRUE(FromCp1252(QByteArray()).isNull());
    EXPECT_TRUE(ToCp1252(QString()).isNull());
}

TEST(Codepage, Cp850UmlauteUndEuro)
{
    const QString text = QStringLiteral("Größe ÄÖÜ äöü ß");
    const QByteArray b = ToCp850(text);
    // The same letters have other bytes than in Windows-1252: ö is 0x94 here and 0xF6 there, so
    // mixing up the two converters shows at once.
    EXPECT_EQ(b, QByteArray("Gr\x94\xE1" "e \x8E\x99\x9A \x84\x94\x81 \xE1"));
    EXPECT_EQ(FromCp850(b), text);
    // This code page has no euro sign, so it becomes one question mark, while ToCp1252 gives 0x80.
    EXPECT_EQ(ToCp850(QStringLiteral("5 €")), QByteArray("5 ?"));
}

class IniFileTest : public SettingsTest {};

TEST_F(IniFileTest, LiestWindowsDateiOhneRuecksichtAufGrossKlein)
{
    const QString datei = pfad("a.ini");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // mixed line ends, a comment, blanks around keys and values, an umlaut key
    f.write("; Kommentar\r\n[System]\r\n  EuroStart = 1.1.2002 \nRechnung=1\r\nAn=7\r\n"
            "Produktpr\xFC" "fung =1\n[Rechnung]\r\nIBAN.Gr\xF6\xDF" "e=9\r\nSkonto=2,5\r\nRabatt=1.25\r\n");
    // Closing flushes the buffered bytes; the TIniFile below opens the file by its path and would
    // otherwise miss them.
    f.close();
    TIniFile ini(datei);
    EXPECT_EQ(ini.ReadString("system", "EUROSTART", ""), "1.1.2002");
    EXPECT_EQ(ini.ReadInteger("SYSTEM", "rechnung", 0), 1);
    EXPECT_TRUE(ini.ReadBool("System", "An", false)); // any non-zero integer is true
    // The blank before the equals sign in the file and the one at the end of the requested name
    // must both be ignored for this lookup to match.
    EXPECT_TRUE(ini.ReadBool("System", "Produktprüfung ", false));
    EXPECT_EQ(ini.ReadInteger("rechnung", "iban.größe", 0), 9);
    // Both decimal signs are accepted: "2,5" gives 2.5 and "1.25" gives 1.25.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Rechnung", "Skonto", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Rechnung", "Rabatt", 0), 1.25);
    EXPECT_EQ(ini.ReadDate("System", "EuroStart", QDate()), QDate(2002, 1, 1));
    // missing key, missing section, a value that is no number
    EXPECT_EQ(ini.ReadString("System", "Fehlt", "x"), "x");
    EXPECT_EQ(ini.ReadInteger("Nirgends", "Rechnung", 42), 42);
    // The value is "1.1.2002"; a leading digit is not enough, so the default 42 comes back instead
    // of 1.
    EXPECT_EQ(ini.ReadInteger("System", "EuroStart", 42), 42);
    // Lookups ignore case, but listings return the keys in file order, spelled as in the file and
    // without surrounding blanks.
    EXPECT_EQ(ini.ReadSection("system"), QStringList({"EuroStart", "Rechnung", "An", "Produktprüfung"}));
    EXPECT_EQ(ini.ReadSectionValues("Rechnung"), QStringList({"IBAN.Größe=9", "Skonto=2,5", "Rabatt=1.25"}));
    EXPECT_TRUE(ini.SectionExists("RECHNUNG"));
    EXPECT_TRUE(ini.ValueExists("rechnung", "SKONTO"));
    EXPECT_FALSE(ini.ValueExists("Rechnung", "Kommentar"));
}

TEST_F(IniFileTest, FehlendeDateiLiefertVorgaben)
{
    TIniFile ini(pfad("gibtsnicht.ini"));
    // A file that does not exist counts as empty, not as a read error.
    EXPECT_FALSE(ini.LesenFehlgeschlagen());
    EXPECT_EQ(ini.ReadString("A", "B", "vorgabe"), "vorgabe");
    EXPECT_TRUE(ini.ReadBool("A", "B", true));
    EXPECT_FALSE(QFileInfo::exists(pfad("gibtsnicht.ini")));
}

TEST_F(IniFileTest, SchreibtCp1252MitCrLfUndBoolAlsNullEins)
{
    const QString datei = pfad("neu.ini");
    TIniFile ini(datei);
    EXPECT_TRUE(ini.WriteString("Label-Drucker", "Länge", "1490"));
    EXPECT_TRUE(ini.WriteBool("Label-Drucker", "ZPL", true));
    EXPECT_TRUE(ini.WriteBool("Label-Drucker", "Querformat", false));
    EXPECT_TRUE(ini.WriteFloat("Versicherung", "FreiBisEuro", 500.5));
    EXPECT_TRUE(ini.WriteString("label-drucker", "länge", "1500")); // same key, other case
    // No UpdateFile call comes before this check, so each write must already be on disk. The
    // second write of the key replaced 1490 by 1500 in its old place and kept the spelling
    // "Länge".
    EXPECT_EQ(lies(datei), QByteArray("[Label-Drucker]\r\nL\xE4nge=1500\r\nZPL=1\r\nQuerformat=0\r\n\r\n"
                                      "[Versicherung]\r\nFreiBisEuro=500,5\r\n"));
    // a second object on the same file sees the writes, and its own writes keep them
    TIniFile zweite(datei);
    EXPECT_EQ(zweite.ReadInteger("Label-Drucker", "Länge", 0), 1500);
    EXPECT_TRUE(zweite.DeleteKey("Label-Drucker", "ZPL"));
    // This object was created before the other one deleted ZPL. Writing out its older state would
    // bring the key back, so the write has to build on the current file.
    EXPECT_TRUE(ini.WriteString("Label-Drucker", "Drucker", "Zebra"));
    TIniFile dritte(datei);
    EXPECT_FALSE(dritte.ValueExists("Label-Drucker", "ZPL"));
    EXPECT_EQ(dritte.ReadString("Label-Drucker", "Drucker", ""), "Zebra");
    EXPECT_TRUE(dritte.EraseSection("LABEL-DRUCKER"));
    EXPECT_EQ(TIniFile(datei).ReadSections(), QStringList({"Versicherung"}));
    // no temporary files left beside it
    EXPECT_EQ(QDir(pfad("")).entryList(QDir::Files), QStringList({"neu.ini"}));
}

TEST_F(IniFileTest, Utf8MitBomBleibtUtf8)
{
    const QString datei = pfad("utf8.ini");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF[Kunden]\nOrt=K\xC3\xB6ln\n");
    f.close();
    TIniFile ini(datei);
    EXPECT_EQ(ini.ReadString("Kunden", "Ort", ""), "Köln");
    EXPECT_TRUE(ini.WriteString("Kunden", "Straße", "Hauptstraße €"));
    // The byte order mark stays and the new text is UTF-8, yet the bare line feeds of the input
    // have become CR LF.
    EXPECT_EQ(lies(datei), QByteArray("\xEF\xBB\xBF[Kunden]\r\nOrt=K\xC3\xB6ln\r\nStra\xC3\x9F" "e=Hauptstra\xC3\x9F" "e \xE2\x82\xAC\r\n"));
    // a BOM before text that is not UTF-8 is read as Windows-1252
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 0xF6 followed by "l" is no valid UTF-8 sequence, which makes the byte order mark misleading.
    f.write("\xEF\xBB\xBF[Kunden]\r\nOrt=K\xF6ln\r\n");
    f.close();
    EXPECT_EQ(TIniFile(datei).ReadString("Kunden", "Ort", ""), "Köln");
}

// What Linux editors write: UTF-8 without a BOM, and Windows' Unicode files.
TEST_F(IniFileTest, Utf8OhneBomUndUtf16WerdenGelesenUndSoGeschrieben)
{
    const QString datei = pfad("linux.ini");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Schl\xC3\xBCssel]\nText=gem\xC3\xA4\xC3\x9F\n");
    f.close();
    TIniFile ini(datei);
    EXPECT_EQ(ini.ReadString("Schlüssel", "Text", "fehlt"), "gemäß");
    EXPECT_TRUE(ini.WriteString("Schlüssel", "Ort", "Köln"));
    EXPECT_EQ(lies(datei), QByteArray("[Schl\xC3\xBCssel]\r\nText=gem\xC3\xA4\xC3\x9F\r\nOrt=K\xC3\xB6ln\r\n"));

    for (const bool Klein : {true, false}) {
        SCOPED_TRACE(Klein ? "UTF-16LE" : "UTF-16BE");
        const QString u16 = pfad(Klein ? "le.ini" : "be.ini");
        QStringEncoder enc(Klein ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        // The encoder writes no byte order mark by default, so it is put in front by hand.
        const QByteArray Bom = Klein ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        QFile g(u16);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(Bom + QByteArray(enc.encode(QStringLiteral("[Größe]\r\nBreite=970\r\n"))));
        g.close();
        TIniFile u(u16);
        EXPECT_EQ(u.ReadInteger("größe", "Breite", 0), 970);
        EXPECT_TRUE(u.WriteString("Größe", "Länge", "1490"));
        QStringEncoder enc2(Klein ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        EXPECT_EQ(lies(u16), Bom + QByteArray(enc2.encode(QStringLiteral("[Größe]\r\nBreite=970\r\nLänge=1490\r\n"))));
    }

    // pure ASCII stays a Windows file: a new umlaut goes in as Windows-1252
    const QString ascii = pfad("ascii.ini");
    // ASCII bytes are the same in both encodings and give no hint of UTF-8, so ä must be stored as
    // E4, not as C3 A4.
    schreibe(ascii, {"[A]", "B=1"});
    EXPECT_TRUE(TIniFile(ascii).WriteString("A", "C", "ä"));
    EXPECT_EQ(lies(ascii), QByteArray("[A]\r\nB=1\r\nC=\xE4\r\n"));
}

TEST_F(IniFileTest, DreiProzesseVerlierenKeinenSchreibvorgang)
{
    const QString datei = pfad("geteilt.ini");
    std::vector<std::unique_ptr<QProcess>> Schreiber;
    for (int k = 0; k < 3; ++k) {
        Schreiber.push_back(std::make_unique<QProcess>());
        // start() does not wait for the process to end, so the three writers can overlap on the
        // same file.
        Schreiber.back()->start(TRAMBEL_INI_SCHREIBER, {datei, QStringLiteral("Prozess%1").arg(k), "300"});
    }
    for (auto &p : Schreiber) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString(); // every write reported true
    }
    const TIniFile ini(datei);
    for (int k = 0; k < 3; ++k) {
        const QString Sektion = QStringLiteral("Prozess%1").arg(k);
        // Each process has its own section, so a write lost to another process shows as a count
        // below 300.
        EXPECT_EQ(ini.ReadSection(Sektion).size(), 300) << Sektion.toStdString();
        EXPECT_EQ(ini.ReadInteger(Sektion, "Wert299", -1), 299);
    }
}

TEST_F(IniFileTest, FehlgeschlageneSchreibvorgaengeMeldenFalse)
{
    // the folder of the file is a file: nothing can be written there
    schreibe(pfad("block"), {"x"});
    // "block" is a regular file, so no path below it can be created.
    TIniFile ini(pfad("block/a.ini"));
    EXPECT_FALSE(ini.WriteString("A", "B", "C"));
    EXPECT_FALSE(ini.LetzterFehler().isEmpty());
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(ini.ReadString("A", "B", "leer"), "leer"); // the failed write left nothing behind
}

TEST_F(IniFileTest, GeheimeDateiNurFuerDenEigentuemer)
{
    TIniFile geheim(pfad("geheim.ini"), true);
    ASSERT_TRUE(geheim.WriteString("Datenbank", "Kennwort", "x"));
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(pfad("geheim.ini")).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // an existing file keeps its permissions
    schreibe(pfad("offen.ini"), {"[A]"});
    // Setting the mode explicitly makes the starting point independent of the umask.
    chmod(QFile::encodeName(pfad("offen.ini")).constData(), 0644);
    // The flag is the same as above, yet 0644 must remain: it decides the mode only when the file
    // is created.
    ASSERT_TRUE(TIniFile(pfad("offen.ini"), true).WriteString("A", "B", "1"));
    ASSERT_EQ(stat(QFile::encodeName(pfad("offen.ini")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}
