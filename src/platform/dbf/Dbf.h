#pragma once
// dBase tables over shapelib's DBF functions: open, create from a field
// list, clone an empty table with another's fields, append and write records
// by field name, read them back. Texts are Windows-1252 in the file; a value
// that does not fit its field is refused (false with a German text in
// Fehler()), never cut silently, except texts, which are cut to the width as
// the database engines of the partners do.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

struct TDbfFeld {
    QString Name;
    char Typ = 'C';     // 'C' text, 'N' number, 'F' float, 'D' date, 'L' logical
    int Breite = 10;
    int Dezimalen = 0;
};

class TDbfTabelle {
public:
    TDbfTabelle() = default;
    ~TDbfTabelle();
    TDbfTabelle(const TDbfTabelle &) = delete;
    TDbfTabelle &operator=(const TDbfTabelle &) = delete;

    // The file of table Name in Ordner ("name.dbf", any case of the name when
    // one exists), whether or not it exists.
    static QString DateiIn(const QString &Ordner, const QString &Name);

    bool Oeffne(const QString &Datei, bool Schreiben);
    // A new table (an existing file of that name is replaced).
    bool Erstelle(const QString &Datei, const QVector<TDbfFeld> &Felder);
    // A new empty table Ziel with the fields and code page of table Quelle.
    bool KloneLeer(const QString &Quelle, const QString &Ziel);
    void Schliesse();
    bool Offen() const { return FHandle != nullptr; }

    const QVector<TDbfFeld> &Felder() const { return FFelder; }
    int FeldIndex(const QString &Name) const; // ignoring case; -1 when missing
    int Anzahl() const;

    // A new record at the end; its number, -1 on failure.
    int Anhaengen();
    // Writes Wert (a text, number, date or bool; null or an invalid date
    // leave the field empty) into field Feld of record Satz.
    bool Setze(int Satz, const QString &Feld, const QVariant &Wert);
    // The field's value: QString for texts, double for numbers, QDate, bool;
    // null when empty.
    QVariant Lies(int Satz, const QString &Feld) const;

    const QString &Fehler() const { return FFehler; }

private:
    bool Melde(const QString &Text);
    void MerkeFelder();
    void *FHandle = nullptr;
    QVector<TDbfFeld> FFelder; // of the open table
    QString FDatei;
    QString FFehler;
};
