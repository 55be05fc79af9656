#include "base/NV_Security.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace {

// Defaults of the two keys; both can be replaced from the settings.
uint8_t g_scrambleKey = 0xA7;
QString g_accessKey = QString::fromUtf8("k4#Rt+Wq9\u00fc&Hz!");

int HexWert(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// One hex pair, or -1 when it is not one.
int HexPaar(const QString &S, qsizetype i)
{
    const int hi = HexWert(S.at(i));
    const int lo = HexWert(S.at(i + 1));
    if (hi < 0 || lo < 0)
        return -1;
    return hi * 16 + lo;
}

} // namespace

uint8_t ScrambleKey() { return g_scrambleKey; }
void SetScrambleKey(uint8_t key) { g_scrambleKey = key; }
QString AccessScrambleKey() { return g_accessKey; }
void SetAccessScrambleKey(const QString &key) { g_accessKey = key; }

QString HexByte(uint8_t B)
{
    static const char ziffern[] = "0123456789ABCDEF";
    return QString(QLatin1Char(ziffern[B >> 4])) + QLatin1Char(ziffern[B & 0x0F]);
}

QString DecryptWithKey(const QString &Text, const QString &Key)
{
    if (Key.isEmpty())
        return QString();
    const QByteArray key = Key.toLatin1();
    const bool verschluesselt = Text.startsWith(QLatin1Char('='));
    QByteArray daten;
    if (verschluesselt) {
        for (qsizetype i = 1; i + 1 < Text.size(); i += 2) {
            const int b = HexPaar(Text, i);
            daten += char(b < 0 ? 0 : b);
        }
    } else {
        daten = Text.toLatin1();
    }
    for (qsizetype i = 0; i < daten.size(); ++i)
        daten[i] = char(daten[i] ^ key[i % key.size()]);
    if (verschluesselt)
        return QString::fromLatin1(daten);
    QString out = QStringLiteral("=");
    for (char c : daten)
        out += HexByte(static_cast<uint8_t>(c));
    return out;
}

QString EncryptString(const QString &Text)
{
    QRandomGenerator *zufall = QRandomGenerator::global();
    QByteArray s = Text.left(50).toLatin1();
    // pad with filler characters 0..19 at random places
    while (s.size() < 50) {
        const int P = s.isEmpty() ? 0 : static_cast<int>(zufall->bounded(static_cast<quint32>(s.size())));
        const char F = static_cast<char>(zufall->bounded(20u));
        if (P == 0)
            s.append(F);
        else
            s.insert(P, F);
    }
    QString out;
    for (char c : s)
        out += HexByte(static_cast<uint8_t>(c ^ g_scrambleKey));
    return out;
}

QString DecryptString(const QString &Hex)
{
    QByteArray s;
    for (qsizetype i = 0; i + 1 < Hex.size(); i += 2) {
        const int b = HexPaar(Hex, i);
        if (b >= 0)
            s += char(b);
    }
    QString out;
    for (char c : s) {
        const uint8_t b = static_cast<uint8_t>(c) ^ g_scrambleKey;
        if (b >= 20)
            out += QChar(b);
    }
    return out;
}
