#include "base/DL_BAR.h"

#include "base/Dialoge.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/dialogs/ScreenCursor.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <new>

TFormDL_Bar *FormDL_Bar = nullptr;

TFormDL_Bar::TFormDL_Bar(QWidget *Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormDL_Bar"));
    setWindowTitle(QStringLiteral("Information"));
    auto *all = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral("Fortschrittsanzeige"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *gl = new QVBoxLayout(GroupBox1);
    LabelInfo = new QLabel(GroupBox1);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setStyleSheet(QStringLiteral("color: blue;"));
    gl->addWidget(LabelInfo);
    ProgressBar = new QProgressBar(GroupBox1);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    gl->addWidget(ProgressBar);
    all->addWidget(GroupBox1);
    setFixedSize(360, 120);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void ShowProgress(const QString &Text)
{
    if (!FormDL_Bar) {
        try {
            FormDL_Bar = new TFormDL_Bar(nullptr);
        } catch (const std::exception &) {
            FormDL_Bar = nullptr;
            ErrorBox(QStringLiteral("Die Fortschrittsanzeige kann nicht initialisiert werden!"));
            return;
        }
    }
    FormDL_Bar->ProgressBar->setValue(0);
    FormDL_Bar->LabelInfo->setText(Text);
    FormDL_Bar->show();
    DialogSeam::DialogRecord rec;
    rec.kind = QStringLiteral("TFormDL_Bar");
    rec.caption = FormDL_Bar->windowTitle();
    rec.text = Text;
    DialogSeam::NoteWindow(rec);
    ScreenCursor::Set(Qt::WaitCursor);
    Wait(0.5);
}

void SetProgress(int Prozent)
{
    if (FormDL_Bar && Prozent >= 0 && Prozent <= 100)
        FormDL_Bar->ProgressBar->setValue(Prozent);
}

void CloseProgress()
{
    if (!FormDL_Bar)
        return;
    FormDL_Bar->ProgressBar->setValue(100);
    Wait(0.5);
    // Forget the instance before the window goes, so nothing during the wait reaches a freed window.
    TFormDL_Bar *f = FormDL_Bar;
    FormDL_Bar = nullptr;
    f->close();
    delete f;
    ScreenCursor::Set(Qt::ArrowCursor);
    Wait(0.5);
}
