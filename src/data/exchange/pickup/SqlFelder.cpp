#include "data/exchange/pickup/SqlFelder.h"

#include "data/SqlTools.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool IstAbwesend(const QString &Wert)
{
    return Wert == QLatin1String("NULL") || Wert == QLatin1String("0000-00-00 00:00:00");
}

bool IstBezeichner(const QString &Name)
{
    static const QRegularExpression Re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return Re.match(Name).hasMatch();
}

// The value as it stands in the statement; false when a bare value is no plain number.
bool Darstellung(const SqlFeldRec &F, QString &Text)
{
    static const QRegularExpression Ganz(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression Dezimal(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (F.FeldTyp == 3 || F.FeldTyp == 6) {
        if (!(F.FeldTyp == 3 ? Ganz : Dezimal).match(F.Wert).hasMatch())
            return false;
        Text = F.Wert;
        return true;
    }
    Text = QuoteSqlStr(F.Wert);
    return true;
}

} // namespace

void MakeSqlFeld(const QString &FeldName, const QString &Wert, quint8 FeldTyp, SqlFeldRec &Feld)
{
    Feld.FeldName = FeldName;
    Feld.Wert = Wert;
    Feld.FeldTyp = FeldTyp;
}

void MakeSqlInsertUpdate(const SqlFeldArray &Felder, const QString &Tabelle, bool Insert, const QString &WhereText,
                         QString &Sql)
{
    Sql.clear();
    if (!IstBezeichner(Tabelle) || (!Insert && WhereText.trimmed().isEmpty()))
        return;
    QStringList Namen, Werte;
    for (const SqlFeldRec &F : Felder) {
        if (IstAbwesend(F.Wert))
            continue;
        QString Text;
        if (!IstBezeichner(F.FeldName) || !Darstellung(F, Text))
            return;
        Namen << F.FeldName;
        Werte << Text;
    }
    if (Insert) {
        Sql = QStringLiteral("INSERT INTO ") + Tabelle + QStringLiteral(" (") + Namen.join(QStringLiteral(", "))
              + QStringLiteral(") VALUES (") + Werte.join(QStringLiteral(", ")) + QStringLiteral(")");
        return;
    }
    QStringList Zuweisungen;
    for (int i = 0; i < Namen.size(); ++i)
        Zuweisungen << Namen[i] + QStringLiteral(" = ") + Werte[i];
    Sql = QStringLiteral("UPDATE ") + Tabelle + QStringLiteral(" SET ") + Zuweisungen.join(QStringLiteral(", "))
          + QLatin1Char(' ') + WhereText;
}

QString XmlEscape(const QString &Text)
{
    QString Res;
    Res.reserve(Text.size());
    const QList<uint> Zeichen = Text.toUcs4();
    for (const uint c : Zeichen) {
        switch (c) {
        case '"':
            Res += QStringLiteral("&quot;");
            continue;
        case '&':
            Res += QStringLiteral("&amp;");
            continue;
        case '\'':
            Res += QStringLiteral("&apos;");
            continue;
        case '<':
            Res += QStringLiteral("&lt;");
            continue;
        case '>':
            Res += QStringLiteral("&gt;");
            continue;
        default:
            break;
        }
        // what XML 1.0 allows: tab, line feed, carriage return, 0x20 to 0xD7FF,
        // 0xE000 to 0xFFFD and the planes above
        const bool Erlaubt = c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF)
                             || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!Erlaubt)
            continue;
        if (c > 0xFF)
            Res += QStringLiteral("&#") + QString::number(c) + QLatin1Char(';');
        else
            Res += QChar(char16_t(c));
    }
    return Res;
}
