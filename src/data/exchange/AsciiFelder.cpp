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

// Whether Gereinigt leaves c as it is; below 0x80 only " ' * ; ` change.
inline bool Bleibt(char16_t c)
{
    if (c < 0x80)
        return c != u'"' && c != u'\'' && c != u'*' && c != u';' && c != u'`';
    return Gereinigt(c) == c;
}

// Whether Gereinigt leaves every character of Roh as it is.
bool Unveraendert(QStringView Roh)
{
    for (const QChar c : Roh)
        if (!Bleibt(c.unicode()))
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

// An empty field (0) or one of digits only, with a leading minus at most
// and nine digits at most, read straight away; false for any other text
// (then the conversion reads it). The field is trimmed and left unchanged by
// cleaning.
bool EinfacheGanzzahl(QStringView t, int &Wert)
{
    const char16_t *d = t.utf16();
    qsizetype n = t.size(), i = 0;
    if (n == 0) {
        Wert = 0;
        return true;
    }
    const bool Minus = n > 0 && d[0] == u'-';
    if (Minus)
        i = 1;
    if (n - i < 1 || n - i > 9)
        return false;
    int w = 0;
    for (; i < n; ++i) {
        const char16_t c = d[i];
        if (c < u'0' || c > u'9')
            return false;
        w = w * 10 + (c - u'0');
    }
    Wert = Minus ? -w : w;
    return true;
}

// A field "digits", "digits.digits" or ",digits" (point or comma, a leading
// minus before a digit), 15 digits at most: the digits as a whole number
// divided by the power of ten, which rounds as the conversion of the text
// does (both exact, one rounding); false for any other text and for a
// negative zero (then AlsFloat reads it).
bool EinfacheZahl(QStringView t, double &Wert)
{
    static constexpr double Zehner[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t *d = t.utf16();
    const qsizetype n = t.size();
    qsizetype i = 0;
    const bool Minus = n > 0 && d[0] == u'-';
    if (Minus)
        i = 1;
    qint64 m = 0;
    int Ziffern = 0, Stellen = 0, VorKomma = 0;
    bool Komma = false;
    for (; i < n; ++i) {
        const char16_t c = d[i];
        if (c >= u'0' && c <= u'9') {
            if (++Ziffern > 15)
                return false;
            m = m * 10 + (c - u'0');
            if (Komma)
                ++Stellen;
            else
                ++VorKomma;
        } else if ((c == u'.' || c == u',') && !Komma) {
            Komma = true;
        } else {
            return false;
        }
    }
    if (Komma ? Stellen == 0 : VorKomma == 0)
        return false;
    if (Minus && (VorKomma == 0 || m == 0))
        return false;
    const double w = double(m) / Zehner[Stellen];
    Wert = Minus ? -w : w;
    return true;
}

QString Gereinigt(const QString &Roh)
{
    if (Roh.isNull())
        return QString(0, QChar());
    const QChar *d = Roh.constData();
    const qsizetype n = Roh.size();
    qsizetype i = 0;
    while (i < n && Bleibt(d[i].unicode()))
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

// Today when the field holds no date or the empty date: MitHeute tells.
QDateTime RechneDatum(const QString &Feld, bool &MitHeute)
{
    QDate d = LeseDatum(Feld);
    MitHeute = !d.isValid() || d == GetNullDatum();
    if (MitHeute)
        d = Heute();
    return QDateTime(d, QTime(0, 0));
}

QDateTime RechneDatumZeit(const QString &Feld, bool &MitHeute)
{
    QDateTime Res = RechneDatum(Feld, MitHeute);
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

// The last few texts read as dates and their results: the lines of one file
// carry the same few dates, and a local time costs a look at the time zone.
// A result that stands for today holds while today is the same day.
class TDatumsSpeicher {
public:
    using TRechne = QDateTime (*)(const QString &, bool &);
    explicit TDatumsSpeicher(TRechne Rechne) : FRechne(Rechne) {}
    // Text is the cleaned field; Feld, when not null, the same as a QString
    QDateTime Wert(QStringView Text, const QString *Feld)
    {
        for (TEintrag &E : FEintraege) {
            if (!E.Belegt || QStringView(E.Text) != Text)
                continue;
            if (!E.Heute.isValid() || E.Heute == Heute())
                return E.Wert;
            E.Belegt = false; // another day: read again below
            break;
        }
        const QString T = Feld ? *Feld : Text.toString();
        bool MitHeute = false;
        QDateTime W = FRechne(T, MitHeute);
        TEintrag &E = FEintraege[FNaechster];
        FNaechster = (FNaechster + 1) % Plaetze;
        E.Belegt = true;
        E.Text = T;
        E.Wert = W;
        E.Heute = MitHeute ? W.date() : QDate();
        return W;
    }

private:
    static constexpr int Plaetze = 4;
    struct TEintrag {
        bool Belegt = false;
        QString Text;
        QDateTime Wert;
        QDate Heute; // the day a result of today stands for
    };
    TRechne FRechne;
    TEintrag FEintraege[Plaetze];
    int FNaechster = 0;
};

QDateTime AlsDatum(QStringView Text, const QString *Feld = nullptr)
{
    thread_local TDatumsSpeicher S(RechneDatum);
    return S.Wert(Text, Feld);
}

QDateTime AlsDatumZeit(QStringView Text, const QString *Feld = nullptr)
{
    thread_local TDatumsSpeicher S(RechneDatumZeit);
    return S.Wert(Text, Feld);
}

QDateTime AlsDatum(const QString &Feld) { return AlsDatum(QStringView(Feld), &Feld); }

QDateTime AlsDatumZeit(const QString &Feld) { return AlsDatumZeit(QStringView(Feld), &Feld); }

} // namespace

namespace {
// Whether Zeile holds nothing but blanks (as Zeile.trimmed().isEmpty()).
bool Leer(const QString &Zeile)
{
    for (const QChar c : Zeile)
        if (!c.isSpace())
            return false;
    return true;
}

// Without quote mode field n (from 1) of a line that is not blank, as
// TeileOhneQuotes cuts it; a null view when the line has fewer fields.
QStringView FeldOhneQuotes(int n, const QString &Zeile)
{
    const QStringView z(Zeile);
    const char16_t *d = z.utf16();
    const char16_t Trenner = AsciiFeldTrenner.unicode();
    const qsizetype L = z.size();
    qsizetype p = 0;
    for (int k = 1; k < n; ++k) {
        while (p < L && d[p] != Trenner)
            ++p;
        if (p >= L)
            return {};
        ++p;
    }
    if (p >= L)
        return {};
    qsizetype e = p;
    while (e < L && d[e] != Trenner)
        ++e;
    return z.mid(p, e - p);
}
} // namespace

QString GetAsciiFeld(int n, const QString &Zeile)
{
    if (n < 1)
        return {};
    if (!AsciiFeldAnfuehrungszeichen && !Leer(Zeile))
        return Gereinigt(FeldOhneQuotes(n, Zeile));
    return Gereinigt(RoheFelder(Zeile, n).value(n - 1));
}

int GetAsciiInt(int n, const QString &Zeile)
{
    if (n >= 1 && !AsciiFeldAnfuehrungszeichen && !Leer(Zeile)) {
        const QStringView r = FeldOhneQuotes(n, Zeile);
        int Wert = 0;
        if (Unveraendert(r) && EinfacheGanzzahl(r.trimmed(), Wert))
            return Wert;
    }
    return AlsInt(GetAsciiFeld(n, Zeile));
}

double GetAsciiFloat(int n, const QString &Zeile) { return AlsFloat(GetAsciiFeld(n, Zeile)); }

QDateTime GetAsciiDate(int n, const QString &Zeile) { return AlsDatum(GetAsciiFeld(n, Zeile)); }

QDateTime GetAsciiDateTime(int n, const QString &Zeile) { return AlsDatumZeit(GetAsciiFeld(n, Zeile)); }

TAsciiZeile::TAsciiZeile(const QString &Zeile)
{
    if (AsciiFeldAnfuehrungszeichen || Leer(Zeile)) {
        FRoh = RoheFelder(Zeile, INT_MAX);
        return;
    }
    // the fields as parts of the line, as RoheFelder cuts them without quotes:
    // each starts behind a separator; a separator at the end starts none
    FTeile = true;
    FZeile = Zeile;
    const char16_t *d = QStringView(Zeile).utf16();
    const qsizetype L = Zeile.size();
    const char16_t Trenner = AsciiFeldTrenner.unicode();
    FAnfang.append(0);
    for (qsizetype i = 0; i < L; ++i)
        if (d[i] == Trenner)
            FAnfang.append(i + 1);
    FAnzahl = FAnfang.size() - (FAnfang.last() >= L ? 1 : 0);
    FAnfang.append(L + 1); // as if a separator stood behind the line
}

QStringView TAsciiZeile::Roh(int n) const
{
    if (!FTeile)
        return n >= 1 && n <= FRoh.size() ? QStringView(FRoh.at(n - 1)) : QStringView();
    if (n < 1 || n > FAnzahl)
        return {};
    const qsizetype Ab = FAnfang[n - 1];
    return QStringView(FZeile).mid(Ab, FAnfang[n] - 1 - Ab);
}

QString TAsciiZeile::Feld(int n) const { return n < 1 ? QString() : Gereinigt(Roh(n)); }

int TAsciiZeile::Int(int n) const
{
    if (n < 1)
        return 0;
    const QStringView r = Roh(n);
    if (!Unveraendert(r))
        return AlsInt(Feld(n));
    const QStringView t = r.trimmed();
    int Wert = 0;
    return EinfacheGanzzahl(t, Wert) ? Wert : AlsInt(t);
}

double TAsciiZeile::Float(int n) const
{
    if (n >= 1) {
        const QStringView r = Roh(n);
        if (r.isEmpty())
            return 0;
        double Wert = 0;
        if (Unveraendert(r) && EinfacheZahl(r.trimmed(), Wert))
            return Wert;
    }
    return AlsFloat(Feld(n));
}

QDateTime TAsciiZeile::Date(int n) const
{
    if (n >= 1) {
        const QStringView r = Roh(n);
        if (Unveraendert(r))
            return AlsDatum(r.trimmed());
    }
    return AlsDatum(Feld(n));
}

QDateTime TAsciiZeile::DateTime(int n) const
{
    if (n >= 1) {
        const QStringView r = Roh(n);
        if (Unveraendert(r))
            return AlsDatumZeit(r.trimmed());
    }
    return AlsDatumZeit(Feld(n));
}

bool GetAsciiBool(int n, const QString &Zeile)
{
    const QString t = GetAsciiFeld(n, Zeile).toUpper();
    return t == QLatin1String("WAHR") || t == QLatin1String("TRUE");
}
