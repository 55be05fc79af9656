#pragma once
// Writing the hub export files: records as Windows-1252 lines with CR LF,
// never half a file. A file written anew goes to a temporary name in its folder
// and replaces the file when it is complete; a file appended to gets its old
// content and the new lines the same way, under the exclusive lock of the file
// that every appending workstation takes.

#include <QByteArray>
#include <QString>
#include <QStringList>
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

// A file that a run appends to again and again (the KEP module's import
// files): opened once with the exclusive lock of every appending workstation
// (created when missing) and kept locked until the run ends. Each append is
// one write of the whole text; a write that does not go through whole is cut
// back, so the file never ends in half a record.
class TAnhaengeDatei {
public:
    explicit TAnhaengeDatei(QString Pfad);
    ~TAnhaengeDatei();
    TAnhaengeDatei(const TAnhaengeDatei &) = delete;
    TAnhaengeDatei &operator=(const TAnhaengeDatei &) = delete;
    // Opens the file and takes the lock (waiting for other workstations while
    // pending window messages run); false with Fehlercode.
    bool Oeffne(int &Fehlercode);
    // Appends Daten; false with Fehlercode, the file as it was.
    bool Haenge(const QByteArray &Daten, int &Fehlercode);
    qint64 Groesse() const { return FGroesse; }
    // Cuts the file back to Groesse (an append that must be undone).
    bool Kuerze(qint64 Groesse);
    const QString &Pfad() const { return FPfad; }

private:
    QString FPfad;
    int FFd = -1;
    qint64 FGroesse = 0;
};
