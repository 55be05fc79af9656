#pragma once
// Month lengths and today's date.
//
// Today and now come from one clock: every part of the program asks Heute()
// and Jetzt(); tests fix the clock with SetzeUhr.

#include <QDate>
#include <QDateTime>
#include <cstdint>

using Word = uint16_t;

// 28/29 for February, 31 for 1,3,5,7,8,10,12, 30 for every other value.
uint8_t TageImMonat(Word Monat, Word Jahr);
bool IsSchaltjahr(Word Jahr);
void DecodeHeute(Word &Jahr, Word &Monat, Word &Tag);
Word AktMonat();
Word AktJahr();

// The program's clock: the current date and date-time, or the fixed moment of
// SetzeUhr. An invalid moment lets the clock run again.
QDate Heute();
QDateTime Jetzt();
void SetzeUhr(const QDateTime &Moment);
