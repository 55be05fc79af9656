#include "exchange/channels/RtfLeser.h"

#include "platform/text/Codepage.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <cctype>

namespace {

constexpr int StandardGroesse = 24; // half points

struct TFormat {
    bool Fett = false;
    bool Kursiv = false;
    bool Unterstrichen = false;
    int Groesse = StandardGroesse;
    bool operator==(const TFormat &) const = default;
};

// What a group keeps: the character format, the paragraph's alignment and
// table flag, whether its text is shown, and \uc.
struct TZustand {
    TFormat Zeichen;
    QChar Ausrichtung = QLatin1Char('l'); // l, c, r, j
    bool InTabelle = false;
    bool Auslassen = false; // a destination that is not shown
    int Uc = 1;             // characters after \u that stand in for it
};

// Groups whose text is not part of the document.
bool IstNichtAngezeigt(const QString &Wort)
{
    static const QStringList Ziele{"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                   "headerl", "headerr", "footerl", "footerr", "object", "themedata",
                                   "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "listtable",
                                   "listoverridetable", "rsidtbl", "generator", "filetbl", "revtbl", "pgdsctbl",
                                   "fldinst", "shp", "shpinst", "nonshppict", "objdata", "result", "bkmkstart",
                                   "bkmkend", "footnote", "annotation", "atnid", "atnauthor", "field_instruction"};
    return Ziele.contains(Wort);
}

// The symbols written as control words.
QString Symbol(const QString &Wort)
{
    static const QHash<QString, QString> Zeichen{
        {"lquote", QString(QChar(0x2018))},    {"rquote", QString(QChar(0x2019))},
        {"ldblquote", QString(QChar(0x201C))}, {"rdblquote", QString(QChar(0x201D))},
        {"endash", QString(QChar(0x2013))},    {"emdash", QString(QChar(0x2014))},
        {"bullet", QString(QChar(0x2022))},    {"enspace", QString(QChar(0x2002))},
        {"emspace", QString(QChar(0x2003))},   {"qmspace", QString(QChar(0x2005))}};
    return Zeichen.value(Wort);
}

class TLeser {
public:
    explicit TLeser(const QByteArray &R) : FR(R) {}

    QString Html()
    {
        TZustand Z;
        QList<TZustand> Stapel;
        int UeberspringeZeichen = 0;
        for (FPos = 0; FPos < FR.size();) {
            const char C = FR.at(FPos);
            // a group's brace ends the characters that stand in for \u
            if (C == '{') {
                Stapel.append(Z);
                UeberspringeZeichen = 0;
                ++FPos;
                continue;
            }
            if (C == '}') {
                if (!Stapel.isEmpty())
                    Z = Stapel.takeLast();
                UeberspringeZeichen = 0;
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
                if (!Z.Auslassen)
                    Text(Z, FromCp1252(QByteArray(1, C)));
                continue;
            }
            // a control symbol or word
            ++FPos;
            if (FPos >= FR.size())
                break;
            const char S = FR.at(FPos);
            if (S == '\\' || S == '{' || S == '}') {
                ++FPos;
                if (UeberspringeZeichen > 0) {
                    --UeberspringeZeichen;
                    continue;
                }
                if (!Z.Auslassen)
                    Text(Z, QString(QLatin1Char(S)));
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
                if (Zahl && !Z.Auslassen)
                    Text(Z, FromCp1252(QByteArray(1, char(B))));
                continue;
            }
            if (S == '*') {
                Z.Auslassen = true;
                ++FPos;
                continue;
            }
            if (S == '~') {
                ++FPos;
                if (!Z.Auslassen)
                    Text(Z, QString(QChar(0xA0)));
                continue;
            }
            if (S == '_') {
                ++FPos;
                if (!Z.Auslassen)
                    Text(Z, QString(QChar(0x2011)));
                continue;
            }
            if (S == '\r' || S == '\n') {
                // a backslash before a line end is a paragraph end
                ++FPos;
                if (!Z.Auslassen)
                    Absatz(Z);
                continue;
            }
            if (!std::isalpha(static_cast<unsigned char>(S))) {
                ++FPos; // \- \: and the like: nothing to show
                continue;
            }
            QString Wort;
            while (FPos < FR.size() && std::isalpha(static_cast<unsigned char>(FR.at(FPos))))
                Wort += QLatin1Char(FR.at(FPos++));
            QString Zahl;
            if (FPos < FR.size() && (FR.at(FPos) == '-' || std::isdigit(static_cast<unsigned char>(FR.at(FPos))))) {
                Zahl += QLatin1Char(FR.at(FPos++));
                while (FPos < FR.size() && std::isdigit(static_cast<unsigned char>(FR.at(FPos))) && Zahl.size() < 11)
                    Zahl += QLatin1Char(FR.at(FPos++));
            }
            if (FPos < FR.size() && FR.at(FPos) == ' ')
                ++FPos;
            const bool HatZahl = !Zahl.isEmpty();
            const int N = Zahl.toInt();
            Steuerwort(Z, Wort, HatZahl, N, UeberspringeZeichen);
        }
        if (!FAbsatz.isEmpty())
            Absatz(Z);
        SchliesseTabelle();
        if (FHtml.isEmpty())
            FHtml = QStringLiteral("<p></p>");
        return QStringLiteral("<html><body>") + FHtml + QStringLiteral("</body></html>");
    }

private:
    void Steuerwort(TZustand &Z, const QString &Wort, bool HatZahl, int N, int &UeberspringeZeichen)
    {
        if (Wort == QLatin1String("bin")) {
            // binary data of a picture or object: never shown
            if (HatZahl && N > 0)
                FPos = std::min<qsizetype>(FR.size(), FPos + N);
            return;
        }
        if (IstNichtAngezeigt(Wort)) {
            Z.Auslassen = true;
            return;
        }
        if (const QString Sym = Symbol(Wort); !Sym.isEmpty()) {
            if (!Z.Auslassen)
                Text(Z, Sym);
            return;
        }
        if (Wort == QLatin1String("par")) {
            if (!Z.Auslassen)
                Absatz(Z);
        } else if (Wort == QLatin1String("line")) {
            if (!Z.Auslassen)
                Roh(Z, QStringLiteral("<br>"));
        } else if (Wort == QLatin1String("tab")) {
            if (!Z.Auslassen)
                Roh(Z, QStringLiteral("&emsp;"));
        } else if (Wort == QLatin1String("page")) {
            if (!Z.Auslassen) {
                if (!FAbsatz.isEmpty())
                    Absatz(Z);
                SchliesseTabelle();
                FSeitenumbruch = true;
            }
        } else if (Wort == QLatin1String("cell")) {
            if (!Z.Auslassen)
                Zelle(Z);
        } else if (Wort == QLatin1String("row")) {
            if (!Z.Auslassen)
                Zeile();
        } else if (Wort == QLatin1String("intbl")) {
            Z.InTabelle = true;
        } else if (Wort == QLatin1String("pard")) {
            Z.Ausrichtung = QLatin1Char('l');
            Z.InTabelle = false;
        } else if (Wort == QLatin1String("ql") || Wort == QLatin1String("qc") || Wort == QLatin1String("qr")
                   || Wort == QLatin1String("qj")) {
            Z.Ausrichtung = Wort.at(1);
        } else if (Wort == QLatin1String("b")) {
            Z.Zeichen.Fett = !HatZahl || N != 0;
        } else if (Wort == QLatin1String("i")) {
            Z.Zeichen.Kursiv = !HatZahl || N != 0;
        } else if (Wort == QLatin1String("ul")) {
            Z.Zeichen.Unterstrichen = !HatZahl || N != 0;
        } else if (Wort == QLatin1String("ulnone")) {
            Z.Zeichen.Unterstrichen = false;
        } else if (Wort == QLatin1String("fs")) {
            Z.Zeichen.Groesse = HatZahl && N > 0 && N <= 3276 ? N : StandardGroesse;
        } else if (Wort == QLatin1String("plain")) {
            Z.Zeichen = TFormat();
        } else if (Wort == QLatin1String("uc")) {
            Z.Uc = std::max(0, N);
        } else if (Wort == QLatin1String("u")) {
            const int Code = N < 0 ? N + 65536 : N;
            if (!Z.Auslassen && Code >= 0 && Code <= 0xFFFF)
                Text(Z, QString(QChar(char16_t(Code))));
            UeberspringeZeichen = Z.Uc;
        }
    }

    void Text(const TZustand &Z, const QString &T) { Roh(Z, T.toHtmlEscaped()); }
    void Roh(const TZustand &Z, const QString &H)
    {
        if (!FLaufOffen || !(Z.Zeichen == FLaufFormat)) {
            SchliesseLauf();
            FLaufFormat = Z.Zeichen;
            FLaufOffen = true;
            QStringList Stil;
            if (Z.Zeichen.Groesse != StandardGroesse)
                Stil << QStringLiteral("font-size:%1pt").arg(Z.Zeichen.Groesse / 2.0);
            if (Z.Zeichen.Fett)
                Stil << QStringLiteral("font-weight:bold");
            if (Z.Zeichen.Kursiv)
                Stil << QStringLiteral("font-style:italic");
            if (Z.Zeichen.Unterstrichen)
                Stil << QStringLiteral("text-decoration:underline");
            FAbsatz += Stil.isEmpty() ? QStringLiteral("<span>")
                                      : QStringLiteral("<span style=\"") + Stil.join(QLatin1Char(';'))
                                            + QStringLiteral("\">");
        }
        FAbsatz += H;
    }
    void SchliesseLauf()
    {
        if (FLaufOffen)
            FAbsatz += QStringLiteral("</span>");
        FLaufOffen = false;
    }
    // The paragraph so far as a block with its alignment.
    QString AbsatzHtml(const TZustand &Z)
    {
        SchliesseLauf();
        QString Kopf = QStringLiteral("<p");
        switch (Z.Ausrichtung.toLatin1()) {
        case 'c': Kopf += QStringLiteral(" align=\"center\""); break;
        case 'r': Kopf += QStringLiteral(" align=\"right\""); break;
        case 'j': Kopf += QStringLiteral(" align=\"justify\""); break;
        default: break;
        }
        if (FSeitenumbruch && !Z.InTabelle) {
            Kopf += QStringLiteral(" style=\"page-break-before:always\"");
            FSeitenumbruch = false;
        }
        const QString H = Kopf + QLatin1Char('>') + FAbsatz + QStringLiteral("</p>");
        FAbsatz.clear();
        return H;
    }
    void Absatz(const TZustand &Z)
    {
        if (Z.InTabelle) {
            FZelle += AbsatzHtml(Z);
            return;
        }
        SchliesseTabelle();
        FHtml += AbsatzHtml(Z);
    }
    void Zelle(const TZustand &Z)
    {
        if (!FAbsatz.isEmpty() || FZelle.isEmpty())
            FZelle += AbsatzHtml(Z);
        FZeile << FZelle;
        FZelle.clear();
    }
    void Zeile()
    {
        if (!FAbsatz.isEmpty() || !FZelle.isEmpty()) {
            TZustand Z;
            Z.InTabelle = true;
            Zelle(Z);
        }
        if (FZeile.isEmpty())
            return;
        if (!FTabelleOffen) {
            FTabelle = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"");
            if (FSeitenumbruch) {
                FTabelle += QStringLiteral(" style=\"page-break-before:always\"");
                FSeitenumbruch = false;
            }
            FTabelle += QLatin1Char('>');
            FTabelleOffen = true;
        }
        FTabelle += QStringLiteral("<tr>");
        for (const QString &C : std::as_const(FZeile))
            FTabelle += QStringLiteral("<td>") + C + QStringLiteral("</td>");
        FTabelle += QStringLiteral("</tr>");
        FZeile.clear();
    }
    void SchliesseTabelle()
    {
        if (!FZeile.isEmpty() || !FZelle.isEmpty())
            Zeile();
        if (!FTabelleOffen)
            return;
        FHtml += FTabelle + QStringLiteral("</table>");
        FTabelle.clear();
        FTabelleOffen = false;
    }

    const QByteArray &FR;
    qsizetype FPos = 0;
    QString FAbsatz;       // the open paragraph's runs
    QString FZelle;        // the paragraphs of the open table cell
    QStringList FZeile;    // the cells of the open table row
    QString FTabelle;      // the open table's rows
    bool FTabelleOffen = false;
    bool FSeitenumbruch = false; // the next block begins a new page
    QString FHtml;
    TFormat FLaufFormat;
    bool FLaufOffen = false;
};

} // namespace

QString RtfNachHtml(const QByteArray &Rtf)
{
    return TLeser(Rtf).Html();
}
