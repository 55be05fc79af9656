#pragma once
// The special folders of the program, mapped onto the freedesktop layout.

#include <QString>

namespace Folders {
QString ProgramFolder();        // folder of the running executable, with trailing '/'
QString ResourceFolder();       // shipped read-only files: $TRAMBEL_RESOURCE_DIR, else the build's resource folder; trailing '/'
QString CommonAppDataFolder();  // $XDG_DATA_HOME if set, else ~/.local/share ; trailing '/'
QString PersonalFolder();       // the documents folder; trailing '/'
QString ConfigFolder();         // a user's own settings: $XDG_CONFIG_HOME or ~/.config ; trailing '/'
QString WindowsFolder();        // where the Windows folder's files live: ConfigFolder() ; trailing '/'
// What one user session keeps for itself (the single-instance lock, the temp
// work folder): $XDG_RUNTIME_DIR when it is a folder of this user, else
// "trambel-<uid>" in the system's temp folder, made for this user alone.
// Trailing '/'.
QString TempFolder();
QString DataFolder();           // the station's data folder; empty until set
void SetDataFolder(const QString &path);
// Backslashes become '/', "X:\a\b" maps to CommonAppDataFolder() + "drives/x/a/b";
// UNC and relative paths keep their parts; the case of the parts is kept.
QString NativePath(const QString &windowsPath);
}
