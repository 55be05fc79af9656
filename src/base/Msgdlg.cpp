/*
 * Turns a marked-up text, a type and a button set into a pixel layout, builds the box from it and
 * runs it modally through the dialog seam. The layout is computed without any widget, then labels
 * and buttons are created from its rectangles, and a click, a key or the close box ends the dialog
 * with a modal result. The bit number ties the stages together: bit 1 << row selects a table row,
 * and that row's name becomes the button's object name. An exception on the way leads to the
 * standard dialog instead.
 */
#include "base/Msgdlg.h"

#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <bit>
#include <cmath>

namespace {

// One button kind. The index in the table is the bit number: mbCancel is 8 = 1 << 3, so row 3
// holds "Cancel" with result 2. The order of the rows is therefore fixed by TMsgDlgBtn.
struct BtnRow {
    // Object name of the button; BtnClick finds the row again through it, so names must be unique.
    const char *name;
    const char *caption;
    // mrNone marks a button that does not close the box.
    int result;
    QStyle::StandardPixmap glyph;
};

// icon1 for Yes, OK, YesToAll; IconNein for No, NoToAll; icon2 Cancel; icon3 Abort;
// icon4 Retry; icon5 Ignore; icon6 All; icon7 Help.
const BtnRow kRows[MsgBtnCount] = {
    {"Yes", "&Ja", mrYes, QStyle::SP_DialogYesButton},
    {"No", "&Nein", mrNo, QStyle::SP_DialogNoButton},
    {"OK", "&OK", mrOk, QStyle::SP_DialogYesButton},
    {"Cancel", "Ab&bruch", mrCancel, QStyle::SP_DialogCancelButton},
    {"Abort", "Be&enden", mrAbort, QStyle::SP_BrowserStop},
    {"Retry", "&Noch mal", mrRetry, QStyle::SP_BrowserReload},
    {"Ignore", "&Ignorieren", mrIgnore, QStyle::SP_DialogDiscardButton},
    {"All", "&Alles", mrAll, QStyle::SP_DialogApplyButton},
    {"NoToAll", "N&ein zu allem", mrNoToAll, QStyle::SP_DialogNoButton},
    {"YesToAll", "Ja &zu allem", mrYesToAll, QStyle::SP_DialogYesButton},
    {"Help", "&Hilfe", mrNone, QStyle::SP_DialogHelpButton},
};

// Both marks are two plain characters, not control codes; the code that cuts them out counts on
// the length 2.
const QString kLineMark = QStringLiteral("^M");
const QString kLeftMark = QStringLiteral("^R");

// Help context of the box being built (for GetHelp).
int g_helpCtx = 0;

// Text before each "^M" is a line; a trailing mark makes no empty line.
QStringList SplitMsgLines(QString work)
{
    // "A^M^MB" gives "A", "" and "B"; "A^M" gives just "A", and an empty text gives no line at
    // all.
    QStringList lines;
    while (!work.isEmpty()) {
        int p = work.indexOf(kLineMark);
        if (p < 0) {
            lines << work;
            work.clear();
        } else {
            lines << work.left(p);
            work.remove(0, p + 2);
        }
    }
    return lines;
}

QString AppTitle()
{
    return QGuiApplication::applicationDisplayName();
}

// Takes the first visible main window, else the active window, which may be null.
QWidget *MainForm()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return QApplication::activeWindow();
}

void CentreOnMainForm(QWidget *box)
{
    QRect area;
    if (QWidget *main = MainForm(); main && main != box)
        area = main->frameGeometry();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    // With neither a main window nor a screen the box stays where it is.
    if (area.isValid())
        box->move(area.center() - QPoint(box->width() / 2, box->height() / 2));
}

void PlaySound(TMsgDlgType DlgType)
{
    // Relies on the enum order: mtCustom comes after mtConfirmation and stays silent.
    if (DlgType <= mtConfirmation)
        QApplication::beep();
}

QStyle::StandardPixmap AnimationPixmap(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case mtWarning: return QStyle::SP_MessageBoxWarning;
    case mtError: return QStyle::SP_MessageBoxCritical;
    case mtInformation: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxQuestion;
    }
}

// Captions of the platform's standard message dialog (German), by button row and type.
const char *const kStandardCaptions[MsgBtnCount] = {
    "&Ja", "&Nein", "OK", "Abbrechen", "&Abbrechen", "&Wiederholen",
    "&Ignorieren", "&Alle", "N&ein für alle", "Ja für &alle", "&Hilfe",
};

QString StandardDlgCaption(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case mtWarning: return QStringLiteral("Warnung");
    case mtError: return QStringLiteral("Fehler");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Bestätigen");
    default: return AppTitle();
    }
}

} // namespace

// Stand-in for the platform's standard message dialog, used when the box itself fails.
int StandardMessageDlg(const QString &Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    QMessageBox mb;
    mb.setWindowTitle(StandardDlgCaption(DlgType));
    mb.setText(Text);
    switch (DlgType) {
    case mtWarning: mb.setIcon(QMessageBox::Warning); break;
    case mtError: mb.setIcon(QMessageBox::Critical); break;
    case mtInformation: mb.setIcon(QMessageBox::Information); break;
    case mtConfirmation: mb.setIcon(QMessageBox::Question); break;
    default: break;
    }
    DialogSeam::DialogRecord rec;
    rec.kind = QStringLiteral("StandardMessageBox");
    rec.caption = mb.windowTitle();
    rec.text = Text;
    rec.dlgType = DlgType;
    QHash<QAbstractButton *, int> results;
    for (int row = 0; row < MsgBtnCount; ++row) {
        // Skips the rows whose bit is not set, so the buttons are added in table order.
        if (!(Buttons & (1u << row)))
            continue;
        const QString caption = QString::fromUtf8(kStandardCaptions[row]);
        QPushButton *b = mb.addButton(caption, QMessageBox::ActionRole);
        // The buttons are custom ones, so exec gives no modal result for them; this map supplies
        // it.
        results.insert(b, MsgBtnResult(row));
        rec.buttons << caption;
    }
    int r = DialogSeam::Exec(&mb, rec);
    // With a script the seam's answer is the result. Otherwise the clicked button decides, and
    // mrCancel stands in when none was clicked.
    if (!DialogSeam::HasScript())
        r = results.value(mb.clickedButton(), mrCancel);
    return r;
}

QString MsgBtnName(int row) { return row >= 0 && row < MsgBtnCount ? QString::fromLatin1(kRows[row].name) : QString(); }
QString MsgBtnCaption(int row) { return row >= 0 && row < MsgBtnCount ? QString::fromUtf8(kRows[row].caption) : QString(); }
int MsgBtnResult(int row) { return row >= 0 && row < MsgBtnCount ? kRows[row].result : 0; }

QString MsgDlgCaptionSuffix(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case mtWarning: return QStringLiteral("Warnung");
    case mtError: return QStringLiteral("Fehler");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Abfrage");
    default: return {};
    }
}

// The constructor sizes the pictures by this table and the layout takes its left margin from it,
// so both stay in step.
QSize MsgDlgAnimationSize(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case mtWarning: return {40, 42};
    case mtError: return {38, 38};
    case mtInformation: return {40, 40};
    case mtConfirmation: return {65, 66};
    default: return {};
    }
}

TMessageBoxLayout ComputeMessageBoxLayout(const QString &Text, TMsgDlgType DlgType,
                                          TMsgDlgButtons Buttons, int HelpCtx,
                                          const std::function<int(const QString &)> &TextWidth,
                                          int LineHeight, const QString &AppTitle)
{
    TMessageBoxLayout L;
    const bool custom = DlgType > mtConfirmation;
    // A custom box has no picture, so it needs no shift of the buttons to make up for one.
    const int IconGap = custom ? 0 : 40;

    L.lineHeight = LineHeight;
    L.top = 10;
    L.leftMargin = custom ? 40 : MsgDlgAnimationSize(DlgType).width() + 20;
    L.buttonLeft = L.leftMargin;

    L.centred = !Text.contains(kLeftMark);
    QString Work = Text;
    // Only the first "^R" is taken out, wherever it stands; it turns off centring for all lines.
    if (int p = Work.indexOf(kLeftMark); p >= 0)
        Work.remove(p, 2);
    const QStringList lines = SplitMsgLines(Work);

    if (Text.contains(kLineMark)) {
        for (const QString &line : lines)
            L.textWidth = std::max(L.textWidth, TextWidth(line));
    } else {
        L.textWidth = TextWidth(Work);
    }

    L.caption = custom ? AppTitle : AppTitle + QStringLiteral(": ") + MsgDlgCaptionSuffix(DlgType);

    // A positive help context adds the Help button by itself; the test of mbHelp keeps it from
    // being counted twice.
    const bool helpByCtx = !(Buttons & mbHelp) && HelpCtx > 0;
    // The mask keeps the 11 bits that have a table row, so the count agrees with the button loop
    // below.
    const int N = std::popcount(static_cast<unsigned>(Buttons & 0x7FF)) + (helpByCtx ? 1 : 0);
    L.buttonCount = N;

    // A text without line marks starts lower, at 26 instead of 10.
    if (!Work.contains(kLineMark))
        L.top = 26;

    int LastRight = 0;
    int LastBottom = 0;
    for (int k = 0; k < lines.size(); ++k) {
        QRect r;
        // Moving the top or left edge of a QRect changes its size, so height and width are set
        // after them.
        r.setTop(k * LineHeight + L.top);
        r.setHeight(LineHeight);
        // Short texts get a label as wide as N + 1 buttons of 90, moved right by 10 for each
        // button; longer ones get exactly the text width.
        if (L.textWidth < (N + 1) * 90) {
            r.setLeft(N * 10 + L.leftMargin);
            r.setWidth((N + 1) * 90);
        } else {
            r.setLeft(L.leftMargin);
            r.setWidth(L.textWidth);
        }
        L.lines.append({lines[k], r});
        // Not r.right(), which is one less than left plus width.
        LastRight = r.left() + r.width();
        LastBottom = r.top() + r.height();
    }

    // With buttons present, this width remains only for an empty text, where LastRight is 0; the
    // buttons then start at the left margin.
    L.width = N * 100 + 2 * L.leftMargin - 10;
    if (L.width < LastRight + 2 * L.leftMargin) {
        L.width = LastRight + L.leftMargin;
        // For the Yes and No example: (375 + 85 + 40) / 2 - 135 + 30 = 145.
        L.buttonLeft = (LastRight + L.leftMargin + IconGap) / 2 - ((N + 1) * 90) / 2 + 30;
    }

    L.height = L.top + LastBottom + 73 + 100;

    int j = 0;
    for (int row = 0; row < MsgBtnCount; ++row) {
        // Row 10 is Help, which may be shown without its bit in Buttons.
        const bool shown = (Buttons & (1u << row)) || (row == 10 && helpByCtx);
        if (!shown)
            continue;
        // A step of 100 is a button of 90 and a gap of 10, so the example has buttons at 145 and
        // 245. They end 35 pixels above the bottom edge.
        L.buttons.append({row, QRect(L.buttonLeft + 100 * j, L.height - 68, 90, 33)});
        // Overwritten by each shown button, so it has a meaning only when there is exactly one.
        L.singleResult = kRows[row].result;
        ++j;
    }

    if (!custom) {
        const QSize a = MsgDlgAnimationSize(DlgType);
        // Centred vertically and raised by 16; for the 66 high picture in a box of 240 that gives
        // y = 120 - 33 - 16 = 71.
        L.animation = QRect(10, L.height / 2 - a.height() / 2 - 16, a.width(), a.height());
    }
    return L;
}

TMessageBox::TMessageBox(QWidget *Owner)
    : QDialog(Owner)
{
    setWindowTitle(QStringLiteral("Messagedialog"));
    QFont f(QStringLiteral("Arial"));
    // A size in pixels, to match a layout that is computed in pixels.
    f.setPixelSize(11);
    setFont(f);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto makeAni = [this](const char *name, TMsgDlgType t) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        const QSize s = MsgDlgAnimationSize(t);
        l->setPixmap(style()->standardIcon(AnimationPixmap(t)).pixmap(s));
        l->setAlignment(Qt::AlignCenter);
        l->resize(s);
        l->hide();
        return l;
    };
    AniError = makeAni("AniError", mtError);
    AniFrage = makeAni("AniFrage", mtConfirmation);
    aniInfo = makeAni("aniInfo", mtInformation);
    aniWarnung = makeAni("aniWarnung", mtWarning);
}

QList<QLabel *> TMessageBox::MessageLabels() const
{
    QList<QLabel *> out;
    // Ends at the first missing number, so the labels must be named without gaps from Message0 on,
    // as CreateMessageBox does.
    for (int k = 0;; ++k) {
        auto *l = findChild<QLabel *>(QStringLiteral("Message%1").arg(k), Qt::FindDirectChildrenOnly);
        if (!l)
            return out;
        out << l;
    }
}

QList<QToolButton *> TMessageBox::Buttons() const
{
    QList<QToolButton *> out;
    // Follows the layout and so returns the buttons from left to right; before Layout is set the
    // list is empty.
    for (const TMessageBoxLayout::Button &b : Layout.buttons)
        if (auto *t = findChild<QToolButton *>(MsgBtnName(b.row), Qt::FindDirectChildrenOnly))
            out << t;
    return out;
}

void TMessageBox::FormClose()
{
    // The box frees itself when it closes.
    setAttribute(Qt::WA_DeleteOnClose, true);
}

void TMessageBox::BtnClick(QToolButton *Btn)
{
    for (int row = 0; row < MsgBtnCount; ++row) {
        if (Btn->objectName() != MsgBtnName(row))
            continue;
        // Help has the result mrNone and leaves the box open; every other row ends it.
        if (kRows[row].result == mrNone)
            GetHelp();
        else
            done(kRows[row].result);
        return;
    }
}

void TMessageBox::GetHelp()
{
    // The program has no help file; a help context of 0 shows nothing.
}

bool TMessageBox::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // Enter on the number pad carries KeypadModifier, so that flag is ignored; any other modifier
    // leaves the key unhandled.
    if ((Shift & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (Key == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        // The caller's EnterResult goes before the single button. With several buttons and no
        // EnterResult, Enter does nothing. A Help button added through the help context counts
        // too, so OK plus Help is no longer a single button.
        if (EnterResult != 0) {
            done(EnterResult);
            return true;
        }
        if (ButtonCount == 1 && SingleResult != mrNone) {
            done(SingleResult);
            return true;
        }
    }
    return false;
}

void TMessageBox::reject()
{
    // QDialog's own version would end with 0, which is mrNone here; callers get mrCancel even when
    // no such button is shown.
    done(mrCancel);
}

void TMessageBox::keyPressEvent(QKeyEvent *e)
{
    // The QDialog handler is not called, so its default button and Escape rules do not interfere
    // with FormKeyDown.
    if (FormKeyDown(e->key(), e->modifiers()))
        e->accept();
    else
        e->ignore();
}

TMessageBox *CreateMessageBox(const QString &Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                              QWidget *Owner, int HelpCtx)
{
    g_helpCtx = HelpCtx;
    PlaySound(DlgType);

    auto *box = new TMessageBox(Owner);
    // Sets delete-on-close from the start, so the box has to live on the heap and may be gone once
    // it has closed.
    box->FormClose();
    box->HelpContext = HelpCtx;

    const QFontMetrics fm(box->font());
    const QFontMetricsF fmf(box->font());
    // a label exactly as wide as its text's width rounded down would wrap its last word
    TMessageBoxLayout L = ComputeMessageBoxLayout(
        Text, DlgType, Buttons, HelpCtx,
        [&fmf](const QString &s) { return int(std::ceil(fmf.horizontalAdvance(s))); }, fm.height(), AppTitle());
    // Kept in the box because Buttons() and the dialog record read it later.
    box->Layout = L;
    box->setWindowTitle(L.caption);

    for (int k = 0; k < L.lines.size(); ++k) {
        auto *lab = new QLabel(box);
        lab->setObjectName(QStringLiteral("Message%1").arg(k));
        lab->setTextFormat(Qt::PlainText);
        lab->setText(L.lines[k].text);
        lab->setWordWrap(true);
        lab->setAlignment((L.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        lab->setGeometry(L.lines[k].rect);
    }

    box->setFixedSize(L.width, L.height);

    for (const TMessageBoxLayout::Button &b : L.buttons) {
        auto *btn = new QToolButton(box);
        btn->setObjectName(MsgBtnName(b.row));
        btn->setText(MsgBtnCaption(b.row));
        btn->setProperty("Tag", MsgBtnResult(b.row));
        btn->setFont(box->font());
        btn->setAutoRaise(true);
        // Keeps the keyboard focus off the buttons, so that keys reach the box itself.
        btn->setFocusPolicy(Qt::NoFocus);
        btn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        btn->setIcon(box->style()->standardIcon(kRows[b.row].glyph));
        btn->setGeometry(b.rect);
        // With box as the context, the connection ends together with the box.
        QObject::connect(btn, &QToolButton::clicked, box, [box, btn] { box->BtnClick(btn); });
    }
    box->SingleResult = L.singleResult;
    box->ButtonCount = L.buttonCount;

    QLabel *ani = nullptr;
    switch (DlgType) {
    case mtWarning: ani = box->aniWarnung; break;
    case mtError: ani = box->AniError; break;
    case mtInformation: ani = box->aniInfo; break;
    case mtConfirmation: ani = box->AniFrage; break;
    default: break;
    }
    // Stays null for the custom type, and all four pictures remain hidden.
    if (ani) {
        ani->setGeometry(L.animation);
        ani->show();
    }
    return box;
}

int ShowMessageBox(const QString &Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   int HelpCtx, int EnterResult)
{
    try {
        QString t = Text;
        // A lone "\n" is not converted and stays inside its line, where it is not counted in the
        // layout.
        t.replace(QStringLiteral("\r\n"), kLineMark);

        // Closing can free the box while Exec runs; the guarded pointer is null then and the
        // delete below does nothing.
        QPointer<TMessageBox> box = CreateMessageBox(t, DlgType, Buttons, nullptr, HelpCtx);
        box->EnterResult = EnterResult;
        box->HelpContext = HelpCtx;
        box->setWindowModality(Qt::ApplicationModal);
        CentreOnMainForm(box);

        DialogSeam::DialogRecord rec;
        rec.kind = QStringLiteral("MessageBox");
        rec.caption = box->Layout.caption;
        QStringList shown;
        // The record takes the split lines, so it holds the text as shown, without the marks.
        for (const TMessageBoxLayout::Line &l : box->Layout.lines)
            shown << l.text;
        rec.text = shown.join(QLatin1Char('\n'));
        for (const TMessageBoxLayout::Button &b : box->Layout.buttons)
            rec.buttons << MsgBtnCaption(b.row);
        rec.dlgType = DlgType;

        const int result = DialogSeam::Exec(box, rec);
        delete box.data(); // still there when a script answered without closing it
        return result;
    } catch (...) {
        // Gets the caller's Text with its real line breaks, since the standard dialog does not
        // interpret "^M".
        return StandardMessageDlg(Text, DlgType, Buttons);
    }
}
