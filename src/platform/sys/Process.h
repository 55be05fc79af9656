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

}
