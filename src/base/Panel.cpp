#include "base/Panel.h"

#include "base/Farben.h"

#include <QMouseEvent>

TPanel::TPanel(const QString &Caption, QWidget *Parent) : QFrame(Parent)
{
    setFrameShape(QFrame::StyledPanel);
    CaptionLabel = new QLabel(Caption, this);
    CaptionLabel->setAlignment(Qt::AlignCenter);
    CaptionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    CaptionLabel->lower();
    setAutoFillBackground(true);
}

QString TPanel::Caption() const { return CaptionLabel->text(); }
void TPanel::SetCaption(const QString &Caption) { CaptionLabel->setText(Caption); }

void TPanel::SetFarbe(const QColor &F) { SetzeHintergrund(this, F); }
QColor TPanel::Farbe() const { return palette().color(QPalette::Window); }
void TPanel::SetSchriftFarbe(const QColor &F) { SetzeSchriftFarbe(CaptionLabel, F); }

void TPanel::mouseReleaseEvent(QMouseEvent *Ev)
{
    if (Ev->button() == Qt::LeftButton && rect().contains(Ev->position().toPoint()))
        emit Clicked();
    QFrame::mouseReleaseEvent(Ev);
}

void TPanel::resizeEvent(QResizeEvent *Ev)
{
    CaptionLabel->setGeometry(rect());
    QFrame::resizeEvent(Ev);
}

void TPanel::focusInEvent(QFocusEvent *Ev)
{
    emit Entered(Ev->reason());
    QFrame::focusInEvent(Ev);
}

TClickLabel::TClickLabel(const QString &Text, QWidget *Parent) : QLabel(Text, Parent) {}

void TClickLabel::mouseReleaseEvent(QMouseEvent *Ev)
{
    if (Ev->button() == Qt::LeftButton && rect().contains(Ev->position().toPoint()))
        emit Clicked();
    QLabel::mouseReleaseEvent(Ev);
}
