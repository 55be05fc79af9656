#include "base/NV_Windows.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Version.h"

#include <QDesktopServices>
#include <QUrl>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Waits for a file another process writes; gives up after ten seconds.
QByteArray WarteAufDatei(const QString &pfad)
{
    for (int i = 0; i < 200; ++i) {
        QFile f(pfad);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray inhalt = f.readAll();
            if (inhalt.endsWith("ENDE\n"))
                return inhalt;
        }
        QThread::msleep(50);
    }
    return {};
}

} // namespace

TEST(Windows, AppendBuildNr)
{
    SysVersion::SetProgramFileVersion("8.0.18.253");
    Word ma, mi, re, bu;
    GetDateiVersion(ma, mi, re, bu);
    EXPECT_EQ(QString("%1.%2.%3.%4").arg(ma).arg(mi).arg(re).arg(bu), "8.0.18.253");
    QString s = "alt";
    AppendBuildNr(s);
    EXPECT_EQ(s, " (Build 253)");
    SysVersion::SetProgramFileVersion("1.2");
    AppendBuildNr(s);
    EXPECT_EQ(s, " (Build 0)");
    SysVersion::SetProgramFileVersion(QString());
}

TEST(Windows, ExecuteProgrammPassesArgumentsWithoutAShell)
{
    EXPECT_TRUE(ExecuteArgumente("   ").isEmpty());
    EXPECT_EQ(ExecuteArgumente(" /a \"b c\" ;rm "), QStringList({"/a", "b c", ";rm"}));

    QTemporaryDir tmp;
    const QString skript = tmp.path() + "/zeige.sh";
    QFile f(skript);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n{ echo \"$#\"; pwd; for a in \"$@\"; do echo \"[$a]\"; done; echo ENDE; } > \"$OUT\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    qputenv("OUT", QFile::encodeName(tmp.path() + "/leer.txt"));
    ASSERT_TRUE(ExecuteProgramm(skript, "   ", tmp.path(), 1, true));
    EXPECT_EQ(WarteAufDatei(tmp.path() + "/leer.txt"), "0\n" + QFile::encodeName(tmp.path()) + "\nENDE\n");

    qputenv("OUT", QFile::encodeName(tmp.path() + "/args.txt"));
    ASSERT_TRUE(ExecuteProgramm(skript, "a;touch x $(id) \"b c\"", tmp.path(), 1, true));
    EXPECT_EQ(WarteAufDatei(tmp.path() + "/args.txt"),
              "4\n" + QFile::encodeName(tmp.path()) + "\n[a;touch]\n[x]\n[$(id)]\n[b c]\nENDE\n");
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/x"));
    qunsetenv("OUT");
}

TEST(Windows, ExecuteProgrammFailure)
{
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({1});
    EXPECT_FALSE(ExecuteProgramm("/gibt/es/nicht", QString(), QString(), 1, false));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_FALSE(ExecuteProgramm("/gibt/es/nicht", QString(), QString(), 1, true));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown().first().text, "Execute-Fehler : 2");
    // the platform's standard error dialog, not the program's own box
    EXPECT_EQ(DialogSeam::Shown().first().caption, "Fehler");
    EXPECT_EQ(DialogSeam::Shown().first().buttons, QStringList({"OK"}));
    DialogSeam::SetScript(nullptr);
    DialogSeam::ClearShown();
}

TEST(Windows, HostFoldersAndApplets)
{
    QString host, ip;
    if (GetLocalHostIP(host, ip)) {
        EXPECT_FALSE(host.isEmpty());
        EXPECT_EQ(ip.count('.'), 3);
    }
    QString pfad;
    GetSpecialFolder(nullptr, sfPersonal, true, pfad);
    EXPECT_TRUE(pfad.endsWith('/'));
    GetSpecialFolder(nullptr, sfCommonAppData, false, pfad);
    EXPECT_TRUE(pfad.endsWith('/'));
    EXPECT_FALSE(RunControlPanel("ODBCCP32.CPL"));
    EXPECT_EQ(WindowsVersion().Plattform, 3);
}

namespace {
class UrlFaenger : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Oeffne(const QUrl &url) { urls << url; }
};
}

TEST(Windows, ShellExecuteDateiOpensAddressesAndFiles)
{
    UrlFaenger f;
    for (const char *schema : {"mailto", "https", "file"})
        QDesktopServices::setUrlHandler(schema, &f, "Oeffne");
    ShellExecuteDatei("mailto:info@example.com");
    ShellExecuteDatei("https://example.com/track?nr=1 2");
    ShellExecuteDatei("/tmp/Liste.pdf");
    ShellExecuteDatei("C:\\Daten\\Brief.doc");
    for (const char *schema : {"mailto", "https", "file"})
        QDesktopServices::unsetUrlHandler(schema);
    ASSERT_EQ(f.urls.size(), 4);
    EXPECT_EQ(f.urls[0].toString(), "mailto:info@example.com");
    EXPECT_EQ(f.urls[1].host(), "example.com");
    EXPECT_EQ(f.urls[2].toLocalFile(), "/tmp/Liste.pdf");
    EXPECT_EQ(f.urls[3].toLocalFile(), Folders::CommonAppDataFolder() + "drives/c/Daten/Brief.doc");
}

#include "WindowsTest.moc"
