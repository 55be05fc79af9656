#include "base/UMsgForm.h"

#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QProgressBar>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 300;
constexpr int kPBarPanelHeight = 30;
constexpr int kStatusPanelHeight = 24;

QString Count(int n)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(n); // "#,##0": 1.234
}

void CentreOnMainForm(QWidget *w)
{
    QRect area;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(t) && t->isVisible())
            area = t->frameGeometry();
    if (!area.isValid())
        if (QScreen *s = QGuiApplication::primaryScreen())
            area = s->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

} // namespace

TMsgForm::TMsgForm(QWidget *Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("MsgForm"));
    setWindowTitle(QStringLiteral("Bearbeitung läuft...."));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);
    setCursor(Qt::WaitCursor);

    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->setSpacing(0);

    laHeader = new QLabel(this);
    laHeader->setObjectName(QStringLiteral("laHeader"));
    QFont hf = font();
    hf.setPixelSize(16);
    hf.setBold(true);
    laHeader->setFont(hf);
    laHeader->setAlignment(Qt::AlignCenter);
    laHeader->setFixedHeight(40);
    all->addWidget(laHeader);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setAcceptRichText(false);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->viewport()->setCursor(Qt::WaitCursor);
    QFont mf = font();
    mf.setBold(true);
    Memo1->setFont(mf);
    all->addWidget(Memo1, 1);

    PBarPanel = new QWidget(this);
    PBarPanel->setObjectName(QStringLiteral("PBarPanel"));
    PBarPanel->setFixedHeight(kPBarPanelHeight);
    auto *pl = new QVBoxLayout(PBarPanel);
    pl->setContentsMargins(8, 4, 8, 4);
    PBar = new QProgressBar(PBarPanel);
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setTextVisible(false);
    PBar->setRange(0, 100);
    PBar->setValue(0);
    pl->addWidget(PBar);
    all->addWidget(PBarPanel);

    StatusPanel = new QWidget(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setFixedHeight(kStatusPanelHeight);
    auto *sl = new QVBoxLayout(StatusPanel);
    sl->setContentsMargins(4, 2, 4, 2);
    laStatus = new QLabel(StatusPanel);
    laStatus->setObjectName(QStringLiteral("laStatus"));
    laStatus->setAlignment(Qt::AlignCenter);
    sl->addWidget(laStatus);
    all->addWidget(StatusPanel);

    setFixedSize(kWidth, kHeight);
}

bool TMsgForm::StatusVisible() const
{
    return !laStatus->isHidden();
}

void TMsgForm::SetRange(int Min, int Max)
{
    FMin = Min;
    FMax = Max;
    PBar->setRange(Min, std::max(Min, Max));
    PBar->setValue(std::clamp(0, PBar->minimum(), PBar->maximum()));
    FStepCount = 0;
    FCounter = Max > 0;

    const bool bar = Min < Max;
    PBarPanel->setVisible(bar);
    // The window follows the panel: lower without it, back to full height with it.
    if (bar != FBarShown) {
        setFixedHeight(height() + (bar ? kPBarPanelHeight : -kPBarPanelHeight));
        FBarShown = bar;
    }
    if (FCounter)
        WriteStatus();
}

void TMsgForm::SetStatus(const QString &Text)
{
    FCounter = false;
    laStatus->setText(Text);
    laStatus->setVisible(true);
    QCoreApplication::processEvents();
}

void TMsgForm::SetStatusVisible(bool Visible)
{
    laStatus->setVisible(Visible);
}

void TMsgForm::StepIt()
{
    PBar->setValue(std::min(PBar->value() + 1, PBar->maximum()));
    ++FStepCount;
    if (FCounter)
        WriteStatus();
}

void TMsgForm::StepBy(int N)
{
    PBar->setValue(std::clamp(PBar->value() + N, PBar->minimum(), PBar->maximum()));
    FStepCount = PBar->value();
    if (FCounter)
        WriteStatus();
}

void TMsgForm::WriteStatus()
{
    if (StatusVisible())
        laStatus->setText(QStringLiteral("Status: ") + Count(FStepCount) + QStringLiteral(" / ") + Count(FMax));
    QCoreApplication::processEvents();
}

void TMsgForm::Fill(const QString &Header, const QStringList &Lines, int Min, int Max)
{
    laStatus->clear();
    laStatus->setVisible(true);
    FCounter = false;
    SetRange(Min, Max);
    laHeader->setText(Header);

    // Blank lines in front so that short texts stand in the middle.
    int blanks = 0;
    switch (Lines.size()) {
    case 1: blanks = 3; break;
    case 2: blanks = 2; break;
    case 3: blanks = 1; break;
    default: blanks = 0; break;
    }
    QStringList memo;
    for (int i = 0; i < blanks; ++i)
        memo << QString();
    memo << Lines;
    for (int i = 0; i < 21; ++i)
        memo << QString();
    Memo1->clear();
    Memo1->setPlainText(memo.join(QLatin1Char('\n')));
    QTextOption opt = Memo1->document()->defaultTextOption();
    opt.setAlignment(Qt::AlignHCenter);
    Memo1->document()->setDefaultTextOption(opt);
    QTextCursor c = Memo1->textCursor();
    c.clearSelection();
    c.movePosition(QTextCursor::Start);
    Memo1->setTextCursor(c);

    if (FCounter)
        WriteStatus();
}

TMsgForm *ShowMsgForm(const QString &Header, const QStringList &Lines, int Min, int Max)
{
    auto *f = new TMsgForm(nullptr);
    f->Fill(Header, Lines, Min, Max);
    CentreOnMainForm(f);
    f->show();
    DialogSeam::DialogRecord rec;
    rec.kind = QStringLiteral("TMsgForm");
    rec.caption = f->windowTitle();
    rec.text = (QStringList{Header} + Lines).join(QLatin1Char('\n'));
    DialogSeam::NoteWindow(rec);
    QCoreApplication::processEvents();
    return f;
}
