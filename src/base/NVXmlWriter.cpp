#include "base/NVXmlWriter.h"

#include "base/Msgdlg.h"
#include "platform/text/Codepage.h"

#include <QSaveFile>

TNVXmlWriter::TNVXmlWriter(TZeichensatz Zeichensatz) : FZeichensatz(Zeichensatz) {}

void TNVXmlWriter::WriteLine(const QString &Text)
{
    FText += QString(2 * FEbene, QLatin1Char(' ')) + Text + QStringLiteral("\r\n");
}

void TNVXmlWriter::WriteXmlHeader(const QString &Version, const QString &Encoding)
{
    WriteLine(QStringLiteral("<?xml version=\"") + Version + QStringLiteral("\" encoding=\"") + Encoding +
              QStringLiteral("\"?>"));
}

void TNVXmlWriter::OpenTagAttr(const QString &Name, const QString &Attribut)
{
    const QString A = Attribut.trimmed();
    WriteLine(QLatin1Char('<') + Name + (A.isEmpty() ? QString() : QLatin1Char(' ') + A) + QLatin1Char('>'));
    ++FEbene;
    FStapel.append(Name);
}

void TNVXmlWriter::OpenTag(const QString &Name) { OpenTagAttr(Name, QString()); }

void TNVXmlWriter::OpenTagAttrs(const QString &Name, const QStringList &Namen, const QStringList &Werte)
{
    QStringList Teile;
    for (int i = 0; i < Namen.size(); ++i)
        Teile << Namen[i] + QStringLiteral("=\"") + Escape(i < Werte.size() ? Werte[i] : QString()) +
                     QLatin1Char('"');
    OpenTagAttr(Name, Teile.join(QLatin1Char(' ')));
}

void TNVXmlWriter::WriteElement(const QString &Name, const QString &Wert)
{
    WriteLine(QLatin1Char('<') + Name + QLatin1Char('>') + Escape(Wert) + QStringLiteral("</") + Name +
              QLatin1Char('>'));
}

void TNVXmlWriter::CloseTag()
{
    if (FEbene > 0)
        --FEbene;
    if (!FStapel.isEmpty())
        WriteLine(QStringLiteral("</") + FStapel.takeLast() + QLatin1Char('>'));
}

QString TNVXmlWriter::Escape(const QString &Text)
{
    QString r;
    r.reserve(Text.size());
    const QList<uint> Punkte = QString(Text).replace(QLatin1String("\r\n"), QLatin1String(" ")).toUcs4();
    for (uint c : Punkte) {
        switch (c) {
        case '&': r += QStringLiteral("&amp;"); continue;
        case '<': r += QStringLiteral("&lt;"); continue;
        case '>': r += QStringLiteral("&gt;"); continue;
        case '"': r += QStringLiteral("&quot;"); continue;
        case '\'': r += QStringLiteral("&apos;"); continue;
        case '\r': case '\n': case '\t': r += QLatin1Char(' '); continue;
        default: break;
        }
        // what XML 1.0 does not allow at all: other control characters, the
        // two non-characters and lone surrogate halves (toUcs4 gives U+FFFD)
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        const char32_t u = c;
        r += QString::fromUcs4(&u, 1);
    }
    return r;
}

QByteArray TNVXmlWriter::Daten() const
{
    // a character the code cannot hold goes as a character reference
    QByteArray b;
    b.reserve(FText.size());
    for (uint c : FText.toUcs4()) {
        if (c < 128) {
            b.append(char(c));
            continue;
        }
        if (FZeichensatz == TZeichensatz::Windows1252) {
            const char32_t Zeichen = c;
            const QByteArray Z = ToCp1252(QString::fromUcs4(&Zeichen, 1));
            if (Z.size() == 1 && Z != "?") {
                b.append(Z);
                continue;
            }
        }
        b.append("&#x" + QByteArray::number(c, 16).toUpper() + ';');
    }
    return b;
}

bool TNVXmlWriter::SaveToFile(const QString &Datei)
{
    QSaveFile F(Datei);
    const QByteArray B = Daten();
    if (!F.open(QIODevice::WriteOnly) || F.write(B) != B.size() || !F.commit()) {
        ShowMessageBox(QStringLiteral("Error saving Stream: ") + F.errorString(), mtError, mbOK);
        return false;
    }
    return true;
}
