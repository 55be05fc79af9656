#pragma once

#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <utility>
#include <vector>

// The values of one row for a positional statement, set one after the other
// in place and kept for the next row (no QVariant per value). Each binds as
// the same value in a QVariant binds: Int as an int, Bool as 1 or 0, a null
// text, an invalid day or point in time as NULL; any other value goes as
// its QVariant.
class TPositionalRow {
public:
    void Clear() { FAnzahl = 0; }
    qsizetype Size() const { return FAnzahl; }
    void Null() { Slot().Art = TArt::Null; }
    void Int(int V) { Ganz(TArt::Int, V); }
    void Int64(qint64 V) { Ganz(TArt::Int64, V); }
    void Bool(bool V) { Ganz(TArt::Int, V ? 1 : 0); }
    void Float(double V) { Setze(TArt::Float, &TSlot::Zahl, V); }
    void Text(const QString &V) { Setze(TArt::Text, &TSlot::Text, V); }
    void Text(QString &&V) { Setze(TArt::Text, &TSlot::Text, std::move(V)); }
    void Date(QDate V) { Setze(TArt::Date, &TSlot::Tag, V); }
    void DateTime(const QDateTime &V) { Setze(TArt::DateTime, &TSlot::Zeit, V); }
    void Variant(const QVariant &V) { Setze(TArt::Variant, &TSlot::Wert, V); }
    // Slot At (already set) as a whole number: a row's number per attempt.
    void SetInt(qsizetype At, int V)
    {
        TSlot &S = FSlots[size_t(At)];
        S.Art = TArt::Int;
        S.Ganz = V;
    }
    // The values as QVariants, for the backends that bind those.
    QVector<QVariant> Variants() const;

private:
    friend class TPositionalWrite;
    enum class TArt : quint8 { Null, Int, Int64, Float, Text, Date, DateTime, Variant };
    struct TSlot {
        TArt Art = TArt::Null;
        qint64 Ganz = 0;
        double Zahl = 0;
        QString Text;
        QDate Tag;
        QDateTime Zeit;
        QVariant Wert;
    };
    TSlot &Slot()
    {
        if (FAnzahl == qsizetype(FSlots.size()))
            FSlots.emplace_back();
        return FSlots[size_t(FAnzahl++)];
    }
    void Ganz(TArt A, qint64 V) { Setze(A, &TSlot::Ganz, V); }
    // the next slot: its kind and the member that holds the value
    template <typename T, typename W> void Setze(TArt A, T TSlot::*Feld, W &&V)
    {
        TSlot &S = Slot();
        S.Art = A;
        S.*Feld = std::forward<W>(V);
    }
    std::vector<TSlot> FSlots;
    qsizetype FAnzahl = 0;
};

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
    int Exec(const QString &ConnectionName, const TPositionalRow &Row, const QVector<int> &Widths = {});
    // Runs a SELECT the same way and gives its rows, each value as the
    // database holds it: whole numbers qint64, reals double, texts QString,
    // NULL an invalid QVariant (on MariaDB as QtSql reads them).
    std::vector<QVector<QVariant>> Read(const QString &ConnectionName, const QVector<QVariant> &Values);
    const QString &Sql() const { return FSql; }
    // Lets go of the statement prepared on that connection (all when empty).
    void Release(const QString &ConnectionName = {});

private:
    struct TPrepared;
    int Run(const QString &ConnectionName, const QVector<QVariant> &Values, const TPositionalRow *Row,
            const QVector<int> &Widths, std::vector<QVector<QVariant>> *Result);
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
