#pragma once
// The layout of customers' ASCII order files: the file, its separator, date
// mask, quote and header switches and its columns, kept in [Ascii-Import] of
// the station settings file. AsciiToKdVorgangZeile turns one line of such a
// file into a line of the customer module's own order format (63 positions,
// each followed by the layout's separator), which the order import then reads
// position by position.

#include <QString>
#include <QStringList>
#include <array>

// One entry of the field catalogue: the names are what the user picks and
// what the settings file stores.
struct FmtRecTyp {
    int Nr;         // 1 .. 40
    bool Pflicht;   // must stand in every layout
    const char *Name;
};
constexpr int AsciiFeldAnzahl = 40;
extern const std::array<FmtRecTyp, AsciiFeldAnzahl> AsciiFeldKatalog;
// The name of a column the file holds but the import ignores.
inline const QString AsciiFiller = QStringLiteral("Filler");

// The layout as last loaded (one set per program). AsciiTrennzeichenText is
// empty until the first load, so the first conversion loads the layout.
extern QString AsciiDateiName;
extern QString AsciiTrennzeichenText;
extern QString AsciiDatumsformat;
extern bool AsciiAnfuehrungszeichen;
extern bool AsciiUeberschrift;
// For each catalogue number 1..40 the file's column (from 1) that holds it;
// 0 when the layout does not hold it. Index 0 is unused.
extern std::array<int, AsciiFeldAnzahl + 1> AsciiSpalte;

// Reads [Ascii-Import] into the layout above (missing keys: the defaults;
// "DateiName" defaults to "Import.txt" in the data folder). With Aufbau, it
// gets the stored column names in order; with Variablen, every name used
// except "Filler" is taken out of it.
void LoadAsciiFormat(QStringList *Variablen = nullptr, QStringList *Aufbau = nullptr);
// The catalogue number of the name (exact spelling), -1 when it is none.
int FindAsciiFeld(const QString &Name);
QString GetAsciiDateiName();
// The first character of the separator text after trimming; ";" when empty.
QChar GetAsciiTrennzeichen();
bool GetAsciiUeberschrift();
// One line of the user's file as a customer-module order line. The field
// readers' separator and quote mode are the layout's while it cuts the line
// and as before afterwards.
QString AsciiToKdVorgangZeile(const QString &Zeile);

// What a layout window saves.
struct TAsciiFormatDaten {
    QString DateiName;
    QString Trennzeichen;
    QString Datumsformat;
    bool Anfuehrungszeichen = false;
    bool Ueberschrift = false;
    QStringList Spalten; // catalogue names or "Filler", in file order
};
// Replaces [Ascii-Import] of the station settings file with Daten in one
// write under the file's lock and loads the layout again; false (and the
// file's error text in Fehler) when it cannot be written.
bool SchreibeAsciiFormat(const TAsciiFormatDaten &Daten, QString &Fehler);
