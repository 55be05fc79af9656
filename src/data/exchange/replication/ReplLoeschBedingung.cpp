#include "data/exchange/replication/ReplLoeschBedingung.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

enum class TArt { Name, Zahl, Text, Gleich, Plus, Auf, Zu };

struct TToken {
    TArt Art;
    QString Text;
};

struct EBedingung : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fehler(const QString &Text)
{
    throw EBedingung(Text.toStdString());
}

bool IstNamenAnfang(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool IstNamenZeichen(QChar c)
{
    return IstNamenAnfang(c) || (c >= u'0' && c <= u'9');
}

bool IstZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QList<TToken> Zerlege(const QString &s)
{
    QList<TToken> T;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            ++i;
        } else if (c == u'"') {
            const int Ende = s.indexOf(u'"', i + 1);
            if (Ende < 0)
                Fehler(QStringLiteral("Text ohne Ende"));
            T.append({TArt::Text, s.mid(i + 1, Ende - i - 1)});
            i = Ende + 1;
        } else if (IstZiffer(c) || (c == u'-' && i + 1 < n && IstZiffer(s[i + 1]))) {
            int j = i + 1;
            while (j < n && IstZiffer(s[j]))
                ++j;
            if (j + 1 < n && s[j] == u'.' && IstZiffer(s[j + 1])) {
                ++j;
                while (j < n && IstZiffer(s[j]))
                    ++j;
            }
            if (j < n && IstNamenZeichen(s[j]))
                Fehler(QStringLiteral("ungültige Zahl"));
            T.append({TArt::Zahl, s.mid(i, j - i)});
            i = j;
        } else if (IstNamenAnfang(c)) {
            int j = i + 1;
            while (j < n && IstNamenZeichen(s[j]))
                ++j;
            T.append({TArt::Name, s.mid(i, j - i)});
            i = j;
        } else if (c == u'=') {
            T.append({TArt::Gleich, {}});
            ++i;
        } else if (c == u'+') {
            T.append({TArt::Plus, {}});
            ++i;
        } else if (c == u'(') {
            T.append({TArt::Auf, {}});
            ++i;
        } else if (c == u')') {
            T.append({TArt::Zu, {}});
            ++i;
        } else {
            Fehler(QStringLiteral("unerlaubtes Zeichen \"%1\"").arg(c));
        }
    }
    return T;
}

class TParser {
public:
    TParser(QList<TToken> T, TReplLoeschBedingung &B) : FT(std::move(T)), FB(B) {}

    void Lies()
    {
        if (!IstWort(QStringLiteral("WHERE")))
            Fehler(QStringLiteral("WHERE fehlt"));
        ++FPos;
        const QString Ausdruck = Oder(0);
        if (FPos != FT.size())
            Fehler(QStringLiteral("Rest nach der Bedingung"));
        FB.Sql = QStringLiteral("WHERE ") + Ausdruck;
    }

private:
    bool Da(TArt A) const { return FPos < FT.size() && FT[FPos].Art == A; }
    bool IstWort(const QString &W) const
    {
        return Da(TArt::Name) && FT[FPos].Text.compare(W, Qt::CaseInsensitive) == 0;
    }

    QString Oder(int Tiefe)
    {
        QString s = Und(Tiefe);
        while (IstWort(QStringLiteral("OR"))) {
            ++FPos;
            s += QStringLiteral(" OR ") + Und(Tiefe);
        }
        return s;
    }

    QString Und(int Tiefe)
    {
        QString s = Faktor(Tiefe);
        while (IstWort(QStringLiteral("AND"))) {
            ++FPos;
            s += QStringLiteral(" AND ") + Faktor(Tiefe);
        }
        return s;
    }

    QString Faktor(int Tiefe)
    {
        if (Da(TArt::Auf)) {
            if (Tiefe > 20)
                Fehler(QStringLiteral("zu tief geklammert"));
            ++FPos;
            const QString s = Oder(Tiefe + 1);
            if (!Da(TArt::Zu))
                Fehler(QStringLiteral("\")\" fehlt"));
            ++FPos;
            return QStringLiteral("(") + s + QStringLiteral(")");
        }
        if (!Da(TArt::Name) || IstWort(QStringLiteral("AND")) || IstWort(QStringLiteral("OR"))
            || IstWort(QStringLiteral("CHAR")))
            Fehler(QStringLiteral("Spalte erwartet"));
        const QString Spalte = FT[FPos++].Text;
        if (!Da(TArt::Gleich))
            Fehler(QStringLiteral("\"=\" erwartet"));
        ++FPos;
        QString Text;
        const QVariant Wert = Literal(Text);
        const QString Param = QStringLiteral("w%1").arg(FB.Werte.size());
        FB.Werte.insert(Param, Wert);
        FB.Spalten << Spalte;
        FB.Texte << Text;
        return Spalte + QStringLiteral(" = :") + Param;
    }

    QVariant Literal(QString &Text)
    {
        if (Da(TArt::Zahl)) {
            const QString z = FT[FPos++].Text;
            Text = z;
            if (z.contains(u'.'))
                return z.toDouble();
            bool Ok = false;
            const qlonglong v = z.toLongLong(&Ok);
            if (!Ok)
                Fehler(QStringLiteral("Zahl zu groß"));
            return v;
        }
        Text = Stueck();
        while (Da(TArt::Plus)) {
            ++FPos;
            Text += Stueck();
        }
        return Text;
    }

    QString Stueck()
    {
        if (Da(TArt::Text))
            return FT[FPos++].Text;
        if (IstWort(QStringLiteral("CHAR")) && FPos + 3 < FT.size() && FT[FPos + 1].Art == TArt::Auf
            && FT[FPos + 2].Art == TArt::Zahl && FT[FPos + 3].Art == TArt::Zu) {
            bool Ok = false;
            const int Code = FT[FPos + 2].Text.toInt(&Ok);
            if (!Ok || Code < 1 || Code > 0xFFFF)
                Fehler(QStringLiteral("ungültiges Zeichen"));
            FPos += 4;
            return QString(QChar(char16_t(Code)));
        }
        Fehler(QStringLiteral("Wert erwartet"));
    }

    QList<TToken> FT;
    TReplLoeschBedingung &FB;
    int FPos = 0;
};

} // namespace

bool ParseReplLoeschBedingung(const QString &Text, TReplLoeschBedingung &Bedingung, QString *FehlerText)
{
    Bedingung = {};
    try {
        TParser P(Zerlege(Text), Bedingung);
        P.Lies();
        return true;
    } catch (const EBedingung &E) {
        if (FehlerText)
            *FehlerText = QString::fromStdString(E.what());
        Bedingung = {};
        return false;
    }
}

QString ReplLoeschSql(const TReplLoeschBedingung &Bedingung,
                      const std::function<QString(int N, const QString &Spalte)> &Vergleich)
{
    // the parser writes each comparison as "Spalte = :wN" and nothing else in that form
    static const QRegularExpression Muster(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*) = :w(\\d+)\\b"));
    QString Sql;
    qsizetype Pos = 0;
    for (auto It = Muster.globalMatch(Bedingung.Sql); It.hasNext();) {
        const QRegularExpressionMatch M = It.next();
        Sql += Bedingung.Sql.mid(Pos, M.capturedStart() - Pos);
        Sql += Vergleich(M.captured(2).toInt(), M.captured(1));
        Pos = M.capturedEnd();
    }
    return Sql + Bedingung.Sql.mid(Pos);
}

bool IstReplSqlName(const QString &Name)
{
    if (Name.isEmpty() || Name.size() > 64 || !IstNamenAnfang(Name[0]))
        return false;
    for (QChar c : Name)
        if (!IstNamenZeichen(c))
            return false;
    return true;
}
