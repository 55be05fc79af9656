#pragma once
// One running instance per name on this machine: an flock()ed file in /tmp, held
// for the life of the process. The lock goes with the process, also after a crash.

#include <QString>

// True when this process holds (or now took) the lock of Name, or when the lock
// file cannot be opened at all (then no other instance can be told apart).
bool AcquireSingleInstance(const QString &Name);
// The lock file of Name: /tmp/<Name>.lock (the folder can be set with
// TRAMBEL_LOCK_DIR, which the tests use to keep their runs apart).
QString SingleInstanceLockFile(const QString &Name);
