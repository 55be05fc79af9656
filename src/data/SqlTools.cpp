#include "data/SqlTools.h"

#include "base/NV_Round.h"

#include <algorithm>

// The characters that never stand inside a quoted literal.
static bool IstSonderzeichen(QChar C)
{
    const char16_t c = C.unicode();
    return c == 34 || c == 37 || c == 38 || c == 39 || c == 42 || c == 63;
}

QString QuoteSqlStr(const QString &Text)
{
    const QString Quote = QStringLiteral("\"");
    const QString Close = QStringLiteral("\" + ");
    const QString Open = QStringLiteral(" + \"");
    auto CharTerm = [](QChar c) { return QStringLiteral("Char(%1)").arg(int(c.unicode())); };
    auto PlusCharTerm = [&](QChar c) { return QStringLiteral(" + ") + CharTerm(c); };

    const int n = Text.size();
    // A lone double quote cannot stand between double quotes: it goes as its Char term.
    if (n == 1 && Text[0] == u'"')
        return CharTerm(Text[0]);
    if (n <= 1)
        return Quote + Text + Quote;

    QString Result;
    bool InSpecial = false;
    for (int i = 0; i < n; ++i) {
        const QChar c = Text[i];
        if (IstSonderzeichen(c)) {
            if (i == 0) {
                Result = CharTerm(c);
            } else {
                if (!InSpecial)
                    Result += Close;
                Result += InSpecial ? PlusCharTerm(c) : CharTerm(c);
            }
            InSpecial = true;
        } else {
            if (i == 0) {
                Result = Quote + c;
            } else {
                if (InSpecial)
                    Result += Open;
                Result += c;
                if (i == n - 1)
                    Result += Quote;
            }
            InSpecial = false;
        }
    }
    return Result;
}

QString QuoteSqlShortStr(const QString &Text, int MaxLen)
{
    return QuoteSqlStr(Text.left(std::max(0, MaxLen)));
}

QString FloatToSqlStr(double Wert)
{
    // Fixed point with two decimals whatever the locale; wider values are not cut.
    return QString::number(Wert, 'f', 2).trimmed();
}

double RoundMax(double A, double B)
{
    return RoundDezimal(std::max(A, B), 2);
}
