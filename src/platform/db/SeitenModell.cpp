#include "platform/db/SeitenModell.h"

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

TSeitenModell::TSeitenModell(QString ConnectionName, QString Sql, QVariantMap Params, int SeitenGroesse,
                             QObject *Parent)
    : QAbstractTableModel(Parent), FVerbindung(std::move(ConnectionName)), FSql(std::move(Sql)),
      FParams(std::move(Params)), FSeitenGroesse(qMax(1, SeitenGroesse))
{
}

void TSeitenModell::Oeffne()
{
    beginResetModel();
    FZeilen.clear();
    FNamen.clear();
    FEnde = false;
    FSeiten = 0;
    try {
        FZeilen = LeseSeite();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

QVector<QVector<QVariant>> TSeitenModell::LeseSeite(bool Rest)
{
    // one more row than a page tells whether another page follows
    const int Von = int(FZeilen.size());
    QString Seite = FSql;
    const TDbBackend B = BackendOf(FVerbindung);
    if (Rest) {
        if (B == TDbBackend::MSSQL)
            Seite += QStringLiteral(" OFFSET %1 ROWS").arg(Von);
        else if (B == TDbBackend::SQLite)
            Seite += QStringLiteral(" LIMIT -1 OFFSET %1").arg(Von);
        else
            Seite += QStringLiteral(" LIMIT 18446744073709551615 OFFSET %1").arg(Von);
    } else if (B == TDbBackend::MSSQL) {
        Seite += QStringLiteral(" OFFSET %1 ROWS FETCH NEXT %2 ROWS ONLY").arg(Von).arg(FSeitenGroesse + 1);
    } else {
        Seite += QStringLiteral(" LIMIT %1 OFFSET %2").arg(FSeitenGroesse + 1).arg(Von);
    }
    TQuery Q(QStringLiteral("SeitenModell"));
    Q.SetDatabaseName(FVerbindung);
    Q.SQL().SetText(Seite);
    for (auto It = FParams.constBegin(); It != FParams.constEnd(); ++It)
        Q.ParamByName(It.key()).SetValue(It.value());
    Q.Open();
    if (FNamen.isEmpty())
        FNamen = Q.FieldNames();
    QVector<QVector<QVariant>> Zeilen;
    int n = 0;
    for (Q.First(); !Q.Eof() && (Rest || n < FSeitenGroesse); Q.Next(), ++n) {
        QVector<QVariant> Zeile(Q.FieldCount());
        for (int i = 0; i < Q.FieldCount(); ++i)
            Zeile[i] = Q.Fields(i).IsNull() ? QVariant() : Q.Fields(i).Value();
        Zeilen.append(Zeile);
    }
    FEnde = Q.Eof();
    Q.Close();
    ++FSeiten;
    return Zeilen;
}

int TSeitenModell::rowCount(const QModelIndex &Parent) const { return Parent.isValid() ? 0 : int(FZeilen.size()); }

int TSeitenModell::columnCount(const QModelIndex &Parent) const { return Parent.isValid() ? 0 : int(FNamen.size()); }

QVariant TSeitenModell::data(const QModelIndex &Index, int Role) const
{
    if (!Index.isValid() || Index.row() >= FZeilen.size() || Index.column() >= FNamen.size())
        return {};
    if (Role == Qt::DisplayRole || Role == Qt::EditRole)
        return FZeilen.at(Index.row()).at(Index.column());
    return {};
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
    QVector<QVector<QVariant>> Dazu;
    try {
        Dazu = LeseSeite();
    } catch (const EDatabaseError &) {
        FEnde = true; // the rows read so far stay
        return;
    }
    Anhaengen(std::move(Dazu));
}

void TSeitenModell::LeseRest()
{
    if (FEnde)
        return;
    QVector<QVector<QVariant>> Dazu;
    try {
        Dazu = LeseSeite(true);
    } catch (const EDatabaseError &) {
        FEnde = true; // the rows read so far stay
        return;
    }
    FEnde = true;
    Anhaengen(std::move(Dazu));
}

void TSeitenModell::Anhaengen(QVector<QVector<QVariant>> Dazu)
{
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
    if (C < 0 || Row < 0 || Row >= FZeilen.size())
        return {};
    return FZeilen.at(Row).at(C);
}
