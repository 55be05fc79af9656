#pragma once
// "Auftragsabgleich": the data comparison's list as it stands in the window,
// an order's number and date on its first line only, under a rule.

#include "platform/report/QuickRep.h"

#include <QList>
#include <QStringList>

class QTableWidget;

class TRVorgangDiff {
public:
    TRVorgangDiff();
    TQuickRep QuickRep1;
    TQRBand *KopfBand, *DetailBand, *FussBand;
    TQRLabel *laAuftrag, *laDatum, *laFeld, *laVorher, *laNachher, *laErstellt;

    // Takes the grid's data rows (order, date, field, before, after) and sets
    // the footer's creation date.
    void SetzeListe(const QTableWidget *Grid);

private:
    QList<QStringList> FZeilen;
    int FZeile = -1;
};

// The list previewed as "Auftragsabgleich".
void DruckeVorgangDiff(const QTableWidget *Grid);
