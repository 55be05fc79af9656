#pragma once
// The main block of Trambel: single instance, windows and data module under the
// splash, then the message loop.

class QApplication;
class QString;

// The mutex name of the running program.
inline constexpr const char *TrambelMutexName = "Trambelware";

// The whole program: the application object, German language, the station
// settings (an unreadable file is reported and ends the start), then RunTrambel.
int TrambelMain(int argc, char **argv);

// Runs the program on an existing application object; returns the exit code.
int RunTrambel(QApplication &app);

// The message of a failed start (version text, " kann nicht geladen werden:", the
// reason on the next line); returns the exit code 1.
int ZeigeStartFehler(const QString &Meldung);

void SplashStep();
void SplashLeerschritt();
