#pragma once
// The one seam every message box and modal dialog passes through.
// In normal runs it executes the dialog; tests install a script that answers
// instead and read back what was shown.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace DialogSeam {

struct DialogRecord {
    QString kind;        // "MessageBox", "InfoBox", "ConfirmBox", "ErrorBox", a window's class name, ...
    QString caption;     // window title
    QString text;        // message text as shown (line breaks as "\n")
    QStringList buttons; // captions of the shown buttons, left to right
    int dlgType = -1;    // message boxes: the dialog type
    QString reply;       // set by a script for dialogs that return a text (file names, input)
};

// A script gets the dialog (may be null for dialogs without a widget) and its record;
// it returns the modal result and may fill rec.reply.
using Script = std::function<int(QDialog *dlg, DialogRecord &rec)>;

// Runs the dialog modally: with a script set, records it and calls the script;
// otherwise dlg->exec() (nothing is recorded). Returns the modal result.
// With $TRAMBEL_DIALOG_BILDER set to a folder, a picture of each dialog goes there.
int Exec(QDialog *dlg, DialogRecord rec);

// Same for a dialog with a text answer: returns the result and sets reply.
int ExecWithReply(QDialog *dlg, DialogRecord rec, QString &reply);

void SetScript(Script script); // nullptr: dialogs run for real
bool HasScript();
const QList<DialogRecord> &Shown();
void ClearShown();

// Test helper: answers every dialog with the given results in turn
// (the last one repeats); records stay readable through Shown().
void AnswerWith(QList<int> results);

// Non-modal windows (wait messages, progress windows) are not run by the seam;
// they note themselves here when they are shown, so tests (a script is set)
// can see them.
void NoteWindow(DialogRecord rec);
const QList<DialogRecord> &ShownWindows();
void ClearShownWindows();

} // namespace DialogSeam
