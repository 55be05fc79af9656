#pragma once
// A grid model over the rows of a dataset as they were read: the columns are
// fields of the dataset with their titles; the rows are copied when loaded,
// so the dataset may move on (a report walks it) while the grid shows them.

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class TDataSet;

class TDatenModell : public QAbstractTableModel {
public:
    struct TSpalte {
        QString Feld, Titel;
        Qt::Alignment Ausrichtung = Qt::AlignLeft | Qt::AlignVCenter;
    };
    TDatenModell(QList<TSpalte> Spalten, QObject *Owner);

    // Copies every row of D from its first; the dataset is left on its first row.
    void Lade(TDataSet &D);
    void Leere();
    const QList<TSpalte> &Spalten() const { return FSpalten; }
    // The value of a field of the dataset in row Zeile (null when missing).
    QVariant Wert(int Zeile, const QString &Feld) const;
    // The text of a value as the grid shows it; numbers and texts as they are.
    std::function<QString(const QString &Feld, const QVariant &Wert)> Text;

    int rowCount(const QModelIndex &P = {}) const override { return P.isValid() ? 0 : int(FZeilen.size()); }
    int columnCount(const QModelIndex &P = {}) const override { return P.isValid() ? 0 : int(FSpalten.size()); }
    QVariant data(const QModelIndex &I, int Rolle) const override;
    QVariant headerData(int S, Qt::Orientation O, int Rolle) const override;

private:
    QList<TSpalte> FSpalten;
    QStringList FFelder;
    QVector<QVector<QVariant>> FZeilen;
};
