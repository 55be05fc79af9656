#pragma once
// A table model over a query whose rows are read page by page as a view
// scrolls to them, so that a search with many hits shows its first rows at
// once. Each page is a statement of its own (the query's text with a row
// limit), so no statement stays open between pages.

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

class TSeitenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    // Sql: a SELECT in the connection's dialect, ending in its ORDER BY.
    TSeitenModell(QString ConnectionName, QString Sql, QVariantMap Params, int SeitenGroesse = 200,
                  QObject *Parent = nullptr);
    // Reads the first page; throws EDatabaseError.
    void Oeffne();

    int rowCount(const QModelIndex &Parent = {}) const override;
    int columnCount(const QModelIndex &Parent = {}) const override;
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation O, int Role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &Parent = {}) const override;
    void fetchMore(const QModelIndex &Parent = {}) override;
    // Reads every row not read yet in one statement (for a jump to the end).
    void LeseRest();

    bool Leer() const { return FZeilen.isEmpty(); }
    const QStringList &FieldNames() const { return FNamen; }
    int FieldIndex(const QString &Name) const; // ignoring case; -1 when missing
    QVariant Value(int Row, const QString &Field) const;
    int SeitenGelesen() const { return FSeiten; }
    const QString &Sql() const { return FSql; }

private:
    QVector<QVector<QVariant>> LeseSeite(bool Rest = false);
    void Anhaengen(QVector<QVector<QVariant>> Dazu);
    QString FVerbindung, FSql;
    QVariantMap FParams;
    int FSeitenGroesse;
    QStringList FNamen;
    QVector<QVector<QVariant>> FZeilen;
    bool FEnde = false;
    int FSeiten = 0;
};
