/*
 * Carries a window's bounds and state to an INI section and back. Saving first finds the area that
 * applies to the kind of window and forces the bounds into it; loading applies the stored numbers
 * as they are. The registered main window matters only for the size of that area, so it has to be
 * set before its placement is saved.
 */
#include "base/FormPlacement.h"

#include "platform/ini/IniFile.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
// Becomes null by itself when the window is destroyed, so later comparisons do not meet a stale
// address.
QPointer<QWidget> GMainForm;

int WindowStateToStatus(Qt::WindowStates S)
{
    // Minimised is tested first: a window with both flags set is stored as 1.
    if (S & Qt::WindowMinimized)
        return 1;
    if (S & Qt::WindowMaximized)
        return 2;
    return 0;
}

Qt::WindowStates StatusToWindowState(int Status)
{
    switch (Status) {
    case 1: return Qt::WindowMinimized;
    case 2: return Qt::WindowMaximized;
    // Any number other than 1 and 2 counts as normal.
    default: return Qt::WindowNoState;
    }
}

QSize ScreenSize(QWidget *Form)
{
    QScreen *S = Form && Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
    return S ? S->geometry().size() : QSize(1024, 768);
}
} // namespace

void SetApplicationMainForm(QWidget *Form) { GMainForm = Form; }
QWidget *ApplicationMainForm() { return GMainForm.data(); }

QSize PlacementBereich(QWidget *Form)
{
    // A subwindow that is in no MDI area falls through to the screen rule.
    if (auto *Sub = qobject_cast<QMdiSubWindow *>(Form)) {
        if (QMdiArea *Area = Sub->mdiArea())
            return Area->viewport()->size();
    }
    const QSize Screen = ScreenSize(Form);
    // On a 1920 x 1080 screen the main window gets 7680 x 1080, so its Left may go up to 7670.
    if (Form && Form == GMainForm.data())
        return QSize(4 * Screen.width(), Screen.height());
    return Screen;
}

QRect BegrenzePlacement(const QRect &Bounds, const QSize &Bereich)
{
    const int W = Bereich.width(), H = Bereich.height();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. In an area of 1024 x 768, x 1500, y -20, width 2000 and height 5 become 1014, 0,
    // 1024 and 10. Position and size are limited separately, so the window may still reach past
    // the edge.
    const int Left = std::clamp(Bounds.x(), 0, std::max(0, W - 10));
    const int Top = std::clamp(Bounds.y(), 0, std::max(0, H - 10));
    const int Height = std::clamp(Bounds.height(), 10, std::max(10, H));
    const int Width = std::clamp(Bounds.width(), 10, std::max(10, W));
    return QRect(Left, Top, Width, Height);
}

void LoadFormPlacement(QWidget *Form, const QString &IniDatei, const QString &Sektion)
{
    if (!Form)
        return;
    TIniFile Ini(IniDatei);
    if (!Ini.SectionExists(Sektion))
        return;
    const QRect Akt = Form->geometry();
    const int Width = Ini.ReadInteger(Sektion, "Width", Akt.width());
    const int Height = Ini.ReadInteger(Sektion, "Height", Akt.height());
    const int Top = Ini.ReadInteger(Sektion, "Top", Akt.y());
    const int Left = Ini.ReadInteger(Sektion, "Left", Akt.x());
    Form->setGeometry(Left, Top, Width, Height);
    // The state follows the bounds, so that maximising or minimising acts on a window already
    // placed.
    const int Status = Ini.ReadInteger(Sektion, "Status", WindowStateToStatus(Form->windowState()));
    Form->setWindowState(StatusToWindowState(Status));
}

void SaveFormPlacement(QWidget *Form, const QString &IniDatei, const QString &Sektion)
{
    if (!Form)
        return;
    // These are the current bounds without the frame, matching setGeometry on loading; for a
    // maximised window they are the maximised ones.
    const QRect R = BegrenzePlacement(Form->geometry(), PlacementBereich(Form));
    TIniFile Ini(IniDatei);
    Ini.WriteInteger(Sektion, "Left", R.x());
    Ini.WriteInteger(Sektion, "Top", R.y());
    Ini.WriteInteger(Sektion, "Height", R.height());
    Ini.WriteInteger(Sektion, "Width", R.width());
    Ini.WriteInteger(Sektion, "Status", WindowStateToStatus(Form->windowState()));
}
