// What the data module needs of the customer module administration: the check
// of the customer modules' consignment-note ranges and the table imports.

#include "base/Msgdlg.h"
#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/sys/Folders.h"
#include "platform/zip/Zip.h"

#include <QDir>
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
        if (NetzStationenImport) {
            Ok = NetzStationenImport(Folders::NativePath(Ordner) + DateiName, false, false);
        } else {
            ShowMessageBox(QStringLiteral("Der Import der Netzstationen \"") + DateiName
                               + QStringLiteral("\" ist in dieser Version nicht verfügbar."),
                           mtError, mbCancel);
            Ok = false;
        }
    } else {
        Ok = ImportPdxTabelle(Ordner, DateiName);
    }
    if (!Ok)
        return false;
    return QFile::remove(Folders::NativePath(Ordner) + DateiName);
}

namespace {

// The file of that name in the folder, whatever the case of its letters; empty when there is none.
QString DateiImOrdner(const QDir &Ordner, const QString &Name)
{
    const QStringList Treffer = Ordner.entryList({Name}, QDir::Files);
    return Treffer.isEmpty() ? QString() : Treffer.first();
}

} // namespace

bool TDM::TabellenImport1()
{
    const QString Ordner = FromServerDir;
    if (Ordner.trimmed().isEmpty())
        return true; // no inbound folder is set: nothing waits
    const QDir Verzeichnis(Folders::NativePath(Ordner));
    // the archives first: unpacked into the folder, deleted, then the table of the archive's name
    for (const QString &Archiv : Verzeichnis.entryList({QStringLiteral("*.ZIP")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString Pfad = Verzeichnis.filePath(Archiv);
        Zip::TZipLeser Leser;
        bool Ok = Leser.Oeffnen(Pfad, ZipPasswort);
        if (Ok) {
            for (const Zip::TEintrag &E : Leser.Eintraege())
                if (!E.IstOrdner && !(Ok = Leser.Entpacke(E, Verzeichnis.path() + QLatin1Char('/'))))
                    break;
        }
        const QString Fehler = Leser.Fehler();
        Leser.Schliessen();
        if (!Ok) {
            ShowMessageBox(QStringLiteral("Das Archiv \"") + Archiv + QStringLiteral("\" kann nicht entpackt werden:\r\n")
                               + Fehler,
                           mtError, mbCancel);
            return false;
        }
        if (!QFile::remove(Pfad)) {
            ShowMessageBox(QStringLiteral("Das Archiv \"") + Archiv + QStringLiteral("\" kann nicht gelöscht werden."),
                           mtError, mbCancel);
            return false;
        }
        const QString Tabelle = DateiImOrdner(Verzeichnis, QFileInfo(Archiv).completeBaseName() + QStringLiteral(".DB"));
        if (!Tabelle.isEmpty() && !ImportDbTabelle(Ordner, Tabelle))
            return false;
    }
    // then every table file waiting there
    for (const QString &Tabelle : Verzeichnis.entryList({QStringLiteral("*.DB")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (!ImportDbTabelle(Ordner, Tabelle))
            return false;
    return true;
}
