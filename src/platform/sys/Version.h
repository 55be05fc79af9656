#pragma once
// The version of the program file.

#include <QVersionNumber>

namespace SysVersion {

// Four parts major.minor.release.build; 0.0.0.0 when the program carries none.
QVersionNumber ProgramFileVersion();
// Set by the program's main block (or a test) when it knows better.
void SetProgramFileVersion(const QString &Version);

}
