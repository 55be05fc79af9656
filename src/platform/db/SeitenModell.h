#pragma once
// A table model over a query whose rows are read page by page as a view
// scrolls to them, so that a search with many hits shows its first rows at
// once. Each page is a statement of its own (the query's text with a row
// limit), so no statement stays open between pages.
//
// Given in its parts with a key that is unique among the hits, the model
// reads the page after the last one from that page's last key when the
// order is the key's own, and otherwise, or when a view wants the last row
// (AlleSchluessel), reads the hits' keys once: then every hit has its row,
// and a row is read, with the others of its page, by key when it is shown.

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

// A search in the connection's dialect, in its parts.
struct TSeitenAbfrage {
    QString Select;         // "SELECT ..."
    QString From;           // "FROM ..." with its joins
    QString Where;          // "WHERE ...", or empty
    QString Order;          // "ORDER BY ..."
    QString Schluessel;     // the key's expression ("V.AuftrNr"), unique among the hits
    QString SchluesselFeld; // the key's column in the result ("AuftrNr")
    bool NachSchluessel = false; // the order is the key's, ascending
    QString Text() const;   // the whole statement
};

class TSeitenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    // Sql: a SELECT in the connection's dialect, ending in its ORDER BY; its
    // pages follow one another by their position.
    TSeitenModell(QString ConnectionName, QString Sql, QVariantMap Params, int SeitenGroesse = 200,
                  QObject *Parent = nullptr);
    TSeitenModell(QString ConnectionName, TSeitenAbfrage Abfrage, QVariantMap Params, int SeitenGroesse = 200,
                  QObject *Parent = nullptr);
    // Reads the first page; throws EDatabaseError.
    void Oeffne();

    int rowCount(const QModelIndex &Parent = {}) const override;
    int columnCount(const QModelIndex &Parent = {}) const override;
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation O, int Role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &Parent = {}) const override;
    void fetchMore(const QModelIndex &Parent = {}) override;

    // Gives every hit its row (rowCount becomes the number of hits): the keys
    // of all hits are read once, the rows themselves when they are shown.
    // False when the keys cannot be read (the rows read so far stay) or the
    // model was given no key.
    bool AlleSchluessel();
    bool SchluesselBekannt() const { return FSchluesselBekannt; }

    bool Leer() const { return rowCount() == 0; }
    const QStringList &FieldNames() const { return FNamen; }
    int FieldIndex(const QString &Name) const; // ignoring case; -1 when missing
    QVariant Value(int Row, const QString &Field) const;
    int SeitenGelesen() const { return FSeiten; } // statements that read rows
    const QString &Sql() const { return FSql; }

private:
    QVector<QVector<QVariant>> LeseSeite();
    QString MitGrenze(const QString &Sql, int Zeilen, int Ab) const;
    const QVector<QVariant> *Zeile(int Row) const;
    void LadeSeiteMit(int Row) const;
    QString FVerbindung, FSql;
    TSeitenAbfrage FAbfrage;
    bool FMitAbfrage = false;
    QVariantMap FParams;
    int FSeitenGroesse;
    QStringList FNamen;
    int FSchluesselSpalte = -1;
    QVector<QVector<QVariant>> FZeilen; // the rows read one page after another
    bool FEnde = false;
    mutable int FSeiten = 0;
    // once the keys are known: the hits' keys in order, and the rows read by key
    bool FSchluesselBekannt = false;
    QVector<QVariant> FSchluessel;
    mutable QHash<QString, QVector<QVariant>> FNachSchluessel;
};
