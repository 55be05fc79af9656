#include "base/NV_Strings.h"

#include <algorithm>

QString StrFixLen(const QString &S, int N)
{
    N = std::clamp(N, 0, ShortStringMax);
    return S.leftJustified(N, QLatin1Char(' '), true);
}

QString StrPadRight(const QString &S, QChar Ch, int N)
{
    N = std::min(N, ShortStringMax);
    return S.left(ShortStringMax).leftJustified(N, Ch, false);
}

void StrTrimLeft(QString &S)
{
    qsizetype i = 0;
    while (i < S.size() && S.at(i) == QLatin1Char(' '))
        ++i;
    S.remove(0, i);
}

void StrDelBlanks(QString &S)
{
    S.remove(QLatin1Char(' '));
}
