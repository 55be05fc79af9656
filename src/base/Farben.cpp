/*
 * Recolours widgets by copying their palette, changing a few roles and setting it back, which
 * leaves the other roles as they were; the panels are built from these two setters.
 */
#include "base/Farben.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>

void SetzeHintergrund(QWidget *W, const QColor &Farbe)
{
    QPalette P = W->palette();
    P.setColor(QPalette::Window, Farbe);
    P.setColor(QPalette::Base, Farbe);
    P.setColor(QPalette::Button, Farbe);
    W->setPalette(P);
    // Without this a plain child widget would not paint its Window colour.
    W->setAutoFillBackground(true);
}

void SetzeSchriftFarbe(QWidget *W, const QColor &Farbe)
{
    QPalette P = W->palette();
    P.setColor(QPalette::WindowText, Farbe);
    P.setColor(QPalette::ButtonText, Farbe);
    P.setColor(QPalette::Text, Farbe);
    W->setPalette(P);
}

// The panel owns the label and Parent owns the panel. Label may be null when the caller will not
// change the text later.
QFrame *MakeTitelPanel(const QString &Text, QWidget *Parent, QLabel **Label, int PunktGroesse)
{
    auto *Panel = new QFrame(Parent);
    SetzeHintergrund(Panel, Farben::Maroon);
    auto *L = new QLabel(Text, Panel);
    L->setAlignment(Qt::AlignCenter);
    QFont F = L->font();
    F.setBold(true);
    F.setPointSize(PunktGroesse);
    L->setFont(F);
    SetzeSchriftFarbe(L, Farben::Weiss);
    auto *Lay = new QHBoxLayout(Panel);
    Lay->addWidget(L);
    if (Label)
        *Label = L;
    return Panel;
}

QFrame *MakeButtonPanel(QWidget *Parent)
{
    auto *Panel = new QFrame(Parent);
    SetzeHintergrund(Panel, Farben::Maroon);
    return Panel;
}
