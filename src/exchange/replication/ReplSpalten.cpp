#include "exchange/replication/ReplSpalten.h"

#include "platform/db/Dataset.h"

#include <algorithm>
#include <stdexcept>

QDateTime ReplStrengesDatum(const QString &Text)
{
    const QString t = ReplTrim(Text);
    const QDateTime d = ReplStrToDateTime(t);
    if (d == ReplNullDatumZeit() && !t.startsWith(QLatin1String("30.12.1899")))
        throw std::runtime_error(QStringLiteral("\"%1\" ist kein gültiges Datum").arg(t).toStdString());
    return d;
}

void SchreibeSpalten(TReplZeilenBau &B, const TDataSet &Q, std::span<const TReplSpalte> Spalten)
{
    for (const TReplSpalte &S : Spalten) {
        switch (S.W) {
        case RW::Feld: B.Feld(Q, S.Name); break;
        case RW::DatumZeit: B.DatumZeit(Q, S.Name); break;
        case RW::Bool: B.BoolText(Q, S.Name); break;
        case RW::StationNr: B.StationNr(Q, S.Name); break;
        case RW::Null: B.Wert(QStringLiteral("0")); break;
        }
    }
}

bool HatSpalten(const TDataSet &Q, std::span<const TReplSpalte> Spalten)
{
    for (const TReplSpalte &S : Spalten)
        if (S.Name && !Q.FindField(S.Name))
            return false;
    return true;
}

static void LiesSpalte(TReplLeser &L, const TReplSpalte &S, int &SubModId)
{
    switch (S.L) {
    case RL::Text: L.Text(S.Name); break;
    case RL::Roh: L.TextRoh(S.Name); break;
    case RL::Int: L.Int(S.Name); break;
    case RL::Float: L.Float(S.Name); break;
    case RL::Bool: L.Bool(S.Name); break;
    case RL::DatumZeit:
        // a text column (UserTime) keeps the house's date text
        if (const int Typ = L.Query().FieldByName(S.Name).DataType().id();
            Typ == QMetaType::QString || Typ == QMetaType::QByteArray)
            L.Setze(S.Name, ReplStrToDateTime(L.Token()).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        else
            L.DatumZeit(S.Name);
        break;
    case RL::DatumStreng: L.Setze(S.Name, ReplStrengesDatum(L.Token())); break;
    case RL::Weg: L.Weg(); break;
    case RL::ReplId: L.ReplIdNull(); break;
    case RL::SubModId: L.SubModId(SubModId, S.Name); break;
    }
}

void LiesSpalten(TReplLeser &L, std::span<const TReplSpalte> Spalten, int &SubModId)
{
    for (const TReplSpalte &S : Spalten)
        LiesSpalte(L, S, SubModId);
}

void LiesSpaltenGeschuetzt(TReplLeser &L, std::span<const TReplSpalte> Spalten, int &SubModId)
{
    try {
        for (const TReplSpalte &S : Spalten)
            LiesSpalte(L, S, SubModId);
    } catch (const std::exception &) {
        // a column this database lacks: the rest of the block stays as it is
    }
}

bool LiesTabelle(int &SubModId, TQuery &Q, QString &Zeile, const QString &Tabelle, std::span<const TReplSpalte> Spalten,
                 std::initializer_list<int> Schluessel, const QString &Bez, const QString &Trenner,
                 std::span<const TReplSpalte> Zusatz)
{
    // the key values, read ahead on a copy of the line
    QStringList Tokens;
    QString Kopie = Zeile;
    const int Letzter = Schluessel.size() ? *std::max_element(Schluessel.begin(), Schluessel.end()) : -1;
    for (int i = 0; i <= Letzter; ++i)
        Tokens << NextReplFeldTrim(Kopie);
    QList<QPair<QString, QVariant>> Werte;
    QStringList Texte;
    for (const int i : Schluessel) {
        const TReplSpalte &S = Spalten[i];
        QVariant v;
        switch (S.L) {
        case RL::Int: v = ReplStrToInt(Tokens[i]); break;
        case RL::Float: v = ReplStrToFloat(Tokens[i]); break;
        case RL::DatumZeit: v = ReplStrToDateTime(Tokens[i]); break;
        default: v = Tokens[i]; break;
        }
        Werte.append({QString::fromLatin1(S.Name), v});
        Texte << (S.L == RL::DatumZeit ? ReplDatumZeitText(v.toDateTime()) : v.toString());
    }
    TReplLeser L(Q, Zeile);
    if (L.Oeffne(Tabelle, Werte, true, Bez, Texte.join(Trenner)) == TReplZeilenZiel::Behalten)
        return true;
    LiesSpalten(L, Spalten, SubModId);
    if (!Zusatz.empty())
        LiesSpaltenGeschuetzt(L, Zusatz, SubModId);
    L.Speichere();
    return true;
}

QString SchreibeTabelle(const QString &Kopf, const TDataSet &Q, std::span<const TReplSpalte> Spalten,
                        std::span<const TReplSpalte> Zusatz)
{
    TReplZeilenBau B(Kopf);
    SchreibeSpalten(B, Q, Spalten);
    if (!Zusatz.empty() && HatSpalten(Q, Zusatz))
        SchreibeSpalten(B, Q, Zusatz);
    return B.Zeile();
}
