#include "masterdata/DatenModell.h"

#include "platform/db/Dataset.h"

TDatenModell::TDatenModell(QList<TSpalte> Spalten, QObject *Owner)
    : QAbstractTableModel(Owner), FSpalten(std::move(Spalten))
{
}

void TDatenModell::Lade(TDataSet &D)
{
    beginResetModel();
    FZeilen.clear();
    FFelder = D.FieldNames();
    D.First();
    while (!D.Eof()) {
        QVector<QVariant> Z;
        Z.reserve(FFelder.size());
        for (int i = 0; i < FFelder.size(); ++i)
            Z << D.Fields(i).Value();
        FZeilen << Z;
        D.Next();
    }
    D.First();
    endResetModel();
}

void TDatenModell::Leere()
{
    beginResetModel();
    FZeilen.clear();
    endResetModel();
}

QVariant TDatenModell::Wert(int Zeile, const QString &Feld) const
{
    if (Zeile < 0 || Zeile >= FZeilen.size())
        return {};
    for (int i = 0; i < FFelder.size(); ++i)
        if (FFelder.at(i).compare(Feld, Qt::CaseInsensitive) == 0)
            return FZeilen.at(Zeile).value(i);
    return {};
}

QVariant TDatenModell::data(const QModelIndex &I, int Rolle) const
{
    if (!I.isValid() || I.column() >= FSpalten.size())
        return {};
    const TSpalte &S = FSpalten.at(I.column());
    if (Rolle == Qt::TextAlignmentRole)
        return QVariant::fromValue(S.Ausrichtung);
    if (Rolle != Qt::DisplayRole)
        return {};
    const QVariant W = Wert(I.row(), S.Feld);
    if (Text)
        return Text(S.Feld, W);
    return W.isNull() ? QString() : W.toString();
}

QVariant TDatenModell::headerData(int S, Qt::Orientation O, int Rolle) const
{
    if (O == Qt::Horizontal && S >= 0 && S < FSpalten.size()) {
        if (Rolle == Qt::DisplayRole)
            return FSpalten.at(S).Titel;
        if (Rolle == Qt::TextAlignmentRole)
            return QVariant::fromValue(FSpalten.at(S).Ausrichtung);
    }
    return QAbstractTableModel::headerData(S, O, Rolle);
}
