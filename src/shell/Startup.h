#pragma once
// The main block of Trambel: single instance, windows and data module under the
// splash, then the message loop.

class QApplication;

// The mutex name of the running program.
inline constexpr const char *TrambelMutexName = "Trambelware";

// Runs the program on an existing application object; returns the exit code.
int RunTrambel(QApplication &app);

void SplashStep();
void SplashLeerschritt();
