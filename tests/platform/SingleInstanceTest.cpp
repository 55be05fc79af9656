#include "platform/sys/SingleInstance.h"

#include <QDir>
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

// Sets an environment variable for one test and puts the old value back.
struct TUmgebung {
    QByteArray Name, Alt;
    bool Hatte;
    TUmgebung(const char *name, const QByteArray &wert) : Name(name), Alt(qgetenv(name)), Hatte(qEnvironmentVariableIsSet(name))
    {
        if (wert.isNull())
            qunsetenv(name);
        else
            qputenv(name, wert);
    }
    ~TUmgebung()
    {
        if (Hatte)
            qputenv(Name.constData(), Alt);
        else
            qunsetenv(Name.constData());
    }
};

TEST(SingleInstance, LockFileIsTheUserSessionsOwn)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString lauf = tmp.path() + "/run";
    ASSERT_EQ(::mkdir(QFile::encodeName(lauf).constData(), 0700), 0);
    TUmgebung run("XDG_RUNTIME_DIR", QFile::encodeName(lauf));
    EXPECT_EQ(SingleInstanceLockFile("Trambelware"), lauf + "/Trambelware.lock");

    // for the owner alone, whatever the umask
    const mode_t alt = ::umask(0);
    EXPECT_TRUE(AcquireSingleInstance("Eigen"));
    ::umask(alt);
    EXPECT_EQ(QFileInfo(lauf + "/Eigen.lock").permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // a symbolic link in place of the lock file is not followed
    ASSERT_TRUE(QFile::link(lauf + "/ziel", lauf + "/Link.lock"));
    EXPECT_TRUE(AcquireSingleInstance("Link")); // cannot be opened: go on
    EXPECT_FALSE(QFileInfo::exists(lauf + "/ziel"));

    // a session folder that belongs to somebody else is not taken
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(lauf).constData(), 65534, 65534), 0);
        EXPECT_FALSE(SingleInstanceLockFile("Trambelware").startsWith(lauf));
    }

    // without a session folder: a folder of the user's own in the temp folder
    TUmgebung ohne("XDG_RUNTIME_DIR", QByteArray());
    TUmgebung temp("TMPDIR", QFile::encodeName(tmp.path()));
    const QString eigener = tmp.path() + "/trambel-" + QString::number(::geteuid());
    EXPECT_EQ(SingleInstanceLockFile("Trambelware"), eigener + "/Trambelware.lock");
    EXPECT_EQ(QFileInfo(eigener).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther
                                                   | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
              QFile::Permissions());

    // a folder of that name that is a link elsewhere is not taken
    QDir(eigener).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/fremd"));
    ASSERT_TRUE(QFile::link(tmp.path() + "/fremd", eigener));
    EXPECT_FALSE(SingleInstanceLockFile("Trambelware").startsWith(eigener));
    EXPECT_FALSE(SingleInstanceLockFile("Trambelware").startsWith(tmp.path() + "/fremd"));
}
