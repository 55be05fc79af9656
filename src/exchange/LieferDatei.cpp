#include "exchange/LieferDatei.h"

#include "base/Msgdlg.h"
#include "data/TDM.h"
#include "platform/text/Codepage.h"

#include <QFile>
#include <QFileInfo>

bool LeseLieferDatei(const QString &Datei, TLieferZeilenArt Art, bool AusKundenmodul, QVector<TLieferRec1> &Saetze,
                     QStringList &Fehler)
{
    Saetze.clear();
    Fehler.clear();
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowMessageBox("Die Datei \"" + Datei + "\" kann nicht gelesen werden:\r\n" + f.errorString(), mtError,
                       mbCancel);
        return false;
    }
    const QByteArray Inhalt = f.readAll();
    f.close();
    const QList<QByteArray> Zeilen = Inhalt.split('\n');
    for (int i = 0; i < Zeilen.size(); ++i) {
        QByteArray Roh = Zeilen[i];
        if (Roh.endsWith('\r'))
            Roh.chop(1);
        const QString Zeile = FromCp1252(Roh);
        if (Zeile.trimmed().isEmpty())
            continue;
        TLieferRec1 L;
        if (Art == TLieferZeilenArt::Lieferung)
            DM->GetLieferRec1(Zeile, L);
        else
            DM->EX4ToLieferRec1(Zeile, AusKundenmodul, L);
        if (L.AuftrNr.trimmed().isEmpty()) {
            Fehler << "Zeile " + QString::number(i + 1) + ": keine Sendungsnummer";
            continue;
        }
        Saetze.push_back(L);
    }
    if (!Fehler.isEmpty())
        ShowMessageBox("In der Datei \"" + QFileInfo(Datei).fileName() + "\" wurden " +
                           (Fehler.size() == 1 ? QStringLiteral("diese Zeile") : QStringLiteral("diese Zeilen")) +
                           " nicht übernommen:\r\n" + Fehler.join("\r\n"),
                       mtWarning, mbOK);
    return true;
}
