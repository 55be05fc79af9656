#pragma once
// Controls both drivers' boards build alike: named push and tool buttons,
// the single-selection list of three-line rows with its four paging buttons,
// and the half of the board that holds a list under its panel.

#include <QAbstractItemView>
#include <QByteArray>
#include <QVBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QString>
#include <QToolButton>

#include <algorithm>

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

// The paging buttons of a list: "|<", "<", ">", ">|", named Name + "Erster" etc.
struct TBlaettern {
    QToolButton *Erster = nullptr, *Voriger = nullptr, *Naechster = nullptr, *Letzter = nullptr;
};

inline void Blaetterknoepfe(QWidget *Eltern, const char *Name, QToolButton *&Erster, QToolButton *&Voriger,
                            QToolButton *&Naechster, QToolButton *&Letzter)
{
    auto N = [Name](const char *Teil) { return QByteArray(Name) + Teil; };
    Erster = Werkzeug(Eltern, N("Erster").constData(), "|<");
    Voriger = Werkzeug(Eltern, N("Voriger").constData(), "<");
    Naechster = Werkzeug(Eltern, N("Naechster").constData(), ">");
    Letzter = Werkzeug(Eltern, N("Letzter").constData(), ">|");
}

// The buttons move the current row of Grid to the first, previous, next, last.
inline void Blaettere(QObject *Ziel, QListView *Grid, const TBlaettern &K)
{
    auto Gehe = [Grid](int Zeile) {
        const int n = Grid->model()->rowCount();
        if (n == 0)
            return;
        Grid->setCurrentIndex(Grid->model()->index(std::clamp(Zeile, 0, n - 1), 0));
    };
    auto Aktuell = [Grid] { return Grid->currentIndex().isValid() ? Grid->currentIndex().row() : 0; };
    QObject::connect(K.Erster, &QToolButton::clicked, Ziel, [Gehe] { Gehe(0); });
    QObject::connect(K.Voriger, &QToolButton::clicked, Ziel, [Gehe, Aktuell] { Gehe(Aktuell() - 1); });
    QObject::connect(K.Naechster, &QToolButton::clicked, Ziel, [Gehe, Aktuell] { Gehe(Aktuell() + 1); });
    QObject::connect(K.Letzter, &QToolButton::clicked, Ziel, [Gehe, Grid] { Gehe(Grid->model()->rowCount() - 1); });
}

// A panel with its list below, without margins.
inline QWidget *Haelfte(QWidget *Eltern, QWidget *Kopf, QListView *Liste)
{
    auto *H = new QWidget(Eltern);
    auto *L = new QVBoxLayout(H);
    L->setContentsMargins(0, 0, 0, 0);
    L->setSpacing(0);
    L->addWidget(Kopf);
    L->addWidget(Liste, 1);
    return H;
}

} // namespace Board
