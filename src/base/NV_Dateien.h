#pragma once
// File routines, the file dialog and the program log.
// Paths may be given in Windows form; they pass Folders::NativePath.

#include <QDateTime>
#include <QString>

class QWidget;

// Older family: short strings, failures as German texts.
void DateiAlter(const QString &Name, int &Alter);          // packed file date, -1 when missing
void SetzeDateiAlter(const QString &Name, int Alter);
void SplitDateiName(const QString &Name, QString &Pfad, QString &Stamm, QString &Ext);
QString DateiStammUpper(const QString &Name);
QString DateiNameUpper(const QString &Name);
QString ProgrammPfad();                                    // with trailing '/'
QString AddBackslash(const QString &Pfad);                 // appends the separator '/'
bool DateiVorhanden(const QString &Name);
bool VerzeichnisVorhanden(const QString &Pfad);
bool LoescheDatei(const QString &Name);
bool LoescheDateien(const QString &Pfad, const QString &Maske);
void CopyDatei(QString QuellVerz, QString ZielVerz, const QString &Datei, QString &Meldung);
void CopyDateien(const QString &QuellVerz, const QString &ZielVerz, const QString &Maske, QString &Meldung);
int DateiGroesse(const QString &Name);
QString GetTempPfad();
// The working sub-folder below the temp folder ("TRAMBEL\"), set by the data module.
void SetTempUnterverzeichnis(const QString &Name);
// Appends "<date> <time>: <Text>" to the program log; false when it could not be written.
bool WriteLog(const QString &Text);
QString LogDateiName();                                    // e.g. "TRAMBEL.LOG"
QString LogDateiPfad();                                    // in the data folder, else the temp folder

// Newer family: long strings, failures by result.
void ReadFileSize(const QString &Name, int &Size);         // -1 when it cannot be opened
int FileSizeOfName(const QString &Name);
bool SetFileDates(const QString &Name, const QDateTime &Created, const QDateTime &Accessed,
                  const QDateTime &Modified);
bool DeleteFilesMask(const QString &PfadMaske);
bool DeleteDirTree(const QString &Pfad);

// File dialog. Filter: "Beschreibung|Maske|Beschreibung|Maske..."
bool OpenSaveFileDlg(QWidget *Owner, const QString &DefExt, const QString &Filter,
                     const QString &InitialDir, const QString &Title, QString &FileName,
                     bool Open, bool FileMustExist, bool PathMustExist, bool HideReadOnly,
                     bool NoRecent, bool MultiSelect);
QString ReplaceChar(const QString &S, QChar Von, QChar Nach);
// The Qt name filters made of a "|"-separated filter.
QStringList DialogFilterListe(const QString &Filter);
