#include "base/WahlBausteine.h"

#include <QHeaderView>

namespace WahlBausteine {

QTableView *NeueWahlTabelle(QWidget *Eltern, QAbstractItemModel *Modell)
{
    auto *Grid = new QTableView(Eltern);
    Grid->setObjectName("Grid");
    Grid->setModel(Modell);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    return Grid;
}

QTimer *NeuerSuchTimer(QObject *Eltern, const char *Name)
{
    auto *T = new QTimer(Eltern);
    T->setObjectName(Name);
    T->setInterval(1000);
    T->setSingleShot(true);
    return T;
}

QPushButton *NeuerKnopf(QWidget *Eltern, const char *Name, const QString &Text)
{
    auto *B = new QPushButton(Text, Eltern);
    B->setObjectName(Name);
    B->setAutoDefault(false);
    return B;
}

} // namespace WahlBausteine
