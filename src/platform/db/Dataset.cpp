/*
 * Runs the SQL of datasets, tables and positional writes, and keeps prepared statements for reuse.
 * A text is analysed for its parameters and the table it writes, values are bound in the form the
 * backend stores, and result rows are read into memory; edits collect in a buffer that Post turns
 * into a statement for one row. Successful writes are counted per table in a process-wide book,
 * from which the change marks are made. Statements belong to the thread that made them and must be
 * let go before their connection closes. Schema changes raise a generation number that makes
 * queries prepare kept statements anew.
 */
#include "platform/db/Dataset.h"
#include "platform/db/PositionalWrite.h"
#include "platform/db/SqlLexer.h"

#include <QHash>
#include <QMutex>
#include <QThread>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mysql.h>
#include <sqlite3.h>

// ---- errors ----

EDatabaseError::EDatabaseError(QString Message, QString NativeCode, bool UniqueViolation)
    : FMessage(std::move(Message)), FNativeCode(std::move(NativeCode)), FUnique(UniqueViolation),
      FUtf8(FMessage.toUtf8())
{
}

// InsertWithNextNumber relies on this to tell a number that is already taken from other failures.
// The codes are compared as texts, because QSqlError hands them out so; for ODBC the code may
// stand inside a longer string, hence contains instead of an exact comparison.
static bool IsUniqueError(const QSqlError &E, TDbBackend B)
{
    const QString code = E.nativeErrorCode();
    const QString text = E.databaseText();
    switch (B) {
    case TDbBackend::SQLite:
        return code == QLatin1String("2067") || code == QLatin1String("1555")
            || text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive);
    case TDbBackend::MariaDB:
        return code == QLatin1String("1062") || code == QLatin1String("1586");
    case TDbBackend::MSSQL:
        return code.contains(QLatin1String("2627")) || code.contains(QLatin1String("2601"))
            || text.contains(QLatin1String("duplicate key"), Qt::CaseInsensitive);
    }
    return false;
}

// The database's own text comes first, the driver's second, and a fixed text last, so the message
// of the exception is not empty even when the driver reports nothing.
static EDatabaseError ErrorOf(const QSqlError &E, TDbBackend B)
{
    QString msg = E.databaseText().trimmed();
    if (msg.isEmpty())
        msg = E.driverText().trimmed();
    if (msg.isEmpty())
        msg = QStringLiteral("Unbekannter Datenbankfehler");
    return EDatabaseError(msg, E.nativeErrorCode(), IsUniqueError(E, B));
}

// ---- values ----

static const QString CanonicalDateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Date and time in CanonicalDateFormat into b (19 characters); false for a
// year outside 0..9999, which QDateTime::toString writes otherwise.
template <typename C>
static bool WriteCanonical(C *b, QDate d, QTime t)
{
    // The four places hold 0 to 9999. On false nothing has been written to b, and the caller has
    // to make the text another way.
    const int y = d.year();
    if (y < 0 || y > 9999)
        return false;
    // Writes v as two digits at position at; v must lie in 0..99. The year goes in as two halves:
    // 2024 is written as 20 and 24.
    const auto Zwei = [b](int at, int v) {
        b[at] = C('0' + v / 10);
        b[at + 1] = C('0' + v % 10);
    };
    Zwei(0, y / 100);
    Zwei(2, y % 100);
    b[4] = C('-');
    Zwei(5, d.month());
    b[7] = C('-');
    Zwei(8, d.day());
    b[10] = C(' ');
    Zwei(11, t.hour());
    b[13] = C(':');
    Zwei(14, t.minute());
    b[16] = C(':');
    Zwei(17, t.second());
    return true;
}

// Date and time in CanonicalDateFormat, written directly (QDateTime::toString
// with a format is slow for a value bound on every line of an import).
static QString CanonicalText(QDate d, QTime t)
{
    char16_t b[19];
    if (!WriteCanonical(b, d, t))
        return QDateTime(d, t).toString(CanonicalDateFormat);
    return QString(reinterpret_cast<const QChar *>(b), 19);
}

// Gives a value the form in which it is stored, so that a value written and the same value in a
// WHERE condition compare equal. On SQLite the date 2024-03-05 becomes the text "2024-03-05
// 00:00:00"; the servers get a date and time value. Invalid values and invalid dates become NULL,
// Bool becomes 1 or 0.
static QVariant BindValue(const QVariant &V, TDbBackend B)
{
    if (!V.isValid())
        return QVariant();
    switch (V.typeId()) {
    case QMetaType::Bool:
        return V.toBool() ? 1 : 0;
    case QMetaType::QDate: {
        const QDate d = V.toDate();
        if (!d.isValid())
            return QVariant();
        if (B == TDbBackend::SQLite)
            return CanonicalText(d, QTime(0, 0));
        return QDateTime(d, QTime(0, 0));
    }
    case QMetaType::QDateTime: {
        QDateTime dt = V.toDateTime();
        if (!dt.isValid())
            return QVariant();
        if (B == TDbBackend::SQLite)
            return CanonicalText(dt.date(), dt.time());
        // Cuts the milliseconds off, so that the servers get whole seconds like the 19-character
        // text on SQLite.
        dt.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
        return dt;
    }
    default:
        return V;
    }
}

// A text of the form "yyyy-MM-dd hh:mm:ss" as a date; invalid for any other text.
static QDateTime CanonicalDate(const QString &S)
{
    // The length and the five separators are checked before any digit is read: most other texts
    // drop out here, and the fixed positions used below exist.
    if (S.size() != 19 || S[4] != u'-' || S[7] != u'-' || S[10] != u' ' || S[13] != u':' || S[16] != u':')
        return QDateTime();
    const auto number = [&S](int From, int Count) {
        int v = 0;
        for (int i = From; i < From + Count; ++i) {
            const char16_t c = S[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    const QDate d(number(0, 4), number(5, 2), number(8, 2));
    const QTime t(number(11, 2), number(14, 2), number(17, 2));
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t); // invalid in the gap of the spring change
}

// A value as the driver gave it, in the form the datasets hold (in place).
static void ReadValue(QVariant &V, QMetaType Type, TDbBackend B)
{
    // A typed null of the driver becomes an invalid variant, so that the datasets hold one kind of
    // null whatever the column's type.
    if (V.isNull()) {
        V = QVariant();
        return;
    }
    switch (V.typeId()) {
    case QMetaType::QDate:
        V = QDateTime(V.toDate(), QTime(0, 0));
        return;
    case QMetaType::QString: {
        // s refers into V itself and saves a copy per value. Once V has been assigned, s must not
        // be read any more, which is why each assignment below is followed by a return.
        const QString &s = *static_cast<const QString *>(V.constData());
        // On SQLite the form of the text decides, not the declared type of the column: "2024-03-05
        // 14:30:00" becomes a date in a plain text column too.
        if (B == TDbBackend::SQLite && s.size() == 19) {
            const QDateTime dt = CanonicalDate(s);
            if (dt.isValid()) {
                V = dt;
                return;
            }
        }
        // A column that the driver calls Double may still deliver its value as text. If it does
        // not read as a number, the text stays as it is.
        if (Type.id() == QMetaType::Double) {
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (ok)
                V = d;
        }
        return;
    }
    default:
        return;
    }
}

// fromString wants the whole text to match, so the order of the formats does not let a short one
// swallow a longer text. "05.03.2024" fails the eight formats before and matches the last, giving
// midnight of that day. Text that matches none gives an invalid value.
static QDateTime ParseDateTime(const QString &Text)
{
    const QString s = Text.trimmed();
    static const char *const formats[] = {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-ddThh:mm:ss.zzz",
                                          "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd",
                                          "dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "dd.MM.yyyy"};
    for (const char *f : formats) {
        QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    return QDateTime();
}

// ---- statements ----

namespace {

// A parameter's name as it is looked up: lower case. Plain names are folded
// here without Qt's Unicode tables, and a name already in lower case is kept
// as it is.
QString ParamKey(const QString &Name)
{
    bool Plain = true, Lower = true;
    for (const QChar c : Name) {
        const char16_t u = c.unicode();
        if (u >= 128)
            Plain = false;
        else if (u >= 'A' && u <= 'Z')
            Lower = false;
    }
    // Letters beyond ASCII need Qt's tables. Both ways must give the same key for every spelling
    // of a name, as the key is what the parameter index is searched by.
    if (!Plain)
        return Name.toLower();
    if (Lower)
        return Name;
    QString k = Name;
    for (QChar &c : k)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return k;
}

// Bumped by every CREATE, ALTER or DROP run through this layer: kept
// statements of an older schema are prepared again.
std::atomic<int> SchemaGeneration{0};

// Statements a query keeps, most recently used first.
constexpr size_t KeptPerQuery = 8;

// What running a text does: its parameters, whether it changes the schema,
// which table it writes.
struct TSqlInfo {
    QString Positional;  // the text with "?" for each parameter
    QStringList Names;   // the parameters in order
    // Keys[i] belongs to Names[i]: Execute searches by the key and uses the name, as it was
    // written, in its error message.
    QStringList Keys;    // the same in lower case
    bool Ddl = false;    // CREATE, ALTER, DROP, RENAME, TRUNCATE
    bool Writes = false; // changes data (or may: a statement of unknown kind)
    bool Star = false;   // selects "*": its columns follow the table's
    QString Table;       // the table written, lower case without schema; empty: any
};

TSqlInfo Analyse(const QString &Sql)
{
    TSqlInfo r;
    r.Positional = SqlPositionalParams(Sql, r.Names);
    for (const QString &n : r.Names)
        r.Keys << ParamKey(n);
    // Without blanks and comments the next meaningful token is simply the next index, which the
    // steps of one and two below depend on.
    QList<TSqlToken> words;
    for (const TSqlToken &t : SqlTokenize(Sql))
        if (t.kind != TSqlToken::Space && t.kind != TSqlToken::Comment)
            words << t;
    if (words.isEmpty())
        return r;
    const TSqlToken w0 = words.first();
    if (w0.Is("SELECT")) {
        // A star counts only outside parentheses and before the outer FROM: "SELECT COUNT(*) FROM
        // t" does not set Star, "SELECT k.*, n FROM k" does.
        int depth = 0;
        for (int i = 1; i < words.size() && !(depth == 0 && words[i].Is("FROM")); ++i) {
            if (words[i].IsSymbol("("))
                ++depth;
            else if (words[i].IsSymbol(")"))
                --depth;
            else if (depth == 0 && words[i].IsSymbol("*"))
                r.Star = true;
        }
    }
    r.Ddl = w0.Is("CREATE") || w0.Is("ALTER") || w0.Is("DROP") || w0.Is("RENAME") || w0.Is("TRUNCATE");
    // WITH ... INSERT/REPLACE/UPDATE/DELETE: the write after the common table expressions
    if (w0.Is("WITH")) {
        // The bodies of the common table expressions stand in parentheses and are skipped by
        // depth. REPLACE followed by "(" is the text function, not the statement. Cutting the list
        // at the write lets the code below treat it like a statement that began there.
        int depth = 0;
        for (int i = 1; i < words.size(); ++i) {
            if (words[i].IsSymbol("("))
                ++depth;
            else if (words[i].IsSymbol(")"))
                --depth;
            else if (depth == 0 &&
                     (words[i].Is("INSERT") || words[i].Is("UPDATE") || words[i].Is("DELETE") ||
                      (words[i].Is("REPLACE") && !(i + 1 < words.size() && words[i + 1].IsSymbol("("))))) {
                words = words.mid(i);
                break;
            }
        }
    }
    // Taken after the cut above: a WITH that leads to a write now begins with INSERT, UPDATE,
    // DELETE or REPLACE, while one that only reads still begins with WITH and is found in the
    // list.
    const TSqlToken &w = words.first();
    for (const char *read : {"SELECT", "WITH", "PRAGMA", "SHOW", "EXPLAIN", "DESCRIBE", "VALUES", "BEGIN", "START",
                             "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "SET", "LOCK", "UNLOCK", "GRANT"})
        if (w.Is(read))
            return r;
    // An unlisted first word counts as a write. That may make a change mark differ without need,
    // but keeps a write from going unnoticed.
    r.Writes = true;
    // the name after INSERT/REPLACE ... INTO, UPDATE, DELETE [FROM]
    int at = -1;
    if (w.Is("UPDATE"))
        at = 1;
    else if (w.Is("DELETE"))
        at = words.size() > 1 && words[1].Is("FROM") ? 2 : 1;
    else if (w.Is("INSERT") || w.Is("REPLACE"))
        for (int i = 1; i < words.size() && at < 0; ++i)
            if (words[i].Is("INTO"))
                at = i + 1;
    // Where no plain name is found, Table stays empty and the write counts for all tables. The
    // same goes for schema changes, which are left out here on purpose of the condition.
    if (!r.Ddl && at > 0 && at < words.size() && words[at].kind == TSqlToken::Word) {
        QString name = words[at].text;
        // Steps over a point and a name at a time, so the last part wins: "main.Kunden" gives
        // "kunden".
        for (int i = at + 1; i + 1 < words.size() && words[i].IsSymbol("."); i += 2)
            name = words[i + 1].text;
        r.Table = name.toLower();
    }
    return r;
}

// The writes of this process by table, for TChangeMark. A table's key is a
// small number given once per name (its last part, lower case); its count of
// writes is read without the lock, as the marks are asked several times per
// row written.
constexpr int BookSlots = 1024; // the last slot is shared by the tables beyond
// Counters sit in a fixed array so that they can be read as atomics while another thread adds a
// table. The hash tables and Opened need Lock; Openings repeats Opened for readers that only want
// to know whether something was opened.
struct TWriteBook {
    QMutex Lock; // Ids, Connections, Opened
    QHash<QString, int> Ids;
    std::atomic<quint64> Writes[BookSlots] = {};
    std::atomic<quint64> Any{0};            // statements whose table is not known
    QHash<QString, quint64> Connections;    // open serial by connection name
    quint64 Opened = 0;
    std::atomic<quint64> Openings{0};       // Opened, read without the lock
};

TWriteBook &WriteBook()
{
    // Made at its first use and shared by all threads of the process.
    static TWriteBook b;
    return b;
}

// The slot of a table's key (last part, lower case).
int BookSlot(const QString &Key)
{
    TWriteBook &b = WriteBook();
    QMutexLocker l(&b.Lock);
    const auto it = b.Ids.constFind(Key);
    if (it != b.Ids.constEnd())
        return *it;
    // The first 1023 names get slots 0 to 1022 for themselves, later ones share slot 1023. Sharing
    // makes the marks of those tables change with each other's writes, but does not hide a write.
    const int Slot = std::min<int>(int(b.Ids.size()), BookSlots - 1);
    b.Ids.insert(Key, Slot);
    return Slot;
}

// The slot of a table as spelt by a caller, kept per spelling in this thread.
int BookSlotOf(const QString &Table)
{
    thread_local QHash<QString, int> Slots;
    const auto it = Slots.constFind(Table);
    if (it != Slots.constEnd())
        return *it;
    // Bounds the memory when table names are built in many spellings. A slot once given to a key
    // stays the same, so clearing costs a look-up and nothing else.
    if (Slots.size() >= 256)
        Slots.clear();
    // "dbo.Kunden" and "KUNDEN" both lead to the key "kunden" and so to one counter, the same key
    // that Analyse gives for the table written.
    const int Slot = BookSlot(Table.section(u'.', -1).toLower());
    Slots.insert(Table, Slot);
    return Slot;
}

// Callers come here after the statement has succeeded. A write without a known table raises Any,
// which is part of the sum for each table, so every mark sees it.
void NoteWrite(const TSqlInfo &I)
{
    if (!I.Writes && !I.Ddl)
        return;
    TWriteBook &b = WriteBook();
    if (I.Table.isEmpty())
        ++b.Any;
    else
        ++b.Writes[BookSlotOf(I.Table)];
}

// Finishes a statement when its scope ends, so that SQLite lets go of the read lock.
struct TFinish {
    // Holds a reference: declare the TFinish after its query, so that it is destroyed first and
    // finishes a query that still exists.
    QSqlQuery &Q;
    ~TFinish() { Q.finish(); }
};

} // namespace

// SQLite prepares with the schema the connection read last; a statement that
// reads a table lets it see a change made by another connection first.
static void RefreshSchema(QSqlQuery &Q)
{
    // The result of this query is of no interest, and an error is not reported here; the statement
    // that follows brings its own. Q is free for that statement afterwards.
    TFinish done{Q};
    Q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
}

// Runs Sql with the :Name parameters taken from Lookup; throws on failure.
static void RunSql(QSqlQuery &Q, TDbBackend B, const QString &Sql,
                   const std::function<const QVariant *(const QString &)> &Lookup, bool ForwardOnly)
{
    // Has to be set before the statement runs. Rows can then be read once from front to back,
    // which is how ReadRows takes them.
    Q.setForwardOnly(ForwardOnly);
    const TSqlInfo info = Analyse(Sql);
    // A star is expanded when the statement is prepared, so the schema has to be up to date before
    // that.
    if (B == TDbBackend::SQLite && info.Star)
        RefreshSchema(Q);
    bool ok;
    if (info.Names.isEmpty()) {
        // Without parameters nothing is prepared: the text goes to the database as it stands.
        ok = Q.exec(Sql);
    } else {
        if (!Q.prepare(info.Positional))
            throw ErrorOf(Q.lastError(), B);
        for (const QString &n : info.Names) {
            // A null pointer means that nobody gave the parameter, which is an error; a pointer to
            // a null value is a given NULL and is bound. Each name of the list fills the next "?",
            // so the order of Names must be kept.
            const QVariant *v = Lookup(n);
            if (!v)
                throw EDatabaseError(QStringLiteral("Der Parameter \"%1\" hat keinen Wert.").arg(n));
            Q.addBindValue(BindValue(*v, B));
        }
        ok = Q.exec();
    }
    if (!ok)
        throw ErrorOf(Q.lastError(), B);
    // Counted after success only. The generation is raised after the schema change has run, so
    // that statements prepared before it are recognised as old.
    NoteWrite(info);
    if (info.Ddl)
        ++SchemaGeneration;
}

static QSqlDatabase DatabaseOf(const QString &ConnectionName)
{
    // With false Qt does not open a closed connection by itself; a missing or closed one ends in
    // the exception instead.
    QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    if (!db.isValid() || !db.isOpen())
        throw EDatabaseError(QStringLiteral("Die Datenbankverbindung ist nicht geöffnet."));
    return db;
}

// ---- fields and their name index ----

// The fields of one result: the field objects, their types and an index by
// name that ignores case.
class TFieldList {
public:
    // Held by pointer so that the TField objects keep their address when the vector grows; callers
    // hold references to them. Types[i] belongs to Fields[i].
    std::vector<std::unique_ptr<TField>> Fields;
    QVector<QMetaType> Types;

    // A hash table with open addressing. Its size is a power of two, so that FMask can replace a
    // division, and at least twice the number of fields: 5 fields need 10 slots and get 16. Free
    // slots therefore remain, and they are what ends a search.
    void BuildIndex()
    {
        size_t size = 8;
        while (size < Fields.size() * 2)
            size *= 2;
        FSlots.assign(size, -1);
        FMask = size - 1;
        for (size_t i = 0; i < Fields.size(); ++i) {
            const QString &name = Fields[i]->FieldName();
            size_t h = Hash(name) & FMask;
            bool known = false;
            while (FSlots[h] >= 0) {
                if (Fields[size_t(FSlots[h])]->FieldName().compare(name, Qt::CaseInsensitive) == 0) {
                    known = true; // a repeated name finds its first column
                    break;
                }
                // Slot taken by another name: try the next one, from the last back to the first.
                // Find has to walk in the same way.
                h = (h + 1) & FMask;
            }
            if (!known)
                FSlots[h] = int(i);
        }
    }

    // Follows the slots from the name's hash until the name or a free slot turns up. A list whose
    // index was not built, as for statements without a result, finds nothing.
    TField *Find(QStringView Name) const
    {
        if (FSlots.empty())
            return nullptr;
        for (size_t h = Hash(Name) & FMask; FSlots[h] >= 0; h = (h + 1) & FMask) {
            TField *f = Fields[size_t(FSlots[h])].get();
            if (QStringView(f->FieldName()).compare(Name, Qt::CaseInsensitive) == 0)
                return f;
        }
        return nullptr;
    }

    QSqlRecord Record; // the columns as the driver gave them

    // Whether a result with these columns can use this list.
    bool Matches(const QSqlRecord &Rec) const { return Rec == Record; }

private:
    // Folds case before mixing each character in, because names that compare equal without regard
    // to case must begin their search at the same slot; "NR" would otherwise not be found as "nr".
    static size_t Hash(QStringView S)
    {
        size_t h = 1469598103934665603ull;
        for (const QChar c : S) {
            const char16_t u = c.unicode();
            const char16_t f = u < 128 ? (u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u) : c.toCaseFolded().unicode();
            h = (h ^ f) * 1099511628211ull;
        }
        return h;
    }

    std::vector<int> FSlots; // field numbers, -1 empty
    size_t FMask = 0;
};

// The fields of a result: Kept when its columns are the same, else new ones.
static std::shared_ptr<TFieldList> FieldsOf(TDataSet &DS, const QSqlRecord &Rec, const std::shared_ptr<TFieldList> &Kept)
{
    // Reuse saves building the index and keeps the TField objects alive from one opening to the
    // next. Kept has to stem from the same dataset, since its fields point back to their owner.
    if (Kept && Kept->Matches(Rec))
        return Kept;
    auto l = std::make_shared<TFieldList>();
    l->Record = Rec;
    for (int i = 0; i < Rec.count(); ++i) {
        const QMetaType t = Rec.field(i).metaType();
        l->Fields.push_back(std::make_unique<TField>(&DS, i, Rec.fieldName(i), t));
        l->Types << t;
    }
    l->BuildIndex();
    return l;
}

// Reads the remaining rows of an executed statement.
static std::vector<QVector<QVariant>> ReadRows(QSqlQuery &Q, const TFieldList &F, TDbBackend B)
{
    std::vector<QVector<QVariant>> rows;
    // The width of a row comes from the field list, not from the statement, so F must describe the
    // columns of this result. Each value is converted in place by the type of its column.
    const int n = int(F.Fields.size());
    while (Q.next()) {
        QVector<QVariant> row(n);
        QVariant *v = row.data();
        for (int i = 0; i < n; ++i) {
            v[i] = Q.value(i);
            ReadValue(v[i], F.Types[i], B);
        }
        rows.push_back(std::move(row));
    }
    // a row that cannot be read ends next() like the end of the rows does
    if (Q.lastError().isValid())
        throw ErrorOf(Q.lastError(), B);
    return rows;
}

// ---- TSqlText ----

void TSqlText::Clear()
{
    FLines.clear();
    FText.clear();
    FJoined = true;
    FSource.clear();
    // The values given for the old text must not slip into the next one; the parameters count as
    // not given from here on.
    if (FOwner)
        FOwner->ClearParams();
}

// Lines are joined when Text is asked for, so building a statement from many lines joins it once.
// Parameters given so far stay, unlike after Clear.
void TSqlText::Add(const QString &Line)
{
    FLines.append(Line);
    FJoined = false;
    FSource.clear();
}

// The reference leads to the kept copy. It is overwritten when the lines have changed and Text is
// called again, so do not hold it across changes.
const QString &TSqlText::Text() const
{
    if (!FJoined) {
        FText = FLines.join(u'\n');
        FJoined = true;
    }
    return FText;
}

void TSqlText::SetText(const QString &Text)
{
    // the same text again keeps its lines
    if (FJoined && !Text.isEmpty() && Text == FText) {
        // The parameters are dropped on this path as on the other: after SetText they have to be
        // given anew in either case.
        if (FOwner)
            FOwner->ClearParams();
        return;
    }
    Clear();
    // An empty text leaves no line at all, whereas split would give one empty line. A Count of 0
    // therefore means that no statement is set.
    if (!Text.isEmpty()) {
        FLines = Text.split(u'\n');
        FText = Text;
    }
}

// ---- TField ----

TField::TField(TDataSet *Owner, int Index, QString Name, QMetaType Type)
    : FOwner(Owner), FIndex(Index), FName(std::move(Name)), FType(Type)
{
}

// A field stores no value. It asks its dataset for the current row or the edit buffer, so a
// reference to a field can be kept while the cursor moves.
QVariant TField::Value() const
{
    return FOwner->CurrentValue(FIndex);
}

bool TField::IsNull() const
{
    return Value().isNull();
}

// Null gives an empty text. Dates come out in the canonical form and lose their milliseconds; byte
// arrays are read as UTF-8.
QString FieldText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return CanonicalText(v.toDateTime().date(), v.toDateTime().time());
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide the rounding of binary fractions: 0.1 + 0.2 is written
        // "0.3" and not "0.30000000000000004".
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

QString TField::AsString() const { return FieldText(Value()); }

// Null and unreadable texts give 0, and numbers with a fraction are rounded, not cut.
qint64 FieldLargeInt(const QVariant &v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return qRound64(v.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const QString s = v.toString().trimmed();
        // Whole numbers are tried first, as a detour over double would lose digits of long ones.
        // Only then is a fraction read, with a comma or a point: "12,5" becomes 13.
        const qint64 n = s.toLongLong(&ok);
        if (ok)
            return n;
        const double d = QString(s).replace(u',', u'.').toDouble(&ok);
        return ok ? qRound64(d) : 0;
    }
    default:
        return v.toLongLong();
    }
}

qint64 TField::AsLargeInt() const { return FieldLargeInt(Value()); }

int TField::AsInteger() const
{
    // Numbers beyond the range of int need AsLargeInt.
    return int(AsLargeInt());
}

// Texts may use a comma: "6,40" gives 6.4. A grouped "1.234,56" turns into "1.234.56", which is no
// number, and gives 0 like any unreadable text.
double FieldFloat(const QVariant &v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        const double d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

double TField::AsFloat() const { return FieldFloat(Value()); }

// A text that reads as a number is true when it is not 0. Otherwise the listed words count, in
// either case: "j" and "Yes" are true, "Nein" and an empty text are false.
bool FieldBoolean(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString s = v.toString().trimmed().toUpper();
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d != 0;
        return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("J")
            || s == QLatin1String("Y") || s == QLatin1String("JA") || s == QLatin1String("YES");
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toDouble() != 0;
}

bool TField::AsBoolean() const { return FieldBoolean(Value()); }

// Texts go through the formats of ParseDateTime. Null, numbers and unreadable texts give an
// invalid value, so callers have to check isValid.
QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (v.isNull())
        return QDateTime();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ParseDateTime(v.toString());
    default:
        return QDateTime();
    }
}

void TField::SetValue(const QVariant &V)
{
    FOwner->AssignValue(FIndex, V);
}

// ---- TDataSet ----

TDataSet::TDataSet(QString Name) : FName(std::move(Name)) {}

TDataSet::~TDataSet() = default;

void TDataSet::SetDatabaseName(const QString &ConnectionName)
{
    // Rows and fields belong to the old connection, so the dataset closes first, even when the
    // name stays the same.
    Close();
    FDatabaseName = ConnectionName;
}

QSqlDatabase TDataSet::Database() const
{
    // Neither opens the connection nor checks it. Code about to run a statement uses DatabaseOf,
    // which throws instead.
    return QSqlDatabase::database(FDatabaseName, false);
}

TDbBackend TDataSet::Backend() const
{
    return BackendOf(Database());
}

// An edit that was not posted is dropped here, without a question and without writing it. A closed
// dataset answers true to both Eof and Bof.
void TDataSet::Close()
{
    FState = dsInactive;
    FFields.reset();
    FRows.clear();
    FCursor = -1;
    FEofFlag = FBofFlag = true;
    FEditBuffer.clear();
    FChanged.clear();
    FModified = false;
}

// After opening, the first row is current and Bof is true. Eof is true only without rows, so a
// loop that tests Eof before its body does not run at all on an empty result.
void TDataSet::SetResult(std::shared_ptr<TFieldList> Fields, std::vector<QVector<QVariant>> Rows)
{
    FFields = std::move(Fields);
    FRows = std::move(Rows);
    FState = dsBrowse;
    FCursor = FRows.empty() ? -1 : 0;
    FEofFlag = FRows.empty();
    FBofFlag = true;
}

bool TDataSet::Eof() const
{
    return FState == dsInactive || FEofFlag;
}

bool TDataSet::Bof() const
{
    return FState == dsInactive || FBofFlag;
}

void TDataSet::First()
{
    // An open edit is written first. If that fails, the exception leaves the cursor where it was.
    CheckBrowseMode();
    if (FState == dsInactive)
        return;
    // A paging table replaces FRows here, so the cursor and the flags have to be set afterwards.
    LoadFirst();
    FCursor = FRows.empty() ? -1 : 0;
    FEofFlag = FRows.empty();
    FBofFlag = true;
}

void TDataSet::Next()
{
    CheckBrowseMode();
    if (FState == dsInactive)
        return;
    // Three cases: a further row in memory, a further page from LoadAfter, or the end. At the end
    // the cursor stays on the last row and Eof becomes true, so Eof tells that a step past the
    // last row was tried.
    if (FCursor + 1 < int(FRows.size())) {
        ++FCursor;
        FBofFlag = false;
    } else if (!FEofFlag && !FRows.empty() && LoadAfter(FRows.back())) {
        FCursor = 0;
        FBofFlag = false;
    } else {
        FEofFlag = true;
    }
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (FState == dsInactive)
        return;
    // The mirror of Next: Bof becomes true when a step before the first row fails, not on arrival
    // at the first row. A page loaded backwards is entered at its last row.
    if (FCursor > 0) {
        --FCursor;
        FEofFlag = false;
    } else if (!FBofFlag && !FRows.empty() && LoadBefore(FRows.front())) {
        FCursor = int(FRows.size()) - 1;
        FEofFlag = false;
    } else {
        FBofFlag = true;
    }
}

void TDataSet::Last()
{
    CheckBrowseMode();
    if (FState == dsInactive)
        return;
    LoadLast();
    // Without rows this gives -1. With rows Eof stays false, so that a following Next can still
    // ask LoadAfter for rows beyond.
    FCursor = int(FRows.size()) - 1;
    FEofFlag = FRows.empty();
    FBofFlag = FRows.empty();
}

int TDataSet::RecordCount() const
{
    // Counts the rows in memory; TTable, which holds one page, counts in the database instead.
    return FState == dsInactive ? 0 : int(FRows.size());
}

bool TDataSet::IsEmpty() const
{
    return FState == dsInactive || FRows.empty();
}

int TDataSet::FieldCount() const
{
    return FFields ? int(FFields->Fields.size()) : 0;
}

TField &TDataSet::Fields(int I) const
{
    if (I < 0 || I >= FieldCount())
        throw EDatabaseError(QStringLiteral("%1: Feldindex %2 außerhalb des Bereichs").arg(FName).arg(I));
    return *FFields->Fields[size_t(I)];
}

TField *TDataSet::FindField(const QString &Name) const
{
    // Returns null for an unknown name and on a closed dataset; FieldByName turns that into an
    // exception.
    return FFields ? FFields->Find(Name) : nullptr;
}

TField &TDataSet::FieldByName(const QString &Name) const
{
    TField *f = FindField(Name);
    if (!f)
        throw EDatabaseError(QStringLiteral("%1: Feld \"%2\" nicht gefunden").arg(FName, Name));
    return *f;
}

QStringList TDataSet::FieldNames() const
{
    QStringList l;
    if (FFields)
        for (const auto &f : FFields->Fields)
            l << f->FieldName();
    return l;
}

QVariant TDataSet::CurrentValue(int Field) const
{
    // While editing, the buffer is the current row, so a value just assigned can be read back
    // before Post. Without a current row the answer is a null value, not an error.
    if (FState == dsEdit || FState == dsInsert)
        return FEditBuffer.value(Field);
    if (FCursor < 0 || FCursor >= int(FRows.size()))
        return QVariant();
    return FRows[size_t(FCursor)].value(Field);
}

void TDataSet::AssignValue(int Field, const QVariant &V)
{
    if (FState != dsEdit && FState != dsInsert)
        throw EDatabaseError(QStringLiteral("%1: Die Datenmenge ist nicht im Bearbeitungsmodus").arg(FName));
    // A date is widened to midnight, the form in which ReadValue delivers dates. The column counts
    // as changed even if the value is the same as before, and will be written.
    FEditBuffer[Field] = V.typeId() == QMetaType::QDate ? QVariant(QDateTime(V.toDate(), QTime(0, 0))) : V;
    FChanged[Field] = true;
    FModified = true;
}

// Moving away from a row saves what was assigned. An edit in which nothing was assigned is given
// up without a statement.
void TDataSet::CheckBrowseMode()
{
    if (FState == dsEdit || FState == dsInsert) {
        if (FModified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::Edit()
{
    if (FState == dsEdit || FState == dsInsert)
        return;
    if (FState == dsInactive)
        throw EDatabaseError(QStringLiteral("%1: Die Datenmenge ist nicht geöffnet").arg(FName));
    if (FCursor < 0)
        throw EDatabaseError(QStringLiteral("%1: Kein Datensatz zum Bearbeiten").arg(FName));
    // The buffer is a copy: FRows keeps the old values, from which Post builds the condition that
    // finds the row.
    FEditBuffer = FRows[size_t(FCursor)];
    FChanged = QVector<bool>(FEditBuffer.size(), false);
    FModified = false;
    FState = dsEdit;
}

void TDataSet::Insert()
{
    if (FState == dsInactive)
        throw EDatabaseError(QStringLiteral("%1: Die Datenmenge ist nicht geöffnet").arg(FName));
    CheckBrowseMode();
    // Begins with nulls, but only columns assigned later appear in the INSERT; the others get the
    // defaults of the database. FRows and the cursor stay untouched until Post.
    FEditBuffer = QVector<QVariant>(FieldCount());
    FChanged = QVector<bool>(FieldCount(), false);
    FModified = false;
    FState = dsInsert;
}

// The cursor was not moved by Edit or Insert, so the row that was current before shows again with
// its old values.
void TDataSet::Cancel()
{
    if (FState == dsEdit || FState == dsInsert)
        FState = dsBrowse;
    FEditBuffer.clear();
    FChanged.clear();
    FModified = false;
}

QString TDataSet::TargetTable() const
{
    // While this is empty, Post with changes and Delete throw; TQuery takes the table from its SQL
    // in that case.
    return FUpdateTable;
}

QStringList TDataSet::KeyFieldsFor(const QString &Table) const
{
    // Key fields set by the caller win. Otherwise the driver is asked for the primary key; without
    // one the list stays empty and FindRow compares whole rows.
    if (!FKeyFields.isEmpty())
        return FKeyFields;
    QStringList keys;
    const QSqlIndex idx = Database().primaryIndex(Table);
    for (int i = 0; i < idx.count(); ++i)
        keys << idx.fieldName(i);
    return keys;
}

static bool IsFloatType(const QVariant &V, QMetaType T)
{
    // The value and the column type are both looked at, because either can show a floating-point
    // number. FindRow leaves such columns out, since an equality on them can fail for a row that
    // has not changed.
    return V.typeId() == QMetaType::Double || V.typeId() == QMetaType::Float || T.id() == QMetaType::Double
        || T.id() == QMetaType::Float;
}

namespace {
// Builds the WHERE part that finds the current row.
struct TRowFinder {
    // The condition with its leading WHERE, and the values for the parameters named in it.
    QString sql;
    QVariantMap params;
};
} // namespace

static TRowFinder FindRow(const TDataSet &DS, const QSqlDatabase &Db, const QStringList &Keys, TUpdateMode Mode,
                          const QVector<QVariant> &Old, const QVector<bool> &Changed)
{
    TRowFinder r;
    QStringList conds;
    // A comparison with NULL is not true in SQL, hence IS NULL. The names w0, w1 and so on differ
    // from the s0, s1 of the written values, so both fit into one UPDATE: SET Name = :s1 WHERE Nr
    // = :w0.
    auto add = [&](int i) {
        const QString col = Db.driver()->escapeIdentifier(DS.Fields(i).FieldName(), QSqlDriver::FieldName);
        if (Old.value(i).isNull()) {
            conds << col + QStringLiteral(" IS NULL");
        } else {
            const QString p = QStringLiteral("w%1").arg(i);
            conds << col + QStringLiteral(" = :") + p;
            r.params.insert(p, Old.value(i));
        }
    };
    QVector<bool> used(DS.FieldCount(), false);
    // Key columns always take part. If one is missing from the result the search stops with an
    // error, since the rest of the key could match several rows.
    for (const QString &k : Keys) {
        TField *f = DS.FindField(k);
        if (!f)
            throw EDatabaseError(QStringLiteral("%1: Das Schlüsselfeld \"%2\" fehlt in der Datenmenge").arg(DS.Name(), k));
        add(f->Index());
        used[f->Index()] = true;
    }
    for (int i = 0; i < DS.FieldCount(); ++i) {
        if (used[i] || IsFloatType(Old.value(i), DS.Fields(i).DataType()))
            continue;
        // Without a key every column that is not floating-point is compared. With a key,
        // upWhereAll adds these columns and upWhereChanged adds those assigned, with their old
        // values: had another user changed one, no row would match.
        const bool take = Keys.isEmpty() || Mode == upWhereAll || (Mode == upWhereChanged && Changed.value(i));
        if (take)
            add(i);
    }
    // Without this check a row of floating-point columns and no key would lead to a statement
    // without a condition, which would hit the whole table.
    if (conds.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Der Datensatz kann nicht bestimmt werden").arg(DS.Name()));
    r.sql = QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    return r;
}

static std::function<const QVariant *(const QString &)> LookupIn(const QVariantMap &Params)
{
    // Keeps a reference to Params, so the map must outlive the returned function. Names are
    // compared with their case, which suits the generated names.
    return [&Params](const QString &n) -> const QVariant * {
        auto it = Params.constFind(n);
        return it == Params.constEnd() ? nullptr : &it.value();
    };
}

// The parameter name "s<i>" of column i in a written statement, made once.
static const QString &SchreibParameter(int i)
{
    // The list grows to the highest column number asked for. Growing can move the strings, so a
    // returned reference is good until the next call.
    thread_local std::vector<QString> Namen;
    while (int(Namen.size()) <= i)
        Namen.push_back(QStringLiteral("s") + QString::number(Namen.size()));
    return Namen[size_t(i)];
}

static TColumnWidthSource &WidthSource()
{
    // One source for the whole process; as long as none is set, CutToWidth changes nothing.
    static TColumnWidthSource Source;
    return Source;
}

// The source is read without a lock, so set it before other threads write.
void SetColumnWidthSource(TColumnWidthSource Source) { WidthSource() = std::move(Source); }

// A text for Column of Table cut to the column's width.
static void CutToWidth(QVariant &V, const QString &Connection, const QString &Table, const QString &Column)
{
    const TColumnWidthSource &Source = WidthSource();
    if (!Source || V.typeId() != QMetaType::QString)
        return;
    const int Width = Source(Connection, Table, Column);
    // A width of 0 or less means no limit. With a width of 5 the text "Hamburg" becomes "Hambu";
    // the length counts UTF-16 units.
    if (Width > 0 && V.toString().size() > Width)
        V = V.toString().left(Width);
}

// Writes the columns assigned since Edit or Insert. Until the statement has succeeded, an
// exception leaves the dataset in its editing state, so the values can be corrected and posted
// again or cancelled.
void TDataSet::Post()
{
    if (FState != dsEdit && FState != dsInsert)
        return;
    const QString table = TargetTable();
    if (table.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Die Tabelle zum Speichern ist nicht bekannt").arg(FName));
    // Nothing assigned means nothing to write: an Insert without values leaves no row behind.
    if (!FModified) {
        Cancel();
        return;
    }
    QSqlDatabase db = DatabaseOf(FDatabaseName);
    QVariantMap params;
    QString sql;
    if (FState == dsEdit) {
        const QVector<QVariant> &old = FRows[size_t(FCursor)];
        QStringList sets;
        for (int i = 0; i < FieldCount(); ++i) {
            if (!FChanged[i])
                continue;
            const QString &p = SchreibParameter(i);
            // The buffer itself is cut, so that the row kept in memory afterwards shows the text
            // that was stored.
            CutToWidth(FEditBuffer[i], FDatabaseName, table, Fields(i).FieldName());
            sets << db.driver()->escapeIdentifier(Fields(i).FieldName(), QSqlDriver::FieldName) + QStringLiteral(" = :") + p;
            params.insert(p, FEditBuffer[i]);
        }
        // Looks for the row by its old values, so that a changed key column is found under its
        // former value.
        const TRowFinder where = FindRow(*this, db, KeyFieldsFor(table), FUpdateMode, old, FChanged);
        params.insert(where.params);
        sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) + where.sql;
    } else {
        QStringList cols, vals;
        for (int i = 0; i < FieldCount(); ++i) {
            if (!FChanged[i])
                continue;
            const QString &p = SchreibParameter(i);
            CutToWidth(FEditBuffer[i], FDatabaseName, table, Fields(i).FieldName());
            cols << db.driver()->escapeIdentifier(Fields(i).FieldName(), QSqlDriver::FieldName);
            vals << QStringLiteral(":") + p;
            params.insert(p, FEditBuffer[i]);
        }
        sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + vals.join(QStringLiteral(", ")) + u')';
    }
    // the statement stays prepared for the next row written alike
    thread_local TQuery schreiben(QStringLiteral("Speichern"));
    // One query per thread serves the writes of every dataset. Its kept statements are told apart
    // by text and connection, so changing the connection here does not lose them.
    schreiben.SetDatabaseName(FDatabaseName);
    schreiben.SQL().SetText(sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        schreiben.ParamByName(it.key()).SetValue(it.value());
    schreiben.ExecSQL();
    const int affected = schreiben.RowsAffected();
    // Drops this row's values, so that none counts as given for the next statement. After a
    // failure this line is not reached; the SetText of the next Post does it then.
    schreiben.SQL().Clear();
    if (FState == dsEdit) {
        // No row matched the old values. This needs a count of the rows found, not of those
        // altered; on MariaDB OpenDatabase asks for that with CLIENT_FOUND_ROWS, as otherwise
        // saving unchanged values would look like a conflict.
        if (affected == 0)
            throw EDatabaseError(QStringLiteral("Datensatz wurde von einem anderen Benutzer geändert oder gelöscht."));
        // The row is taken from the buffer and not read again: what the database itself changed
        // while saving shows after reopening.
        FRows[size_t(FCursor)] = FEditBuffer;
        FState = dsBrowse;
    } else {
        // The state goes back to browsing before Inserted runs, because Inserted places the cursor
        // and values are then read from FRows again.
        const QVector<QVariant> row = FEditBuffer;
        FState = dsBrowse;
        Inserted(row);
    }
    FEditBuffer.clear();
    FChanged.clear();
    FModified = false;
}

void TDataSet::Inserted(const QVector<QVariant> &Row)
{
    // The new row goes to the end of the rows in memory, whatever order the statement asked for.
    FRows.push_back(Row);
    FCursor = int(FRows.size()) - 1;
    FEofFlag = FBofFlag = false;
}

// In an insert only the new row is given up. In an edit the changes are dropped and the row itself
// is deleted.
void TDataSet::Delete()
{
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (FState == dsEdit)
        Cancel();
    if (FState != dsBrowse || FCursor < 0)
        throw EDatabaseError(QStringLiteral("%1: Kein Datensatz zum Löschen").arg(FName));
    const QString table = TargetTable();
    if (table.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Die Tabelle zum Löschen ist nicht bekannt").arg(FName));
    QSqlDatabase db = DatabaseOf(FDatabaseName);
    // The key alone decides, so changes made by others do not stop the deletion. Without a key all
    // columns that are not floating-point are compared, and rows equal in them go together.
    const TRowFinder where = FindRow(*this, db, KeyFieldsFor(table), upWhereKeyOnly, FRows[size_t(FCursor)], {});
    {
        // The block ends the statement before Deleted runs, as that may read the next page on the
        // same connection.
        QSqlQuery q(db);
        TFinish done{q};
        RunSql(q, BackendOf(db), QStringLiteral("DELETE FROM ") + table + where.sql, LookupIn(where.params), true);
    }
    // A copy, because TTable::Deleted needs the key of the row after it has left FRows.
    const QVector<QVariant> row = FRows[size_t(FCursor)];
    FRows.erase(FRows.begin() + FCursor);
    Deleted(row);
}

void TDataSet::Deleted(const QVector<QVariant> &)
{
    // The index stays, so the row that followed becomes current; after deleting the last row it is
    // the one before, and -1 when none is left.
    if (FCursor >= int(FRows.size()))
        FCursor = int(FRows.size()) - 1;
    FEofFlag = FRows.empty();
    FBofFlag = FCursor <= 0;
}

// ---- TQuery ----

namespace {

// Every query, so that a closing connection can take back its statements.
QMutex RegistryLock;
// Each query with the thread that made it: a connection and the statements on
// it belong to one thread, and only that thread may take them back.
QHash<TQuery *, QThread *> &Registry()
{
    // Accessed under RegistryLock by the constructor, the destructor and ReleaseStatements.
    static QHash<TQuery *, QThread *> r;
    return r;
}

} // namespace

// A prepared statement with everything that decides whether it may be used again: text, connection
// and driver object have to match, the schema generation must be the current one, and with a probe
// the schema version as well.
struct TQuery::TStatement {
    QString Connection;
    // Compared as an address, not used: a connection opened anew under the same name has another
    // driver object.
    const QSqlDriver *Driver = nullptr;
    int Generation = 0;
    QString Text;          // as the query holds it
    TSqlInfo Info;         // its parameters, kind and table
    bool Prepared = false; // else the text runs as it is
    bool FixedColumns = false; // its text names every column: the fields of the first result stay
    std::unique_ptr<QSqlQuery> Query;
    // SQLite, a "*" whose columns could not be named: the schema version it
    // was prepared for. SQLite prepares such a statement again by itself when
    // another connection has changed a table, and the driver does not expect
    // more columns then.
    std::unique_ptr<QSqlQuery> SchemaProbe;
    qint64 SchemaVersion = -1;
    std::shared_ptr<TFieldList> Fields; // of the last result
    // The values bound at the last execution: the driver keeps them, so an
    // unchanged one (same type, same value) is not handed over again.
    QVector<QVariant> Bound;
};

TQuery::TQuery(QString Name) : TDataSet(std::move(Name))
{
    // The SQL text reports back to its query so that changing it can drop the parameters. The
    // query is registered for the creating thread and has to be used there.
    FSql.FOwner = this;
    QMutexLocker l(&RegistryLock);
    Registry().insert(this, QThread::currentThread());
}

namespace {
// Statements a thread keeps of queries that went.
constexpr size_t PooledPerThread = 64;
// Whether this thread's pool is not made yet (0), there (1) or gone with the
// thread (2): queries that go after it keep their statements to themselves.
thread_local int PoolZustand = 0;
} // namespace

// Gives null once the thread's pool is gone. Queries that are thread-local themselves can be
// destroyed after it and would otherwise reach into a destroyed object; PoolZustand is a plain
// number and can still be read then.
std::vector<std::unique_ptr<TQuery::TStatement>> *TQuery::Pool()
{
    if (PoolZustand == 2)
        return nullptr;
    struct TPool {
        std::vector<std::unique_ptr<TStatement>> Statements;
        TPool() { PoolZustand = 1; }
        ~TPool()
        {
            Statements.clear();
            PoolZustand = 2;
        }
    };
    thread_local TPool p;
    return &p.Statements;
}

TQuery::~TQuery()
{
    {
        QMutexLocker l(&RegistryLock);
        Registry().remove(this);
    }
    // Hands over only to a pool that exists; making one for a query that is going would be
    // pointless, and after state 2 it is impossible.
    if (PoolZustand != 1)
        return;
    // the statements wait for the next query of this thread with the same text
    std::vector<std::unique_ptr<TStatement>> &pool = *Pool();
    for (auto it = FStatements.rbegin(); it != FStatements.rend(); ++it) {
        (*it)->Fields.reset(); // its fields belong to this query
        // Going backwards and inserting at the front keeps the order: statements A, B of this
        // query, A used last, stand as A, B before what the pool had.
        pool.insert(pool.begin(), std::move(*it));
    }
    // The oldest statements are at the end and go first.
    if (pool.size() > PooledPerThread)
        pool.resize(PooledPerThread);
}

void TQuery::ReleaseStatements(const QString &ConnectionName)
{
    // An empty name stands for all connections.
    if (ConnectionName.isEmpty()) {
        FStatements.clear();
        return;
    }
    std::erase_if(FStatements, [&](const std::unique_ptr<TStatement> &S) { return S->Connection == ConnectionName; });
}

static void ReleasePositionalWrites(const QString &ConnectionName);

void ReleaseStatements(const QString &ConnectionName)
{
    // Must run in the thread that owns the connection and before the connection is removed, as
    // CloseDatabase does. Queries of other threads keep their statements, since these may be
    // running there.
    ReleasePositionalWrites(ConnectionName);
    QMutexLocker l(&RegistryLock);
    QThread *const Eigener = QThread::currentThread();
    for (auto it = Registry().cbegin(); it != Registry().cend(); ++it)
        if (it.value() == Eigener)
            it.key()->ReleaseStatements(ConnectionName);
    if (PoolZustand != 1)
        return;
    auto &pool = *TQuery::Pool();
    if (ConnectionName.isEmpty())
        pool.clear();
    else
        std::erase_if(pool, [&](const auto &S) { return S->Connection == ConnectionName; });
}

void TQuery::DropStatement(const TStatement &S)
{
    // Destroys S: the caller must not touch it afterwards and has to copy what it still needs, as
    // Execute does with the error.
    std::erase_if(FStatements, [&](const std::unique_ptr<TStatement> &P) { return P.get() == &S; });
}

// "SELECT * FROM <table> [alias] [WHERE ...]" of one table with its columns
// named, so that the statement keeps its columns when another connection
// changes the table; any other text as it is.
static QString NamedColumns(const QSqlDatabase &Db, const QString &Sql)
{
    const QList<TSqlToken> t = SqlTokenize(Sql);
    // Indexes into t of the tokens that count. The text is put together again from t, so blanks
    // and comments survive: "SELECT * FROM Kunden K" becomes "SELECT Nr, Name FROM Kunden K".
    QList<int> solid;
    for (int i = 0; i < t.size(); ++i)
        if (t[i].kind != TSqlToken::Space && t[i].kind != TSqlToken::Comment)
            solid << i;
    if (solid.size() < 4 || !t[solid[0]].Is("SELECT") || !t[solid[1]].IsSymbol("*") || !t[solid[2]].Is("FROM")
        || t[solid[3]].kind != TSqlToken::Word)
        return Sql;
    int next = 4;
    static const char *const ends[] = {"WHERE", "ORDER", "GROUP", "HAVING", "LIMIT"};
    const auto isEnd = [&](int k) {
        for (const char *e : ends)
            if (t[solid[k]].Is(e))
                return true;
        return false;
    };
    // A word that begins no clause is taken as an alias. Whatever follows it must begin a clause;
    // "FROM t AS x" does not pass this and keeps its star.
    if (next < solid.size() && t[solid[next]].kind == TSqlToken::Word && !isEnd(next))
        ++next; // an alias
    if (next < solid.size() && !isEnd(next))
        return Sql; // a join, a second table, a schema name
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QSqlRecord rec = Db.record(t[solid[3]].text);
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) {
        if (!plain.match(rec.fieldName(i)).hasMatch())
            return Sql; // only plain names: SQLite would take a quoted unknown name for a text
        names << rec.fieldName(i);
    }
    // No columns known for this table: the star stays, and preparing the text reports the error if
    // there is one.
    if (names.isEmpty())
        return Sql;
    QString r;
    for (int i = 0; i < t.size(); ++i)
        r += i == solid[1] ? names.join(QStringLiteral(", ")) : t[i].text;
    return r;
}

// Whether Neu would reach the driver exactly as Alt did: numbers and texts of
// the same type and value; anything else is handed over again.
static bool GleichGebunden(const QVariant &Alt, const QVariant &Neu)
{
    // Different types bind differently even for equal numbers, so the type is compared before the
    // value. An invalid value, which is also the state of a parameter not yet bound, is bound
    // again.
    if (!Alt.isValid() || !Neu.isValid() || Alt.metaType() != Neu.metaType())
        return false;
    switch (Neu.typeId()) {
    case QMetaType::Int:
        return Alt.toInt() == Neu.toInt();
    case QMetaType::UInt:
        return Alt.toUInt() == Neu.toUInt();
    case QMetaType::LongLong:
        return Alt.toLongLong() == Neu.toLongLong();
    case QMetaType::ULongLong:
        return Alt.toULongLong() == Neu.toULongLong();
    case QMetaType::Double: {
        const double a = Alt.toDouble(), n = Neu.toDouble();
        return std::memcmp(&a, &n, sizeof a) == 0; // -0.0 and NaN as they are
    }
    case QMetaType::QString: {
        const QString *a = static_cast<const QString *>(Alt.constData());
        const QString *n = static_cast<const QString *>(Neu.constData());
        // A null text is bound as NULL and an empty one as a text, yet == calls them equal.
        return a->isNull() == n->isNull() && *a == *n;
    }
    default:
        return false;
    }
}

// SQLite's schema version (-1 when it cannot be read).
static qint64 SchemaVersionOf(QSqlQuery &Probe)
{
    TFinish done{Probe};
    return Probe.exec() && Probe.next() ? Probe.value(0).toLongLong() : -1;
}

// Looks in this query's statements, then in the thread's pool, and prepares a new one last. Fresh
// tells Run whether a failure can be due to an outdated preparation. The reference is good until
// the statement is dropped or pushed out by others.
TQuery::TStatement &TQuery::StatementFor(const QSqlDatabase &Db, TDbBackend B, const QString &Sql, bool &Fresh)
{
    Fresh = false;
    // Read before anything is prepared: if another thread changes the schema meanwhile, the new
    // statement carries the older number and is prepared anew at its next use.
    const int generation = SchemaGeneration.load(std::memory_order_relaxed);
    const QSqlDriver *driver = Db.driver();
    for (size_t i = 0; i < FStatements.size(); ++i) {
        TStatement &s = *FStatements[i];
        if (s.Text != Sql || s.Connection != FDatabaseName || s.Driver != driver)
            continue;
        // Outdated: it is removed and the search goes on below. s refers to a destroyed object
        // from here on.
        if (s.Generation != generation || (s.SchemaProbe && SchemaVersionOf(*s.SchemaProbe) != s.SchemaVersion)) {
            FStatements.erase(FStatements.begin() + std::ptrdiff_t(i));
            break;
        }
        // Moves entry i to the front and the ones before it back by one: A, B, C with i = 2
        // becomes C, A, B. The last entry is thus the one unused for longest.
        std::rotate(FStatements.begin(), FStatements.begin() + std::ptrdiff_t(i), FStatements.begin() + std::ptrdiff_t(i) + 1);
        return *FStatements.front();
    }
    // a statement of a query that went
    if (std::vector<std::unique_ptr<TStatement>> *pool = Pool()) {
        for (size_t i = 0; i < pool->size(); ++i) {
            TStatement &s = *(*pool)[i];
            if (s.Text != Sql || s.Connection != FDatabaseName || s.Driver != driver)
                continue;
            // Taken out of the pool in any case. If it proves outdated it is destroyed with taken
            // when the loop is left, and s stays usable until then.
            std::unique_ptr<TStatement> taken = std::move((*pool)[i]);
            pool->erase(pool->begin() + std::ptrdiff_t(i));
            if (s.Generation != generation || (s.SchemaProbe && SchemaVersionOf(*s.SchemaProbe) != s.SchemaVersion))
                break;
            FStatements.insert(FStatements.begin(), std::move(taken));
            // Pushes out the statement unused for longest; the one just inserted stands at the
            // front and stays.
            if (FStatements.size() > KeptPerQuery)
                FStatements.pop_back();
            return *FStatements.front();
        }
    }
    Fresh = true;
    auto s = std::make_unique<TStatement>();
    s->Connection = FDatabaseName;
    s->Driver = driver;
    s->Generation = generation;
    s->Text = Sql;
    s->Info = Analyse(Sql);
    s->Query = std::make_unique<QSqlQuery>(Db);
    s->Query->setForwardOnly(true);
    QString prepared = s->Info.Positional;
    if (B == TDbBackend::SQLite && s->Info.Star) {
        // The order matters: NamedColumns asks for the table's columns, which have to be the
        // current ones.
        RefreshSchema(*s->Query);
        prepared = NamedColumns(Db, prepared);
    }
    // SQLite prepares every text; the servers keep the text protocol for
    // statements without parameters, as they always had it
    s->Prepared = !s->Info.Names.isEmpty() || B == TDbBackend::SQLite;
    // On failure s goes with the exception and nothing has entered the list.
    if (s->Prepared && !s->Query->prepare(prepared))
        throw ErrorOf(s->Query->lastError(), B);
    // Fixed when the text has no star or when NamedColumns replaced it, which shows in the changed
    // text. Open may then use the field list again without comparing columns.
    s->FixedColumns = !s->Info.Star || prepared != s->Info.Positional;
    // The star could not be replaced, so the schema version is noted right after preparing, and
    // StatementFor compares it before each reuse.
    if (B == TDbBackend::SQLite && s->Info.Star && prepared == s->Info.Positional) {
        s->SchemaProbe = std::make_unique<QSqlQuery>(Db);
        s->SchemaProbe->setForwardOnly(true);
        if (s->SchemaProbe->prepare(QStringLiteral("PRAGMA schema_version")))
            s->SchemaVersion = SchemaVersionOf(*s->SchemaProbe);
    }
    FStatements.insert(FStatements.begin(), std::move(s));
    if (FStatements.size() > KeptPerQuery)
        FStatements.pop_back();
    return *FStatements.front();
}

// Binds and executes the query's text; the statement is left executed, not finished.
TQuery::TStatement &TQuery::Run(TDbBackend &B)
{
    QSqlDatabase db = DatabaseOf(FDatabaseName);
    // Also tells the caller the backend, which Open needs for reading the rows.
    const TDbBackend b = B = BackendOf(db);
    const QString &sql = FSql.Text();
    bool fresh = false;
    TStatement &first = StatementFor(db, b, sql, fresh);
    // A kept statement that fails is prepared anew once: the table may have
    // changed under it (a server keeps the columns of the first preparation).
    try {
        return Execute(first, b);
    } catch (const EDatabaseError &) {
        if (fresh)
            throw;
    }
    // Execute has dropped a statement that the database refused, so another is taken or prepared
    // here. An error that has nothing to do with the preparation, such as a duplicate key, comes
    // again from this second run and reaches the caller.
    return Execute(StatementFor(db, b, sql, fresh), b);
}

// Binds and executes one statement; a failing one is dropped.
TQuery::TStatement &TQuery::Execute(TStatement &s, TDbBackend b)
{
    QSqlQuery &q = *s.Query;
    bool ok;
    if (!s.Prepared) {
        ok = q.exec(s.Text);
    } else {
        const int n = int(s.Info.Names.size());
        // New entries are invalid, which GleichGebunden treats as different, so the first run
        // binds each parameter.
        if (s.Bound.size() != n)
            s.Bound = QVector<QVariant>(n);
        for (int i = 0; i < n; ++i) {
            const auto at = FParamIndex.constFind(s.Info.Keys[i]);
            const TParam *p = at == FParamIndex.constEnd() ? nullptr : FParams[*at].get();
            // A parameter that was not given since the last Clear or SetText stops the run,
            // because the driver may still hold the value of an earlier one.
            if (!p || !p->IsAssigned())
                throw EDatabaseError(QStringLiteral("Der Parameter \"%1\" hat keinen Wert.").arg(s.Info.Names[i]));
            QVariant v = BindValue(p->Value(), b);
            QVariant &alt = s.Bound[i];
            if (GleichGebunden(alt, v))
                continue;
            q.bindValue(i, v);
            // Noted together with handing the value to the driver. If a later parameter is missing
            // and the loop throws, Bound and the driver still agree.
            alt = std::move(v);
        }
        ok = q.exec();
    }
    if (!ok) {
        // Copied before the statement, which owns the query with the error, is destroyed.
        const EDatabaseError e = ErrorOf(q.lastError(), b);
        DropStatement(s);
        throw e;
    }
    NoteWrite(s.Info);
    if (s.Info.Ddl)
        ++SchemaGeneration;
    return s;
}

TParam &TQuery::ParamByName(const QString &Name)
{
    // a name asked for again in the same spelling needs no lower-case copy
    const auto same = FParamSpelling.constFind(Name);
    if (same != FParamSpelling.constEnd()) {
        // FParams does not shrink, so the numbers in both indexes stay right, and the objects are
        // held by pointer, so a reference to a parameter survives the adding of others.
        TParam &p = *FParams[*same];
        if (!p.IsAssigned() && p.FName != Name)
            p.FName = Name;
        return p;
    }
    // Asking for an unknown name creates the parameter. A misspelt name is therefore not reported
    // here; Execute then misses the value of the real one.
    const QString key = ParamKey(Name);
    const auto at = FParamIndex.constFind(key);
    if (at != FParamIndex.constEnd()) {
        TParam &p = *FParams[*at];
        if (!p.IsAssigned() && p.FName != Name)
            p.FName = Name; // a dropped one comes back under this spelling
        // Further spellings are still found through the lower-case key; the limit bounds what many
        // variants of a name can take up.
        if (FParamSpelling.size() < 256)
            FParamSpelling.insert(Name, *at);
        return p;
    }
    if (FParamIndex.isEmpty())
        FParamIndex.reserve(64);
    // The size before push_back is the number the new parameter will have, so both entries come
    // first.
    FParamSpelling.insert(Name, FParams.size());
    FParamIndex.insert(key, FParams.size());
    FParams.push_back(std::make_unique<TParam>(Name));
    return *FParams.back();
}

void TQuery::ClearParams()
{
    // the objects stay for the parameters of the next text: none of them counts as given
    for (auto &p : FParams)
        p->Verwerfen();
}

// Reads the whole result into memory before the dataset becomes active: if running or reading
// fails, it stays closed.
void TQuery::Open()
{
    Close();
    TDbBackend b;
    TStatement &s = Run(b);
    std::shared_ptr<TFieldList> fields;
    std::vector<QVector<QVariant>> rows;
    {
        // Finishes the statement when the block ends, also when reading throws, while it stays
        // prepared for the next run.
        TFinish done{*s.Query};
        if (s.Query->isSelect()) {
            // With fixed columns the list of the last run fits without a look at the record.
            // Otherwise FieldsOf compares and keeps it if the columns are the same.
            fields = s.Fields && s.FixedColumns ? s.Fields : FieldsOf(*this, s.Query->record(), s.Fields);
            s.Fields = fields;
            rows = ReadRows(*s.Query, *fields, b);
            FRowsAffected = 0;
        } else {
            // A statement without a result leaves an open dataset with no fields and no rows.
            fields = std::make_shared<TFieldList>();
            FRowsAffected = s.Query->numRowsAffected();
        }
    }
    // Its text will hardly fit the new schema, and its generation is already outdated. The result
    // is held by fields and rows, so s may go.
    if (s.Info.Ddl)
        DropStatement(s);
    SetResult(std::move(fields), std::move(rows));
}

// The dataset stays closed afterwards; what remains is the number of rows, which has to be read
// before the statement is finished.
void TQuery::ExecSQL()
{
    Close();
    TDbBackend b;
    TStatement &s = Run(b);
    {
        TFinish done{*s.Query};
        FRowsAffected = s.Query->numRowsAffected();
    }
    if (s.Info.Ddl)
        DropStatement(s);
}

QString TQuery::TargetTable() const
{
    if (!FUpdateTable.isEmpty())
        return FUpdateTable;
    // Takes the first FROM outside parentheses: "SELECT Nr, (SELECT MAX(n) FROM x) FROM Kunden K"
    // gives "Kunden". In a join that is the first table. A text without such a FROM gives an empty
    // name, and saving throws.
    const QList<TSqlToken> toks = SqlTokenize(FSql.Text());
    int depth = 0;
    for (int i = 0; i < toks.size(); ++i) {
        const TSqlToken &t = toks[i];
        if (t.IsSymbol("("))
            ++depth;
        else if (t.IsSymbol(")"))
            --depth;
        else if (depth == 0 && t.Is("FROM")) {
            QString name;
            for (int j = i + 1; j < toks.size(); ++j) {
                const TSqlToken &u = toks[j];
                // Blanks before the name are skipped, the first one after it ends the name, so an
                // alias is left out. Points are taken in, so "dbo.Kunden" stays whole.
                if (u.kind == TSqlToken::Space || u.kind == TSqlToken::Comment) {
                    if (!name.isEmpty())
                        break;
                    continue;
                }
                if (u.kind == TSqlToken::Word || u.IsSymbol("."))
                    name += u.text;
                else
                    break;
            }
            return name;
        }
    }
    return QString();
}

// ---- TTable ----

TTable::TTable(QString Name) : TDataSet(std::move(Name)) {}

void TTable::Bind(const QString &ConnectionName, const QString &Prefix, const QString &Table)
{
    SetDatabaseName(ConnectionName);
    // Only the prefix is turned to upper case: "ab_" and "Kunden" give "AB_Kunden".
    FTableName = Prefix.toUpper() + Table;
}

// The WHERE condition of the rows after (before) the key of Anchor in key order.
QString TTable::KeyCondition(TFrom From, const QVector<QVariant> &Anchor, QVariantMap &Params) const
{
    // The first and the last page need no condition.
    if (From == TFrom::Start || From == TFrom::End)
        return QString();
    const QSqlDriver *d = Database().driver();
    const QString less = From == TFrom::Before ? QStringLiteral(" < ") : QStringLiteral(" > ");
    QStringList terms;
    // Compares a key of several columns like one value. For the columns A and B the rows after the
    // anchor are (A > :k0) OR (A = :k0 AND B > :k1): term j wants equality in the columns before j
    // and a difference in column j.
    for (int j = 0; j < FKeyNames.size(); ++j) {
        QStringList parts;
        for (int k = 0; k <= j; ++k) {
            const QString p = QStringLiteral("k%1").arg(k);
            // To include the anchor itself, ">=" stands in the last column of the last term only.
            // In an earlier term it would let in rows that are equal there but smaller further on.
            const QString op = k < j ? QStringLiteral(" = ")
                : (From == TFrom::AtOrAfter && j == FKeyNames.size() - 1) ? QStringLiteral(" >= ") : less;
            parts << d->escapeIdentifier(FKeyNames[k], QSqlDriver::FieldName) + op + QStringLiteral(":") + p;
            Params.insert(p, Anchor.value(FKeyIndex[k]));
        }
        terms << QStringLiteral("(") + parts.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    }
    return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR "));
}

// The statement of one page of rows in key order: from the table's start or
// end, or next to the key of Anchor.
QString TTable::PageSql(TFrom From, const QVector<QVariant> &Anchor, QVariantMap &Params) const
{
    const QSqlDatabase db = Database();
    const bool mssql = BackendOf(db) == TDbBackend::MSSQL;
    // Backward pages are sorted downwards so that the limit keeps the rows next to the anchor.
    // With pages of 100 rows and an anchor of 300, an upward order would return 1 to 100 instead
    // of 200 to 299.
    const bool down = From == TFrom::Before || From == TFrom::End;
    QStringList order;
    for (const QString &k : FKeyNames)
        order << db.driver()->escapeIdentifier(k, QSqlDriver::FieldName) + (down ? QStringLiteral(" DESC") : QString());
    // SQL Server takes the limit as TOP before the columns, the others as LIMIT at the end.
    const QString n = QString::number(PageSize);
    return (mssql ? QStringLiteral("SELECT TOP ") + n + QStringLiteral(" * FROM ") : QStringLiteral("SELECT * FROM "))
        + FTableName + KeyCondition(From, Anchor, Params) + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "))
        + (mssql ? QString() : QStringLiteral(" LIMIT ") + n);
}

// Needs the fields that Open has set, as it reads the rows by their types. The window and the
// cursor are left to the caller.
std::vector<QVector<QVariant>> TTable::Page(TFrom From, const QVector<QVariant> &Anchor) const
{
    QSqlDatabase db = DatabaseOf(FDatabaseName);
    const TDbBackend b = BackendOf(db);
    QVariantMap params;
    const QString sql = PageSql(From, Anchor, params);
    QSqlQuery q(db);
    TFinish done{q};
    RunSql(q, b, sql, LookupIn(params), true);
    std::vector<QVector<QVariant>> rows = ReadRows(q, *FFields, b);
    // Undoes the downward order of PageSql, so that FRows runs in key order in every case.
    if (From == TFrom::Before || From == TFrom::End)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// With a primary key the first page is loaded and further ones follow as the cursor moves. Without
// a key there is nothing to continue from, so the whole table is read.
void TTable::Open()
{
    Close();
    FKeyNames.clear();
    FKeyIndex.clear();
    FCount = -1;
    FWindowStart = -1;
    if (FTableName.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Kein Tabellenname angegeben").arg(FName));
    QSqlDatabase db = DatabaseOf(FDatabaseName);
    const TDbBackend b = BackendOf(db);
    const QSqlIndex key = db.primaryIndex(FTableName);
    for (int i = 0; i < key.count(); ++i)
        FKeyNames << key.fieldName(i);
    const QString all = QStringLiteral("SELECT * FROM ") + FTableName;
    QVariantMap none;
    std::shared_ptr<TFieldList> fields;
    std::vector<QVector<QVariant>> rows;
    // Runs twice at most: if a key column is missing from the result, the second round goes
    // without the key and meets no further obstacle. Each round ends its own statement.
    for (;;) {
        QSqlQuery q(db);
        TFinish done{q};
        RunSql(q, b, FKeyNames.isEmpty() ? all : PageSql(TFrom::Start, {}, none), LookupIn(none), true);
        fields = FieldsOf(*this, q.record(), nullptr);
        FKeyIndex.clear();
        for (const QString &k : std::as_const(FKeyNames))
            if (TField *f = fields->Find(k))
                FKeyIndex << f->Index();
        if (FKeyIndex.size() < FKeyNames.size()) {
            FKeyNames.clear(); // a key the result does not show: all rows at once
            FKeyIndex.clear();
            continue;
        }
        rows = ReadRows(q, *fields, b);
        break;
    }
    // The window begins at the first row of the table. -1 would mean that its position is not
    // known and must be counted.
    FWindowStart = 0;
    SetResult(std::move(fields), std::move(rows));
}

bool TTable::FindKey(const QVariantList &Key)
{
    CheckBrowseMode();
    if (FState == dsInactive)
        return false;
    // Compared as texts, so that a key given as "5" finds the number 5.
    auto Gleich = [&](const QVector<QVariant> &Row) {
        for (int k = 0; k < FKeyIndex.size() && k < Key.size(); ++k)
            if (Row.value(FKeyIndex[k]).toString() != Key.at(k).toString())
                return false;
        return true;
    };
    // a table without a key has no rows to find by it
    if (FKeyIndex.isEmpty() || Key.size() != FKeyIndex.size())
        return false;
    // A row as wide as the table with only the key filled in, as KeyCondition picks the values by
    // field number.
    QVector<QVariant> Anchor(FieldCount());
    for (int k = 0; k < FKeyIndex.size(); ++k)
        Anchor[FKeyIndex[k]] = Key.at(k);
    std::vector<QVector<QVariant>> rows = Page(TFrom::AtOrAfter, Anchor);
    // If the key does not exist, the page begins with the next greater one. The search has then
    // failed, and the window and cursor are still the old ones.
    if (rows.empty() || !Gleich(rows.front()))
        return false;
    FRows = std::move(rows);
    FWindowStart = -1;
    FCursor = 0;
    // There may be rows on both sides of the window; with a flag set, Prior or Next would not ask
    // for them.
    FEofFlag = FBofFlag = false;
    return true;
}

void TTable::LoadFirst()
{
    // Without a key all rows are in memory already. With one, the page is read anew and shows what
    // others have changed meanwhile.
    if (FKeyIndex.isEmpty())
        return;
    FRows = Page(TFrom::Start, {});
    FWindowStart = 0;
}

void TTable::LoadLast()
{
    if (FKeyIndex.isEmpty())
        return;
    FRows = Page(TFrom::End, {});
    // How many rows lie before the window is not known here; RecNo counts them when asked.
    FWindowStart = -1;
}

bool TTable::LoadAfter(const QVector<QVariant> &Row)
{
    if (FKeyIndex.isEmpty())
        return false;
    std::vector<QVector<QVariant>> rows = Page(TFrom::After, Row);
    if (rows.empty())
        return false;
    // The new window begins where the old one ended: start 0 with 100 rows gives 100. When a row
    // was deleted just before, FRows is already one shorter and the sum is still right.
    if (FWindowStart >= 0)
        FWindowStart += int(FRows.size());
    FRows = std::move(rows);
    return true;
}

bool TTable::LoadBefore(const QVector<QVariant> &Row)
{
    if (FKeyIndex.isEmpty())
        return false;
    std::vector<QVector<QVariant>> rows = Page(TFrom::Before, Row);
    if (rows.empty())
        return false;
    // Start 200 with 100 rows loaded before it gives 100. If the position was unknown, or more
    // rows came than should lie before the window, it becomes -1 and is counted again on demand.
    FWindowStart = FWindowStart >= int(rows.size()) ? FWindowStart - int(rows.size()) : -1;
    FRows = std::move(rows);
    return true;
}

void TTable::Inserted(const QVector<QVariant> &Row)
{
    // The number of rows is counted anew at the next question.
    FCount = -1;
    // A key column still empty, such as one the database numbers itself, gives no place to look
    // for the row; it is then added to the end of the window.
    bool keyed = !FKeyIndex.isEmpty();
    for (int i : std::as_const(FKeyIndex))
        keyed = keyed && !Row.value(i).isNull();
    std::vector<QVector<QVariant>> rows;
    if (keyed)
        rows = Page(TFrom::AtOrAfter, Row);
    if (rows.empty()) {
        TDataSet::Inserted(Row);
        return;
    }
    // the new row in its place of the key order
    FRows = std::move(rows);
    // The position of the new window is not known, and rows may lie on both sides of it.
    FWindowStart = -1;
    FCursor = 0;
    FEofFlag = FBofFlag = false;
}

void TTable::Deleted(const QVector<QVariant> &Row)
{
    // Saves a new count; -1, not counted yet, stays as it is.
    if (FCount > 0)
        --FCount;
    // If rows of the window follow the deleted one, or everything is in memory, moving the cursor
    // is enough.
    if (FKeyIndex.isEmpty() || FCursor < int(FRows.size())) {
        TDataSet::Deleted(Row);
        return;
    }
    // the last row of the window went: the next row takes its place
    if (LoadAfter(Row))
        FCursor = 0;
    else if (!FRows.empty())
        FCursor = int(FRows.size()) - 1;
    else if (LoadBefore(Row))
        FCursor = int(FRows.size()) - 1;
    else
        FCursor = -1;
    FEofFlag = FRows.empty();
    // The first row of the window is the first of the table only when the window begins at 0.
    // Elsewhere Bof stays false, so that Prior loads the page before.
    FBofFlag = FCursor < 0 || (FCursor == 0 && FWindowStart == 0);
}

int TTable::RecordCount() const
{
    if (FState == dsInactive)
        return 0;
    // Without a key FRows is the whole table.
    if (FKeyIndex.isEmpty())
        return int(FRows.size());
    // Counted once and kept until the table is opened again or a row is inserted, so rows added by
    // others meanwhile do not show in it.
    if (FCount < 0) {
        QSqlDatabase db = DatabaseOf(FDatabaseName);
        QSqlQuery q(db);
        TFinish done{q};
        RunSql(q, BackendOf(db), QStringLiteral("SELECT COUNT(*) FROM ") + FTableName,
               [](const QString &) { return nullptr; }, true);
        FCount = q.next() ? q.value(0).toInt() : 0;
    }
    return FCount;
}

int TTable::RecNo() const
{
    // The base class counts within FRows, which is right when all rows are there. From here on the
    // window has at least one row, so front below exists.
    if (FKeyIndex.isEmpty() || FCursor < 0 || FState == dsInactive)
        return TDataSet::RecNo();
    if (FWindowStart < 0) {
        QSqlDatabase db = DatabaseOf(FDatabaseName);
        QVariantMap params;
        // Counts the rows whose key lies before that of the window's first row. With 250 of them
        // and the cursor at 3, the row number is 250 + 3 + 1 = 254.
        const QString where = KeyCondition(TFrom::Before, FRows.front(), params);
        QSqlQuery q(db);
        TFinish done{q};
        RunSql(q, BackendOf(db), QStringLiteral("SELECT COUNT(*) FROM ") + FTableName + where, LookupIn(params), true);
        FWindowStart = q.next() ? q.value(0).toInt() : 0;
    }
    return FWindowStart + FCursor + 1;
}

// ---- helpers ----

int ExecBound(const QString &ConnectionName, const QString &Sql, const QVariantMap &Params)
{
    QSqlDatabase db = DatabaseOf(ConnectionName);
    QSqlQuery q(db);
    TFinish done{q};
    // The map tells upper from lower case while parameter names do not, hence the walk over its
    // entries.
    RunSql(q, BackendOf(db), Sql, [&](const QString &n) -> const QVariant * {
        for (auto it = Params.constBegin(); it != Params.constEnd(); ++it)
            if (it.key().compare(n, Qt::CaseInsensitive) == 0)
                return &it.value();
        return nullptr;
    }, true);
    return q.numRowsAffected();
}

qint64 InsertWithNextNumber(const std::function<qint64()> &NextNumber, const std::function<void(qint64)> &Insert,
                            int MaxTries)
{
    // Between asking for a number and inserting, another user may take it. The unique key then
    // refuses the row and the next free number is tried. Insert is called at most MaxTries times;
    // other errors pass through at once.
    for (int attempt = 1;; ++attempt) {
        const qint64 nr = NextNumber();
        try {
            Insert(nr);
            return nr;
        } catch (const EDatabaseError &e) {
            if (!e.IsUniqueViolation() || attempt >= MaxTries)
                throw;
        }
    }
}

qint64 NextNumberOf(const QString &ConnectionName, const QString &Table, const QString &Column, const QString &Where,
                    const QVariantMap &Params, qint64 Start)
{
    QSqlDatabase db = DatabaseOf(ConnectionName);
    QSqlQuery q(db);
    TFinish done{q};
    // Table, Column and Where become part of the text as they are, while values belong into
    // Params. Nothing is reserved: two callers can get the same number until one has inserted it,
    // which is what InsertWithNextNumber is for.
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(Column, Table);
    if (!Where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + Where;
    RunSql(q, BackendOf(db), sql, [&](const QString &n) -> const QVariant * {
        for (auto it = Params.constBegin(); it != Params.constEnd(); ++it)
            if (it.key().compare(n, Qt::CaseInsensitive) == 0)
                return &it.value();
        return nullptr;
    }, true);
    // MAX over no rows gives one row with NULL, so an empty table begins at Start. With 41 as the
    // highest number the result is 42.
    if (!q.next() || q.value(0).isNull())
        return Start;
    return q.value(0).toLongLong() + 1;
}

// ---- change marks ----

void NoteConnectionOpened(const QString &ConnectionName)
{
    TWriteBook &b = WriteBook();
    QMutexLocker l(&b.Lock);
    // Serials begin at 1, so 0 can stand for a connection that was not noted. Opening the same
    // name again gives it a new number, and marks made before no longer match.
    b.Connections[ConnectionName] = ++b.Opened;
    b.Openings = b.Opened;
}

void NoteTableWrite(const QString &Table)
{
    // Counts a write that did not run through the statements here as if one had written the table.
    // An empty name counts for all tables.
    TSqlInfo i;
    i.Writes = true;
    i.Table = Table.section(u'.', -1).toLower();
    NoteWrite(i);
}

TMarkTables::TMarkTables(const QStringList &Tables)
{
    for (const QString &t : Tables)
        FSlots.append(BookSlot(t.section(u'.', -1).toLower()));
}

namespace {

// This process's writes to the tables since its start.
quint64 WritesTo(const TMarkTables &Tables)
{
    TWriteBook &b = WriteBook();
    // The counters only grow, so equal sums mean that none of them has changed. Writes on any
    // connection of the process are included.
    quint64 w = b.Any;
    for (const int s : Tables.Slots())
        w += b.Writes[s];
    return w;
}

// The same sum for tables given by name, with the slots from the cache of this thread.
quint64 WritesTo(const QStringList &Tables)
{
    TWriteBook &b = WriteBook();
    quint64 w = b.Any;
    for (const QString &t : Tables)
        w += b.Writes[BookSlotOf(t)];
    return w;
}

// Which opening of the connection, and its backend: the last answer of this
// thread while no connection was opened since.
struct TOpening {
    QString Name;
    quint64 Openings = 0;
    quint64 Serial = 0;
    TDbBackend Backend = TDbBackend::SQLite;
    bool Known = false;
};

const TOpening &OpeningOf(const QString &ConnectionName)
{
    thread_local TOpening o;
    TWriteBook &b = WriteBook();
    // Read before the look-up: if a connection is opened in between, the answer is kept under the
    // older number and is looked up again next time.
    const quint64 Openings = b.Openings;
    // the same text as the name kept (that copy keeps it alive), or an equal one
    if (o.Known && o.Openings == Openings &&
        ((o.Name.constData() == ConnectionName.constData() && o.Name.size() == ConnectionName.size()) ||
         o.Name == ConnectionName))
        return o;
    quint64 Serial;
    {
        QMutexLocker l(&b.Lock);
        Serial = b.Connections.value(ConnectionName);
    }
    // A connection that was not noted is not asked for its backend, as it may not exist.
    o = {ConnectionName, Openings, Serial, Serial ? BackendOf(ConnectionName) : TDbBackend::SQLite, true};
    return o;
}

// A mark without the writes: the transaction's state and the opening.
TChangeMark TransactionBase(const QString &ConnectionName)
{
    // the last answer of this thread while no transaction changed and no connection was opened
    struct TLetzte {
        QString Name;
        quint64 Changes = 0, Openings = 0;
        TChangeMark Mark;
        bool Known = false;
    };
    thread_local TLetzte L;
    const quint64 Changes = TransactionChanges();
    const quint64 Openings = WriteBook().Openings;
    // Comparing the text pointers first spares comparing the names in the usual case of the same
    // string being passed again.
    if (L.Known && L.Changes == Changes && L.Openings == Openings &&
        ((L.Name.constData() == ConnectionName.constData() && L.Name.size() == ConnectionName.size()) ||
         L.Name == ConnectionName))
        return L.Mark;
    TChangeMark m;
    const quint64 Stand = TransactionState(ConnectionName);
    // Without a transaction, or after the database has ended it by itself, the state is 0 and the
    // mark stays invalid.
    if (Stand != 0) {
        const TOpening &o = OpeningOf(ConnectionName);
        if (o.Backend != TDbBackend::MSSQL) {
            m.Connection = o.Serial;
            // The transaction's state takes the place of the data version: it changes when a part
            // is rolled back, which takes writes away although their count stays.
            m.DataVersion = qint64(Stand);
            m.Valid = m.Connection != 0;
        }
    }
    L = {ConnectionName, Changes, Openings, m, true};
    return m;
}

template <typename T> TChangeMark TransactionMarkOf(const QString &ConnectionName, const T &Tables)
{
    TChangeMark m = TransactionBase(ConnectionName);
    // An invalid mark must not be used for comparison, so the sum is spared.
    if (m.Valid)
        m.Writes = WritesTo(Tables);
    return m;
}

} // namespace

TChangeMark TransactionMark(const QString &ConnectionName, const QStringList &Tables)
{
    return TransactionMarkOf(ConnectionName, Tables);
}

TChangeMark TransactionMark(const QString &ConnectionName, const TMarkTables &Tables)
{
    return TransactionMarkOf(ConnectionName, Tables);
}

void TransactionMarks(const QString &ConnectionName, const TMarkTables *Tables, int Count, TChangeMark *Marks)
{
    // The transaction and the opening are looked up once for all marks. Marks must have room for
    // Count entries, and Tables must hold as many.
    const TChangeMark m = TransactionBase(ConnectionName);
    for (int i = 0; i < Count; ++i) {
        Marks[i] = m;
        if (m.Valid)
            Marks[i].Writes = WritesTo(Tables[i]);
    }
}

TChangeMark ChangeMark(const QString &ConnectionName, const QStringList &Tables)
{
    // The mark stays invalid for the servers, a closed connection and a failed query; the caller
    // then cannot reuse what it has kept.
    TChangeMark m;
    QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    if (!db.isOpen() || BackendOf(db) != TDbBackend::SQLite)
        return m;
    {
        // asked before every reuse of kept rows: the statement is kept too
        thread_local TQuery q(QStringLiteral("Datenstand"));
        // The text is set once per thread; changing the connection closes the query but keeps its
        // statements.
        if (q.SQL().Count() == 0)
            q.SQL().Add(QStringLiteral("PRAGMA data_version"));
        if (q.DatabaseName() != ConnectionName)
            q.SetDatabaseName(ConnectionName);
        try {
            q.Open();
        } catch (const EDatabaseError &) {
            q.Close();
            return m;
        }
        if (q.Eof() || q.FieldCount() < 1) {
            q.Close();
            return m;
        }
        // SQLite changes this number when another connection has committed to the file, but not
        // for commits of the connection that asks. The process's own writes are covered by Writes.
        m.DataVersion = q.Fields(0).AsLargeInt();
        q.Close();
    }
    {
        TWriteBook &b = WriteBook();
        QMutexLocker l(&b.Lock);
        // The numbers of data_version can be compared on one and the same connection only, so the
        // mark carries the serial of its opening.
        m.Connection = b.Connections.value(ConnectionName);
    }
    m.Writes = WritesTo(Tables);
    m.Valid = m.Connection != 0;
    return m;
}

// ---- positional writes ----

namespace {
QMutex WriteRegistryLock;
// counts the connections' closes (ReleaseStatements): a statement kept from
// the last run is checked against its connection again after one
std::atomic<quint64> PositionalCloses{0};
// Each positional write with the thread that made it, for the same reason as the registry of the
// queries; used under WriteRegistryLock.
QHash<TPositionalWrite *, QThread *> &WriteRegistry()
{
    static QHash<TPositionalWrite *, QThread *> r;
    return r;
}

sqlite3 *SqliteHandle(const QSqlDatabase &Db)
{
    // The type name is checked before the cast, as drivers hand out different handles in the same
    // QVariant. Null means that Run goes through QtSql instead.
    const QVariant H = Db.driver() ? Db.driver()->handle() : QVariant();
    if (!H.isValid() || qstrcmp(H.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(H.constData());
}

MYSQL *MariaDbHandle(const QSqlDatabase &Db)
{
    // Checked like the SQLite handle; another driver gives null.
    const QVariant H = Db.driver() ? Db.driver()->handle() : QVariant();
    if (!H.isValid() || qstrcmp(H.typeName(), "MYSQL*") != 0)
        return nullptr;
    return *static_cast<MYSQL *const *>(H.constData());
}

EDatabaseError MariaDbError(MYSQL_STMT *S)
{
    // Reads the error of the last call on S, so nothing else may be called on it before. The codes
    // for a duplicate are the same as in IsUniqueError.
    const unsigned Code = mysql_stmt_errno(S);
    QString Msg = QString::fromUtf8(mysql_stmt_error(S)).trimmed();
    if (Msg.isEmpty())
        Msg = QStringLiteral("Unbekannter Datenbankfehler");
    return EDatabaseError(Msg, QString::number(Code), Code == 1062 || Code == 1586);
}

// One value for MariaDB's binary protocol, as QtSql's driver sends it; the
// buffers live in Puffer until the statement has run.
struct TMariaDbWert {
    // The MYSQL_BIND of a parameter points into this object. It must neither move nor be destroyed
    // between binding and executing.
    long long Ganz = 0;
    double Zahl = 0;
    QByteArray Text;
    MYSQL_TIME Zeit{};
    my_bool Null = 0;
    unsigned long Laenge = 0;
};

void BindeMariaDb(MYSQL_BIND &B, TMariaDbWert &W, const QVariant &V)
{
    // The binds are reused from run to run, so a flag such as is_unsigned of an earlier value has
    // to go first.
    std::memset(&B, 0, sizeof B);
    // In Qt 6 a QVariant that holds a null text is not null itself, so the value inside is looked
    // at. Invalid dates and times count as NULL too.
    const bool NullerText = (V.typeId() == QMetaType::QString && static_cast<const QString *>(V.constData())->isNull()) ||
                            (V.typeId() == QMetaType::QByteArray && static_cast<const QByteArray *>(V.constData())->isNull()) ||
                            (V.typeId() == QMetaType::QTime && !V.toTime().isValid()) ||
                            (V.typeId() == QMetaType::QDate && !V.toDate().isValid()) ||
                            (V.typeId() == QMetaType::QDateTime && !V.toDateTime().isValid());
    if (!V.isValid() || V.isNull() || NullerText) {
        B.buffer_type = MYSQL_TYPE_NULL;
        return;
    }
    switch (V.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
        W.Ganz = V.toLongLong();
        B.buffer_type = MYSQL_TYPE_LONGLONG;
        B.buffer = &W.Ganz;
        return;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // The bits stay the same and is_unsigned tells the server how to read them, so values
        // above the signed range arrive whole.
        W.Ganz = qint64(V.toULongLong());
        B.buffer_type = MYSQL_TYPE_LONGLONG;
        B.is_unsigned = 1;
        B.buffer = &W.Ganz;
        return;
    case QMetaType::Double:
        W.Zahl = V.toDouble();
        B.buffer_type = MYSQL_TYPE_DOUBLE;
        B.buffer = &W.Zahl;
        return;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: {
        W.Zeit = MYSQL_TIME{}; // the buffer is kept per statement: nothing of an earlier row's value stays
        const QDateTime Dt = V.typeId() == QMetaType::QDate ? QDateTime(V.toDate(), QTime(0, 0))
                           : V.typeId() == QMetaType::QTime ? QDateTime(QDate(), V.toTime())
                                                            : V.toDateTime();
        if (V.typeId() != QMetaType::QTime) {
            W.Zeit.year = unsigned(Dt.date().year());
            W.Zeit.month = unsigned(Dt.date().month());
            W.Zeit.day = unsigned(Dt.date().day());
        }
        const QTime T = V.typeId() == QMetaType::QTime ? V.toTime() : Dt.time();
        W.Zeit.hour = unsigned(T.hour());
        W.Zeit.minute = unsigned(T.minute());
        W.Zeit.second = unsigned(T.second());
        // The field counts microseconds: 250 ms become 250000.
        W.Zeit.second_part = static_cast<unsigned long>(T.msec()) * 1000;
        W.Zeit.time_type = V.typeId() == QMetaType::QTime ? MYSQL_TIMESTAMP_TIME
                         : V.typeId() == QMetaType::QDate ? MYSQL_TIMESTAMP_DATE
                                                          : MYSQL_TIMESTAMP_DATETIME;
        B.buffer_type = V.typeId() == QMetaType::QTime ? MYSQL_TYPE_TIME
                      : V.typeId() == QMetaType::QDate ? MYSQL_TYPE_DATE
                                                       : MYSQL_TYPE_DATETIME;
        B.buffer = &W.Zeit;
        B.buffer_length = sizeof W.Zeit;
        return;
    }
    case QMetaType::QByteArray:
        W.Text = V.toByteArray();
        B.buffer_type = MYSQL_TYPE_BLOB;
        break;
    default:
        W.Text = V.toString().toUtf8();
        B.buffer_type = MYSQL_TYPE_STRING;
        break;
    }
    // Pointer and length are taken after W.Text has its final content, and hold until this W is
    // bound again.
    W.Laenge = static_cast<unsigned long>(W.Text.size());
    B.buffer = const_cast<char *>(W.Text.constData());
    B.buffer_length = W.Laenge;
    B.length = &W.Laenge;
}

EDatabaseError SqliteError(sqlite3 *Handle)
{
    // The extended code tells a unique violation from other broken constraints. Error code and
    // text belong to the last call on the handle, so Run makes this exception before it resets the
    // statement.
    const int Code = sqlite3_extended_errcode(Handle);
    QString Msg = QString::fromUtf8(sqlite3_errmsg(Handle)).trimmed();
    if (Msg.isEmpty())
        Msg = QStringLiteral("Unbekannter Datenbankfehler");
    const bool Unique = Code == SQLITE_CONSTRAINT_UNIQUE || Code == SQLITE_CONSTRAINT_PRIMARYKEY ||
                        Msg.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive);
    return EDatabaseError(Msg, QString::number(Code), Unique);
}

// Binds one value as QtSql's SQLite driver binds it. A text goes as UTF-8
// (what the database stores; Utf8 keeps the bytes until the step), a text
// that is no valid UTF-16 as it is.
int BindSqlite(sqlite3_stmt *S, int At, const QVariant &V, QByteArray &Utf8)
{
    if (!V.isValid() || V.isNull())
        return sqlite3_bind_null(S, At);
    switch (V.typeId()) {
    case QMetaType::QString: {
        const QString *Text = static_cast<const QString *>(V.constData());
        if (Text->isNull())
            return sqlite3_bind_null(S, At);
        // SQLITE_STATIC makes SQLite keep the pointer and not the bytes, so Utf8 has to live until
        // the statement has stepped; the same holds for V where its own bytes are bound.
        if (QStringView(*Text).isValidUtf16()) {
            Utf8 = Text->toUtf8();
            return sqlite3_bind_text(S, At, Utf8.constData(), int(Utf8.size()), SQLITE_STATIC);
        }
        return sqlite3_bind_text16(S, At, Text->utf16(), int(Text->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    case QMetaType::QByteArray: {
        const QByteArray *Bytes = static_cast<const QByteArray *>(V.constData());
        if (Bytes->isNull())
            return sqlite3_bind_null(S, At);
        return sqlite3_bind_blob(S, At, Bytes->constData(), int(Bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
        return sqlite3_bind_int(S, At, V.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // An unsigned int takes this way as well, since its upper half does not fit a signed int.
        return sqlite3_bind_int64(S, At, V.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(S, At, V.toDouble());
    case QMetaType::QTime: {
        const QTime T = V.toTime();
        if (!T.isValid())
            return sqlite3_bind_null(S, At);
        const QString Text = T.toString(QStringLiteral("hh:mm:ss.zzz"));
        // Text ends with this block, so SQLite has to make its own copy.
        return sqlite3_bind_text16(S, At, Text.utf16(), int(Text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    default: {
        const QString Text = V.toString();
        // Types without a case of their own, unsigned 64-bit numbers among them, are stored as
        // text.
        return sqlite3_bind_text16(S, At, Text.utf16(), int(Text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

// The bytes of one run's texts: the room kept from run to run, nothing zeroed.
class TTextPuffer {
public:
    // Forgets the content and keeps the memory for the next run.
    void Leeren() { FBenutzt = 0; }
    // room for N more bytes (never a null pointer: an empty text binds as a text)
    char *Raum(size_t N)
    {
        // Growing moves the bytes, so a pointer from Raum is good until the next call that grows.
        // What has to last is kept as an offset, see TLage. The room counts as used only after
        // Nimm.
        if (!FDaten || FBenutzt + N > FPlatz)
            Wachse(FBenutzt + N);
        return FDaten.get() + FBenutzt;
    }
    void Nimm(size_t N) { FBenutzt += N; }
    size_t Benutzt() const { return FBenutzt; }
    const char *Daten() const { return FDaten.get(); }

private:
    void Wachse(size_t N)
    {
        // At least doubles, so that many small texts cause few moves: with 1024 bytes full, one
        // more byte leads to 2048.
        const size_t Neu = std::max({N, FPlatz * 2, size_t(1024)});
        std::unique_ptr<char[]> D(new char[Neu]);
        if (FBenutzt > 0)
            std::memcpy(D.get(), FDaten.get(), FBenutzt);
        FDaten = std::move(D);
        FPlatz = Neu;
    }
    std::unique_ptr<char[]> FDaten;
    size_t FPlatz = 0;
    size_t FBenutzt = 0;
};

// The UTF-8 of T appended to Out, as QString::toUtf8 writes it; false (Out as
// it was) for a text that is no valid UTF-16.
bool AppendUtf8(TTextPuffer &Out, QStringView T)
{
    // Three bytes per UTF-16 unit are enough in the worst case: one unit gives up to three, and a
    // surrogate pair gives four for two units. No check of the room is needed in the loop.
    char *const Anfang = Out.Raum(size_t(T.size()) * 3);
    char *o = Anfang;
    const char16_t *p = T.utf16();
    const char16_t *const e = p + T.size();
    while (p < e) {
        // four ASCII characters at a time
        if (e - p >= 4 && (p[0] | p[1] | p[2] | p[3]) < 0x80) {
            o[0] = char(p[0]);
            o[1] = char(p[1]);
            o[2] = char(p[2]);
            o[3] = char(p[3]);
            o += 4;
            p += 4;
            continue;
        }
        const char16_t c = *p++;
        // One byte below 0x80, two below 0x800, four for a surrogate pair, else three. "ü" is
        // 0xFC: 0xC0 | 3 and 0x80 | 0x3C give the bytes C3 BC.
        if (c < 0x80) {
            *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // A surrogate without its partner has no UTF-8 form. What was written so far is not
            // claimed with Nimm, so Out is unchanged.
            if (!QChar::isHighSurrogate(c) || p == e || !QChar::isLowSurrogate(*p))
                return false;
            const char32_t u = QChar::surrogateToUcs4(c, *p++);
            *o++ = char(0xF0 | (u >> 18));
            *o++ = char(0x80 | ((u >> 12) & 0x3F));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        } else {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    Out.Nimm(size_t(o - Anfang));
    return true;
}

// Whether the statement begins with the word SELECT (blanks before it only).
bool StartsWithSelect(const QString &Sql)
{
    // A comment before the SELECT makes this false; the statement is then analysed in full, which
    // takes longer but comes to the same result.
    qsizetype i = 0;
    while (i < Sql.size() && Sql[i].isSpace())
        ++i;
    const QStringView Rest = QStringView(Sql).mid(i);
    if (!Rest.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        return false;
    if (Rest.size() == 6)
        return true;
    // The word must end here: "SELECTED" or "SELECT_x" is another name.
    const QChar c = Rest[6];
    return !c.isLetterOrNumber() && c != u'_' && c != u'$';
}

// A text value cut to Width characters (0: as it is).
QStringView Cut(const QString &T, int Width)
{
    // Returns a view without a copy, so T has to outlive it.
    return Width > 0 && T.size() > Width ? QStringView(T).first(Width) : QStringView(T);
}
} // namespace

// The statement of one connection in one of three forms: Stmt on the SQLite handle, MariaStmt on
// the MariaDB handle, or Query through QtSql.
struct TPositionalWrite::TPrepared {
    QString Connection;
    quint64 Opening = 0; // the connection's opening it was prepared on
    TDbBackend Backend = TDbBackend::SQLite;
    sqlite3 *Handle = nullptr;
    sqlite3_stmt *Stmt = nullptr;
    MYSQL *Maria = nullptr;
    MYSQL_STMT *MariaStmt = nullptr;
    std::unique_ptr<QSqlQuery> Query; // the other backends
    TSqlInfo Info;                    // what the statement writes, for the change marks
    // per run, kept for their room: the texts' UTF-8 bound without a copy,
    // where each lies (value, start, length); MariaDB's binds and buffers
    TTextPuffer Texte;
    struct TLage {
        // An offset instead of a pointer, because Texte can move while later texts are added.
        int At = 0;
        size_t Start = 0;
        int Laenge = 0;
    };
    std::vector<TLage> Lagen;
    std::vector<MYSQL_BIND> Binds;
    std::vector<TMariaDbWert> Puffer;
    ~TPrepared()
    {
        // Both calls need the connection to be still open, which is why Release has to run before
        // it is closed.
        if (Stmt)
            sqlite3_finalize(Stmt);
        if (MariaStmt)
            mysql_stmt_close(MariaStmt);
    }
};

TPositionalWrite::TPositionalWrite(QString Sql) : FSql(std::move(Sql))
{
    QMutexLocker l(&WriteRegistryLock);
    // Registered for the creating thread; only that thread's ReleaseStatements reaches this
    // object.
    WriteRegistry().insert(this, QThread::currentThread());
}

TPositionalWrite::~TPositionalWrite()
{
    QMutexLocker l(&WriteRegistryLock);
    // The prepared statements go after this body, when a release can no longer find the object.
    WriteRegistry().remove(this);
}

void TPositionalWrite::Release(const QString &ConnectionName)
{
    // FLast points into FPrepared and may be about to be destroyed.
    FLast = nullptr;
    if (ConnectionName.isEmpty())
        FPrepared.clear();
    else
        std::erase_if(FPrepared, [&](const auto &P) { return P->Connection == ConnectionName; });
}

int TPositionalWrite::Exec(const QString &ConnectionName, const QVector<QVariant> &Values, const QVector<int> &Widths)
{
    return Run(ConnectionName, Values, nullptr, Widths, nullptr);
}

int TPositionalWrite::Exec(const QString &ConnectionName, const TPositionalRow &Row, const QVector<int> &Widths)
{
    return Run(ConnectionName, {}, &Row, Widths, nullptr);
}

// Passing a place for the rows is what makes Run collect them; texts are not cut here, as no
// widths are given.
std::vector<QVector<QVariant>> TPositionalWrite::Read(const QString &ConnectionName, const QVector<QVariant> &Values)
{
    std::vector<QVector<QVariant>> Rows;
    Run(ConnectionName, Values, nullptr, {}, &Rows);
    return Rows;
}

// Finds or prepares the statement for the connection, binds the values by position, runs it and
// returns the rows affected. The values come from Row if it is given, else from Values. A value
// without an entry in Widths, or with 0 there, is not cut.
int TPositionalWrite::Run(const QString &ConnectionName, const QVector<QVariant> &Values, const TPositionalRow *Row,
                          const QVector<int> &Widths, std::vector<QVector<QVariant>> *Result)
{
    quint64 Opening;
    {
        TWriteBook &Book = WriteBook();
        QMutexLocker l(&Book.Lock);
        Opening = Book.Connections.value(ConnectionName);
    }
    // The statement of the last run again while its connection is the same
    // opening: a close through CloseDatabase lets go of it (Release), a new
    // opening has another number.
    const quint64 Closes = PositionalCloses.load(std::memory_order_acquire);
    TPrepared *P = FLast;
    // The short way skips looking at the connection altogether, so everything that could have
    // changed it is compared. On MariaDB a write needs the direct statement and a read the one
    // through QtSql, so the kept one must be of the right kind.
    if (!P || Opening == 0 || FLastCloses != Closes || P->Opening != Opening || P->Connection != ConnectionName ||
        (P->Backend == TDbBackend::MariaDB && (P->MariaStmt != nullptr) != (Result == nullptr)))
        P = nullptr;
    // Cleared until the statement is certain: if preparing throws, the next run starts without
    // one.
    FLast = nullptr;
    QSqlDatabase Db;
    TDbBackend B = P ? P->Backend : TDbBackend::SQLite;
    if (!P) {
        Db = DatabaseOf(ConnectionName);
        B = BackendOf(Db);
        sqlite3 *const Handle = B == TDbBackend::SQLite ? SqliteHandle(Db) : nullptr;
        // reads on MariaDB go through QtSql
        MYSQL *const Maria = B == TDbBackend::MariaDB && !Result ? MariaDbHandle(Db) : nullptr;
        for (auto it = FPrepared.begin(); it != FPrepared.end(); ++it) {
            // There is at most one statement per connection, so the search ends at the first hit.
            // If it no longer fits it is removed, and a new one is prepared.
            if ((*it)->Connection != ConnectionName)
                continue;
            if ((*it)->Opening == Opening && (*it)->Handle == Handle && (*it)->Maria == Maria && (*it)->Backend == B)
                P = it->get();
            else
                FPrepared.erase(it); // a connection opened anew
            break;
        }
        if (!P) {
            // Owned from the start, so that its destructor frees a half-made statement when an
            // exception leaves this block.
            auto Neu = std::make_unique<TPrepared>();
            Neu->Connection = ConnectionName;
            Neu->Opening = Opening;
            Neu->Backend = B;
            Neu->Handle = Handle;
            Neu->Maria = Maria;
            if (Maria) {
                Neu->MariaStmt = mysql_stmt_init(Maria);
                if (!Neu->MariaStmt)
                    throw EDatabaseError(QString::fromUtf8(mysql_error(Maria)));
                const QByteArray Text = FSql.toUtf8();
                if (mysql_stmt_prepare(Neu->MariaStmt, Text.constData(), static_cast<unsigned long>(Text.size())) != 0)
                    throw MariaDbError(Neu->MariaStmt);
            } else if (Handle) {
                const QByteArray Text = FSql.toUtf8();
                if (sqlite3_prepare_v2(Handle, Text.constData(), int(Text.size()), &Neu->Stmt, nullptr) != SQLITE_OK) {
                    // The error is read before finalize, which may replace it. Setting Stmt to
                    // null keeps the destructor from finalizing it a second time.
                    const EDatabaseError E = SqliteError(Handle);
                    sqlite3_finalize(Neu->Stmt);
                    Neu->Stmt = nullptr;
                    throw E;
                }
            } else {
                // The way for SQL Server, for reads on MariaDB, and for a driver whose handle is
                // not known here.
                Neu->Query = std::make_unique<QSqlQuery>(Db);
                Neu->Query->setForwardOnly(true);
                if (!Neu->Query->prepare(FSql))
                    throw ErrorOf(Neu->Query->lastError(), B);
            }
            // a SELECT notes no write: its long text (a read-ahead's IN list) is not analysed
            if (!StartsWithSelect(FSql))
                Neu->Info = Analyse(FSql);
            FPrepared.push_back(std::move(Neu));
            // Points to the object itself, not into the vector, so it holds when the vector grows.
            P = FPrepared.back().get();
        }
    }
    FLast = P;
    FLastCloses = Closes;
    // a row goes through QVariants where the backend binds those
    const bool ZeileDirekt = Row && P->Stmt;
    // Lives until the function ends, as bound values may point into it until the statement has
    // run.
    QVector<QVariant> AusZeile;
    if (Row && !ZeileDirekt)
        AusZeile = Row->Variants();
    const QVector<QVariant> &Vals = Row && !ZeileDirekt ? AusZeile : Values;
    const qsizetype Anzahl = ZeileDirekt ? Row->Size() : Vals.size();
    int Rows = 0;
    if (P->MariaStmt) {
        MYSQL_STMT *S = P->MariaStmt;
        // mysql_stmt_bind_param takes no count and reads one bind per parameter of the statement,
        // so too few values must be refused before.
        if (mysql_stmt_param_count(S) != static_cast<unsigned long>(Vals.size()))
            throw EDatabaseError(QStringLiteral("Die Anweisung erwartet %1 Werte, gegeben sind %2.")
                                     .arg(mysql_stmt_param_count(S))
                                     .arg(Vals.size()));
        std::vector<MYSQL_BIND> &Binds = P->Binds;
        std::vector<TMariaDbWert> &Puffer = P->Puffer;
        // Sized before the first value is bound, because the binds point into Puffer and resizing
        // could move it.
        Binds.resize(size_t(Vals.size()));
        Puffer.resize(size_t(Vals.size()));
        for (qsizetype i = 0; i < Vals.size(); ++i) {
            const QVariant &V = Vals[i];
            const int Width = i < Widths.size() ? Widths[i] : 0;
            if (Width > 0 && V.typeId() == QMetaType::QString &&
                static_cast<const QString *>(V.constData())->size() > Width)
                BindeMariaDb(Binds[size_t(i)], Puffer[size_t(i)],
                             QVariant(static_cast<const QString *>(V.constData())->left(Width)));
            else
                BindeMariaDb(Binds[size_t(i)], Puffer[size_t(i)], BindValue(V, B));
        }
        if (mysql_stmt_bind_param(S, Binds.data()) != 0 || mysql_stmt_execute(S) != 0) {
            const EDatabaseError E = MariaDbError(S);
            FLast = nullptr;
            // A refused statement is dropped and prepared anew at the next run. E was copied
            // before, as the error lives in the statement.
            std::erase_if(FPrepared, [P](const auto &X) { return X.get() == P; });
            throw E;
        }
        Rows = int(mysql_stmt_affected_rows(S));
    } else if (P->Stmt) {
        sqlite3_stmt *S = P->Stmt;
        // SQLite would treat a parameter without a value as NULL, so a wrong number is refused
        // here.
        if (sqlite3_bind_parameter_count(S) != Anzahl)
            throw EDatabaseError(QStringLiteral("Die Anweisung erwartet %1 Werte, gegeben sind %2.")
                                     .arg(sqlite3_bind_parameter_count(S))
                                     .arg(Anzahl));
        // each value bound as BindValue and BindSqlite bind it; the texts' UTF-8
        // gathered first, then bound from the one buffer without a copy
        P->Texte.Leeren();
        // Grows and does not shrink; Lagen tells how many entries belong to this run.
        if (P->Lagen.size() < size_t(Anzahl))
            P->Lagen.resize(size_t(Anzahl));
        size_t Lagen = 0;
        const auto Text = [&](int At, const QString &T, int Width) {
            // A null text is NULL, while an empty one that is not null goes on and is stored as an
            // empty text.
            if (T.isNull())
                return sqlite3_bind_null(S, At);
            const QStringView View = Cut(T, Width);
            const size_t Start = P->Texte.Benutzt();
            if (!AppendUtf8(P->Texte, View)) // the values outlive the step
                return sqlite3_bind_text16(S, At, View.utf16(), int(View.size() * sizeof(QChar)), SQLITE_STATIC);
            // Not bound yet, only noted, so OK says nothing about the binding itself; the loop
            // after the values does it.
            P->Lagen[Lagen++] = {At, Start, int(P->Texte.Benutzt() - Start)};
            return SQLITE_OK;
        };
        const auto Zeit = [&](int At, QDate D, QTime T) {
            // Writes the 19 characters straight into the buffer. For a year outside 0..9999 the
            // slower text of CanonicalText is taken, whose length may differ and is therefore
            // measured.
            const size_t Start = P->Texte.Benutzt();
            if (WriteCanonical(P->Texte.Raum(19), D, T))
                P->Texte.Nimm(19);
            else
                AppendUtf8(P->Texte, CanonicalText(D, T));
            P->Lagen[Lagen++] = {At, Start, int(P->Texte.Benutzt() - Start)};
            return SQLITE_OK;
        };
        const auto Variante = [&](int At, const QVariant &V, int Width) {
            // Asks whether there is a value at all. A null text inside a variant passes and is
            // caught by Text, an invalid date by its own case.
            if (!V.isValid() || V.data_ptr().is_null)
                return sqlite3_bind_null(S, At);
            switch (V.metaType().id()) {
            case QMetaType::QString:
                return Text(At, *static_cast<const QString *>(V.constData()), Width);
            case QMetaType::Bool:
                return sqlite3_bind_int(S, At, *static_cast<const bool *>(V.constData()) ? 1 : 0);
            case QMetaType::Int:
                return sqlite3_bind_int(S, At, *static_cast<const int *>(V.constData()));
            case QMetaType::UInt:
                return sqlite3_bind_int64(S, At, qint64(*static_cast<const uint *>(V.constData())));
            case QMetaType::LongLong:
                return sqlite3_bind_int64(S, At, *static_cast<const qlonglong *>(V.constData()));
            case QMetaType::Double:
                return sqlite3_bind_double(S, At, *static_cast<const double *>(V.constData()));
            case QMetaType::QDate: {
                const QDate D = *static_cast<const QDate *>(V.constData());
                return D.isValid() ? Zeit(At, D, QTime(0, 0)) : sqlite3_bind_null(S, At);
            }
            case QMetaType::QDateTime: {
                const QDateTime &Dt = *static_cast<const QDateTime *>(V.constData());
                return Dt.isValid() ? Zeit(At, Dt.date(), Dt.time()) : sqlite3_bind_null(S, At);
            }
            default: {
                // Texts have a case of their own, so this buffer stays empty. The bytes of a byte
                // array are shared with V, which outlives the step, although Gebunden does not.
                QByteArray Unbenutzt;
                const QVariant Gebunden = BindValue(V, B);
                return BindSqlite(S, At, Gebunden, Unbenutzt);
            }
            }
        };
        for (int i = 0; i < Anzahl; ++i) {
            // SQLite counts parameters from 1.
            const int At = i + 1;
            const int Width = i < Widths.size() ? Widths[i] : 0;
            int Rc = SQLITE_OK;
            if (ZeileDirekt) {
                // The slot of a row holds its value by kind and goes to SQLite without passing
                // through a QVariant, except for the kind Variant.
                const TPositionalRow::TSlot &Sl = Row->FSlots[size_t(i)];
                switch (Sl.Art) {
                case TPositionalRow::TArt::Null:
                    Rc = sqlite3_bind_null(S, At);
                    break;
                case TPositionalRow::TArt::Int:
                    Rc = sqlite3_bind_int(S, At, int(Sl.Ganz));
                    break;
                case TPositionalRow::TArt::Int64:
                    Rc = sqlite3_bind_int64(S, At, Sl.Ganz);
                    break;
                case TPositionalRow::TArt::Float:
                    Rc = sqlite3_bind_double(S, At, Sl.Zahl);
                    break;
                case TPositionalRow::TArt::Text:
                    Rc = Text(At, Sl.Text, Width);
                    break;
                case TPositionalRow::TArt::Date:
                    Rc = Sl.Tag.isValid() ? Zeit(At, Sl.Tag, QTime(0, 0)) : sqlite3_bind_null(S, At);
                    break;
                case TPositionalRow::TArt::DateTime:
                    Rc = Sl.Zeit.isValid() ? Zeit(At, Sl.Zeit.date(), Sl.Zeit.time()) : sqlite3_bind_null(S, At);
                    break;
                case TPositionalRow::TArt::Variant:
                    Rc = Variante(At, Sl.Wert, Width);
                    break;
                }
            } else {
                Rc = Variante(At, Vals[i], Width);
            }
            if (Rc != SQLITE_OK) {
                // The exception is made before reset and clear_bindings. Clearing matters because
                // the values bound so far point to memory of the caller.
                const EDatabaseError E = SqliteError(P->Handle);
                sqlite3_reset(S);
                sqlite3_clear_bindings(S);
                throw E;
            }
        }
        // Bound in a second pass, since only now does the buffer stay in place: a text bound at
        // once would point to the old memory if a later one made the buffer grow.
        for (size_t l = 0; l < Lagen; ++l)
            if (const TPrepared::TLage &L = P->Lagen[l];
                sqlite3_bind_text(S, L.At, P->Texte.Daten() + L.Start, L.Laenge, SQLITE_STATIC) != SQLITE_OK) {
                const EDatabaseError E = SqliteError(P->Handle);
                sqlite3_reset(S);
                sqlite3_clear_bindings(S);
                throw E;
            }
        int R = sqlite3_step(S);
        // A write is finished by the first step. Without Result no rows are collected, and one
        // that turns up is passed over.
        for (; R == SQLITE_ROW && Result; R = sqlite3_step(S)) {
            const int n = sqlite3_column_count(S);
            QVector<QVariant> Row(n);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(S, c)) {
                case SQLITE_INTEGER:
                    // SQLite decides the type per value, not per column, so a column can deliver
                    // numbers in one row and texts in the next.
                    Row[c] = qint64(sqlite3_column_int64(S, c));
                    break;
                case SQLITE_FLOAT:
                    Row[c] = sqlite3_column_double(S, c);
                    break;
                case SQLITE_TEXT: {
                    const QString Text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(S, c)),
                                                           sqlite3_column_bytes(S, c));
                    // a date in the one form, as a dataset reads it
                    const QDateTime Datum = Text.size() == 19 ? CanonicalDate(Text) : QDateTime();
                    Row[c] = Datum.isValid() ? QVariant(Datum) : QVariant(Text);
                    break;
                }
                case SQLITE_BLOB:
                    Row[c] = QByteArray(static_cast<const char *>(sqlite3_column_blob(S, c)), sqlite3_column_bytes(S, c));
                    break;
                default:
                    break; // NULL
                }
            }
            Result->push_back(std::move(Row));
        }
        if (R != SQLITE_DONE && R != SQLITE_ROW) {
            const EDatabaseError E = SqliteError(P->Handle);
            sqlite3_reset(S);
            sqlite3_clear_bindings(S);
            throw E;
        }
        // Counts the rows of the last INSERT, UPDATE or DELETE on this connection, so it says
        // nothing after a read; Read does not use it.
        Rows = sqlite3_changes(P->Handle);
        // the texts were bound without a copy: every run binds every value anew before it steps
        sqlite3_reset(S);
    } else {
        QSqlQuery &Q = *P->Query;
        for (int i = 0; i < Vals.size(); ++i) {
            // Texts are cut to their width as on the other two ways, the rest goes through
            // BindValue.
            const int Width = i < Widths.size() ? Widths[i] : 0;
            if (Width > 0 && Vals[i].typeId() == QMetaType::QString &&
                static_cast<const QString *>(Vals[i].constData())->size() > Width)
                Q.bindValue(i, static_cast<const QString *>(Vals[i].constData())->left(Width));
            else
                Q.bindValue(i, BindValue(Vals[i], B));
        }
        if (!Q.exec()) {
            const EDatabaseError E = ErrorOf(Q.lastError(), B);
            // FLast has been set to P already and would be left pointing to a destroyed statement.
            FLast = nullptr;
            std::erase_if(FPrepared, [P](const auto &X) { return X.get() == P; });
            throw E;
        }
        Rows = Q.numRowsAffected();
        while (Result && Q.next()) {
            const int n = Q.record().count();
            QVector<QVariant> Row(n);
            // Nulls stay invalid variants as in the SQLite way; the other values are kept as the
            // driver gives them.
            for (int c = 0; c < n; ++c)
                if (!Q.isNull(c))
                    Row[c] = Q.value(c);
            Result->push_back(std::move(Row));
        }
        Q.finish();
    }
    NoteWrite(P->Info); // nothing for a read
    return Rows;
}

// The values of a row as variants, for the backends that bind those. FAnzahl decides how many
// slots count, and a value keeps the number of its slot.
QVector<QVariant> TPositionalRow::Variants() const
{
    QVector<QVariant> V;
    V.reserve(FAnzahl);
    for (qsizetype i = 0; i < FAnzahl; ++i) {
        const TSlot &S = FSlots[size_t(i)];
        switch (S.Art) {
        case TArt::Null:
            V.append(QVariant());
            break;
        case TArt::Int:
            // Ganz is a wider number for both integer kinds; narrowing it gives the binder the
            // same type that the direct way uses.
            V.append(QVariant(int(S.Ganz)));
            break;
        case TArt::Int64:
            V.append(QVariant(qlonglong(S.Ganz)));
            break;
        case TArt::Float:
            V.append(QVariant(S.Zahl));
            break;
        case TArt::Text:
            V.append(QVariant(S.Text));
            break;
        case TArt::Date:
            V.append(QVariant(S.Tag));
            break;
        case TArt::DateTime:
            V.append(QVariant(S.Zeit));
            break;
        case TArt::Variant:
            V.append(S.Wert);
            break;
        }
    }
    return V;
}

// The positional writes of this thread let go of that connection's statements.
static void ReleasePositionalWrites(const QString &ConnectionName)
{
    // Raised before the statements are let go, and for the writes of all threads: one in another
    // thread keeps its statement, but sees another number in Run and checks its connection again.
    PositionalCloses.fetch_add(1, std::memory_order_acq_rel);
    QMutexLocker l(&WriteRegistryLock);
    QThread *const Eigener = QThread::currentThread();
    for (auto it = WriteRegistry().cbegin(); it != WriteRegistry().cend(); ++it)
        if (it.value() == Eigener)
            it.key()->Release(ConnectionName);
}
