#pragma once
// Starting programs and opening documents: argument lists only, never a shell.

#include <QString>
#include <QStringList>

namespace SysProcess {

// Starts Program detached in WorkDir. On failure returns false and sets
// ErrorCode to a system error number (2 not found, 13 not executable, ...).
bool StartDetached(const QString &Program, const QStringList &Arguments, const QString &WorkDir,
                   int *ErrorCode = nullptr, qint64 *Pid = nullptr);

// Opens a document, folder, web address or "mailto:" link with the desktop's default program.
bool OpenDocument(const QString &FileOrUrl);

// While TZ is not set, the C library looks at /etc/localtime again for every
// local date it converts (a file check each time, some microseconds). Setting
// TZ to that file once lets every date of the run use the zone read at start.
// A TZ that is set already stays as it is. Call before the first date is made.
void PinLocalTimeZone();

}
