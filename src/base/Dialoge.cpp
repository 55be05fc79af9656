/*
 * Runs the modal boxes by filling a dialog with common settings, cutting the texts and reducing
 * the answer to a bool where one is needed. The wait message takes another path: it is shown
 * without blocking, stays up while the caller works and is taken down by a second call. The two
 * calls share one saved cursor shape, so they belong in pairs; a second show before the hide would
 * save the wait cursor itself.
 */
#include "base/Dialoge.h"

#include "platform/dialogs/DialogSeam.h"
#include "platform/dialogs/ProDlgs.h"
#include "platform/dialogs/ScreenCursor.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <cmath>

namespace {

// The screen cursor in force when the last wait message was shown.
Qt::CursorShape g_WarteCursor = Qt::ArrowCursor;

// The family works on short strings: at most 255 characters.
QString KurzText(const QString &Text)
{
    return Text.left(255);
}

void SetProSettings(TProDialog &d, const QString &caption, const char *kind)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    f.setBold(false);
    f.setItalic(false);
    d.Font = f;
    d.Language = dlGerman;
    d.HelpContext = 0;
    d.Caption = caption;
    d.SeamKind = QString::fromLatin1(kind);
}

bool RunConfirm(const QString &Description, const QString &Question)
{
    // The box must not be answered under a wait cursor left by the caller. The arrow stays in
    // force after the box closes.
    ScreenCursor::Set(Qt::ArrowCursor);
    TProConfirmDialog d;
    SetProSettings(d, QStringLiteral("Bestätigung"), "ConfirmBox");
    d.Description = KurzText(Description);
    d.Question = KurzText(Question);
    // Only mrYes counts as consent; No and every other way of ending the dialog give false.
    return d.Execute() == mrYes;
}

// Captions of the standard message dialog for the types.
QString StandardCaption(TMsgDlgType t)
{
    switch (t) {
    case mtWarning: return QStringLiteral("Warnung");
    case mtError: return QStringLiteral("Fehler");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Bestätigen");
    default: return QGuiApplication::applicationDisplayName();
    }
}

QStyle::StandardPixmap StandardIcon(TMsgDlgType t)
{
    switch (t) {
    case mtWarning: return QStyle::SP_MessageBoxWarning;
    case mtError: return QStyle::SP_MessageBoxCritical;
    case mtConfirmation: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

void InfoBox(const QString &Text)
{
    ScreenCursor::Set(Qt::ArrowCursor);
    TProInfoDialog d;
    SetProSettings(d, QStringLiteral("Information"), "InfoBox");
    d.InfoMessage = KurzText(Text);
    d.Alignment = Qt::AlignHCenter;
    d.Execute();
}

void ErrorBox(const QString &Text)
{
    ScreenCursor::Set(Qt::ArrowCursor);
    TProStopDialog d;
    SetProSettings(d, QStringLiteral("Fehler"), "ErrorBox");
    d.StopMessage = KurzText(Text);
    d.Alignment = Qt::AlignHCenter;
    d.Execute();
}

bool ConfirmBox(const QString &Text)
{
    return RunConfirm(Text, QString());
}

bool ConfirmQuestionBox(const QString &Description, const QString &Question)
{
    return RunConfirm(Description, Question);
}

void ShowWarteMeldung(QDialog *&Form, const QString &Text, TMsgDlgType DlgType)
{
    // Read before the next line changes the shape, or HideWarteMeldung would bring back the wait
    // cursor.
    g_WarteCursor = ScreenCursor::Get();
    ScreenCursor::Set(Qt::WaitCursor);

    // The standard message dialog for " " + Text without buttons.
    const int kButtonRow = 33;
    // With the title hint alone there is no close button; the window has no parent either, so
    // HideWarteMeldung has to free it.
    auto *f = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    f->setObjectName(QStringLiteral("WarteMeldung"));
    f->setWindowTitle(StandardCaption(DlgType));
    auto *row = new QHBoxLayout(f);
    // Room for a button row is part of the measurement below and is taken away again afterwards.
    row->setContentsMargins(12, 12, 12, 12 + kButtonRow);
    auto *icon = new QLabel(f);
    icon->setObjectName(QStringLiteral("Image"));
    icon->setPixmap(f->style()->standardIcon(StandardIcon(DlgType)).pixmap(32, 32));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *msg = new QLabel(QStringLiteral(" ") + KurzText(Text), f);
    msg->setObjectName(QStringLiteral("Message"));
    msg->setTextFormat(Qt::PlainText);
    msg->setWordWrap(true);
    row->addWidget(msg, 1);
    f->setWhatsThis(QString());

    // Example: one line beside the 32 pixel icon gives a height of 12 + 32 + 12 + 33 = 89. At 96
    // dpi h is 89 - 33 = 56; at 120 dpi the scale is 1.25 and h is 111 - 33 = 78.
    const QSize base = row->sizeHint();
    const double scale = f->logicalDpiY() / 96.0;
    const int w = int(base.width() * scale);
    const int h = int(base.height() * scale) - kButtonRow;
    row->setContentsMargins(12, 12, 12, 12);
    // The layout's own height is the lower limit, so a scale below 1 does not cut the text off.
    f->setFixedSize(w, std::max(h, row->sizeHint().height()));
    if (QScreen *s = QGuiApplication::primaryScreen())
        f->move(s->availableGeometry().center() - QPoint(f->width() / 2, f->height() / 2));

    f->show();
    // Paints at once, because the caller usually starts long work without returning to the event
    // loop.
    f->repaint();
    DialogSeam::DialogRecord rec;
    rec.kind = QStringLiteral("WarteMeldung");
    rec.caption = f->windowTitle();
    rec.text = msg->text();
    rec.dlgType = DlgType;
    DialogSeam::NoteWindow(rec);
    QCoreApplication::processEvents();
    Form = f;
}

void HideWarteMeldung(QDialog *&Form)
{
    // A null Form is allowed: the delete does nothing, but the cursor is still set to the saved
    // shape.
    delete Form;
    Form = nullptr;
    ScreenCursor::Set(g_WarteCursor);
    QCoreApplication::processEvents();
}

// Fractions of a millisecond are dropped: 1.2345 gives 1234 ms. The loop body runs at least once,
// so zero or a negative value still handles pending events. The time is checked between rounds
// only, so a slow handler can make the wait longer.
void Wait(double Seconds)
{
    const qint64 ms = static_cast<qint64>(std::trunc(Seconds * 1000.0));
    QElapsedTimer clock;
    clock.start();
    // Pending messages run, round after round, until the time is up.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (clock.elapsed() < ms);
}

// Handlers for input and timers run inside this call, so the caller's own code can be entered
// again before it returns.
void AppProcessMessages()
{
    QCoreApplication::processEvents();
}
