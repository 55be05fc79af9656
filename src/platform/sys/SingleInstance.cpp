#include "platform/sys/SingleInstance.h"

#include <QFile>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QHash<QString, int> g_held; // name -> open descriptor, kept until the process ends

// Opens the lock file shared by all users: an existing one without O_CREAT (a file of
// another user in the sticky /tmp may refuse O_CREAT), a new one exclusively and
// readable and writable by everyone. Never follows a symbolic link.
int OeffneSperrdatei(const QByteArray &pfad)
{
    for (int versuch = 0; versuch < 3; ++versuch) {
        int fd = ::open(pfad.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == EACCES)
            fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); // flock needs no write access
        if (fd >= 0 || errno != ENOENT)
            return fd;
        fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::fchmod(fd, 0666); // regardless of the umask
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        // another process created it in between: open that one
    }
    return -1;
}
} // namespace

QString SingleInstanceLockFile(const QString &Name)
{
    QString dir = qEnvironmentVariable("TRAMBEL_LOCK_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral("/tmp");
    QString name = Name;
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return dir + QStringLiteral("/") + name + QStringLiteral(".lock");
}

bool AcquireSingleInstance(const QString &Name)
{
    if (g_held.contains(Name))
        return true;
    const int fd = OeffneSperrdatei(QFile::encodeName(SingleInstanceLockFile(Name)));
    if (fd < 0)
        return true; // no lock to be had: go on as the only instance
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool belegt = errno == EWOULDBLOCK;
        ::close(fd);
        return !belegt;
    }
    g_held.insert(Name, fd);
    return true;
}
