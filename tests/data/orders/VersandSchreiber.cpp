// Helper program of the range test: appends station ranges as a workstation
// of its own, all at once with the others.
//   versand_schreiber sqlite <file> <first number> <count>
//   versand_schreiber mariadb <host>:<port>/<database> <first number> <count>
// Range i holds the ten numbers from <first number> + 10 i on; the questions are
// answered "Yes". The exit code is the number of other messages shown.

#include "data/Globals.h"
#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"
#include "SchreiberStart.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const QStringList A = App.arguments();
    if (A.size() != 5) {
        std::fprintf(stderr, "usage: versand_schreiber sqlite|mariadb <database> <first number> <count>\n");
        return 100;
    }
    const TDbConnectParams P = SchreiberDatenbank(A[1], A[2]);
    int Meldungen = 0;
    DialogSeam::SetScript([&Meldungen](QDialog *, DialogSeam::DialogRecord &r) {
        if (r.kind == "ConfirmBox")
            return 6; // Yes
        ++Meldungen;
        std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
        return 2;
    });
    EigeneStatNr = 7;
    TDM Dm;
    DM = &Dm;
    if (!SchreiberOeffnen(Dm, P))
        return 101;
    const int Erste = A[3].toInt();
    const int n = A[4].toInt();
    for (int i = 0; i < n; ++i)
        if (!Dm.VersandBOKAndAppend(Erste + 10 * i, Erste + 10 * i + 9, 0))
            ++Meldungen;
    Dm.CloseStationDatabase();
    return Meldungen;
}
