#include "platform/dialogs/DialogSeam.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>

namespace DialogSeam {

namespace {
Script g_script;
QList<DialogRecord> g_shown;
QList<DialogRecord> g_windows;

// To look at the dialogs of a test run: when $TRAMBEL_DIALOG_BILDER names a
// folder, every dialog is drawn into a picture there before it is run.
void BildAblegen(QDialog *dlg, const DialogRecord &rec)
{
    static const QString Ordner = qEnvironmentVariable("TRAMBEL_DIALOG_BILDER");
    if (Ordner.isEmpty() || !dlg)
        return;
    static int Nummer = 0;
    QString Art = rec.kind;
    for (QChar &c : Art)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    // drawn at the size it will show with, without running pending events
    // before the dialog itself does
    if (!dlg->isVisible() && !dlg->testAttribute(Qt::WA_Resized))
        dlg->adjustSize();
    dlg->grab().save(QDir(Ordner).filePath(QStringLiteral("%1-%2-%3.png")
                                               .arg(QCoreApplication::applicationPid())
                                               .arg(++Nummer, 4, 10, QLatin1Char('0'))
                                               .arg(Art)));
}
} // namespace

int Exec(QDialog *dlg, DialogRecord rec)
{
    QString reply;
    return ExecWithReply(dlg, std::move(rec), reply);
}

int ExecWithReply(QDialog *dlg, DialogRecord rec, QString &reply)
{
    EndReadGroups(); // no read lock stays while somebody reads a dialog
    BildAblegen(dlg, rec);
    if (g_script) {
        // only an answering script (a test, the dialog log) reads what was shown
        int result = g_script(dlg, rec);
        reply = rec.reply;
        g_shown.append(rec);
        return result;
    }
    if (!dlg)
        return 0;
    int result = dlg->exec();
    reply = rec.reply;
    return result;
}

void SetScript(Script script) { g_script = std::move(script); }
bool HasScript() { return static_cast<bool>(g_script); }
const QList<DialogRecord> &Shown() { return g_shown; }
void ClearShown() { g_shown.clear(); }

void AnswerWith(QList<int> results)
{
    auto queue = std::make_shared<QList<int>>(std::move(results));
    SetScript([queue](QDialog *, DialogRecord &) {
        if (queue->isEmpty())
            return 0;
        return queue->size() > 1 ? queue->takeFirst() : queue->first();
    });
}

void NoteWindow(DialogRecord rec)
{
    if (g_script)
        g_windows.append(std::move(rec));
}
const QList<DialogRecord> &ShownWindows() { return g_windows; }
void ClearShownWindows() { g_windows.clear(); }

} // namespace DialogSeam
