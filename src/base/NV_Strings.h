#pragma once
// Short-string routines of the dialog family (at most 255 characters).

#include <QString>

constexpr int ShortStringMax = 255;

// S padded with blanks and cut to exactly N characters.
QString StrFixLen(const QString &S, int N);
// S padded on the right with Ch up to N characters; never cut.
QString StrPadRight(const QString &S, QChar Ch, int N);
void StrTrimLeft(QString &S);
void StrDelBlanks(QString &S);
