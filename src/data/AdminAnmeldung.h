#pragma once
// The administrator prompt of the system scripts (TDM::ExecSystemScript).

#include <QString>
#include <functional>

// Asks for an administrator's name and password (module text e.g. "SQL-Admin");
// both start empty. True on OK. Replaceable, e.g. by the shell's log-on window.
using TAdminAnmeldung = std::function<bool(QString &Benutzer, QString &Passwort, const QString &Modul)>;
extern TAdminAnmeldung AdminAnmeldung;
