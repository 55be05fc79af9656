#include "data/exchange/AsciiFelder.h"

#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"

#include <QTime>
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

QString GetAsciiFeld(int n, const QString &Zeile)
{
    if (n < 1 || Zeile.trimmed().isEmpty())
        return {};
    // Positions count from 1, as the scan over the line is described.
    const int L = int(Zeile.length());
    const auto Zeichen = [&Zeile](int i) { return Zeile.at(i - 1); };
    int p = 1;
    QString C;
    const auto Scan = [&](bool Quotes, bool Sammeln, int k) {
        while (p <= L) {
            bool Stopp = false;
            if (IsAsciiTrenner(Zeichen(p), Quotes)) {
                // A doubled quote stands for one quote character.
                if (Quotes && p < L && IsAsciiTrenner(Zeichen(p + 1), true) && Sammeln)
                    ++p;
                else
                    Stopp = true;
            }
            if (!Stopp && k == n && Sammeln)
                C += Zeichen(p);
            ++p;
            if (Stopp)
                break;
        }
    };
    for (int k = 1; k <= n; ++k) {
        bool Gequotet = false;
        if (AsciiFeldAnfuehrungszeichen) {
            while (p < L && Zeichen(p) == u' ')
                ++p;
            Gequotet = p < L && IsAsciiTrenner(Zeichen(p), true);
        }
        if (Gequotet) {
            Scan(true, false, k); // over the opening quote
            Scan(true, true, k);  // up to the closing quote
        }
        Scan(false, true, k); // up to the separator
    }
    return OemUmlauteToAnsi(CleanAsciiText(C)).trimmed();
}

int GetAsciiInt(int n, const QString &Zeile)
{
    bool ok = false;
    const int Wert = GetAsciiFeld(n, Zeile).toInt(&ok);
    return ok ? Wert : 0;
}

double GetAsciiFloat(int n, const QString &Zeile)
{
    QString t = GetAsciiFeld(n, Zeile);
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

namespace {
QDate LeseDatum(const QString &Feld)
{
    const QString Text = Feld.section(u' ', 0, 0);
    for (const char *Format : {"d.M.yyyy", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(Text, QString::fromLatin1(Format));
        if (d.isValid())
            return d;
    }
    return {};
}
} // namespace

QDateTime GetAsciiDate(int n, const QString &Zeile)
{
    QDate d = LeseDatum(GetAsciiFeld(n, Zeile));
    if (!d.isValid() || d == GetNullDatum())
        d = Heute();
    return QDateTime(d, QTime(0, 0));
}

QDateTime GetAsciiDateTime(int n, const QString &Zeile)
{
    const QString Feld = GetAsciiFeld(n, Zeile);
    QDateTime Res = GetAsciiDate(n, Zeile);
    const int Blank = int(Feld.indexOf(u' '));
    if (Blank >= 0) {
        const QString Text = Feld.mid(Blank + 1).trimmed();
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

bool GetAsciiBool(int n, const QString &Zeile)
{
    const QString t = GetAsciiFeld(n, Zeile).toUpper();
    return t == QLatin1String("WAHR") || t == QLatin1String("TRUE");
}
