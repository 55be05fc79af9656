#pragma once
// What the master data windows use of other subsystems and of the desktop.
// The program sets the services at start (shell/StartObjekte.cpp); tests
// replace them.

#include <QString>
#include <functional>

struct TStammDienste {
    // Prints a saved report file (PrintQrpDatei of the data exchange); false
    // when it is missing. Unset, nothing is printed.
    std::function<bool(const QString &Datei)> QrpDateiDruck;
    // Opens a web address in the desktop's browser (set to the desktop's by default).
    std::function<bool(const QString &Url)> WebseiteOeffnen;
};
extern TStammDienste StammDienste;
