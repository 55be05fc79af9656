/*
 * Starts programs without a shell, opens documents through the desktop and fixes the time zone for
 * the run. StartDetached checks the program and the work folder before it starts anything, so that
 * the usual failures yield a definite error number.
 */
#include "platform/sys/Process.h"

#include "platform/sys/Folders.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <ctime>

namespace SysProcess {

bool StartDetached(const QString &Program, const QStringList &Arguments, const QString &WorkDir,
                   int *ErrorCode, qint64 *Pid)
{
    auto fehler = [&](int code) {
        if (ErrorCode)
            *ErrorCode = code;
        return false;
    };
    if (Program.trimmed().isEmpty())
        return fehler(ENOENT);
    QString programm = Folders::NativePath(Program);
    // A bare name is searched in the PATH. Anything with a '/' is taken as a path, and a relative
    // one counts from this process's current folder, not from WorkDir.
    if (!programm.contains(QLatin1Char('/'))) {
        const QString gefunden = QStandardPaths::findExecutable(programm);
        if (gefunden.isEmpty())
            return fehler(ENOENT);
        programm = gefunden;
    }
    const QFileInfo info(programm);
    if (!info.exists())
        return fehler(ENOENT);
    if (!info.isFile() || !info.isExecutable())
        return fehler(EACCES);
    const QString dir = Folders::NativePath(WorkDir);
    // An empty WorkDir passes this check: the program then inherits the current folder.
    if (!dir.isEmpty() && !QFileInfo(dir).isDir())
        return fehler(ENOTDIR);

    QProcess p;
    p.setProgram(programm);
    p.setArguments(Arguments);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    // The started program reads end of file at once instead of sharing this program's input.
    p.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!p.startDetached(&pid))
        return fehler(errno ? errno : ENOEXEC);
    if (Pid)
        *Pid = pid;
    if (ErrorCode)
        *ErrorCode = 0;
    return true;
}

bool OpenDocument(const QString &FileOrUrl)
{
    const QString s = FileOrUrl.trimmed();
    if (s.isEmpty())
        return false;
    // "scheme:..." with a scheme of two or more letters is an address; "C:\..." is a path.
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    QUrl url;
    if (schema.match(s).hasMatch())
        url = QUrl(s);
    else if (s.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        url = QUrl(QStringLiteral("http://") + s);
    else
        url = QUrl::fromLocalFile(QFileInfo(Folders::NativePath(s)).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

void PinLocalTimeZone()
{
    // Without that file TZ stays unset and the C library falls back on its own default.
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

}
