#pragma once
// Starting programs, opening documents, the program's version, the system's
// version, the local host and the special folders.

#include <QString>
#include <cstdint>

class QWidget;
using Word = uint16_t;

// Values read once at start.
struct TWindowsVersion {
    int Major = 0;
    int Minor = 0;
    int Build = 0;
    int Plattform = 0;       // 1 Win32s, 2 Windows 95 family, 3 NT family, 6/7/8 for 6.0/6.1/6.2
    QString ServicePack;
    QString Name;            // shown in the system-information window
    bool IsVista = false;
    bool IsWindows7 = false;
};
const TWindowsVersion &WindowsVersion();
QString LocalAppDataPfad();   // with trailing '/'
QString CommonAppDataPfad();

// Control-panel applets do not exist on this platform: always false, and the
// callers show their own message.
bool RunControlPanel(const QString &Applet);

// The system's exclamation beep. Every beep is counted, so that a test can see it.
void MessageBeepAusruf();
int AnzahlAusrufBeeps();

void GetDateiVersion(Word &Major, Word &Minor, Word &Release, Word &Build);
void AppendBuildNr(QString &S);

// Starts Programm with the blank-separated, trimmed Parameter as an argument list
// (quotes group words; nothing goes through a shell). Does not wait.
bool ExecuteProgramm(const QString &Programm, const QString &Parameter, const QString &Verzeichnis,
                     int ShowWindow, bool ZeigeFehler);
QStringList ExecuteArgumente(const QString &Parameter);
// Opens a document, folder, web address or "mailto:" address with the desktop's default program.
void ShellExecuteDatei(const QString &Datei);

bool GetLocalHostIP(QString &HostName, QString &IP);

enum TSpecialFolder { sfLocalAppData, sfCommonAppData, sfAppData, sfPersonal, sfDesktop, sfWindows, sfTemp };
void GetSpecialFolder(QWidget *Owner, TSpecialFolder Folder, bool ZeigeFehler, QString &Pfad);
