#include "data/SqlRun.h"

#include "base/Msgdlg.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/db/Database.h"
#include "platform/db/SqlLexer.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <atomic>

namespace SqlRun {

namespace {

using TBreiten = QHash<QString, int>; // column in lower case -> characters

// Per connection and table (lower case): the widths of the text columns, read
// from the database's own schema once. Workstation threads have connections
// of their own but share this book.
QMutex GBreitenSperre;
QHash<QString, QHash<QString, TBreiten>> GBreiten;
// counts the changes of the book (tables read, connections forgotten)
std::atomic<quint64> GBreitenStand{1};

TBreiten LeseBreiten(const QString &Verbindung, const QString &Tabelle)
{
    TBreiten B;
    TQuery Q;
    Q.SetDatabaseName(Verbindung);
    switch (BackendOf(Verbindung)) {
    case TDbBackend::SQLite:
        Q.SQL().Add(QStringLiteral("SELECT name AS Spalte, type AS Typ FROM pragma_table_info(:Tabelle)"));
        break;
    case TDbBackend::MariaDB: {
        // SHOW COLUMNS opens just this table; a search of information_schema
        // by a lower-cased name opens every table of the database
        static const QRegularExpression Name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!Name.match(Tabelle).hasMatch())
            return B;
        Q.SQL().Add(QStringLiteral("SHOW COLUMNS FROM `%1`").arg(Tabelle));
        break;
    }
    case TDbBackend::MSSQL:
        Q.SQL().Add(QStringLiteral("SELECT COLUMN_NAME AS Spalte, CHARACTER_MAXIMUM_LENGTH AS Breite "
                                   "FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = :Tabelle "
                                   "AND DATA_TYPE IN ('char', 'varchar', 'nchar', 'nvarchar')"));
        break;
    }
    if (BackendOf(Verbindung) != TDbBackend::MariaDB)
        Q.ParamByName(QStringLiteral("Tabelle")).SetValue(Tabelle);
    try {
        Q.Open();
        static const QRegularExpression Typ(QStringLiteral("^\\s*N?(VAR)?CHAR(ACTER)?\\s*\\(\\s*(\\d+)\\s*\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
        for (; !Q.Eof(); Q.Next()) {
            int Breite = 0;
            TField *t = Q.FindField(QStringLiteral("Typ"));
            if (!t)
                t = Q.FindField(QStringLiteral("Type"));
            if (t) {
                const auto m = Typ.match(t->AsString());
                Breite = m.hasMatch() ? m.captured(3).toInt() : 0;
            } else {
                Breite = Q.FieldByName(QStringLiteral("Breite")).AsInteger();
            }
            if (Breite > 0)
                B.insert((Q.FindField(QStringLiteral("Spalte")) ? Q.FieldByName(QStringLiteral("Spalte"))
                                                                 : Q.FieldByName(QStringLiteral("Field")))
                             .AsString()
                             .toLower(),
                         Breite);
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        // no widths known: the values go as they are
    }
    return B;
}

TBreiten Breiten(const QString &Verbindung, const QString &Tabelle)
{
    const QString Schluessel = Tabelle.toLower();
    {
        QMutexLocker l(&GBreitenSperre);
        const auto t = GBreiten.constFind(Verbindung);
        if (t != GBreiten.constEnd()) {
            const auto it = t->constFind(Schluessel);
            if (it != t->constEnd())
                return *it;
        }
    }
    // read outside the lock: the statement runs on this thread's connection
    const TBreiten B = LeseBreiten(Verbindung, Tabelle);
    QMutexLocker l(&GBreitenSperre);
    GBreiten[Verbindung].insert(Schluessel, B);
    GBreitenStand.fetch_add(1, std::memory_order_acq_rel);
    return B;
}

// The solid tokens of a statement (no blanks, no comments).
QList<TSqlToken> Feste(const QString &Sql)
{
    QList<TSqlToken> T;
    for (const TSqlToken &t : SqlTokenize(Sql))
        if (t.kind != TSqlToken::Space && t.kind != TSqlToken::Comment)
            T << t;
    return T;
}

// A table name, maybe with a schema prefix ("DBO.Vorgang"): its last part.
int LiesTabelle(const QList<TSqlToken> &T, int i, QString &Tabelle)
{
    if (i >= T.size() || T[i].kind != TSqlToken::Word)
        return -1;
    Tabelle = T[i].text;
    while (i + 2 < T.size() && T[i + 1].IsSymbol(".") && T[i + 2].kind == TSqlToken::Word) {
        Tabelle = T[i + 2].text;
        i += 2;
    }
    return i + 1;
}

// A column name as written: plain, in brackets or in backticks.
QString SpaltenName(const TSqlToken &t)
{
    if (t.kind == TSqlToken::Word)
        return t.text;
    if (t.kind == TSqlToken::QuotedIdent && t.text.size() >= 2)
        return t.text.mid(1, t.text.size() - 2);
    return QString();
}

// The parameters that stand alone for a column of an INSERT or UPDATE: the
// parameter name (lower case) -> the columns it goes to. A parameter that the
// statement also uses elsewhere (a condition, an expression) is left out, so
// that cutting it changes nothing but what is stored.
QHash<QString, QStringList> SpaltenDerParameter(const QString &Sql, QString &Tabelle)
{
    QHash<QString, QStringList> Ergebnis;
    QHash<QString, int> Allein; // standalone uses of each parameter
    const QList<TSqlToken> T = Feste(Sql);
    if (T.size() < 4)
        return Ergebnis;
    auto Merke = [&](const QList<TSqlToken> &Wert, const QString &Spalte) {
        if (Spalte.isEmpty() || Wert.size() != 1 || Wert[0].kind != TSqlToken::Param)
            return;
        const QString Name = Wert[0].text.mid(1).toLower();
        Ergebnis[Name] << Spalte;
        ++Allein[Name];
    };
    if (T[0].Is("INSERT") && T[1].Is("INTO")) {
        int i = LiesTabelle(T, 2, Tabelle);
        if (i < 0 || i >= T.size() || !T[i].IsSymbol("("))
            return Ergebnis;
        // one entry per column of the list, split at commas
        QStringList Spalten;
        QString Spalte;
        for (++i; i < T.size() && !T[i].IsSymbol(")"); ++i) {
            if (T[i].IsSymbol(",")) {
                Spalten << Spalte;
                Spalte.clear();
            } else if (const QString n = SpaltenName(T[i]); !n.isEmpty()) {
                Spalte = n;
            }
        }
        Spalten << Spalte;
        if (++i >= T.size() || !T[i].Is("VALUES") || ++i >= T.size() || !T[i].IsSymbol("("))
            return Ergebnis;
        // the values at depth one, split at commas
        int Tiefe = 0, Nr = 0;
        QList<TSqlToken> Wert;
        for (++i; i < T.size(); ++i) {
            const bool Ende = Tiefe == 0 && (T[i].IsSymbol(",") || T[i].IsSymbol(")"));
            if (Ende) {
                if (Nr < Spalten.size())
                    Merke(Wert, Spalten[Nr]);
                Wert.clear();
                ++Nr;
                if (T[i].IsSymbol(")"))
                    break;
                continue;
            }
            if (T[i].IsSymbol("("))
                ++Tiefe;
            else if (T[i].IsSymbol(")"))
                --Tiefe;
            Wert << T[i];
        }
    } else if (T[0].Is("UPDATE")) {
        int i = LiesTabelle(T, 1, Tabelle);
        if (i < 0 || i >= T.size() || !T[i].Is("SET"))
            return Ergebnis;
        int Tiefe = 0;
        QString Spalte;
        QList<TSqlToken> Wert;
        auto Fertig = [&] {
            Merke(Wert, Spalte);
            Spalte.clear();
            Wert.clear();
        };
        for (++i; i < T.size(); ++i) {
            if (Tiefe == 0 && (T[i].Is("WHERE") || T[i].IsSymbol(";")))
                break;
            if (Tiefe == 0 && T[i].IsSymbol(",")) {
                Fertig();
                continue;
            }
            if (Tiefe == 0 && Spalte.isEmpty() && !SpaltenName(T[i]).isEmpty() && i + 1 < T.size()
                && T[i + 1].IsSymbol("=")) {
                Spalte = SpaltenName(T[i]);
                ++i;
                continue;
            }
            if (T[i].IsSymbol("("))
                ++Tiefe;
            else if (T[i].IsSymbol(")"))
                --Tiefe;
            Wert << T[i];
        }
        Fertig();
    }
    // every use of the parameter in the whole text must be one of those
    QHash<QString, int> Alle;
    for (const TSqlToken &t : T)
        if (t.kind == TSqlToken::Param)
            ++Alle[t.text.mid(1).toLower()];
    for (auto it = Ergebnis.begin(); it != Ergebnis.end();) {
        if (Alle.value(it.key()) != Allein.value(it.key()))
            it = Ergebnis.erase(it);
        else
            ++it;
    }
    return Ergebnis;
}

} // namespace

int Spaltenbreite(const QString &Verbindung, const QString &Tabelle, const QString &Spalte)
{
    // a quoted name counts as the plain one
    static const QRegularExpression Zeichen(QStringLiteral("[\\[\\]`\"]"));
    QString Name = Tabelle;
    Name.remove(Zeichen);
    return Breiten(Verbindung, Name).value(QString(Spalte).remove(Zeichen).toLower(), 0);
}

void VergissSpaltenbreiten(const QString &Verbindung)
{
    QMutexLocker l(&GBreitenSperre);
    GBreiten.remove(Verbindung);
    GBreitenStand.fetch_add(1, std::memory_order_acq_rel);
}

QVariantMap AufSpaltenbreite(const QString &Verbindung, const QString &Sql, const QVariantMap &Werte)
{
    // the same texts come again and again: each is read once
    struct TZiel {
        QString Tabelle;
        QHash<QString, QStringList> Spalten; // by the parameter's name in lower case and as the text writes it;
                                             // the columns in lower case
    };
    thread_local QHash<QString, TZiel> Ziele;
    auto z = Ziele.constFind(Sql);
    if (z == Ziele.constEnd()) {
        if (Ziele.size() >= 4096) // texts with values written in stay few
            Ziele.clear();
        TZiel Neu;
        Neu.Spalten = SpaltenDerParameter(Sql, Neu.Tabelle);
        for (QStringList &Liste : Neu.Spalten) // the columns as the widths name them
            for (QString &Spalte : Liste)
                Spalte = Spalte.toLower();
        // the spellings of the text, so that a value named alike is found without folding its name
        for (const TSqlToken &t : SqlTokenize(Sql))
            if (t.kind == TSqlToken::Param) {
                const QString Name = t.text.mid(1);
                const auto s = Neu.Spalten.constFind(Name.toLower());
                if (s != Neu.Spalten.constEnd() && Name != s.key()) {
                    const QStringList Spalten = *s; // a copy: inserting may move what s points at
                    Neu.Spalten.insert(Name, Spalten);
                }
            }
        z = Ziele.insert(Sql, Neu);
    }
    const QString &Tabelle = z->Tabelle;
    const QHash<QString, QStringList> &Spalten = z->Spalten;
    if (Spalten.isEmpty())
        return Werte;
    const TBreiten B = Breiten(Verbindung, Tabelle);
    QVariantMap Ergebnis = Werte; // shared until a value is cut
    for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it) {
        if (it.value().typeId() != QMetaType::QString)
            continue;
        auto s = Spalten.constFind(it.key());
        if (s == Spalten.constEnd())
            s = Spalten.constFind(it.key().toLower());
        if (s == Spalten.constEnd())
            continue;
        // a value for several columns fits the narrowest of them
        int Breite = 0;
        for (const QString &Spalte : s.value()) {
            const int b = B.value(Spalte, 0);
            if (b > 0 && (Breite == 0 || b < Breite))
                Breite = b;
        }
        if (Breite > 0 && it.value().toString().size() > Breite)
            Ergebnis.insert(it.key(), it.value().toString().left(Breite));
    }
    return Ergebnis;
}

static QString EinfuegeText(const QString &Tabelle, const QStringList &Spalten)
{
    QStringList Fragen;
    for (qsizetype i = 0; i < Spalten.size(); ++i)
        Fragen << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + Tabelle + QStringLiteral(" (") + Spalten.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + Fragen.join(QStringLiteral(", ")) + QLatin1Char(')');
}

TEinfuegung::TEinfuegung(const QString &Tabelle, const QStringList &Spalten)
    : FTabelle(Tabelle), FSpalten(Spalten), FSchreiber(EinfuegeText(Tabelle, Spalten))
{
}

void TEinfuegung::Breiten(const QString &Verbindung)
{
    // the widths per column again only when the book changed
    const quint64 Stand = GBreitenStand.load(std::memory_order_acquire);
    if (Stand != FBreitenStand || Verbindung != FBreitenVon || FJeSpalte.size() != FSpalten.size()) {
        const TBreiten B = SqlRun::Breiten(Verbindung, FTabelle);
        FBreitenVon = Verbindung;
        FBreitenStand = Stand;
        FJeSpalte.clear();
        for (const QString &Spalte : FSpalten)
            FJeSpalte << B.value(Spalte.toLower(), 0);
    }
}

void TEinfuegung::Ausfuehren(const QString &Verbindung, const QVector<QVariant> &Werte)
{
    Breiten(Verbindung);
    FSchreiber.Exec(Verbindung, Werte, FJeSpalte);
}

void TEinfuegung::Ausfuehren(const QString &Verbindung, const TPositionalRow &Zeile)
{
    Breiten(Verbindung);
    FSchreiber.Exec(Verbindung, Zeile, FJeSpalte);
}

// The first word of a statement in upper case: the letters after leading blanks.
static QString ErstesWort(const QString &Sql)
{
    qsizetype a = 0;
    while (a < Sql.size() && Sql[a].isSpace())
        ++a;
    qsizetype e = a;
    while (e < Sql.size() && Sql[e].isLetter())
        ++e;
    return Sql.mid(a, e - a).toUpper();
}

static void Setze(TQuery &Q, const QString &Sql, const QVariantMap &Eingabe, bool Anpassen)
{
    Q.Close();
    // the text the query holds, rewritten from the same one for its backend, stays
    const int Backend = Anpassen ? int(Q.Backend()) : 0;
    const bool Angepasst = Anpassen && Q.SQL().AdaptedFrom(Sql, Backend);
    Q.SQL().SetText(Angepasst ? Q.SQL().Text() : Sql);
    const QString Anfang = ErstesWort(Sql);
    // every text stored as wide as its column allows, on every backend alike;
    // a read has nothing to cut
    const bool Lesen = Anfang == QLatin1String("SELECT");
    const QVariantMap Werte =
        (Eingabe.isEmpty() || Lesen) ? Eingabe : AufSpaltenbreite(Q.DatabaseName(), Sql, Eingabe);
    if (!Anpassen) {
        for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it) {
            if (it.value().isNull())
                Q.ParamByName(it.key()).Clear();
            else
                Q.ParamByName(it.key()).SetValue(it.value());
        }
    } else {
        // the same text with values of the same names: their parameters as found last time
        TQuery::TBindMemo &Memo = Q.BindMemo();
        bool Gemerkt = Angepasst && Memo.Names.size() == Werte.size();
        if (Gemerkt) {
            qsizetype k = 0;
            for (auto it = Werte.constBegin(); it != Werte.constEnd() && Gemerkt; ++it, ++k)
                Gemerkt = it.key() == Memo.Names.at(k);
        }
        if (!Gemerkt) {
            Memo.Names.clear();
            Memo.Params.clear();
            for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it) {
                Memo.Names << it.key();
                Memo.Params.push_back(&Q.ParamByName(it.key()));
            }
        }
        size_t k = 0;
        for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it, ++k) {
            if (it.value().isNull())
                Memo.Params[k]->Clear();
            else
                Memo.Params[k]->SetValue(it.value());
        }
    }
    if (Anpassen && !Angepasst) {
        AdaptQuerySql(Q);
        Q.SQL().SetAdapted(Sql, Backend);
    }
    // a changed table may have other widths
    if (Anfang == QLatin1String("ALTER") || Anfang == QLatin1String("CREATE") || Anfang == QLatin1String("DROP"))
        VergissSpaltenbreiten(Q.DatabaseName());
}

void Oeffne(TQuery &Q, const QString &Sql, const QVariantMap &Werte)
{
    Setze(Q, Sql, Werte, true);
    Q.Open();
}

void Ausfuehren(TQuery &Q, const QString &Sql, const QVariantMap &Werte)
{
    Setze(Q, Sql, Werte, true);
    Q.ExecSQL();
}

void AusfuehrenRoh(TQuery &Q, const QString &Sql, const QVariantMap &Werte)
{
    Setze(Q, Sql, Werte, false);
    Q.ExecSQL();
}

void OeffneRoh(TQuery &Q, const QString &Sql, const QVariantMap &Werte)
{
    Setze(Q, Sql, Werte, false);
    Q.Open();
}

std::unique_ptr<TQuery> EigeneQuery(TDM &Dm)
{
    auto Q = std::make_unique<TQuery>("EigeneQuery");
    Q->SetDatabaseName(Dm.DatabaseTWName);
    return Q;
}

void ZeigeFehler(const QString &Text, const QString &Meldung, bool Ok)
{
    ShowMessageBox(Text + "\r\n" + Meldung, mtError, Ok ? mbOK : mbCancel);
}

std::unique_ptr<TSeitenModell> OeffneSeiten(TDM &Dm, const QString &Sql, const QVariantMap &Werte, int SeitenGroesse)
{
    auto M = std::make_unique<TSeitenModell>(Dm.DatabaseTWName, AdaptSql(Sql, Dm.Backend()), Werte, SeitenGroesse);
    M->Oeffne();
    return M;
}

std::unique_ptr<TSeitenModell> OeffneSeiten(TDM &Dm, TSeitenAbfrage Abfrage, const QVariantMap &Werte, int SeitenGroesse)
{
    const TDbBackend B = Dm.Backend();
    for (QString *Teil : {&Abfrage.Select, &Abfrage.From, &Abfrage.Where, &Abfrage.Order, &Abfrage.Schluessel})
        if (!Teil->trimmed().isEmpty())
            *Teil = AdaptSql(*Teil, B);
    auto M = std::make_unique<TSeitenModell>(Dm.DatabaseTWName, std::move(Abfrage), Werte, SeitenGroesse);
    M->Oeffne();
    return M;
}

} // namespace SqlRun
