#include "platform/sys/SingleInstance.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QUuid>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// True when another open file description can take the lock right now.
bool FremderKannSperren(const QString &name)
{
    const int fd = ::open(QFile::encodeName(SingleInstanceLockFile(name)).constData(), O_RDWR | O_CREAT, 0600);
    if (fd < 0)
        return false;
    const bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return frei;
}

} // namespace

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstDies)
{
    const QString name = "TrambelTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces);

    // the helper program takes the lock and holds it
    QProcess kind;
    kind.start(TRAMBEL_SINGLEINSTANCE_HOLDER, {name});
    ASSERT_TRUE(kind.waitForStarted());
    QByteArray ausgabe;
    while (!ausgabe.contains("GESPERRT") && !ausgabe.contains("BELEGT") && kind.waitForReadyRead(30000))
        ausgabe += kind.readAllStandardOutput();
    ASSERT_TRUE(ausgabe.contains("GESPERRT")) << ausgabe.constData();

    EXPECT_FALSE(AcquireSingleInstance(name));
    EXPECT_FALSE(FremderKannSperren(name));

    // kill -9: the lock goes with the process.
    kind.kill();
    ASSERT_TRUE(kind.waitForFinished(30000));
    EXPECT_TRUE(AcquireSingleInstance(name));
    EXPECT_TRUE(AcquireSingleInstance(name)); // the holder may ask again
    EXPECT_FALSE(FremderKannSperren(name));   // but no other open file description gets it
    QFile::remove(SingleInstanceLockFile(name));
}

TEST(SingleInstance, LockFileIsMachineWide)
{
    EXPECT_EQ(SingleInstanceLockFile("Trambelware"), "/tmp/Trambelware.lock");

    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    qputenv("TRAMBEL_LOCK_DIR", tmp.path().toUtf8());
    struct Zurueck { ~Zurueck() { qunsetenv("TRAMBEL_LOCK_DIR"); } } zurueck;

    // created for every user, whatever the umask
    const mode_t alt = ::umask(077);
    EXPECT_TRUE(AcquireSingleInstance("Offen"));
    ::umask(alt);
    EXPECT_EQ(QFileInfo(tmp.path() + "/Offen.lock").permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
                  | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);

    // a symbolic link in place of the lock file is not followed
    ASSERT_TRUE(QFile::link(tmp.path() + "/ziel", tmp.path() + "/Link.lock"));
    EXPECT_TRUE(AcquireSingleInstance("Link")); // cannot be opened: go on
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/ziel"));

    // no lock file to be had at all: go on as the only instance
    qputenv("TRAMBEL_LOCK_DIR", (tmp.path() + "/fehlt/nicht/da").toUtf8());
    EXPECT_TRUE(AcquireSingleInstance("Ohne"));
}
