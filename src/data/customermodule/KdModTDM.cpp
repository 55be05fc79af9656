// What the data module needs of the customer module administration: the check
// of the customer modules' consignment-note ranges and the table import.

#include "base/Msgdlg.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/sys/Folders.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

void TDM::PruefeVersandKdMod()
{
    // every unused range whose first number is the last number of another range
    QList<QPair<int, int>> Bereiche; // first number, current number
    try {
        LocalQuery.Close();
        LocalQuery.SQL().Clear();
        LocalQuery.SQL().Add(QStringLiteral("SELECT V.*  FROM VersandKdMod V  LEFT OUTER JOIN VersandKdMod V2       ON (V2.AuftragBis = V.AuftragVon)  WHERE V2.AuftragBis IS NOT NULL  AND   V.AktAuftrag = V.AuftragVon  AND   V.AuftragVon <> V2.AuftragVon  ORDER BY V.AuftragVon"));
        AdaptQuerySql(LocalQuery);
        LocalQuery.Open();
        while (!LocalQuery.Eof()) {
            Bereiche.append({LocalQuery.FieldByName(QStringLiteral("AuftragVon")).AsInteger(),
                             LocalQuery.FieldByName(QStringLiteral("AktAuftrag")).AsInteger()});
            LocalQuery.Next();
        }
        LocalQuery.Close();
    } catch (const EDatabaseError &e) {
        LocalQuery.Close();
        ShowMessageBox(QStringLiteral("Fehler beim Prüfen der Versandscheine:\r\n") + e.Message(), mtError, mbCancel);
        return;
    }
    for (const auto &b : Bereiche) {
        if (!ExecSQL(QStringLiteral("UPDATE VersandKdMod  SET AuftragVon = :Von, AktAuftrag = :Akt WHERE AuftragVon = :Alt"),
                     QStringLiteral("Prüfe Versandscheine"), &LocalQuery, false,
                     {{QStringLiteral("Von"), b.first + 1}, {QStringLiteral("Akt"), b.second + 1}, {QStringLiteral("Alt"), b.first}}))
            break;
    }
}

bool TDM::ImportDbTabelle(const QString &Ordner, const QString &DateiName)
{
    bool Ok;
    if (QFileInfo(DateiName).fileName().toUpper().startsWith(QLatin1String("STATION"))) {
        // the network station import of the shipping subsystem is not part of this build
        ShowMessageBox(QStringLiteral("Der Import der Netzstationen \"") + DateiName
                           + QStringLiteral("\" ist in dieser Version nicht verfügbar."),
                       mtError, mbCancel);
        Ok = false;
    } else {
        Ok = ImportPdxTabelle(Ordner, DateiName);
    }
    if (!Ok)
        return false;
    return QFile::remove(Folders::NativePath(Ordner) + DateiName);
}
