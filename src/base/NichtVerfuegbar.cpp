#include "base/NichtVerfuegbar.h"

#include "base/Msgdlg.h"
#include "platform/dialogs/DialogSeam.h"

void ZeigeNichtVerfuegbar(const QString &Funktion)
{
    QString Text = NichtVerfuegbarText;
    const QString Name = QString(Funktion).remove('&').trimmed();
    if (!Name.isEmpty())
        Text = "\"" + Name + "\":\r\n" + Text;
    ShowMessageBox(Text, mtInformation, mbOK, 0);
}

// ---- windows this version does not have ----

int NichtVerfuegbaresFenster(const QString &Kind, const QString &Caption, QString &Antwort)
{
    if (!DialogSeam::HasScript()) {
        ZeigeNichtVerfuegbar(Caption);
        return 0;
    }
    DialogSeam::DialogRecord Rec;
    Rec.kind = Kind;
    Rec.caption = Caption;
    Rec.text = NichtVerfuegbarText;
    Rec.reply = Antwort;
    return DialogSeam::ExecWithReply(nullptr, Rec, Antwort);
}
