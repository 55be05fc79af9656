#pragma once
// The replication line: a head (the table name) followed, for each value, by
// the separator ";" and the value text. These are its field functions: cutting
// tokens off a line, converting them, and writing a column's value in one of
// the line's value forms. Numbers are written with a decimal comma and dates
// as "dd.mm.yyyy hh:mm:ss", whatever the machine's locale.

#include <QChar>
#include <QDateTime>
#include <QString>

class TField;
class TDataSet;

inline constexpr QChar ReplTrennzeichen = QLatin1Char(';');

// ---- cutting tokens ----
// Feld := the text of Zeile before its first separator; that text and the
// separator leave Zeile. Without a separator Feld takes all of Zeile, which
// becomes empty. An empty Zeile gives the empty text again and again.
void NextReplFeld(QString &Zeile, QString &Feld);
// The same, then Feld without leading and trailing blanks and control characters.
void NextReplFeldTrim(QString &Zeile, QString &Feld);
QString NextReplFeldTrim(QString &Zeile);
// Blanks and control characters (up to and including the blank) off both ends.
QString ReplTrim(const QString &Text);

// ---- conversions of the readers; none throws ----
// The zero date-time 30.12.1899 00:00:00: an empty date-time travels as it.
QDateTime ReplNullDatumZeit();
// The trimmed token in decimal (optional sign); 0 when it is none.
int ReplStrToInt(const QString &Text);
// The trimmed token with a decimal comma; 0 when it is none (a point, as
// written under other separators, included).
double ReplStrToFloat(const QString &Text);
// "dd.mm.yyyy" or "dd.mm.yyyy hh:mm[:ss]", trimmed; the zero date-time when it is none.
QDateTime ReplStrToDateTime(const QString &Text);
// True exactly for "TRUE" in any case; not trimmed.
bool ReplStrToBool(const QString &Text);

// ---- value forms of the writers ----
// A number with up to 15 significant digits and a decimal comma (12,5; 3).
QString ReplZahlText(double Wert);
// A text as a line may carry it: ";" becomes "," and line breaks become blanks.
QString ReplTextWert(const QString &Text);
// The date, and " hh:mm:ss" unless it is midnight; an invalid value is the zero date.
QString ReplDatumZeitText(const QDateTime &Wert);
// Station number text: Nr, or the own station number when Nr is 0 or less.
QString StationNrText(int Nr);
// Field text: the column's value as the line carries it (numbers in decimal,
// floats as ReplZahlText, texts through ReplTextWert, booleans "True"/"False",
// dates as ReplDatumZeitText); NULL gives the empty text.
QString ReplFeldText(const TField &Feld);
// Date-time text of a column (NULL: the zero date).
QString ReplDatumZeitText(const TField &Feld);
// Boolean text of a column: "True" or "False" (NULL: "False").
QString ReplBoolText(const TField &Feld);
// Station number text of a column (NULL counts as 0).
QString ReplStationNrText(const TField &Feld);

// Builds a line: the head, then one separator and value per call.
class TReplZeilenBau {
public:
    explicit TReplZeilenBau(const QString &Kopf) : FZeile(Kopf) {}
    TReplZeilenBau &Wert(const QString &Text);
    // The value forms of a column of Q.
    TReplZeilenBau &Feld(const TDataSet &Q, const QString &Name);
    TReplZeilenBau &BoolText(const TDataSet &Q, const QString &Name);
    TReplZeilenBau &DatumZeit(const TDataSet &Q, const QString &Name);
    TReplZeilenBau &StationNr(const TDataSet &Q, const QString &Name);
    const QString &Zeile() const { return FZeile; }
private:
    QString FZeile;
};
