#pragma once
// The environment for a run of the real program in a test: everything it writes
// stays below the data folder; dialogs go to the given log (none: shown for real)
// and are answered 2, as if closed.
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

inline QProcessEnvironment ProgrammUmgebung(const QString &daten, const QString &dialogLog)
{
    QDir().mkpath(daten + "/run");
    QDir().mkpath(daten + "/tmp");
    QFile::setPermissions(daten + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", daten);
    env.insert("XDG_CONFIG_HOME", daten + "/config");
    env.insert("HOME", daten + "/home");
    env.insert("XDG_RUNTIME_DIR", daten + "/run");
    env.insert("TMPDIR", daten + "/tmp");
    env.remove("TRAMBEL_RESOURCE_DIR");
    if (dialogLog.isEmpty())
        env.remove("TRAMBEL_DIALOG_LOG");
    else
        env.insert("TRAMBEL_DIALOG_LOG", dialogLog);
    env.insert("TRAMBEL_DIALOG_ANSWERS", "2");
    return env;
}
