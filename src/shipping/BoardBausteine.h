#pragma once
// Controls both drivers' boards build alike: named push and tool buttons and
// the single-selection list of three-line rows.

#include <QAbstractItemView>
#include <QListView>
#include <QPushButton>
#include <QString>
#include <QToolButton>

namespace Board {

inline QPushButton *Knopf(QWidget *Eltern, const char *Name, const QString &Text)
{
    auto *B = new QPushButton(Text, Eltern);
    B->setObjectName(Name);
    return B;
}

inline QToolButton *Werkzeug(QWidget *Eltern, const char *Name, const QString &Text, const QString &Hinweis = {})
{
    auto *B = new QToolButton(Eltern);
    B->setObjectName(Name);
    B->setText(Text);
    if (!Hinweis.isEmpty())
        B->setToolTip(Hinweis);
    return B;
}

// ProPixel: scrolls by pixels instead of whole rows.
inline QListView *Liste(QWidget *Eltern, const char *Name, bool ProPixel = false)
{
    auto *L = new QListView(Eltern);
    L->setObjectName(Name);
    L->setSelectionMode(QAbstractItemView::SingleSelection);
    L->setEditTriggers(QAbstractItemView::NoEditTriggers);
    L->setUniformItemSizes(true);
    if (ProPixel)
        L->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    L->setContextMenuPolicy(Qt::CustomContextMenu);
    return L;
}

} // namespace Board
