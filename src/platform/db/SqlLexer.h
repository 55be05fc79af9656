#pragma once
// Splits SQL text into tokens so that rewrites touch keywords only and never
// the inside of literals or comments.

#include <QList>
#include <QString>

struct TSqlToken {
    enum Kind { Space, Comment, Word, Number, SingleQuoted, DoubleQuoted, Param, Symbol, QuotedIdent };
    Kind kind;
    QString text; // the token exactly as written (literals with their quotes, params with ':')
    bool open = false; // a literal, quoted name or comment that the text never closes
    bool Is(const char *word) const; // a Word equal to word, ignoring case
    bool IsSymbol(const char *sym) const;
};

// Tokens of Sql; concatenating their texts gives Sql back unchanged.
// Literals: '...' with '' inside, "..." with "" inside; quoted names: [...]
// and `...` (`` inside); an unterminated literal, name or comment runs to the
// end and is marked open. Comments: "-- ..." to the line end, "/* ... */".
// A parameter is ":" followed by a name, not preceded by another ":".
QList<TSqlToken> SqlTokenize(const QString &Sql);

// The content of a quoted literal token (quotes removed, doubled quotes single).
QString SqlLiteralValue(const TSqlToken &Tok);

// Sql with each :name parameter replaced by "?"; Names gets the names in order
// of appearance (a name used twice appears twice).
QString SqlPositionalParams(const QString &Sql, QStringList &Names);
