/*
 * Puts version texts into three padded parts and compares two of them in that form, so both sides
 * have three parts to index. Each part is weighed by its leading number first and as text second.
 */
#include "data/VersionsNr.h"

#include <QStringList>

QString FmtVersionsNr(const QString &Version)
{
    QString Teil[3];
    int Index = 2;
    for (int i = Version.size() - 1; i >= 0; --i) {
        const QChar c = Version.at(i);
        if (c == QLatin1Char('.')) {
            if (Index > 0)
                --Index;
            continue; // further dots are dropped
        }
        Teil[Index].prepend(c);
    }
    QStringList Teile;
    // An empty part becomes 00, so a missing part counts as 0.
    for (const QString &t : Teil)
        Teile << t.rightJustified(2, QLatin1Char('0'));
    return Teile.join(QLatin1Char('.'));
}

namespace {
// The leading digits of a part as a number; -1 when it has none.
long long TeilWert(const QString &Teil)
{
    int n = 0;
    while (n < Teil.size() && Teil.at(n).isDigit())
        ++n;
    if (n == 0)
        return -1;
    // A digit run too long for long long converts to 0.
    return Teil.left(n).toLongLong();
}
}

int VergleicheVersionsNr(const QString &Version1, const QString &Version2)
{
    const QStringList a = FmtVersionsNr(Version1).split(QLatin1Char('.'));
    const QStringList b = FmtVersionsNr(Version2).split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        const long long x = TeilWert(a.at(i));
        const long long y = TeilWert(b.at(i));
        if (x != y)
            return x < y ? -1 : 1;
        // Reached only when the numbers are equal, so a suffix decides: 18 comes before 18b.
        const int t = QString::compare(a.at(i), b.at(i));
        if (t != 0)
            return t < 0 ? -1 : 1;
    }
    return 0;
}
