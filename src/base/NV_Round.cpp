#include "base/NV_Round.h"

#include <cmath>
#include <cstdint>

double Round2(double Wert)
{
    // Stored invoices depend on this exact rule: the fraction carries the sign,
    // so a negative value never reaches 0.5 and is cut toward zero.
    const double x = Wert * 100.0;
    const double ganz = std::trunc(x);
    const double bruch = x - ganz;
    const double r = (bruch >= 0.5) ? ganz + 1.0 : ganz;
    return r / 100.0;
}

double Trunc2(double Wert)
{
    const long double x = static_cast<long double>(Wert) * 100.0L;
    return static_cast<double>(std::trunc(x) / 100.0L);
}

double RoundDezimal(double Wert, int Stellen)
{
    int64_t F = 1;
    for (int i = 0; i < Stellen && i < 18; ++i)
        F *= 10;
    // product and sum in extended precision, half away from zero
    const long double x = static_cast<long double>(Wert) * static_cast<long double>(F);
    const long double s = (Wert >= 0) ? x + 0.5L : x - 0.5L;
    if (!std::isfinite(s) || std::fabs(s) >= 9.2e18L)
        return Wert;
    return static_cast<double>(static_cast<long double>(static_cast<int64_t>(s)) / static_cast<long double>(F));
}
