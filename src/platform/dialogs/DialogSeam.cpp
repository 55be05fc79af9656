#include "platform/dialogs/DialogSeam.h"

#include "platform/db/Database.h"

#include <QDialog>

namespace DialogSeam {

namespace {
Script g_script;
QList<DialogRecord> g_shown;
QList<DialogRecord> g_windows;
}

int Exec(QDialog *dlg, DialogRecord rec)
{
    QString reply;
    return ExecWithReply(dlg, std::move(rec), reply);
}

int ExecWithReply(QDialog *dlg, DialogRecord rec, QString &reply)
{
    EndReadGroups(); // no read lock stays while somebody reads a dialog
    if (g_script) {
        int result = g_script(dlg, rec);
        reply = rec.reply;
        g_shown.append(rec);
        return result;
    }
    g_shown.append(rec);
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

void NoteWindow(DialogRecord rec) { g_windows.append(std::move(rec)); }
const QList<DialogRecord> &ShownWindows() { return g_windows; }
void ClearShownWindows() { g_windows.clear(); }

} // namespace DialogSeam
