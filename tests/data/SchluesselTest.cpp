// The scramble keys come from the station settings file; without it the built-in
// values stay.
#include "SettingsFixture.h"

#include "base/NV_Security.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/LokaleIni.h"
#include "platform/zip/Zip.h"

// Runs the start-up reading of Trambel.ini and compares the process-wide keys, passwords and
// unpack limits with what the file said. Each test writes the file, calls starte() and then looks
// at the globals. The two scramble keys outlive a test, so SetUp saves them and TearDown puts them
// back before the base fixture is torn down.
class Schluessel : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        altEinstellungen = ScrambleKey();
        altZugang = AccessScrambleKey();
    }
    void TearDown() override
    {
        SetScrambleKey(altEinstellungen);
        SetAccessScrambleKey(altZugang);
        SettingsTest::TearDown();
    }
    bool starte()
    {
        InitLokalIniDatei();
        InitDirectories(pfad("prog"));
        return ReadIniSettings();
    }
    uint8_t altEinstellungen = 0;
    QString altZugang;
};

TEST_F(Schluessel, ProxyKennwortUndZugangMitDenSchluesselnDerDatei)
{
    // the proxy password scrambled with a key other than the built-in one
    const uint8_t anders = uint8_t(altEinstellungen ^ 0x5A);
    // The XOR flips four bits, so anders differs from whatever key was built in: 0x01 would give
    // 0x5B. EncryptString works with the key in force, so the key is switched just around that
    // call.
    SetScrambleKey(anders);
    const QString uidc = EncryptString("Proxy-Geheim");
    SetScrambleKey(altEinstellungen);
    // Without this check the test could pass although the Einstellungen entry was ignored.
    ASSERT_NE(DecryptString(uidc), "Proxy-Geheim");

    schreibe(wendrel() + "Trambel.ini", {"[Schlüssel]", "Einstellungen=" + QString::number(anders),
                                         "Zugang=Anderer Zugang", "[Proxy]", "UIDC=" + uidc});
    ASSERT_TRUE(starte());
    EXPECT_EQ(ProxyPasswort, "Proxy-Geheim");
    EXPECT_EQ(ScrambleKey(), anders);
    EXPECT_EQ(AccessScrambleKey(), "Anderer Zugang");
}

TEST_F(Schluessel, ArchivKennwortAusDerDateiSonstDasEingebaute)
{
    schreibe(wendrel() + "Trambel.ini", {"[Schlüssel]", "Archiv=Anderes"});
    ASSERT_TRUE(starte());
    EXPECT_EQ(ZipPasswort, "Anderes");
    // An empty entry counts as missing, and the value of the first start must not linger.
    schreibe(wendrel() + "Trambel.ini", {"[Schlüssel]", "Archiv="});
    ASSERT_TRUE(starte());
    EXPECT_EQ(ZipPasswort, "kovel");
}

// The limits of unpacking come from [Archiv]; missing or invalid values keep the defaults.
TEST_F(Schluessel, EntpackGrenzenAusDerDateiSonstDieEingebauten)
{
    const Zip::TEntpackGrenzen Alt = Zip::EntpackGrenzen();
    schreibe(wendrel() + "Trambel.ini", {"[Archiv]", "MaxGroesseMB=64", "MaxVerhaeltnis=50"});
    ASSERT_TRUE(starte());
    EXPECT_EQ(Zip::EntpackGrenzen().MaxBytes, qint64(64) * 1024 * 1024);
    EXPECT_EQ(Zip::EntpackGrenzen().MaxVerhaeltnis, 50);
    // 0 and a non-number are both refused: 1024 MB and 200 come back, not the 64 and 50 read
    // before.
    schreibe(wendrel() + "Trambel.ini", {"[Archiv]", "MaxGroesseMB=0", "MaxVerhaeltnis=x"});
    ASSERT_TRUE(starte());
    EXPECT_EQ(Zip::EntpackGrenzen().MaxBytes, qint64(1024) * 1024 * 1024);
    EXPECT_EQ(Zip::EntpackGrenzen().MaxVerhaeltnis, 200);
    Zip::SetzeEntpackGrenzen(Alt);
}

TEST_F(Schluessel, UngueltigeSchluesselLassenDieEingebauten)
{
    ASSERT_TRUE(starte()); // the built-in SQL key, whatever ran before
    const QString sqlKennwort = VerschluesseleSqlKennwort("8263");
    // 300 does not fit a uint8_t and would become 44 if cut to eight bits.
    schreibe(wendrel() + "Trambel.ini",
             {"[Schlüssel]", "Einstellungen=300", "Zugang=", "SqlKennwort=ABCD", "[Datenbank]",
              "SQLUserPassword=" + sqlKennwort});
    ASSERT_TRUE(starte());
    EXPECT_EQ(ScrambleKey(), altEinstellungen);
    EXPECT_EQ(AccessScrambleKey(), altZugang);
    EXPECT_EQ(SQLUserPassword, "8263"); // a key of the wrong length: the built-in one
}
