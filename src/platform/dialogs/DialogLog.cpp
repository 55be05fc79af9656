#include "platform/dialogs/DialogLog.h"
#include "platform/dialogs/DialogSeam.h"

#include <QFile>
#include <memory>

namespace DialogSeam {

bool InstallDialogLogFromEnvironment()
{
    const QString logPath = qEnvironmentVariable("TRAMBEL_DIALOG_LOG");
    if (logPath.isEmpty())
        return false;
    auto answers = std::make_shared<QList<int>>();
    for (const QString &a : qEnvironmentVariable("TRAMBEL_DIALOG_ANSWERS").split(',', Qt::SkipEmptyParts))
        answers->append(a.trimmed().toInt());
    if (answers->isEmpty())
        answers->append(2);
    SetScript([logPath, answers](QDialog *, DialogRecord &rec) {
        QFile f(logPath);
        if (f.open(QIODevice::Append | QIODevice::Text)) {
            QString text = rec.text;
            text.replace("\r\n", "\\n").replace('\n', "\\n").replace('\r', "\\n");
            f.write((rec.kind + '\t' + rec.caption + '\t' + text + '\n').toUtf8());
        }
        return answers->size() > 1 ? answers->takeFirst() : answers->first();
    });
    return true;
}

} // namespace DialogSeam
