#include "masterdata/KundenOrdner.h"

#include "base/Msgdlg.h"
#include "base/NV_Windows.h"

#include <QDir>
#include <QFileInfo>

QString KundenOrdnerEndung(int FaNr) { return "[" + QString("%1").arg(FaNr, 5, 10, QChar('0')) + "]"; }

QString KundenOrdnerName(const QString &FaName, int FaNr)
{
    QString Name = FaName;
    for (const QChar C : {QChar('\\'), QChar('|'), QChar('>'), QChar('?'), QChar('/')})
        Name.replace(C, QChar('_'));
    Name.replace(QChar('*'), QChar(0x00B0));
    return Name + " " + KundenOrdnerEndung(FaNr);
}

QString SucheKundenOrdner(const QString &Wurzel, int FaNr)
{
    const QString Endung = KundenOrdnerEndung(FaNr);
    const QStringList Ordner = QDir(Wurzel).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &O : Ordner)
        if (O.endsWith(Endung))
            return QDir(Wurzel).filePath(O);
    return QString();
}

void ZeigeKundenOrdner(const QString &Wurzel, const QString &FaName, int FaNr)
{
    if (Wurzel.isEmpty()) {
        ShowMessageBox("Sie müssen zuerst einen gültigen Eintrag in die INI-Datei schreiben !", mtInformation, mbOK);
        return;
    }
    const QString Pfad = QDir(Wurzel).filePath(KundenOrdnerName(FaName, FaNr));
    if (!QFileInfo(Pfad).isDir()) {
        const QString Gefunden = SucheKundenOrdner(Wurzel, FaNr);
        if (!Gefunden.isEmpty()) {
            const int Antwort = ShowMessageBox(
                "Für den aktuellen Kunden wurde kein passender Ordner gefunden.\r\nAllerdings gibt es einen Ordner mit "
                "dem Namen:\r\n" +
                    QDir::toNativeSeparators(Gefunden) +
                    "\r\n\r\nWenn der Kundenname geändert wurde, muss der Name des Ordners auch\r\ngeändert "
                    "werden.\r\n\r\nSoll ich diese Änderung jetzt vornehmen ?",
                mtConfirmation, mbYes | mbNo | mbCancel);
            if (Antwort == mrCancel)
                return;
            if (Antwort == mrYes && !QDir().rename(Gefunden, Pfad)) {
                ShowMessageBox("Der Ordner kann zur Zeit leider nicht umbenannt werden !", mtError, mbOK);
                return;
            }
            if (Antwort == mrNo) {
                // the old folder is the customer's all the same
                ShellExecuteDatei(Gefunden);
                return;
            }
        } else {
            if (ShowMessageBox("Für diesen Kunden existiert noch kein persönlicher Ordner.\r\nMöchten Sie diesen Ordner "
                               "jetzt anlegen ?",
                               mtConfirmation, mbYes | mbNo | mbCancel) != mrYes)
                return;
            if (QDir().mkpath(Pfad))
                ShowMessageBox("Der Ordner wurde angelegt und kann nun gefüllt werden.", mtInformation, mbOK);
            else
                ShowMessageBox("Es gabe Probleme beim Erstellen des Ordners:\r\n" + QDir::toNativeSeparators(Pfad),
                               mtError, mbOK);
            return;
        }
    }
    // the folder opens in the desktop's file manager
    ShellExecuteDatei(Pfad);
}
