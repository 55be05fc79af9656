// Helper program of the single-instance test: takes the lock named on the
// command line, says whether it got it and holds it until its input ends or it
// is killed.
#include "platform/sys/SingleInstance.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const bool ok = AcquireSingleInstance(QString::fromLocal8Bit(argv[1]));
    std::printf("%s\n", ok ? "GESPERRT" : "BELEGT");
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return 0;
}
