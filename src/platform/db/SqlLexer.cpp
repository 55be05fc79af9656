#include "platform/db/SqlLexer.h"

#include <QStringList>

bool TSqlToken::Is(const char *word) const
{
    return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool TSqlToken::IsSymbol(const char *sym) const
{
    return kind == Symbol && text == QLatin1String(sym);
}

static bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'@';
}

QList<TSqlToken> SqlTokenize(const QString &Sql)
{
    QList<TSqlToken> out;
    const int n = Sql.size();
    int i = 0;
    auto push = [&](TSqlToken::Kind k, int from, int to, bool open = false) {
        out.append({k, Sql.mid(from, to - from), open});
    };
    while (i < n) {
        const QChar c = Sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && Sql[i].isSpace())
                ++i;
            push(TSqlToken::Space, start, i);
        } else if (c == u'-' && i + 1 < n && Sql[i + 1] == u'-') {
            while (i < n && Sql[i] != u'\n')
                ++i;
            push(TSqlToken::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && Sql[i + 1] == u'*') {
            const int end = Sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            push(TSqlToken::Comment, start, i, end < 0);
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            bool closed = false;
            ++i;
            while (i < n) {
                if (Sql[i] == close) {
                    if (c != u'[' && i + 1 < n && Sql[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            const TSqlToken::Kind k = c == u'\'' ? TSqlToken::SingleQuoted
                : c == u'"'                      ? TSqlToken::DoubleQuoted
                                                 : TSqlToken::QuotedIdent;
            push(k, start, i, !closed);
        } else if (c == u':' && i + 1 < n && IsWordChar(Sql[i + 1]) && !Sql[i + 1].isDigit()
                   && (i == 0 || Sql[i - 1] != u':')) {
            ++i;
            while (i < n && IsWordChar(Sql[i]))
                ++i;
            push(TSqlToken::Param, start, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && Sql[i + 1].isDigit())) {
            while (i < n && (Sql[i].isDigit() || Sql[i] == u'.'))
                ++i;
            push(TSqlToken::Number, start, i);
        } else if (IsWordChar(c)) {
            while (i < n && IsWordChar(Sql[i]))
                ++i;
            push(TSqlToken::Word, start, i);
        } else {
            static const char *const two[] = {"<>", "<=", ">=", "!=", "||", "::"};
            int len = 1;
            for (const char *t : two)
                if (Sql.mid(i, 2) == QLatin1String(t))
                    len = 2;
            i += len;
            push(TSqlToken::Symbol, start, i);
        }
    }
    return out;
}

QString SqlLiteralValue(const TSqlToken &Tok)
{
    if (Tok.kind != TSqlToken::SingleQuoted && Tok.kind != TSqlToken::DoubleQuoted)
        return Tok.text;
    const QChar q = Tok.text.at(0);
    QString inner = Tok.text.mid(1);
    if (inner.size() >= 1 && inner.endsWith(q))
        inner.chop(1);
    return inner.replace(QString(2, q), QString(q));
}

QString SqlPositionalParams(const QString &Sql, QStringList &Names)
{
    Names.clear();
    QString out;
    for (const TSqlToken &t : SqlTokenize(Sql)) {
        if (t.kind == TSqlToken::Param) {
            Names.append(t.text.mid(1));
            out += u'?';
        } else {
            out += t.text;
        }
    }
    return out;
}
