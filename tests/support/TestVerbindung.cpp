#include "TestVerbindung.h"

TestVerbindung::TestVerbindung(const TDbConnectParams &Params, const QString &Praefix)
    : FName(UniqueConnectionName(Praefix))
{
    OpenDatabase(FName, Params);
}

TestVerbindung::~TestVerbindung() { CloseDatabase(FName); }

int TestVerbindung::Exec(const QString &Sql, const QVariantMap &Werte) const { return ExecBound(FName, Sql, Werte); }

QVariant TestVerbindung::Wert(const QString &Sql, const QVariantMap &Werte) const
{
    TQuery q;
    q.SetDatabaseName(FName);
    q.SQL().Add(Sql);
    for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    return q.IsEmpty() || q.FieldCount() == 0 ? QVariant() : q.Fields(0).Value();
}

int ExecEinmal(const TDbConnectParams &Params, const QString &Sql, const QVariantMap &Werte)
{
    return TestVerbindung(Params, QStringLiteral("Einmal")).Exec(Sql, Werte);
}
