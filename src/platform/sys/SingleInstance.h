#pragma once
// One running instance per name and user session: an flock()ed file in the
// session's own folder (Folders::TempFolder), held for the life of the
// process. The lock goes with the process, also after a crash.

#include <QString>

// True when this process holds (or now took) the lock of Name, or when the lock
// file cannot be opened at all (then no other instance can be told apart).
bool AcquireSingleInstance(const QString &Name);
// The lock file of Name: Folders::TempFolder() + Name + ".lock".
QString SingleInstanceLockFile(const QString &Name);
