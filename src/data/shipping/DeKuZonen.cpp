#include "data/shipping/DeKuZonen.h"

#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/db/Database.h"

namespace DeKuZonen {

int ZonenNummer(const QString &Zone)
{
    const QString Z = Zone.trimmed().toUpper();
    if (Z == QLatin1String("A"))
        return 1;
    if (Z == QLatin1String("C"))
        return 2;
    return 3;
}

bool LiesRoutings(QVector<TRouting> &Zeilen)
{
    Zeilen.clear();
    TQuery &Q = DM->TmpQuery;
    const QVariantMap Land{{QStringLiteral("Land"), QStringLiteral("D")}};
    if (!DM->ExecSQL(QStringLiteral("SELECT COUNT(*) AS Res FROM DeKuRouting  WHERE Land = :Land "),
                     QStringLiteral("Lese Routings"), &Q, true, Land)) {
        Q.Close();
        return false;
    }
    Zeilen.reserve(Q.IsEmpty() ? 0 : Q.FieldByName(QStringLiteral("Res")).AsInteger());
    Q.Close();
    if (!DM->ExecSQL(QStringLiteral("SELECT Land, PLZ, Zone FROM DeKuRouting  WHERE Land = :Land  ORDER BY Land, PLZ "),
                     QStringLiteral("Lese Routings"), &Q, true, Land)) {
        Q.Close();
        return false;
    }
    for (; !Q.Eof(); Q.Next())
        Zeilen.append({Q.FieldByName(QStringLiteral("PLZ")).AsString(), Q.FieldByName(QStringLiteral("Zone")).AsString()});
    Q.Close();
    return true;
}

bool SchreibeZonen(const QVector<TRouting> &Zeilen, int Von, int Bis, QString &Anweisung, QString &Meldung)
{
    TQuery &Q = DM->TmpQuery;
    int i = Von;
    try {
        TTransaction T(DM->DatabaseTWName);
        for (; i < Bis && i < Zeilen.size(); ++i) {
            bool Zahl = false;
            const int Plz = Zeilen.at(i).Plz.trimmed().toInt(&Zahl);
            if (!Zahl)
                continue;
            const int Zone = ZonenNummer(Zeilen.at(i).Zone);
            SqlRun::Ausfuehren(Q, QStringLiteral("UPDATE PLZStat  SET Zone = :Zone , QOVZone = :QOVZone WHERE   PLZ = :Plz"),
                               {{QStringLiteral("Zone"), Zone}, {QStringLiteral("QOVZone"), Zone}, {QStringLiteral("Plz"), Plz}});
        }
        T.Commit();
        return true;
    } catch (const EDatabaseError &E) {
        Q.Close();
        if (i < Zeilen.size())
            Anweisung = QStringLiteral("UPDATE PLZStat  SET Zone = %1 , QOVZone = %1 WHERE   PLZ = %2")
                            .arg(ZonenNummer(Zeilen.at(i).Zone))
                            .arg(Zeilen.at(i).Plz.trimmed());
        Meldung = E.Message();
        return false;
    }
}

} // namespace DeKuZonen
