#include "platform/sys/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
QHash<QString, int> g_held; // name -> open descriptor, kept until the process ends
}

QString SingleInstanceLockFile(const QString &Name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::tempPath();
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
    const QByteArray pfad = QFile::encodeName(SingleInstanceLockFile(Name));
    const int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    g_held.insert(Name, fd);
    return true;
}
