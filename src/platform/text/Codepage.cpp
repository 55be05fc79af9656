#include "platform/text/Codepage.h"

#include <iconv.h>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

// The five byte values Windows-1252 leaves undefined; Windows maps them to the
// C1 controls of the same number, so they survive a round trip.
bool IstCp1252Luecke(unsigned v)
{
    return v == 0x81 || v == 0x8D || v == 0x8F || v == 0x90 || v == 0x9D;
}

class Wandler {
public:
    Wandler(const char *nach, const char *von) : cd(iconv_open(nach, von)) {}
    ~Wandler()
    {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd;
};

int Utf8Laenge(unsigned char c)
{
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

// Single-byte code page -> Unicode. Bytes iconv refuses become U+00xx when
// cp1252 is the source (see above), else '?'.
QString VonCodepage(const QByteArray &Bytes, const char *cp, bool cp1252)
{
    if (Bytes.isEmpty())
        return {};
    Wandler w("UTF-8", cp);
    if (!w.ok())
        return QString::fromLatin1(Bytes);
    QByteArray aus;
    aus.resize(Bytes.size() * 4 + 16);
    char *in = const_cast<char *>(Bytes.constData());
    size_t inLeft = size_t(Bytes.size());
    char *out = aus.data();
    size_t outLeft = size_t(aus.size());
    while (inLeft > 0) {
        if (iconv(w.cd, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        const unsigned v = static_cast<unsigned char>(*in);
        const QByteArray ersatz = (cp1252 && IstCp1252Luecke(v)) ? QString(QChar(v)).toUtf8() : QByteArray("?");
        if (outLeft < size_t(ersatz.size()))
            break;
        memcpy(out, ersatz.constData(), size_t(ersatz.size()));
        out += ersatz.size();
        outLeft -= size_t(ersatz.size());
        ++in;
        --inLeft;
    }
    aus.resize(int(aus.size() - qsizetype(outLeft)));
    return QString::fromUtf8(aus);
}

// Unicode -> single-byte code page; each character iconv cannot map becomes '?'.
QByteArray NachCodepage(const QString &Text, const char *cp, bool cp1252)
{
    if (Text.isEmpty())
        return {};
    Wandler w(cp, "UTF-8");
    const QByteArray utf8 = Text.toUtf8();
    if (!w.ok())
        return Text.toLatin1();
    QByteArray aus;
    aus.resize(utf8.size() + 16);
    char *in = const_cast<char *>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char *out = aus.data();
    size_t outLeft = size_t(aus.size());
    while (inLeft > 0) {
        if (iconv(w.cd, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if ((errno != EILSEQ && errno != EINVAL) || outLeft == 0)
            break;
        const int n = qMin(Utf8Laenge(static_cast<unsigned char>(*in)), int(inLeft));
        const QString zeichen = QString::fromUtf8(in, n);
        const unsigned v = zeichen.isEmpty() ? 0 : zeichen.at(0).unicode();
        *out++ = (cp1252 && IstCp1252Luecke(v)) ? char(v) : '?';
        --outLeft;
        in += n;
        inLeft -= size_t(n);
    }
    aus.resize(int(aus.size() - qsizetype(outLeft)));
    return aus;
}

} // namespace

QString FromCp1252(const QByteArray &Bytes)
{
    // each byte alone as the conversion reads it, taken once: a table lookup
    // per byte after that (none of them is more than one character)
    struct TTabelle {
        char16_t Zeichen[256];
        bool Ok = true;
        TTabelle()
        {
            for (int b = 0; b < 256; ++b) {
                const QString Z = VonCodepage(QByteArray(1, char(b)), "WINDOWS-1252", true);
                Ok = Ok && Z.size() == 1;
                Zeichen[b] = Z.size() == 1 ? Z.at(0).unicode() : u'?';
            }
        }
    };
    static const TTabelle T;
    if (Bytes.isEmpty() || !T.Ok)
        return VonCodepage(Bytes, "WINDOWS-1252", true);
    QString Text(Bytes.size(), Qt::Uninitialized);
    char16_t *Ziel = reinterpret_cast<char16_t *>(Text.data());
    for (const char c : Bytes)
        *Ziel++ = T.Zeichen[static_cast<unsigned char>(c)];
    return Text;
}
QByteArray ToCp1252(const QString &Text)
{
    // the 256 characters of the code page, each checked against the
    // conversion, by table; a text with any other character goes the long way
    struct TTabelle {
        std::array<qint16, 65536> Byte;
        bool Ok = true;
        TTabelle()
        {
            Byte.fill(-1);
            for (int b = 0; b < 256; ++b) {
                const QString Z = VonCodepage(QByteArray(1, char(b)), "WINDOWS-1252", true);
                Ok = Ok && Z.size() == 1 && NachCodepage(Z, "WINDOWS-1252", true) == QByteArray(1, char(b));
                if (Z.size() == 1)
                    Byte[Z.at(0).unicode()] = qint16(b);
            }
        }
    };
    static const TTabelle T;
    if (Text.isEmpty() || !T.Ok)
        return NachCodepage(Text, "WINDOWS-1252", true);
    QByteArray Bytes(Text.size(), Qt::Uninitialized);
    char *Ziel = Bytes.data();
    for (const QChar c : Text) {
        const qint16 b = T.Byte[c.unicode()];
        if (b < 0)
            return NachCodepage(Text, "WINDOWS-1252", true);
        *Ziel++ = char(b);
    }
    return Bytes;
}
QString FromCp850(const QByteArray &Bytes) { return VonCodepage(Bytes, "CP850", false); }
QByteArray ToCp850(const QString &Text) { return NachCodepage(Text, "CP850", false); }
