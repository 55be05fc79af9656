// The data-module side of the main window's start checks and of the first
// employee of a new station.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "data/exchange/ReplStempel.h"

#include <QSqlQuery>

bool TDM::PruefeZeichensatz(const QString &Probe, QString &Zurueck)
{
    // The engine has no language driver here: the station database must keep
    // umlauts when they are written into a table and read back.
    Zurueck.clear();
    const bool MsSql = Backend() == TDbBackend::MSSQL;
    const QString Tabelle = MsSql ? QStringLiteral("#TWZeichenProbe") : QStringLiteral("TWZeichenProbe");
    QSqlQuery Q(DatabaseTW());
    if (!Q.exec(QString(MsSql ? "CREATE TABLE %1 (Probe VARCHAR(20))" : "CREATE TEMPORARY TABLE %1 (Probe VARCHAR(20))")
                    .arg(Tabelle)))
        return true; // no table for the probe: nothing to check
    Q.prepare(QString("INSERT INTO %1 (Probe) VALUES (:Probe)").arg(Tabelle));
    Q.bindValue(":Probe", Probe);
    if (Q.exec() && Q.exec(QString("SELECT Probe FROM %1").arg(Tabelle)) && Q.next())
        Zurueck = Q.value(0).toString();
    Q.finish();
    Q.exec(QString("DROP TABLE %1").arg(Tabelle));
    return Zurueck == Probe;
}

bool TDM::MitarbeiterTabelleLeer()
{
    if (!ExecSQL("SELECT COUNT(*) AS Anzahl FROM Mitarbei", QString(), &TmpQuery, true))
        return false;
    const bool Leer = TmpQuery.FieldByName("Anzahl").AsInteger() == 0;
    TmpQuery.Close();
    return Leer;
}

bool TDM::LegeMitarbeiterAn(const QString &Anmeld, const QString &Name, const QString &Passwort, int Status)
{
    const QString Verbindung = DatabaseTWName;
    try {
        InsertWithNextNumber(
            [&] { return NextNumberOf(Verbindung, "Mitarbei", "MaNr"); },
            [&](qint64 Nr) {
                ExecBound(Verbindung,
                          "INSERT INTO Mitarbei (MaNr, MaName, MAAnmeld, MAPasswort, MAStatus, MAStellung, "
                          "ReplId, SubModId, KdModId) VALUES (:MaNr, :MaName, :MAAnmeld, :MAPasswort, :MAStatus, "
                          "0, :ReplId, :SubModId, :KdModId)",
                          {{"MaNr", Nr}, {"MaName", Name}, {"MAAnmeld", Anmeld}, {"MAPasswort", Passwort},
                           {"MAStatus", Status}, {"ReplId", GetReplId(1)}, {"SubModId", GetSubModId()},
                           {"KdModId", GetKdModId()}});
            });
        return true;
    } catch (const EDatabaseError &E) {
        ShowMessageBox("Fehler beim Anlegen des Mitarbeiters:\r\n" + E.Message(), mtError, mbCancel, 0);
        return false;
    }
}
