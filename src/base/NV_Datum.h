#pragma once
// Month lengths and today's date.

#include <cstdint>

using Word = uint16_t;

// 28/29 for February, 31 for 1,3,5,7,8,10,12, 30 for every other value.
uint8_t TageImMonat(Word Monat, Word Jahr);
bool IsSchaltjahr(Word Jahr);
void DecodeHeute(Word &Jahr, Word &Monat, Word &Tag);
Word AktMonat();
Word AktJahr();
