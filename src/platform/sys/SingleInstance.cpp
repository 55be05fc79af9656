#include "platform/sys/SingleInstance.h"

#include "platform/sys/Folders.h"

#include <QFile>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QHash<QString, int> g_held; // name -> open descriptor, kept until the process ends
} // namespace

QString SingleInstanceLockFile(const QString &Name)
{
    QString name = Name;
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return Folders::TempFolder() + name + QStringLiteral(".lock");
}

bool AcquireSingleInstance(const QString &Name)
{
    if (g_held.contains(Name))
        return true;
    // the user's own folder; the file for the owner alone, never through a link
    const int fd = ::open(QFile::encodeName(SingleInstanceLockFile(Name)).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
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
