#include "base/NV_Datum.h"

#include <QDate>

bool IsSchaltjahr(Word Jahr)
{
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
    const QDate heute = QDate::currentDate();
    Jahr = static_cast<Word>(heute.year());
    Monat = static_cast<Word>(heute.month());
    Tag = static_cast<Word>(heute.day());
}

Word AktMonat() { return static_cast<Word>(QDate::currentDate().month()); }
Word AktJahr() { return static_cast<Word>(QDate::currentDate().year()); }
