/*
 * Rewrites SQL text written in one house style into the dialect of the connected database, and
 * holds small checks on postcodes, consignment numbers, stations and time boxes. A text is cut
 * into tokens, refused if a literal or comment is left open, and then rebuilt statement by
 * statement; nested calls and parentheses are rewritten from the inside out, and the result is
 * kept per thread and backend. A query's lines must therefore be set before it is adapted, as
 * Bereite does. The number checks build on each other: a return number is first turned into a
 * plain consignment number, and only that form yields a station.
 */
#include "data/SqlAdapt.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqlLexer.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>

// ---- dialect adapter ----

namespace {

// One fragment of the output. It may stand for a whole rewritten call or parenthesis group, so the
// later passes for + and LIMIT see such a group as a single operand and never look inside it.
struct TPiece {
    QString text;
    bool blank = false;   // white space or comment
    bool stringy = false; // a text value: literal, Char term, text function
};

using TTokens = QList<TSqlToken>;

// Level, Call and Sub call each other recursively, one round per nesting level. The token list is
// held by reference only and must outlive the rewriter; AdaptSql keeps it in a local variable
// while Run works.
class TSqlRewriter {
public:
    TSqlRewriter(const TTokens &Toks, TDbBackend B) : T(Toks), B(B) {}
    // Each statement of the text on its own, so that a TOP becomes the LIMIT of its own statement.
    QString Run()
    {
        QString Ergebnis;
        int Anfang = 0, Tiefe = 0;
        for (int i = 0; i < int(T.size()); ++i) {
            if (T[i].IsSymbol("("))
                ++Tiefe;
            else if (T[i].IsSymbol(")"))
                --Tiefe;
            else if (Tiefe <= 0 && T[i].IsSymbol(";")) {
                // The semicolon is added after the finished statement, so a limit lands in front
                // of it: "SELECT TOP 1 a FROM t; SELECT b FROM u" becomes "SELECT a FROM t LIMIT
                // 1; SELECT b FROM u".
                Ergebnis += Join(Level(Anfang, i, true)) + T[i].text;
                Anfang = i + 1;
            }
        }
        return Ergebnis + Join(Level(Anfang, int(T.size()), true));
    }

private:
    const TTokens &T;
    TDbBackend B;

    bool Native() const { return B == TDbBackend::MSSQL; }

    static QString Join(const QList<TPiece> &P)
    {
        QString s;
        for (const TPiece &p : P)
            s += p.text;
        return s;
    }

    // Gives End when nothing but blanks and comments is left, so callers compare the result with
    // their end before they read the token.
    int NextSolid(int I, int End) const
    {
        while (I < End && (T[I].kind == TSqlToken::Space || T[I].kind == TSqlToken::Comment))
            ++I;
        return I;
    }

    // Open must be the index of the "(" itself. Without a partner the result is End, and callers
    // then treat the rest of the range as the inside.
    int MatchingParen(int Open, int End) const
    {
        int depth = 0;
        for (int i = Open; i < End; ++i) {
            if (T[i].IsSymbol("("))
                ++depth;
            else if (T[i].IsSymbol(")") && --depth == 0)
                return i;
        }
        return End;
    }

    // Argument ranges between Open and Close, split at commas of depth 0.
    QList<std::pair<int, int>> Args(int Open, int Close) const
    {
        QList<std::pair<int, int>> r;
        int depth = 0, start = Open + 1;
        for (int i = Open + 1; i < Close; ++i) {
            if (T[i].IsSymbol("("))
                ++depth;
            else if (T[i].IsSymbol(")"))
                --depth;
            else if (depth == 0 && T[i].IsSymbol(",")) {
                r.append({start, i});
                start = i + 1;
            }
        }
        // Empty parentheses give no argument at all, which is how GETDATE() is recognised; after a
        // comma the last argument counts even when it is empty.
        if (start < Close || !r.isEmpty())
            r.append({start, Close});
        return r;
    }

    QString Raw(int From, int To) const
    {
        QString s;
        for (int i = From; i < To; ++i)
            s += T[i].text;
        return s;
    }

    static bool AnyStringy(const QList<TPiece> &P)
    {
        for (const TPiece &p : P)
            if (p.stringy)
                return true;
        return false;
    }

    // A rewritten range: its text and whether it is a text value as a whole.
    std::pair<QString, bool> Sub(int From, int To)
    {
        // The range is a text only if it holds at least one text value and otherwise nothing but
        // joins. 'a' + 'b' qualifies; Art = 'x' does not, because the column and the equals sign
        // count as other pieces.
        const QList<TPiece> p = Level(From, To, false);
        bool allText = false, other = false;
        for (const TPiece &x : p) {
            if (x.blank)
                continue;
            if (x.stringy)
                allText = true;
            else if (x.text != QLatin1String("||") && x.text != QLatin1String("+"))
                other = true;
        }
        return {Join(p), allText && !other};
    }

    // SQL type of CONVERT/CAST in the backend's CAST spelling; Text tells a text type.
    QString CastType(const QString &Type, bool &Text) const
    {
        // Only the word before the parenthesis selects the type, in any case. VARCHAR(20) has the
        // base VARCHAR and becomes TEXT on SQLite and CHAR(20) on MariaDB. A type not listed here
        // is passed on as it stands.
        const QString t = Type.trimmed();
        const QString base = t.section(u'(', 0, 0).trimmed().toUpper();
        Text = base == QLatin1String("CHAR") || base == QLatin1String("VARCHAR") || base == QLatin1String("NCHAR")
            || base == QLatin1String("NVARCHAR") || base == QLatin1String("TEXT");
        if (Text)
            return B == TDbBackend::SQLite ? QStringLiteral("TEXT") : QStringLiteral("CHAR") + (t.contains(u'(') ? t.mid(t.indexOf(u'(')) : QString());
        if (base == QLatin1String("INT") || base == QLatin1String("INTEGER") || base == QLatin1String("SMALLINT")
            || base == QLatin1String("TINYINT") || base == QLatin1String("BIGINT") || base == QLatin1String("BIT"))
            return B == TDbBackend::SQLite ? QStringLiteral("INTEGER") : QStringLiteral("SIGNED");
        if (base == QLatin1String("FLOAT") || base == QLatin1String("REAL") || base == QLatin1String("MONEY"))
            return B == TDbBackend::SQLite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE");
        if (base == QLatin1String("DECIMAL") || base == QLatin1String("NUMERIC"))
            return B == TDbBackend::SQLite ? QStringLiteral("REAL") : t;
        if (base == QLatin1String("DATETIME") || base == QLatin1String("SMALLDATETIME") || base == QLatin1String("DATE"))
            return B == TDbBackend::SQLite ? QStringLiteral("TEXT") : QStringLiteral("DATETIME");
        return t;
    }

    // The digits after the comma: DECIMAL(10,2) gives "2". A type without parenthesis or comma
    // gives an empty string, which the caller takes as no rounding.
    static QString DecimalScale(const QString &Type)
    {
        const int open = Type.indexOf(u'('), comma = Type.indexOf(u',');
        if (open < 0 || comma < 0)
            return QString();
        return Type.mid(comma + 1, Type.indexOf(u')') - comma - 1).trimmed();
    }

    QString DatePart(const QString &Part, const QString &Expr) const
    {
        const QString p = Part.trimmed().toUpper();
        struct M { const char *names; const char *fmt; const char *fn; };
        static const M map[] = {{"YEAR YY YYYY", "%Y", "YEAR"},       {"MONTH MM M", "%m", "MONTH"},
                                {"DAY DD D", "%d", "DAY"},            {"HOUR HH", "%H", "HOUR"},
                                {"MINUTE MI N", "%M", "MINUTE"},      {"SECOND SS S", "%S", "SECOND"}};
        // DATEPART(yy, d) becomes CAST(strftime('%Y', d) AS INTEGER) on SQLite and YEAR(d) on
        // MariaDB. The cast turns a month such as '05' into the number 5. A part that is not in
        // the table falls through to an unchanged DATEPART.
        for (const M &m : map) {
            if (QString::fromLatin1(m.names).split(u' ').contains(p)) {
                if (B == TDbBackend::SQLite)
                    return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(m.fmt), Expr.trimmed());
                return QStringLiteral("%1(%2)").arg(QLatin1String(m.fn), Expr.trimmed());
            }
        }
        return QStringLiteral("DATEPART(%1, %2)").arg(Part.trimmed(), Expr.trimmed());
    }

    // A call Name( args ) from token I (the name) to Close; appends its piece.
    TPiece Call(int I, int Open, int Close)
    {
        const QString name = T[I].text;
        const QString up = name.toUpper();
        const auto ranges = Args(Open, Close);
        QStringList a;
        QList<bool> text;
        // The arguments are rewritten before the call itself, so the branches below only wrap
        // finished texts.
        for (const auto &r : ranges) {
            const auto s = Sub(r.first, r.second);
            a << s.first;
            text << s.second;
        }
        // A missing argument reads as an empty string here, so each branch checks the number of
        // arguments first.
        auto arg = [&](int k) { return a.value(k).trimmed(); };
        const bool sqlite = B == TDbBackend::SQLite;
        TPiece p;
        static const QStringList textFunctions = {"CHAR", "LEFT", "RIGHT", "SUBSTRING", "SUBSTR", "RTRIM", "LTRIM",
                                                  "TRIM", "UPPER", "LOWER", "REPLICATE", "REPLACE", "STR", "CONCAT",
                                                  "SPACE"};
        // The flag follows the function name as written in the source. It lets the surrounding
        // level turn a + next to this call into a join; CONVERT and CAST replace it below by what
        // their target type says.
        p.stringy = textFunctions.contains(up);
        // These return the type of their arguments, so a single text argument is enough to make
        // the result a text.
        if ((up == QLatin1String("COALESCE") || up == QLatin1String("ISNULL") || up == QLatin1String("MAX")
             || up == QLatin1String("MIN"))
            && text.contains(true))
            p.stringy = true;

        // MariaDB's CHAR() yields a binary string unless a character set is named, hence the
        // USING. A call that already carries one is left to the last branch, so it is not added
        // twice.
        if (up == QLatin1String("CHAR") && a.size() == 1 && !arg(0).contains(QLatin1String(" USING "), Qt::CaseInsensitive)) {
            p.text = sqlite ? QStringLiteral("CHAR(%1)").arg(arg(0)) : QStringLiteral("CHAR(%1 USING utf8mb4)").arg(arg(0));
        } else if (up == QLatin1String("CONVERT") && a.size() >= 2) {
            // The type is read from the raw tokens, not from the rewritten argument: on MariaDB
            // the type CHAR(10) would already have been changed into the function call CHAR(10
            // USING utf8mb4).
            const QString type = Raw(ranges[0].first, ranges[0].second);
            bool isText = false;
            const QString cast = CastType(type, isText);
            p.stringy = isText;
            p.text = QStringLiteral("CAST(%1 AS %2)").arg(arg(1), cast);
            // SQLite's REAL knows no scale, so CONVERT(DECIMAL(10,2), x) becomes ROUND(CAST(x AS
            // REAL), 2).
            const QString scale = DecimalScale(type);
            if (sqlite && !scale.isEmpty() && cast == QLatin1String("REAL"))
                p.text = QStringLiteral("ROUND(%1, %2)").arg(p.text, scale);
            // TEXT without the text flag can only come from a date type. Its value goes through
            // datetime(), which brings it into SQLite's usual date and time form.
            if (sqlite && cast == QLatin1String("TEXT") && !isText)
                p.text = QStringLiteral("datetime(%1)").arg(arg(1));
        } else if (up == QLatin1String("CAST") && a.size() == 1) {
            // CAST(x AS type): x rewritten, the type in the backend's spelling.
            int asTok = -1, depth = 0;
            // Only an AS outside inner parentheses separates value and type, so one in a nested
            // CAST is passed over; if there are several at this depth, the last one counts.
            for (int k = ranges[0].first; k < ranges[0].second; ++k) {
                if (T[k].IsSymbol("("))
                    ++depth;
                else if (T[k].IsSymbol(")"))
                    --depth;
                else if (depth == 0 && T[k].Is("AS"))
                    asTok = k;
            }
            if (asTok > 0) {
                bool isText = false;
                const QString cast = CastType(Raw(asTok + 1, ranges[0].second), isText);
                p.stringy = isText;
                p.text = QStringLiteral("CAST(%1 AS %2)").arg(Sub(ranges[0].first, asTok).first.trimmed(), cast);
            } else {
                p.text = name + u'(' + a.join(u',') + u')';
            }
        } else if (up == QLatin1String("GETDATE") && a.isEmpty()) {
            // SQLite's 'now' is UTC; 'localtime' shifts it to the local clock, as GETDATE gives
            // it.
            p.text = sqlite ? QStringLiteral("datetime('now', 'localtime')") : QStringLiteral("NOW()");
        } else if (up == QLatin1String("ISNULL") && a.size() == 2) {
            p.text = QStringLiteral("COALESCE(%1, %2)").arg(arg(0), arg(1));
        } else if (up == QLatin1String("LEN") && a.size() == 1) {
            // LEN does not count trailing blanks, while the length functions of the other
            // databases do, hence the RTRIM.
            p.text = (sqlite ? QStringLiteral("length(RTRIM(%1))") : QStringLiteral("CHAR_LENGTH(RTRIM(%1))")).arg(arg(0));
        } else if (up == QLatin1String("LEFT") && a.size() == 2 && sqlite) {
            p.text = QStringLiteral("substr(%1, 1, %2)").arg(arg(0), arg(1));
        } else if (up == QLatin1String("RIGHT") && a.size() == 2 && sqlite) {
            p.text = QStringLiteral("substr(%1, -(%2))").arg(arg(0), arg(1));
        } else if (up == QLatin1String("REPLICATE") && a.size() == 2) {
            // SQLite has no repeat function. zeroblob(3) in hex is '000000', and replacing each
            // '00' by 'ab' gives 'ababab'.
            p.text = sqlite ? QStringLiteral("replace(hex(zeroblob(%2)), '00', %1)").arg(arg(0), arg(1))
                            : QStringLiteral("REPEAT(%1, %2)").arg(arg(0), arg(1));
        } else if (up == QLatin1String("DATEPART") && a.size() == 2) {
            p.text = DatePart(Raw(ranges[0].first, ranges[0].second), arg(1));
        } else if ((up == QLatin1String("YEAR") || up == QLatin1String("MONTH") || up == QLatin1String("DAY"))
                   && a.size() == 1 && sqlite) {
            p.text = DatePart(up, arg(0));
        } else {
            p.text = name + u'(' + a.join(u',') + u')';
        }
        return p;
    }

    // Rewrites the tokens From..To of one nesting level.
    QList<TPiece> Level(int From, int To, bool Outer)
    {
        // On MSSQL only double-quoted literals and TRUE/FALSE change. Parentheses then pass
        // through as ordinary tokens, so this one loop also reaches the literals inside them.
        QList<TPiece> out;
        QString limit;
        for (int i = From; i < To; ++i) {
            const TSqlToken &t = T[i];
            if (t.kind == TSqlToken::Space || t.kind == TSqlToken::Comment) {
                out.append({t.text, true, false});
            } else if (t.kind == TSqlToken::DoubleQuoted) {
                QString v = SqlLiteralValue(t);
                // The value without its quotes is wrapped anew: "O'Brien" becomes 'O''Brien'.
                out.append({u'\'' + v.replace(u'\'', QLatin1String("''")) + u'\'', false, true});
            } else if (t.kind == TSqlToken::SingleQuoted) {
                out.append({t.text, false, true});
            } else if (t.Is("TRUE") || t.Is("FALSE")) {
                out.append({t.Is("TRUE") ? QStringLiteral("1") : QStringLiteral("0"), false, false});
            } else if (!Native() && t.Is("TOP") && limit.isEmpty()) {
                int j = NextSolid(i + 1, To);
                if (j < To && T[j].kind == TSqlToken::Number) {
                    limit = T[j].text;
                    // The blanks after the number go too. The index stops one short of the next
                    // solid token because the loop still adds one: "SELECT TOP 5 a" leaves "SELECT
                    // a".
                    i = NextSolid(j + 1, To) - 1;
                } else if (j < To && T[j].IsSymbol("(")) {
                    const int close = MatchingParen(j, To);
                    limit = Raw(j + 1, close).trimmed();
                    i = NextSolid(close + 1, To) - 1;
                } else {
                    out.append({t.text, false, false});
                }
            } else if (!Native() && t.kind == TSqlToken::Word && i + 1 < To && T[i + 1].IsSymbol("(")) {
                // A word counts as a call only if the parenthesis follows with no blank between.
                // Something like IN (1, 2) reaches the parenthesis branch below instead.
                const int close = MatchingParen(i + 1, To);
                out.append(Call(i, i + 1, close));
                i = close;
            } else if (!Native() && t.IsSymbol("(")) {
                const int close = MatchingParen(i, To);
                const auto inner = Sub(i + 1, close);
                // An unclosed parenthesis stays unclosed, and the group passes its text flag on,
                // so ('a' + 'b') + c is joined as well.
                out.append({u'(' + inner.first + (close < To ? QStringLiteral(")") : QString()), false, inner.second});
                i = close;
            } else {
                out.append({t.text, false, false});
            }
        }
        if (!Native()) {
            // + between text values joins texts.
            for (int k = 0; k < out.size(); ++k) {
                if (out[k].blank || out[k].text != QLatin1String("+"))
                    continue;
                // Only the direct neighbours decide, with blanks and comments skipped. In Name +
                // ', ' + Ort both signs touch the literal and become ||, while a + between two
                // plain columns stays an addition.
                int l = k - 1, r = k + 1;
                while (l >= 0 && out[l].blank)
                    --l;
                while (r < out.size() && out[r].blank)
                    ++r;
                if ((l >= 0 && out[l].stringy) || (r < out.size() && out[r].stringy))
                    out[k].text = QStringLiteral("||");
            }
        }
        if (!limit.isEmpty()) {
            // LIMIT goes after the last solid piece of this level (before a closing ";").
            int k = out.size();
            // Trailing comments must be stepped over too: a LIMIT written behind a closing "--"
            // comment would become part of that comment.
            while (k > 0 && (out[k - 1].blank || (Outer && out[k - 1].text == QLatin1String(";"))))
                --k;
            out.insert(k, {QStringLiteral(" LIMIT ") + limit, false, false});
            // MariaDB takes no LIMIT in an IN/ANY subquery: there it runs as a derived table.
            if (!Outer && B == TDbBackend::MariaDB) {
                int f = 0;
                while (f < out.size() && out[f].blank)
                    ++f;
                if (f < out.size() && out[f].text.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0) {
                    out.insert(f, {QStringLiteral("SELECT * FROM ("), false, false});
                    // The piece inserted at f has moved LIMIT from k to k + 1, so the closing part
                    // belongs at k + 2. A nested "SELECT TOP 3 Nr FROM t" ends as SELECT * FROM
                    // (SELECT Nr FROM t LIMIT 3) AS TopN.
                    out.insert(k + 2, {QStringLiteral(") AS TopN"), false, false});
                }
            }
        }
        return out;
    }
};

} // namespace

// The check runs over the whole text before anything is rewritten. When it throws, AdaptQuerySql
// has neither stored an entry nor replaced the query's text.
QString AdaptSql(const QString &Sql, TDbBackend Backend)
{
    const TTokens toks = SqlTokenize(Sql);
    for (const TSqlToken &t : toks)
        if (t.open) // an unterminated literal would swallow the rest of the statement
            throw EDatabaseError(QStringLiteral("Die SQL-Anweisung enthält eine nicht abgeschlossene Zeichenkette "
                                                "oder einen nicht abgeschlossenen Kommentar:\r\n")
                                 + Sql.left(200));
    return TSqlRewriter(toks, Backend).Run();
}

void AdaptQuerySql(TQuery &Q)
{
    Q.SetUpdateMode(upWhereChanged);
    // The same texts come again and again: each is rewritten once per backend.
    struct TAngepasst {
        QStringList Zeilen;
        QString Text;
    };
    struct TCache {
        // One table per backend, indexed by the enum value; a further backend needs a larger
        // array.
        QHash<QString, TAngepasst> Texte[3];
    };
    // Each thread has a cache of its own, so no lock is needed.
    thread_local TCache Cache;
    const TDbBackend B = Q.Backend();
    QHash<QString, TAngepasst> &Texte = Cache.Texte[int(B)];
    const QString &Text = Q.SQL().Text();
    auto it = Texte.constFind(Text);
    if (it == Texte.constEnd()) {
        // Emptying the whole table is possible here because the iterator is the end iterator at
        // this point and is set anew by the insert below.
        if (Texte.size() >= 4096) // texts with values written in stay few
            Texte.clear();
        const QString Neu = AdaptSql(Text, B);
        // The lines and the joined text are kept together, so a hit costs neither a rewrite nor a
        // split.
        it = Texte.insert(Text, {Neu.split(u'\n'), Neu});
    }
    Q.SQL().SetLines(it->Zeilen, it->Text);
}

void Bereite(TQuery &Q, const QStringList &Zeilen, bool Anpassen)
{
    Q.Close();
    Q.SQL().Clear();
    for (const QString &z : Zeilen)
        Q.SQL().Add(z);
    // With Anpassen false the update mode stays as it was too, since AdaptQuerySql is what sets
    // it.
    if (Anpassen)
        AdaptQuerySql(Q);
}

// Wert is written only on success. For "D" the text "01067" gives the number 1067, so the leading
// zero is gone; an empty text fails. The country code is compared exactly, including its case.
bool PlzWert(const QString &Land, const QString &Plz, QVariant &Wert)
{
    if (Land == "D") {
        bool ok = false;
        const int n = Plz.trimmed().toInt(&ok);
        if (!ok)
            return false;
        Wert = n;
    } else {
        Wert = Plz;
    }
    return true;
}

QString ErsetzeZeichen(const QString &Text, QChar A, QChar B)
{
    QString s = Text;
    return s.replace(A, B);
}

// Upper case character by character, so that positions stay the same (ß stays ß).
static QString GrossGleichLang(const QString &S)
{
    QString r = S;
    for (QChar &c : r)
        c = c.toUpper();
    return r;
}

// Finds Suche regardless of case. The rest of the text keeps its case, while the replacement is
// put in in upper case.
QString ErsetzeText(const QString &Text, const QString &Suche, const QString &Ersatz)
{
    QString S = Text;
    if (Suche.isEmpty())
        return S;
    QString Kopie = GrossGleichLang(S);
    const QString SucheGross = GrossGleichLang(Suche);
    const QString ErsatzGross = GrossGleichLang(Ersatz);
    // Each round starts the search from the beginning again; a replacement that
    // holds the search text itself would never end, so the search goes on after it.
    int from = 0;
    // Starting again from the front catches hits that a replacement forms with its neighbours:
    // replacing two blanks by one shrinks a run of four to a single blank.
    for (;;) {
        const int pos = Kopie.indexOf(SucheGross, from);
        if (pos < 0)
            break;
        // The search runs in the upper-case copy, the result grows in S. Both must get the same
        // change at the same place, or the positions would no longer match.
        Kopie.remove(pos, SucheGross.size()).insert(pos, ErsatzGross);
        S.remove(pos, SucheGross.size()).insert(pos, ErsatzGross);
        from = ErsatzGross.contains(SucheGross) ? pos + ErsatzGross.size() : 0;
    }
    return S;
}

// ---- consignment numbers and stations ----

bool IstZiffernString(const QString &Text)
{
    if (Text.isEmpty())
        return false;
    // Compared with '0' to '9' directly, so digits of other scripts are refused, as are signs and
    // blanks.
    for (QChar c : Text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool IstAuftrNr(const QString &Text)
{
    return Text.size() == 12 && IstZiffernString(Text);
}

bool IstRetourenNr(const QString &Text)
{
    return Text.startsWith(u'R');
}

// The R gives way to a zero and the length stays the same: R33512345678 becomes 033512345678. What
// follows the R is not checked here; IstAuftrNrOderRetoure does that on the result.
QString RetoureToAuftrNr(const QString &Text)
{
    if (IstRetourenNr(Text))
        return u'0' + Text.mid(1);
    return Text;
}

bool IstAuftrNrOderRetoure(const QString &Text)
{
    return IstAuftrNr(RetoureToAuftrNr(Text));
}

// The first four digits are the station: 033512345678 gives 335. A return number gives -1 unless
// it has gone through RetoureToAuftrNr first.
int GetStationAusAuftrNr(const QString &Text)
{
    if (!IstAuftrNr(Text))
        return -1;
    return Text.left(4).toInt();
}

// Looks at the prefix only; length and check code are the business of CheckAuftrNrPruefziffer.
bool IstAuftrNr4000(const QString &Text)
{
    return !Text.isEmpty() && Text.startsWith(QLatin1String("4000"));
}

// Check code of a "4000" number: the digit sum of the first 12 characters
// (-1 when one is no digit) in hexadecimal, at least 2 digits, the last two.
static QString Pruefziffer4000(const QString &Text)
{
    // For 400012345678 the digits add up to 40, which is 28 in hexadecimal, so the full number is
    // 40001234567828.
    int Summe = 0;
    for (QChar c : Text.left(12)) {
        if (c < u'0' || c > u'9') {
            Summe = -1;
            break;
        }
        Summe += c.unicode() - u'0';
    }
    // As an unsigned number -1 reads FFFFFFFF and gives the code FF. Twelve digits add up to 108
    // at most, hexadecimal 6C, so a real sum is never cut by taking the last two places.
    const QString hex = Summe < 0 ? QString::number(quint32(Summe), 16).toUpper()
                                  : QStringLiteral("%1").arg(Summe, 2, 16, QChar(u'0')).toUpper();
    return hex.right(2);
}

bool CheckAuftrNrPruefziffer(const QString &Text)
{
    // The code is compared in upper case, so a number ending in small hexadecimal letters is
    // refused.
    return IstAuftrNr4000(Text) && Text.size() == 14 && Text.mid(12, 2) == Pruefziffer4000(Text);
}

// Station 0 counts as real, while the -1 that GetStationAusAuftrNr returns for an invalid number
// does not.
bool IstEchteStation(int StationNr)
{
    return StationNr >= 0 && StationNr != 99 && StationNr != 999;
}

bool IstStation805(int StationNr)
{
    return StationNr == 805;
}

bool IstStation403OderTest(int StationNr)
{
    // With KundenModulAktiv set the answer is true for every station number.
    return KundenModulAktiv || StationNr == 403;
}

// ---- combo boxes ----

void SetComboText(QComboBox *Box, const QString &Text, bool Hinzufuegen)
{
    for (int i = 0; i < Box->count(); ++i) {
        if (Box->itemText(i).compare(Text, Qt::CaseInsensitive) == 0) {
            Box->setCurrentIndex(i);
            // Selecting the entry shows its own spelling; setting the text afterwards puts the
            // caller's spelling back.
            Box->setEditText(Text);
            return;
        }
    }
    // Without Hinzufuegen an unknown text appears only in the edit field, and the list and its
    // current index stay as they are.
    if (Hinzufuegen) {
        Box->addItem(Text);
        Box->setCurrentIndex(Box->count() - 1);
    }
    Box->setEditText(Text);
}

// True means the time may be kept: it is in the list, the list is empty, or the user has agreed to
// it.
bool CheckStandardZeit(QComboBox *Box, const QString &VorherText, bool Piepen)
{
    const QString Text = Box->currentText().toUpper();
    // The entry must not be added to the list here, otherwise the search below would find every
    // typed text and the question would never come.
    SetComboText(Box, Text, false);
    bool Result = Box->count() == 0;
    for (int i = 0; !Result && i < Box->count(); ++i)
        Result = Box->itemText(i).compare(Text, Qt::CaseInsensitive) == 0;
    if (Result)
        return true;

    if (Piepen)
        QApplication::beep();
    bool ok = false;
    // Only a whole number up to 23 leads to the question. "8:30", "24" or an empty field is
    // refused with a message, without a choice.
    const int Stunde = Text.toInt(&ok);
    if (ok && Stunde <= 23) {
        Result = ShowMessageBox(QStringLiteral("Der eingegebene Termin von ") + Text
                                    + QStringLiteral("h gehört nicht zu den Standardzeiten.\r\n"
                                                     "Möchten Sie den Termin trotzdem übernehmen ?"),
                                mtConfirmation, mbYes | mbNo)
            == mrYes;
    } else {
        ShowMessageBox(QStringLiteral("Sie dürfen nur ganze Stunden eingeben !"), mtInformation, mbOK);
        Result = false;
    }
    if (!Result) {
        // Without an earlier text the refused entry stays visible; in both cases the focus returns
        // to the box for a correction.
        if (!VorherText.isEmpty())
            Box->setEditText(VorherText);
        Box->setFocus();
    }
    return Result;
}
