#pragma once

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

// Building blocks of the choice and search windows.
namespace WahlBausteine {

// The read-only list of a choice: whole rows, one at a time, no row numbers.
QTableView *NeueWahlTabelle(QWidget *Eltern, QAbstractItemModel *Modell);

// The search of a field: one second after its last keystroke.
QTimer *NeuerSuchTimer(QObject *Eltern, const char *Name);

// A button that Return presses only while it has the focus.
QPushButton *NeuerKnopf(QWidget *Eltern, const char *Name, const QString &Text);

} // namespace WahlBausteine
