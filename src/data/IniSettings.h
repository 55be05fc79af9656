#pragma once
// The station settings file Trambel.ini: where it is found, reading it once per
// run into the globals (Globals.h and the settings headers of the subsystems),
// and the writers of single sections.

#include <QList>
#include <QString>
#include <QStringList>

class TIniFile;

// The settings unit's start: completes the version texts, finds the folders
// (InitDirectories) and reads Trambel.ini (ReadIniSettings). main() calls it
// before any window; false: the program ends (exit code 1), Fehler says why.
bool LeseEinstellungen(QString &Fehler);

// ExeOrdner: the program folder (empty: the running program's).
void InitDirectories(const QString &ExeOrdner = QString());
// False when the settings could not be read or a checked folder is unusable.
bool ReadIniSettings();
QString LetzterEinstellungsFehler();

void ReadRechnungExport(TIniFile &Ini);
void ReadProjektNrListe();
void ReadBemerkungenListe();
// With nullptr the function opens IniDateiName itself.
bool ReadAutoImportSettings(TIniFile *Ini = nullptr);

bool WriteRasSettings();
bool WriteProxySettings();
bool WriteDTOptionen();
bool WriteAutoImportSettings();
// [Handscanner] Aktiv and Verzeichnis from their globals.
bool WriteHandscannerSettings();
bool WriteIniBools(const QString &Section, const QStringList &Keys, const QList<bool> &Values);
bool WriteIniInts(const QString &Section, const QStringList &Keys, const QList<int> &Values);

bool ExistsAutoImportProgramm();
bool IstAutoImportPC();

// [Datenbank] SQLUserPassword: plain, or "=" + hex pairs XOR-ed with a nine-byte key.
QString EntschluesseleSqlKennwort(const QString &Text);
QString VerschluesseleSqlKennwort(const QString &Text); // the enciphered form
