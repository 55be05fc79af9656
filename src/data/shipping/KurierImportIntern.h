#pragma once
// What the partner importers share: the progress window, reading the lines of
// a file, values that fail the file, the one transaction per file and its
// message.

#include "platform/db/Dataset.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <memory>

class TMsgForm;

namespace KurierImport::Intern {

// A line that cannot go in: its number (from 1; 0 for none), its text and why.
class EImportFehler : public std::exception {
public:
    EImportFehler(int Zeile, QString ZeilenText, QString Meldung)
        : Zeile(Zeile), ZeilenText(std::move(ZeilenText)), Meldung(std::move(Meldung)), FUtf8(this->Meldung.toUtf8())
    {
    }
    const char *what() const noexcept override { return FUtf8.constData(); }
    int Zeile;
    QString ZeilenText;
    QString Meldung;

private:
    QByteArray FUtf8;
};

// A failure whose message has been shown already: the file's transaction
// rolls back without a further message.
struct EGemeldet {};

// The progress window "Import" with three lines; its bar runs to Maximum,
// its status line is hidden. Freed with the object.
class TFortschritt {
public:
    TFortschritt(const QStringList &Zeilen, qint64 Maximum);
    ~TFortschritt();
    TFortschritt(const TFortschritt &) = delete;
    TFortschritt &operator=(const TFortschritt &) = delete;
    void SetRange(qint64 Maximum);
    void Schritt(qint64 n);
    // Lets pending window messages run.
    static void Nachrichten();

private:
    TMsgForm *FForm = nullptr;
    qint64 FMax = 0, FPos = 0;
    bool FSkaliert = false;
};

// The line kinds of the files.
enum class TKodierung {
    Ansi, // Windows-1252
    Dos,  // Windows-1252 with the DOS umlauts turned into Windows characters
};

// One line of a text file and the bytes it took (for the progress bar).
struct TZeile {
    QString Text;
    int Laenge = 0;
};

// The lines of the bytes, split at LF with a CR before it removed (the last
// line also without LF).
QList<TZeile> ZerlegeZeilen(const QByteArray &Inhalt, TKodierung Kodierung);
// The lines of the file, split at LF with a CR before it removed (the last
// line also without LF). False with a German message when it cannot be read.
bool LiesZeilen(const QString &Datei, TKodierung Kodierung, QList<TZeile> &Zeilen, QString &Fehler);
// The bytes of the file; false with a German message when it cannot be read.
bool LiesBytes(const QString &Datei, QByteArray &Inhalt, QString &Fehler);

// Texts lose their trailing blanks (the servers compare without them).
QString OhneEnde(const QString &Text);
// A number of the file: the first comma becomes a point, empty is 0; any
// other text fails the file at that line.
double Zahl(const QString &Text, const QString &Feld, int Zeile, const QString &ZeilenText);
// A whole number of the file; any other text fails the file.
int GanzeZahl(const QString &Text, const QString &Feld, int Zeile, const QString &ZeilenText);
// A time "hh:mm" as the date-time 01.01.2000 hh:mm; empty is 00:00, any other
// text fails the file.
QDateTime Uhrzeit(const QString &Text, const QString &Feld, int Zeile, const QString &ZeilenText);
// A whole number with at least three digits ("7" gives "007").
QString Drei(int Nr);

// The carrier bit as loaded, else its fixed value.
int Bit(int Geladen, int Fest);

// Statements on the data module's scratch query; they throw EDatabaseError.
void Sql(const QString &Text, const QVariantMap &Werte = {});
int Anzahl(const QString &Text, const QVariantMap &Werte = {});
TQuery &Q();

// Every data line of the file (the heading skipped with OhneKopf), longer
// than 33 characters, with its number, under the progress window.
void JedeZeile(const QList<TZeile> &Zeilen, TFortschritt &F, bool OhneKopf,
               const std::function<void(int Nr, const QString &Text)> &Zeile);

// Runs Lauf in one transaction on the station database. An EImportFehler or
// a database error rolls it back and shows Ueberschrift, the line ("Zeile n",
// with MitZeilentext its text) and the message; EGemeldet rolls it back
// quietly; false then.
bool InEinerTransaktion(const QString &Ueberschrift, bool MitZeilentext, const std::function<void()> &Lauf);
// The error box of a file (heading and message).
void ZeigeImportFehler(const QString &Ueberschrift, const QString &Meldung);
// Deletes an imported file; a failure is shown.
void LoescheImportDatei(const QString &Datei);

// The common start of every importer: Datei := the first of Namen found in
// Ordner. True when the import is to run (Ausfuehren and a file).
bool Suche(const QString &Ordner, const QStringList &Namen, bool Ausfuehren, QString &Datei);

} // namespace KurierImport::Intern
