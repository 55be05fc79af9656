/*
 * Collects text conversions, the tidying of typed dates and times, and working-day arithmetic. A
 * typed date runs through NormDatumString, which completes the text, has GetDatumTeil cut out the
 * parts by their place in the short date format, and lets NormalizeDate bring them into range.
 * IsArbeitstag builds on WochenTag and drives both SkipToArbeitstag and AddWerktage. The format
 * strings are shared by the whole program, so they have to be set before dates are parsed or
 * printed.
 */
#include "base/NV_Div.h"

#include "base/NV_Datum.h"
#include "platform/sys/Folders.h"

#include <QTime>
#include <algorithm>
#include <array>

namespace {

// Month lengths; the February entry is rewritten on every GetMonatsTage call.
std::array<uint8_t, 12> MonatsTage = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

QString ToHex2(int b)
{
    return QStringLiteral("%1").arg(b & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

void MonatInBereich(Word &Monat, Word &Jahr)
{
    // Month 0 means December of the year before, and 14/2023 becomes 2/2024. Month and year change
    // together, so both must be passed on.
    if (Monat == 0) {
        Monat = 12;
        --Jahr;
    }
    while (Monat > 12) {
        Monat -= 12;
        ++Jahr;
    }
}

void VorMonat(Word &Monat, Word &Jahr)
{
    // Monat must be at least 1: from 1 it drops to 0, which the next call turns into December, but
    // an unsigned 0 would wrap to 65535.
    --Monat;
    MonatInBereich(Monat, Jahr);
}

// The platform's time conversion: "h:n" or "h:n:s" with values in range.
bool IstZeit(const QString &S)
{
    const QStringList teile = S.split(TimeSeparator);
    if (teile.size() < 2 || teile.size() > 3)
        return false;
    // Upper limits for hour, minute and second, so "24:00" is refused.
    const int grenze[3] = {23, 59, 59};
    for (int i = 0; i < teile.size(); ++i) {
        const QString &t = teile.at(i);
        if (t.isEmpty() || t.size() > 2)
            return false;
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok || v < 0 || v > grenze[i])
            return false;
    }
    return true;
}

} // namespace

namespace {
QString g_KurzDatum = QStringLiteral("dd.MM.yyyy");
QString g_KurzZeit = QStringLiteral("hh:mm");
QString g_LangZeit = QStringLiteral("hh:mm:ss");
} // namespace

QString ShortDateFormat() { return g_KurzDatum; }
QString ShortTimeFormat() { return g_KurzZeit; }
QString LongTimeFormat() { return g_LangZeit; }

void SetzeDatumsUndZeitFormate(const QString &KurzDatum, const QString &KurzZeit, const QString &LangZeit)
{
    // GetDatumTeil reads by position and NormDatumString builds day, month and year in that order,
    // so the short date must keep DD, MM and YYYY at places 0, 3 and 6 for typed dates to be
    // understood.
    g_KurzDatum = KurzDatum;
    g_KurzZeit = KurzZeit;
    g_LangZeit = LangZeit;
}

double MaxWert(const QList<double> &Werte)
{
    // max_element returns the end iterator for an empty list, which must not be dereferenced.
    if (Werte.isEmpty())
        return 0;
    return *std::max_element(Werte.begin(), Werte.end());
}

bool IsZahlString(const QString &S)
{
    if (S.isEmpty())
        return false;
    // The '-' may stand anywhere, so "12-3" passes too; true does not promise that the text
    // converts to a number.
    return std::all_of(S.begin(), S.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
    });
}

int BoolToInt(bool B) { return B ? 1 : 0; }
bool IntToBool(int I) { return I >= 1; }

QString UrlEncodeStr(const QString &S)
{
    QString out;
    for (QChar c : S) {
        const ushort u = c.unicode();
        // Tests ASCII ranges by hand because isLetter would let umlauts through. A space becomes
        // "%20" and "ä" the single byte "%E4", while "€" lies above 0xFF and goes out as its UTF-8
        // bytes "%E2%82%AC".
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            out += c;
        } else if (u <= 0xFF) {
            out += QLatin1Char('%') + ToHex2(u);
        } else {
            for (char b : QString(c).toUtf8())
                out += QLatin1Char('%') + ToHex2(static_cast<unsigned char>(b));
        }
    }
    return out;
}

QString JoinNonEmpty(const QStringList &Teile, const QString &Sep)
{
    QStringList gefuellt;
    for (const QString &t : Teile)
        if (!t.trimmed().isEmpty())
            gefuellt << t;
    return gefuellt.join(Sep);
}

QByteArray DosToWinUmlaute(const QByteArray &S)
{
    QByteArray out = S;
    for (char &c : out) {
        switch (static_cast<unsigned char>(c)) {
        case 0x81: c = char(0xFC); break; // ü
        case 0x84: c = char(0xE4); break; // ä
        case 0x8E: c = char(0xC4); break; // Ä
        case 0x94: c = char(0xF6); break; // ö
        case 0x99: c = char(0xD6); break; // Ö
        case 0x9A: c = char(0xDC); break; // Ü
        case 0xE1: c = char(0xDF); break; // ß
        default: break;
        }
    }
    return out;
}

QString DosToWinUmlaute(const QString &S)
{
    // The bytes may arrive as Latin-1 code points or as what Windows-1252 makes of them.
    QString out = S;
    for (QChar &c : out) {
        // Each character is mapped once, so a result is never mapped again. 0x81 needs no second
        // form because Windows-1252 assigns it no character, and 0xE1 is the same code point in
        // both readings.
        switch (c.unicode()) {
        case 0x81: c = QChar(0xFC); break;
        case 0x84: case 0x201E: c = QChar(0xE4); break;
        case 0x8E: case 0x017D: c = QChar(0xC4); break;
        case 0x94: case 0x201D: c = QChar(0xF6); break;
        case 0x99: case 0x2122: c = QChar(0xD6); break;
        case 0x9A: case 0x0161: c = QChar(0xDC); break;
        case 0xE1: c = QChar(0xDF); break;
        default: break;
        }
    }
    return out;
}

QByteArray Utf8ToLatin1(const QByteArray &S)
{
    QByteArray out;
    out.reserve(S.size());
    qsizetype i = 0;
    while (i < S.size()) {
        const unsigned char b = static_cast<unsigned char>(S.at(i));
        if (b < 0x80) {
            out += char(b);
            ++i;
        } else if (b <= 0xCF) {
            // A lead byte at the very end is paired with 0 instead of reading beyond the array.
            // The pair C3 A4 gives (3 << 6) | 0x24 = 0xE4, which is "ä".
            const unsigned char b2 = (i + 1 < S.size()) ? static_cast<unsigned char>(S.at(i + 1)) : 0;
            out += char(((b & 0x1F) << 6) | (b2 & 0x3F));
            i += 2;
        } else {
            out += char(0x80);
            ++i;
        }
    }
    return out;
}

QString Utf8ToLatin1(const QString &S)
{
    return QString::fromLatin1(Utf8ToLatin1(S.toLatin1()));
}

bool CheckBezugGewicht(const QString &Bezug, uint8_t Optionen)
{
    return (Optionen & 1) != 0 && !Bezug.trimmed().isEmpty();
}

bool CheckBezugPreis(const QString &Bezug, uint8_t Optionen)
{
    return (Optionen & 2) != 0 && !Bezug.trimmed().isEmpty();
}

uint8_t GetMonatsTage(uint8_t Monat, Word Jahr)
{
    // Set before each lookup, as the array still holds February of the year asked for last.
    MonatsTage[1] = IsSchaltjahr(Jahr) ? 29 : 28;
    if (Monat < 1 || Monat > 12)
        return 0;
    return MonatsTage[Monat - 1];
}

int WochenTag(Word Tag, Word Monat, Word Jahr)
{
    const QDate d(Jahr, Monat, Tag);
    if (!d.isValid())
        return 0;
    // Sunday 7 becomes 0 + 1 = 1, Monday 1 becomes 2 and Saturday 6 becomes 7.
    return d.dayOfWeek() % 7 + 1; // Qt: 1 = Monday .. 7 = Sunday
}

// Accepts short input: "7" becomes "07:00", "12" becomes "12:00", "730" and "7,30" become "07:30".
// S is changed only when the result is a valid time, so a refused entry stays as typed.
bool NormZeitString(QString &S)
{
    QString t = S.trimmed();
    for (QChar &c : t)
        if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char(' '))
            c = TimeSeparator;
    if (!t.contains(TimeSeparator)) {
        if (t.size() == 1)
            t = QLatin1Char('0') + t + QStringLiteral("00");
        else if (t.size() == 2)
            t = t + QStringLiteral("00");
        else if (t.size() == 3)
            t = QLatin1Char('0') + t;
        if (t.size() == 4)
            t.insert(2, TimeSeparator);
    }
    if (t.indexOf(TimeSeparator) == 1)
        t.prepend(QLatin1Char('0'));
    if (!IstZeit(t))
        return false;
    S = t;
    return true;
}

Word GetDatumTeil(const QString &S, const QString &Teil)
{
    // The place of Teil in the format is also its place in S, so S must be laid out like the
    // format: "YYYY" is found at 6 and "15.03.2024" gives 2024. A part that is not found or not
    // numeric gives 0.
    const qsizetype pos = ShortDateFormat().toUpper().indexOf(Teil.toUpper());
    if (pos < 0 || Teil.isEmpty())
        return 0;
    bool ok = false;
    const int v = S.mid(pos, Teil.size()).toInt(&ok);
    if (!ok || v < 0 || v > 0xFFFF)
        return 0;
    return static_cast<Word>(v);
}

bool NormDatumString(QString &S, bool Korrigieren)
{
    // trim, unify the separators
    QString t = S.trimmed();
    for (QChar &c : t)
        if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char(' '))
            c = DateSeparator;
    // a one-digit day
    if (t.indexOf(DateSeparator) == 1 && t.size() < 10)
        t.prepend(QLatin1Char('0'));
    // a one-digit month
    if (t.size() > 5 && t.at(4) == DateSeparator && t.size() < 10)
        t.insert(3, QLatin1Char('0'));
    // digits and separators only
    for (QChar c : t)
        if (!c.isDigit() && c != DateSeparator)
            return false;
    // the century and the missing separators
    if (t.size() < 10) {
        // Takes the century of the program's clock: in 2024 "1.3.99" becomes "01.03.2099". The
        // rule for two-digit years in NormalizeDate therefore applies only when the year was typed
        // like "0099".
        const QString C = QStringLiteral("%1").arg(Heute().year() / 100, 2, 10, QLatin1Char('0'));
        if (!t.contains(DateSeparator)) {
            if (t.size() == 6)
                t.insert(4, C);
            if (t.size() == 8) {
                // The later separator goes in first, so the place of the earlier one does not
                // shift: "01032024" becomes "0103.2024", then "01.03.2024".
                t.insert(4, DateSeparator);
                t.insert(2, DateSeparator);
            }
        } else if (t.size() == 8) {
            t.insert(6, C);
        }
    }
    if (t.size() != 10)
        return false;
    // read the parts and bring them into range
    Word Jahr = GetDatumTeil(t, QStringLiteral("YYYY"));
    Word Monat = GetDatumTeil(t, QStringLiteral("MM"));
    Word Tag = GetDatumTeil(t, QStringLiteral("DD"));
    // The parts as typed, kept to detect whether normalising changed them. "31.02.2024" turns into
    // 02.03.2024: with Korrigieren that is written to S, without it the entry is refused and S
    // stays as it was.
    const Word j0 = Jahr, m0 = Monat, d0 = Tag;
    NormalizeDate(Tag, Monat, Jahr, 0);
    // A day 0 survives the normalisation but is no date.
    const QDate datum(Jahr, Monat, Tag);
    if (!datum.isValid())
        return false;
    if (Korrigieren) {
        S = datum.toString(ShortDateFormat());
        return true;
    }
    if (Jahr != j0 || Monat != m0 || Tag != d0)
        return false;
    S = t;
    return true;
}

void NormalizeDate(Word &Tag, Word &Monat, Word &Jahr, int Delta)
{
    // two-digit years
    if (Jahr < 100)
        Jahr = (Jahr < 71) ? Jahr + 2000 : Jahr + 1900;
    // month into range
    MonatInBereich(Monat, Jahr);
    // Counted as int, since day plus Delta may exceed what a Word holds.
    int tag = Tag;
    if (Delta > 0)
        tag += Delta;
    // days beyond the month's end
    if (Monat >= 1 && Monat <= 12) {
        // The month length is asked again in each round because month and year move on: 30.01.2024
        // plus 3 is day 33, less 31 gives 2 February.
        while (tag > GetMonatsTage(static_cast<uint8_t>(Monat), Jahr)) {
            tag -= GetMonatsTage(static_cast<uint8_t>(Monat), Jahr);
            ++Monat;
            MonatInBereich(Monat, Jahr);
        }
    }
    // going back
    if (Delta < 0) {
        int zurueck = -Delta;
        while (zurueck > 0) {
            // Must be strictly less, or the day would become 0. Otherwise the step uses up the
            // days of this month and lands on the last day of the one before: 05.03.2024 minus 10
            // goes to 29 February with 5 left, then to the 24th.
            if (zurueck < tag) {
                tag -= zurueck;
                zurueck = 0;
            } else {
                VorMonat(Monat, Jahr);
                zurueck -= tag;
                tag = GetMonatsTage(static_cast<uint8_t>(Monat), Jahr);
            }
        }
    }
    Tag = static_cast<Word>(tag);
}

bool IsArbeitstag(Word Tag, Word Monat, Word Jahr)
{
    const int wt = WochenTag(Tag, Monat, Jahr);
    if (wt == 1 || wt == 7)
        return false;
    // Day and month of the fixed holidays. Movable ones are not known here, so Easter Monday
    // counts as a working day.
    static const struct { Word t, m; } feste[] = {{1, 1}, {1, 5}, {3, 10}, {25, 12}, {26, 12}};
    for (const auto &f : feste)
        if (f.t == Tag && f.m == Monat)
            return false;
    return true;
}

bool SkipToArbeitstag(Word &Tag, Word &Monat, Word &Jahr, int Delta)
{
    NormalizeDate(Tag, Monat, Jahr, Delta);
    // Delta itself counts calendar days; only then are free days skipped in the same direction,
    // forward for 0. 24.12.2024 plus 1 lands on the 25th and moves on to Friday the 27th.
    const int schritt = (Delta >= 0) ? 1 : -1;
    while (!IsArbeitstag(Tag, Monat, Jahr))
        NormalizeDate(Tag, Monat, Jahr, schritt);
    return true;
}

QDate AddWerktage(const QDate &Datum, int Anzahl, bool NurArbeitstage)
{
    if (!Datum.isValid())
        return Datum;
    QDate d = Datum;
    const int schritt = (Anzahl >= 0) ? 1 : -1;
    int rest = std::abs(Anzahl);
    while (rest > 0) {
        d = d.addDays(schritt);
        // Only days that count reduce the rest: 30.04.2024 plus one working day passes over 1 May
        // and gives 2 May. Anzahl 0 returns the date unchanged, even on a weekend.
        if (!NurArbeitstage || IsArbeitstag(static_cast<Word>(d.day()), static_cast<Word>(d.month()),
                                            static_cast<Word>(d.year())))
            --rest;
    }
    return d;
}

QString TempVerzeichnis()
{
    // Asked once and kept for the whole run, so a temp folder changed later has no effect on
    // GetTempPfad.
    static const QString pfad = Folders::TempFolder();
    return pfad;
}

QString EigeneDateien()
{
    static const QString pfad = Folders::PersonalFolder();
    return pfad;
}
