#pragma once
// One running instance per name and user: an flock()ed file held for the
// life of the process. The lock goes with the process, also after a crash.

#include <QString>

// True when this process holds (or now took) the lock of Name.
bool AcquireSingleInstance(const QString &Name);
// The lock file of Name (in the runtime folder, else the temp folder).
QString SingleInstanceLockFile(const QString &Name);
