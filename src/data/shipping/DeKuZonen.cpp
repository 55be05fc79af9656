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

namespace {

// Rows Von to Bis - 1 in one transaction; throws at the failing row, whose
// index is left in i.
void Schreibe(const QVector<TRouting> &Zeilen, int Von, int Bis, int &i)
{
    TQuery &Q = DM->TmpQuery;
    TTransaction T(DM->DatabaseTWName);
    for (i = Von; i < Bis && i < Zeilen.size(); ++i) {
        bool Zahl = false;
        const int Plz = Zeilen.at(i).Plz.trimmed().toInt(&Zahl);
        if (!Zahl)
            continue;
        const int Zone = ZonenNummer(Zeilen.at(i).Zone);
        SqlRun::Ausfuehren(Q, QStringLiteral("UPDATE PLZStat  SET Zone = :Zone , QOVZone = :QOVZone WHERE   PLZ = :Plz"),
                           {{QStringLiteral("Zone"), Zone}, {QStringLiteral("QOVZone"), Zone}, {QStringLiteral("Plz"), Plz}});
    }
    T.Commit();
}

} // namespace

bool SchreibeZonen(const QVector<TRouting> &Zeilen, int Von, int Bis, int &Fertig, QString &Anweisung,
                   QString &Meldung)
{
    int i = Von;
    Fertig = Von;
    try {
        Schreibe(Zeilen, Von, Bis, i);
        Fertig = qMin(Bis, int(Zeilen.size()));
        return true;
    } catch (const EDatabaseError &E) {
        DM->TmpQuery.Close();
        if (i < Zeilen.size())
            Anweisung = QStringLiteral("UPDATE PLZStat  SET Zone = %1 , QOVZone = %1 WHERE   PLZ = %2")
                            .arg(ZonenNummer(Zeilen.at(i).Zone))
                            .arg(Zeilen.at(i).Plz.trimmed());
        Meldung = E.Message();
    }
    // the rows before the failing one stay written
    const int Fehler = i;
    try {
        int j = Von;
        Schreibe(Zeilen, Von, Fehler, j);
        Fertig = Fehler;
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close(); // the first error is the one reported
    }
    return false;
}

} // namespace DeKuZonen
