#include "base/NichtVerfuegbar.h"

#include "base/Msgdlg.h"

void ZeigeNichtVerfuegbar(const QString &Funktion)
{
    QString Text = NichtVerfuegbarText;
    const QString Name = QString(Funktion).remove('&').trimmed();
    if (!Name.isEmpty())
        Text = "\"" + Name + "\":\r\n" + Text;
    ShowMessageBox(Text, mtInformation, mbOK, 0);
}
