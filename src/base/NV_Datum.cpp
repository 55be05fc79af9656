/*
 * Supplies the clock and the calendar basics: Heute, DecodeHeute, AktMonat and AktJahr all derive
 * from Jetzt, so a moment stored in FesteUhr moves them together.
 */
#include "base/NV_Datum.h"

#include <QDate>

namespace {
QDateTime FesteUhr;
}

QDate Heute() { return Jetzt().date(); }

QDateTime Jetzt() { return FesteUhr.isValid() ? FesteUhr : QDateTime::currentDateTime(); }

void SetzeUhr(const QDateTime &Moment) { FesteUhr = Moment; }

bool IsSchaltjahr(Word Jahr)
{
    // 2000 and 2024 are leap years, 1900 is not.
    return (Jahr % 4 == 0 && Jahr % 100 != 0) || Jahr % 400 == 0;
}

uint8_t TageImMonat(Word Monat, Word Jahr)
{
    switch (Monat) {
    case 2:
        return IsSchaltjahr(Jahr) ? 29 : 28;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    default:
        return 30;
    }
}

void DecodeHeute(Word &Jahr, Word &Monat, Word &Tag)
{
    // One reading serves all three parts, so they belong to the same day even around midnight.
    const QDate heute = Heute();
    Jahr = static_cast<Word>(heute.year());
    Monat = static_cast<Word>(heute.month());
    Tag = static_cast<Word>(heute.day());
}

Word AktMonat() { return static_cast<Word>(Heute().month()); }
Word AktJahr() { return static_cast<Word>(Heute().year()); }
