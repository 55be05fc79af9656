#include "platform/sys/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QUuid>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdio>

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

// Run as a child by the test below: takes the lock, reports it and waits for its end.
TEST(SingleInstanceChild, HoldLock)
{
    const QString name = qEnvironmentVariable("TRAMBEL_LOCK_CHILD");
    if (name.isEmpty())
        return; // only meaningful as the child process
    const bool ok = AcquireSingleInstance(name);
    std::printf("%s\n", ok ? "GESPERRT" : "BELEGT");
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
}

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstDies)
{
    const QString name = "TrambelTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces);

    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TRAMBEL_LOCK_CHILD", name);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SingleInstanceChild.HoldLock"});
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
}
