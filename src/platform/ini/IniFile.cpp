#include "platform/ini/IniFile.h"

#include "platform/text/Codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

bool IstKopf(const QString &Zeile, QString &Name)
{
    const QString t = Zeile.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const int e = t.indexOf(QLatin1Char(']'));
    if (e < 0)
        return false;
    Name = t.mid(1, e - 1).trimmed();
    return true;
}

// A key line: not a comment, holds "=", the key is what stands before it.
bool IstSchluesselZeile(const QString &Zeile, QString &Key, QString &Value)
{
    const QString t = Zeile.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const int p = t.indexOf(QLatin1Char('='));
    if (p <= 0)
        return false;
    Key = t.left(p).trimmed();
    Value = t.mid(p + 1).trimmed();
    return !Key.isEmpty();
}

bool Gleich(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line breaks inside a value would break the file apart.
QString Einzeilig(const QString &s)
{
    QString r = s;
    r.replace(QLatin1String("\r\n"), QLatin1String(" "));
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

} // namespace

TIniFile::TIniFile(const QString &FileName, bool Geheim) : FFileName(FileName), FGeheim(Geheim)
{
    FLeseFehler = !Laden();
}

bool TIniFile::Laden()
{
    FZeilen.clear();
    QFile f(FFileName);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray daten = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    QString text;
    FKodierung = Erkenne(daten, text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    FZeilen = text.split(QLatin1Char('\n'));
    if (!FZeilen.isEmpty() && FZeilen.last().isEmpty())
        FZeilen.removeLast();
    return true;
}

TIniFile::TKodierung TIniFile::Erkenne(const QByteArray &Daten, QString &Text)
{
    if (Daten.startsWith("\xFF\xFE") || Daten.startsWith("\xFE\xFF")) {
        const bool klein = Daten.startsWith("\xFF\xFE");
        QStringDecoder dec(klein ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        Text = dec.decode(Daten.mid(2));
        return klein ? Utf16LE : Utf16BE;
    }
    if (Daten.startsWith(Bom)) {
        QStringDecoder dec(QStringDecoder::Utf8);
        const QString t = dec.decode(Daten.mid(3));
        if (!dec.hasError()) {
            Text = t;
            return Utf8Bom;
        }
        Text = FromCp1252(Daten.mid(3));
        return Cp1252;
    }
    // what Linux editors write: valid UTF-8 without a BOM (pure ASCII is both)
    bool ascii = true;
    for (char c : Daten)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        QStringDecoder dec(QStringDecoder::Utf8);
        const QString t = dec.decode(Daten);
        if (!dec.hasError()) {
            Text = t;
            return Utf8;
        }
    }
    Text = FromCp1252(Daten);
    return Cp1252;
}

QByteArray TIniFile::Kodiere(const QString &Text) const
{
    switch (FKodierung) {
    case Utf8Bom: return Bom + Text.toUtf8();
    case Utf8: return Text.toUtf8();
    case Utf16LE: {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE", 2) + QByteArray(enc.encode(Text));
    }
    case Utf16BE: {
        QStringEncoder enc(QStringEncoder::Utf16BE);
        return QByteArray("\xFE\xFF", 2) + QByteArray(enc.encode(Text));
    }
    case Cp1252: break;
    }
    return ToCp1252(Text);
}

bool TIniFile::Speichern(const QStringList &Zeilen, bool Neu)
{
    FFehler.clear();
    QString text;
    for (const QString &z : Zeilen)
        text += z + QLatin1String("\r\n");
    const QByteArray daten = Kodiere(text);
    QSaveFile f(FFileName);
    if (!f.open(QIODevice::WriteOnly)) {
        FFehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(FFileName, f.errorString());
        return false;
    }
    if (Neu && FGeheim) // a new file that holds a secret is its owner's alone
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(daten) != daten.size() || !f.commit()) {
        FFehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(FFileName, f.errorString());
        return false;
    }
    return true;
}

bool TIniFile::Bereich_(const QStringList &Zeilen, const QString &Section, Bereich &b) const
{
    const QString gesucht = Section.trimmed();
    for (int i = 0; i < Zeilen.size(); ++i) {
        QString name;
        if (IstKopf(Zeilen[i], name) && Gleich(name, gesucht)) {
            int e = i + 1;
            QString n2;
            while (e < Zeilen.size() && !IstKopf(Zeilen[e], n2))
                ++e;
            b = {i, e};
            return true;
        }
    }
    return false;
}

int TIniFile::Schluessel(const QStringList &Zeilen, const Bereich &b, const QString &Ident) const
{
    const QString gesucht = Ident.trimmed();
    for (int i = b.Kopf + 1; i < b.Ende; ++i) {
        QString k, v;
        if (IstSchluesselZeile(Zeilen[i], k, v) && Gleich(k, gesucht))
            return i;
    }
    return -1;
}

bool TIniFile::Wert(const QString &Section, const QString &Ident, QString &Ergebnis) const
{
    Bereich b;
    if (!Bereich_(FZeilen, Section, b))
        return false;
    const int i = Schluessel(FZeilen, b, Ident);
    if (i < 0)
        return false;
    QString k;
    IstSchluesselZeile(FZeilen[i], k, Ergebnis);
    return true;
}

namespace {

// The exclusive lock of the settings files of one folder across reading,
// changing and renaming: flock() on the folder, which stays the same while the
// files in it are replaced by their new versions.
class TSchreibSperre {
public:
    explicit TSchreibSperre(const QString &Datei)
    {
        const QByteArray ordner = QFile::encodeName(QFileInfo(Datei).absolutePath());
        const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        int r;
        do
            r = ::flock(fd, LOCK_EX);
        while (r != 0 && errno == EINTR);
        if (r == 0)
            FFd = fd;
        else
            ::close(fd);
    }
    ~TSchreibSperre()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    bool Gesperrt() const { return FFd >= 0; }
    TSchreibSperre(const TSchreibSperre &) = delete;
    TSchreibSperre &operator=(const TSchreibSperre &) = delete;
private:
    int FFd = -1;
};

} // namespace

template <class F> bool TIniFile::Aendern(F f)
{
    const QStringList vorher = FZeilen;
    const TKodierung kodierung = FKodierung;
    const bool neu = !QFileInfo::exists(FFileName);
    TSchreibSperre sperre(FFileName);
    if (!sperre.Gesperrt()) {
        FFehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(FFileName);
        return false;
    }
    // Take in what other writers changed meanwhile, then change and write.
    if (!Laden()) {
        FZeilen = vorher;
        FKodierung = kodierung;
        FFehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(FFileName);
        return false;
    }
    if (neu)
        FKodierung = Cp1252; // a new file is a Windows file
    QStringList geaendert = FZeilen;
    if (!f(geaendert))
        return true; // nothing to change
    if (!Speichern(geaendert, neu))
        return false;
    FZeilen = geaendert;
    return true;
}

QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    QString v;
    return Wert(Section, Ident, v) ? v : Default;
}

bool TIniFile::ParseInteger(const QString &Text, int &Value)
{
    const QString t = Text.trimmed();
    bool ok = false;
    int v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toInt(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    if (ok)
        Value = v;
    return ok;
}

int TIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    QString s;
    int v = Default;
    if (Wert(Section, Ident, s) && ParseInteger(s, v))
        return v;
    return Default;
}

bool TIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

bool TIniFile::ParseFloat(const QString &Text, double &Value)
{
    QString t = Text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok)
        Value = v;
    return ok;
}

QString TIniFile::FormatFloat(double Value)
{
    return QString::number(Value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

double TIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default) const
{
    QString s;
    double v = Default;
    if (Wert(Section, Ident, s) && ParseFloat(s, v))
        return v;
    return Default;
}

QDate TIniFile::ReadDate(const QString &Section, const QString &Ident, const QDate &Default) const
{
    QString s;
    if (!Wert(Section, Ident, s))
        return Default;
    const QDate d = QDate::fromString(s, QStringLiteral("d.M.yyyy"));
    return d.isValid() ? d : Default;
}

bool TIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    const QString sec = Section.trimmed(), key = Ident.trimmed();
    const QString zeile = key + QLatin1Char('=') + Einzeilig(Value);
    return Aendern([&](QStringList &z) {
        Bereich b;
        if (!Bereich_(z, sec, b)) {
            if (!z.isEmpty() && !z.last().trimmed().isEmpty())
                z << QString();
            z << QLatin1Char('[') + sec + QLatin1Char(']') << zeile;
            return true;
        }
        const int i = Schluessel(z, b, key);
        if (i >= 0) {
            QString alt, wert; // the key keeps its spelling in the file
            IstSchluesselZeile(z[i], alt, wert);
            z[i] = alt + QLatin1Char('=') + Einzeilig(Value);
            return true;
        }
        // After the section's last non-empty line.
        int p = b.Ende;
        while (p - 1 > b.Kopf && z[p - 1].trimmed().isEmpty())
            --p;
        z.insert(p, zeile);
        return true;
    });
}

bool TIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    return WriteString(Section, Ident, QString::number(Value));
}

bool TIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    return WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value)
{
    return WriteString(Section, Ident, FormatFloat(Value));
}

bool TIniFile::WriteDate(const QString &Section, const QString &Ident, const QDate &Value)
{
    return WriteString(Section, Ident, Value.toString(QStringLiteral("dd.MM.yyyy")));
}

QStringList TIniFile::ReadSections() const
{
    QStringList r;
    for (const QString &z : FZeilen) {
        QString name;
        if (IstKopf(z, name) && !r.contains(name, Qt::CaseInsensitive))
            r << name;
    }
    return r;
}

QStringList TIniFile::ReadSection(const QString &Section) const
{
    QStringList r;
    Bereich b;
    if (!Bereich_(FZeilen, Section, b))
        return r;
    for (int i = b.Kopf + 1; i < b.Ende; ++i) {
        QString k, v;
        if (IstSchluesselZeile(FZeilen[i], k, v) && !r.contains(k, Qt::CaseInsensitive))
            r << k;
    }
    return r;
}

QStringList TIniFile::ReadSectionValues(const QString &Section) const
{
    QStringList r;
    for (const QString &k : ReadSection(Section))
        r << k + QLatin1Char('=') + ReadString(Section, k, QString());
    return r;
}

bool TIniFile::SectionExists(const QString &Section) const
{
    Bereich b;
    return Bereich_(FZeilen, Section, b);
}

bool TIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    QString v;
    return Wert(Section, Ident, v);
}

bool TIniFile::EraseSection(const QString &Section)
{
    return Aendern([&](QStringList &z) {
        Bereich b;
        bool geaendert = false;
        while (Bereich_(z, Section, b)) {
            int e = b.Ende;
            z.erase(z.begin() + b.Kopf, z.begin() + e);
            geaendert = true;
        }
        return geaendert;
    });
}

bool TIniFile::ReplaceSection(const QString &Section, const QList<QPair<QString, QString>> &Werte)
{
    const QString sec = Section.trimmed();
    return Aendern([&](QStringList &z) {
        Bereich b;
        while (Bereich_(z, sec, b))
            z.erase(z.begin() + b.Kopf, z.begin() + b.Ende);
        if (!z.isEmpty() && !z.last().trimmed().isEmpty())
            z << QString();
        z << QLatin1Char('[') + sec + QLatin1Char(']');
        for (const auto &w : Werte)
            z << w.first.trimmed() + QLatin1Char('=') + Einzeilig(w.second);
        return true;
    });
}

bool TIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    return Aendern([&](QStringList &z) {
        Bereich b;
        if (!Bereich_(z, Section, b))
            return false;
        const int i = Schluessel(z, b, Ident);
        if (i < 0)
            return false;
        z.removeAt(i);
        return true;
    });
}

bool TIniFile::UpdateFile()
{
    FFehler.clear();
    const QFileInfo fi(FFileName);
    const QFileInfo ordner(fi.absolutePath());
    if (fi.exists() ? fi.isFile() && fi.isWritable() : ordner.isDir() && ordner.isWritable())
        return true;
    FFehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(FFileName);
    return false;
}
