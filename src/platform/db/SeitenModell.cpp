#include "platform/db/SeitenModell.h"

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

QString TSeitenAbfrage::Text() const
{
    QString s = Select + QLatin1Char('\n') + From;
    if (!Where.trimmed().isEmpty())
        s += QLatin1Char('\n') + Where;
    return s + QLatin1Char('\n') + Order;
}

TSeitenModell::TSeitenModell(QString ConnectionName, QString Sql, QVariantMap Params, int SeitenGroesse,
                             QObject *Parent)
    : QAbstractTableModel(Parent), FVerbindung(std::move(ConnectionName)), FSql(std::move(Sql)),
      FParams(std::move(Params)), FSeitenGroesse(qMax(1, SeitenGroesse))
{
}

TSeitenModell::TSeitenModell(QString ConnectionName, TSeitenAbfrage Abfrage, QVariantMap Params, int SeitenGroesse,
                             QObject *Parent)
    : QAbstractTableModel(Parent), FVerbindung(std::move(ConnectionName)), FSql(Abfrage.Text()),
      FAbfrage(std::move(Abfrage)), FMitAbfrage(true), FParams(std::move(Params)),
      FSeitenGroesse(qMax(1, SeitenGroesse))
{
}

void TSeitenModell::Oeffne()
{
    beginResetModel();
    FZeilen.clear();
    FNamen.clear();
    FSchluesselSpalte = -1;
    FEnde = false;
    FSeiten = 0;
    FSchluesselBekannt = false;
    FSchluessel.clear();
    FNachSchluessel.clear();
    try {
        FZeilen = LeseSeite();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

QString TSeitenModell::MitGrenze(const QString &Sql, int Zeilen, int Ab) const
{
    if (BackendOf(FVerbindung) == TDbBackend::MSSQL)
        return Sql + QStringLiteral(" OFFSET %1 ROWS FETCH NEXT %2 ROWS ONLY").arg(Ab).arg(Zeilen);
    return Sql + QStringLiteral(" LIMIT %1 OFFSET %2").arg(Zeilen).arg(Ab);
}

namespace {

// The rows of one statement; Namen takes its columns' names.
QVector<QVector<QVariant>> LiesZeilen(const QString &Verbindung, const QString &Sql, const QVariantMap &Params,
                                      QStringList *Namen = nullptr)
{
    TQuery Q(QStringLiteral("SeitenModell"));
    Q.SetDatabaseName(Verbindung);
    Q.SQL().SetText(Sql);
    for (auto It = Params.constBegin(); It != Params.constEnd(); ++It)
        Q.ParamByName(It.key()).SetValue(It.value());
    Q.Open();
    if (Namen)
        *Namen = Q.FieldNames();
    QVector<QVector<QVariant>> Zeilen;
    for (Q.First(); !Q.Eof(); Q.Next()) {
        QVector<QVariant> Zeile(Q.FieldCount());
        for (int i = 0; i < Q.FieldCount(); ++i)
            Zeile[i] = Q.Fields(i).IsNull() ? QVariant() : Q.Fields(i).Value();
        Zeilen.append(Zeile);
    }
    Q.Close();
    return Zeilen;
}

} // namespace

QVector<QVector<QVariant>> TSeitenModell::LeseSeite()
{
    // one more row than a page tells whether another page follows
    const int Von = int(FZeilen.size());
    QString Sql = FSql;
    QVariantMap Params = FParams;
    if (Von > 0 && FMitAbfrage && FAbfrage.NachSchluessel && FSchluesselSpalte >= 0) {
        // the page after the last key read: no row before it is read again
        const QString Bedingung = FAbfrage.Schluessel + QStringLiteral(" > :SeitenSchluessel");
        TSeitenAbfrage Weiter = FAbfrage;
        Weiter.Where = FAbfrage.Where.trimmed().isEmpty() ? QStringLiteral("WHERE ") + Bedingung
                                                          : FAbfrage.Where + QStringLiteral(" AND ") + Bedingung;
        Sql = MitGrenze(Weiter.Text(), FSeitenGroesse + 1, 0);
        Params.insert(QStringLiteral("SeitenSchluessel"), FZeilen.last().at(FSchluesselSpalte));
    } else {
        Sql = MitGrenze(FSql, FSeitenGroesse + 1, Von);
    }
    const bool ErsteSeite = FNamen.isEmpty();
    QVector<QVector<QVariant>> Zeilen = LiesZeilen(FVerbindung, Sql, Params, ErsteSeite ? &FNamen : nullptr);
    if (ErsteSeite)
        FSchluesselSpalte = FMitAbfrage ? FieldIndex(FAbfrage.SchluesselFeld) : -1;
    ++FSeiten;
    FEnde = Zeilen.size() <= FSeitenGroesse;
    if (!FEnde)
        Zeilen.resize(FSeitenGroesse);
    return Zeilen;
}

int TSeitenModell::rowCount(const QModelIndex &Parent) const
{
    if (Parent.isValid())
        return 0;
    return FSchluesselBekannt ? int(FSchluessel.size()) : int(FZeilen.size());
}

int TSeitenModell::columnCount(const QModelIndex &Parent) const { return Parent.isValid() ? 0 : int(FNamen.size()); }

const QVector<QVariant> *TSeitenModell::Zeile(int Row) const
{
    if (Row < 0 || Row >= rowCount())
        return nullptr;
    if (!FSchluesselBekannt)
        return &FZeilen.at(Row);
    const QString Schluessel = FSchluessel.at(Row).toString();
    auto It = FNachSchluessel.constFind(Schluessel);
    if (It == FNachSchluessel.constEnd()) {
        LadeSeiteMit(Row);
        It = FNachSchluessel.constFind(Schluessel);
    }
    return It == FNachSchluessel.constEnd() ? nullptr : &*It;
}

void TSeitenModell::LadeSeiteMit(int Row) const
{
    // the page of the row, by its keys, in one statement
    const int Anfang = (Row / FSeitenGroesse) * FSeitenGroesse;
    const int Ende = qMin(int(FSchluessel.size()), Anfang + FSeitenGroesse);
    QStringList Platz;
    QVariantMap Params;
    QStringList Fehlend;
    for (int r = Anfang; r < Ende; ++r) {
        const QString S = FSchluessel.at(r).toString();
        if (FNachSchluessel.contains(S))
            continue;
        const QString Name = QStringLiteral("s%1").arg(Platz.size());
        Platz << QLatin1Char(':') + Name;
        Params.insert(Name, FSchluessel.at(r));
        Fehlend << S;
    }
    if (Platz.isEmpty())
        return;
    TSeitenAbfrage Seite = FAbfrage;
    Seite.Where = QStringLiteral("WHERE ") + FAbfrage.Schluessel + QStringLiteral(" IN (") + Platz.join(u',') + u')';
    QVector<QVector<QVariant>> Zeilen;
    try {
        Zeilen = LiesZeilen(FVerbindung, Seite.Select + QLatin1Char('\n') + Seite.From + QLatin1Char('\n') + Seite.Where,
                            Params);
    } catch (const EDatabaseError &) {
        // the row shows empty; the grid stays usable
    }
    ++FSeiten;
    for (const QVector<QVariant> &Z : std::as_const(Zeilen))
        FNachSchluessel.insert(Z.value(FSchluesselSpalte).toString(), Z);
    // a hit that went meanwhile keeps an empty row, so that it is not asked for again
    for (const QString &S : std::as_const(Fehlend))
        if (!FNachSchluessel.contains(S))
            FNachSchluessel.insert(S, QVector<QVariant>(FNamen.size()));
}

bool TSeitenModell::AlleSchluessel()
{
    if (FSchluesselBekannt)
        return true;
    if (!FMitAbfrage || FSchluesselSpalte < 0)
        return false;
    QVector<QVariant> Schluessel;
    if (FEnde) {
        // every hit is read already
        for (const QVector<QVariant> &Z : std::as_const(FZeilen))
            Schluessel << Z.at(FSchluesselSpalte);
    } else {
        try {
            TSeitenAbfrage NurSchluessel = FAbfrage;
            NurSchluessel.Select = QStringLiteral("SELECT ") + FAbfrage.Schluessel;
            for (const QVector<QVariant> &Z : LiesZeilen(FVerbindung, NurSchluessel.Text(), FParams))
                Schluessel << Z.value(0);
        } catch (const EDatabaseError &) {
            return false;
        }
    }
    const int Vorher = int(FZeilen.size());
    for (const QVector<QVariant> &Z : std::as_const(FZeilen))
        FNachSchluessel.insert(Z.at(FSchluesselSpalte).toString(), Z);
    const int Nachher = int(Schluessel.size());
    // the rows shown so far keep their places unless hits came or went meanwhile
    if (Nachher > Vorher) {
        beginInsertRows(QModelIndex(), Vorher, Nachher - 1);
        FSchluessel = Schluessel;
        FSchluesselBekannt = true;
        FZeilen.clear();
        endInsertRows();
    } else if (Nachher < Vorher) {
        beginRemoveRows(QModelIndex(), Nachher, Vorher - 1);
        FSchluessel = Schluessel;
        FSchluesselBekannt = true;
        FZeilen.clear();
        endRemoveRows();
    } else {
        FSchluessel = Schluessel;
        FSchluesselBekannt = true;
        FZeilen.clear();
    }
    FEnde = true;
    if (qMin(Vorher, Nachher) > 0)
        emit dataChanged(index(0, 0), index(qMin(Vorher, Nachher) - 1, qMax(0, columnCount() - 1)));
    return true;
}

QVariant TSeitenModell::data(const QModelIndex &Index, int Role) const
{
    if (!Index.isValid() || Index.column() >= FNamen.size())
        return {};
    if (Role != Qt::DisplayRole && Role != Qt::EditRole)
        return {};
    const QVector<QVariant> *Z = Zeile(Index.row());
    return Z ? Z->value(Index.column()) : QVariant();
}

QVariant TSeitenModell::headerData(int Section, Qt::Orientation O, int Role) const
{
    if (O == Qt::Horizontal && Role == Qt::DisplayRole && Section >= 0 && Section < FNamen.size())
        return FNamen.at(Section);
    return QAbstractTableModel::headerData(Section, O, Role);
}

bool TSeitenModell::canFetchMore(const QModelIndex &Parent) const { return !Parent.isValid() && !FEnde; }

void TSeitenModell::fetchMore(const QModelIndex &Parent)
{
    if (Parent.isValid() || FEnde)
        return;
    // without an order by key, the next page cannot follow the last one: every hit gets its row
    if (FMitAbfrage && !FAbfrage.NachSchluessel && FSchluesselSpalte >= 0) {
        if (!AlleSchluessel())
            FEnde = true; // the rows read so far stay
        return;
    }
    QVector<QVector<QVariant>> Dazu;
    try {
        Dazu = LeseSeite();
    } catch (const EDatabaseError &) {
        FEnde = true; // the rows read so far stay
        return;
    }
    if (Dazu.isEmpty())
        return;
    const int Vorher = int(FZeilen.size());
    beginInsertRows(QModelIndex(), Vorher, Vorher + int(Dazu.size()) - 1);
    FZeilen += Dazu;
    endInsertRows();
}

int TSeitenModell::FieldIndex(const QString &Name) const
{
    for (int i = 0; i < FNamen.size(); ++i)
        if (FNamen.at(i).compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TSeitenModell::Value(int Row, const QString &Field) const
{
    const int C = FieldIndex(Field);
    if (C < 0)
        return {};
    const QVector<QVariant> *Z = Zeile(Row);
    return Z ? Z->value(C) : QVariant();
}
