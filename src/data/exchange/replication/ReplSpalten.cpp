#include "data/exchange/replication/ReplSpalten.h"

#include "data/SqlAdapt.h"
#include "data/exchange/replication/ReplFehler.h"
#include "platform/db/Dataset.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

std::function<void(const QString &, int)> ReplNeueNrGenommen;

bool ReplSpeichereNeu(TReplLeser &L, bool Neu, int Versuch, int Versuche)
{
    try {
        L.Speichere();
        return true;
    } catch (const EDatabaseError &) {
        L.Query().Close();
        if (!Neu || Versuch + 1 >= Versuche)
            throw;
        return false;
    }
}

QDateTime ReplStrengesDatum(const QString &Text)
{
    const QString t = ReplTrim(Text);
    const QDateTime d = ReplStrToDateTime(t);
    // the zero date converts: only as itself, with no time or midnight
    static const QRegularExpression Null(QStringLiteral("^30\\.12\\.1899( 0?0:00(:00)?)?$"));
    if (d == ReplNullDatumZeit() && !Null.match(t).hasMatch())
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
        // the text column UserTime keeps the house's date text
        // (field types do not tell a text column on every backend: by name)
        if (QString::fromLatin1(S.Name).compare(QLatin1String("UserTime"), Qt::CaseInsensitive) == 0)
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

// As TReplLeser::Oeffne, creating a missing row; a date key selects its whole day.
TReplZeilenZiel OeffneNachTag(TReplLeser &L, const QString &Tabelle, const QList<QPair<QString, QVariant>> &Schluessel,
                              const QString &Bez, const QString &Text)
{
    bool MitTag = false;
    for (const auto &S : Schluessel)
        MitTag |= S.second.typeId() == QMetaType::QDateTime;
    if (!MitTag)
        return L.Oeffne(Tabelle, Schluessel, true, Bez, Text);
    TQuery &Q = L.Query();
    QStringList Bedingungen;
    for (const auto &S : Schluessel) {
        if (S.second.typeId() == QMetaType::QDateTime)
            Bedingungen << S.first + QStringLiteral(" >= :") + S.first + QStringLiteral("_Ab AND ") + S.first
                               + QStringLiteral(" < :") + S.first + QStringLiteral("_Bis");
        else
            Bedingungen << S.first + QStringLiteral(" = :") + S.first;
    }
    Bereite(Q, {QStringLiteral("SELECT * FROM ") + Tabelle + QStringLiteral(" WHERE ") + Bedingungen.join(QStringLiteral(" AND "))},
            false);
    for (const auto &S : Schluessel) {
        if (S.second.typeId() == QMetaType::QDateTime) {
            const QDate Tag = S.second.toDateTime().date();
            Q.ParamByName(S.first + QStringLiteral("_Ab")).SetValue(QDateTime(Tag, QTime(0, 0)));
            Q.ParamByName(S.first + QStringLiteral("_Bis")).SetValue(QDateTime(Tag.addDays(1), QTime(0, 0)));
        } else {
            Q.ParamByName(S.first).SetValue(S.second);
        }
    }
    Q.SetUpdateTable(Tabelle);
    Q.Open();
    if (Q.IsEmpty()) {
        Q.Insert();
        return TReplZeilenZiel::Neu;
    }
    Q.First();
    if (Q.FieldByName(QStringLiteral("ReplId")).AsInteger() != 0) {
        AddReplFehler(1, Tabelle, Bez, Text);
        Q.Close();
        return TReplZeilenZiel::Behalten;
    }
    Q.Edit();
    return TReplZeilenZiel::Bearbeiten;
}

bool LiesTabelle(int &SubModId, TQuery &Q, QString &Zeile, const QString &Tabelle, std::span<const TReplSpalte> Spalten,
                 std::initializer_list<int> Schluessel, const QString &Bez, const QString &Trenner,
                 std::span<const TReplSpalte> Zusatz, int TextTeile, const char *NeueNr)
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
        Texte << (S.L == RL::DatumZeit ? v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"))
                  : S.L == RL::Float  ? ReplZahlText(v.toDouble())
                                      : v.toString());
    }
    if (TextTeile > 0)
        Texte = Texte.mid(0, TextTeile);
    for (int Versuch = 0;; ++Versuch) {
        int Nr = 0;
        if (NeueNr) {
            Bereite(Q, {QStringLiteral("SELECT MAX(%1) AS Res FROM %2").arg(QLatin1String(NeueNr), Tabelle)}, false);
            Q.Open();
            Nr = (Q.IsEmpty() ? 0 : Q.FieldByName(QStringLiteral("Res")).AsInteger()) + 1;
            Q.Close();
        }
        QString Rest = Zeile;
        TReplLeser L(Q, Rest);
        const TReplZeilenZiel Ziel = OeffneNachTag(L, Tabelle, Werte, Bez, Texte.join(Trenner));
        if (Ziel == TReplZeilenZiel::Behalten)
            return true;
        const bool Neu = NeueNr && Ziel == TReplZeilenZiel::Neu;
        if (Neu) {
            L.Setze(QLatin1String(NeueNr), Nr);
            if (ReplNeueNrGenommen)
                ReplNeueNrGenommen(Tabelle, Nr);
        }
        LiesSpalten(L, Spalten, SubModId);
        if (!Zusatz.empty())
            LiesSpaltenGeschuetzt(L, Zusatz, SubModId);
        // a number taken meanwhile: the next one
        if (ReplSpeichereNeu(L, Neu, Versuch)) {
            Zeile = Rest;
            return true;
        }
    }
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
