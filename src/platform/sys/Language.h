#pragma once
// The program's language: German whatever the machine is set to.

// Sets the German locale (Germany) as the program's default, so that numbers in
// texts read "2.500", and loads Qt's own German texts (context menus, "Strg+"
// in shortcuts) from the Qt translations folder. Needs a QCoreApplication;
// false when the translations are not installed (the locale is set anyway).
bool InstallGermanLanguage();
