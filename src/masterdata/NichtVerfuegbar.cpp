#include "masterdata/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"
#include "platform/dialogs/DialogSeam.h"

#include <QColor>
#include <QDialog>

bool ShowOrtWahl(const QStringList &Orte, int Vorwahl, const QColor &, int &Gewaehlt)
{
    Gewaehlt = -1;
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFOrtWahl");
    Rec.caption = QStringLiteral("Ort auswählen");
    Rec.text = Orte.join(QLatin1Char('\n'));
    if (Vorwahl >= 0 && Vorwahl < Orte.size())
        Rec.reply = Orte[Vorwahl];
    QString Antwort;
    if (DialogSeam::ExecWithReply(nullptr, Rec, Antwort) != QDialog::Accepted)
        return false;
    Gewaehlt = int(Orte.indexOf(Antwort));
    return Gewaehlt >= 0;
}

bool ImportNetzStationen(const QString &, bool, bool)
{
    ZeigeNichtVerfuegbar(QStringLiteral("Stationen importieren"));
    return false;
}
