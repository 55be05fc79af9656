/*
 * Makes Enter move through a window's fields like Tab and Escape press its cancel button. The
 * controller filters the events of the window and its child widgets, taking in later ones as they
 * are added.
 */
#include "platform/controls/EntryController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

TEntryController::TEntryController(QWidget *Fenster) : QObject(Fenster), FFenster(Fenster)
{
    Beobachte(Fenster);
}

void TEntryController::Beobachte(QObject *Obj)
{
    if (!Obj->isWidgetType())
        return;
    // Removing it first leaves one filter per widget, however often it is visited.
    Obj->removeEventFilter(this);
    Obj->installEventFilter(this);
    for (QObject *Kind : Obj->children())
        Beobachte(Kind);
}

// Climbs the parents up to the window, because the key may arrive at an inner widget of a text
// field, where Enter must stay a line break.
static bool IstMehrzeilig(QObject *Obj)
{
    for (QObject *O = Obj; O; O = O->parent()) {
        if (qobject_cast<QPlainTextEdit *>(O) || qobject_cast<QTextEdit *>(O))
            return true;
        if (O->isWidgetType() && static_cast<QWidget *>(O)->isWindow())
            break;
    }
    return false;
}

bool TEntryController::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::ChildAdded) {
        Beobachte(static_cast<QChildEvent *>(Ev)->child());
        return false;
    }
    if (Ev->type() != QEvent::KeyPress)
        return false;
    auto *W = qobject_cast<QWidget *>(Obj);
    if (!W || W->window() != FFenster->window())
        return false;
    auto *Key = static_cast<QKeyEvent *>(Ev);
    // The Enter key of the number pad carries KeypadModifier, which must not count as a modifier
    // here.
    const Qt::KeyboardModifiers Mod = Key->modifiers() & ~Qt::KeypadModifier;
    if ((Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) && Mod == Qt::NoModifier) {
        if (IstMehrzeilig(Obj))
            return false;
        if (auto *B = qobject_cast<QAbstractButton *>(Obj); B && EnterDrueckt) {
            if (B->isEnabled())
                B->click();
            return true;
        }
        QKeyEvent Tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(W, &Tab);
        return true;
    }
    if (Key->key() == Qt::Key_Escape && Mod == Qt::NoModifier && FAbbrechen) {
        if (FAbbrechen->isEnabled() && FAbbrechen->isVisible())
            FAbbrechen->click();
        // Escape is used up even when the button is disabled or hidden, so the window does not
        // close past it.
        return true;
    }
    return false;
}
