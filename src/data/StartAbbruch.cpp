/*
 * Holds one process-wide terminate flag, set until it is reset, and throws the exception that ends
 * the start-up.
 */
#include "data/StartAbbruch.h"

namespace {
bool GTerminated = false;
}

void ProgrammBeenden(const QString &Grund, int ExitCode)
{
    throw EStartAbbruch(Grund, ExitCode);
}

void ApplicationTerminate()
{
    GTerminated = true;
}

bool ApplicationTerminated() { return GTerminated; }
void ResetApplicationTerminated() { GTerminated = false; }
