#pragma once

#include "platform/db/Dataset.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

// A write statement with "?" parameters run again and again, the values bound
// by position: for the rows of an import. It is prepared once per connection
// (again after CloseDatabase or ReleaseStatements of that connection); on
// SQLite it runs on the connection's own handle, past QtSql's per-value work.
// Values are bound as a query binds them (dates as text on SQLite, Booleans
// as 1 and 0, a null text as NULL). The text goes as it is: no dialect
// rewrite; texts are cut only where the caller gives widths.
class TPositionalWrite {
public:
    explicit TPositionalWrite(QString Sql);
    ~TPositionalWrite();
    TPositionalWrite(const TPositionalWrite &) = delete;
    TPositionalWrite &operator=(const TPositionalWrite &) = delete;
    // Runs the statement on that connection; the rows it changed. A text
    // value i with Widths[i] > 0 goes cut to that many characters (as
    // QString::left cuts it). Throws EDatabaseError.
    int Exec(const QString &ConnectionName, const QVector<QVariant> &Values, const QVector<int> &Widths = {});
    // Runs a SELECT the same way and gives its rows, each value as the
    // database holds it: whole numbers qint64, reals double, texts QString,
    // NULL an invalid QVariant (on MariaDB as QtSql reads them).
    std::vector<QVector<QVariant>> Read(const QString &ConnectionName, const QVector<QVariant> &Values);
    const QString &Sql() const { return FSql; }
    // Lets go of the statement prepared on that connection (all when empty).
    void Release(const QString &ConnectionName = {});

private:
    struct TPrepared;
    int Run(const QString &ConnectionName, const QVector<QVariant> &Values, const QVector<int> &Widths,
            std::vector<QVector<QVariant>> *Result);
    QString FSql;
    std::vector<std::unique_ptr<TPrepared>> FPrepared; // one per connection
    TPrepared *FLast = nullptr;                         // the one of the last run
    quint64 FLastCloses = 0;                            // the closes counted then
};

// A value read as a dataset's field gives it (TField::AsString, AsLargeInt,
// AsFloat, AsBoolean): the rows of Read go through these where the columns'
// values could be of another kind than asked for.
QString FieldText(const QVariant &V);
bool FieldBoolean(const QVariant &V);
qint64 FieldLargeInt(const QVariant &V);
double FieldFloat(const QVariant &V);
