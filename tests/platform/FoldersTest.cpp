/*
 * Checks how Windows paths become native ones and where the base folders lie with and without
 * their environment variables. The expected drive paths are built from CommonAppDataFolder(), so
 * the path table holds whatever data home the machine has. The second test changes the process
 * environment and the stored data folder, which later tests in the same process would see, so it
 * saves the old values first and puts them back after its checks.
 */
#include "platform/sys/Folders.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Folders, NativePath)
{
    const QString daten = Folders::CommonAppDataFolder();
    // Only the drive letter is lowered: "d:\Export\Hub.EXP" becomes "drives/d/Export/Hub.EXP".
    // Paths without a drive get no prefix, and outer blanks are dropped.
    struct { const char *ein; QString aus; } faelle[] = {
        {"C:\\Trambel\\Daten\\", daten + "drives/c/Trambel/Daten/"},
        {"d:\\Export\\Hub.EXP", daten + "drives/d/Export/Hub.EXP"},
        {"C:", daten + "drives/c"},
        {"\\\\server\\share\\Dir", "//server/share/Dir"},
        {"Save_Exx\\Archive", "Save_Exx/Archive"},
        {"/var/lib/trambel/", "/var/lib/trambel/"},
        {"  relativ\\A ", "relativ/A"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Folders::NativePath(QString::fromLatin1(f.ein)), f.aus) << f.ein;
}

TEST(Folders, EnvironmentAndDataFolder)
{
    const QByteArray altData = qgetenv("XDG_DATA_HOME");
    const QByteArray altConf = qgetenv("XDG_CONFIG_HOME");
    const QByteArray altRes = qgetenv("TRAMBEL_RESOURCE_DIR");
    qputenv("XDG_DATA_HOME", "/srv/daten");
    qputenv("XDG_CONFIG_HOME", "/srv/conf/");
    qputenv("TRAMBEL_RESOURCE_DIR", "/srv/res");
    EXPECT_EQ(Folders::CommonAppDataFolder(), "/srv/daten/");
    EXPECT_EQ(Folders::WindowsFolder(), "/srv/conf/");
    EXPECT_EQ(Folders::ResourceFolder(), "/srv/res/");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("TRAMBEL_RESOURCE_DIR");
    EXPECT_EQ(Folders::CommonAppDataFolder(), QDir::homePath() + "/.local/share/");
    EXPECT_EQ(Folders::WindowsFolder(), QDir::homePath() + "/.config/");
    // In this line TRAMBEL_RESOURCE_DIR is the macro, a literal joined with "/" at compile time,
    // not the environment variable just removed.
    EXPECT_EQ(Folders::ResourceFolder(), QStringLiteral(TRAMBEL_RESOURCE_DIR "/"));
    if (!altData.isNull()) qputenv("XDG_DATA_HOME", altData);
    if (!altConf.isNull()) qputenv("XDG_CONFIG_HOME", altConf);
    if (!altRes.isNull()) qputenv("TRAMBEL_RESOURCE_DIR", altRes);

    EXPECT_TRUE(Folders::ProgramFolder().endsWith('/'));
    EXPECT_TRUE(Folders::TempFolder().endsWith('/'));
    EXPECT_TRUE(Folders::PersonalFolder().endsWith('/'));
    const QString alt = Folders::DataFolder();
    Folders::SetDataFolder("/srv/Wendrel");
    EXPECT_EQ(Folders::DataFolder(), "/srv/Wendrel/");
    Folders::SetDataFolder(alt);
}
