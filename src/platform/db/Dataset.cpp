#include "platform/db/Dataset.h"
#include "platform/db/SqlLexer.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

// ---- errors ----

EDatabaseError::EDatabaseError(QString Message, QString NativeCode, bool UniqueViolation)
    : FMessage(std::move(Message)), FNativeCode(std::move(NativeCode)), FUnique(UniqueViolation),
      FUtf8(FMessage.toUtf8())
{
}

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
        const QDateTime dt(d, QTime(0, 0));
        return B == TDbBackend::SQLite ? QVariant(dt.toString(CanonicalDateFormat)) : QVariant(dt);
    }
    case QMetaType::QDateTime: {
        QDateTime dt = V.toDateTime();
        if (!dt.isValid())
            return QVariant();
        dt.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
        return B == TDbBackend::SQLite ? QVariant(dt.toString(CanonicalDateFormat)) : QVariant(dt);
    }
    default:
        return V;
    }
}

static QVariant ReadValue(const QVariant &V, QMetaType Type, TDbBackend B)
{
    if (V.isNull())
        return QVariant();
    switch (V.typeId()) {
    case QMetaType::QDate:
        return QDateTime(V.toDate(), QTime(0, 0));
    case QMetaType::QString:
        if (B == TDbBackend::SQLite) {
            const QString s = V.toString();
            static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
            if (s.size() == 19 && re.match(s).hasMatch()) {
                const QDateTime dt = QDateTime::fromString(s, CanonicalDateFormat);
                if (dt.isValid())
                    return dt;
            }
        }
        if (Type.id() == QMetaType::Double) {
            bool ok = false;
            const double d = V.toString().toDouble(&ok);
            if (ok)
                return d;
        }
        return V;
    default:
        return V;
    }
}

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

// Runs Sql with the :Name parameters taken from Lookup; throws on failure.
static void RunSql(QSqlQuery &Q, TDbBackend B, const QString &Sql,
                   const std::function<const QVariant *(const QString &)> &Lookup, bool ForwardOnly)
{
    Q.setForwardOnly(ForwardOnly);
    QStringList names;
    const QString positional = SqlPositionalParams(Sql, names);
    bool ok;
    if (names.isEmpty()) {
        ok = Q.exec(Sql);
    } else {
        if (!Q.prepare(positional))
            throw ErrorOf(Q.lastError(), B);
        for (const QString &n : names) {
            const QVariant *v = Lookup(n);
            if (!v)
                throw EDatabaseError(QStringLiteral("Der Parameter \"%1\" hat keinen Wert.").arg(n));
            Q.addBindValue(BindValue(*v, B));
        }
        ok = Q.exec();
    }
    if (!ok)
        throw ErrorOf(Q.lastError(), B);
}

static QSqlDatabase DatabaseOf(const QString &ConnectionName)
{
    QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    if (!db.isValid() || !db.isOpen())
        throw EDatabaseError(QStringLiteral("Die Datenbankverbindung ist nicht geöffnet."));
    return db;
}

// ---- TSqlText ----

void TSqlText::Clear()
{
    FLines.clear();
    if (FOwner)
        FOwner->ClearParams();
}

void TSqlText::Add(const QString &Line)
{
    FLines.append(Line);
}

QString TSqlText::Text() const
{
    return FLines.join(u'\n');
}

void TSqlText::SetText(const QString &Text)
{
    Clear();
    if (!Text.isEmpty())
        FLines = Text.split(u'\n');
}

// ---- TField ----

TField::TField(TDataSet *Owner, int Index, QString Name, QMetaType Type)
    : FOwner(Owner), FIndex(Index), FName(std::move(Name)), FType(Type)
{
}

QVariant TField::Value() const
{
    return FOwner->CurrentValue(FIndex);
}

bool TField::IsNull() const
{
    return Value().isNull();
}

QString TField::AsString() const
{
    const QVariant v = Value();
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(CanonicalDateFormat);
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

qint64 TField::AsLargeInt() const
{
    const QVariant v = Value();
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

int TField::AsInteger() const
{
    return int(AsLargeInt());
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        const double d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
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
    Close();
    FDatabaseName = ConnectionName;
}

QSqlDatabase TDataSet::Database() const
{
    return QSqlDatabase::database(FDatabaseName, false);
}

TDbBackend TDataSet::Backend() const
{
    return BackendOf(Database());
}

void TDataSet::Close()
{
    FState = dsInactive;
    FFields.clear();
    FRows.clear();
    FCursor = -1;
    FEofFlag = FBofFlag = true;
    FEditBuffer.clear();
    FChanged.clear();
    FModified = false;
}

void TDataSet::SetResult(std::vector<std::unique_ptr<TField>> Fields, std::vector<QVector<QVariant>> Rows)
{
    FFields = std::move(Fields);
    FRows = std::move(Rows);
    FState = dsBrowse;
    First();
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
    CheckBrowseMode();
    FCursor = FRows.empty() ? -1 : 0;
    FEofFlag = FRows.empty();
    FBofFlag = true;
}

void TDataSet::Next()
{
    CheckBrowseMode();
    if (FCursor + 1 < int(FRows.size())) {
        ++FCursor;
        FBofFlag = false;
    } else {
        FEofFlag = true;
    }
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (FCursor > 0) {
        --FCursor;
        FEofFlag = false;
    } else {
        FBofFlag = true;
    }
}

void TDataSet::Last()
{
    CheckBrowseMode();
    FCursor = int(FRows.size()) - 1;
    FEofFlag = true;
    FBofFlag = FRows.empty();
    if (!FRows.empty())
        FEofFlag = false;
}

int TDataSet::RecordCount() const
{
    return FState == dsInactive ? 0 : int(FRows.size());
}

bool TDataSet::IsEmpty() const
{
    return RecordCount() == 0;
}

TField &TDataSet::Fields(int I) const
{
    if (I < 0 || I >= int(FFields.size()))
        throw EDatabaseError(QStringLiteral("%1: Feldindex %2 außerhalb des Bereichs").arg(FName).arg(I));
    return *FFields[size_t(I)];
}

TField *TDataSet::FindField(const QString &Name) const
{
    for (const auto &f : FFields)
        if (f->FieldName().compare(Name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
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
    for (const auto &f : FFields)
        l << f->FieldName();
    return l;
}

QVariant TDataSet::CurrentValue(int Field) const
{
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
    FEditBuffer[Field] = V.typeId() == QMetaType::QDate ? QVariant(QDateTime(V.toDate(), QTime(0, 0))) : V;
    FChanged[Field] = true;
    FModified = true;
}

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
    FEditBuffer = QVector<QVariant>(int(FFields.size()));
    FChanged = QVector<bool>(int(FFields.size()), false);
    FModified = false;
    FState = dsInsert;
}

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
    return FUpdateTable;
}

QStringList TDataSet::KeyFieldsFor(const QString &Table) const
{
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
    return V.typeId() == QMetaType::Double || V.typeId() == QMetaType::Float || T.id() == QMetaType::Double
        || T.id() == QMetaType::Float;
}

namespace {
// Builds the WHERE part that finds the current row.
struct TRowFinder {
    QString sql;
    QVariantMap params;
};
} // namespace

static TRowFinder FindRow(const TDataSet &DS, const QSqlDatabase &Db, const QStringList &Keys, TUpdateMode Mode,
                          const QVector<QVariant> &Old, const QVector<bool> &Changed)
{
    TRowFinder r;
    QStringList conds;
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
        const bool take = Keys.isEmpty() || Mode == upWhereAll || (Mode == upWhereChanged && Changed.value(i));
        if (take)
            add(i);
    }
    if (conds.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Der Datensatz kann nicht bestimmt werden").arg(DS.Name()));
    r.sql = QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    return r;
}

void TDataSet::Post()
{
    if (FState != dsEdit && FState != dsInsert)
        return;
    const QString table = TargetTable();
    if (table.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Die Tabelle zum Speichern ist nicht bekannt").arg(FName));
    if (!FModified) {
        Cancel();
        return;
    }
    QSqlDatabase db = DatabaseOf(FDatabaseName);
    const TDbBackend b = BackendOf(db);
    QVariantMap params;
    QString sql;
    if (FState == dsEdit) {
        const QVector<QVariant> &old = FRows[size_t(FCursor)];
        QStringList sets;
        for (int i = 0; i < FieldCount(); ++i) {
            if (!FChanged[i])
                continue;
            const QString p = QStringLiteral("s%1").arg(i);
            sets << db.driver()->escapeIdentifier(Fields(i).FieldName(), QSqlDriver::FieldName) + QStringLiteral(" = :") + p;
            params.insert(p, FEditBuffer[i]);
        }
        const TRowFinder where = FindRow(*this, db, KeyFieldsFor(table), FUpdateMode, old, FChanged);
        params.insert(where.params);
        sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) + where.sql;
    } else {
        QStringList cols, vals;
        for (int i = 0; i < FieldCount(); ++i) {
            if (!FChanged[i])
                continue;
            const QString p = QStringLiteral("s%1").arg(i);
            cols << db.driver()->escapeIdentifier(Fields(i).FieldName(), QSqlDriver::FieldName);
            vals << QStringLiteral(":") + p;
            params.insert(p, FEditBuffer[i]);
        }
        sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + vals.join(QStringLiteral(", ")) + u')';
    }
    QSqlQuery q(db);
    RunSql(q, b, sql, [&](const QString &n) -> const QVariant * {
        auto it = params.constFind(n);
        return it == params.constEnd() ? nullptr : &it.value();
    }, true);
    if (FState == dsEdit) {
        if (q.numRowsAffected() == 0)
            throw EDatabaseError(QStringLiteral("Datensatz wurde von einem anderen Benutzer geändert oder gelöscht."));
        FRows[size_t(FCursor)] = FEditBuffer;
    } else {
        FRows.push_back(FEditBuffer);
        FCursor = int(FRows.size()) - 1;
        FEofFlag = FBofFlag = false;
    }
    FState = dsBrowse;
    FEditBuffer.clear();
    FChanged.clear();
    FModified = false;
}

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
    const TRowFinder where = FindRow(*this, db, KeyFieldsFor(table), upWhereKeyOnly, FRows[size_t(FCursor)], {});
    QSqlQuery q(db);
    RunSql(q, BackendOf(db), QStringLiteral("DELETE FROM ") + table + where.sql,
           [&](const QString &n) -> const QVariant * {
               auto it = where.params.constFind(n);
               return it == where.params.constEnd() ? nullptr : &it.value();
           }, true);
    FRows.erase(FRows.begin() + FCursor);
    if (FCursor >= int(FRows.size()))
        FCursor = int(FRows.size()) - 1;
    FEofFlag = FRows.empty();
    FBofFlag = FCursor <= 0;
}

// Reads the result of an executed statement into fields and rows.
static void ReadResult(TDataSet &DS, QSqlQuery &Q, TDbBackend B, std::vector<std::unique_ptr<TField>> &Fields,
                       std::vector<QVector<QVariant>> &Rows)
{
    const QSqlRecord rec = Q.record();
    QVector<QMetaType> types;
    for (int i = 0; i < rec.count(); ++i) {
        Fields.push_back(std::make_unique<TField>(&DS, i, rec.fieldName(i), rec.field(i).metaType()));
        types << rec.field(i).metaType();
    }
    while (Q.next()) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = ReadValue(Q.value(i), types[i], B);
        Rows.push_back(std::move(row));
    }
    // a row that cannot be read ends next() like the end of the rows does
    if (Q.lastError().isValid())
        throw ErrorOf(Q.lastError(), B);
}

// ---- TQuery ----

TQuery::TQuery(QString Name) : TDataSet(std::move(Name))
{
    FSql.FOwner = this;
}

TParam &TQuery::ParamByName(const QString &Name)
{
    for (auto &p : FParams)
        if (p->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return *p;
    FParams.push_back(std::make_unique<TParam>(Name));
    return *FParams.back();
}

void TQuery::ClearParams()
{
    FParams.clear();
}

void TQuery::Open()
{
    Close();
    QSqlDatabase db = DatabaseOf(FDatabaseName);
    const TDbBackend b = BackendOf(db);
    QSqlQuery q(db);
    RunSql(q, b, FSql.Text(), [this](const QString &n) -> const QVariant * {
        for (auto &p : FParams)
            if (p->IsAssigned() && p->Name().compare(n, Qt::CaseInsensitive) == 0)
                return &p->Value();
        return nullptr;
    }, true);
    std::vector<std::unique_ptr<TField>> fields;
    std::vector<QVector<QVariant>> rows;
    if (q.isSelect())
        ReadResult(*this, q, b, fields, rows);
    FRowsAffected = q.isSelect() ? 0 : q.numRowsAffected();
    SetResult(std::move(fields), std::move(rows));
}

void TQuery::ExecSQL()
{
    Close();
    QSqlDatabase db = DatabaseOf(FDatabaseName);
    QSqlQuery q(db);
    RunSql(q, BackendOf(db), FSql.Text(), [this](const QString &n) -> const QVariant * {
        for (auto &p : FParams)
            if (p->IsAssigned() && p->Name().compare(n, Qt::CaseInsensitive) == 0)
                return &p->Value();
        return nullptr;
    }, true);
    FRowsAffected = q.numRowsAffected();
}

QString TQuery::TargetTable() const
{
    if (!FUpdateTable.isEmpty())
        return FUpdateTable;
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
    FTableName = Prefix.toUpper() + Table;
}

void TTable::Open()
{
    Close();
    if (FTableName.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Kein Tabellenname angegeben").arg(FName));
    QSqlDatabase db = DatabaseOf(FDatabaseName);
    const TDbBackend b = BackendOf(db);
    QSqlQuery q(db);
    RunSql(q, b, QStringLiteral("SELECT * FROM ") + FTableName, [](const QString &) { return nullptr; }, true);
    std::vector<std::unique_ptr<TField>> fields;
    std::vector<QVector<QVariant>> rows;
    ReadResult(*this, q, b, fields, rows);
    SetResult(std::move(fields), std::move(rows));
}

// ---- helpers ----

int ExecBound(const QString &ConnectionName, const QString &Sql, const QVariantMap &Params)
{
    QSqlDatabase db = DatabaseOf(ConnectionName);
    QSqlQuery q(db);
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
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(Column, Table);
    if (!Where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + Where;
    RunSql(q, BackendOf(db), sql, [&](const QString &n) -> const QVariant * {
        for (auto it = Params.constBegin(); it != Params.constEnd(); ++it)
            if (it.key().compare(n, Qt::CaseInsensitive) == 0)
                return &it.value();
        return nullptr;
    }, true);
    if (!q.next() || q.value(0).isNull())
        return Start;
    return q.value(0).toLongLong() + 1;
}
