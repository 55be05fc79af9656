#include "platform/db/SqliteFunktionen.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace {

template <bool Gross>
void Wandle(sqlite3_context *Ctx, int Argc, sqlite3_value **Argv)
{
    if (Argc != 1 || sqlite3_value_type(Argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(Ctx);
        return;
    }
    const auto *Text = reinterpret_cast<const char *>(sqlite3_value_text(Argv[0]));
    const int Laenge = sqlite3_value_bytes(Argv[0]);
    const QString S = QString::fromUtf8(Text, Laenge);
    const QByteArray Ergebnis = (Gross ? S.toUpper() : S.toLower()).toUtf8();
    sqlite3_result_text(Ctx, Ergebnis.constData(), int(Ergebnis.size()), SQLITE_TRANSIENT);
}

} // namespace

bool RegisterSqliteFunktionen(QSqlDatabase &Db)
{
    const QVariant H = Db.driver() ? Db.driver()->handle() : QVariant();
    if (!H.isValid() || qstrcmp(H.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *Handle = *static_cast<sqlite3 *const *>(H.constData());
    if (!Handle)
        return false;
    constexpr int Art = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function_v2(Handle, "UPPER", 1, Art, nullptr, &Wandle<true>, nullptr, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function_v2(Handle, "LOWER", 1, Art, nullptr, &Wandle<false>, nullptr, nullptr, nullptr) ==
               SQLITE_OK;
}
