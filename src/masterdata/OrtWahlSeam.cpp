// The place choice until the master-data windows land: it has no window of its
// own and passes the dialog seam, so without a script it counts as cancelled.
// The record lists the places one a line; its reply starts as the preselected
// place and names the chosen one on confirm.

#include "masterdata/OrtWahl.h"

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
