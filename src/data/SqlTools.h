#pragma once
// SQL literals: texts and numbers written into SQL text.

#include <QString>

// Text as a double-quoted literal; the characters " % & ' * ? never stand
// inside quotes but as Char(n) terms joined with " + ".
QString QuoteSqlStr(const QString &Text);
// Text cut to MaxLen characters, then QuoteSqlStr.
QString QuoteSqlShortStr(const QString &Text, int MaxLen);
// Two decimals, "." as separator, no thousands separators, no blanks.
QString FloatToSqlStr(double Wert);
// The larger of A and B, rounded to 2 decimals half away from zero.
double RoundMax(double A, double B);
