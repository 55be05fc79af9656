/*
 * Takes the version from the first source that has one: the value set, TRAMBEL_VERSION, then the
 * application.
 */
#include "platform/sys/Version.h"

#include <QCoreApplication>

namespace {
QString g_version;
}

namespace SysVersion {

QVersionNumber ProgramFileVersion()
{
    QString v = g_version;
#ifdef TRAMBEL_VERSION
    if (v.isEmpty())
        v = QStringLiteral(TRAMBEL_VERSION);
#endif
    if (v.isEmpty() && QCoreApplication::instance())
        v = QCoreApplication::applicationVersion();
    QVersionNumber n = QVersionNumber::fromString(v);
    QList<int> teile = n.segments();
    while (teile.size() < 4)
        teile << 0;
    return QVersionNumber(teile.mid(0, 4));
}

void SetProgramFileVersion(const QString &Version)
{
    g_version = Version;
}

}
