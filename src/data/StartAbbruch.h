#pragma once
// How the data module's start-up ends the program.
//
// A fatal start-up error shows its message and then throws EStartAbbruch; the
// main block catches it and ends the program with its exit code (1) without a
// further message. Tests catch it instead of the process ending.
//
// "The application is told to terminate" (a refused schema patch, a set-up that
// did not complete) sets the flag below; DMCreate then returns false and the
// main block ends the program.

#include <QByteArray>
#include <QString>
#include <exception>

class EStartAbbruch : public std::exception {
public:
    explicit EStartAbbruch(QString Grund, int ExitCode = 1)
        : FGrund(std::move(Grund)), FExitCode(ExitCode), FUtf8(FGrund.toUtf8()) {}
    int ExitCode() const { return FExitCode; }
    const QString &Grund() const { return FGrund; } // the text that was shown
    const char *what() const noexcept override { return FUtf8.constData(); }
private:
    QString FGrund;
    int FExitCode;
    QByteArray FUtf8;
};

// Ends the start-up after its message has been shown: throws EStartAbbruch.
[[noreturn]] void ProgrammBeenden(const QString &Grund, int ExitCode = 1);

// Application.Terminate and Application.Terminated of the start-up.
void ApplicationTerminate();
bool ApplicationTerminated();
void ResetApplicationTerminated(); // tests and a new start
