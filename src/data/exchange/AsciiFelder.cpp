#include "data/exchange/AsciiFelder.h"

#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"

#include <QStringList>
#include <QTime>
#include <climits>
#include <cmath>

QChar AsciiFeldTrenner = QLatin1Char(';');
bool AsciiFeldAnfuehrungszeichen = false;

namespace {
constexpr char16_t Akzent = 0x00B4; // ´
}

bool IsAsciiTrenner(QChar c, bool Quote)
{
    if (Quote)
        return c == u'"' || c == u'\'' || c == u'`' || c == QChar(Akzent);
    return c == AsciiFeldTrenner;
}

QString CleanAsciiText(const QString &Text)
{
    QString s = Text;
    for (QChar &c : s) {
        switch (c.unicode()) {
        case u'"':
        case u'\'':
            c = QChar(Akzent);
            break;
        case u'*':
            c = u'x';
            break;
        case u';':
            c = u',';
            break;
        case u'`':
            c = u'_';
            break;
        case 0x20AC: // the euro sign, code 0x80 of the ANSI code page
            c = QChar(0x00E9);
            break;
        default:
            break;
        }
    }
    return s;
}

namespace {

// The fields of Zeile as they stand, before cleaning: the scan over the line
// that GetAsciiFeld describes, in one pass for all fields.
// Without quotes a field is what stands up to the next separator: start and
// length of the first Bis fields of Zeile (as the scan below cuts them).
QVector<QPair<qsizetype, qsizetype>> TeileOhneQuotes(const QString &Zeile, int Bis)
{
    QVector<QPair<qsizetype, qsizetype>> Teile;
    qsizetype p = 0;
    const qsizetype L = Zeile.size();
    for (int k = 1; k <= Bis && p < L; ++k) {
        const qsizetype e = Zeile.indexOf(AsciiFeldTrenner, p);
        if (e < 0) {
            Teile.append({p, L - p});
            break;
        }
        Teile.append({p, e - p});
        p = e + 1;
    }
    return Teile;
}

QStringList RoheFelder(const QString &Zeile, int Bis)
{
    QStringList Felder;
    if (Zeile.trimmed().isEmpty())
        return Felder;
    if (!AsciiFeldAnfuehrungszeichen) {
        // an empty field is a null text, as the scan gives it
        for (const auto &[Ab, Laenge] : TeileOhneQuotes(Zeile, Bis))
            Felder << (Laenge > 0 ? Zeile.mid(Ab, Laenge) : QString());
        return Felder;
    }
    // Positions count from 1, as the scan over the line is described.
    const int L = int(Zeile.length());
    const auto Zeichen = [&Zeile](int i) { return Zeile.at(i - 1); };
    int p = 1;
    QString C;
    const auto Scan = [&](bool Quotes, bool Sammeln) {
        while (p <= L) {
            bool Stopp = false;
            if (IsAsciiTrenner(Zeichen(p), Quotes)) {
                // A doubled quote stands for one quote character.
                if (Quotes && p < L && IsAsciiTrenner(Zeichen(p + 1), true) && Sammeln)
                    ++p;
                else
                    Stopp = true;
            }
            if (!Stopp && Sammeln)
                C += Zeichen(p);
            ++p;
            if (Stopp)
                break;
        }
    };
    for (int k = 1; k <= Bis && p <= L; ++k) {
        C.clear();
        bool Gequotet = false;
        if (AsciiFeldAnfuehrungszeichen) {
            while (p < L && Zeichen(p) == u' ')
                ++p;
            Gequotet = p < L && IsAsciiTrenner(Zeichen(p), true);
        }
        if (Gequotet) {
            Scan(true, false); // over the opening quote
            Scan(true, true);  // up to the closing quote
        }
        Scan(false, true); // up to the separator
        Felder << C;
    }
    return Felder;
}

// CleanAsciiText and then OemUmlauteToAnsi for one character (the first gives
// no character that the second replaces).
char16_t Gereinigt(char16_t c)
{
    switch (c) {
    case u'"':
    case u'\'':
        return Akzent;
    case u'*':
        return u'x';
    case u';':
        return u',';
    case u'`':
        return u'_';
    case 0x20AC:
        return 0x00E9;
    case 0x017D:
    case 0x008E:
        return 0x00C4;
    case 0x2122:
    case 0x0099:
        return 0x00D6;
    case 0x0161:
    case 0x009A:
        return 0x00DC;
    case 0x201E:
    case 0x0084:
        return 0x00E4;
    case 0x201D:
    case 0x0094:
        return 0x00F6;
    case 0x0081:
        return 0x00FC;
    case 0x00E1:
        return 0x00DF;
    default:
        return c;
    }
}

// Whether Gereinigt leaves every character of Roh as it is.
bool Unveraendert(QStringView Roh)
{
    for (const QChar c : Roh)
        if (Gereinigt(c.unicode()) != c.unicode())
            return false;
    return true;
}

// OemUmlauteToAnsi(CleanAsciiText(Roh)).trimmed() in one pass, without a copy
// when nothing changes. A missing field is an empty text, not a null one.
QString Gereinigt(const QString &Roh);

QString Gereinigt(QStringView Roh)
{
    if (Unveraendert(Roh)) {
        const QStringView t = Roh.trimmed();
        return t.isEmpty() ? QString(0, QChar()) : t.toString();
    }
    return Gereinigt(Roh.toString());
}

int AlsInt(QStringView Feld)
{
    bool ok = false;
    const int Wert = Feld.toInt(&ok);
    return ok ? Wert : 0;
}

QString Gereinigt(const QString &Roh)
{
    if (Roh.isNull())
        return QString(0, QChar());
    const QChar *d = Roh.constData();
    const qsizetype n = Roh.size();
    qsizetype i = 0;
    while (i < n && Gereinigt(d[i].unicode()) == d[i].unicode())
        ++i;
    if (i == n)
        return Roh.trimmed();
    QString s = Roh;
    for (QChar &c : s)
        c = QChar(Gereinigt(c.unicode()));
    return s.trimmed();
}

int AlsInt(const QString &Feld)
{
    bool ok = false;
    const int Wert = Feld.toInt(&ok);
    return ok ? Wert : 0;
}

double AlsFloat(QString t)
{
    if (t.isEmpty())
        return 0;
    t.replace(u'.', u',');
    if (t.startsWith(u','))
        t.prepend(u'0');
    // One decimal comma at most: read with "," as the decimal separator.
    if (t.count(u',') > 1)
        return 0;
    t.replace(u',', u'.');
    bool ok = false;
    const double Wert = t.toDouble(&ok);
    return ok && std::isfinite(Wert) ? Wert : 0;
}

// Two digits at i of T as a number, or -1.
int ZweiZiffern(const QString &T, int i)
{
    const char16_t a = T.at(i).unicode(), b = T.at(i + 1).unicode();
    return a >= '0' && a <= '9' && b >= '0' && b <= '9' ? (a - '0') * 10 + (b - '0') : -1;
}

QDate LeseDatum(const QString &Feld)
{
    if (Feld.isEmpty())
        return {}; // no format reads an empty text
    // the usual "dd.mm.yyyy" straight away; anything else as the formats read it
    if (Feld.size() >= 10 && (Feld.size() == 10 || Feld.at(10) == u' ') && Feld.at(2) == u'.' && Feld.at(5) == u'.') {
        const int d = ZweiZiffern(Feld, 0), m = ZweiZiffern(Feld, 3), j1 = ZweiZiffern(Feld, 6),
                  j2 = ZweiZiffern(Feld, 8);
        if (d >= 0 && m >= 0 && j1 >= 0 && j2 >= 0) {
            const QDate D(j1 * 100 + j2, m, d);
            if (D.isValid())
                return D;
        }
    }
    const QString Text = Feld.section(u' ', 0, 0);
    for (const char *Format : {"d.M.yyyy", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(Text, QString::fromLatin1(Format));
        if (d.isValid())
            return d;
    }
    return {};
}

QDateTime AlsDatum(const QString &Feld)
{
    QDate d = LeseDatum(Feld);
    if (!d.isValid() || d == GetNullDatum())
        d = Heute();
    return QDateTime(d, QTime(0, 0));
}

QDateTime AlsDatumZeit(const QString &Feld)
{
    QDateTime Res = AlsDatum(Feld);
    const int Blank = int(Feld.indexOf(u' '));
    if (Blank >= 0) {
        const QString Text = Feld.mid(Blank + 1).trimmed();
        // the usual "hh:mm:ss" straight away
        if (Text.size() == 8 && Text.at(2) == u':' && Text.at(5) == u':') {
            const int h = ZweiZiffern(Text, 0), m = ZweiZiffern(Text, 3), s = ZweiZiffern(Text, 6);
            const QTime t(h, m, s);
            if (h >= 0 && m >= 0 && s >= 0 && t.isValid()) {
                Res.setTime(t);
                return Res;
            }
        }
        for (const char *Format : {"h:m:s", "h:m"}) {
            const QTime t = QTime::fromString(Text, QString::fromLatin1(Format));
            if (t.isValid()) {
                Res.setTime(t);
                break;
            }
        }
    }
    return Res;
}

} // namespace

QString GetAsciiFeld(int n, const QString &Zeile)
{
    if (n < 1)
        return {};
    return Gereinigt(RoheFelder(Zeile, n).value(n - 1));
}

int GetAsciiInt(int n, const QString &Zeile) { return AlsInt(GetAsciiFeld(n, Zeile)); }

double GetAsciiFloat(int n, const QString &Zeile) { return AlsFloat(GetAsciiFeld(n, Zeile)); }

QDateTime GetAsciiDate(int n, const QString &Zeile) { return AlsDatum(GetAsciiFeld(n, Zeile)); }

QDateTime GetAsciiDateTime(int n, const QString &Zeile) { return AlsDatumZeit(GetAsciiFeld(n, Zeile)); }

TAsciiZeile::TAsciiZeile(const QString &Zeile)
{
    if (AsciiFeldAnfuehrungszeichen || Zeile.trimmed().isEmpty()) {
        FRoh = RoheFelder(Zeile, INT_MAX);
        return;
    }
    // the fields as parts of the line, as RoheFelder cuts them without quotes
    FTeile = true;
    FZeile = Zeile;
    FStellen = TeileOhneQuotes(Zeile, INT_MAX);
}

QStringView TAsciiZeile::Roh(int n) const
{
    if (!FTeile)
        return n >= 1 && n <= FRoh.size() ? QStringView(FRoh.at(n - 1)) : QStringView();
    if (n < 1 || n > FStellen.size())
        return {};
    return QStringView(FZeile).mid(FStellen.at(n - 1).first, FStellen.at(n - 1).second);
}

QString TAsciiZeile::Feld(int n) const { return n < 1 ? QString() : Gereinigt(Roh(n)); }

int TAsciiZeile::Int(int n) const
{
    if (n < 1)
        return 0;
    const QStringView r = Roh(n);
    return Unveraendert(r) ? AlsInt(r.trimmed()) : AlsInt(Feld(n));
}

double TAsciiZeile::Float(int n) const { return AlsFloat(Feld(n)); }

QDateTime TAsciiZeile::Date(int n) const { return AlsDatum(Feld(n)); }

QDateTime TAsciiZeile::DateTime(int n) const { return AlsDatumZeit(Feld(n)); }

bool GetAsciiBool(int n, const QString &Zeile)
{
    const QString t = GetAsciiFeld(n, Zeile).toUpper();
    return t == QLatin1String("WAHR") || t == QLatin1String("TRUE");
}
