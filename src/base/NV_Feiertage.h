#pragma once
// German public holidays, one year at a time, with regional holidays by region number.

#include <QDate>
#include <array>
#include <cstdint>

using Word = uint16_t;

// The holiday table of one year: entry d is 0 or the holiday number (1..19) of day d of the year.
class TFeiertagsTabelle
{
public:
    void Init(Word Jahr, int Region);
    bool IsFeiertag(const QDate &Datum, int Region); // rebuilds for another year or region
    uint8_t FeiertagsNr(const QDate &Datum, int Region);
    uint8_t Eintrag(const QDate &Datum) const; // as built, without rebuilding
    Word Jahr() const { return m_jahr; }

private:
    void Setze(const QDate &Datum, uint8_t Nr);
    std::array<uint8_t, 366> m_tage{};
    Word m_jahr = 0;
    int m_region = 0;
};

// Region of the regional holidays; 9 at start, -1 none.
extern int FeiertagsRegion;

void InitFeiertage(Word Jahr);
bool IsFeiertag(const QDate &Datum); // rebuilds the shared table for another year only
// Same question for one region, without touching FeiertagsRegion or the shared table.
bool IsFeiertagInRegion(const QDate &Datum, int Region);
QDate OsterSonntag(Word Jahr);          // invalid date when it cannot be built
int TagDesJahres(const QDate &Datum);   // 1 for 1 January; 0 for no date
