#pragma once
// The import of the network's station list: a text file of the hub, one
// station per line, 23 fields separated by ";". It replaces the stations
// below 99999 in table Station and keeps the station accounts in Firmen
// (FaNr = 99000 + StatNr) in step. The window "Import Stationen"
// (masterdata/UImportQovStation.h) runs it and shows its progress.
//
// No field reaches a statement as text: a field in double or single quotes
// is a text (a doubled quote is one quote), an empty field or NULL is null,
// anything else is taken as it stands; a number column needs a whole number.
// The station table (delete, inserts, the own settings row) changes in one
// transaction, each pick-up step in one of its own, so that a stop or an
// error leaves what the running step had changed as it was.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace NetzStationen {

constexpr int KontoBasis = 99000;  // station account = KontoBasis + StatNr
constexpr int LokaleStationen = 99999; // stations from here on are the station's own and stay
constexpr int FeldAnzahl = 23;

// The columns of the 23 fields in the file's order (field 21 is AbholLinie).
const QStringList &Spalten();
// Whether field i (from 0) goes into a number column.
bool IstZahlFeld(int i);

// Splits a line at ";" into 23 fields: each field is the text up to the next
// ";", the last one the rest of the line; missing fields are empty.
QStringList TeileZeile(const QString &Zeile);
// The value one field binds: null, a text or a whole number. False with
// Fehler when a number column holds anything but a whole number.
bool FeldWert(const QString &Feld, bool Zahl, QVariant &Wert, QString &Fehler);

// One station of the file: its line number (from 1) and its 23 values.
struct TStationsSatz {
    int Zeile = 0;
    QVariantList Werte;
};

// The lines of the file, the DOS umlauts of each line turned into Windows
// characters and read as Windows-1252. False with a German message for a
// file that cannot be read or that is no text file (a Paradox table, for one).
bool LeseDatei(const QString &Datei, QStringList &Zeilen, QString &Fehler);
// The stations of every line longer than 10 characters. False with
// "Zeile n: ..." in Fehler at the first field a number column cannot take.
bool LeseSaetze(const QStringList &Zeilen, QList<TStationsSatz> &Saetze, QString &Fehler);

// The progress bars of the window and the step labels (bold while they run).
enum TBalken { bVorbereitung, bImport, bAktualisieren, bNeu, bLoeschen, bGesamt, bAnzahl };

struct TZaehler {
    int Zeilen = 0;        // lines of the file
    int Neu = 0;           // lines whose station has no account yet
    int Vorhanden = 0;     // lines whose station has one
    int Ueberfluessig = 0; // accounts less the existing ones
    int Entfernt = 0;      // accounts removed
};

enum class TErgebnis {
    Erfolg,      // every step ran
    Fehler,      // a step failed: its message went out, its changes are undone
    Abgebrochen, // the running flag was cleared: the running step's changes are undone
};

struct TLauf {
    bool Pickup = false; // [System] Pickup: the station accounts follow the list
    // A message for the list; with Status it is also the status text.
    std::function<void(const QString &Text, bool Status)> Meldung;
    // Lets pending window messages run; false when the running flag was cleared.
    std::function<bool()> Weiter;
    // The running flag as it stands, without letting messages run.
    std::function<bool()> Laeuft;
    std::function<void(TBalken, int Maximum)> Maximum;
    std::function<void(TBalken)> Schritt;
    std::function<void(TBalken, bool Aktiv)> Aktiv;
};

// The preparation, the import, the own settings row and, with Lauf.Pickup,
// the three pick-up steps (update, create, remove), in this order; the
// first failing step ends the run. Error messages are shown and listed.
TErgebnis Importiere(const QString &Datei, const TLauf &Lauf, TZaehler &Zaehler);

// The summaries of the pick-up steps.
QString TextAktualisiert(int Anzahl);
QString TextNeu(int Anzahl);
QString TextEntfernt(int Anzahl);

} // namespace NetzStationen
