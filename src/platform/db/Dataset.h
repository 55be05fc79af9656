#pragma once
// Datasets over QtSql: queries with their SQL text, parameters by name and a
// result set read into memory, and table components bound by table name.
//
// Statements: a query keeps its prepared statements (the last few texts it
// ran) while text and connection stay the same, so that opening it again only
// binds and executes. Every result is read to its end and the statement
// finished at once, so no read lock outlives Open(). The fields of a result
// and their name index belong to the statement and are reused while its
// columns stay the same. CloseDatabase() drops the statements of a connection;
// a CREATE, ALTER or DROP run through this layer drops all of them. A kept
// statement that fails is prepared anew once. The statements of a query that
// goes are kept a while for the next query of the same thread that runs the
// same text on the same connection. On SQLite a "SELECT * FROM" one
// table is prepared with the table's columns named, so that a change of the
// table by another connection cannot change its columns (a new column shows
// once the statement is prepared again); any other "SELECT *" is prepared
// anew when the schema version has changed.
//
// Tables walk a table with a primary key page by page in key order (each page
// one short statement); a table without a key is read at once.
//
// Errors: every failing operation throws EDatabaseError (the message is the
// database's text; IsUniqueViolation() tells a duplicate key apart). Reading a
// field that does not exist throws as well.
//
// Values:
//  - Texts are QString, numbers int/qint64/double, dates QDateTime.
//  - Dates are bound as dates: on MariaDB/SQL Server as QDateTime, on SQLite as
//    the text "yyyy-MM-dd hh:mm:ss" (one form, so comparisons and ORDER BY work).
//    An SQLite text of exactly that form (or "yyyy-MM-dd", or with "T" and
//    milliseconds) is read back as a date. AsString of a date gives the same
//    "yyyy-MM-dd hh:mm:ss"; AsDateTime of NULL is an invalid QDateTime.
//  - Booleans are bound as 1 and 0. AsString of a float gives the shortest form
//    with "." (12.5), of a Boolean "True"/"False".
//  - Field and parameter names ignore case.
//
// Parameters are written ":Name" in the SQL text; SQL().Clear() and
// SQL().SetText() drop them, Add() and line edits keep them.
//
// Editing: Edit(), field setters, Post() writes "UPDATE <table> SET <changed
// columns> WHERE <key> [AND <changed columns> = old values]". The table is
// SetUpdateTable() or the first table after FROM; the key SetKeyFields() or the
// table's primary key (without one: all unchanged non-float columns). A Post
// that finds no row throws ("Datensatz wurde von einem anderen Benutzer
// geändert oder gelöscht."). Insert()/Append() + Post() writes an INSERT of the
// assigned fields; Delete() deletes the current row by key.

#include "platform/db/Database.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class EDatabaseError : public std::exception {
public:
    explicit EDatabaseError(QString Message, QString NativeCode = {}, bool UniqueViolation = false);
    const QString &Message() const { return FMessage; }
    const QString &NativeCode() const { return FNativeCode; }
    bool IsUniqueViolation() const { return FUnique; }
    const char *what() const noexcept override { return FUtf8.constData(); }
private:
    QString FMessage, FNativeCode;
    bool FUnique;
    QByteArray FUtf8;
};

// The SQL text of a query, as lines.
class TSqlText {
public:
    void Clear();                       // empties the text and drops the parameters
    void Add(const QString &Line);      // appends one line
    TSqlText &operator<<(const QString &Line) { Add(Line); return *this; }
    const QString &Text() const;        // lines joined with "\n"
    void SetText(const QString &Text);  // replaces all lines, drops the parameters
    int Count() const { return FLines.size(); }
    QString Strings(int I) const { return FLines.at(I); }
    void SetStrings(int I, const QString &Line) { FLines[I] = Line; FJoined = false; FSource.clear(); }
    const QStringList &Lines() const { return FLines; }
    void SetLines(const QStringList &Lines) { FLines = Lines; FJoined = false; FSource.clear(); } // keeps the parameters
    // The same with the lines' text joined already.
    void SetLines(const QStringList &Lines, const QString &Joined)
    {
        FLines = Lines;
        FText = Joined;
        FJoined = true;
        FSource.clear();
    }
    // The text is Source rewritten for a backend (Tag): a caller that would
    // rewrite Source again for it may keep the text as it is.
    void SetAdapted(const QString &Source, int Tag) { FSource = Source; FSourceTag = Tag; }
    bool AdaptedFrom(const QString &Source, int Tag) const
    {
        return FJoined && !FSource.isEmpty() && FSourceTag == Tag && FSource == Source;
    }
private:
    friend class TQuery;
    QStringList FLines;
    mutable QString FText; // the lines joined, while FJoined
    mutable bool FJoined = false;
    QString FSource; // what the text was rewritten from, while it stays
    int FSourceTag = 0;
    class TQuery *FOwner = nullptr;
};

class TParam {
public:
    explicit TParam(QString Name) : FName(std::move(Name)) {}
    const QString &Name() const { return FName; }
    void SetValue(const QVariant &V) { FValue = V; FAssigned = true; }
    void SetAsString(const QString &V) { SetValue(V); }
    void SetAsInteger(qint64 V) { SetValue(V); }
    void SetAsFloat(double V) { SetValue(V); }
    void SetAsBoolean(bool V) { SetValue(V); }
    void SetAsDateTime(const QDateTime &V) { SetValue(V); }
    void SetAsDate(const QDate &V) { SetValue(V); }
    void Clear() { FValue = QVariant(); FAssigned = true; } // binds NULL
    const QVariant &Value() const { return FValue; }
    bool IsAssigned() const { return FAssigned; }
private:
    friend class TQuery;
    // A parameter of the query's former text: taken again, as new, by the next one of its name.
    void Verwerfen() { FValue = QVariant(); FAssigned = false; }
    QString FName;
    QVariant FValue;
    bool FAssigned = false;
};

class TDataSet;
class TFieldList;

class TField {
public:
    TField(TDataSet *Owner, int Index, QString Name, QMetaType Type);
    const QString &FieldName() const { return FName; }
    int Index() const { return FIndex; }
    QMetaType DataType() const { return FType; }

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;      // NULL gives ""
    int AsInteger() const;         // NULL / not a number gives 0
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;        // non-zero number, "TRUE", "T", "J", "Y" (any case)
    QDateTime AsDateTime() const;
    QDate AsDate() const { return AsDateTime().date(); }

    // Only in Edit/Insert state; otherwise EDatabaseError.
    void SetValue(const QVariant &V);
    void SetAsString(const QString &V) { SetValue(V); }
    void SetAsInteger(qint64 V) { SetValue(V); }
    void SetAsFloat(double V) { SetValue(V); }
    void SetAsBoolean(bool V) { SetValue(V ? 1 : 0); }
    void SetAsDateTime(const QDateTime &V) { SetValue(V); }
    void SetAsDate(const QDate &V) { SetValue(QDateTime(V, QTime(0, 0))); }
    void Clear() { SetValue(QVariant()); }

private:
    TDataSet *FOwner;
    int FIndex;
    QString FName;
    QMetaType FType;
};

enum TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// Common part of queries and tables: connection, result set, cursor, editing.
class TDataSet {
public:
    explicit TDataSet(QString Name = {});
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    const QString &Name() const { return FName; }
    // The connection name of the database (Delphi's DatabaseName).
    void SetDatabaseName(const QString &ConnectionName);
    const QString &DatabaseName() const { return FDatabaseName; }
    QSqlDatabase Database() const;
    TDbBackend Backend() const;

    virtual void Open() = 0;
    void Close();
    bool Active() const { return FState != dsInactive; }
    TDataSetState State() const { return FState; }

    bool Eof() const;
    bool Bof() const;
    void First();
    void Next();
    void Prior();
    void Last();
    virtual int RecNo() const { return FCursor + 1; } // 1-based; 0 when empty
    virtual int RecordCount() const;
    bool IsEmpty() const;

    int FieldCount() const;
    TField &Fields(int I) const;
    TField &FieldByName(const QString &Name) const; // throws when missing
    TField *FindField(const QString &Name) const;   // nullptr when missing
    QStringList FieldNames() const;

    // Editing of the current row.
    void SetUpdateMode(TUpdateMode M) { FUpdateMode = M; }
    TUpdateMode UpdateMode() const { return FUpdateMode; }
    void SetUpdateTable(const QString &Table) { FUpdateTable = Table; }
    void SetKeyFields(const QStringList &Fields) { FKeyFields = Fields; }
    void Edit();
    void Insert();
    void Append() { Insert(); }
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return FModified; }

protected:
    friend class TField;
    void SetResult(std::shared_ptr<TFieldList> Fields, std::vector<QVector<QVariant>> Rows);
    void CheckBrowseMode();
    virtual QString TargetTable() const;
    QStringList KeyFieldsFor(const QString &Table) const;
    QVariant CurrentValue(int Field) const;
    void AssignValue(int Field, const QVariant &V);

    // Datasets that hold only a window of their rows in FRows load the
    // neighbouring window here; a query holds all its rows and loads nothing.
    virtual void LoadFirst() {}
    virtual void LoadLast() {}
    virtual bool LoadAfter(const QVector<QVariant> &) { return false; }  // true: FRows is the next window
    virtual bool LoadBefore(const QVector<QVariant> &) { return false; } // true: FRows is the previous window
    virtual void Inserted(const QVector<QVariant> &Row);                 // after the INSERT of Post
    virtual void Deleted(const QVector<QVariant> &Row);                  // after the DELETE, Row already left FRows

    QString FName, FDatabaseName;
    TDataSetState FState = dsInactive;
    std::shared_ptr<TFieldList> FFields;
    std::vector<QVector<QVariant>> FRows;
    int FCursor = -1;
    bool FEofFlag = true, FBofFlag = true;
    TUpdateMode FUpdateMode = upWhereChanged;
    QString FUpdateTable;
    QStringList FKeyFields;
    QVector<QVariant> FEditBuffer;
    QVector<bool> FChanged;
    bool FModified = false;
};

class TQuery : public TDataSet {
public:
    explicit TQuery(QString Name = {});
    ~TQuery() override;
    TSqlText &SQL() { return FSql; }
    const TSqlText &SQL() const { return FSql; }

    // Gets the parameter of that name (ignoring case), creating it when new.
    TParam &ParamByName(const QString &Name);
    void ClearParams();

    void Open() override;   // runs the text and reads its rows
    void ExecSQL();         // runs the text without a result set
    int RowsAffected() const { return FRowsAffected; }

    // How many prepared statements the query keeps (for tests).
    int KeptStatements() const { return int(FStatements.size()); }
    // Drops the kept statements of that connection (all when empty).
    void ReleaseStatements(const QString &ConnectionName = {});

private:
    friend class TSqlText;
public:
    // The parameters a caller bound by these names last, in this order: it
    // may set them again through the pointers while its text stays the same.
    struct TBindMemo {
        QStringList Names;
        std::vector<TParam *> Params;
    };
    TBindMemo &BindMemo() { return FBindMemo; }
private:
    TBindMemo FBindMemo;
    struct TStatement;
    QString TargetTable() const override;
    TStatement &StatementFor(const QSqlDatabase &Db, TDbBackend B, const QString &Sql, bool &Fresh);
    TStatement &Run(TDbBackend &B);
    TStatement &Execute(TStatement &S, TDbBackend B);
    void DropStatement(const TStatement &S);
    // Statements of queries that went, per thread, for the next query that
    // runs the same text on the same connection; null once the thread ends.
    static std::vector<std::unique_ptr<TStatement>> *Pool();
    friend void ReleaseStatements(const QString &ConnectionName);
    TSqlText FSql;
    std::vector<std::unique_ptr<TParam>> FParams;
    QHash<QString, size_t> FParamIndex; // lower-case name -> position in FParams
    QHash<QString, size_t> FParamSpelling; // the names as asked for -> position in FParams
    std::vector<std::unique_ptr<TStatement>> FStatements; // most recently used first
    int FRowsAffected = 0;
};

// A table component: a whole table, bound by its name.
class TTable : public TDataSet {
public:
    explicit TTable(QString Name = {});
    // Binds to a table: Prefix (upper-cased) is written directly before the name.
    void Bind(const QString &ConnectionName, const QString &Prefix, const QString &Table);
    void SetTableName(const QString &Table) { FTableName = Table; }
    const QString &TableName() const { return FTableName; }
    void Open() override; // SELECT * FROM <TableName>, in key order
    int RecordCount() const override;
    int RecNo() const override;
    // Goes to the row whose key columns hold Key (in key order); false, and
    // the cursor where it was, when there is none. The position (RecNo) is
    // counted once when asked.
    bool FindKey(const QVariantList &Key);
    // Rows per page of a keyed table.
    static constexpr int PageSize = 500;

protected:
    void LoadFirst() override;
    void LoadLast() override;
    bool LoadAfter(const QVector<QVariant> &Row) override;
    bool LoadBefore(const QVector<QVariant> &Row) override;
    void Inserted(const QVector<QVariant> &Row) override;
    void Deleted(const QVector<QVariant> &Row) override;

private:
    QString TargetTable() const override { return FTableName; }
    enum class TFrom { Start, After, Before, AtOrAfter, End };
    std::vector<QVector<QVariant>> Page(TFrom From, const QVector<QVariant> &Anchor) const;
    QString PageSql(TFrom From, const QVector<QVariant> &Anchor, QVariantMap &Params) const;
    QString KeyCondition(TFrom From, const QVector<QVariant> &Anchor, QVariantMap &Params) const;
    QString FTableName;
    QStringList FKeyNames;           // the primary key; empty: all rows at once
    QVector<int> FKeyIndex;          // its fields
    mutable int FCount = -1;         // rows of the table, -1 not yet counted
    mutable int FWindowStart = -1;   // position of FRows[0] in the table, -1 not yet known
};

// Drops every statement that queries keep on the connection; CloseDatabase
// calls it before the connection goes.
void ReleaseStatements(const QString &ConnectionName);

// Where Post finds the width of a text column in characters (0: not known):
// Post cuts a longer text of an UPDATE or INSERT to it, so that every backend
// stores the same. The data module sets it when it opens a connection; without
// it texts go as they are.
using TColumnWidthSource =
    std::function<int(const QString &ConnectionName, const QString &Table, const QString &Column)>;
void SetColumnWidthSource(TColumnWidthSource Source);

// Runs one statement (as written, not adapted) on a connection with values
// bound by name; returns the rows affected; throws EDatabaseError.
int ExecBound(const QString &ConnectionName, const QString &Sql, const QVariantMap &Params = {});

// "MAX + 1 with retry": computes a new number with NextNumber(), runs
// Insert(number); when the insert fails on a unique key, computes the number
// again and retries, at most MaxTries times. Other errors pass through.
// Returns the number that was inserted.
qint64 InsertWithNextNumber(const std::function<qint64()> &NextNumber,
                            const std::function<void(qint64)> &Insert, int MaxTries = 20);

// The usual NextNumber: COALESCE(MAX(Column), Start - 1) + 1 of Table, with an
// optional condition (parameters by name).
qint64 NextNumberOf(const QString &ConnectionName, const QString &Table, const QString &Column,
                    const QString &Where = {}, const QVariantMap &Params = {}, qint64 Start = 1);

// Whether rows read earlier may have changed since: equal marks of the same
// tables mean that neither this process (through this layer, or a write it
// noted) nor another connection changed them. Only SQLite can tell changes by
// other connections (its data_version); elsewhere the mark is not Valid and
// nothing read may be kept.
struct TChangeMark {
    bool Valid = false;
    quint64 Connection = 0; // which opening of the connection
    qint64 DataVersion = 0; // commits of other connections
    quint64 Writes = 0;     // this process's writes to the tables
    bool operator==(const TChangeMark &) const = default;
};
TChangeMark ChangeMark(const QString &ConnectionName, const QStringList &Tables);
// Rows read inside a running TTransaction may be kept while this mark stays
// equal: the same transaction, no part of it rolled back, and no write of
// this process to the tables since. Repeated reads within one transaction
// see the same rows on SQLite (its lock or snapshot) and MariaDB (its
// repeatable reads); elsewhere, and outside a transaction, it is not Valid.
TChangeMark TransactionMark(const QString &ConnectionName, const QStringList &Tables);
// The tables of a mark with their keys found once (keep it: a mark of it
// looks no name up).
class TMarkTables {
public:
    TMarkTables() = default;
    explicit TMarkTables(const QStringList &Tables);
    const QList<int> &Slots() const { return FSlots; }

private:
    QList<int> FSlots;
};
TChangeMark TransactionMark(const QString &ConnectionName, const TMarkTables &Tables);
// The marks of Count sets of tables at once, each as TransactionMark gives it.
void TransactionMarks(const QString &ConnectionName, const TMarkTables *Tables, int Count, TChangeMark *Marks);
// A write to Table made outside this layer (a QSqlQuery of its own).
void NoteTableWrite(const QString &Table);
// OpenDatabase notes each opening of a connection.
void NoteConnectionOpened(const QString &ConnectionName);
