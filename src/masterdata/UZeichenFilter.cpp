/*
 * Checks the text of each key press in the watched fields against the refused characters and
 * swallows the press on a hit.
 */
#include "masterdata/UZeichenFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TZeichenFilter::TZeichenFilter(const QString &Verboten, QObject *Owner) : QObject(Owner), FVerboten(Verboten) {}

void TZeichenFilter::Beobachte(QWidget *Feld) { Feld->installEventFilter(this); }

QString TZeichenFilter::SqlZeichen() { return QString::fromUtf8("\"'*;`€´"); }

bool TZeichenFilter::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::KeyPress) {
        const QString T = static_cast<QKeyEvent *>(Ev)->text();
        for (const QChar C : T)
            if (FVerboten.contains(C)) {
                QApplication::beep();
                // True ends the event here, before the field sees it. Keys without text, such as
                // arrows, never get this far.
                return true;
            }
    }
    return QObject::eventFilter(Obj, Ev);
}
