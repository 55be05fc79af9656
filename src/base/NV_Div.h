#pragma once
// The general unit: small conversions, typed date and time normalisation,
// the fixed-holiday working days and the folders known at start.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

using Word = uint16_t;

// Small conversions
double MaxWert(const QList<double> &Werte);        // 0 for an empty list
bool IsZahlString(const QString &S);               // not empty, only 0-9 and '-'
int BoolToInt(bool B);
bool IntToBool(int I);                             // true for values >= 1
QString UrlEncodeStr(const QString &S);            // letters/digits kept, every other byte %XX (Latin-1)
QString JoinNonEmpty(const QStringList &Teile, const QString &Sep);
// Texts whose characters stand for bytes (one character per byte).
QString DosToWinUmlaute(const QString &S);
QString Utf8ToLatin1(const QString &S);
QByteArray DosToWinUmlaute(const QByteArray &S);
QByteArray Utf8ToLatin1(const QByteArray &S);

// Reference options of an order: bit 1 weight, bit 2 price.
bool CheckBezugGewicht(const QString &Bezug, uint8_t Optionen);
bool CheckBezugPreis(const QString &Bezug, uint8_t Optionen);

// Months and weekdays
uint8_t GetMonatsTage(uint8_t Monat, Word Jahr);    // 0 outside 1..12
int WochenTag(Word Tag, Word Monat, Word Jahr);    // 1 = Sunday .. 7 = Saturday; 0 for no date

// Typed values ("hh:nn", "dd.mm.yyyy")
bool NormZeitString(QString &S);
bool NormDatumString(QString &S, bool Korrigieren);
Word GetDatumTeil(const QString &S, const QString &Teil);
void NormalizeDate(Word &Tag, Word &Monat, Word &Jahr, int Delta);

// Working days with the five fixed holidays of this unit only.
bool IsArbeitstag(Word Tag, Word Monat, Word Jahr);
bool SkipToArbeitstag(Word &Tag, Word &Monat, Word &Jahr, int Delta);
QDate AddWerktage(const QDate &Datum, int Anzahl, bool NurArbeitstage);

// Folders read at start
QString TempVerzeichnis();   // the temporary folder, with trailing '/'
QString EigeneDateien();     // the user's documents folder, with trailing '/'

// Separators of the workstation (German settings).
constexpr QChar DateSeparator = QLatin1Char('.');
constexpr QChar TimeSeparator = QLatin1Char(':');
// The program-wide date and time formats (Qt format strings), set by the settings
// reader at start; until then the German ones.
QString ShortDateFormat();   // "dd.MM.yyyy"
QString ShortTimeFormat();   // "hh:mm"
QString LongTimeFormat();    // "hh:mm:ss"
void SetzeDatumsUndZeitFormate(const QString &KurzDatum, const QString &KurzZeit, const QString &LangZeit);
