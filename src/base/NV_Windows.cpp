#include "base/NV_Windows.h"

#include "base/Msgdlg.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Process.h"
#include "platform/sys/Version.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVersionNumber>
#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

const TWindowsVersion &WindowsVersion()
{
    static const TWindowsVersion v = [] {
        TWindowsVersion w;
        const QVersionNumber kern = QVersionNumber::fromString(QSysInfo::kernelVersion());
        w.Major = kern.majorVersion();
        w.Minor = kern.minorVersion();
        w.Build = kern.microVersion();
        w.Plattform = 3;
        w.ServicePack = QSysInfo::kernelVersion();
        w.Name = QSysInfo::prettyProductName();
        return w;
    }();
    return v;
}

QString LocalAppDataPfad()
{
    static const QString pfad = [] {
        QString p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        return p.isEmpty() ? Folders::CommonAppDataFolder() : p + QLatin1Char('/');
    }();
    return pfad;
}

QString CommonAppDataPfad()
{
    static const QString pfad = Folders::CommonAppDataFolder();
    return pfad;
}

bool RunControlPanel(const QString &Applet)
{
    Q_UNUSED(Applet);
    return false;
}

namespace {
int AusrufBeeps = 0;
}

void MessageBeepAusruf()
{
    ++AusrufBeeps;
    QApplication::beep();
}

int AnzahlAusrufBeeps() { return AusrufBeeps; }

void GetDateiVersion(Word &Major, Word &Minor, Word &Release, Word &Build)
{
    const QVersionNumber v = SysVersion::ProgramFileVersion();
    Major = static_cast<Word>(v.segmentAt(0));
    Minor = static_cast<Word>(v.segmentAt(1));
    Release = static_cast<Word>(v.segmentAt(2));
    Build = static_cast<Word>(v.segmentAt(3));
}

void AppendBuildNr(QString &S)
{
    Word major, minor, release, build;
    GetDateiVersion(major, minor, release, build);
    S = QStringLiteral(" (Build ") + QString::number(build) + QLatin1Char(')');
}

QStringList ExecuteArgumente(const QString &Parameter)
{
    return QProcess::splitCommand(Parameter.trimmed());
}

bool ExecuteProgramm(const QString &Programm, const QString &Parameter, const QString &Verzeichnis,
                     int ShowWindow, bool ZeigeFehler)
{
    Q_UNUSED(ShowWindow);
    int fehler = 0;
    if (SysProcess::StartDetached(Programm, ExecuteArgumente(Parameter), Verzeichnis, &fehler))
        return true;
    if (ZeigeFehler)
        StandardMessageDlg(QStringLiteral("Execute-Fehler : ") + QString::number(fehler), mtError, mbOK);
    return false;
}

void ShellExecuteDatei(const QString &Datei)
{
    SysProcess::OpenDocument(Datei);
}

bool GetLocalHostIP(QString &HostName, QString &IP)
{
    char name[256] = {};
    if (::gethostname(name, sizeof(name) - 1) != 0)
        return false;
    HostName = QString::fromLocal8Bit(name);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *liste = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &liste) != 0 || !liste)
        return false;
    char text[INET_ADDRSTRLEN] = {};
    const auto *adr = reinterpret_cast<sockaddr_in *>(liste->ai_addr);
    const bool ok = ::inet_ntop(AF_INET, &adr->sin_addr, text, sizeof(text)) != nullptr;
    ::freeaddrinfo(liste);
    if (ok)
        IP = QString::fromLatin1(text);
    return ok;
}

void GetSpecialFolder(QWidget *Owner, TSpecialFolder Folder, bool ZeigeFehler, QString &Pfad)
{
    Q_UNUSED(Owner);
    Q_UNUSED(ZeigeFehler);
    switch (Folder) {
    case sfLocalAppData: Pfad = LocalAppDataPfad(); break;
    case sfCommonAppData: Pfad = Folders::CommonAppDataFolder(); break;
    case sfAppData: Pfad = Folders::WindowsFolder(); break;
    case sfPersonal: Pfad = Folders::PersonalFolder(); break;
    case sfDesktop: {
        const QString p = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        Pfad = p.isEmpty() ? QString() : p + QLatin1Char('/');
        break;
    }
    case sfWindows: Pfad = Folders::WindowsFolder(); break;
    case sfTemp: Pfad = Folders::TempFolder(); break;
    }
}
