#include "base/NV_Feiertage.h"

#include "base/NV_Div.h"

#include <QHash>
#include <initializer_list>

int FeiertagsRegion = 9;

namespace {

TFeiertagsTabelle &Tabelle()
{
    static TFeiertagsTabelle t;
    return t;
}

bool InRegion(int Region, std::initializer_list<int> Regionen)
{
    for (int r : Regionen)
        if (r == Region)
            return true;
    return false;
}

} // namespace

QDate OsterSonntag(Word Jahr)
{
    const unsigned j = Jahr;
    const unsigned a = j % 19;
    const unsigned b = (19 * a + 24) % 30;
    const unsigned c = (2 * (j % 4) + 4 * (j % 7) + 6 * b + 5) % 7;
    unsigned d = b + c + 22;
    int monat = 3;
    if (d > 31) {
        d -= 31;
        monat = 4;
    }
    if (monat == 4 && d == 26)
        d = 19;
    if (monat == 4 && d == 25 && b == 28 && c == 6 && a > 10)
        d = 18;
    return QDate(static_cast<int>(Jahr), monat, static_cast<int>(d));
}

int TagDesJahres(const QDate &Datum)
{
    if (!Datum.isValid())
        return 0;
    return Datum.dayOfYear();
}

void TFeiertagsTabelle::Setze(const QDate &Datum, uint8_t Nr)
{
    const int t = TagDesJahres(Datum);
    if (t >= 1 && t <= 366)
        m_tage[t - 1] = Nr;
}

void TFeiertagsTabelle::Init(Word Jahr, int Region)
{
    m_tage.fill(0);
    m_jahr = Jahr;
    m_region = Region;
    const QDate E = OsterSonntag(Jahr);
    const QDate C(Jahr, 12, 25);
    QDate A;
    if (C.isValid()) {
        const int wt = WochenTag(25, 12, Jahr);
        A = (wt == 1) ? C.addDays(-7) : C.addDays(-(wt - 1));
    }
    // the holidays of every region
    Setze(QDate(Jahr, 1, 1), 1);
    Setze(QDate(Jahr, 5, 1), 2);
    Setze(QDate(Jahr, 10, 3), 3);
    Setze(QDate(Jahr, 11, 1), 4);
    if (C.isValid()) {
        Setze(A.addDays(-28), 5);
        Setze(A.addDays(-35), 6);
        Setze(C, 7);
        Setze(C.addDays(1), 8);
    }
    if (E.isValid()) {
        Setze(E.addDays(-2), 9);
        Setze(E, 10);
        Setze(E.addDays(1), 11);
        Setze(E.addDays(39), 12);
        Setze(E.addDays(49), 13);
        Setze(E.addDays(50), 14);
    }
    // the regional rows
    if (E.isValid() && InRegion(Region, {0, 1, 9, 10, 11, 12, 15}))
        Setze(E.addDays(60), 15);
    if (InRegion(Region, {0, 1, 13}))
        Setze(QDate(Jahr, 1, 6), 16);
    if (InRegion(Region, {1, 11}))
        Setze(QDate(Jahr, 8, 15), 17);
    if (InRegion(Region, {3, 7, 12, 13, 15}))
        Setze(QDate(Jahr, 10, 31), 18);
    if (C.isValid() && InRegion(Region, {12}))
        Setze(A.addDays(-32), 19);
}

uint8_t TFeiertagsTabelle::Eintrag(const QDate &Datum) const
{
    const int t = TagDesJahres(Datum);
    return (t >= 1 && t <= 366) ? m_tage[t - 1] : 0;
}

uint8_t TFeiertagsTabelle::FeiertagsNr(const QDate &Datum, int Region)
{
    if (!Datum.isValid())
        return 0;
    if (m_jahr != Datum.year() || m_region != Region)
        Init(static_cast<Word>(Datum.year()), Region);
    return Eintrag(Datum);
}

bool TFeiertagsTabelle::IsFeiertag(const QDate &Datum, int Region)
{
    const uint8_t nr = FeiertagsNr(Datum, Region);
    return nr >= 1 && nr <= 19;
}

void InitFeiertage(Word Jahr)
{
    Tabelle().Init(Jahr, FeiertagsRegion);
}

bool IsFeiertag(const QDate &Datum)
{
    // The shared table is rebuilt for another year only; a new region takes effect
    // with InitFeiertage or the next year.
    if (!Datum.isValid())
        return false;
    if (Tabelle().Jahr() != Datum.year())
        InitFeiertage(static_cast<Word>(Datum.year()));
    const uint8_t nr = Tabelle().Eintrag(Datum);
    return nr >= 1 && nr <= 19;
}

bool IsFeiertagInRegion(const QDate &Datum, int Region)
{
    static QHash<int, TFeiertagsTabelle> tabellen;
    return tabellen[Region].IsFeiertag(Datum, Region);
}
