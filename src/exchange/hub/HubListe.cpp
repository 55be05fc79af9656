#include "exchange/hub/HubListe.h"

namespace {

// The characters up to Sep (all when there is none); Sep and every Sep right
// after it leave the text with the token.
QString NaechstesToken(QString &Rest, QChar Sep)
{
    const qsizetype P = Rest.indexOf(Sep);
    QString Token;
    if (P < 0) {
        Token = Rest;
        Rest.clear();
        return Token;
    }
    Token = Rest.left(P);
    qsizetype E = P;
    while (E < Rest.size() && Rest.at(E) == Sep)
        ++E;
    Rest.remove(0, E);
    return Token;
}

// Cuts the text after its next ";" (nothing when there is none).
void HinterSemikolon(QString &Rest)
{
    const qsizetype P = Rest.indexOf(QLatin1Char(';'));
    if (P >= 0)
        Rest.remove(0, P + 1);
}

QDateTime LiesZeitpunkt(const QString &Text)
{
    for (const char *Format : {"dd.MM.yyyy hh:mm:ss", "d.M.yyyy H:mm:ss", "dd.MM.yyyy hh:mm", "d.M.yyyy H:mm"}) {
        const QDateTime D = QDateTime::fromString(Text, QString::fromLatin1(Format));
        if (D.isValid())
            return D;
    }
    return {};
}

} // namespace

bool IstSichererDateiName(const QString &Name)
{
    const QString t = Name.trimmed();
    if (t.isEmpty() || t == QLatin1String(".") || Name.contains(QLatin1Char('/')) || Name.contains(QLatin1Char('\\'))
        || Name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : Name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

TUpdateArr ParseHubListe(const QString &Antwort, const std::function<bool(const QString &Name)> &Annehmen,
                         int *Fehlerhaft)
{
    TUpdateArr Liste;
    int Fehler = 0;
    QString Rest = Antwort;
    while (!(Rest = Rest.trimmed()).isEmpty()) {
        const QString Datum = NaechstesToken(Rest, QLatin1Char(' '));
        const QString Zeit = NaechstesToken(Rest, QLatin1Char(' '));
        const QDateTime Zeitpunkt = LiesZeitpunkt(Datum + QLatin1Char(' ') + Zeit);
        if (!Zeitpunkt.isValid()) {
            ++Fehler;
            HinterSemikolon(Rest);
            continue;
        }
        bool Ok = false;
        const qint32 Groesse = NaechstesToken(Rest, QLatin1Char(' ')).toInt(&Ok);
        if (!Ok || Groesse < 0) {
            ++Fehler;
            HinterSemikolon(Rest);
            continue;
        }
        const QString Name = NaechstesToken(Rest, QLatin1Char(';'));
        if (!IstSichererDateiName(Name)) {
            ++Fehler;
            continue;
        }
        if (!Annehmen || Annehmen(Name))
            Liste.append({Name, Zeitpunkt, Groesse});
    }
    if (Fehlerhaft)
        *Fehlerhaft = Fehler;
    return Liste;
}
