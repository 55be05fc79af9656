#include "exchange/channels/RtfLeser.h"

#include "platform/text/Codepage.h"

#include <QList>
#include <cctype>
#include <QStringList>

namespace {

struct TFormat {
    bool Fett = false;
    bool Kursiv = false;
    bool Unterstrichen = false;
    bool Auslassen = false; // a destination that is not shown
    int Uc = 1;             // characters after \u that stand in for it
    bool operator==(const TFormat &) const = default;
};

// Groups whose text is not part of the document.
bool IstNichtAngezeigt(const QString &Wort)
{
    static const QStringList Ziele{"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                   "headerl", "headerr", "footerl", "footerr", "object", "themedata",
                                   "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "listtable",
                                   "listoverridetable", "rsidtbl", "generator", "filetbl", "revtbl", "pgdsctbl"};
    return Ziele.contains(Wort);
}

class TLeser {
public:
    explicit TLeser(const QByteArray &R) : FR(R) {}

    QString Html()
    {
        TFormat F;
        QList<TFormat> Stapel;
        int UeberspringeZeichen = 0;
        for (FPos = 0; FPos < FR.size();) {
            const char C = FR.at(FPos);
            if (C == '{') {
                Stapel.append(F);
                ++FPos;
                continue;
            }
            if (C == '}') {
                if (!Stapel.isEmpty())
                    F = Stapel.takeLast();
                ++FPos;
                continue;
            }
            if (C == '\r' || C == '\n') {
                ++FPos;
                continue;
            }
            if (C != '\\') {
                ++FPos;
                if (UeberspringeZeichen > 0) {
                    --UeberspringeZeichen;
                    continue;
                }
                if (!F.Auslassen)
                    Text(F, FromCp1252(QByteArray(1, C)));
                continue;
            }
            // a control symbol or word
            ++FPos;
            if (FPos >= FR.size())
                break;
            const char S = FR.at(FPos);
            if (S == '\\' || S == '{' || S == '}') {
                ++FPos;
                if (!F.Auslassen)
                    Text(F, QString(QLatin1Char(S)));
                continue;
            }
            if (S == '\'') {
                const QByteArray Hex = FR.mid(FPos + 1, 2);
                FPos += 3;
                if (UeberspringeZeichen > 0) {
                    --UeberspringeZeichen;
                    continue;
                }
                bool Zahl = false;
                const int B = Hex.toInt(&Zahl, 16);
                if (Zahl && !F.Auslassen)
                    Text(F, FromCp1252(QByteArray(1, char(B))));
                continue;
            }
            if (S == '*') {
                F.Auslassen = true;
                ++FPos;
                continue;
            }
            if (S == '~') {
                ++FPos;
                if (!F.Auslassen)
                    Text(F, QString(QChar(0xA0)));
                continue;
            }
            if (!std::isalpha(static_cast<unsigned char>(S))) {
                ++FPos; // \- \_ and the like: nothing to show
                continue;
            }
            QString Wort;
            while (FPos < FR.size() && std::isalpha(static_cast<unsigned char>(FR.at(FPos))))
                Wort += QLatin1Char(FR.at(FPos++));
            QString Zahl;
            if (FPos < FR.size() && (FR.at(FPos) == '-' || std::isdigit(static_cast<unsigned char>(FR.at(FPos))))) {
                Zahl += QLatin1Char(FR.at(FPos++));
                while (FPos < FR.size() && std::isdigit(static_cast<unsigned char>(FR.at(FPos))))
                    Zahl += QLatin1Char(FR.at(FPos++));
            }
            if (FPos < FR.size() && FR.at(FPos) == ' ')
                ++FPos;
            const bool HatZahl = !Zahl.isEmpty();
            const int N = Zahl.toInt();
            if (IstNichtAngezeigt(Wort)) {
                F.Auslassen = true;
            } else if (Wort == QLatin1String("par")) {
                if (!F.Auslassen)
                    Absatz();
            } else if (Wort == QLatin1String("line")) {
                if (!F.Auslassen)
                    Roh(F, QStringLiteral("<br>"));
            } else if (Wort == QLatin1String("tab")) {
                if (!F.Auslassen)
                    Roh(F, QStringLiteral("&emsp;"));
            } else if (Wort == QLatin1String("b")) {
                F.Fett = !HatZahl || N != 0;
            } else if (Wort == QLatin1String("i")) {
                F.Kursiv = !HatZahl || N != 0;
            } else if (Wort == QLatin1String("ul")) {
                F.Unterstrichen = !HatZahl || N != 0;
            } else if (Wort == QLatin1String("ulnone")) {
                F.Unterstrichen = false;
            } else if (Wort == QLatin1String("plain")) {
                F.Fett = F.Kursiv = F.Unterstrichen = false;
            } else if (Wort == QLatin1String("uc")) {
                F.Uc = N;
            } else if (Wort == QLatin1String("u")) {
                const int Code = N < 0 ? N + 65536 : N;
                if (!F.Auslassen)
                    Text(F, QString(QChar(char16_t(Code))));
                UeberspringeZeichen = F.Uc;
            }
        }
        SchliesseLauf();
        FAbsatz += FLauf;
        FLauf.clear();
        if (!FAbsatz.isEmpty() || FAbsaetze.isEmpty())
            FAbsaetze << FAbsatz;
        QString Html = QStringLiteral("<html><body>");
        for (const QString &A : FAbsaetze)
            Html += QStringLiteral("<p>") + A + QStringLiteral("</p>");
        return Html + QStringLiteral("</body></html>");
    }

private:
    void Text(const TFormat &F, const QString &T) { Roh(F, T.toHtmlEscaped()); }
    void Roh(const TFormat &F, const QString &H)
    {
        TFormat Ohne = F;
        Ohne.Auslassen = false;
        Ohne.Uc = 1;
        if (!FLaufOffen || !(Ohne == FLaufFormat)) {
            SchliesseLauf();
            FLaufFormat = Ohne;
            FLaufOffen = true;
            QStringList Stil;
            if (Ohne.Fett)
                Stil << QStringLiteral("font-weight:bold");
            if (Ohne.Kursiv)
                Stil << QStringLiteral("font-style:italic");
            if (Ohne.Unterstrichen)
                Stil << QStringLiteral("text-decoration:underline");
            FLauf += Stil.isEmpty() ? QStringLiteral("<span>")
                                    : QStringLiteral("<span style=\"") + Stil.join(QLatin1Char(';')) + QStringLiteral("\">");
        }
        FLauf += H;
    }
    void SchliesseLauf()
    {
        if (FLaufOffen)
            FLauf += QStringLiteral("</span>");
        FLaufOffen = false;
    }
    void Absatz()
    {
        SchliesseLauf();
        FAbsatz += FLauf;
        FLauf.clear();
        FAbsaetze << FAbsatz;
        FAbsatz.clear();
    }

    const QByteArray &FR;
    qsizetype FPos = 0;
    QString FLauf, FAbsatz;
    QStringList FAbsaetze;
    TFormat FLaufFormat;
    bool FLaufOffen = false;
};

} // namespace

QString RtfNachHtml(const QByteArray &Rtf)
{
    return TLeser(Rtf).Html();
}
