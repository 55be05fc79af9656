// Helper program of the settings-file test: writes keys into one settings file
// as a process of its own, while others write into the same file.
//   ini_schreiber <file> <section> <count>
// Writes "Wert0" ... with their numbers; the exit code is the number of writes
// that reported failure.
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList A = app.arguments();
    if (A.size() != 4)
        return 100;
    int Fehler = 0;
    const int n = A[3].toInt();
    for (int i = 0; i < n; ++i) {
        TIniFile Ini(A[1]); // a new object for each write, as the program makes them
        if (!Ini.WriteInteger(A[2], QStringLiteral("Wert%1").arg(i), i)) {
            ++Fehler;
            std::fprintf(stderr, "%s\n", Ini.LetzterFehler().toLocal8Bit().constData());
        }
    }
    return Fehler;
}
