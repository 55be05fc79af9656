/*
 * Works out the folders the program uses, taking each from an environment variable, Qt or a
 * default below the home folder. Folder results pass through one helper that ends them in a slash,
 * so callers can append a file name directly. The data folder is the one piece of state: it stays
 * empty until it is set, and setting it first translates a Windows path into a local one.
 * Temporary files get a stricter search, which tests candidates for ownership and creates a
 * private folder where needed.
 */
#include "platform/sys/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#ifndef TRAMBEL_RESOURCE_DIR
#define TRAMBEL_RESOURCE_DIR ""
#endif

namespace {

QString WithSlash(QString p)
{
    // An empty path stays empty; a slash added to it would name the root folder.
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString FromEnv(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name)).trimmed();
}

QString g_dataFolder;

// A folder that only this user owns: a real folder (no symbolic link) whose
// owner is this user. Anlegen creates it for the owner alone and takes the
// rights of others from one that exists.
bool EigenerOrdner(const QString &Pfad, bool Anlegen)
{
    const QByteArray p = QFile::encodeName(Pfad);
    struct stat st {};
    // lstat describes a symbolic link itself, not its target, so a link fails the S_ISDIR test
    // below. If something else takes the name before mkdir runs, mkdir fails and the folder is
    // refused.
    if (::lstat(p.constData(), &st) != 0) {
        if (!Anlegen || ::mkdir(p.constData(), 0700) != 0 || ::lstat(p.constData(), &st) != 0)
            return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if (Anlegen && (st.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

namespace Folders {

QString ProgramFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    return WithSlash(QDir::cleanPath(dir));
}

QString ResourceFolder()
{
    QString dir = FromEnv("TRAMBEL_RESOURCE_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(TRAMBEL_RESOURCE_DIR);
    // Reached when neither the environment at run time nor the build names a folder.
    if (dir.isEmpty())
        dir = ProgramFolder();
    return WithSlash(dir);
}

QString CommonAppDataFolder()
{
    QString dir = FromEnv("XDG_DATA_HOME");
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share");
    return WithSlash(dir);
}

QString PersonalFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return WithSlash(dir);
}

QString ConfigFolder()
{
    QString dir = FromEnv("XDG_CONFIG_HOME");
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config");
    return WithSlash(dir);
}

QString WindowsFolder()
{
    return ConfigFolder();
}

QString TempFolder()
{
    const QString laufzeit = FromEnv("XDG_RUNTIME_DIR");
    // Passing false only checks this folder: it is neither created nor are its rights changed.
    if (!laufzeit.isEmpty() && EigenerOrdner(laufzeit, false))
        return WithSlash(laufzeit);
    // The user id in the name keeps users of a shared temp folder apart.
    const QString eigener = QDir::tempPath() + QStringLiteral("/trambel-") + QString::number(::geteuid());
    if (EigenerOrdner(eigener, true))
        return WithSlash(eigener);
    // someone else holds that name: a folder in the home folder
    const QString heim = QDir::homePath() + QStringLiteral("/.cache");
    QDir().mkpath(heim);
    if (EigenerOrdner(heim + QStringLiteral("/trambel-tmp"), true))
        return WithSlash(heim + QStringLiteral("/trambel-tmp"));
    return ProgramFolder();
}

QString DataFolder()
{
    return g_dataFolder;
}

void SetDataFolder(const QString &path)
{
    g_dataFolder = WithSlash(NativePath(path));
}

QString NativePath(const QString &windowsPath)
{
    QString p = windowsPath.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "X:/rest" or "X:" -> <common app data>/drives/x/rest
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter()) {
        // "D:\Daten\a.db" becomes "drives/d/Daten/a.db" below the common folder. Leading slashes
        // are dropped so that one separator is put back.
        QString rest = p.mid(2);
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        QString out = CommonAppDataFolder() + QStringLiteral("drives/") + p.at(0).toLower();
        // "D:" gives "drives/d", while "D:\" keeps its closing slash.
        if (!rest.isEmpty() || p.size() > 2)
            out += QLatin1Char('/') + rest;
        return out;
    }
    return p;
}

} // namespace Folders
