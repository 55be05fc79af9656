#include "data/exchange/replication/ReplLeser.h"

#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplFelder.h"
#include "platform/db/Dataset.h"

#include <QHash>
#include <QSqlDriver>
#include <vector>

namespace {

// The columns of one table as a query of all of them names them, and the
// INSERT texts made of them so far (by the columns a row sets).
struct TNeueTabelle {
    TQuery Spalten;           // "SELECT * ... WHERE 1 = 0", kept open for its fields
    QStringList Namen;        // escaped as the dataset writes them
    QStringList Parameter;    // ":s<i>"'s names as the dataset writes them
    std::vector<int> Breiten; // text widths, -1 not yet asked
    QHash<QByteArray, QString> Texte;
};

} // namespace

struct TReplDateiSpalten::TDaten {
    QString Verbindung;
    QHash<QString, std::shared_ptr<TNeueTabelle>> Tabellen;
    TQuery Schreiben;

    TNeueTabelle &Tabelle(const QString &Name)
    {
        if (const auto it = Tabellen.constFind(Name); it != Tabellen.constEnd())
            return **it;
        auto T = std::make_shared<TNeueTabelle>();
        T->Spalten.SetDatabaseName(Verbindung);
        Bereite(T->Spalten, {QStringLiteral("SELECT * FROM ") + Name + QStringLiteral(" WHERE 1 = 0")}, false);
        T->Spalten.Open();
        const QSqlDriver *Treiber = T->Spalten.Database().driver();
        for (int i = 0; i < T->Spalten.FieldCount(); ++i) {
            T->Namen << Treiber->escapeIdentifier(T->Spalten.Fields(i).FieldName(), QSqlDriver::FieldName);
            T->Parameter << QStringLiteral("s") + QString::number(i);
        }
        T->Breiten.assign(size_t(T->Spalten.FieldCount()), -1);
        Tabellen.insert(Name, T);
        return *T;
    }
};

namespace {
thread_local TReplDateiSpalten *GDatei = nullptr;
} // namespace

TReplDateiSpalten::TReplDateiSpalten(const QString &Verbindung) : FDaten(std::make_unique<TDaten>()), FVorher(GDatei)
{
    FDaten->Verbindung = Verbindung;
    FDaten->Schreiben.SetDatabaseName(Verbindung);
    GDatei = this;
}

TReplDateiSpalten::~TReplDateiSpalten()
{
    GDatei = FVorher;
}

// A new row kept in the reader: the values its columns got, written as one
// INSERT of the columns set, texts cut to their widths, as Post would.
struct TReplNeueZeile {
    std::unique_ptr<TReplDateiSpalten::TDaten> Eigene; // no file applied: for this row only
    TReplDateiSpalten::TDaten *Datei = nullptr;
    TNeueTabelle *T = nullptr;
    QString Tabelle;
    QVector<QVariant> Werte;
    QByteArray Gesetzt;

    TReplNeueZeile(const QString &Verbindung, const QString &Name) : Tabelle(Name)
    {
        if (GDatei && GDatei->FDaten->Verbindung == Verbindung) {
            Datei = GDatei->FDaten.get();
        } else {
            Eigene = std::make_unique<TReplDateiSpalten::TDaten>();
            Eigene->Verbindung = Verbindung;
            Eigene->Schreiben.SetDatabaseName(Verbindung);
            Datei = Eigene.get();
        }
        T = &Datei->Tabelle(Name);
        Werte = QVector<QVariant>(T->Spalten.FieldCount());
        Gesetzt = QByteArray(T->Spalten.FieldCount(), '\0');
    }

    void Setze(TQuery &Q, const QString &Spalte, const QVariant &Wert)
    {
        const TField *F = T->Spalten.FindField(Spalte);
        if (!F) {
            Q.FieldByName(Spalte); // the closed query raises the dataset's error for a missing column
            throw EDatabaseError(QStringLiteral("%1: Feld \"%2\" nicht gefunden").arg(Q.Name(), Spalte));
        }
        const int i = F->Index();
        Werte[i] = Wert.typeId() == QMetaType::QDate ? QVariant(QDateTime(Wert.toDate(), QTime(0, 0))) : Wert;
        Gesetzt[i] = 1;
    }

    void Schreibe()
    {
        if (!Gesetzt.contains(char(1)))
            return;
        auto it = T->Texte.constFind(Gesetzt);
        if (it == T->Texte.constEnd()) {
            QStringList Spalten, Marken;
            for (int i = 0; i < Gesetzt.size(); ++i)
                if (Gesetzt[i]) {
                    Spalten << T->Namen[i];
                    Marken << QStringLiteral(":") + T->Parameter[i];
                }
            it = T->Texte.insert(Gesetzt, QStringLiteral("INSERT INTO ") + Tabelle + QStringLiteral(" (")
                                              + Spalten.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                              + Marken.join(QStringLiteral(", ")) + u')');
        }
        TQuery &S = Datei->Schreiben;
        S.SQL().SetText(*it);
        for (int i = 0; i < Gesetzt.size(); ++i) {
            if (!Gesetzt[i])
                continue;
            QVariant &V = Werte[i];
            if (V.typeId() == QMetaType::QString) {
                int &Breite = T->Breiten[size_t(i)];
                if (Breite < 0)
                    Breite = SqlRun::Spaltenbreite(Datei->Verbindung, Tabelle, T->Spalten.Fields(i).FieldName());
                if (Breite > 0 && V.toString().size() > Breite)
                    V = V.toString().left(Breite);
            }
            S.ParamByName(T->Parameter[i]).SetValue(V);
        }
        S.ExecSQL();
    }
};

TReplLeser::TReplLeser(TQuery &Q, QString &Zeile) : FQ(Q), FZeile(Zeile) {}

TReplLeser::~TReplLeser() = default;

QString TReplLeser::Token()
{
    return NextReplFeldTrim(FZeile);
}

QString TReplLeser::TokenRoh()
{
    QString Feld;
    NextReplFeld(FZeile, Feld);
    return Feld;
}

TReplZeilenZiel TReplLeser::Oeffne(const QString &Tabelle, const QList<QPair<QString, QVariant>> &Schluessel,
                                   bool Anlegen, const QString &SchluesselBez, const QString &SchluesselText)
{
    QStringList Bedingungen;
    for (const auto &S : Schluessel)
        Bedingungen << S.first + QStringLiteral(" = :") + S.first;
    QString Sql = QStringLiteral("SELECT * FROM ") + Tabelle;
    if (!Bedingungen.isEmpty())
        Sql += QStringLiteral(" WHERE ") + Bedingungen.join(QStringLiteral(" AND "));
    Bereite(FQ, {Sql}, false);
    for (const auto &S : Schluessel)
        FQ.ParamByName(S.first).SetValue(S.second);
    FQ.SetUpdateTable(Tabelle);
    FQ.Open();
    if (FQ.IsEmpty()) {
        if (!Anlegen) {
            FQ.Close();
            return TReplZeilenZiel::Fehlt;
        }
        FQ.Insert();
        return TReplZeilenZiel::Neu;
    }
    FQ.First();
    if (FQ.FieldByName(QStringLiteral("ReplId")).AsInteger() != 0) {
        AddReplFehler(1, Tabelle, SchluesselBez, SchluesselText);
        FQ.Close();
        return TReplZeilenZiel::Behalten;
    }
    FQ.Edit();
    return TReplZeilenZiel::Bearbeiten;
}

TReplZeilenZiel TReplLeser::OeffneSchlank(const QString &Tabelle, const QList<QPair<QString, QVariant>> &Schluessel,
                                          const QString &SchluesselBez, const QString &SchluesselText)
{
    QStringList Bedingungen;
    for (const auto &S : Schluessel)
        Bedingungen << S.first + QStringLiteral(" = :") + S.first;
    Bereite(FQ, {QStringLiteral("SELECT ReplId FROM ") + Tabelle + QStringLiteral(" WHERE ")
                 + Bedingungen.join(QStringLiteral(" AND "))},
            false);
    for (const auto &S : Schluessel)
        FQ.ParamByName(S.first).SetValue(S.second);
    FQ.Open();
    const bool Da = !FQ.IsEmpty();
    FQ.Close();
    if (Da)
        return Oeffne(Tabelle, Schluessel, true, SchluesselBez, SchluesselText);
    FNeu = std::make_unique<TReplNeueZeile>(FQ.DatabaseName(), Tabelle);
    return TReplZeilenZiel::Neu;
}

void TReplLeser::Text(const QString &Spalte)
{
    Setze(Spalte, Token());
}

void TReplLeser::TextRoh(const QString &Spalte)
{
    Setze(Spalte, TokenRoh());
}

void TReplLeser::Int(const QString &Spalte)
{
    Setze(Spalte, ReplStrToInt(Token()));
}

void TReplLeser::Float(const QString &Spalte)
{
    Setze(Spalte, ReplStrToFloat(Token()));
}

void TReplLeser::Bool(const QString &Spalte)
{
    const bool Wert = ReplStrToBool(Token());
    if (FNeu)
        FNeu->Setze(FQ, Spalte, Wert ? 1 : 0); // as a field stores a Boolean
    else
        FQ.FieldByName(Spalte).SetAsBoolean(Wert);
}

void TReplLeser::DatumZeit(const QString &Spalte)
{
    Setze(Spalte, ReplStrToDateTime(Token()));
}

void TReplLeser::Weg()
{
    Token();
}

void TReplLeser::Setze(const QString &Spalte, const QVariant &Wert)
{
    if (FNeu)
        FNeu->Setze(FQ, Spalte, Wert);
    else
        FQ.FieldByName(Spalte).SetValue(Wert);
}

void TReplLeser::ReplIdNull()
{
    Weg();
    Setze(QStringLiteral("ReplId"), 0);
}

void TReplLeser::SubModId(int &Wert, const QString &Spalte)
{
    const int n = ReplStrToInt(Token());
    Setze(Spalte, n);
    Wert = n;
}

void TReplLeser::Speichere()
{
    if (FNeu) {
        const std::unique_ptr<TReplNeueZeile> Neu = std::move(FNeu);
        Neu->Schreibe();
        FQ.Close();
        return;
    }
    FQ.Post();
    FQ.Close();
}
