#pragma once
// Writing the hub export files: records as Windows-1252 lines with CR LF,
// never half a file. A file written anew goes to a temporary name in its folder
// and replaces the file when it is complete; a file appended to gets its old
// content and the new lines the same way, under the exclusive lock of the file
// that every appending workstation takes. The files hold customers' names and
// addresses: they are readable by their owner only.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSaveFile;

// A text field of a record: ";" becomes "," (ReplaceSemikolon) and a line
// break a blank, so that the field neither splits its record nor its line.
QString ExpFeld(const QString &Text);
// A field written as stored: only line breaks become blanks.
QString ExpFeldRoh(const QString &Text);
// The record as a line in the file's code page: Windows-1252 (characters it
// cannot hold become "?") with CR LF.
QByteArray ExpZeile(const QStringList &Felder, bool SemikolonAmEnde);

// A file written anew.
class TNeueExportDatei {
public:
    explicit TNeueExportDatei(QString Pfad);
    ~TNeueExportDatei(); // an uncommitted file is discarded
    // Opens the temporary file; false with Fehlercode (an error number).
    bool Oeffne(int &Fehlercode);
    // False with Fehlercode when the line could not be written.
    bool Schreibe(const QByteArray &Zeile, int &Fehlercode);
    qint64 Groesse() const { return FGroesse; }
    // Replaces the file: with lines the file becomes the written one; without
    // any an earlier file of that name is removed. False with Fehlercode when
    // that fails; the folder then holds what it held before.
    bool Uebernimm(int &Fehlercode);
    // Leaves the folder as it was.
    void Verwirf();

private:
    QString FPfad;
    std::unique_ptr<QSaveFile> FDatei;
    qint64 FGroesse = 0;
};

// Appends Daten to the file Pfad as a whole, or not at all: under the file's
// exclusive lock (waiting for other workstations while pending window
// messages run) the old content and Daten go into a temporary file that
// replaces it. A missing file is created. False with Fehlercode; then the file
// is as it was (a file this call created is removed again).
bool HaengeAnDatei(const QString &Pfad, const QByteArray &Daten, int &Fehlercode);

// Lines that must reach a file exactly once together with a record in the
// database (the returns): under the file's lock its content and Daten go to
// the temporary file AnhangTempName(Pfad, Marke), written to the disk; Merke
// records the run (false: nothing more happens and the file stays as it was,
// Fehlercode 0); the temporary file takes the file's name, and Erledigt closes
// the record. A run killed on the way leaves either no record (its temporary
// file is a leftover), or the record with its temporary file (VollendeAnhang
// finishes it), or the file complete with the record (VollendeAnhang closes
// it). False with Fehlercode when the file cannot be written; after a failed
// rename the record and its temporary file stay for VollendeAnhang. Haken (tests)
// is called at "geschrieben", "gemerkt" and "umbenannt".
bool HaengeAnDateiEinmal(const QString &Pfad, const QByteArray &Daten, const QString &Marke,
                         const std::function<bool()> &Merke, const std::function<void()> &Erledigt, int &Fehlercode,
                         const std::function<void(const char *Stelle)> &Haken = {});
// Finishes a recorded run: while its temporary file is there, its last Laenge
// bytes (the run's lines) join the file as it is now, under its lock; then
// Erledigt. False with Fehlercode when the file cannot be written (the record stays).
bool VollendeAnhang(const QString &Pfad, const QString &Marke, qint64 Laenge, const std::function<void()> &Erledigt,
                    int &Fehlercode);
QString AnhangTempName(const QString &Pfad, const QString &Marke);
// Removes, each under its file's lock, what interrupted writes left beside the
// files of Endung in Ordner: their temporary files of runs not among
// OffeneMarken, and files left empty.
void RaeumeAnhaengeAuf(const QString &Ordner, const QString &Endung, const QStringList &OffeneMarken);
