#pragma once
// Field readers of imported text lines: one field of a delimited line, by its
// number from 1, cleaned and converted. They read the lines of the ASCII order
// import, the customer-module order import and the hub delivery and scan
// lines. None reports an error: a field that cannot be converted gives the
// fallback named for the function.

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <QVector>

// The separator (";" at start) and the quote mode (off at start). The ASCII
// layout sets them while it reads a line of its own layout and puts the
// previous values back afterwards.
extern QChar AsciiFeldTrenner;
extern bool AsciiFeldAnfuehrungszeichen;

// With Quote: one of the quote characters " ' ` ´; otherwise the separator.
bool IsAsciiTrenner(QChar c, bool Quote);
// Field n of Zeile, cleaned (CleanAsciiText), the OEM umlauts turned into ANSI
// and trimmed; empty when n < 1, the line is blank or has fewer fields. In
// quote mode a quoted field may hold separators and doubled quotes.
QString GetAsciiFeld(int n, const QString &Zeile);
// The field as a whole number; 0 when it is none.
int GetAsciiInt(int n, const QString &Zeile);
// The field as a number, "." and "," both read as the decimal comma
// (12.5, 12,5 and ,5); 0 when it is none (1.234,50 is none).
double GetAsciiFloat(int n, const QString &Zeile);
// The part of the field before its first blank as a date "dd.mm.yyyy";
// today when it is none or is the empty date 01.01.1990.
QDateTime GetAsciiDate(int n, const QString &Zeile);
// The date as GetAsciiDate, plus the time after the first blank ("hh:nn" or
// "hh:nn:ss"; 0:00 when it is none).
QDateTime GetAsciiDateTime(int n, const QString &Zeile);
// True for "WAHR" and "TRUE" in any case.
bool GetAsciiBool(int n, const QString &Zeile);
// " and ' become ´, * becomes x, ; becomes a comma, ` an underscore, € é.
QString CleanAsciiText(const QString &Text);

// A line read once for all its fields: each reader gives what the reader of
// the same name above gives for that line, without scanning the line again
// for every field. The separator and quote mode are those at construction.
class TAsciiZeile {
public:
    explicit TAsciiZeile(const QString &Zeile);
    QString Feld(int n) const;        // GetAsciiFeld
    int Int(int n) const;             // GetAsciiInt
    double Float(int n) const;        // GetAsciiFloat
    QDateTime Date(int n) const;      // GetAsciiDate
    QDateTime DateTime(int n) const;  // GetAsciiDateTime
private:
    QStringView Roh(int n) const; // field n before cleaning; empty when missing
    QString FZeile;               // the line, whose parts the fields are (no quote mode)
    // where each field of FZeile starts, then the line's length + 1
    QVarLengthArray<qsizetype, 96> FAnfang;
    qsizetype FAnzahl = 0;        // the fields of FZeile
    QStringList FRoh;             // the fields before cleaning (quote mode)
    bool FTeile = false;          // the fields are parts of FZeile
};
