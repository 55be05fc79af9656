#include "data/exchange/replication/ReplFelder.h"

#include "data/Globals.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QTime>
#include <cmath>

void NextReplFeld(QString &Zeile, QString &Feld)
{
    const qsizetype i = Zeile.indexOf(ReplTrennzeichen);
    if (i < 0) {
        Feld = Zeile;
        Zeile.clear();
        return;
    }
    Feld = Zeile.left(i);
    Zeile.remove(0, i + 1);
}

QString ReplTrim(const QString &Text)
{
    qsizetype a = 0, e = Text.size();
    while (a < e && Text.at(a).unicode() <= 0x20)
        ++a;
    while (e > a && Text.at(e - 1).unicode() <= 0x20)
        --e;
    return Text.mid(a, e - a);
}

void NextReplFeldTrim(QString &Zeile, QString &Feld)
{
    NextReplFeld(Zeile, Feld);
    Feld = ReplTrim(Feld);
}

QString NextReplFeldTrim(QString &Zeile)
{
    QString Feld;
    NextReplFeldTrim(Zeile, Feld);
    return Feld;
}

QDateTime ReplNullDatumZeit()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

int ReplStrToInt(const QString &Text)
{
    bool Ok = false;
    const int n = ReplTrim(Text).toInt(&Ok, 10);
    return Ok ? n : 0;
}

double ReplStrToFloat(const QString &Text)
{
    QString s = ReplTrim(Text);
    // the decimal separator is the comma; a point (a thousands mark here) does not convert
    if (s.isEmpty() || s.count(QLatin1Char(',')) > 1 || s.contains(QLatin1Char('.')))
        return 0;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    for (const QChar c : s) // digits, sign, point and exponent only (no "inf", no "nan")
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+')
            && c != QLatin1Char('e') && c != QLatin1Char('E'))
            return 0;
    bool Ok = false;
    const double d = s.toDouble(&Ok);
    return Ok && std::isfinite(d) ? d : 0;
}

namespace {
// Reads Min to Max digits at i of s into v; false when there are fewer.
bool LiesZiffern(QStringView s, qsizetype &i, int Min, int Max, int &v)
{
    v = 0;
    int n = 0;
    while (i < s.size() && n < Max && s[i] >= u'0' && s[i] <= u'9') {
        v = v * 10 + (s[i].unicode() - u'0');
        ++i;
        ++n;
    }
    return n >= Min;
}

// The usual forms "d.M.yyyy", "d.M.yyyy h:m" and "d.M.yyyy h:m:s" (one blank
// between), read without the general parser; false for anything else.
bool LiesUeblicheForm(QStringView s, QDateTime &Ergebnis)
{
    qsizetype i = 0;
    int d = 0, m = 0, y = 0, h = 0, mi = 0, se = 0;
    if (!LiesZiffern(s, i, 1, 2, d) || i >= s.size() || s[i++] != u'.' || !LiesZiffern(s, i, 1, 2, m)
        || i >= s.size() || s[i++] != u'.' || !LiesZiffern(s, i, 4, 4, y))
        return false;
    if (i < s.size()) {
        if (s[i++] != u' ' || !LiesZiffern(s, i, 1, 2, h) || i >= s.size() || s[i++] != u':'
            || !LiesZiffern(s, i, 1, 2, mi))
            return false;
        if (i < s.size() && (s[i++] != u':' || !LiesZiffern(s, i, 1, 2, se)))
            return false;
        if (i != s.size())
            return false;
    }
    const QDate D(y, m, d);
    const QTime T(h, mi, se);
    if (!D.isValid() || !T.isValid())
        return false;
    Ergebnis = QDateTime(D, T);
    return Ergebnis.isValid();
}
} // namespace

QDateTime ReplStrToDateTime(const QString &Text)
{
    const QString s = ReplTrim(Text);
    QDateTime Schnell;
    if (LiesUeblicheForm(s, Schnell))
        return Schnell;
    const qsizetype Blank = s.indexOf(QLatin1Char(' '));
    const QString DatumTeil = Blank < 0 ? s : s.left(Blank);
    const QString ZeitTeil = Blank < 0 ? QString() : ReplTrim(s.mid(Blank + 1));
    const QDate D = QDate::fromString(DatumTeil, QStringLiteral("d.M.yyyy"));
    if (!D.isValid())
        return ReplNullDatumZeit();
    QTime T(0, 0);
    if (!ZeitTeil.isEmpty()) {
        T = QTime::fromString(ZeitTeil, QStringLiteral("h:m:s"));
        if (!T.isValid())
            T = QTime::fromString(ZeitTeil, QStringLiteral("h:m"));
        if (!T.isValid())
            return ReplNullDatumZeit();
    }
    const QDateTime Ergebnis(D, T);
    return Ergebnis.isValid() ? Ergebnis : ReplNullDatumZeit();
}

bool ReplStrToBool(const QString &Text)
{
    return Text.toUpper() == QLatin1String("TRUE");
}

QString ReplZahlText(double Wert)
{
    if (!std::isfinite(Wert))
        return QStringLiteral("0");
    QString s = QString::number(Wert, 'g', 15);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString ReplTextWert(const QString &Text)
{
    QString s = Text;
    s.replace(ReplTrennzeichen, QLatin1Char(','));
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

QString ReplDatumZeitText(const QDateTime &Wert)
{
    const QDateTime W = Wert.isValid() ? Wert : ReplNullDatumZeit();
    QString s = W.date().toString(QStringLiteral("dd.MM.yyyy"));
    const QTime T = W.time();
    if (T.hour() != 0 || T.minute() != 0 || T.second() != 0)
        s += W.time().toString(QStringLiteral(" hh:mm:ss"));
    return s;
}

QString StationNrText(int Nr)
{
    return QString::number(Nr > 0 ? Nr : EigeneStatNr);
}

QString ReplFeldText(const TField &Feld)
{
    const QVariant v = Feld.Value();
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return ReplZahlText(v.toDouble());
    case QMetaType::QDateTime:
        return ReplDatumZeitText(v.toDateTime());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QString::number(v.toLongLong());
    default:
        if (Feld.DataType().id() == QMetaType::Double)
            return ReplZahlText(Feld.AsFloat());
        return ReplTextWert(Feld.AsString());
    }
}

QString ReplDatumZeitText(const TField &Feld)
{
    return ReplDatumZeitText(Feld.IsNull() ? ReplNullDatumZeit() : Feld.AsDateTime());
}

QString ReplBoolText(const TField &Feld)
{
    return !Feld.IsNull() && Feld.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
}

QString ReplStationNrText(const TField &Feld)
{
    return StationNrText(Feld.IsNull() ? 0 : Feld.AsInteger());
}

TReplZeilenBau &TReplZeilenBau::Wert(const QString &Text)
{
    FZeile += ReplTrennzeichen;
    FZeile += Text;
    return *this;
}

TReplZeilenBau &TReplZeilenBau::Feld(const TDataSet &Q, const QString &Name)
{
    return Wert(ReplFeldText(Q.FieldByName(Name)));
}

TReplZeilenBau &TReplZeilenBau::BoolText(const TDataSet &Q, const QString &Name)
{
    return Wert(ReplBoolText(Q.FieldByName(Name)));
}

TReplZeilenBau &TReplZeilenBau::DatumZeit(const TDataSet &Q, const QString &Name)
{
    return Wert(ReplDatumZeitText(Q.FieldByName(Name)));
}

TReplZeilenBau &TReplZeilenBau::StationNr(const TDataSet &Q, const QString &Name)
{
    return Wert(ReplStationNrText(Q.FieldByName(Name)));
}
